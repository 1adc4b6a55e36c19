/*
 * Holds the state of the current call and its conference and is the one object through which the
 * rest of the meeting code reaches them. SDK reports arrive as slot calls, user input as Qt
 * events, and toolbar clicks and widget-hook notices through the delegate interfaces. Much of the
 * window's own work is handed to controllers reached through m_concerns, and these come back
 * through accessors such as ui(), call() and conf(). m_call and m_conf are given out by reference,
 * so a change made through them shows at once in the window's getters. The pointer members start
 * null, so construction must set them up before events or controllers use them.
 */
#pragma once

#include "meeting/CallCenterWebViewDelegate.h"
#include "meeting/MeetingConfState.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/controllers/MeetingCallContext.h"
#include "ui/framework/SystemWidgetHookDelegate.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "meeting/ZkToolBarControllerDelegate.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/MeetingControlAlert.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZkTranslationSource.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZkGroupEntry.h"
#include "share/ShareSource.h"
#include "share/ShareToolbarTypes.h"

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>

// Where these types appear below it is as a pointer or a QPointer, so naming them is enough here.
// A source file that calls into one of them, or converts its QPointer to a plain pointer, must
// include the real header.
class QMoveEvent;
class AudioModeDialog;
class AudioPageDialog;
class DtmfDialog;
class GroupHandler;
class InfoShow;
class MeetingSettings;
class ZkAIVideoSetting;
class CompereWindow;
class KorvSdkAdaptor;
class MeetingLayout;
class MeetingStateWidget;
class QShortcut;
class SystemWidgetHook;
class QTimer;
class VideoCell;
class ShareScreen_SuspendedWindow;
class ZkToolBarController;
class whiteboard;
class MeetingConcerns;

namespace Ui {
// The form class has the same name as the window, so it is written with its Ui:: prefix
// throughout. Source files that touch its widgets include ui_MeetingWindow.h.
class MeetingWindow;
}

