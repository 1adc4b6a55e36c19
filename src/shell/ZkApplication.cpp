#include "shell/ZkApplication.h"

#include "app/ConfigurationManager.h"
#include "app/ExceptionManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "app/ZkConfig.h"
#include "app/ZkEventBus.h"
#include "app/ZkTerminationWatcher.h"
#include "ui/framework/ZkFramelessLogPrinter.h"
#include "shell/ZkLaunchServer.h"
#include "app/ZkSchemeHandler.h"
#include "app/ZkStartWarmup.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkFeatureLibrary.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QFont>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace {
const QString kWakeUpMessage = QStringLiteral("Wake up ZoRadIr");
const QString kRebootArgument = QStringLiteral("reboot");
constexpr int kRebootWaitSeconds = 50;
constexpr int kSchemeDispatchDelayMs = 500;
constexpr int kTrayQuitShutdownDelayMs = 1000;
} // namespace

ZkApplication::ZkApplication(const QString& appId, int& argc, char** argv)
    : QtSingleApplication(appId, argc, argv)
{
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        _waitForPreviousInstance(arguments);
        if (arguments.size() > 1)
            _schemeArgument = arguments.at(1);
    }
    setMessageFilter([](const QString& message) {
        return message == kWakeUpMessage || ZkSchemeHandler::isLaunchText(message);
    });
    // Fault mended: a second start only forwards its launch text (ZkShell):
    // the running client alone follows links, shows windows and writes the
    // stores. Read in the second process, a join link opened while the client
    // runs was dropped with nothing said (a failure not reported): that
    // process has no window to take it and ends at once, the running client
    // only raised its window, and the meeting window's handling of a link
    // that arrives during a meeting could never be reached.
    if (!isRunning()) {
        // Only the first instance has an orderly shutdown to run; a second
        // start, also one waiting to restart, keeps the default action and
        // ends at once on SIGTERM, SIGINT or SIGHUP.
        ZkTerminationWatcher::installHandlers();
        _initFirstInstance();
        connect(this, &QtSingleApplication::messageReceived, this, &ZkApplication::onSchemeReceived);
        onSchemeReceived(_schemeArgument);
    }
    ZkFramelessHelper::setLoginPrinter(new ZkFramelessLogPrinter);
}

ZkApplication* ZkApplication::instance()
{
    return qobject_cast<ZkApplication*>(QCoreApplication::instance());
}

QString ZkApplication::wakeUpMessage()
{
    return kWakeUpMessage;
}

QString ZkApplication::forwardedMessage() const
{
    return ZkSchemeHandler::isLaunchText(_schemeArgument) ? _schemeArgument : kWakeUpMessage;
}

void ZkApplication::_waitForPreviousInstance(QStringList& arguments)
{
    if (arguments.at(1) != kRebootArgument || !isRunning())
        return;
    // The process that asked for the restart is still shutting down.
    while (isRunning())
        QThread::sleep(kRebootWaitSeconds);
    arguments.removeAt(1);
}

void ZkApplication::_initFirstInstance()
{
    setQuitOnLastWindowClosed(false);
    ExceptionManager::instance()->init(ZkConfig::logDirectory());
    // Beside the SDK's start and the first window's making, which need its results.
    ZkStartWarmup::start();
    _startupConfigs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    _startupConfigs.logDirectory = ZkConfig::logDirectory();
    _startupConfigs.capability = ZkCapability::instance()->localCapability();
    KorvSdkAdaptor::getInstance()->init(_startupConfigs);
    _followApplicationObserver();
    updateAppFont();
}

void ZkApplication::_followApplicationObserver()
{
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    connect(observer, &ZkApplicationObserver::onActivate, this, &QtSingleApplication::activateWindow);
    connect(observer, &ZkApplicationObserver::onQuit, this, &ZkApplication::_onTrayQuit);
    // Without a tray, closing the last main window leaves the same way as the tray's exit entry.
    connect(observer, &ZkApplicationObserver::sigQuitRequested, observer, &ZkApplicationObserver::quit);
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->log(QStringLiteral("app language -> init:%1").arg(observer->currentLanguage()));
    adaptor->updateLocale(observer->currentLanguage());
    connect(observer, &ZkApplicationObserver::onLanguageChanged, this, &ZkApplication::_onLanguageChanged);
}

