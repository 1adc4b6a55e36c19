#pragma once

#include "meeting/CallCenterWebViewDelegate.h"
#include "meeting/MeetingCloudRecording.h"
#include "meeting/MeetingConfState.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/ContentOnHoldReminder.h"
#include "meeting/WaitingRoomReminder.h"
#include "meeting/controllers/MeetingCallContext.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "meeting/ZkToolBarControllerDelegate.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/MeetingControlAlert.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZkTranslationSource.h"
#include "sdk/ZkGroupEntry.h"
#include "share/RecordingSelectionMenu.h"
#include "share/ShareSource.h"
#include "share/ShareToolbarTypes.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class ApplyRequesetDetailDialog;
class AudioModeDialog;
class AudioPageDialog;
class DtmfDialog;
class GroupHandler;
class InfoShow;
class InvitedCallingDialog;
class MeetingSettings;
class ZkFECCDialog;
class ZkModifyNameDialog;
class ZkAIVideoSetting;
class CompereWindow;
class DualWindowHandler;
class MeetingMuteRequestDialog;
class SideBarWindow;
class SubtitleBar;
class KorvSdkAdaptor;
class MeetingLayout;
class MeetingMicState;
class MeetingNetworkStatistics;
class MeetingOtherSource;
class NetWorkDataShow;
class MeetingStateWidget;
class QGridLayout;
class QPushButton;
class QShortcut;
class QTimer;
class VideoCell;
class WaitingRoomBubbleView;
class RecordingSelectionMenu;
class ShareConfidentialityTipsWidget;
class ShareItemFocusWidget;
class ShareScreen_SuspendedWindow;
class ShareToolbar;
class ShareMediaPlayer;
class ZkShareSelectionWidget;
class ZkDialog;
class ZkMeetingBubbleView;
class ZkToolBarController;
class whiteboard;
class IMBubbleView;
struct ZkChatMessage;
class MeetingAnnotation;
class InteractiveToolH5Window;
class MeetingControlManager;
class TranslationDialog;
class TranslatorDialog;
class TranslatePassView;
class MeetingConcerns;

namespace Ui {
class MeetingWindow;
}