// The in-call main window: places or answers the call, follows its states to
// the end, shows the pre-meeting pages, the toolbar and the notices, and ends
// every meeting through one leave funnel.
class MeetingWindow : public ZkMeetingWindow,
                      public ZkShareSelectionWidgetDataSource,
                      public ShareToolbarMeetingInfoProvider,
                      public SystemWidgetHookDelegate,
                      public CallCenterWebViewDelegate,
                      public ZkToolBarControllerDelegate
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
    // Reads the flag in m_call, so the answer changes the moment the flag is set, whether or not
    // the window is still on screen.
    bool isMeetingFinish() override { return m_call.finished; }
    bool isCompereWindowVisible() override;
    void setCompereWindow(CompereWindow* window) override;
    void setSchemeTopic(const QString& topic) override;
    void setQuitWhenCallfinish(bool quit) override;
    bool setWhiteBoardSavePath(const QString& path) override;
    void setInviteLink(const QString& link) override;
    void setLinkVisible(bool visible) override;
    void setRecordVisilbe(bool visible) override;
    void setRemoteContralCameraBtnVisible(bool visible) override;
    void setKeyBoardBtnVisible(bool visible) override;
    void setMeetingTitle(const QString& title) override;
    void setAIVirtualBGSelfUpload(bool enable) override;
    void setCameraIsFilp(bool flip) override;
    // Needs both conditions, so it is not the plain opposite of isMeetingFinish(). With finished
    // false and an empty number both return false: nothing has ended, but nothing has been placed
    // either. With finished false and a number set, this one returns true.
    bool isInMeetingOrCalling() const override { return !m_call.finished && !m_call.number.isEmpty(); }
    // Null until the layout has been created, so code that may run early has to test it, as the
    // annotation facts do before they ask for the content cell.
    MeetingLayout* meetingLayout() const { return m_layout; }

    // SystemWidgetHookDelegate
    void widgetCreatedOrDestroyed() override;
    void widgetStateChanged() override;

    // CallCenterWebViewDelegate
    void destoryCallCenterView() override;
    void hideWebView() override;
    void showWebView() override;

    // ZkToolBarControllerDelegate
    void toolBarClickEvent(ZkToolBarButton::ZkToolBarButtonType type) override;
    void toolBarVisible(bool visible) override;
    // Has to be called again whenever the window's size changes, because a bubble placed over the
    // window does not follow its anchor button by itself. resizeEvent does this for the
    // waiting-room bubble, with ButtonHost as the anchor.
    void refreshOnBottomBarBubblePos(QWidget* bubble, ZkToolBarButton::ZkToolBarButtonType anchor);

    // The base class handles the change first and its result is what the caller gets; the
    // behaviour controller is told afterwards and cannot alter that result.
    bool onDormancyStateChanged(bool dormant) override;
    void onScreenChanged(const QScreen* screen) override;
    // The caption bar and the caption signal; again when the bar has gone.
    void subinit();
    // `rect` is passed by reference straight to the base class, which may change it for the
    // caller. The override adds only a refresh of the sharing toolbar and returns the base's
    // answer.
    bool onScreenDisplayChanged(bool changed, QRect& rect) override;
    // The window's core, for the concerns it owns and for tests.
    MeetingConcerns& concerns() const { return *m_concerns; }
    // The concerns are deleted before the form, so they can still reach its widgets through this
    // pointer while they shut down. Keep that order when changing the destructor.
    Ui::MeetingWindow* ui() const { return m_ui; }
    KorvSdkAdaptor* sdk() const { return m_sdk; }
    // A mutable reference to the window's own context, not a copy. Setting `sharing` through it
    // changes isSharing() and the annotation's sharing fact at their next read, with no signal
    // sent by the assignment itself.
    MeetingCallContext& call() { return m_call; }
    MeetingConfState& conf() { return m_conf; }
    // The read-only road to the same object as conf(). m_conf is held by value, so a const window
    // cannot hand out the mutable reference and needs this accessor.
    const MeetingConfState& confState() const { return m_conf; }
    MeetingStateWidget* stateWidget() const { return m_stateWidget; }
    MeetingNotifyWidget* notifyWidget() const { return m_notifyWidget; }
    ZkToolBarController* toolBarController() const { return m_toolBarController; }
    // Returns null when there is no alert, or once the alert has been deleted, because the member
    // behind it is a QPointer. Test the result at each use and do not store the raw pointer, which
    // would lose that protection.
    CloseMeetingAlert* closeAlert() const { return m_closeAlert; }
    SystemWidgetHook* systemWidgetHook() const { return m_systemWidgetHook; }
    // Hold and sharing state live in m_call alone; these getters keep no second copy that could
    // drift from it.
    bool isOnHold() const { return m_call.onHold; }
    bool isSharing() const { return m_call.sharing; }
    // Defined in a source file because turning a QPointer into a plain pointer needs the complete
    // class, and CompereWindow is only declared here. The same holds for infoPopup(), dtmfDialog()
    // and audioDialog(), while closeAlert() can be inline because its header is included.
    CompereWindow* compereWindow() const;
    QUrl getConfMgmtUrl() const;
    // In-meeting features: breakout groups, the more menu, the information
    // popup, the device dialog, the audio-only notice, the keypad and the
    // video effects.
    GroupHandler* groupHandler() const { return m_groupHandler; }
    MeetingSettings* meetingSettings() const { return m_meetingSettings; }
    InfoShow* infoPopup() const;
    AudioModeDialog* audioModeDialog() const { return m_audioModeDialog; }
    DtmfDialog* dtmfDialog() const;
    AudioPageDialog* audioDialog() const;
    void showDtmfDialog();
    void showAudioDialog();
    void onPopAiVideoWidget();
    void setMeetingInfoWidgetVisible(bool visible);
    void showAudioModeDialog(int mode);
    void _closeAiVideoWidget();

    // Calls, states, leaving.
    void stopPlayAudioRing();
    void _hungUpAction();
    void _closeMeetingFun(bool ask);
    void realCloseMeeting(bool endForAll);
    void finishedMeeting(const QString& reason);
    void handlePassiveClose();
    void handleScheme(QEvent* event);
    void _updateMeetingTitle(const QString& number);
    QString _getNetworkTips() const;
    // Toolbar and window behaviour.
    void _refreshToolBarPolicy();
    void updateCameraBtnState(bool cameraClosed);
    // The camera button: turns the camera on or off.
    void onVideoFlag();
    // Called from mouseMoveEvent for each move it receives, so it often gets the value it already
    // had. Keep it cheap; m_infoHovered holds the current look.
    void updateBtnShowInfoHoverState(bool hover);
    void reloadMeetingHostBtn();
    // Reached from keyPressEvent when Escape is pressed in this window; the decision itself is
    // taken in the behaviour controller.
    void handleShortcut();
    // "bt_max" and Escape: maximised or full screen returns to normal, normal maximises.
    void onMaxOrNormal();
    // Called from changeEvent before the base class sees the event. Qt has already updated the
    // window state by then, so isMaximized() and isFullScreen() give the new state here.
    void windowStateChanged();
    void recoveryMeetingwindowShow();
    void _onSettingClose();
    // Screen fitting and minimising.
    void onGeometryChanged();
    // The event may not carry anything the work depends on: the override drops it and tells the
    // behaviour controller only that a move took place.
    void onWindowMoveEvent(QMoveEvent* event);
    // resizeEvent calls this for a window that is neither maximised nor full screen, lies outside
    // the screen and is in live mode. A new size set from here leads to another resizeEvent, so
    // the result should fit the screen, or the two would keep calling each other.
    void forceSetWindowSize();
    void handleMinimized(bool initiative);
    void delayHandleMinimizedProcessing();
    // Video and layout.
    void changeLayout();
    // With three overloads, &MeetingWindow::changeLayout is ambiguous in a connect call; pick one
    // with QOverload or call it from a lambda.
    void changeLayout(const MeetingLayoutRequest& request);
    void changeLayout(const QList<MeetingLayoutRequest>& requests);
    void refreshPageButtonState();
    void refreshLocalVideoCell();
    void refreshOutGoingVideoView(bool show);
    void initRequestLayoutMode();
    // Also the way back after annotation: the half-second tick forces both page buttons off while
    // annotation is on and calls this once when it ends, so it must work out their state afresh.
    void updatePageButtonStatus();
    // The tile shown alone in layout mode 8, or null.
    VideoCell* getFullscreenVideoCell() const;
    // Asks for the cell on each call instead of keeping a flag, so it cannot disagree with
    // getFullscreenVideoCell(). Code that needs the cell itself should fetch it once and test that
    // pointer.
    bool _hasFullscreenVideoCell() const { return getFullscreenVideoCell() != nullptr; }
    // Places this window while the user shares with extra windows; the name is
    // the shared screen's (empty when no screen is shared).
    void handleDualShareMainWindowPos(const QString& sharedScreenName);
    // Sharing, whiteboard, annotation.
    void setupShareContentUI();
    void handleSendContent();
    void onCloseShare(int reason);
    void shareButtonClicked();
    void setStartShareUI();
    void _showShareToolbar(int annotationPauseState);
    ShareScreen_SuspendedWindow* getSuspendingWindow();
    QString shareScreenName() const;
    // The acceptable files of `files`; `reason` gets 1 (above 1080p) or 2
    // (unrecognised) for a rejection, the last one winning, and is left as
    // it was when nothing is rejected.
    QStringList filterIllegalFile(QStringList& files, int& reason);
    // The shared whiteboard: started here (the share chooser's road) or by a peer.
    void startWhiteboard();
    void stopWhiteboard();
    // The sharing tool bars' annotation button.
    void onPushAnnotation();
    // The flag goes unchanged to the annotation object. A stop reported through onAnnotationStop
    // passes false.
    void closeAnnotationState(bool onlySingleWindow);
    // Must run before the other annotation methods, which use the annotation object without a null
    // test. Call it once, after the layout exists: the layout pointer is handed over as it stands
    // at that moment.
    void initAnnotationHandle();
    // Recording.
    void _startRecord();
    void _stopRecord();
    void _refreshRecordButtonState();
    void _startLocalRecording();
    void _stopLocalRecording();
    void onLocalRecordStatusChanged(bool inRecord, const QString& bizId);
    void onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code, const QString& filePath,
                             const QString& bizId);
    // Waiting room, chat, tools, interpretation.
    void _handleOnholdState(bool onHold, const QString& text);
    // The more menu's and the sharing toolbar's chat entry.
    void _imAction();
    void _makeChatInfo(const QString& text);
    void _hideIMBubbleView();
    void _reloadIMHost();
    void _refreshIMTag();
    void showQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime);
    void closeQuiz();
    void hideTranslationDialog();
    void hideTranslatorDialog();
    void hideTranslatePassView();
    void refreshTranslationDialog();

    // ZkShareSelectionWidgetDataSource
    QVector<ShareSource> shareItemsMonitorDataSource() override;
    // The lists are returned by value, so each is a snapshot. A source that appears or goes away
    // later shows up only when the method is called again.
    QVector<ShareSource> shareItemsMediaDataSource() override;
    QVector<ShareSource> shareItemsAppDataSource() override;
    int shareItemsDefaultOptions() override;

    // ShareToolbarMeetingInfoProvider
    QString toolbarEncryptInfo() override;
    QString toolbarNetworkInfo() override;
    QString toolbarMeetingNumber() override;
    bool isSharedAppIconic() override;