void ZkApplication::_onTrayQuit()
{
    KorvSdkAdaptor::getInstance()->cancelDownload("cancelUpgradeDownload");
    // The observer ends the event loop right away and main shuts the SDK down;
    // this only catches a loop that does not end.
    QTimer::singleShot(kTrayQuitShutdownDelayMs, this, [] { KorvSdkAdaptor::getInstance()->shutdown(); });
}

void ZkApplication::_onLanguageChanged(const QString& language)
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->log(QStringLiteral("app language -> changed:%1").arg(language));
    adaptor->updateLocale(language);
    setSystemRequiredFlag(ZkSystemInfo::UserPresent, true);
}

QString ZkApplication::language()
{
    return ZkApplicationObserver::instance()->currentLanguage();
}

QMap<QString, QString> ZkApplication::supportedLanguages()
{
    return ZkApplicationObserver::instance()->supportedLanguages();
}

void ZkApplication::updateAppFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Noto Sans"));
    setFont(font);
}

void ZkApplication::setSystemRequiredFlag(QFlags<ZkSystemInfo::SystemRequiredFlag> flags, bool on)
{
    const int bits = static_cast<int>(flags);
    _systemRequiredFlags = on ? (_systemRequiredFlags | bits) : (_systemRequiredFlags & ~bits);
    ZkSystemInfo::setSystemRequiredFlags(QFlags<ZkSystemInfo::SystemRequiredFlag>(_systemRequiredFlags));
}

QStringList ZkApplication::rebootArguments(QStringList arguments)
{
    if (!arguments.isEmpty())
        arguments.removeFirst();
    arguments.removeAll(kRebootArgument);
    arguments.prepend(kRebootArgument);
    return arguments;
}

QString ZkApplication::rebootArgument()
{
    return kRebootArgument;
}

bool ZkApplication::reboot()
{
    const QString program = applicationFilePath();
    const QStringList arguments = rebootArguments(QCoreApplication::arguments());
    QCoreApplication::quit();
    return QProcess::startDetached(program, arguments);
}

void ZkApplication::onSchemeReceived(const QString& url)
{
    if (url.isEmpty())
        return;
    // Fault mended: while the notice of a swapped library is up the client
    // ends for a restart once it is answered; a link followed from inside the
    // notice's event loop asked for the other build's library again and
    // waited there, unanswered. The notice answers a second start instead.
    if (ZkFeatureLibrary::raiseRefusal())
        return;
    if (url == kWakeUpMessage)
        return;
    ExceptionManager::hideLaunchSecrets(url);
    ZkAwakeEvent* event = ZkSchemeHandler::dealWithUrl(url);
    if (!event)
        return;
    // The bus keeps copies; this one is only the template.
    event->setParent(this);
    if (ConfigurationManager::getInstance()->isMivoCustomized() && _awaitsLaunchServer(event))
        return;
    _launch(event);
}

