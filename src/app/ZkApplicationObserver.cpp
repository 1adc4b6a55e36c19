#include "app/ZkApplicationObserver.h"

#include "app/ConfigurationManager.h"
#include "app/QtSingleApplication.h"
#include "app/ZkConfig.h"
#include "app/ZkEvent.h"
#include "app/ZkLangEvent.h"
#include "app/ZkResourceManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMutex>
#include <QScopedPointer>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <QtDebug>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initAppResources()
{
    Q_INIT_RESOURCE(zk_app_resources);
    // The edition logos the tray shows.
    Q_INIT_RESOURCE(app_raw);
}

namespace {
const QString kSourceLanguage = QStringLiteral("zh_CN");
const QString kCataloguePack = QStringLiteral("ZkTranslations.rcc");
const QString kCataloguePrefix = QStringLiteral(":/translations/");
const QString kBankTrayIcon = QStringLiteral(":/res/Common/mivo_logo.png");
const QString kNoOutline = QStringLiteral("outline:none;");
const QString kNoOutlineRule = QStringLiteral("*{outline:none;}");

QScopedPointer<ZkApplicationObserver>& observerHolder()
{
    static QScopedPointer<ZkApplicationObserver> holder;
    return holder;
}

// Fault mended: held to the process's end, the tray icon and its menu went
// after the application object, which crashed the client at exit.
void releaseObserver()
{
    observerHolder().reset();
}
} // namespace

ZkApplicationObserver* ZkApplicationObserver::instance()
{
    QScopedPointer<ZkApplicationObserver>& holder = observerHolder();
    if (holder)
        return holder.data();
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    if (!holder) {
        holder.reset(new ZkApplicationObserver);
        qAddPostRoutine(releaseObserver);
    }
    return holder.data();
}

ZkApplicationObserver::ZkApplicationObserver()
    : m_currentLanguage(kSourceLanguage)
{
    static const bool resourcesLoaded = (initAppResources(), true);
    Q_UNUSED(resourcesLoaded)

    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &ZkApplicationObserver::appStateDidChanged);
    m_languages = defaultLanguage();
    setupTrayIcon();
    qDebug().noquote() << "locale language - " + QLocale::system().name();
    m_translator = new QTranslator(qApp);
    // No choice is kept between runs: every start follows the system's language.
    setUpNewTranslator(QLocale::system().name(), false);
}

QMap<QString, ZkLang> ZkApplicationObserver::defaultLanguage()
{
    QMap<QString, ZkLang> table;
    table.insert(tr("中文（简体）"), {QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("1;zh-hans")});
    table.insert(tr("English"), {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("zh-EN;0;en")});
    table.insert(tr("中文（繁體）"), {QLocale(QLocale::Chinese, QLocale::Taiwan), QStringLiteral("2;zh-hant")});
    return table;
}

QMap<QString, QString> ZkApplicationObserver::supportedLanguages() const
{
    QMap<QString, QString> languages;
    for (auto it = m_languages.constBegin(); it != m_languages.constEnd(); ++it)
        languages.insert(it.value().locale.name(), it.key());
    return languages;
}

QString ZkApplicationObserver::resolveLanguage(const QString& language)
{
    // Map order is display-name order; the first match wins, and letter case counts.
    const QMap<QString, ZkLang> table = defaultLanguage();
    for (const ZkLang& lang : table) {
        const QString code = lang.locale.name();
        if (code == language || lang.aliases.contains(language))
            return code;
    }
    return kSourceLanguage;
}

void ZkApplicationObserver::setUpNewTranslator(const QString& language, bool atRunTime)
{
    // The first language (by display name) whose code or aliases name the
    // text; a text that names none is kept as it is.
    QString text = language;
    const QMap<QString, ZkLang> table = defaultLanguage();
    for (const ZkLang& lang : table) {
        const QString code = lang.locale.name();
        if (code == language || lang.aliases.contains(language)) {
            text = code;
            break;
        }
    }
    m_currentLanguage = text;
    const QString path = getQmFile(text, atRunTime);
    QCoreApplication::removeTranslator(m_translator);
    // The source language has no catalogue: without one the source texts show.
    if (path != kCataloguePrefix + kSourceLanguage)
        ZkResourceManager::registerResource(kCataloguePack);
    if (m_translator->load(path))
        QCoreApplication::installTranslator(m_translator);
}

QString ZkApplicationObserver::getQmFile(const QString& code, bool atRunTime)
{
    // The last language whose code or aliases name the text; else the source language.
    QString found = kSourceLanguage;
    for (const ZkLang& lang : qAsConst(m_languages)) {
        if (lang.locale.name() == code || lang.aliases.contains(code))
            found = lang.locale.name();
    }
    // Announced before the catalogue is loaded.
    emit onLanguageChanged(found);
    auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance());
    QWidget* window = app ? app->activationWindow() : nullptr;
    if (atRunTime || !window)
        refreshTrayIcon(true, found);
    else
        refreshTrayIcon(window->isVisible() && !window->isMinimized(), found);
    return kCataloguePrefix + found;
}

