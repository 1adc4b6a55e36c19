#include "meeting/controllers/MeetingConcerns.h"

#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingMediaNotices.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareDecor.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingCallStateController.h"
#include "meeting/controllers/MeetingLeaveController.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"
#include "meeting/controllers/MeetingNoticeController.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/controllers/MeetingVideoController.h"
#include "meeting/controllers/MeetingWhiteboardController.h"
#include "meeting/controllers/MeetingDualController.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingBehaviourController.h"
#include "meeting/controllers/MeetingHostController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
#include "web/CompereWindow.h"

MeetingConcerns::MeetingConcerns(MeetingWindow& window)
    : m_window(window)
{
    // The controllers may ask for one another as soon as they exist.
    window.m_concerns = this;
    m_calls = new MeetingCallController(window);
    m_callStates = new MeetingCallStateController(window);
    m_leave = new MeetingLeaveController(window);
    m_waitingRoom = new MeetingWaitingRoomController(window);
    m_notices = new MeetingNoticeController(window);
    m_interpretation = new MeetingInterpretationController(window);
    m_share = new MeetingShareController(window);
    m_video = new MeetingVideoController(window);
    m_whiteboard = new MeetingWhiteboardController(window);
    m_dual = new MeetingDualController(window);
    m_recording = new MeetingRecordingController(window);
    m_chat = new MeetingChatController(window);
    m_behaviour = new MeetingBehaviourController(window);
    m_host = new MeetingHostController(window);
    m_speaking = new MeetingSpeakingController(window);
}

MeetingConcerns::~MeetingConcerns()
{
    delete m_calls;
    delete m_callStates;
    delete m_leave;
    delete m_waitingRoom;
    delete m_notices;
    delete m_interpretation;
    delete m_share;
    delete m_video;
    delete m_whiteboard;
    delete m_dual;
    delete m_recording;
    delete m_chat;
    delete m_behaviour;
    delete m_host;
    delete m_speaking;
}

int MeetingConcerns::layoutPage() const
{
    return video().layoutPage();
}

QString MeetingConcerns::meetingTitleText() const
{
    return callStates().meetingTitleText();
}

::whiteboard* MeetingConcerns::whiteboardWindow() const
{
    return whiteboard().whiteboardWindow();
}

MeetingAnnotation* MeetingConcerns::annotationState() const
{
    return whiteboard().annotationState();
}

bool MeetingConcerns::whiteboardActive() const
{
    return whiteboard().whiteboardActive();
}

DualWindowHandler* MeetingConcerns::dualHandler() const
{
    return dual().dualHandler();
}

WaitingRoomBubbleView* MeetingConcerns::waitingRoomBubble() const
{
    return waitingRoom().waitingRoomBubble();
}

ZkMeetingBubbleView* MeetingConcerns::contentOnHoldBubble() const
{
    return waitingRoom().contentOnHoldBubble();
}

ShareSource MeetingConcerns::shareSource() const
{
    return share().shareSource();
}

bool MeetingConcerns::isHiddenForSharing() const
{
    return share().isHiddenForSharing();
}

ShareToolbar* MeetingConcerns::shareToolbar() const
{
    return share().decor().shareToolbar();
}

ShareScreen_SuspendedWindow* MeetingConcerns::floatingShareWindow() const
{
    return share().decor().floatingShareWindow();
}

ShareItemFocusWidget* MeetingConcerns::shareFrame() const
{
    return share().decor().shareFrame();
}

ApplyRequesetDetailDialog* MeetingConcerns::applyRequestDialog() const
{
    return speaking().applyRequestDialog();
}

TranslatePassView* MeetingConcerns::translatePassView() const
{
    return interpretation().translatePassView();
}

bool MeetingConcerns::isMinimizedToFloating() const
{
    return behaviour().isMinimizedToFloating();
}

void MeetingConcerns::onVideoFlag()
{
    m_window.onVideoFlag();
}

void MeetingConcerns::_updateMaxButton()
{
    behaviour()._updateMaxButton();
}