// The in-call main window: places or answers the call, follows its states to
// the end, shows the pre-meeting pages, the toolbar and the notices, and ends
// every meeting through one leave funnel.
class MeetingWindow : public ZkMeetingWindow,
                      public CallCenterWebViewDelegate,
                      public ZkToolBarControllerDelegate,
                      public ZkShareSelectionWidgetDataSource,
                      public ShareToolbarMeetingInfoProvider
{
    Q_OBJECT
    friend class MeetingConcerns;

public:
    MeetingWindow(bool contentOnly, QWidget* parent);
    ~MeetingWindow() override;

    // ZkMeetingWindow
    void makeCall(const QString& number, const QString& displayName, const QString& password, bool muteCamera,
                  bool muteMic, const QString& extraText, const QString& scheduledMeetingId,
                  KorvSDK::ZkCallMode mode) override;
    void acceptCall(bool videoMute, bool audioMute) override;
    void setScheduledStartTime(const QString& startTime) override;
    void enableShareJoinMeeting(bool enable) override;
    void setLiveUrl(const QString& url) override;
    bool isMeetingFinish() override { return m_call.finished; }
    bool isCompereWindowVisible() override;
    void setCompereWindow(CompereWindow* window) override;
    void setSchemeTopic(const QString& topic) override;
    void setQuitWhenCallfinish(bool quit) override;
    void setWhiteBoardSavePath(const QString& path) override;
    void setInviteLink(const QString& link) override;
    void setLinkVisible(bool visible) override;
    void setRecordVisilbe(bool visible) override;
    void setRemoteContralCameraBtnVisible(bool visible) override;
    void setKeyBoardBtnVisible(bool visible) override;
    void setMeetingTitle(const QString& title) override;
    void setAIVirtualBGSelfUpload(bool enable) override;
    void setCameraIsFilp(bool flip) override;
    bool isInMeetingOrCalling() const override;
    bool isInvitationPending() const override;
    MeetingLayout* meetingLayout() const override { return m_layout; }

    // CallCenterWebViewDelegate
    void destoryCallCenterView() override;
    void hideWebView() override;
    void showWebView() override;

    // ZkToolBarControllerDelegate
    void toolBarClickEvent(ZkToolBarButton::ZkToolBarButtonType type) override;
    void toolBarVisible(bool visible) override;

    bool onDormancyStateChanged(bool dormant) override;
    void onScreenChanged(const QScreen* screen) override;
    bool onScreenDisplayChanged(bool changed, QRect& rect) override;
    // Screen fitting and minimising.
    void onGeometryChanged();
    void forceSetWindowSize();
    void handleMinimized(bool initiative);
    void delayHandleMinimizedProcessing();

    // Read by tests and by the toolbar wiring.
    MeetingStateWidget* stateWidget() const { return m_stateWidget; }
    MeetingNotifyWidget* notifyWidget() const { return m_notifyWidget; }
    ZkToolBarController* toolBarController() const { return m_toolBarController; }
    CloseMeetingAlert* closeAlert() const { return m_closeAlert; }
    const MeetingConfState& confState() const { return m_conf; }
    QUrl getConfMgmtUrl() const;
    // The shared whiteboard: started here (the share chooser's road) or by a peer.
    void startWhiteboard();
    void stopWhiteboard();
    // Annotation (MeetingWindowAnnotation.cpp): the sharing tool bars' annotation button.
    void onPushAnnotation();
    void closeAnnotationState(bool onlySingleWindow);
    bool isOnHold() const { return m_call.onHold; }
    // The tile shown alone in layout mode 8, or null.
    VideoCell* getFullscreenVideoCell() const;
    bool _hasFullscreenVideoCell() const { return getFullscreenVideoCell() != nullptr; }
    // Places this window while the user shares with extra windows; the name is
    // the shared screen's (empty when no screen is shared).
    void handleDualShareMainWindowPos(const QString& sharedScreenName);

    // ZkShareSelectionWidgetDataSource (MeetingWindowShare.cpp)
    QVector<ShareSource> shareItemsMonitorDataSource() override;
    QVector<ShareSource> shareItemsMediaDataSource() override;
    QVector<ShareSource> shareItemsAppDataSource() override;
    int shareItemsDefaultOptions() override;

    // Sharing, read by tests and by the sharing toolbar's wiring.
    bool isSharing() const { return m_call.sharing; }
    QString shareScreenName() const;
    // Made when the record button first opens it; fed with the recording states.
    void onLocalRecordStatusChanged(bool inRecord, const QString& bizId);
    void onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code, const QString& filePath,
                             const QString& bizId);

    // ShareToolbarMeetingInfoProvider (MeetingWindowShareDecor.cpp)
    QString toolbarEncryptInfo() override;
    QString toolbarNetworkInfo() override;
    QString toolbarMeetingNumber() override;
    bool isSharedAppIconic() override;
    // What stands round a share, read by tests.

signals:
    void flagPreButton(bool flag);
    void flagNextButton(bool flag);
    void closeWhiteboard();
    void sigWindowsMaxOrNormal();
    void sigUnlockCell(int ifneedRequestStream);
    void sigVideoInfoChanged(KorvSDK::ZkVideoStreamInfo streamInfo);
    void sigVideoLocalNameChanged(const QString& name);

