/*
 * Turns the state of a meeting into the look of its toolbar. Setters store one piece of state and
 * ask the bar to reload either the one button concerned or the whole bar; the delegate methods
 * then work out type, title, colour, icon, visibility and corner number from that stored state.
 * Nothing is cached per button, so a new piece of state needs both its place in those methods and
 * a reload in its setter. Clicks and visibility changes travel the other way, through the bar to
 * the controller's own delegate.
 */
#include "meeting/ZkToolBarController.h"

#include "chat/IMManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

namespace {
const QString iconSettingNormal = QStringLiteral(":/res/meeting/more_normal.png");
const QString iconSettingHover = QStringLiteral(":/res/meeting/more_hover.png");
const QString iconCancelFullScreenNormal = QStringLiteral(":/res/meeting/quit_full_screen_normal.png");
const QString iconCancelFullScreenHover = QStringLiteral(":/res/meeting/quit_full_screen_hover.png");
const QString iconFullScreenNormal = QStringLiteral(":/res/meeting/full_screen_normal.png");
const QString iconFullScreenHover = QStringLiteral(":/res/meeting/full_screen_hover.png");
const QString iconHostNormal = QStringLiteral(":/res/meeting/meeting_normal.png");
const QString iconHostHover = QStringLiteral(":/res/meeting/meeting_hover.png");
const QString iconHostDisable = QStringLiteral(":/res/meeting/meeting_disable.png");
const QString iconShareNormal = QStringLiteral(":/res/meeting/share_normal.png");
const QString iconShareHover = QStringLiteral(":/res/meeting/share_hover.png");
const QString iconShareDisable = QStringLiteral(":/res/meeting/share_disable.png");
const QString iconLayoutNormal = QStringLiteral(":/res/meeting/switch_layout_normal.png");
const QString iconLayoutHover = QStringLiteral(":/res/meeting/switch_layout_hover.png");
const QString iconLayoutDisable = QStringLiteral(":/res/meeting/switch_layout_disable.png");
const QString iconRecordNormal = QStringLiteral(":/res/meeting/start_record_normal.png");
const QString iconRecordHover = QStringLiteral(":/res/meeting/start_record_hover.png");
const QString iconRecordStartDisable = QStringLiteral(":/res/meeting/start_record_disable.png");
const QString iconRecord_stop_normal = QStringLiteral(":/res/meeting/stop_record_normal.png");
const QString iconRecord_stop_clicked = QStringLiteral(":/res/meeting/stop_record_click.png");
const QString iconRecordStopDisable = QStringLiteral(":/res/meeting/stop_record_disable.png");
const QString iconCameraClicked = QStringLiteral(":/res/meeting/open_camera_click.png");
const QString iconCameraNormal = QStringLiteral(":/res/meeting/camera_normal.png");
const QString iconCameraHover = QStringLiteral(":/res/meeting/camera_hover.png");
const QString m_prefix = QStringLiteral(":/res/meeting/mic_normal_lev%1@2x.png");
const QString iconMicHover = QStringLiteral(":/res/meeting/mic_hover.png");
const QString iconMicClicked = QStringLiteral(":/res/meeting/open_mic_click.png");
const QString iconhandup = QStringLiteral(":/res/meeting/hands_up_normal.png");
const QString iconhanduphover = QStringLiteral(":/res/meeting/hands_up_hover.png");
const QString iconhanddown = QStringLiteral(":/res/meeting/hands_down_normal.png");
const QString iconhanddownhover = QStringLiteral(":/res/meeting/hands_down_hover.png");
const QString iconHangupNormal = QStringLiteral(":/res/meeting/drop_call_normal.png");
// This copy works because constants in one source file are initialised in the order they are
// written; it must stay below iconHangupNormal.
const QString iconHangupHover = iconHangupNormal;

// These counts have to match the enum: six types from ButtonMore to ButtonRecord, three from
// ButtonCamera to ButtonHangup.
constexpr int kLeftButtons = 6;
constexpr int kRightButtons = 3;
} // namespace

