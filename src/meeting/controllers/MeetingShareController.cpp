/*
 * Carries a share from the chosen source to its end: it starts stream and capture, arranges the
 * meeting window, floating window and toolbars, and undoes all this afterwards. The chooser stores
 * the source and calls _dispatchShareSource; startShare asks the SDK, whose state report in
 * onContentStateChagend then leads to handleSendContent and OpenShare. A share begun over a
 * running one waits in m_restartAfterStop for state 0. onCloseShare is the common way out.
 * _initShare and _initOtherSource must run first, as they load the options, connect the signals
 * and create m_otherSource.
 */
#include "meeting/controllers/MeetingShareController.h"

#include "annotation/AnnotationHandler.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingConfState.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingOtherSource.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareDecor.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "share/ZkShareSelectionWidget.h"
#include "ui/framework/SystemWidgetHook.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>
#include <cmath>

namespace {
// The layout mode while sharing: the content alone.
constexpr int kShareOnlyLayoutMode = 1;
} // namespace

// The three helpers receive this object while it is still being built, so their constructors may
// store the reference but not call through it.
MeetingShareController::MeetingShareController(MeetingWindow& window)
    : MeetingController(window), m_chooser(new MeetingShareChooser(window, *this)),
      m_decor(new MeetingShareDecor(window, *this)), m_media(new MeetingMediaShare(window, *this))
{
}

// The helpers are owned here and go in the reverse order of the initialiser list, so the chooser
// outlives the other two.
MeetingShareController::~MeetingShareController()
{
    delete m_media;
    delete m_decor;
    delete m_chooser;
}

void MeetingShareController::_initShare()
{
    // Fault mended: the stored options are read with the window, not only
    // when a breakout-group record arrives. Started from 0 in a meeting
    // without groups, the device dialog's sound switch or a chooser box wrote
    // the mask back and wiped the user's other stored options.
    m_shareOptions = ZkCache::instance()->getInt32(ZkCacheKey::shareContentOptions(), 0);
    connect(sdk(), &KorvSdkAdaptor::sigOnAppWindowCaptureState, this,
            &MeetingShareController::onAppWindowCaptureState);
    connect(sdk(), &KorvSdkAdaptor::sigOnAppWindowCaptureState_NoExternalScreen, this,
            &MeetingShareController::onAppWindowCaptureState_NoExternalScreen);
    // Kept because OpenShare needs the value later, when it picks the toolbar's annotation state.
    connect(sdk(), &KorvSdkAdaptor::sigEnableContentLive, this,
            [this](bool enabled) { m_contentLive = enabled; });
}

void MeetingShareController::shareButtonClicked()
{
    m_chooser->showShareWidget();
}

void MeetingShareController::onContentShareClicked()
{
    // A shared board ends through the whiteboard's own question, whichever the button offers.
    if (concerns().whiteboardActive())
        window().stopWhiteboard();
    else if (sdk()->isContentSharing())
        onCloseShare(0);
    else
        shareButtonClicked();
}

// Media files and other sources need a second choice first, a file or a device, so they go to
// their own pickers; the other-source picker comes back to startShare through sigChosen. The
// remaining types start at once, after a media player still open has been closed.
void MeetingShareController::_dispatchShareSource()
{
    switch (m_shareSource.type) {
    case ShareSource::MediaFiles:
        m_media->_pickMediaFiles();
        return;
    case ShareSource::OtherSource:
        startShareOtherSource();
        return;
    default:
        m_media->_closeMediaPlayer();
        startShare();
        return;
    }
}

