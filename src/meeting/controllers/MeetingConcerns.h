#pragma once

#include "meeting/MeetingConfState.h"
#include "meeting/MeetingLayoutRequest.h"
#include "sdk/KorvSdkForward.h"
#include "share/ShareSource.h"

#include <QString>
#include <QStringList>

class ApplyRequesetDetailDialog;
class CloseMeetingAlert;
class ContentOnHoldReminder;
class DualWindowHandler;
class MeetingAnnotation;
class MeetingCloudRecording;
class MeetingMicState;
class QTimer;
class QWidget;
class ShareItemFocusWidget;
class ShareScreen_SuspendedWindow;
class ShareToolbar;
class SubtitleBar;
class TranslatePassView;
class WaitingRoomBubbleView;
class ZkDialog;
class ZkMeetingBubbleView;
class whiteboard;
class MeetingWindow;
class MeetingCallController;
class MeetingCallStateController;
class MeetingLeaveController;
class MeetingWaitingRoomController;
class MeetingNoticeController;
class MeetingInterpretationController;
class MeetingShareController;
class MeetingVideoController;
class MeetingWhiteboardController;
class MeetingDualController;
class MeetingRecordingController;
class MeetingChatController;
class MeetingBehaviourController;
class MeetingHostController;
class MeetingSpeakingController;

// The meeting window's concerns: makes and owns one controller per concern,
// and carries what one concern asks of another, so that no controller reaches
// into another. Made first by the window and deleted before its form.
class MeetingConcerns
{
public:
    explicit MeetingConcerns(MeetingWindow& window);
    ~MeetingConcerns();
    MeetingConcerns(const MeetingConcerns&) = delete;
    MeetingConcerns& operator=(const MeetingConcerns&) = delete;

    MeetingCallController& calls() const { return *m_calls; }
    MeetingCallStateController& callStates() const { return *m_callStates; }
    MeetingLeaveController& leave() const { return *m_leave; }
    MeetingWaitingRoomController& waitingRoom() const { return *m_waitingRoom; }
    MeetingNoticeController& notices() const { return *m_notices; }
    MeetingInterpretationController& interpretation() const { return *m_interpretation; }
    MeetingShareController& share() const { return *m_share; }
    MeetingVideoController& video() const { return *m_video; }
    MeetingWhiteboardController& whiteboard() const { return *m_whiteboard; }
    MeetingDualController& dual() const { return *m_dual; }
    MeetingRecordingController& recording() const { return *m_recording; }
    MeetingChatController& chat() const { return *m_chat; }
    MeetingBehaviourController& behaviour() const { return *m_behaviour; }
    MeetingHostController& host() const { return *m_host; }
    MeetingSpeakingController& speaking() const { return *m_speaking; }