ZkToolBarController::ZkToolBarController(QObject* parent, QWidget* widget)
    : QObject(parent)
    , m_window(widget)
{
    // The controller passes itself as the delegate while m_bar is still null, so the delegate
    // methods must not use m_bar.
    m_bar = new ZkToolBar(widget, this);
    m_bar->setBackGroundColor(QColor(36, 41, 54, 255));
    m_bar->setButtonSpace(20);
    // With this object as the receiver, the connection ends when the controller is destroyed.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigConfMgmtChanged, this,
            &ZkToolBarController::onConfMgmtChanged);
}

int ZkToolBarController::numerOfBarBottom(ZkToolBarPosition position)
{
    return position == ZkToolBarPositionLeft ? kLeftButtons : kRightButtons;
}

ZkToolBarController::Type ZkToolBarController::barBottomBarButtonType(int index, ZkToolBarPosition position)
{
    // Index 3 on the left is 1 + 3 = 4, ButtonShare. An index outside the group falls through to
    // ButtonNone.
    if (position == ZkToolBarPositionLeft && index >= 0 && index < kLeftButtons)
        return Type(ZkToolBarButton::ButtonMore + index);
    // The right group starts at ButtonCamera, so index 2 is 7 + 2 = 9, ButtonHangup.
    if (position == ZkToolBarPositionRight && index >= 0 && index < kRightButtons)
        return Type(ZkToolBarButton::ButtonCamera + index);
    return ZkToolBarButton::ButtonNone;
}

bool ZkToolBarController::_isFullScreen() const
{
    // m_window is a QPointer, so once the window is destroyed this answers false.
    return m_window && m_window->isFullScreen();
}

// Titles mostly name what a click will do, not the present state: an unmuted microphone reads as
// mute. Index and position are ignored, since the type alone decides.
QString ZkToolBarController::barBottomTitle(int, ZkToolBarPosition, Type type)
{
    switch (type) {
    case ZkToolBarButton::ButtonMore:
        return tr("更多");
    case ZkToolBarButton::ButtonFullScreen:
        return _isFullScreen() ? tr("取消全屏") : tr("全屏");
    case ZkToolBarButton::ButtonHost: {
        // Live wins over host, so a host in a live meeting gets the live title. The head count
        // follows in brackets: a plain host with 12 people gets "主持会议(12)".
        const QString title = m_live ? tr("主持直播") : m_host ? tr("主持会议") : tr("参会者");
        return title + QStringLiteral("(%1)").arg(m_hostNumber);
    }
    case ZkToolBarButton::ButtonShare:
        return tr("共享");
    case ZkToolBarButton::ButtonLayout:
        return tr("窗口布局");
    case ZkToolBarButton::ButtonRecord:
        // m_recordStart true means the button offers to start a recording, so false is the state
        // in which one can be stopped.
        return m_recordStart ? tr("开始录制") : tr("停止录制");
    case ZkToolBarButton::ButtonCamera:
        return m_cameraClosed ? tr("打开摄像头") : tr("关闭摄像头");
    case ZkToolBarButton::ButtonMic:
        switch (m_micStatus) {
        case ZkMicButtonUnmuted:
            return tr("静音");
        case ZkMicButtonMuted:
            return tr("取消静音");
        case ZkMicButtonHandUp:
            return tr("举手发言");
        case ZkMicButtonHandDown:
            return tr("取消举手");
        }
        return QString();
    case ZkToolBarButton::ButtonHangup:
        return m_hangupIsLeave ? tr("离开") : tr("挂断");
    default:
        return QString();
    }
}

QColor ZkToolBarController::barBottomTitleColor(int, ZkToolBarPosition, Type)
{
    return QColor(Qt::white);
}