public slots:
    void closeWindow(ZkMeetingWindowCloseForm form) override;
    void onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo, bool videoMute,
                          bool audioMute) override;
    void onCloseAction() override;
    void rejectCall();
    void onLeaveMeetingFromWaitingRoom();

    // Call states (MeetingWindowStates.cpp)
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void onCallError(int error);
    void onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info);
    void onEndConlictMeeting(int code);
    void onGetSensitiveWords(const QStringList& words);
    void singleShotSlot();

    // Calls (MeetingWindowCalls.cpp)
    void onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info);
    void onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode, const std::string& reason);

    // Leaving (MeetingWindowLeave.cpp)
    void onKickOut(int reason);

    // Timers and tips (MeetingWindowTimers.cpp)
    void onTimerEvent();
    // The half-second tick while annotating (MeetingWindowAnnotation.cpp).
    void on500TimerEvent();
    void onNetworkIndicatorLevel(int level);
    QString _getLockTips();
    void onInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& infos);
    void onHowlingDetected(bool detected);
    void onDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& type, const KorvSDK::ZkMediaDevInfo& device,
                                   KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devices);
    void showToastInfo(const QString& text);
    void showCommonHint(const QString& hint, const QString& title);
    void hideCommonHint();

    // Toolbar (MeetingWindowToolbar.cpp)
    void onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);

    // Video (MeetingWindowVideo.cpp)
    void onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams);
    void onVideoStateChanged(KorvSDK::ZkVideoStatus status);
    void onMicEnergyReported(int energy);
    void onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result);
    void onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers);
    void onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info);
    void unLockCell(int ifneedRequestStream);
    void onLayoutClicked();
    void pageToHome();
    void onNextPage();
    void onPrePage();

    // Conference, roster, content and whiteboard reports
    void onConfMemberChanged(const KorvSDK::ZkConfInfo& info);
    void onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info);
    void onRosterChanged(const KorvSDK::ZkRosterInfo& info);
    void onContentStateChagend(KorvSDK::ZkContentState state);
    void onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info);
    void onConfHandupCancelled();
    void onRecvCloseWhiteboardflag();
    void onWhiteboardStart(const QString& text);
    void onWhiteboardStop();
    void onAnnotationStart();
    void onAnnotationStop();
    void onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err, const QString& reason);
    void onLiveStateChanged(int callIndex, bool isStart, const QString& uri, const QString& callUri);
    void onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result);
    void onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result);
    void onCloudRecordPermissionChanged(bool authorized);

    // Conference management (MeetingWindowConference.cpp)
    void onCochairResult(bool isCochair);
    void onHostByPWResult(bool isHost);
    void onGetMeetingControlConfigResult(int code);
    void onConfPropertyChanged(const KorvSDK::ZkConfProperty& property);
    void onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption);

    // Host requests (MeetingWindowHostRequests.cpp)
    void meetingControlVideoMuteAction(const KorvSDK::ZkMeetingControlMuteChangeParam& param);
    void onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result);

    // Waiting room (MeetingWindowOnHold.cpp)
    void _showWaitingRoomBubbleView(int count);
    void _hideWaitingRoomBubbleView();
    void onWaitingRoomCheckBtnClicked();
    void onWaitingRoomNeverPromptBtnClicked();
    void onRecvPauseFlag(bool paused);
    void showContentOnHoldBubbleView();
    void refreshContentOnHoldBubbleViewPos(bool deferred);
    void refreshContentOnHoldDialog(bool show);
    void handleContentLiveTips();

    // Extra windows (MeetingWindowDual.cpp)
    void onDualDisplayChanged();
    void onDualWindowMinimized();
    void onDualWindowClosed(bool initiative);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Tips of the title bar's indicators (MeetingWindowTips.cpp)
    void _setupTitleTips();

    // Construction (MeetingWindow.cpp)
    void _connectSdk();
    void initToolbar();
    void initBottombar();
    void initClickEvent();
    void initMeetingSettingMenu();
    void subinit();

    // Calls
    void InitAEDumper() {}

    // Toolbar
    void _fullScreenAction();
    void _moreButtonAction();

    // Video (MeetingWindowVideo.cpp)
    MeetingLayoutRequest layoutParam() const;

    // Extra windows (MeetingWindowDual.cpp)
    void initDualHandler();

    // Waiting room (MeetingWindowOnHold.cpp)
    void _refreshOnBottomBarBubblePos(QWidget* bubble);

    // Sharing (MeetingWindowShare.cpp)
    // The sharing toolbar, the frame round the shared area and the floating
    // window (MeetingWindowShareDecor.cpp).
    // "<display name>_<MM月dd日_HH:mm>_<meeting number>".
    // The recording menu over the bottom toolbar (MeetingWindowRecordingMenu.cpp).
    // Local recording (MeetingWindowLocalRecording.cpp)

    Ui::MeetingWindow* m_ui = nullptr;
    KorvSdkAdaptor* m_sdk = nullptr;
    QPointer<CloseMeetingAlert> m_closeAlert;
    QPointer<CompereWindow> m_compereWindow;
    QShortcut* m_escShortcut = nullptr;
    MeetingStateWidget* m_stateWidget = nullptr;
    MeetingNotifyWidget* m_notifyWidget = nullptr;
    MeetingLayout* m_layout = nullptr;
    ZkToolBarController* m_toolBarController = nullptr;
    QTimer* m_timer = nullptr;

    // Call context
    QString m_inviteLink;

    // Flags and counters
    bool m_closeByUser = false;
    bool m_networkOnline = true;
    QString m_windowIdentText;
    KorvSDK::ZkVideoStreamInfo m_firstStream;
    MeetingConfState m_conf;
    QWidget* m_videoWidget = nullptr;
    QGridLayout* m_videoHolderLayout = nullptr;
    // Sharing
    // 0 no sensitive word in the title, 1 one found, 2 the reminder was confirmed.
    // The toolbar's hang-up: the stop that precedes it leaves this window minimised.
    // A drag of the region's frame paused the capture; its end resumes it.
    // The client configuration lifted the cap on participants the pages count.
    bool m_toolBarShown = true;