// Starts whatever m_shareSource holds, so the source has to be stored before the call. It only
// sends the requests; apart from the whiteboard, the window is rearranged when the SDK reports
// state 1.
void MeetingShareController::startShare()
{
    MeetingWindow& meeting = window();
    DualWindowHandler* dual = concerns().dualHandler();
    if (sdk()->isContentSharing()) {
        // The running share stops first; the new one starts on the SDK's state 0.
        onCloseShare(0);
        // State 0 then calls startShare again with the source already stored, except for media
        // files. States 1, 3, 4 and 5 clear the flag.
        m_restartAfterStop = true;
        return;
    }
    // Set before the SDK confirms, so code that asks in the meantime already sees a share; the end
    // of the share clears it.
    call().sharing = true;
    // For another source the sigChosen handler has already closed the chooser.
    if (m_shareSource.type != ShareSource::OtherSource)
        m_chooser->onCloseShareSelectionWidget();
    // The mode is 2 without computer sound and 2 plus the option bit's own value with it. The
    // value of ShareOption::ComputerSound is thus part of the SDK's mode number and cannot be
    // changed on its own.
    const auto mode = KorvSDK::ZkDualStreamMode(2 + (m_shareOptions & ShareOption::ComputerSound));
    // The stored bit is a prohibition while the SDK expects a permission, hence the negation.
    const bool annotationAllowed = !(m_shareOptions & ShareOption::NoAnnotationByOthers);
    KorvSDK::ZkContentInfo info;
    info.captureSound = m_shareOptions & ShareOption::ComputerSound;
    info.favourSmoothness = m_shareOptions & ShareOption::Smoothness;
    switch (m_shareSource.type) {
    case ShareSource::Monitor: {
        // info.text only points into this array, so it has to live until startContentCapture() has
        // returned.
        const QByteArray screenName = m_shareSource.name.toUtf8();
        info.text = screenName.constData();
        sdk()->startContentSharing(mode, false, annotationAllowed);
        sdk()->startContentCapture(KorvSDK::ZkContentCaptureType(0), info, dual->isLocalContentPreview());
        dual->setFocusLocalContent(true);
        UILogImpl("UI", 2, "%s, start share monitor", "startShare");
        break;
    }
    case ShareSource::Region: {
        const QRect region = ShareItemFocusWidget::defauleRegion();
        const qreal ratio = meeting.devicePixelRatioF();
        // The region comes in logical pixels and the SDK gets device pixels, rounded up. At a
        // ratio of 1.5, x 101 and width 301 give left 152 and a width of 452, so right is 152 +
        // 452 - 1 = 603.
        const int left = int(std::ceil(region.x() * ratio));
        const int top = int(std::ceil(region.y() * ratio));
        const int right = left + int(std::ceil(region.width() * ratio)) - 1;
        const int bottom = top + int(std::ceil(region.height() * ratio)) - 1;
        // QRect counts its right and bottom edges as inside, hence the - 1 above and the + 1
        // below: 603 - 152 + 1 is 452 again.
        m_shareRegion.setCoords(left, top, right, bottom);
        info.x = left;
        info.y = top;
        info.width = right - left + 1;
        info.height = bottom - top + 1;
        sdk()->startContentSharing(mode, false, annotationAllowed);
        sdk()->startContentCapture(KorvSDK::ZkContentCaptureType(0), info, dual->isLocalContentPreview());
        dual->setFocusLocalContent(true);
        UILogImpl("UI", 2, "%s, start share monitor with region", "startShare");
        break;
    }
    case ShareSource::Whiteboard:
        // No content stream is requested in this branch, so the steps that state 1 sets off for
        // the other sources are taken here directly.
        dual->setSharing(true);
        meeting.startWhiteboard();
        handleSendContent();
        break;
    case ShareSource::AppWindow:
        // For a window, value holds the captureId the chooser put there, not the windowId.
        info.appWindowId = m_shareSource.value;
        sdk()->startContentSharing(mode, false, annotationAllowed);
        sdk()->startContentCapture(KorvSDK::ZkContentCaptureType(1), info, dual->isLocalContentPreview());
        dual->setFocusLocalContent(true);
        break;
    case ShareSource::OtherSource:
        m_otherSource->startCapture();
        break;
    default:
        break;
    }
    if (dual->disable() && concerns().participantCount() > 1)
        meeting.changeLayout();
    // In a content-only call the bottom bar gives way to the share status; setStartShareUI
    // reverses both.
    if (call().contentOnly)
        ui()->bottom_bar_holder->hide();
    ZkStatisticsManager::instance()->report(
        ZkSTATSCAT_OperConfOperation, QStringLiteral("content"),
        QVariantMap{{QStringLiteral("contentType"), QStringLiteral("desk")}});
    if (call().contentOnly)
        meeting.notifyWidget()->setShareStatus(true);
}

