/*
 * Takes the user out of a meeting, from the first question to the closed window. Hang-up, close
 * button and window-manager close meet in _closeMeeting, which lets the group handler object, may
 * show an alert, may ask about a running recording and then reaches realCloseMeeting. Each
 * question returns at once and the leave goes on from its callback, so call().finished is what
 * tells closeEvent that the window may go. Ends that need no question go to finishedMeeting
 * directly. m_closeForm separates a close ordered by the program from one by the window manager,
 * and has to be set before the window is closed.
 */
#include "meeting/controllers/MeetingLeaveController.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkJoinDefaults.h"
#include "chat/IMManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/GroupHandler.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui_MeetingWindow.h"
#include "video/ZkContainerWidget.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/controllers/MeetingVideoController.h"
#include "meeting/controllers/MeetingWhiteboardController.h"
#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareController.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {
// Given to the owner when the user ends the call here, and in several of these ends also cached as
// the reason that a later start reads.
const QString kLeaveEndReason = QStringLiteral("STATE:200");

std::string leaveUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
} // namespace

// Asks only where the answer matters: the user owns the room or hosts, others are present, and
// both the meeting id and the number are known. A host among three participants is asked; a host
// who is alone, a chair host or an ordinary participant leaves without the alert.
void MeetingLeaveController::_hungUpAction()
{
    const bool ownRoom = sdk()->isMyMeetingRoom(call().remoteNumber);
    const bool ask = (ownRoom || sdk()->isMeetingHost()) && concerns().participantCount() > 1 &&
                     !sdk()->isChairHost() && !call().meetingId.isEmpty() && !call().remoteNumber.isEmpty();
    _closeMeeting(ask);
}

void MeetingLeaveController::onCloseAction()
{
    // Set before the leave starts, because _closeMeetingFun reads it and then keeps the plain
    // leave alert, even for the room's owner.
    concerns().setClosedByUser(true);
    _closeMeeting(true);
}

void MeetingLeaveController::onLeaveMeetingFromWaitingRoom()
{
    // Skips the alert only; the group and recording questions can still come up.
    _closeMeeting(false);
}

// Gives up the call with no question at all. The call is marked finished first, so a close event
// that follows is accepted.
void MeetingLeaveController::_onOutgoingHangup()
{
    call().finished = true;
    window().stopPlayAudioRing();
    sdk()->clearLocalPreview();
    sdk()->stopCamera(1);
    sdk()->dropCall();
    ZkCache::instance()->set(kLeaveEndReason, ZkCacheKey::meetingResumeEndReason());
    finishedMeeting(kLeaveEndReason);
}

void MeetingLeaveController::closeEvent(QCloseEvent* event)
{
    // Read before handlePassiveClose, which sets the form back to none; read afterwards, a close
    // ordered by the program would look like one from the window manager.
    const bool byWindowManager = m_closeForm == ZkMeetingWindow::ZkMeetingWindowCloseNone;
    handlePassiveClose();
    // Fault mended: a window-manager close (Alt+F4) whose leave waits on a
    // question (stop the own recording?, a group administrator's choice) took
    // the window away and left the user in the call with no window. The
    // window stays until the question is answered; leaving closes it then.
    if (byWindowManager && !call().finished) {
        event->ignore();
        return;
    }
    // Reached only when the call is finished or the program ordered the close, so chat and the
    // second window are kept while a question is still open.
    IMManager::instance()->exitMeeting();
    if (DualWindowHandler* dual = concerns().dualHandler())
        dual->release();
    event->accept();
}

void MeetingLeaveController::handlePassiveClose()
{
    UILogImpl("UI", 2, "Meeting: close from %d", m_closeForm);
    // No form set means nobody called closeWindow, so the user closed the window from outside and
    // the leave begins here, without the alert.
    if (m_closeForm == ZkMeetingWindow::ZkMeetingWindowCloseNone) {
        concerns().setClosedByUser(true);
        _closeMeeting(false);
        return;
    }
    // The form counts for one close only; the next close event is again taken for the window
    // manager's unless closeWindow sets it anew.
    m_closeForm = ZkMeetingWindow::ZkMeetingWindowCloseNone;
}

void MeetingLeaveController::onKickOut(int)
{
    window().onCloseShare(2);
}