public:
    // Read by tests.
    // The more menu's apply-to-speak entry and its toggle (true: the next click asks).
    // Chat (MeetingWindowChat.cpp): the more menu's and the sharing toolbar's
    // chat entry, and what the bubble shows, read by tests.
    void _imAction();
    // A message's preview text: file and picture named, emoticons shortened,
    // cut at its first line break.

signals:
    // The user's answer to an interactive-tool alert, for the tool controller.
    void sigMeetingControlDialogClick(int sign, MeetingControlAlertType type);
    void sigMeetingControlDialogClose(MeetingControlAlertType type);

public slots:
    // Host requests and speaking (MeetingWindowSpeaking.cpp)
    void onMeetingControlMuteChange(QString json);
    void onSgUnmuteAction(QMap<QString, QVariant> info);
    void onMeetingControlNameChangable(QString meetingId, bool isChangable);
    void onMeetingControlEnableSort(QString text);
    void onModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result);
    void onInformationResult(int value, const KorvSDK::ZkApplySpeakInfo& info);
    void showMeetingControlAlert(const MeetingControlDialogInfo& info, QVector<MeetingControlBtn> buttons,
                                 MeetingControlAlertType type);
    void deleteCloseMeetingControlAlert(MeetingControlAlertType type);
    void reloadRequesetSpeakBtn();
    void sendApplySpeakingRequest(bool apply);

private:
    // Speaking (MeetingWindowSpeaking.cpp)
    // Captions (MeetingWindowCaption.cpp)

public:
    void showQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime);
    void closeQuiz();

public slots:
    void onHideQuizWindow();
    void onEvaluationDidSubmitted();
    void onQuizDidSubmitted(int status);
    void onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result);
    void onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info);
    void handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event);
    void onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event);
    void onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event);


public:
    // The more menu's interpretation entry: shown, and open to a press.
    void hideTranslationDialog();
    void hideTranslatorDialog();
    void hideTranslatePassView();
    void refreshTranslationDialog();

signals:
    // For the more menu, which shows and enables its interpretation entry from this.
    void sigTranslateEntryChanged(bool shown, bool enabled);

public slots:
    // The more menu's interpretation entry.
    void showTranlateDialog();
    void onTranslateStateChanged(const Translate::TranlationSource& source, bool isTranslator);
    void onCloseTranslationDialog();
    void onConfigTranslationSuccess(int languageId, bool closeOriginal);
    void onTranslationConfigResult(bool success);
    void onTranslatorSureConfig(const Translate::TranlationSource& source);


public:
    // Read by tests.

private:
    // Other video source (MeetingWindowOtherSource.cpp)
    // Network statistics (MeetingWindowStatistics.cpp)

    // Chat (MeetingWindowChat.cpp)

public:
    // In-meeting features, read by tests: breakout groups
    // (MeetingWindowGroups.cpp), the more menu (MeetingWindowMoreMenu.cpp), the
    // information popup (MeetingWindowInfoPopup.cpp), the device dialog, the
    // audio-only notice, the keypad and the video effects
    // (MeetingWindowDevices.cpp), the invitation (MeetingWindowCalls.cpp).
    GroupHandler* groupHandler() const { return m_groupHandler; }
    MeetingSettings* meetingSettings() const { return m_meetingSettings; }
    InfoShow* infoPopup() const;
    AudioModeDialog* audioModeDialog() const { return m_audioModeDialog; }
    DtmfDialog* dtmfDialog() const;
    void showDtmfDialog();
    void showAudioDialog();
    AudioPageDialog* audioDialog() const;
    void onPopAiVideoWidget();
    void setMeetingInfoWidgetVisible(bool visible);

public slots:
    void onConfGroupChanged(const ZkGroupEntry& entry);
    void onDtmfDialogKeyChanged(const QString& key);

private:
    void initGroupHandler();
    void _onGroupLeaderChanged(bool leader);
    void _onGroupTypeChanged(int type);
    void _prepareMoreMenu();

    GroupHandler* m_groupHandler = nullptr;
    MeetingSettings* m_meetingSettings = nullptr;
    QPointer<InfoShow> m_infoPopup;
    AudioModeDialog* m_audioModeDialog = nullptr;
    QPointer<AudioPageDialog> m_audioDialog;
    QPointer<DtmfDialog> m_dtmfDialog;
    QPointer<ZkAIVideoSetting> m_aiVideoWidget;
    QString m_joinLink;