// State 1 switches to sharing, and state 0 switches back and may start a waiting share. States 3,
// 4 and 5 drop the waiting share, 3 and 5 with a message to the user. Other values change nothing.
void MeetingShareController::onContentStateChagend(KorvSDK::ZkContentState state)
{
    MeetingWindow& meeting = window();
    MeetingLayout* layout = meeting.meetingLayout();
    DualWindowHandler* dual = concerns().dualHandler();
    MeetingAnnotation* annotation = concerns().annotationState();
    switch (int(state)) {
    case 1:
        layout->setSharing(true);
        call().sharing = true;
        dual->setSharing(true);
        // The waiting share has arrived; left set, the flag would start it again after the next
        // stop.
        m_restartAfterStop = false;
        // Annotation over others' content ends when one's own share begins.
        if (annotation->annotationOn() && !annotation->contentLive()) {
            meeting.closeAnnotationState(false);
            annotation->handler()->resumeAnnotationInitAction();
        }
        emit meeting.sigUnlockCell(0);
        // Comes after the flags and the dual handler are set, because handleSendContent reads the
        // dual mode to decide what becomes of the window.
        handleSendContent();
        if (concerns().contentBroadcastMode())
            meeting.refreshContentOnHoldDialog(true);
        break;
    case 0: {
        // Switching between an audio and a video file stops the stream for a moment.
        if (m_media->isSwitching())
            break;
        // The flags are taken back before the restart further down, since startShare sets
        // call().sharing again for the new share.
        layout->setSharing(false);
        call().sharing = false;
        dual->setFocusLocalContent(false);
        emit meeting.sigUnlockCell(1);
        // Read before the share ends, which takes the handler out of mode 3.
        const bool dualWhileSharing = dual->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
        dual->setSharing(false);
        if (dualWhileSharing) {
            meeting.handleDualShareMainWindowPos(shareScreenName());
            meeting.updatePageButtonStatus();
        }
        // The layout to return to depends on the role: mode 2 with both page buttons off when
        // isChairmanOther() holds, mode 5 in a content-only call, otherwise mode 0 on page 1. In
        // the last case the next button is off with one participant and on with two or more.
        if (concerns().isChairmanOther()) {
            layout->setLayoutMode(2);
            emit meeting.flagNextButton(false);
            emit meeting.flagPreButton(false);
            concerns().setLayoutPage(1);
            meeting.changeLayout();
        } else if (call().contentOnly) {
            layout->setLayoutMode(5);
            meeting.changeLayout();
        } else {
            layout->setLayoutMode(0);
            concerns().setLayoutPage(1);
            meeting.changeLayout();
            emit meeting.flagPreButton(false);
            emit meeting.flagNextButton(concerns().participantCount() > 1);
        }
        meeting.refreshPageButtonState();
        meeting.toolBarController()->setLayoutEnabled(true);
        meeting.systemWidgetHook()->unregisterHook();
        // Both pauses belong to the share that ended; a user's pause carried over would keep
        // onShareRegionChanged from resuming the next one.
        m_appWindowPaused = false;
        m_pausedByUser = false;
        // A waiting share starts now. Without one, onCloseShare(0) brings the window back, unless
        // the whiteboard is active. With media files waiting neither branch runs, and their player
        // stays open below.
        if (m_restartAfterStop && m_shareSource.type != ShareSource::MediaFiles)
            startShare();
        else if (!m_restartAfterStop && !concerns().whiteboardActive())
            onCloseShare(0);
        if (!m_restartAfterStop && m_shareSource.type == ShareSource::MediaFiles)
            m_media->_closeMediaPlayer();
        meeting.closeAnnotationState(false);
        // The annotation is reset only when the conference's content list is empty, so content
        // still shown by others keeps it.
        if (annotation->contentLive() && !meeting.conf().contentListNonEmpty())
            annotation->handler()->resumeAnnotationInitAction();
        if (concerns().contentBroadcastMode())
            meeting.refreshContentOnHoldDialog(false);
        break;
    }
    case 3:
        m_restartAfterStop = false;
        ZkToast::instance()->show(meeting.notifyWidget(),
                                  MeetingWindow::tr("当前网络状况差，共享屏幕质量不佳"));
        break;
    case 4:
        m_restartAfterStop = false;
        break;
    case 5:
        m_restartAfterStop = false;
        ZkToast::instance()->show(
            meeting.notifyWidget(),
            MeetingWindow::tr("共享内容路数已达上限，无法发起更多的共享。请等待其他参会者停止共享后再重试"));
        break;
    default:
        break;
    }
}

