/*
 * Hosts the notice page in a frameless tool window and carries messages both ways. loadNotice
 * builds the user's address and loads it, and sendMessage rewrites a notice and runs it as a
 * script call in the page. What the page sends back arrives in noticeCenter and leaves as
 * onReceiveH5Msg. Call getWidgetHeight before sendMessage: it stores the unread count that the
 * rewriting adds.
 */
#include "web/NoticeCenterWeb.h"

#include "app/QtJson.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "web/ZkNoticeScript.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include "ui_NoticeCenterWeb.h"

#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kNoticeCentreDelayMs = 100;
constexpr int kNoticeTitleWidth = 200;
constexpr int kNoticeWrapWidth = 246;

// Text that does not parse to an object ends up as an empty map, which the callers take as "no
// notice".
QVariantMap noticeMapOf(const QString& text)
{
    return QtJson::parse(text).toMap();
}
} // namespace

NoticeCenterWeb::NoticeCenterWeb(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui::NoticeCenterWeb)
{
    ui->setupUi(this);
    ui->bt_close->setStyleSheet(QStringLiteral("#bt_close{qproperty-icon: url(:/res/home/home_close.png);"
                                               "qproperty-hoverIcon: url(:/res/home/home_close_hover.png);"
                                               "background-repeat: no-repeat; background-position: center;"
                                               "border: none;}"));
    ui->titleLabel->setStyleSheet(QStringLiteral("#titleLabel{color: rgba(57, 57, 70, 0.6); font-size: 12px;}"));
    BaseFramelessWidget::setTitleBar(ui->title_bar, false);
    connect(ui->bt_close, &QPushButton::clicked, this, &NoticeCenterWeb::closeClick);
    setWindowFlag(Qt::Tool);

    // Created without a parent; adding it to the layout below gives it one, which then deletes it.
    m_webView = new ZkWebView(nullptr);
    m_webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    m_webView->setPage(m_webView->page());
    connect(m_webView, &ZkWebView::sigOnMessage, this, &NoticeCenterWeb::noticeCenter);
    ui->w_container->setContentsMargins(0, 0, 0, 0);
    ui->containerLayout->addWidget(m_webView);
    setContentContainer(ui->w_container);
    // Centring waits 100 ms and so uses the size the window has by then. With this window as
    // context, the call is dropped if the window is deleted first.
    QTimer::singleShot(kNoticeCentreDelayMs, this, [this] { moveToScreenCenter(nullptr); });
}

NoticeCenterWeb::~NoticeCenterWeb()
{
    delete ui;
}

void NoticeCenterWeb::loadNotice(const QString& title, NoticeUrlType type)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QString base = QString::fromUtf8(sdk->serverConfig().text13.c_str());
    const QString user = QStringLiteral("?userProfileId=%1&securityKey=").arg(sdk->getUserId());
    const QString key = sdk->getSecurityKey();
    // The view is a URL fragment, so it has to follow the query: user 7 with the detail view gives
    // "?userProfileId=7&securityKey=", the key, then "#/detail".
    QString view;
    switch (type) {
    case NoticeUrlList:
        break;
    case NoticeUrlAnnouncement:
        view = QStringLiteral("#/announcement");
        break;
    case NoticeUrlDetail:
        view = QStringLiteral("#/detail");
        break;
    default:
        break;
    }
    // A value outside the enum gives an empty address, which is still stored and loaded, and the
    // title is still set.
    const bool known = type == NoticeUrlList || type == NoticeUrlAnnouncement || type == NoticeUrlDetail;
    const QString address = known ? base + user + key + view : QString();
    // Safe form: the key is the account's secret; the debug output shows the address without it.
    const QString shown = known ? base + user + QStringLiteral("***") + view : QString();
    qDebug().noquote() << QStringLiteral("loadNotice: ") + shown;
    m_noticeUrl = address;
    QString language = ZkApplicationObserver::instance()->currentLanguage();
    // The replacement edits the local copy: "zh_CN" becomes "zh-CN".
    m_webView->setLocale(QLocale(language.replace(QLatin1Char('_'), QLatin1Char('-'))));
    m_webView->load(QUrl(address));
    setWindowTitle(title);
    // The label is cut to 200 pixels with an ellipsis; the window title keeps the full text.
    ui->titleLabel->setText(ui->titleLabel->fontMetrics().elidedText(title, Qt::ElideRight, kNoticeTitleWidth));
}

bool NoticeCenterWeb::isAnnounceNotice(const QString& msg)
{
    const QVariantMap notice = noticeMapOf(msg);
    if (notice.isEmpty())
        return false;
    // "extra" is itself JSON text inside the notice, hence the second parse. A missing "extra"
    // parses to an empty map and gives false.
    return noticeMapOf(notice.value(QStringLiteral("extra")).toString()).contains(QStringLiteral("showType"));
}

int NoticeCenterWeb::getWidgetHeight(const QString& msg, int unreadNum)
{
    // Stored ahead of the early returns, so later messages carry the new count even when the
    // height comes out as 0.
    m_unreadNum = unreadNum;
    const QVariantMap notice = noticeMapOf(msg);
    if (notice.isEmpty())
        return 0;
    int base = 0;
    switch (notice.value(QStringLiteral("msgType")).toInt()) {
    case 13:
        base = 208;
        break;
    case 15:
        base = 283;
        break;
    case 5: {
        if (!notice.contains(QStringLiteral("msgDesc")))
            return 0;
        QFont font;
        font.setPixelSize(12);
        QString text = notice.value(QStringLiteral("msgDesc")).toString();
        // Each wrapped line takes 18 pixels on top of a fixed 168: a wrap result of 2 gives 204,
        // which the return below turns into 215 with other unread notices or 185 without.
        base = 18 * ZkTools::textWrapContent(text, QFontMetrics(font), kNoticeWrapWidth) + 168;
        break;
    }
    default:
        // Other kinds have no layout of their own: the pop-up keeps its height
        // rather than shrinking to nothing.
        return height();
    }
    // The two cases lie 30 pixels apart: kind 13 gives 219 with other unread notices and 189
    // without.
    return unreadNum != 0 ? base + 11 : base - 19;
}

QString NoticeCenterWeb::_mapReceiveMsg(const QString& msg) const
{
    return ZkNoticeScript::mapped(msg, m_unreadNum);
}

void NoticeCenterWeb::sendMessage(const QString& msg)
{
    qDebug().noquote() << QStringLiteral("sendMessage: ") + msg;
    const QString mapped = _mapReceiveMsg(msg);
    qDebug().noquote() << QStringLiteral("_mapReceiveMsg: ") + mapped;
    // Runs in whatever page the view holds now; the script's result is not awaited.
    m_webView->page()->runJavaScript(ZkNoticeScript::call(mapped));
}

void NoticeCenterWeb::reset()
{
    // m_noticeUrl is left alone, so noticeUrl() still returns the last notice address after this.
    m_webView->load(QUrl());
}

void NoticeCenterWeb::reloadData()
{
    // Reloads what the view currently shows, not m_noticeUrl.
    m_webView->reload();
}

void NoticeCenterWeb::hideLoading()
{
    if (m_webView)
        m_webView->hideLoadingView();
}

void NoticeCenterWeb::noticeCenter(QString msg)
{
    emit onReceiveH5Msg(msg);
}

void NoticeCenterWeb::closeClick()
{
    // The window does not close itself here; that is left to whoever receives the signal.
    emit sigCloseAction();
}