void MeetingConcerns::_armEnterSound()
{
    calls()._armEnterSound();
}

void MeetingConcerns::_playEnterSoundWhenConfInfoChange(int sessionCount)
{
    calls()._playEnterSoundWhenConfInfoChange(sessionCount);
}

void MeetingConcerns::_storeConfCounts(const KorvSDK::ZkConfInfo& info)
{
    video()._storeConfCounts(info);
}

void MeetingConcerns::_refreshPagesFromConf()
{
    video()._refreshPagesFromConf();
}

void MeetingConcerns::_clearVideoItems()
{
    video()._clearVideoItems();
}

QWidget* MeetingConcerns::_noticeParent() const
{
    return dual()._noticeParent();
}

void MeetingConcerns::_refreshShareSelection()
{
    share().chooser()._refreshShareSelection();
}

void MeetingConcerns::_closeShareChooser()
{
    share().chooser().onCloseShareSelectionWidget();
}

void MeetingConcerns::_resetShareReminder()
{
    share().chooser().resetSensitiveTitleState();
}

void MeetingConcerns::_attachShareAnnotation(bool monitorFound)
{
    whiteboard()._attachShareAnnotation(monitorFound);
}

void MeetingConcerns::_stopOwnRecording()
{
    recording()._stopOwnRecording();
}

void MeetingConcerns::_stopRecordForAnotherCall()
{
    recording()._stopRecordForAnotherCall();
}

void MeetingConcerns::_placeTranslatePassView()
{
    interpretation()._placeTranslatePassView();
}

void MeetingConcerns::_closeOtherSourcePreview()
{
    share()._closeOtherSourcePreview();
}

void MeetingConcerns::_releaseOtherSourcePreview()
{
    share()._releaseOtherSourcePreview();
}

void MeetingConcerns::_clearChatPermission()
{
    chat()._clearChatPermission();
}

void MeetingConcerns::_hideMoreMenu()
{
    behaviour()._hideMoreMenu();
}

void MeetingConcerns::_closeDeviceWindows()
{
    m_window._closeDeviceWindows();
}

void MeetingConcerns::_closeModifyNameDialog()
{
    speaking()._closeModifyNameDialog();
}

void MeetingConcerns::clearCompereWindow()
{
    m_window.m_compereWindow = nullptr;
}

QTimer* MeetingConcerns::meetingTimer() const
{
    return m_window.m_timer;
}

void MeetingConcerns::setCloseAlert(CloseMeetingAlert* alert)
{
    m_window.m_closeAlert = alert;
}

bool MeetingConcerns::isClosedByUser() const
{
    return m_window.m_closeByUser;
}

void MeetingConcerns::setClosedByUser(bool byUser)
{
    m_window.m_closeByUser = byUser;
}

bool MeetingConcerns::isToolBarShown() const
{
    return m_window.m_toolBarShown;
}

void MeetingConcerns::setJoinLink(const QString& link)
{
    m_window.m_joinLink = link;
}

QString MeetingConcerns::windowIdentText() const
{
    return m_window.m_windowIdentText;
}

void MeetingConcerns::setWindowIdentText(const QString& text)
{
    m_window.m_windowIdentText = text;
}

void MeetingConcerns::setFirstStream(const KorvSDK::ZkVideoStreamInfo& stream)
{
    m_window.m_firstStream = stream;
}

bool MeetingConcerns::recordVisible() const
{
    return calls().recordVisible();
}

ZkDialog* MeetingConcerns::stopRecordDialog() const
{
    return leave().stopRecordDialog();
}

void MeetingConcerns::setEndpointCount(int count)
{
    leave().setEndpointCount(count);
}

bool MeetingConcerns::isLiveMode() const
{
    return interpretation().isLiveMode();
}

ContentOnHoldReminder& MeetingConcerns::contentHold()
{
    return waitingRoom().contentHold();
}

void MeetingConcerns::leaveCheckingRecording(bool endForAll)
{
    leave().handleRecordStateOnClosed(endForAll);
}