// Picks one of two arrangements. For the whiteboard, dual display and content-only calls the
// meeting window stays and only its buttons and layout are updated; otherwise it is prepared for
// being minimised, and the videos move to the floating window if the options allow one.
void MeetingShareController::handleSendContent()
{
    MeetingWindow& meeting = window();
    // The whiteboard is shared inside the meeting window, which stays where it is.
    const bool whiteboard = concerns().whiteboardActive();
    // Dual display while sharing keeps the meeting window, on the other screen.
    const bool dualWhileSharing =
        concerns().dualHandler()->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    if (whiteboard || dualWhileSharing || call().contentOnly) {
        meeting.updatePageButtonStatus();
        meeting.changeLayout();
    } else {
        // Switched on again when state 0 arrives.
        meeting.toolBarController()->setLayoutEnabled(false);
        meeting.meetingLayout()->setLayoutMode(kShareOnlyLayoutMode);
        if (!(m_shareOptions & ShareOption::NoFloatingWindow)) {
            ShareScreen_SuspendedWindow* floating = m_decor->getSuspendingWindow();
            // The current layout request is kept and only pointed at the floating window's native
            // id, so the same videos are drawn there. With the floating window turned off, no
            // request is sent here.
            MeetingLayoutRequest request = concerns().currentLayoutRequest();
            request.retarget(static_cast<unsigned long long>(floating->winId()),
                             MeetingLayoutRequest::kFloatingWindowMode);
            meeting.changeLayout(request);
        }
        // This flag and the layout's minimised flag below belong together; onCloseShare(0) clears
        // both.
        m_hiddenForSharing = true;
        meeting.meetingLayout()->setMeetingwindowMin(true);
        meeting.refreshPageButtonState();
        emit meeting.flagPreButton(false);
        emit meeting.flagNextButton(false);
        meeting.notifyWidget()->setPreHomeButton(false);
        meeting.notifyWidget()->setNextButtontype(Qt::ToolButtonIconOnly);
    }
    // OpenShare minimises the meeting window outside dual display, and the whiteboard is drawn in
    // that very window.
    if (!whiteboard)
        OpenShare();
    if (dualWhileSharing)
        meeting.handleDualShareMainWindowPos(shareScreenName());
}

// Puts up what surrounds a share on the desktop: annotation, frame, floating window and toolbar.
// Which of them appear depends on the source type, the options and the dual mode, so a new source
// type has to be weighed in each condition below.
void MeetingShareController::OpenShare()
{
    MeetingWindow& meeting = window();
    sdk()->startAnnotation();
    const bool dualWhileSharing =
        concerns().dualHandler()->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    if (!dualWhileSharing) {
        window().setWindowState(Qt::WindowMinimized);
        window().showMinimized();
    }
    const int type = m_shareSource.type;
    if (type != ShareSource::MediaFiles && type != ShareSource::AppWindow && type != ShareSource::OtherSource)
        m_decor->_showShareFrame();
    // Differs from the frame's condition in the application window, which gets the floating window
    // but no frame.
    const bool floating = type != ShareSource::MediaFiles && type != ShareSource::OtherSource;
    if (floating && !(m_shareOptions & ShareOption::NoFloatingWindow) && !call().contentOnly &&
        !dualWhileSharing)
        m_decor->getSuspendingWindow();
    ShareScreen_SuspendedWindow* floatingWindow = m_decor->floatingShareWindow();
    if (dualWhileSharing && floatingWindow && floatingWindow->isVisible())
        floatingWindow->hide();
    // Stays 0 for monitor, region and window shares. Media files give 0 with live content on and 2
    // with it off; another source gives 1 and 3.
    int annotationPauseState = 0;
    if (type == ShareSource::MediaFiles)
        annotationPauseState = m_contentLive ? 0 : 2;
    else if (type == ShareSource::OtherSource)
        annotationPauseState = m_contentLive ? 1 : 3;
    m_decor->_showShareToolbar(annotationPauseState);
    meeting._refreshIMTag();
}

