#include "meeting/MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkApp.h"
#include "chat/IMBubbleView.h"
#include "chat/IMManager.h"
#include "chat/IMWindow.h"
#include "meeting/ZkToolBar.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "meeting/MeetingSurfacePlacer.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"

#include <QScreen>
#include <QTimer>

// The in-meeting chat as the meeting window drives it: the chat's
// configuration when the call connects, its permission, opening and hiding
// it, the unread badges and the bubble that shows an arriving message.

namespace {
constexpr int kBubbleShowMs = 3000;
constexpr int kFloatingGap = 20;
constexpr int kBubbleGap = 4;
}

void MeetingWindow::_initChat()
{
    qRegisterMetaType<ZkChatMessage>("ZkChatMessage");
    IMManager* chat = IMManager::instance();
    connect(m_sdk, &KorvSdkAdaptor::sigIMPermissionDidChanged, this, &MeetingWindow::_onIMPermissionChanged);
    connect(chat, &IMManager::sigIMUnreadCountDidChanged, this, &MeetingWindow::_refreshIMBadge);
    connect(chat, &IMManager::sigIMStatusDidChanged, this, &MeetingWindow::_didChangeIMStatus);
    connect(chat, &IMManager::sigIMLoadConfigDidFinished, this, &MeetingWindow::_didLoadIMConfig);
    connect(chat, &IMManager::sigIMLoadRepeated, this, &MeetingWindow::_repeatLoadIM);
    connect(chat, &IMManager::sigIMPermissionDidChanged, this, &MeetingWindow::_enableIM);
    connect(chat, &IMManager::sigIMDidRecvChatMessage, this, &MeetingWindow::_didRecvChatMessage);
    connect(chat, &IMManager::sigIMDidWithdrawMsg, this, &MeetingWindow::_didWithdrawChatMessage);
}

void MeetingWindow::_makeChatInfo(const QString&)
{
    const QString number = m_call.remoteNumber.isEmpty() ? m_call.number : m_call.remoteNumber;
    QVariantMap config;
    config.insert(QStringLiteral("url"), m_sdk->getIMH5Url());
    config.insert(QStringLiteral("isHost"), m_sdk->isMyMeetingRoom(number) ? "true" : "false");
    config.insert(QStringLiteral("isHold"), m_call.onHold ? "true" : "false");
    config.insert(QStringLiteral("id"), QStringLiteral("windows:%1").arg(m_sdk->getUserId()));
    config.insert(QStringLiteral("meetingNumber"), m_call.number);
    config.insert(QStringLiteral("meetingId"), m_call.meetingId);
    config.insert(QStringLiteral("mpvc"), m_call.mpvcToken);
    config.insert(QStringLiteral("version"), ZkApp::appVersion());
    IMManager* chat = IMManager::instance();
    _setChatClearMargins();
    chat->attachWindow(this);
    chat->configMeeting(config);
    chat->loadIM();
    _enableIM(QVariantMap());
}

void MeetingWindow::_clearChatPermission()
{
    // The chat manager outlives the call and keeps the last permission it was
    // given; a room called again keeps its meeting id, so an earlier call's
    // chat-off would hold here too. Each call starts open until the service
    // reports this call's own permission.
    IMManager::instance()->updatePermission(KorvSDK::ZkIMPermission());
}

void MeetingWindow::_onIMPermissionChanged(const KorvSDK::ZkIMPermission& permission)
{
    IMManager::instance()->updatePermission(permission);
}

void MeetingWindow::_enableIM(const QVariantMap& userInfo)
{
    const bool allowed = IMManager::instance()->enableIM();
    const bool wasShown = userInfo.value(QStringLiteral("flag")).toString() == QLatin1String("show");
    UILogImpl("UI", 2, "%s allowed:%d shown:%d", "_enableIM", int(allowed), int(wasShown));
    if (allowed && m_meetingSettings)
        m_meetingSettings->openSettingButton(MeetingSettings::Chat);
    if (!allowed) {
        if (wasShown)
            ZkToast::instance()->show(m_notifyWidget, tr("主持人已经关闭聊天权限"));
        m_toolBarController->setIMCornViewVisible(false);
        _hideIMBubbleView();
        if (m_meetingSettings) {
            m_meetingSettings->setIMTagVisible(false);
            m_meetingSettings->closeSettingButton(MeetingSettings::Chat);
        }
    }
    if (m_shareToolbar)
        m_shareToolbar->enableIM(allowed);
}

void MeetingWindow::_reloadIMHost()
{
    const QString number = m_call.remoteNumber.isEmpty() ? m_call.number : m_call.remoteNumber;
    IMManager::instance()->isHost(m_sdk->isMeetingHost() || m_sdk->isMyMeetingRoom(number));
}

void MeetingWindow::_repeatLoadIM()
{
    IMManager::instance()->onHold(m_call.onHold);
    _reloadIMHost();
}