QString ZkApplicationObserver::trayIconPath()
{
    static const bool resourcesLoaded = (initAppResources(), true);
    Q_UNUSED(resourcesLoaded)
    const ConfigurationManager* config = ConfigurationManager::getInstance();
    QString path;
    if (!config->getLoginWindowConfig()->schemeOnlyMode)
        path = ZkConfig::installedPath(config->getCommonConfig()->iconPath);
    if (config->isMivoCustomized())
        path = kBankTrayIcon;
    return path;
}

void ZkApplicationObserver::setupTrayIcon()
{
    if (m_trayIcon)
        return;
    m_trayIcon = new QSystemTrayIcon(this);
    const QString iconPath = trayIconPath();
    if (!iconPath.isEmpty())
        m_trayIcon->setIcon(QIcon(iconPath));
    const LoginWindowConfig* loginConfig = ConfigurationManager::getInstance()->getLoginWindowConfig();
    if (!loginConfig->schemeOnlyMode)
        m_trayIcon->setToolTip(loginConfig->productName);

    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::Context)
            emit onActivate();
    });

    // Made before any catalogue is installed and never retranslated: the
    // source texts show in every language.
    m_minimizeAction = new QAction(QStringLiteral("最小化"), this);
    connect(m_minimizeAction, &QAction::triggered, this, &ZkApplicationObserver::_hideActivationWindow);
    m_exitAction = new QAction(QStringLiteral("退出"), this);
    connect(m_exitAction, &QAction::triggered, this, &ZkApplicationObserver::quit);

    m_trayMenu.addAction(m_minimizeAction);
    m_trayMenu.addAction(m_exitAction);
    m_trayIcon->setContextMenu(&m_trayMenu);
    // Shown even where no tray exists yet: a tray that appears later picks it up.
    m_trayIcon->show();
}

void ZkApplicationObserver::refreshTrayIcon(bool minimise, const QString& code)
{
    // The tray's texts keep their set-up form in every language.
    Q_UNUSED(minimise)
    Q_UNUSED(code)
    if (!m_trayIcon)
        return;
    const ConfigurationManager* config = ConfigurationManager::getInstance();
    if (!config->getLoginWindowConfig()->schemeOnlyMode)
        m_trayIcon->setToolTip(config->getLoginWindowConfig()->productName);
    if (config->isMivoCustomized())
        m_trayIcon->setIcon(QIcon(kBankTrayIcon));
}

void ZkApplicationObserver::appStateDidChanged(Qt::ApplicationState state)
{
    m_appState = state;
}

void ZkApplicationObserver::_hideActivationWindow()
{
    auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance());
    if (app && app->activationWindow())
        app->activationWindow()->hide();
}

void ZkApplicationObserver::quit()
{
    emit onQuit();
    if (m_trayIcon)
        m_trayIcon->hide();
    QCoreApplication::quit();
}

void ZkApplicationObserver::closeMainWindow(QWidget* window)
{
    if (window)
        window->hide();
    // Asked now, not at start-up: a tray may have come or gone since.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        emit sigQuitRequested();
}

bool ZkApplicationObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Type(ZkEventTypeLang)) {
        // A plain QEvent of that type carries no language; leave it alone.
        if (const auto* langEvent = dynamic_cast<const ZkLangEvent*>(event))
            setUpNewTranslator(langEvent->language(), true);
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            _updateFocusOutline(button, static_cast<const QFocusEvent*>(event));
    }
    return false;
}

void ZkApplicationObserver::_updateFocusOutline(QAbstractButton* button, const QFocusEvent* event)
{
    // The outline is a keyboard cue: only a button reached with Tab shows it.
    QString styleSheet = button->styleSheet();
    const bool outlineHidden = styleSheet.contains(kNoOutline);
    const bool byTab = event->reason() == Qt::TabFocusReason;
    if (!outlineHidden && !byTab) {
        // Fault mended: a bare declaration after rules ("#btClose{...}") makes
        // the whole sheet fail to parse, and the button loses all its looks
        // (its pictures included) once clicked; such a sheet takes a rule.
        button->setStyleSheet(styleSheet + (styleSheet.contains(QLatin1Char('{')) ? kNoOutlineRule : kNoOutline));
    } else if (outlineHidden && byTab) {
        styleSheet.remove(kNoOutlineRule);
        styleSheet.remove(kNoOutline);
        button->setStyleSheet(styleSheet);
    }
}
