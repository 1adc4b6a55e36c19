/*
 * Builds the meeting window, connects it to the SDK and takes it apart again. The constructor
 * creates the concerns object first, then the form, the stacked widgets and tool bars, and
 * connects the SDK's signals once the receivers exist and the record types are registered. Most
 * feature work sits in controllers reached through m_concerns, which the init functions and the
 * destructor both use. The destructor lets go of the shared managers, closes the separate windows
 * and deletes m_concerns and the form last.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/features/AudioModeDialog.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "settings/ZkAIVideoManager.h"

#include "annotation/whiteboard.h"
#include "meeting/MeetingAnnotation.h"

#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/SubtitleBar.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/MeetingControlManager.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
#include "meeting/features/TransLateAdapator.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingBehaviourController.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingCallStateController.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingDualController.h"
#include "meeting/controllers/MeetingHostController.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingLeaveController.h"
#include "meeting/controllers/MeetingNoticeController.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/controllers/MeetingVideoController.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"
#include "meeting/controllers/MeetingWhiteboardController.h"

#include "app/ConfigurationManager.h"
#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkNetworkDetector.h"
#include "app/ZkResourceManager.h"
#include "chat/IMManager.h"
#include "chat/ZkChatMessage.h"
#include "sdk/AIFaceManager.h"
#include "sdk/AudioManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/RecordManager.h"
#include "sdk/VideoCaptureManager.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/FrameLayout.h"
#include "share/ShareConfidentialityTipsWidget.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ZkShareSelectionWidget.h"
#include "ui/framework/SystemWidgetHook.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingShareChooser.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

// The order of the calls below matters. initToolbar creates the notify widget, the state widget
// and the layout, which initClickEvent and _connectSdk then use without a null check, and
// _connectSdk also needs the dual handler from initDualHandler.
MeetingWindow::MeetingWindow(bool contentOnly, QWidget* parent)
    : ZkMeetingWindow(parent)
    , m_ui(new Ui::MeetingWindow)
{
    // Stored before anything else, because initToolbar hands it to the notify widget and the
    // constructor branches on it further down.
    m_call.contentOnly = contentOnly;
    // The pointer is not stored by this function, yet m_concerns is used from the first init calls
    // on, so it has to be set by the time this line is done. The destructor deletes the object.
    new MeetingConcerns(*this);
    // Has no parent, so Qt does not delete it along with the window; the destructor gets rid of it
    // through the leave controller's _dropCloseAlert.
    m_closeAlert = new CloseMeetingAlert(nullptr);
    m_ui->setupUi(this);
    // A plain widget paints its style sheet's background only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));

    QFile version(QStringLiteral(":/raw/meetingkit.version"));
    if (version.open(QIODevice::ReadOnly)) {
        const QVariantMap json = QtJson::parse(QString::fromUtf8(version.readAll())).toMap();
        // A version file that opens but lacks the key logs "xxxxx"; the failure message below
        // appears only when the file cannot be opened.
        const QString value = json.value(QStringLiteral("meetingkit version"), QStringLiteral("xxxxx")).toString();
        UILogImpl("UI", 3, "%s, print meetingkit version : %s", "MeetingWindow", qUtf8Printable(value));
    } else {
        UILogImpl("UI", 3, "%s, print meetingkit version failed", "MeetingWindow");
    }

    // The window filters its own events with the same eventFilter that later watches the title
    // bar, two of its items, the notify widget and the bottom bar holder. The filter therefore has
    // to tell the watched objects apart.
    installEventFilter(this);
    // Paired with unRegister in the destructor; the bus is shared and must not keep a pointer to a
    // closed window.
    ZkEventBus::instance()->registerWithEvent(this, ZkEventTypeAwake);
    ZkRenderManager::instance()->resetVideoRenderResources();

    // Starts from the attributes already set, so that those not named here stay as they are:
    // resizing by the frame and maximizing by double click go, the effect is added.
    ZkFL::FramelessAttributes attributes = framelessAttributes();
    attributes &= ~ZkFL::FramelessAttributes(ZkFL::Resizable | ZkFL::DblClkToMax);
    attributes |= ZkFL::Effect;
    setFramelessAttributes(attributes);

    // Without a common configuration the window keeps the title it has.
    if (const CommonConfig* common = ConfigurationManager::getInstance()->getCommonConfig())
        setWindowTitle(common->displayName);

    // Naming this window as the context ends the connection when the window is destroyed, so
    // quitting the application later does not call into a dead object.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseBySelf); });

    setTitleBar(m_ui->titlebar, false);
    m_ui->titlebar->setAttribute(Qt::WA_StyledBackground);
    m_ui->titlebar->setStyleSheet(QStringLiteral("#titlebar{background-color:#FF0F121A;}"));

    // Created without a parent, like the close alert, and hidden again at the end of the
    // constructor; the destructor closes and deletes it.
    m_compereWindow = new CompereWindow(nullptr);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_meeting.qss")));

    m_ui->bt_info_show->hide();
    m_ui->tv_meeting_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // WA_Hover makes Qt send hover events to the button, and the filter installed next receives
    // them. The meeting time and the title bar below are set up the same way.
    m_ui->bt_info_show->setAttribute(Qt::WA_Hover);
    m_ui->bt_info_show->installEventFilter(this);
    updateBtnShowInfoHoverState(false);
    m_ui->bt_dark_watermark_show->hide();
    m_ui->tv_meeting_time->setAttribute(Qt::WA_Hover);
    m_ui->tv_meeting_time->installEventFilter(this);
    m_ui->titlebar->setAttribute(Qt::WA_Hover);
    m_ui->titlebar->installEventFilter(this);

    m_systemWidgetHook = new SystemWidgetHook(this);
    m_escShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works wherever the focus is inside this window, but not while another top-level
    // window is active.
    m_escShortcut->setContext(Qt::WindowShortcut);
    connect(m_escShortcut, &QShortcut::activated, this, &MeetingWindow::handleShortcut);
    // Has to exist for the whole life of the window, because the destructor closes the dialog
    // without testing for null.
    m_concerns->speaking()._createMuteRequestDialog();

    initDualHandler();
    initToolbar();
    initBottombar();
    initClickEvent();
    initMeetingSettingMenu();
    subinit();
    if (m_call.contentOnly)
        setupShareContentUI();

    // Set only now. The init functions above that need the adaptor, initToolbar and subinit, fetch
    // it with getInstance() themselves, and code moved up from below this line has to do the same.
    m_sdk = KorvSdkAdaptor::getInstance();
    m_concerns->speaking()._initTools();
    VideoCaptureManager::instance()->setConfStatus(true);

    // Goes before _connectSdk, because Qt can copy a signal's arguments into another thread's
    // event queue only when it knows their types.
    _registerMetaTypes();

    _connectSdk();
    m_concerns->speaking()._initSpeaking();
    m_concerns->interpretation()._initInterpretation();
    m_concerns->share()._initOtherSource();
    m_concerns->chat()._initChat();
    m_concerns->host()._initMicState();
    m_concerns->share()._initShare();
    m_concerns->recording()._initLocalRecording();

    emit flagPreButton(false);
    emit flagNextButton(false);
    setMouseTracking(true);
    // Takes the size the window has at this moment as its lower limit, so a change of size further
    // up also changes the minimum.
    setMinimumSize(size());
    // Like the mute request dialog, this one is closed by the destructor without a null check and
    // so must always be created.
    m_concerns->speaking()._createApplyRequestDialog();
    getSuspendingWindow()->hide();
    // Watches the screen the window is on during construction. A change of resolution and a change
    // of scaling both end in onGeometryChanged.
    if (QScreen* screen = this->screen()) {
        connect(screen, &QScreen::geometryChanged, this, &MeetingWindow::onGeometryChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MeetingWindow::onGeometryChanged,
                Qt::UniqueConnection);
    }
    // The signals above report changes only, so the first adjustment is made by a direct call.
    onGeometryChanged();
    initAnnotationHandle();

    m_ui->bt_close->setFocusPolicy(Qt::ClickFocus);
    m_ui->bt_max->setFocusPolicy(Qt::ClickFocus);
    m_ui->bt_min->setFocusPolicy(Qt::ClickFocus);
    // Asked for after _connectSdk, when sigSpeakerChanged already has its receiver.
    m_sdk->needSpeakerChanged(true);
    // The destructor takes this back with false; without that the display would be kept awake
    // after the meeting.
    ZkWindowNavigator::instance()->keepDisplayAwake(true);
    m_concerns->video().setCellsPerPage(16);
    // The video-effects panel of this meeting offers what the account may use.
    ZkAIVideoManager::instance()->onCanUseVideoVirtualBackground(m_sdk->aiVideoCanUse());
    m_compereWindow->hide();
}

// Names under which the SDK's records cross from its threads to this window's slots.
void MeetingWindow::_registerMetaTypes()
{
    // Registered here under names without the namespace or enclosing class. Qt looks up a queued
    // argument by the spelling in the signal's declaration, so when a signal gets a new record
    // type or a new spelling, this list has to follow.
    qRegisterMetaType<std::vector<KorvSDK::ZkVideoStreamInfo>>("std::vector<ZkVideoStreamInfo>");
    qRegisterMetaType<std::vector<KorvSDK::ZkInOutInfo>>("std::vector<ZkInOutInfo>");
    qRegisterMetaType<KorvSDK::ZkRosterInfo>("ZkRosterInfo");
    qRegisterMetaType<KorvSDK::ZkCallStateInfo>("ZkCallStateInfo");
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    qRegisterMetaType<KorvSDK::ZkCallInfo>("ZkCallInfo");
    qRegisterMetaType<KorvSDK::ZkStatistics>("ZkStatistics");
    qRegisterMetaType<KorvSDK::ZkAudioMeterInfo>("ZkAudioMeterInfo");
    qRegisterMetaType<KorvSDK::ZkConfMgmtInfo>("ZkConfMgmtInfo");
    qRegisterMetaType<KorvSDK::ZkVideoStatus>("ZkVideoStatus");
    qRegisterMetaType<KorvSDK::ZkContentState>("ZkContentState");
    qRegisterMetaType<KorvSDK::ZkCloudRecordState>("ZkCloudRecordState");
    qRegisterMetaType<KorvSDK::ZkDeviceConfigResult>("ZkDeviceConfigResult");
    qRegisterMetaType<MeetingNotifyWidget::NotifyType>("NotifyType");
    qRegisterMetaType<KorvSDK::ZkCallableInfo>("ZkCallableInfo");
    qRegisterMetaType<KorvSDK::ZkIMPermission>("ZkIMPermission");
    qRegisterMetaType<KorvSDK::ZkConfInfo>("ZkConfInfo");
    qRegisterMetaType<KorvSDK::ZkSessionInfo>("ZkSessionInfo");
    qRegisterMetaType<ZkChatMessage>("ZkChatMessage");
    qRegisterMetaType<KorvSDK::ZkMediaFileEventType>("ZkMediaFileEventType");
    qRegisterMetaType<KorvSDK::ZkMediaFileEventArg>("ZkMediaFileEventArg");
    qRegisterMetaType<KorvSDK::ZkInteractiveToolCopyWritings>("ZkInteractiveToolCopyWritings");
    qRegisterMetaType<KorvSDK::ZkInteractiveToolInfo>("ZkInteractiveToolInfo");
    qRegisterMetaType<KorvSDK::ZkApplySpeakInfo>("ZkApplySpeakInfo");
    qRegisterMetaType<KorvSDK::ZkSubmitSignResult>("ZkSubmitSignResult");
    qRegisterMetaType<KorvSDK::ZkWatermarkInfo>("ZkWatermarkInfo");
    qRegisterMetaType<KorvSDK::ZkMeetingRoomInfoForInstant>("ZkMeetingRoomInfoForInstant");
    qRegisterMetaType<KorvSDK::ZkClientConfigResult>("ZkClientConfigResult");
    qRegisterMetaType<KorvSDK::ZkCallUserInfo>("ZkCallUserInfo");
    qRegisterMetaType<KorvSDK::ZkMeetingControlMuteChangeParam>("ZkMeetingControlMuteChangeParam");
    qRegisterMetaType<KorvSDK::ZkConfProperty>("ZkConfProperty");
    qRegisterMetaType<QVector<KorvSDK::ZkSpeakersInfoPut>>("QVector<ZkSpeakersInfoPut>");
}

// Needs m_sdk, m_notifyWidget and the dual handler. With this window as the receiver, a signal
// emitted on another thread is queued and its slot runs on the window's thread, and the
// connections end when the window is destroyed.
void MeetingWindow::_connectSdk()
{
    KorvSdkAdaptor* sdk = m_sdk;
    connect(sdk, &KorvSdkAdaptor::sigConfStateChanged, this, &MeetingWindow::onConfStateChanged);
    connect(sdk, &KorvSdkAdaptor::sigCallError, this, &MeetingWindow::onCallError);
    connect(sdk, &KorvSdkAdaptor::sigConfMemberChanged, this, &MeetingWindow::onConfMemberChanged);
    connect(sdk, &KorvSdkAdaptor::sigConfMgmtChanged, this, &MeetingWindow::onConfMgmtChanged);
    // Fault mended: the group entries' names belong to the SDK and are gone once its callback
    // returns, so a queued management record cannot carry them; the adaptor copies the first
    // entry out and sends it on its own.
    connect(sdk, &KorvSdkAdaptor::sigConfGroupChanged, this, &MeetingWindow::onConfGroupChanged);
    connect(sdk, &KorvSdkAdaptor::sigRosterChanged, this, &MeetingWindow::onRosterChanged);
    connect(sdk, &KorvSdkAdaptor::sigStreamChanged, this, &MeetingWindow::onStreamChanged);
    connect(sdk, &KorvSdkAdaptor::sigVideoFrameReady, this, &MeetingWindow::onVideoFrameReady);
    connect(sdk, &KorvSdkAdaptor::sigVideoStateChanged, this, &MeetingWindow::onVideoStateChanged);
    connect(sdk, &KorvSdkAdaptor::sigNetworkIndicatorLevel, this, &MeetingWindow::onNetworkIndicatorLevel);
    connect(sdk, &KorvSdkAdaptor::sigKickOut, this, &MeetingWindow::onKickOut);
    connect(sdk, &KorvSdkAdaptor::sigMicEnergyReported, this, &MeetingWindow::onMicEnergyReported);
    connect(sdk, &KorvSdkAdaptor::sigContentStateChanged, this, &MeetingWindow::onContentStateChagend);
    connect(sdk, &KorvSdkAdaptor::sigMeetingRoomInfoForInstant, this, &MeetingWindow::onMeetingRoomInfoForInstant);
    connect(sdk, &KorvSdkAdaptor::sigConfHandupCancelled, this, &MeetingWindow::onConfHandupCancelled);
    connect(sdk, &KorvSdkAdaptor::sigWhiteboardStart, this, &MeetingWindow::onWhiteboardStart);
    connect(sdk, &KorvSdkAdaptor::sigWhiteboardStop, this, &MeetingWindow::onWhiteboardStop);
    connect(sdk, &KorvSdkAdaptor::sigAnnotationStart, this, &MeetingWindow::onAnnotationStart);
    connect(sdk, &KorvSdkAdaptor::sigAnnotationStoped, this, &MeetingWindow::onAnnotationStop);
    connect(sdk, &KorvSdkAdaptor::sigRecvCloudRecordResponse, this, &MeetingWindow::onRecordStateChanged);
    // A second receiver for the same signal. Qt calls receivers in the order they were connected,
    // so the window's own slot handles a recording change before the notify widget does.
    connect(sdk, &KorvSdkAdaptor::sigRecvCloudRecordResponse, m_notifyWidget,
            &MeetingNotifyWidget::onRecordStateChanged);
    connect(sdk, &KorvSdkAdaptor::sigRecordErrorResponse, this, &MeetingWindow::onSRecordErrorRecvdata);
    connect(sdk, &KorvSdkAdaptor::sigRecvLiveNotification, this, &MeetingWindow::onLiveStateChanged);
    sdk->getClientConfig("uicustomization");
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &MeetingWindow::onClientConfigCallback);
    connect(sdk, &KorvSdkAdaptor::sigNeedChangeCallMode, this, &MeetingWindow::onNeedChangeCallMode);
    connect(this, &MeetingWindow::flagPreButton, m_notifyWidget, &MeetingNotifyWidget::onPreButton);
    connect(this, &MeetingWindow::flagNextButton, m_notifyWidget, &MeetingNotifyWidget::onNextButton);
    connect(this, &MeetingWindow::sigUnlockCell, this, &MeetingWindow::unLockCell);
    connect(sdk, &KorvSdkAdaptor::sigDeviceConfig, this, &MeetingWindow::onDeviceConfig);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigNotifyBtnClicked, this, &MeetingWindow::onNotifyBtnClicked);
    // Only the sign-on editions mark shared content.
    if (ConfigurationManager::isYolmLogin())
        connect(sdk, &KorvSdkAdaptor::sigWatermarkInformationg, this, &MeetingWindow::onWatermarkInfo);
    connect(sdk, &KorvSdkAdaptor::sigInOutReminder, this, &MeetingWindow::onInOutReminder);
    connect(sdk, &KorvSdkAdaptor::sigCochairResult, this, &MeetingWindow::onCochairResult);
    connect(sdk, &KorvSdkAdaptor::sigHostByPWResult, this, &MeetingWindow::onHostByPWResult);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlMuteResult, this, &MeetingWindow::onMeetingControlMuteResult);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlConfig, this, &MeetingWindow::onGetMeetingControlConfigResult);
    connect(AudioManager::shareInstance(), &AudioManager::sigDeviceChangedForMeeting, this,
            &MeetingWindow::onDeviceChangedForMeeting);
    connect(sdk, &KorvSdkAdaptor::sigUserInfoByNumberResult, this, &MeetingWindow::onUserInfoByNumber);
    connect(sdk, &KorvSdkAdaptor::sigSensitiveWords, this, &MeetingWindow::onGetSensitiveWords);
    DualWindowHandler* dual = m_concerns->dualHandler();
    // The dual handler hears of the local stream through these two signals, so code that changes
    // the stream or its name emits them instead of calling the handler.
    connect(this, &MeetingWindow::sigVideoInfoChanged, dual, &DualWindowHandler::setVideoInfo);
    connect(this, &MeetingWindow::sigVideoLocalNameChanged, dual, &DualWindowHandler::onVideoLocalNameChanged);
    connect(sdk, &KorvSdkAdaptor::sigEndConlictMeeting, this, &MeetingWindow::onEndConlictMeeting);
    connect(sdk, &KorvSdkAdaptor::sigQueryMeetingConlictInfo, this, &MeetingWindow::onQueryMeetingConlictInfo);
    connect(sdk, &KorvSdkAdaptor::sigConfPropertyChanged, this, &MeetingWindow::onConfPropertyChanged);
    connect(sdk, &KorvSdkAdaptor::sigSpeakerChanged, this, &MeetingWindow::onSpeakerChanged);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlVideoMuteActionChange, this,
            &MeetingWindow::meetingControlVideoMuteAction);
    connect(sdk, &KorvSdkAdaptor::sigCloudRecordPermissionChanged, this, &MeetingWindow::onCloudRecordPermissionChanged);
    connect(sdk, &KorvSdkAdaptor::sigHowlingDetected, this, &MeetingWindow::onHowlingDetected);
    // Only changes are reported, so m_networkOnline keeps its earlier value until the first one
    // arrives.
    connect(ZkNetworkDetector::instance(), &ZkNetworkDetector::sigNetworkStateChanged, this,
            [this](bool online) { m_networkOnline = online; });
}

// First the shared managers let go of the window, then its timers, layout and separate windows are
// ended, and then the SDK flags and resources are cleared. Nearly every step reaches its object
// through m_concerns, so a new step has to stand above the line that deletes it.
MeetingWindow::~MeetingWindow()
{
    UILogImpl("UI", 2, "%s", "MeetingWindow delloc");
    IMManager::instance()->detachWindow(this);
    ZkEventBus::instance()->unRegister(this);
    ZkWindowNavigator::instance()->keepDisplayAwake(false);
    // Stopped at once, so no further tick starts while the objects used by the timer slots are
    // being taken down. The timers are also children of the window; if it deletes them first, Qt
    // drops the pending deleteLater.
    m_timer->stop();
    m_timer->deleteLater();
    m_halfSecondTimer->stop();
    m_halfSecondTimer->deleteLater();
    // The share toolbar may not exist at this point, hence the test.
    if (m_concerns->shareToolbar()) {
        UILogImpl("UI", 2, "%s", "sharetool hide 1");
        m_concerns->_releaseShareToolbar();
    }
    // The video items are cleared while the layout still exists; the layout is let go a few lines
    // below.
    m_concerns->_clearVideoItems();
    RecordManager* recorder = RecordManager::instance();
    // A window closed late must not take the layout of the meeting that followed it.
    if (recorder->meetingLayout() == m_layout)
        recorder->setMeetingLayout(nullptr, {});
    // From the moment the layout is gone, the QPointer in the callback made by initToolbar reads
    // as null, so even a kept copy of that callback returns an empty list.
    m_layout->deleteLater();
    stopPlayAudioRing();
    m_stateWidget->close();
    m_stateWidget->deleteLater();
    m_concerns->leave()._dropCloseAlert();
    m_notifyWidget->close();
    m_notifyWidget->deleteLater();
    // The subtitle bar is optional, unlike the notify widget above and the apply request dialog
    // below, which are used without a test.
    if (m_concerns->interpretation().subtitleBar()) {
        m_concerns->interpretation().subtitleBar()->close();
        m_concerns->interpretation().subtitleBar()->deleteLater();
    }
    m_concerns->applyRequestDialog()->close();
    m_concerns->applyRequestDialog()->deleteLater();
    // The feature windows without a parent end with the window.
    _closeAiVideoWidget();
    Translate::TransLateAdapator::getInstance()->resetAdaptor();
    _closeDeviceWindows();
    // Needs no test, since deleting a null pointer does nothing; the same holds for the deletes
    // further down.
    delete m_audioModeDialog;
    m_concerns->speaking().muteRequestDialog()->close();
    m_concerns->speaking().muteRequestDialog()->deleteLater();
    m_concerns->calls().closeInvitedDialog();
    m_concerns->callStates().closeAlerts();
    // Either of these two dialogs may be null, so each is tested before it is closed.
    for (ZkDialog* dialog : {m_concerns->speaking().meetingControlAlert(), m_concerns->cameraRequestDialog()}) {
        if (dialog) {
            dialog->close();
            dialog->deleteLater();
        }
    }
    if (m_compereWindow) {
        m_compereWindow->close();
        m_compereWindow->deleteLater();
    }
    // The owned windows are gone before annotation is stopped at the SDK.
    m_concerns->whiteboard().closeWithWindow();
    m_sdk->clearMeetingHostFlags();
    // The chooser and the reminder are windows of their own that ask this one.
    delete m_concerns->share().chooser().confidentialityTipsWidget();
    delete m_concerns->share().chooser().shareSelectionWidget();
    // The next meeting asks for its participants' avatars afresh.
    ZkAvatarCache::instance()->clear();
    ZkResourceManager::unregisterResource(QStringLiteral("ZkFECC.rcc"));
    ZkResourceManager::unregisterResource(QStringLiteral("ZkPlayer.rcc"));
    ZkResourceManager::unregisterResource(QStringLiteral("ZkShareToolbar.rcc"));
    AIFaceManager::instance()->clearFaceDetectionCheck();
    delete m_systemWidgetHook;
    // Fetched through m_concerns, so it has to be deleted before m_concerns is.
    delete m_concerns->speaking().meetingControlManager();
    delete m_concerns;
    // The window's children are destroyed after this body has run; whatever tests m_concerns from
    // here on finds null and not a stale address.
    m_concerns = nullptr;
    delete m_ui;
}

// Builds the title bar's network button, the three stacked widgets of the video area, the tile
// layout, the record of the local preview and the two call timers. It runs before m_sdk is set.
void MeetingWindow::initToolbar()
{
    m_ui->bt_net_level->setIcon(QStringLiteral(":/res/meeting/meeting_net_4.png"));
    m_ui->bt_net_level->setHoverIcon(QStringLiteral(":/res/meeting/meeting_net_4_hover.png"));
    m_ui->bt_net_level->setFocusPolicy(Qt::NoFocus);
    m_concerns->notices()._initNetworkStatistics();
    _setupTitleTips();

    m_notifyWidget = new MeetingNotifyWidget(this, m_call.contentOnly);
    m_notifyWidget->installEventFilter(this);
    auto* frameLayout = new FrameLayout(this);
    m_videoWidget = new QWidget(this);
    m_videoWidget->setObjectName(QStringLiteral("videoWidget"));
    m_stateWidget = new MeetingStateWidget(this);
    // The window itself acts as the call-centre delegate, so it has to stay alive as long as the
    // state widget uses it.
    m_stateWidget->setCCCConfig(this);
    connect(m_stateWidget, &MeetingStateWidget::sigLeaveMeeting, this, &MeetingWindow::onLeaveMeetingFromWaitingRoom);
    frameLayout->addWidget(m_notifyWidget);
    frameLayout->addWidget(m_videoWidget);
    frameLayout->addWidget(m_stateWidget);
    m_stateWidget->raise();
    m_stateWidget->activateWindow();

    // The layout works on m_videoWidget, the lowest of the three stacked widgets, so what it
    // places stays under the notices and the pre-meeting pages.
    m_layout = new MeetingLayout(m_videoWidget, 0);
    // Each finished layout pass tells the recording controller, which lets a local recording
    // follow the arrangement on screen.
    connect(m_layout, &MeetingLayout::sigDoLayoutFinished, &m_concerns->recording(),
            &MeetingRecordingController::_updateLocalRecordLayoutIfNeeded);
    connect(m_layout, &MeetingLayout::sigPrepareLayoutFinish, this, &MeetingWindow::refreshPageButtonState);
    // Installing the layout makes video_holder the parent of the three widgets. A widget given a
    // new parent goes on top of its siblings, so the lower() call for the tiles has to come after
    // this.
    m_ui->video_holder->setLayout(frameLayout);
    // The tiles lie under the notices, which lie under the pre-meeting pages.
    m_videoWidget->lower();
    // The record manager is shared and may hold the callback longer than this layout lives. The
    // QPointer lets the callback notice that and answer with an empty list.
    const QPointer<MeetingLayout> meetingLayout = m_layout;
    RecordManager::instance()->setMeetingLayout(m_layout, [meetingLayout](const QString& callUri,
                                                                                  bool content) {
        return meetingLayout ? meetingLayout->getVideoCellRectProportion(callUri, content) : QVector<float>();
    });

    const QString name = KorvSdkAdaptor::getInstance()->getUserName();
    UILogImpl("UI", 2, "Scheme: %s %s", "initToolbar", qUtf8Printable(name));
    // The name is converted to UTF-8, the encoding in which MeetingStreamTiles reads display names
    // back.
    m_call.localStream.displayName = KorvSDK::ZkString(name.toUtf8().constData());
    m_call.localStream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
    m_call.localStream.layoutWidth = 1.0f;
    m_call.localStream.layoutHeight = 1.0f;
    // Adds the flag and leaves the others as they are. It is the same flag by which
    // MeetingStreamTiles::map recognises a local stream.
    m_call.localStream.streamFlags |= KorvSDK::ZkVideoStreamInfo::Local;

    // Both are created stopped: the call's connection starts them.
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &MeetingWindow::onTimerEvent);
    m_halfSecondTimer = new QTimer(this);
    m_halfSecondTimer->setInterval(500);
    connect(m_halfSecondTimer, &QTimer::timeout, this, &MeetingWindow::on500TimerEvent);

    emit sigVideoInfoChanged(m_call.localStream);
}

// Puts the controller's tool bar into the bottom bar. The holder starts hidden, so the bar is not
// seen until other code shows it.
void MeetingWindow::initBottombar()
{
    m_ui->bottom_bar_holder->hide();
    auto* bottomBarLayout = new QHBoxLayout(m_ui->bottom_bar);
    bottomBarLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBarController = new ZkToolBarController(this, this);
    m_toolBarController->setDelegate(this);
    // The controller may have no tool bar; then the layout stays empty and nothing is styled.
    if (ZkToolBar* bar = m_toolBarController->toolBar()) {
        m_ui->bottom_bar->setStyleSheet(QStringLiteral("background:rgb(36,41,54)"));
        bar->setBackGroundColor(QColor(36, 41, 54, 255));
        // When the setting was never stored the answer is false, and the bar keeps the hiding
        // policy it was created with.
        if (ZkCache::instance()->getBool(ZkCacheKey::alwaysShowToolbar(), false))
            bar->setHiddenPolicy(ZkToolBarAlwaysShow);
        bottomBarLayout->addWidget(bar);
    }
}

// Connects the window's buttons and the signals of the state and notify widgets, so it has to run
// after initToolbar, which creates both widgets.
void MeetingWindow::initClickEvent()
{
    connect(m_ui->bt_min, &QPushButton::clicked, this, [this] { handleMinimized(true); });
    connect(m_ui->bt_close, &QPushButton::clicked, this, &MeetingWindow::onCloseAction);
    connect(m_ui->bt_max, &QPushButton::clicked, this, &MeetingWindow::onMaxOrNormal);
    // The maximize button and this signal share one slot, so code elsewhere can toggle the size by
    // emitting the signal.
    connect(this, &MeetingWindow::sigWindowsMaxOrNormal, this, &MeetingWindow::onMaxOrNormal);
    // The receiver is the controller and not the window, so this connection ends when the
    // controller is destroyed.
    connect(m_stateWidget, &MeetingStateWidget::sigPasswordConfirm, &m_concerns->calls(), &MeetingCallController::_onPasswordConfirm);
    connect(m_stateWidget, &MeetingStateWidget::sigInviateRefuse, this, &MeetingWindow::rejectCall);
    connect(m_stateWidget, &MeetingStateWidget::sigOutgoingHangup, &m_concerns->leave(), &MeetingLeaveController::_onOutgoingHangup);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigPreHomeClicked, this, &MeetingWindow::pageToHome);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigPrePageClicked, this, &MeetingWindow::onPrePage);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigNextPageClicked, this, &MeetingWindow::onNextPage);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigContentShareClicked, &m_concerns->share(),
            &MeetingShareController::onContentShareClicked);
    // The face manager is a shared object that outlives the window; the context argument ends the
    // connection with the window. The lambda takes no argument, so whatever the signal carries is
    // ignored and the layout is simply redone.
    connect(AIFaceManager::instance(), &AIFaceManager::sigFDChanged, this, [this] { changeLayout(); });
    m_ui->bottom_bar_holder->installEventFilter(this);
}

// Sets the state of the maximize button and prepares the captions.
void MeetingWindow::subinit()
{
    m_concerns->_updateMaxButton();
    m_concerns->interpretation()._initCaption();
    // Registered here and not in _registerMetaTypes, because the connection that needs the type is
    // made on the next line, before that function has run.
    qRegisterMetaType<KorvSDK::ZkConfCaption>("ZkConfCaption");
    // Uses getInstance() because the constructor sets m_sdk only after this function has returned.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigConfCaptionChanged, this, &MeetingWindow::onConfCaptionChanged);
}
