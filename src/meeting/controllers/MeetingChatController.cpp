#include "meeting/controllers/MeetingChatController.h"

#include "app/UILog.h"
#include "app/ZkApp.h"
#include "chat/IMBubbleView.h"
#include "chat/IMManager.h"
#include "chat/IMWindow.h"
#include "chat/ZkChatMessage.h"
#include "meeting/MeetingSurfacePlacer.h"
#include "meeting/MeetingWindow.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkToast.h"
#include "video/ZkContainerWidget.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QTimer>
#include <QVector>

// The in-meeting chat as the meeting window drives it: the chat's
// configuration when the call connects, its permission, opening and hiding
// it, the unread badges and the bubble that shows an arriving message.

namespace {
constexpr int kChatBubbleShowMs = 3000;
} // namespace

void MeetingChatController::_initChat()
{
    IMManager* chat = IMManager::instance();
    connect(sdk(), &KorvSdkAdaptor::sigIMPermissionDidChanged, this,
            &MeetingChatController::_onIMPermissionChanged);
    connect(chat, &IMManager::sigIMUnreadCountDidChanged, this, &MeetingChatController::_refreshIMBadge);
    connect(chat, &IMManager::sigIMStatusDidChanged, this, &MeetingChatController::_didChangeIMStatus);
    connect(chat, &IMManager::sigIMLoadConfigDidFinished, this, &MeetingChatController::_didLoadIMConfig);
    connect(chat, &IMManager::sigIMLoadRepeated, this, &MeetingChatController::_repeatLoadIM);
    connect(chat, &IMManager::sigIMPermissionDidChanged, this, &MeetingChatController::_enableIM);
    connect(chat, &IMManager::sigIMDidRecvChatMessage, this, &MeetingChatController::_didRecvChatMessage);
    connect(chat, &IMManager::sigIMDidWithdrawMsg, this, &MeetingChatController::_didWithdrawChatMessage);
}

void MeetingChatController::_makeChatInfo(const QString&)
{
    const QString number = call().remoteNumber.isEmpty() ? call().number : call().remoteNumber;
    QVariantMap config;
    config.insert(QStringLiteral("url"), sdk()->getIMH5Url());
    config.insert(QStringLiteral("isHost"), sdk()->isMyMeetingRoom(number) ? "true" : "false");
    config.insert(QStringLiteral("isHold"), call().onHold ? "true" : "false");
    config.insert(QStringLiteral("id"), QStringLiteral("windows:%1").arg(sdk()->getUserId()));
    config.insert(QStringLiteral("meetingNumber"), call().number);
    config.insert(QStringLiteral("meetingId"), call().meetingId);
    config.insert(QStringLiteral("mpvc"), call().mpvcToken);
    config.insert(QStringLiteral("version"), ZkApp::appVersion());
    IMManager* chat = IMManager::instance();
    chat->attachWindow(&window());
    chat->configMeeting(config);
    chat->loadIM();
    _enableIM(QVariantMap());
}

void MeetingChatController::_clearChatPermission()
{
    // Fault mended: the chat manager outlives the call and keeps the last
    // permission it was given; a room called again keeps its meeting id, so an
    // earlier call's chat-off held in the new call too. Each call starts open
    // until the service reports this call's own permission.
    IMManager::instance()->updatePermission(KorvSDK::ZkIMPermission());
}

void MeetingChatController::_onIMPermissionChanged(const KorvSDK::ZkIMPermission& permission)
{
    IMManager::instance()->updatePermission(permission);
}

void MeetingChatController::_enableIM(const QVariantMap& userInfo)
{
    const bool allowed = IMManager::instance()->enableIM();
    const bool wasShown = userInfo.value(QStringLiteral("flag")).toString() == QLatin1String("show");
    if (allowed && window().meetingSettings())
        window().meetingSettings()->openSettingButton(MeetingSettings::Chat);
    if (!allowed) {
        if (wasShown)
            ZkToast::instance()->show(window().notifyWidget(), MeetingWindow::tr("主持人已经关闭聊天权限"));
        window().toolBarController()->setIMCornViewVisible(false);
        if (window().meetingSettings()) {
            window().meetingSettings()->setIMTagVisible(false);
            window().meetingSettings()->closeSettingButton(MeetingSettings::Chat);
        }
    }
    if (ShareToolbar* shareBar = concerns().shareToolbar())
        shareBar->enableIM(allowed);
}

void MeetingChatController::_reloadIMHost()
{
    const QString number = call().remoteNumber.isEmpty() ? call().number : call().remoteNumber;
    IMManager::instance()->isHost(sdk()->isMeetingHost() || sdk()->isMyMeetingRoom(number));
}

void MeetingChatController::_repeatLoadIM()
{
    IMManager::instance()->onHold(call().onHold);
    _reloadIMHost();
}

void MeetingChatController::_didLoadIMConfig()
{
    _repeatLoadIM();
}

bool MeetingChatController::_isShowIM() const
{
    return IMManager::instance()->getDisplayState() == IMDisplayShown;
}

bool MeetingChatController::_isMinIM() const
{
    return IMManager::instance()->getDisplayState() == IMDisplayMinimised;
}