    // What one concern asks of another, each answered by the concern that owns it.
    // Calls, call states, leaving.
    QString meetingTitleText() const;
    QStringList sensitiveWords() const;
    bool recordVisible() const;
    ZkDialog* stopRecordDialog() const;
    void setEndpointCount(int count);
    // The live page's exit: the user's own cloud recording asks first.
    void leaveCheckingRecording(bool endForAll);
    // The entry tone: armed as the call connects, played by the conference information.
    void _armEnterSound();
    void _playEnterSoundWhenConfInfoChange(int sessionCount);
    // Clock and indicators, waiting room, interpretation.
    void resetDuration();
    WaitingRoomBubbleView* waitingRoomBubble() const;
    ZkMeetingBubbleView* contentOnHoldBubble() const;
    ContentOnHoldReminder& contentHold();
    bool isLiveMode() const;
    MeetingConfState::Caption caption() const;
    SubtitleBar* subtitleBar() const;
    void _startCaption();
    TranslatePassView* translatePassView() const;
    void _placeTranslatePassView();
    // Sharing.
    ShareSource shareSource() const;
    bool isHiddenForSharing() const;
    bool isContentLive() const;
    void setCameraForcedOn(bool forced);
    ShareToolbar* shareToolbar() const;
    ShareScreen_SuspendedWindow* floatingShareWindow() const;
    ShareItemFocusWidget* shareFrame() const;
    void _refreshShareSelection();
    void _resetShareReminder();
    void _closeShareChooser();
    void _closeOtherSourcePreview();
    void _releaseOtherSourcePreview();
    // Closes the sharing toolbar at once, for the end of a whiteboard share.
    void _releaseShareToolbar();
    // Video and layout.
    int layoutPage() const;
    void setLayoutPage(int page);
    int cellsPerPage() const;
    void setCellsPerPage(int cells);
    void setCccLocked(bool locked);
    MeetingLayoutRequest currentLayoutRequest() const;
    QString callCentreUri() const;
    bool isChairmanOther() const;
    void setChairman(bool named, bool other);
    void setPeopleCapLifted(bool lifted);
    int participantCount() const;
    bool isSomeoneSharing() const;
    void _storeConfCounts(const KorvSDK::ZkConfInfo& info);
    void _refreshPagesFromConf();
    void _clearVideoItems();
    // A new meeting asks afresh about a muted system speaker.
    void _clearLoudSpeakerSeen();
    // Whiteboard, annotation, extra windows.
    ::whiteboard* whiteboardWindow() const;
    MeetingAnnotation* annotationState() const;
    bool whiteboardActive() const;
    void _closeWhiteboardForNewCall();
    QTimer* annotationTimer() const;
    // Hands the frame's annotation controller the shared area and the window's state.
    void _attachShareAnnotation(bool monitorFound);
    DualWindowHandler* dualHandler() const;
    // Where a notice of the strip shows: the strip, or the video area while
    // the strip is hidden for a share of the window's screen.
    QWidget* _noticeParent() const;
    // Recording, chat, window behaviour.
    const MeetingCloudRecording& cloudRecording() const;
    void _stopOwnRecording();
    void _stopRecordForAnotherCall();
    void _clearChatPermission();
    bool isMinimizedToFloating() const;
    void _updateMaxButton();
    // The host's orders, speaking.
    ZkDialog* cameraRequestDialog() const;
    bool contentBroadcastMode() const;
    MeetingMicState* micState() const;
    // The host's camera request of a call that ended goes with it.
    void _dropCameraRequestDialog();
    ApplyRequesetDetailDialog* applyRequestDialog() const;
    void _closeModifyNameDialog();
    // The waiting room closes what only makes sense in the meeting.
    void _closeMeetingControlAlert();
    void _closeMuteRequestDialog();
    // A camera click of the sharing toolbar or the floating window keeps the host's camera rule.
    void _reapplyConfProperty();

    // The window's own pieces, read and set by the concerns.
    void _audioOperation(bool syncShareToolbar);
    void onVideoFlag();
    void _openHostConsole();
    // From the sharing toolbar: the console is titled with the meeting's topic or name.
    void _openHostConsoleForShare();
    void _hideMoreMenu();
    // The meeting's end: audio capture stops, the device dialog and the keypad go.
    void _closeDeviceWindows();
    void clearCompereWindow();
    QTimer* meetingTimer() const;
    void setCloseAlert(CloseMeetingAlert* alert);
    bool isClosedByUser() const;
    void setClosedByUser(bool byUser);
    bool isToolBarShown() const;
    bool isNetworkOnline() const;
    void setJoinLink(const QString& link);
    QString windowIdentText() const;
    void setWindowIdentText(const QString& text);
    void setFirstStream(const KorvSDK::ZkVideoStreamInfo& stream);

private:
    MeetingWindow& m_window;
    MeetingCallController* m_calls = nullptr;
    MeetingCallStateController* m_callStates = nullptr;
    MeetingLeaveController* m_leave = nullptr;
    MeetingWaitingRoomController* m_waitingRoom = nullptr;
    MeetingNoticeController* m_notices = nullptr;
    MeetingInterpretationController* m_interpretation = nullptr;
    MeetingShareController* m_share = nullptr;
    MeetingVideoController* m_video = nullptr;
    MeetingWhiteboardController* m_whiteboard = nullptr;
    MeetingDualController* m_dual = nullptr;
    MeetingRecordingController* m_recording = nullptr;
    MeetingChatController* m_chat = nullptr;
    MeetingBehaviourController* m_behaviour = nullptr;
    MeetingHostController* m_host = nullptr;
    MeetingSpeakingController* m_speaking = nullptr;
};