void MeetingWindow::_didLoadIMConfig()
{
    _repeatLoadIM();
}

bool MeetingWindow::_isShowIM() const
{
    return IMManager::instance()->getDisplayState() == IMDisplayShown;
}

bool MeetingWindow::_isMinIM() const
{
    return IMManager::instance()->getDisplayState() == IMDisplayMinimised;
}

void MeetingWindow::_setChatClearMargins()
{
    // The title bar's controls and the tool bar's hang-up stay uncovered.
    // The tool bar counts at its full height even while it hides: it comes back.
    const int top = m_ui->titlebar->mapTo(this, QPoint(0, m_ui->titlebar->maximumHeight())).y();
    IMManager::instance()->setAttachedClearMargins(top, m_ui->bottom_bar->maximumHeight());
}

void MeetingWindow::_openIMWebView(bool open)
{
    IMManager* chat = IMManager::instance();
    _setChatClearMargins();
    if (open) {
        chat->loadIM();
        chat->show();
    } else if (IMManager::fullScreenInSidebar()) {
        chat->show();
    } else {
        chat->hide();
    }
}

void MeetingWindow::_imAction()
{
    _openIMWebView(_isMinIM() || !_isShowIM());
    _refreshIMTag();
}

void MeetingWindow::_clickBubbleAction()
{
    _hideIMBubbleView();
    _openIMWebView(true);
    _refreshIMTag();
}

void MeetingWindow::_closeIM()
{
    IMManager::instance()->close();
}

void MeetingWindow::_refreshIMTag()
{
    const int count = IMManager::instance()->getUnreadCount();
    const bool badge = count > 0 && !m_call.contentOnly;
    UILogImpl("UI", 2, "%s badge:%d count:%d state:%d", "_refreshIMTag", int(badge), count,
              int(IMManager::instance()->getDisplayState()));
    // The more menu carries the badge while it shows; the toolbar's waits.
    const bool menuShown = m_meetingSettings && !m_meetingSettings->isHidden();
    if (m_meetingSettings)
        m_meetingSettings->setIMTagVisible(badge);
    m_toolBarController->setIMCornViewVisible(badge && !menuShown);
    if (m_shareToolbar)
        m_shareToolbar->updateIMNumber(uint(qMax(0, count)));
}

void MeetingWindow::_refreshMoreBtnTagView(int count)
{
    if (m_shareToolbar)
        m_shareToolbar->updateIMNumber(uint(qMax(0, count)));
}

void MeetingWindow::_refreshIMBadge()
{
    _refreshMoreBtnTagView(IMManager::instance()->getUnreadCount());
    if (m_meetingSettings)
        m_meetingSettings->refreshIMTag(IMManager::instance()->getUnreadCount());
    _refreshIMTag();
}

void MeetingWindow::_didChangeIMStatus()
{
    _refreshIMBadge();
    _keepFloatingWindowClearOfChat();
}

void MeetingWindow::_keepFloatingWindowClearOfChat()
{
    // Both stand at the screen's right edge: the floating window steps aside
    // so that the chat's input and its send button stay in reach.
    const QWidget* chat = IMManager::instance()->chatWindow();
    if (!m_floatingWindow || !m_floatingWindow->isVisible() || !chat || !chat->isVisible())
        return;
    const QScreen* screen = ZkUiCompat::screen(m_floatingWindow);
    MeetingSurfacePlacer placer(screen ? screen->availableGeometry() : QRect(), kFloatingGap);
    placer.take(chat->frameGeometry());
    const QRect placed = placer.place(m_floatingWindow->frameGeometry());
    if (placed.topLeft() == m_floatingWindow->frameGeometry().topLeft())
        return;
    m_floatingWindow->move(placed.topLeft() + (m_floatingWindow->pos() - m_floatingWindow->frameGeometry().topLeft()));
    UILogImpl("UI", 2, "%s at %d,%d", "_keepFloatingWindowClearOfChat", placed.x(), placed.y());
}

void MeetingWindow::_didRecvChatMessage(const ZkChatMessage& message)
{
    UILogImpl("UI", 2, "%s msgType:%d withdraw:%d", "_didRecvChatMessage", message.msgType, message.withdraw);
    if (_isShowIM())
        return;
    _refreshIMBadge();
    _showIMBubbleView();
    _updateIMBubble(message);
}

void MeetingWindow::_didWithdrawChatMessage(const ZkChatMessage& message)
{
    _didRecvChatMessage(message);
}

void MeetingWindow::_showIMBubbleView()
{
    if (m_call.contentOnly || m_call.onHold || m_hiddenForSharing)
        return;
    if (!m_imBubble) {
        m_imBubble = new IMBubbleView(this);
        connect(m_imBubble, &IMBubbleView::clicked, this, &MeetingWindow::_clickBubbleAction);
    }
    if (_isShowIM())
        return;
    m_ui->bottom_bar->show();
    m_imBubble->show();
    _placeIMBubble();
    if (m_imBubbleTimer)
        delete m_imBubbleTimer;
    m_imBubbleTimer = new QTimer(this);
    m_imBubbleTimer->setSingleShot(true);
    connect(m_imBubbleTimer, &QTimer::timeout, this, &MeetingWindow::_hideIMBubbleView);
    m_imBubbleTimer->start(kBubbleShowMs);
}