void MeetingChatController::_openIMWebView(bool open)
{
    IMManager* chat = IMManager::instance();
    if (open) {
        chat->loadIM();
        chat->show();
    } else if (IMManager::fullScreenInSidebar()) {
        chat->show();
    } else {
        chat->hide();
    }
}

void MeetingChatController::_imAction()
{
    _openIMWebView(_isMinIM() || !_isShowIM());
    _refreshIMTag();
}

void MeetingChatController::_clickBubbleAction()
{
    _hideIMBubbleView();
    _openIMWebView(true);
    _refreshIMTag();
}

void MeetingChatController::_closeIM()
{
    IMManager::instance()->close();
}

void MeetingChatController::_refreshIMTag()
{
    const int count = IMManager::instance()->getUnreadCount();
    const bool badge = count > 0 && !call().contentOnly;
    // The more menu carries the badge while it shows; the toolbar's waits.
    const bool menuShown = window().meetingSettings() && !window().meetingSettings()->isHidden();
    if (window().meetingSettings())
        window().meetingSettings()->setIMTagVisible(badge);
    window().toolBarController()->setIMCornViewVisible(badge && !menuShown);
    if (ShareToolbar* shareBar = concerns().shareToolbar())
        shareBar->updateIMNumber(uint(qMax(0, count)));
}

void MeetingChatController::_refreshMoreBtnTagView(int count)
{
    if (ShareToolbar* shareBar = concerns().shareToolbar())
        shareBar->updateIMNumber(uint(qMax(0, count)));
}

void MeetingChatController::_refreshIMBadge()
{
    _refreshMoreBtnTagView(IMManager::instance()->getUnreadCount());
    if (window().meetingSettings())
        window().meetingSettings()->refreshIMTag(IMManager::instance()->getUnreadCount());
    _refreshIMTag();
}

void MeetingChatController::_didChangeIMStatus()
{
    _refreshIMBadge();
}

void MeetingChatController::_didRecvChatMessage(const ZkChatMessage& message)
{
    if (_isShowIM())
        return;
    _refreshIMBadge();
    _showIMBubbleView();
    _updateIMBubble(message);
}

void MeetingChatController::_didWithdrawChatMessage(const ZkChatMessage& message)
{
    _didRecvChatMessage(message);
}

void MeetingChatController::_showIMBubbleView()
{
    if (call().contentOnly || call().onHold || concerns().isHiddenForSharing())
        return;
    if (!m_imBubble) {
        QWidget* overlay = ZkContainerWidget::get(&window());
        m_imBubble = new IMBubbleView(overlay ? overlay : &window());
        connect(m_imBubble, &IMBubbleView::clicked, this, &MeetingChatController::_clickBubbleAction);
    }
    if (_isShowIM())
        return;
    m_imBubble->show();
    _placeIMBubble();
    if (m_imBubbleTimer)
        delete m_imBubbleTimer;
    m_imBubbleTimer = new QTimer(this);
    m_imBubbleTimer->setSingleShot(true);
    connect(m_imBubbleTimer, &QTimer::timeout, this, &MeetingChatController::_hideIMBubbleView);
    m_imBubbleTimer->start(kChatBubbleShowMs);
}

void MeetingChatController::_placeIMBubble()
{
    window().refreshOnBottomBarBubblePos(m_imBubble, ZkToolBarButton::ButtonMore);
}

void MeetingChatController::_hideIMBubbleView()
{
    if (m_imBubbleTimer) {
        m_imBubbleTimer->stop();
        m_imBubbleTimer->deleteLater();
        m_imBubbleTimer = nullptr;
    }
    if (m_imBubble) {
        m_imBubble->close();
        m_imBubble->deleteLater();
        m_imBubble = nullptr;
    }
}

QString MeetingChatController::chatPreviewText(const ZkChatMessage& message, const QStringList& faces)
{
    if (message.withdraw != 0)
        return QString();
    QString text = message.content;
    if (message.msgType == 1) {
        text = QStringLiteral("[%1]").arg(MeetingWindow::tr("图片"));
    } else if (message.msgType == 2) {
        text = QStringLiteral("[%1]").arg(MeetingWindow::tr("文件"));
    } else if (text.contains(QLatin1String("/:"))) {
        for (const QString& face : faces) {
            if (!text.contains(QLatin1String("/:")))
                break;
            text.replace(face, QStringLiteral("[表情]"));
        }
    }
    // The bubble shows the first line; the page writes its breaks as "<br>".
    const int lineBreak = text.indexOf(QLatin1String("<br>"));
    if (lineBreak >= 0)
        text = text.left(lineBreak) + QStringLiteral("...");
    return text;
}

IMBubbleView* MeetingChatController::imBubble() const
{
    return m_imBubble;
}

void MeetingChatController::_updateIMBubble(const ZkChatMessage& message)
{
    if (!m_imBubble)
        return;
    QString addressee =
        message.chatType != 0 ? MeetingWindow::tr("对你说：") : MeetingWindow::tr("对所有人说：");
    if (message.withdraw != 0)
        addressee = MeetingWindow::tr("撤回了一条消息");
    m_imBubble->setNameString(message.fromName);
    m_imBubble->setTargetNameString(addressee);
    m_imBubble->setMessageString(chatPreviewText(message, m_imBubble->getFaceList()));
}