// Does nothing when no alert is open. The shared pointer is cleared at once although the alert
// itself is deleted later, so nobody reaches it in between.
void MeetingLeaveController::_dropCloseAlert()
{
    CloseMeetingAlert* alert = window().closeAlert();
    if (!alert)
        return;
    alert->close();
    alert->deleteLater();
    concerns().setCloseAlert(nullptr);
}

void MeetingLeaveController::_closeMeeting(bool ask)
{
    concerns().recording().closeRecordNotice();
    // A group administrator is asked first whether the group or they leave.
    GroupHandler* groups = window().groupHandler();
    // A refusal ends this attempt with the call untouched. Without a group handler nobody is
    // asked.
    if (groups && !groups->shouldQuitMeeting())
        return;
    _closeMeetingFun(ask);
}

void MeetingLeaveController::_closeMeetingFun(bool ask)
{
    _dropCloseAlert();
    if (!ask) {
        handleRecordStateOnClosed(false);
        return;
    }
    QWidget* overlay = ZkContainerWidget::get(&window());
    auto* alert = new CloseMeetingAlert(overlay ? overlay : &window());
    concerns().setCloseAlert(alert);
    // The English texts wrap to more lines.
    if (ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US"))
        alert->setFixedHeight(188);
    // With three endpoints the room's owner gets AlertEnd, and a host in another's room gets
    // AlertPWHostLeave. A single endpoint, a chair host in another's room or a close by the user
    // keeps AlertLeave.
    CloseMeetingAlert::CloseMeetingAlertType type = CloseMeetingAlert::AlertLeave;
    const bool ownRoom = sdk()->isMyMeetingRoom(call().remoteNumber);
    if ((ownRoom || (sdk()->isMeetingHost() && !sdk()->isChairHost())) && !concerns().isClosedByUser() &&
        m_endpointCount > 1)
        type = ownRoom ? CloseMeetingAlert::AlertEnd : CloseMeetingAlert::AlertPWHostLeave;
    // The alert hangs on the window and may be answered after this controller is gone; the pointer
    // is then null and the answer is dropped. Answers other than the two tested leave the call
    // running.
    const QPointer<MeetingLeaveController> self(this);
    alert->showWithType(type, [self](CloseMeetingAlert::CloseMeetingAlertClickedType result) {
        if (!self)
            return;
        if (result == CloseMeetingAlert::ClickedLeave)
            self->handleRecordStateOnClosed(false);
        else if (result == CloseMeetingAlert::ClickedEndAll)
            self->handleRecordStateOnClosed(true);
    });
}

void MeetingLeaveController::handleRecordStateOnClosed(bool endForAll)
{
    // The question is needed only if the user's own cloud recording would go on without them. With
    // a recording and three endpoints it is asked; with one endpoint and no hold the recording is
    // stopped and the call left at once. A call on hold is asked about even with one endpoint, and
    // ending for all never asks.
    if (!concerns().cloudRecording().ownRecording() || endForAll || (m_endpointCount < 2 && !call().onHold)) {
        concerns()._stopOwnRecording();
        // Cut before the teardown, so that stream changes caused by it no longer reach the window.
        QObject::disconnect(sdk(), &KorvSdkAdaptor::sigStreamChanged, &window(), &MeetingWindow::onStreamChanged);
        realCloseMeeting(endForAll);
        return;
    }
    // Built once and shown again on later attempts, so the button handler is connected only once.
    if (!m_stopRecordDialog) {
        auto* dialog =
            new ZkDialog(ZkDialog::DialogContentType(0), ZkDialog::BottomButtons, window().notifyWidget());
        dialog->setObjectName(QStringLiteral("StopRecordOnLeaveDialog"));
        dialog->setFixedHeight(166);
        dialog->setMessage(MeetingWindow::tr("会议录制中，离开会议后是否停止录制"));
        dialog->addButton(MeetingWindow::tr("暂不退会"), ZkDialogButton::White);
        dialog->addButton(MeetingWindow::tr("停止录制并退会"), ZkDialogButton::Blue);
        m_stopRecordDialog = dialog;
        // Modal to its window; the answer comes from its buttons.
        connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
            // Sign 1 stands for stopping and leaving. The recording is stopped while the call
            // still exists, and the leave comes last; another answer only hides the dialog and the
            // user stays in the meeting.
            if (sign == 1)
                concerns()._stopOwnRecording();
            m_stopRecordDialog->hide();
            if (sign == 1)
                realCloseMeeting(false);
        });
    }
    // Window modality blocks input to the meeting but not this method, which returns while the
    // question is open. Qt applies a changed modality only at the next show, so it is set first.
    m_stopRecordDialog->setWindowModality(Qt::WindowModal);
    m_stopRecordDialog->showCenter(&window(), false);
    m_stopRecordDialog->activateWindow();
}