QColor ZkToolBarController::barBottomTitleHoverColor(int, ZkToolBarPosition, Type type)
{
    // A muted microphone and a closed camera turn red under the pointer; the other cases turn
    // blue.
    if ((type == ZkToolBarButton::ButtonMic && m_micStatus == ZkMicButtonMuted) ||
        (type == ZkToolBarButton::ButtonCamera && m_cameraClosed))
        return QColor(255, 102, 102);
    return QColor(83, 187, 255);
}

QColor ZkToolBarController::barBottomTitleDisabledColor(int, ZkToolBarPosition, Type)
{
    return QColor(Qt::gray);
}

// One lookup serves the normal, hover and disabled queries. The types that return an empty path
// for the disabled state are those barBottomButtonEnabled reports as enabled in every case, so a
// type that becomes disablable needs an icon here as well.
QString ZkToolBarController::_icon(Type type, ZkToolBarButton::ZkToolBarButtonStatus status) const
{
    const bool hover = status == ZkToolBarButton::StatusHover;
    const bool disabled = status == ZkToolBarButton::StatusDisabled;
    switch (type) {
    case ZkToolBarButton::ButtonMore:
        return disabled ? QString() : hover ? iconSettingHover : iconSettingNormal;
    case ZkToolBarButton::ButtonFullScreen:
        if (disabled)
            return QString();
        if (m_window && m_window->windowState() == Qt::WindowFullScreen)
            return hover ? iconCancelFullScreenHover : iconCancelFullScreenNormal;
        return hover ? iconFullScreenHover : iconFullScreenNormal;
    case ZkToolBarButton::ButtonHost:
        return disabled ? iconHostDisable : hover ? iconHostHover : iconHostNormal;
    case ZkToolBarButton::ButtonShare:
        return disabled ? iconShareDisable : hover ? iconShareHover : iconShareNormal;
    case ZkToolBarButton::ButtonLayout:
        return disabled ? iconLayoutDisable : hover ? iconLayoutHover : iconLayoutNormal;
    case ZkToolBarButton::ButtonRecord:
        // The choice of icon set follows the same flag as the title, which keeps picture and words
        // in step.
        if (m_recordStart)
            return disabled ? iconRecordStartDisable : hover ? iconRecordHover : iconRecordNormal;
        return disabled ? iconRecordStopDisable : hover ? iconRecord_stop_clicked : iconRecord_stop_normal;
    case ZkToolBarButton::ButtonCamera:
        // A closed camera uses one picture for normal and hover; only its title colour changes
        // under the pointer.
        if (m_cameraClosed)
            return disabled ? iconCameraNormal : iconCameraClicked;
        return hover ? iconCameraHover : iconCameraNormal;
    case ZkToolBarButton::ButtonMic:
        if (disabled)
            return QString();
        switch (m_micStatus) {
        case ZkMicButtonUnmuted:
            // The level shows only while unmuted and not hovered; the muted and hand states ignore
            // it.
            return hover ? iconMicHover : m_prefix.arg(m_micLevel);
        case ZkMicButtonMuted:
            return iconMicClicked;
        case ZkMicButtonHandUp:
            return hover ? iconhanduphover : iconhandup;
        case ZkMicButtonHandDown:
            return hover ? iconhanddownhover : iconhanddown;
        }
        return QString();
    case ZkToolBarButton::ButtonHangup:
        return disabled ? QString() : hover ? iconHangupHover : iconHangupNormal;
    default:
        return QString();
    }
}

QString ZkToolBarController::barBottomIcon(int, ZkToolBarPosition, Type type)
{
    return _icon(type, ZkToolBarButton::StatusNormal);
}

QString ZkToolBarController::barBottomHoverIcon(int, ZkToolBarPosition, Type type)
{
    return _icon(type, ZkToolBarButton::StatusHover);
}

QString ZkToolBarController::barBottomDisabledIcon(int, ZkToolBarPosition, Type type)
{
    return _icon(type, ZkToolBarButton::StatusDisabled);
}