void MeetingWindow::_placeIMBubble()
{
    if (!m_imBubble || m_imBubble->isHidden())
        return;
    ZkToolBar* bar = m_toolBarController->toolBar();
    const int tip = int(bar->getXDependingOnArrow(ZkToolBarButton::ButtonMore));
    const QPoint barTop = bar->mapTo(this, QPoint(qMax(0, tip), 0));
    m_imBubble->move(qMax(0, int(m_imBubble->translateX(float(barTop.x())))), barTop.y() - m_imBubble->height());
    m_imBubble->raise();
    // The more menu the user opened stays on top: its chat entry already
    // counts the new message, and its lower entries stay clickable.
    if (m_meetingSettings && m_meetingSettings->isVisible())
        m_imBubble->stackUnder(m_meetingSettings);
    _keepBubblesApart();
    const QRect shown(m_imBubble->mapToGlobal(QPoint(0, 0)), m_imBubble->size());
    UILogImpl("UI", 2, "%s at %d,%d %dx%d", "_showIMBubbleView", shown.x(), shown.y(), shown.width(),
              shown.height());
}

void MeetingWindow::_hideIMBubbleView()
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

QString MeetingWindow::chatPreviewText(const ZkChatMessage& message, const QStringList& faces)
{
    if (message.withdraw != 0)
        return QString();
    QString text = message.content;
    if (message.msgType == 1) {
        text = QStringLiteral("[%1]").arg(tr("图片"));
    } else if (message.msgType == 2) {
        text = QStringLiteral("[%1]").arg(tr("文件"));
    } else if (text.contains(QLatin1String("/:"))) {
        for (const QString& face : faces) {
            if (!text.contains(QLatin1String("/:")))
                break;
            text.replace(face, tr("[表情]"));
        }
    }
    // The bubble shows the first line; the page writes its breaks as "<br>".
    int lineBreak = text.indexOf(QLatin1String("<br>"));
    const int newLine = text.indexOf(QLatin1Char('\n'));
    if (newLine >= 0 && (lineBreak < 0 || newLine < lineBreak))
        lineBreak = newLine;
    if (lineBreak >= 0)
        text = text.left(lineBreak) + QStringLiteral("...");
    return text;
}

void MeetingWindow::_keepBubblesApart()
{
    // The bubbles over the tool bar point at its buttons from close by. Each
    // stands clear of those before it, above them rather than over their
    // buttons: the waiting-room bubble, the content reminder, the chat bubble.
    const auto inWindow = [this](const QWidget* widget) {
        return QRect(widget->mapTo(this, QPoint(0, 0)), widget->size());
    };
    QVector<QWidget*> placed;
    for (QWidget* bubble : {static_cast<QWidget*>(m_waitingBubble.data()),
                            static_cast<QWidget*>(m_contentHoldBubble.data()), static_cast<QWidget*>(m_imBubble.data())}) {
        if (!bubble || !bubble->isVisible())
            continue;
        MeetingSurfacePlacer placer(rect(), kBubbleGap, MeetingSurfacePlacer::UpOrDown);
        placer.take(inWindow(m_ui->titlebar));
        if (m_toolBarShown && m_ui->bottom_bar_holder->isVisible())
            placer.take(inWindow(m_ui->bottom_bar_holder));
        for (const QWidget* other : placed)
            placer.take(inWindow(other));
        const QRect wanted = inWindow(bubble);
        const QRect to = placer.place(wanted);
        placed.append(bubble);
        if (to == wanted)
            continue;
        bubble->move(bubble->parentWidget()->mapFrom(this, to.topLeft()));
        const QRect shown(bubble->mapToGlobal(QPoint(0, 0)), bubble->size());
        // The line every move of a bubble over the tool bar logs.
        UILogImpl("UI", 2, "%s %s at %d,%d %dx%d", "refreshOnBottomBarBubblePos", bubble->metaObject()->className(),
                  shown.x(), shown.y(), shown.width(), shown.height());
    }
}

IMBubbleView* MeetingWindow::imBubble() const
{
    return m_imBubble;
}

void MeetingWindow::_updateIMBubble(const ZkChatMessage& message)
{
    if (!m_imBubble)
        return;
    QString addressee = message.chatType != 0 ? tr("对你说：") : tr("对所有人说：");
    if (message.withdraw != 0)
        addressee = tr("撤回了一条消息");
    m_imBubble->setNameString(message.fromName);
    m_imBubble->setTargetNameString(addressee);
    m_imBubble->setMessageString(chatPreviewText(message, m_imBubble->getFaceList()));
}