signals:
    // Sent with false on each annotation tick, so a receiver gets the same value many times in a
    // row and should treat a repeat as harmless.
    void flagPreButton(bool flag);
    void flagNextButton(bool flag);
    void closeWhiteboard();
    void sigWindowsMaxOrNormal();
    void sigUnlockCell(int ifneedRequestStream);
    void sigVideoInfoChanged(KorvSDK::ZkVideoStreamInfo streamInfo);
    void sigVideoLocalNameChanged(const QString& name);

public slots:
    void closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseForm form) override;
    void onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo, bool videoMute,
                          bool audioMute) override;
    // The overrides among these slots stay virtual, so a connection made to the base class's
    // member function still arrives here.
    void onCloseAction() override;
    void rejectCall();
    void onLeaveMeetingFromWaitingRoom();

    // Calls, call states, leaving.
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void onCallError(int error);
    void onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info);
    void onEndConlictMeeting(int code);
    void onGetSensitiveWords(const QStringList& words);
    void singleShotSlot();
    void onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info);
    void onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode, const std::string& reason);
    void onKickOut(int reason);

    // Clock, tips and notices.
    void onTimerEvent();
    // The half-second tick while annotating.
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
    void onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);

    // Video.
    void onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams);
    void onVideoStateChanged(KorvSDK::ZkVideoStatus status);
    void onMicEnergyReported(int energy);
    void onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result);
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame);
    void onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers);
    void onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info);
    void unLockCell(bool ifneedRequestStream);
    void onLayoutClicked();
    void pageToHome();
    void onNextPage();
    void onPrePage();

    // Conference, roster, content and whiteboard reports.
    void onConfMemberChanged(const KorvSDK::ZkConfInfo& info);
    void onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info);
    void onRosterChanged(const KorvSDK::ZkRosterInfo& info);
    void onContentStateChagend(KorvSDK::ZkContentState state);
    void onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info);
    void onConfHandupCancelled();
    void onRecvCloseWhiteboardflag();
    void onWhiteboardStart(const QString& text);
    void onWhiteboardStop();
    // Start and stop reports go to the annotation object without the disabled() test that guards
    // the button, so a reported start is taken up even while the button would do nothing.
    void onAnnotationStart();
    void onAnnotationStop();
    void onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err, const QString& reason);
    void onLiveStateChanged(int callIndex, bool isStart, const QString& uri, const QString& callUri);
    void onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result);
    void onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result);
    void onCloudRecordPermissionChanged(bool authorized);

    // Conference management and the host's orders.
    void onCochairResult(bool isCochair);
    void onHostByPWResult(bool isHost);
    void onGetMeetingControlConfigResult(int code);
    void onConfPropertyChanged(const KorvSDK::ZkConfProperty& property);
    void onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption);
    void meetingControlVideoMuteAction(const KorvSDK::ZkMeetingControlMuteChangeParam& param);
    void onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result);

    // Waiting room and content on hold.
    void _showWaitingRoomBubbleView(int count);
    void _hideWaitingRoomBubbleView();
    void onWaitingRoomCheckBtnClicked();
    void onWaitingRoomNeverPromptBtnClicked();
    void onRecvPauseFlag(bool paused);
    void showContentOnHoldBubbleView();
    void refreshContentOnHoldBubbleViewPos(bool deferred);
    void refreshContentOnHoldDialog(bool show);
    void handleContentLiveTips();

    // Extra windows.
    void onDualDisplayChanged();
    void onDualWindowMinimized();
    void onDualWindowClosed(bool initiative);

    // Host requests and speaking.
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

    // Interactive tools.
    void onHideQuizWindow();
    void onEvaluationDidSubmitted();
    void onQuizDidSubmitted(int status);
    void onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result);
    void onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info);
    void handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event);
    void onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event);
    void onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event);

    // Interpretation: the more menu's entry and its dialogs.
    void showTranlateDialog();
    void onTranslateStateChanged(const Translate::TranlationSource& source, bool isTranslator);
    void onCloseTranslationDialog();
    void onConfigTranslationSuccess(int languageId, bool closeOriginal);
    void onTranslationConfigResult(bool success);
    void onTranslatorSureConfig(const Translate::TranlationSource& source);

    // Breakout groups and the keypad.
    void onConfGroupChanged(const ZkGroupEntry& entry);
    void onDtmfDialogKeyChanged(const QString& key);