bool MeetingConcerns::isContentLive() const
{
    return share().isContentLive();
}

void MeetingConcerns::_releaseShareToolbar()
{
    share().decor()._releaseShareToolbar();
}

MeetingLayoutRequest MeetingConcerns::currentLayoutRequest() const
{
    return video().layoutParam();
}

int MeetingConcerns::cellsPerPage() const
{
    return video().cellsPerPage();
}

QString MeetingConcerns::callCentreUri() const
{
    return video().callCentreUri();
}

void MeetingConcerns::_clearLoudSpeakerSeen()
{
    video().notices()._clearLoudSpeakerSeen();
}

bool MeetingConcerns::isChairmanOther() const
{
    return video().isChairmanOther();
}

void MeetingConcerns::setChairman(bool named, bool other)
{
    video().setChairman(named, other);
}

void MeetingConcerns::setPeopleCapLifted(bool lifted)
{
    video().setPeopleCapLifted(lifted);
}

int MeetingConcerns::participantCount() const
{
    return video().participantCount();
}

bool MeetingConcerns::isSomeoneSharing() const
{
    return video().isSomeoneSharing();
}

const MeetingCloudRecording& MeetingConcerns::cloudRecording() const
{
    return recording().cloudRecording();
}

ZkDialog* MeetingConcerns::cameraRequestDialog() const
{
    return host().cameraRequestDialog();
}

void MeetingConcerns::_dropCameraRequestDialog()
{
    host()._dropCameraRequestDialog();
}

void MeetingConcerns::_closeWhiteboardForNewCall()
{
    whiteboard()._closeForNewCall();
}

void MeetingConcerns::_closeMeetingControlAlert()
{
    speaking()._closeMeetingControlAlert();
}

void MeetingConcerns::_closeMuteRequestDialog()
{
    speaking().muteRequestDialog()->close();
}

void MeetingConcerns::_reapplyConfProperty()
{
    host()._reapplyConfProperty();
}

MeetingConfState::Caption MeetingConcerns::caption() const
{
    return interpretation().caption();
}

SubtitleBar* MeetingConcerns::subtitleBar() const
{
    return interpretation().subtitleBar();
}

MeetingMicState* MeetingConcerns::micState() const
{
    return host().micState();
}

void MeetingConcerns::_startCaption()
{
    interpretation()._startCaption();
}

bool MeetingConcerns::isNetworkOnline() const
{
    return m_window.m_networkOnline;
}

QStringList MeetingConcerns::sensitiveWords() const
{
    return callStates().sensitiveWords();
}

void MeetingConcerns::resetDuration()
{
    notices().resetDuration();
}

void MeetingConcerns::setCameraForcedOn(bool forced)
{
    share().setCameraForcedOn(forced);
}

void MeetingConcerns::setLayoutPage(int page)
{
    video().setLayoutPage(page);
}

void MeetingConcerns::setCellsPerPage(int cells)
{
    video().setCellsPerPage(cells);
}

void MeetingConcerns::setCccLocked(bool locked)
{
    video().setCccLocked(locked);
}

QTimer* MeetingConcerns::annotationTimer() const
{
    return m_window.m_halfSecondTimer;
}

bool MeetingConcerns::contentBroadcastMode() const
{
    return host().contentBroadcastMode();
}

void MeetingConcerns::_audioOperation(bool syncShareToolbar)
{
    m_window._audioOperation(syncShareToolbar);
}

void MeetingConcerns::_openHostConsoleForShare()
{
    const QUrl address = m_window.getConfMgmtUrl();
    if (address.isEmpty())
        return;
    // Fault mended: answering an invitation drops the console; loading into none would crash.
    if (!m_window.m_compereWindow)
        m_window.m_compereWindow = new CompereWindow(nullptr);
    const QString topic = callStates().schemeTopic();
    m_window.m_compereWindow->loadCompere(topic.isEmpty() ? m_window.call().meetingName : topic,
                                          address.toString());
}

void MeetingConcerns::_openHostConsole()
{
    m_window._openHostConsole();
}