ZkDialog* MeetingLeaveController::stopRecordDialog() const
{
    return m_stopRecordDialog;
}

// The final teardown, with no way back. Pictures, media and shares are shut before the call is
// dropped, and finishedMeeting runs at both ends: the second pass closes whatever widgets opened
// in between.
void MeetingLeaveController::realCloseMeeting(bool endForAll)
{
    window().stopPlayAudioRing();
    sdk()->rejectCall();
    concerns()._clearVideoItems();
    // Even when the application is about to quit, control comes back here, because quitting is
    // left to a timer; the steps below still run.
    finishedMeeting(kLeaveEndReason);
    concerns().share().media()._closeMediaPlayer();
    concerns().video().stopPushedFrames();
    call().finished = true;
    // Only the cached reason depends on live mode; the owner is told the same reason in both
    // cases.
    ZkCache::instance()->set(concerns().isLiveMode() ? kLeaveEndReason : QStringLiteral("from close dialog"),
                             ZkCacheKey::meetingResumeEndReason());
    window().onCloseShare(0);
    concerns().whiteboard()._closeForLeaving();
    sdk()->clearLocalPreview();
    sdk()->stopCamera(1);
    // Ending for all needs the conference id and the room number, whereas dropCall takes only this
    // user out.
    if (endForAll)
        sdk()->endMeeting(leaveUtf8(m_confMgmtId), leaveUtf8(call().remoteNumber));
    else
        sdk()->dropCall();
    window().setMouseTracking(false);
    if (concerns().isLiveMode())
        emit window().sigCloseLive();
    finishedMeeting(kLeaveEndReason);
}

// Closes the leftover widgets on every call, then either quits the application or tells the owner.
void MeetingLeaveController::finishedMeeting(const QString& reason)
{
    _closeAllOpenedWidget();
    const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
    // A client started for one call has no login window to return to, so it hides at once and
    // quits after half a second; sigMeetingFinished is not emitted on this path.
    if ((login && login->schemeOnlyMode) || call().quitWhenCallFinish) {
        window().hide();
        QTimer::singleShot(500, qApp, &QCoreApplication::quit);
        return;
    }
    // Fault mended: a leave ends twice (before and after the call is
    // dropped) and the login window keeps its connection: the second end
    // signed the user out again or ran the anonymous meeting's end a second
    // time. The owner hears of the end once.
    if (m_meetingFinishedSent)
        return;
    m_meetingFinishedSent = true;
    emit window().sigMeetingFinished(reason);
}

void MeetingLeaveController::_closeAllOpenedWidget()
{
    if (CompereWindow* console = window().compereWindow()) {
        console->hide();
        console->close();
        console->deleteLater();
        // Clearing the reference lets the second pass of a leave skip a console that is already
        // waiting for deletion.
        concerns().clearCompereWindow();
    }
    window().hideTranslationDialog();
    if (AudioPageDialog* devices = window().audioDialog()) {
        devices->hide();
        // Capture is stopped only if the devices dialog exists.
        sdk()->stopAudioCapture();
        devices->close();
        devices->deleteLater();
    }
    window()._closeAiVideoWidget();
}

// Ends the meeting without the leave questions: those still open are withdrawn, then the end is
// stored and reported. It drops no call itself.
void MeetingLeaveController::singleShotSlot()
{
    if (m_stopRecordDialog && m_stopRecordDialog->isVisible()) {
        m_stopRecordDialog->reject();
        m_stopRecordDialog->close();
        m_stopRecordDialog->deleteLater();
    }
    _dropCloseAlert();
    call().finished = true;
    ZkCache* cache = ZkCache::instance();
    // The reason kept with the call is used when there is one, otherwise "call_disconnected". The
    // same text goes into the cache and to the owner, so the two agree.
    if (!call().lastEndReason.isEmpty()) {
        cache->set(call().lastEndReason, ZkCacheKey::meetingResumeEndReason());
        finishedMeeting(call().lastEndReason);
    } else {
        cache->set(QStringLiteral("call_disconnected"), ZkCacheKey::meetingResumeEndReason());
        finishedMeeting(QStringLiteral("call_disconnected"));
    }
}