bool ZkToolBarController::barBottomButtonEnabled(int, ZkToolBarPosition, Type type)
{
    switch (type) {
    case ZkToolBarButton::ButtonHost:
        return m_hostEnabled;
    case ZkToolBarButton::ButtonShare:
        // The share button stays usable while either kind of sharing is allowed. With the
        // whiteboard disabled and content sharing allowed it is still enabled; only both flags
        // together disable it.
        return !(m_whiteboardDisabled && m_contentDisabled);
    case ZkToolBarButton::ButtonLayout:
        return m_layoutEnabled;
    case ZkToolBarButton::ButtonRecord:
        return m_recordEnabled;
    case ZkToolBarButton::ButtonCamera:
        return m_cameraEnabled;
    default:
        return true;
    }
}

// Works by type, so buttons keep their index while hidden. During content sharing outside CCC mode
// and not live, full screen, host, share and hangup remain. In a connected CCC mode without
// content sharing or live, only camera, microphone and hangup remain.
bool ZkToolBarController::barBottomButtonHidden(int, ZkToolBarPosition, Type type)
{
    switch (type) {
    case ZkToolBarButton::ButtonMore:
    case ZkToolBarButton::ButtonLayout:
        return m_contentShare || m_cccMode;
    case ZkToolBarButton::ButtonRecord:
        // The window's record-visibility setter is the one writer of this flag.
        return m_contentShare || m_cccMode || m_recordHidden;
    case ZkToolBarButton::ButtonFullScreen:
    case ZkToolBarButton::ButtonHost:
    case ZkToolBarButton::ButtonShare:
        return m_cccMode;
    case ZkToolBarButton::ButtonCamera:
    case ZkToolBarButton::ButtonMic:
        // Content sharing hides these two even when CCC mode is connected; without CCC mode the
        // connected flag has no effect here.
        return m_contentShare || (m_cccMode && !m_cccConnected);
    case ZkToolBarButton::ButtonHangup:
        return m_live;
    default:
        return false;
    }
}

void ZkToolBarController::barBottomButtonClicked(int, ZkToolBarPosition, Type type)
{
    // Clicks before setDelegate, or after it was given null, are dropped.
    if (m_delegate)
        m_delegate->toolBarClickEvent(type);
}

int ZkToolBarController::barBottomButtonCornerNumber(int, ZkToolBarPosition, Type type)
{
    if (type == ZkToolBarButton::ButtonHost)
        return m_waitingNumber;
    // Zero stands for no badge, because showNum hides the badge for numbers below 1. Switching the
    // corner off therefore needs no separate hide call.
    if (type == ZkToolBarButton::ButtonMore)
        return m_imCorner ? IMManager::instance()->getUnreadCount() : 0;
    return 0;
}

ZkToolBarButton::ZkToolBarButtonCornType ZkToolBarController::barBottomButtonCornerType(int, ZkToolBarPosition,
                                                                                        Type type)
{
    if (type == ZkToolBarButton::ButtonMore)
        return ZkToolBarButton::CornBadge;
    if (type == ZkToolBarButton::ButtonHost)
        return ZkToolBarButton::CornNone;
    return ZkToolBarButton::CornNumber;
}

void ZkToolBarController::barBottomVisable(bool visible)
{
    if (m_delegate)
        m_delegate->toolBarVisible(visible);
}

// Both flags are stored before the reload, since the share button's enabled state depends on the
// pair.
void ZkToolBarController::onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info)
{
    m_contentDisabled = info.contentSharingDisabled;
    m_whiteboardDisabled = info.whiteboardDisabled;
    m_bar->reload(ZkToolBarButton::ButtonShare);
}

// Reloads the whole bar, because content sharing changes the visibility of buttons in both groups.
void ZkToolBarController::setIsContentShare(bool contentShare)
{
    m_contentShare = contentShare;
    m_bar->reload();
}