bool ZkApplication::_awaitsLaunchServer(ZkAwakeEvent* event)
{
    // Safe form: a link may name the REST server, but must not move the
    // client to another server unnoticed: stored as it comes, any web page
    // opening a link would send the user's next sign-in, password included,
    // to a server of its choosing. A malformed address is refused, and a
    // different one waits for the user.
    UIConfig* config = UIConfig::getInstance();
    QString host;
    QString port;
    ZkLaunchServer::linkServer(*event, config->httpsPort(), &host, &port);
    switch (ZkLaunchServer::check(host, port, config->serverName(), config->httpsPort())) {
    case ZkLaunchServer::NoServer:
    case ZkLaunchServer::Unchanged:
        return false;
    case ZkLaunchServer::Malformed:
        UILogImpl("UI", 3, "Scheme: %s server address refused", __FUNCTION__);
        return false;
    case ZkLaunchServer::Different:
        break;
    }
    auto* question = new ZkLaunchServer(host, port, this);
    connect(question, &ZkLaunchServer::sigAnswered, this, [this, event, question](bool switched) {
        question->deleteLater();
        if (switched) {
            _launch(event);
            return;
        }
        event->deleteLater();
        // Declined: the link is not followed. Signed out in the bank edition,
        // nothing else is on screen, so the notice says again where meetings start.
        if (ConfigurationManager::getInstance()->isMivoCustomized()
            && KorvSdkAdaptor::getInstance()->loginState() == KorvSDK::ZkLoginStateLoggedOut)
            showBankNotice();
    });
    // The notice stays on top of everything; the question must not hide under it.
    _closeBankNotice();
    question->ask(false);
    return true;
}

void ZkApplication::_launch(ZkAwakeEvent* event)
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    const bool loggedOut = adaptor->loginState() == KorvSDK::ZkLoginStateLoggedOut;
    if (ConfigurationManager::getInstance()->isMivoCustomized()) {
        if (loggedOut && event->loginToken().isEmpty()) {
            // Bank edition: a launch without a token cannot sign in, say so instead.
            showBankNotice();
            event->deleteLater();
            return;
        }
        // Fault mended: the notice stays above every window and its button
        // quits the client; left open it stood over the meeting the link
        // started, one click from ending it. The link does what it asked for.
        _closeBankNotice();
    }
    const bool autoLogin =
        ZkCache::instance()->getString(ZkCacheKey::autoLoginStatus()) == QLatin1String("TRUE");
    const bool externalLogin =
        !event->externalId().isEmpty() && !event->externalUserId().isEmpty() && !autoLogin;
    if (!externalLogin) {
        adaptor->setSDKSchemeLoginStatus(false);
        QTimer::singleShot(kSchemeDispatchDelayMs, this, [this, event] { _dispatch(event); });
        return;
    }
    adaptor->setSDKSchemeLoginStatus(true);
    if (loggedOut) {
        // The login window signs in with the external ids and needs a meeting and a name.
        const bool complete = !event->number().isEmpty() && !event->displayName().isEmpty();
        adaptor->setSDKSchemeLoginParamsError(!complete);
        if (!complete) {
            ZkEventBus::instance()->pendingEvent(event);
            activateWindow();
            event->deleteLater();
            return;
        }
    }
    _dispatch(event);
}

void ZkApplication::showBankNotice()
{
    if (!_bankNotice) {
        // The notice comes from the in-meeting features' library, loaded for it.
        using Factory = QWidget* (*)(const QString& text);
        const auto createNotice = reinterpret_cast<Factory>(
            ZkFeatureLibrary::resolve("libzk_features.so", "zkCreateStartupNotice"));
        // Fault mended: a notice made at every refused link stacked one more
        // window that stays on top; the one notice is shown again.
        _bankNotice = createNotice(QStringLiteral("请在澄信启动视频会议"));
        _bankNotice->setWindowFlags(Qt::SubWindow | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                                    | Qt::WindowStaysOnTopHint);
        ZkFramelessHelper::moveToFrameLessCenter(_bankNotice, nullptr);
    }
    _bankNotice->show();
}

void ZkApplication::_closeBankNotice()
{
    if (!_bankNotice)
        return;
    // Only its button quits the client; closing it from here does not.
    QWidget* notice = _bankNotice;
    _bankNotice = nullptr;
    notice->hide();
    notice->deleteLater();
}

void ZkApplication::_dispatch(ZkAwakeEvent* event)
{
    if (event->awakeType() == ZkAwakeTypeActivate)
        activateWindow();
    else
        ZkEventBus::instance()->pendingEvent(event);
    event->deleteLater();
}