// Holds the capture while the frame is dragged; onShareRegionChanged resumes it at the end.
void MeetingShareController::onShareRegionWillMove()
{
    if (m_shareSource.type == ShareSource::Region)
        sdk()->pauseContentCapture();
}

void MeetingShareController::onShareRegionChanged(const QString& monitor, const QRect& rect)
{
    if (m_shareSource.type != ShareSource::Region)
        return;
    m_shareRegion = rect;
    // The edges go in as top, bottom, left, right, and the far ones are inclusive: a region at
    // 100, 50 of size 800 by 600 gives 50, 649, 100, 899. The update precedes the resume, so
    // capture goes on at the new place.
    sdk()->updateContentCaptureRegion(monitor.toStdString(), rect.top(), rect.bottom(), rect.left(),
                                      rect.right());
    // Fault mended: a pause the user chose on the sharing toolbar stays; the
    // end of a drag would otherwise send the region while the toolbar shows it paused.
    if (!m_pausedByUser)
        sdk()->resumeContentCapture();
}

// A shared window that closes ends the share just as a stop does. Otherwise its pause is mirrored
// on the frame and the toolbar, either of which may be missing.
void MeetingShareController::onAppWindowCaptureState(bool isClosed, bool, bool isPaused)
{
    m_captureWithoutExternalScreen = false;
    if (isClosed) {
        onCloseShare(0);
    } else if (!m_pausedByUser) {
        // A minimised window pauses the capture: the frame and the strip show
        // it, unless the user had paused the share himself.
        if (ShareItemFocusWidget* frame = m_decor->shareFrame())
            frame->updateState(isPaused ? 1 : 0);
        if (ShareToolbar* toolbar = m_decor->shareToolbar()) {
            toolbar->setUpdatesEnabled(true);
            if (isPaused)
                toolbar->pauseShare();
            else
                toolbar->resumeShare();
        }
    }
    // Noted even when the user's own pause left the toolbar untouched, so the window's state is
    // not lost meanwhile.
    m_appWindowPaused = isPaused;
}

// Only records the state; frame and toolbar are left as they are.
void MeetingShareController::onAppWindowCaptureState_NoExternalScreen(bool, bool, bool isPaused)
{
    m_appWindowPaused = isPaused;
    m_captureWithoutExternalScreen = true;
}

// Whatever the reason, the decorations and the other source's preview go first. Reason 0 ends the
// share and restores the window, 1 drops the call, 2 logs out. Reason 0 can come twice for one
// share, from the stop and again from state 0; the second time the SDK test below skips the stop.
void MeetingShareController::onCloseShare(int reason)
{
    MeetingWindow& meeting = window();
    m_decor->_hideShareDecorations();
    // Has to precede the stop: it ends the capture itself only when no content stream runs, and
    // with one running the stop below does so.
    _closeOtherSourcePreview();
    switch (reason) {
    case 0:
        if (sdk()->isContentSharing()) {
            sdk()->stopContentCapture();
            sdk()->stopContentSharing();
        }
        // An active whiteboard counts as sharing without a content stream, so its flag and layout
        // stay.
        if (call().sharing && !concerns().whiteboardActive()) {
            call().sharing = false;
            meeting.meetingLayout()->setLayoutMode(0);
        }
        // Fault mended: the window comes back with the share's end, so it is no
        // longer hidden for sharing; left set, its tiles and chat would act as if
        // it were still minimised.
        m_hiddenForSharing = false;
        meeting.meetingLayout()->setMeetingwindowMin(false);
        // A call that is over, or about to be hung up, does not get its window back on the screen.
        if (!call().finished && !m_stopAndHangUp) {
            if (!meeting.isFullScreen() && !meeting.isMaximized()) {
                meeting.showNormal();
                if (!concerns().whiteboardActive())
                    meeting.activateWindow();
            } else if (m_shareSource.type != ShareSource::Whiteboard) {
                // Read before showNormal() and set again afterwards, so a window that was
                // maximised or fullscreen returns to its earlier size and place.
                const QRect normal = meeting.normalGeometry();
                meeting.toolBarController()->toolBar()->reload(ZkToolBarButton::ButtonFullScreen);
                meeting.showNormal();
                meeting.setGeometry(normal);
                ui()->bt_min->show();
                ui()->bt_max->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
            }
        }
        setStartShareUI();
        break;
    case 1:
        // Set before the call is dropped, so whatever the drop sets off already finds the call
        // finished. The end reason likewise reaches the cache before finishedMeeting() runs with
        // the same text.
        call().finished = true;
        sdk()->stopCamera(1);
        sdk()->dropCall();
        ZkCache::instance()->set(QStringLiteral("STATE:200"), ZkCacheKey::meetingResumeEndReason());
        meeting.finishedMeeting(QStringLiteral("STATE:200"));
        break;
    case 2:
        call().finished = true;
        sdk()->logout();
        sdk()->stopCamera(1);
        ZkCache::instance()->set(QStringLiteral("hangup"), ZkCacheKey::meetingResumeEndReason());
        meeting.finishedMeeting(QStringLiteral("hangup"));
        break;
    default:
        break;
    }
}