void ZkToolBarController::setCCCMode(bool mode, bool connected)
{
    m_cccMode = mode;
    // Mode and connection are set together, so the bar is not reloaded with a new mode and an old
    // connection state.
    m_cccConnected = connected;
    m_bar->reload();
}

void ZkToolBarController::setIsLive(bool live)
{
    // Live state affects two buttons in different groups, the host title on the left and the
    // hangup visibility on the right, hence the full reload.
    m_live = live;
    m_bar->reload();
}

void ZkToolBarController::setIsHost(bool host)
{
    m_host = host;
    m_bar->reload(ZkToolBarButton::ButtonHost);
    m_bar->reload(ZkToolBarButton::ButtonHangup);
}

void ZkToolBarController::setHostEnabled(bool enabled)
{
    m_hostEnabled = enabled;
    m_bar->reload(ZkToolBarButton::ButtonHost);
}

void ZkToolBarController::setLayoutEnabled(bool enabled)
{
    m_layoutEnabled = enabled;
    m_bar->reload(ZkToolBarButton::ButtonLayout);
}

void ZkToolBarController::setRecordstart(bool start)
{
    // Pass true to offer starting and false to offer stopping; title and all three icons follow.
    m_recordStart = start;
    m_bar->reload(ZkToolBarButton::ButtonRecord);
}

void ZkToolBarController::setRecordEnabled(bool enabled)
{
    m_recordEnabled = enabled;
    m_bar->reload(ZkToolBarButton::ButtonRecord);
}

void ZkToolBarController::setRecordHidden(bool hidden)
{
    m_recordHidden = hidden;
    m_bar->reload(ZkToolBarButton::ButtonRecord);
}

void ZkToolBarController::setMicButtonStatus(ZkMicButtonStatus status)
{
    m_micStatus = status;
    m_bar->reload(ZkToolBarButton::ButtonMic);
}

void ZkToolBarController::updateVolume(int volume)
{
    // Integer division groups volumes by tens: 47 and 49 both give 4, 50 gives 5. The level goes
    // unchanged into the icon's file name, so each level passed needs its own image.
    const int level = volume / 10;
    // Volume reports can come often; the button is reloaded only when the picture would differ.
    if (level == m_micLevel)
        return;
    m_micLevel = level;
    m_bar->reload(ZkToolBarButton::ButtonMic);
}

void ZkToolBarController::setOpenCamera(bool cameraClosed)
{
    m_cameraClosed = cameraClosed;
    // Closing the camera also enables its button, which undoes an earlier setCameraEnabled(false).
    // To show a closed and disabled camera, call setCameraEnabled(false) after this. Opening
    // leaves the enabled flag as it was.
    if (cameraClosed && !m_cameraEnabled)
        m_cameraEnabled = true;
    m_bar->reload(ZkToolBarButton::ButtonCamera);
}

void ZkToolBarController::setCameraEnabled(bool enabled)
{
    m_cameraEnabled = enabled;
    m_bar->reload(ZkToolBarButton::ButtonCamera);
}

void ZkToolBarController::setHangupIsLeave(bool leave)
{
    m_hangupIsLeave = leave;
    m_bar->reload(ZkToolBarButton::ButtonHangup);
}

void ZkToolBarController::setHostNumber(int number)
{
    m_hostNumber = number;
    m_bar->reload(ZkToolBarButton::ButtonHost);
}

void ZkToolBarController::setIMCornViewVisible(bool visible)
{
    // Only the visibility of the unread badge is stored; the count itself is asked from IMManager
    // each time the corner number is queried.
    m_imCorner = visible;
    m_bar->reload(ZkToolBarButton::ButtonMore);
}

void ZkToolBarController::setHostWaitingNumber(int number)
{
    m_waitingNumber = number;
    m_bar->reload(ZkToolBarButton::ButtonHost);
}