void MeetingLeaveController::closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseForm form)
{
    UILogImpl("UI", 2, "%s %d--1", "closeWindow", int(form));
    // Must come before close(), whose event is handled with this form.
    m_closeForm = form;
    if (form == ZkMeetingWindow::ZkMeetingWindowCloseBySelf) {
        sdk()->stopCamera(1);
        sdk()->dropCall();
        // Fault mended: on a quit or a signal the SDK is shut down before its
        // disconnect report arrives, so the end was never stored and the next
        // start offered to rejoin the meeting the user had left.
        if (!call().finished)
            ZkCache::instance()->set(kLeaveEndReason, ZkCacheKey::meetingResumeEndReason());
        window().close();
        return;
    }
    // Other forms leave the call to their caller; the window is closed now and deleted once the
    // event loop runs again.
    window().close();
    UILogImpl("UI", 2, "%s %p", "closeWindow", static_cast<void*>(&window()));
    window().deleteLater();
}

// Handles a join request that arrives during a call: the user is asked, and the switch happens
// only if they agree to leave. Requests of other kinds or without a number are ignored.
void MeetingLeaveController::handleScheme(QEvent* event)
{
    auto* awake = static_cast<ZkAwakeEvent*>(event);
    if ((awake->awakeType() != ZkAwakeTypeJoinMeeting && awake->awakeType() != ZkAwakeTypeWXLocal) ||
        awake->number().isEmpty())
        return;
    // The window keeps one close alert: an earlier question goes.
    _dropCloseAlert();
    auto* alert = new CloseMeetingAlert(window().notifyWidget());
    concerns().setCloseAlert(alert);
    // Copied out now, because the answer comes long after the event has been destroyed.
    const QString number = awake->number();
    const QString topic = awake->topic();
    const QString name = awake->displayName();
    const QString password = awake->pwd();
    const bool quit = awake->quitWhenCallFinish();
    // Both flags are needed: a link that says nothing about the camera gives false here and leaves
    // the matter to the user's own default.
    const bool linkMutesCamera = awake->autoVideoValid() && awake->autoVideoMute();
    const bool linkMutesMic = awake->autoAudioValid() && awake->autoAudioMute();
    // The callback works through the window alone, so the window is what it has to watch.
    const QPointer<MeetingWindow> self(&window());
    alert->showWithType(CloseMeetingAlert::AlertJoinNewMeeting,
                        [self, number, topic, name, password, quit, linkMutesCamera,
                         linkMutesMic](CloseMeetingAlert::CloseMeetingAlertClickedType result) {
                            if (!self || result != CloseMeetingAlert::ClickedLeave)
                                return;
                            self->setSchemeTopic(topic);
                            self->setQuitWhenCallfinish(quit);
                            self->sdk()->stopCamera(1);
                            // The old call goes before the view is reset and the new one is made.
                            // finishedMeeting is not called here, so the window stays open for the
                            // next meeting.
                            self->sdk()->dropCall();
                            self->call().leaveForScheme = true;
                            self->meetingLayout()->setLayoutMode(MeetingLayout::kInitialLayoutMode);
                            self->concerns()._clearVideoItems();
                            self->notifyWidget()->reset();
                            self->stateWidget()->setMeetingState(MeetingStateWidget::StateOutgoing);
                            // Safe form: taking the link's values as they come, any web page that
                            // opens a join link with autoVideoMute=0 or autoAudioMute=0 would put the
                            // user into its meeting with the camera and microphone on that the user
                            // keeps off by default. A link may switch them off, never on.
                            const bool cameraMuted = linkMutesCamera || ZkJoinDefaults::cameraOff(false);
                            // If the link asks for an open microphone but the user's default is
                            // muted, false || true keeps it muted; if the link mutes it, the
                            // default no longer matters.
                            const bool micMuted = linkMutesMic || ZkJoinDefaults::micMuted(false);
                            self->makeCall(number, name, password, cameraMuted, micMuted, QString(),
                                           QString(), KorvSDK::ZkCallMode(0));
                        });
}