public:
    // Renaming oneself (MeetingWindowRename.cpp) and far-end camera control
    // (MeetingWindowRemoteCamera.cpp), read by tests.


public:
    // Media-file sharing (MeetingWindowMediaShare.cpp).
    // The acceptable files of `files`; `reason` gets 1 (above 1080p) or 2
    // (unrecognised) for a rejection, the last one winning, and is left as
    // it was when nothing is rejected.
    QStringList filterIllegalFile(QStringList& files, int& reason);


public:
    // The microphone's one state, which the toolbar, the sharing toolbar and
    // the floating window all show (MeetingWindowMic.cpp).


public:
    // Minimised, with the floating window showing the meeting (MeetingWindowBehaviour.cpp).


public:
    // The window's core, for the controllers it owns.
    MeetingConcerns& concerns() const { return *m_concerns; }
    Ui::MeetingWindow* ui() const { return m_ui; }
    KorvSdkAdaptor* sdk() const { return m_sdk; }
    MeetingCallContext& call() { return m_call; }
    MeetingConfState& conf() { return m_conf; }

    // What one concern asks of another.
    QString _getNetworkTips() const;
    void setupShareContentUI();
    void stopPlayAudioRing();
    void _hungUpAction();
    void _closeMeetingFun(bool ask);
    void realCloseMeeting(bool endForAll);
    void finishedMeeting(const QString& reason);
    void handlePassiveClose();
    void handleScheme(QEvent* event);
    void _micButtonAction();
    void _cameraButtonAction();
    void _refreshToolBarPolicy();
    void updateCameraBtnState(bool cameraClosed);
    void updateBtnShowInfoHoverState(bool hover);
    void handleShortcut();
    void recoveryMeetingwindowShow();
    void _onSettingClose();
    void changeLayout();
    void changeLayout(const MeetingLayoutRequest& request);
    void refreshPageButtonState();
    void refreshLocalVideoCell();
    void refreshOutGoingVideoView(bool show);
    void initRequestLayoutMode();
    void updatePageButtonStatus();
    // Where a notice of the strip shows: the strip, or the video area while
    // the strip is hidden for a share of this window's screen.
    // The microphone click under the host's orders; false when the microphone is free.
    void _openHostConsole();
    void handleSendContent();
    void onCloseShare(int reason);
    void shareButtonClicked();
    void setStartShareUI();
    // Hands the frame's annotation controller the shared area and this window's state.
    void _startLocalRecording();
    void _stopLocalRecording();
    void _showShareToolbar(int annotationPauseState);
    ShareScreen_SuspendedWindow* getSuspendingWindow();
    void _hideRecordingSelectionMenu();
    void _handleOnholdState(bool onHold, const QString& text);
    void reloadMeetingHostBtn();
    void _updateMeetingTitle(const QString& number);
    void _makeChatInfo(const QString& text);
    void _startRecord();
    void _stopRecord();
    void _refreshRecordButtonState();
    void showAudioModeDialog(int mode);
    void _closeAiVideoWidget();
    void initAnnotationHandle();
    void _hideIMBubbleView();
    void _reloadIMHost();
    void _refreshIMTag();
    void _hideMoreMenu();
    // The meeting's end: audio capture stops, the device dialog and the keypad go.
    void _closeDeviceWindows();
    // The participant the camera control is for: the full-screen tile, else the
    // active speaker's, else the first remote camera tile.
    void changeLayout(const QList<MeetingLayoutRequest>& requests);
    // Minimises the window itself, so that its state change is not taken for the window manager's.

    // The window's own pieces, read and set by the controllers.
    CompereWindow* compereWindow() const;

    // Calls and call states.

    // Leaving, the waiting room, notices, interpretation.
    // The live page's exit: the user's own cloud recording asks first.

    // Sharing.
    // Closes the sharing toolbar at once, for the end of a whiteboard share.

    // Video, whiteboard, annotation, extra windows.
    // A new meeting asks afresh about a muted system speaker.
    // Kept for the next board, and given to the open one.
    // The end of the window: the board goes, and annotation stops.

    // Recording, chat, window behaviour.

    // The host's orders and speaking.
    // The host's camera request of a call that ended goes with it.
    // The host took camera control away: a visible camera control dialog closes.

private:
    MeetingCallContext m_call;
    // The concerns, each with its own state; made first and deleted before the form.
    MeetingConcerns* m_concerns = nullptr;
};