// Undoes the content-only steps of startShare. While the call is on hold the bottom bar stays
// hidden.
void MeetingShareController::setStartShareUI()
{
    if (!call().contentOnly)
        return;
    window().notifyWidget()->setShareStatus(false);
    if (!call().onHold)
        ui()->bottom_bar_holder->show();
}

// Ends the stream alone; frame, toolbar and window are left to the handling of state 0.
void MeetingShareController::stopScreenCapture()
{
    sdk()->stopContentSharing();
    setStartShareUI();
}

void MeetingShareController::setupShareContentUI()
{
    window().toolBarController()->setIsContentShare(true);
    window().meetingLayout()->setLockedLayout(true);
}

// A monitor share gives the name the chooser stored, and media files give the screen under the
// centre of the meeting window. The result is empty for other types, or when that centre lies on
// no screen, so callers have to cope with an empty name.
QString MeetingShareController::shareScreenName() const
{
    if (m_shareSource.type == ShareSource::Monitor)
        return m_shareSource.name;
    if (m_shareSource.type == ShareSource::MediaFiles) {
        if (QScreen* screen = QGuiApplication::screenAt(window().geometry().center()))
            return screen->name();
    }
    return QString();
}

// Another video source: a second camera or a network stream.
void MeetingShareController::_initOtherSource()
{
    m_otherSource = new MeetingOtherSource(&window());
    connect(m_otherSource, &MeetingOtherSource::sigChosen, this, [this](const shareOtherSourceMsg& choice) {
        m_chooser->onCloseShareSelectionWidget();
        // An empty sourceText means nothing to start; the chooser is closed all the same.
        if (!choice.sourceText.isEmpty())
            startShare();
    });
    // Closing the preview counts as ending the share.
    connect(m_otherSource, &MeetingOtherSource::sigPreviewClosed, this, [this] { onCloseShare(0); });
}

void MeetingShareController::startShareOtherSource()
{
    ZkShareSelectionWidget* selection = m_chooser->shareSelectionWidget();
    // A chooser that is hidden or was never made is passed as null, so the picker is not tied to a
    // window the user cannot see.
    QWidget* chooser = selection && selection->isVisible() ? selection : nullptr;
    m_otherSource->openPicker(call().contentOnly, chooser);
}

// The closing itself happens in the condition, as its first operand. Swapping the two would leave
// the preview open whenever content is being shared.
void MeetingShareController::_closeOtherSourcePreview()
{
    // Fault mended: a source whose content stream never came up is not stopped
    // by the stop that follows, and its camera would run on with nothing left
    // to stop it; its capture ends here.
    if (m_otherSource->closePreview() && !sdk()->isContentSharing())
        sdk()->stopContentCapture();
}

// The operands keep the same order as in _closeOtherSourcePreview, so releasePreview() runs
// whatever the SDK answers.
void MeetingShareController::_releaseOtherSourcePreview()
{
    // Fault mended: as above, without a content stream nothing else stops the source.
    if (m_otherSource->releasePreview() && !sdk()->isContentSharing())
        sdk()->stopContentCapture();
}
