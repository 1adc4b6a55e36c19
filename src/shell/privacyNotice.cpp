/*
 * Shows two links, to the service agreement and the privacy policy, and handles the user's answer.
 * Each address is built twice from the content host and a fixed path: once for the link text, once
 * when the link is clicked. Agreeing writes a cache flag; declining closes the window, runs the
 * callback and quits.
 */
#include "shell/privacyNotice.h"

#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "ui_privacyNotice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <utility>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_privacy.qss";
const char kServicePath[] = "/agreement/kestro-agreement.html";
const char kPrivacyPath[] = "/agreement/privacy-agreement.html";
// Read by QColor as alpha first, then red, green and blue: alpha 4D is 77 of 255, so black at
// about 30 percent.
const char kShadowColor[] = "#4D000000";
constexpr qreal kShadowBlurRadius = 10;

// The documents live on the edition's content host.
QString documentUrl(const char* path)
{
    return ConfigurationManager::getInstance()->getLoginWindowConfig()->contentBaseUrl + QLatin1String(path);
}

QString anchor(const QString& url, const QString& text)
{
    // The address is escaped because it sits inside an attribute: & becomes &amp;. Both values go
    // in with one arg call, so a %2F within the address is not taken for the second marker.
    return QStringLiteral("<a style=\"text-decoration:none\" href=\"%1\">%2</a>")
        .arg(url.toHtmlEscaped(), text);
}
} // namespace

// The style sheet lives in this static library, whose resource object the
// linker drops unless something registers it.
static void initPrivacyResources()
{
    // The macro declares a global function, so it has to stay outside any namespace, the unnamed
    // one above included.
    Q_INIT_RESOURCE(app_raw);
}

privacyNotice::privacyNotice(QWidget* parent) : BaseWidget(parent, false, true), m_ui(new Ui_privacyNotice)
{
    // Has to come before the style sheet is read from its resource path below.
    initPrivacyResources();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_ui->setupUi(this);

    const QString styleSheet = readStyleSheet(QLatin1String(kStyleSheet));
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);

    auto* shadow = new QGraphicsDropShadowEffect(m_ui->truewidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QLatin1String(kShadowColor)));
    shadow->setBlurRadius(kShadowBlurRadius);
    // The widget takes ownership of the effect, so the destructor has nothing to delete for it.
    m_ui->truewidget->setGraphicsEffect(shadow);

    // The slots take no argument, so the link's own address is dropped and built afresh; _setLinks
    // and the slots must use the same path.
    connect(m_ui->label_7, &QLabel::linkActivated, this, &privacyNotice::onService);
    connect(m_ui->label_9, &QLabel::linkActivated, this, &privacyNotice::onPrivacy);
    _setLinks();
    m_ui->label_7->setLineWidth(0);
}

privacyNotice::~privacyNotice()
{
    delete m_ui;
}

void privacyNotice::setCallBack(std::function<void()> callback)
{
    m_callback = std::move(callback);
}

void privacyNotice::on_bt_agree_clicked()
{
    ZkCache::instance()->set(true, ZkCacheKey::privacyDisplayed());
}

void privacyNotice::on_bt_no_clicked()
{
    close();
    // Calling an empty std::function throws, and the callback is optional.
    if (m_callback)
        m_callback();
    QCoreApplication::quit();
}

void privacyNotice::onService()
{
    QDesktopServices::openUrl(QUrl(documentUrl(kServicePath)));
}

void privacyNotice::onPrivacy()
{
    QDesktopServices::openUrl(QUrl(documentUrl(kPrivacyPath)));
}

void privacyNotice::_setLinks()
{
    m_ui->label_7->setText(anchor(documentUrl(kServicePath), tr("《服务协议》")));
    m_ui->label_9->setText(anchor(documentUrl(kPrivacyPath), tr("《隐私政策》")));
}