protected:
    // Sees events only of objects on which this window was installed as an event filter. Returning
    // true stops the event before the watched object gets it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Qt also sends hide and show events when the window system minimises and restores a window.
    // These handlers therefore run without a matching hide() or show() call, and their work must
    // bear being repeated.
    void hideEvent(QHideEvent* event) override;
    // Qt has already applied the new geometry when this runs, so the placing helpers it calls can
    // read the window's size directly.
    void resizeEvent(QResizeEvent* event) override;
    // Without a pressed button Qt delivers moves only to widgets with mouse tracking on, and the
    // hover look of "bt_info_show" depends on these moves.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Construction.
    void _registerMetaTypes();
    // The slots take KorvSDK structs as arguments. A queued connection can carry such types only
    // once Qt's meta-type system knows them, so registration has to come before the first queued
    // signal.
    void _connectSdk();
    void _setupTitleTips();
    void initToolbar();
    void initBottombar();
    void initClickEvent();
    void initMeetingSettingMenu();
    void initDualHandler();
    void initGroupHandler();
    void InitAEDumper() {}

    // The toolbar's buttons and the more menu.
    void _audioOperation(bool syncShareToolbar);
    void _fullScreenAction();
    void _moreButtonAction();
    void _prepareMoreMenu();
    // Hides the shown more menu; the toolbar hears of it unless toolBarToo is false.
    void _hideMoreMenu(bool toolBarToo = true);
    void _openHostConsole();
    void _loadHostConsole(const QString& title);
    void _onGroupLeaderChanged(bool leader);
    void _onGroupTypeChanged(int type);
    // The meeting's end: audio capture stops, the device dialog and the keypad go.
    void _closeDeviceWindows();
    // Returns a request by value, so the caller may adjust it before passing it to changeLayout()
    // without touching the window's state.
    MeetingLayoutRequest layoutParam() const;

    // The plain pointers below start null. A method that can run during construction or teardown
    // has to allow for that.
    Ui::MeetingWindow* m_ui = nullptr;
    KorvSdkAdaptor* m_sdk = nullptr;
    // Holds the finished, onHold and sharing flags, the number and the display name that the
    // getters and the annotation facts read. Held by value, it lives exactly as long as the
    // window.
    MeetingCallContext m_call;
    MeetingConfState m_conf;
    // The concerns, each with its own state; made first and deleted before the form.
    MeetingConcerns* m_concerns = nullptr;
    // A QPointer clears itself when its widget is deleted but does not own it: resetting the
    // member neither closes nor frees the widget.
    QPointer<CloseMeetingAlert> m_closeAlert;
    QPointer<CompereWindow> m_compereWindow;
    SystemWidgetHook* m_systemWidgetHook = nullptr;
    QShortcut* m_escShortcut = nullptr;
    MeetingStateWidget* m_stateWidget = nullptr;
    MeetingNotifyWidget* m_notifyWidget = nullptr;
    MeetingLayout* m_layout = nullptr;
    ZkToolBarController* m_toolBarController = nullptr;
    QTimer* m_timer = nullptr;
    QTimer* m_halfSecondTimer = nullptr;
    QWidget* m_videoWidget = nullptr;
    QString m_inviteLink;
    QString m_joinLink;
    QString m_windowIdentText;
    KorvSDK::ZkVideoStreamInfo m_firstStream;
    bool m_closeByUser = false;
    // Starts true, like m_toolBarShown, so until something writes false the window counts as
    // online with its toolbar shown.
    bool m_networkOnline = true;
    bool m_toolBarShown = true;
    // "bt_info_show" shows its hover picture.
    bool m_infoHovered = false;
    // Where the last mouse press on the window landed.
    QPoint m_pressPos;

    GroupHandler* m_groupHandler = nullptr;
    MeetingSettings* m_meetingSettings = nullptr;
    QPointer<InfoShow> m_infoPopup;
    // A plain pointer, unlike the QPointer members around it: it would not become null by itself
    // if the dialog were deleted, so deleting the dialog means clearing this too.
    AudioModeDialog* m_audioModeDialog = nullptr;
    QPointer<AudioPageDialog> m_audioDialog;
    QPointer<DtmfDialog> m_dtmfDialog;
    QPointer<ZkAIVideoSetting> m_aiVideoWidget;
};
