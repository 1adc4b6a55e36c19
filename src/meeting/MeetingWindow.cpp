#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/features/AudioModeDialog.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "settings/ZkAIVideoManager.h"

#include "annotation/whiteboard.h"
#include "meeting/MeetingAnnotation.h"

#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/SubtitleBar.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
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
#include "share/ShareConfidentialityTipsWidget.h"
#include "share/ZkShareSelectionWidget.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingShareChooser.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

MeetingWindow::MeetingWindow(bool contentOnly, QWidget* parent)
    : ZkMeetingWindow(parent)
    , m_ui(new Ui::MeetingWindow)
{
    m_call.contentOnly = contentOnly;
    new MeetingConcerns(*this);
    m_closeAlert = new CloseMeetingAlert(nullptr);
    m_ui->setupUi(this);
    // A plain widget paints its style sheet's background only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));

    QFile version(QStringLiteral(":/raw/meetingkit.version"));
    if (version.open(QIODevice::ReadOnly)) {
        const QVariantMap json = QtJson::parse(QString::fromUtf8(version.readAll())).toMap();
        const QString value = json.value(QStringLiteral("meetingkit version"), QStringLiteral("xxxxx")).toString();
        UILogImpl("UI", 3, "%s, print meetingkit version : %s", "MeetingWindow", qUtf8Printable(value));
    } else {
        UILogImpl("UI", 3, "%s, print meetingkit version failed", "MeetingWindow");
    }

    installEventFilter(this);
    ZkEventBus::instance()->registerWithEvent(this, ZkEventTypeAwake);
    ZkRenderManager::instance()->resetVideoRenderResources();

    ZkFL::FramelessAttributes attributes = framelessAttributes();
    attributes &= ~ZkFL::FramelessAttributes(ZkFL::Resizable | ZkFL::DblClkToMax);
    attributes |= ZkFL::Effect;
    setFramelessAttributes(attributes);

    if (const CommonConfig* common = ConfigurationManager::getInstance()->getCommonConfig())
        setWindowTitle(common->displayName);

    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { closeWindow(ZkMeetingWindowCloseBySelf); });

    setTitleBar(m_ui->titlebar, false);
    m_ui->titlebar->setAttribute(Qt::WA_StyledBackground);
    m_ui->titlebar->setStyleSheet(QStringLiteral("#titlebar{background-color:#FF0F121A;}"));

    m_compereWindow = new CompereWindow(nullptr);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_meeting.qss")));

    m_ui->bt_info_show->hide();
    m_ui->tv_meeting_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui->bt_info_show->setAttribute(Qt::WA_Hover);
    m_ui->bt_info_show->installEventFilter(this);
    updateBtnShowInfoHoverState(false);
    m_ui->bt_dark_watermark_show->hide();
    m_ui->tv_meeting_time->setAttribute(Qt::WA_Hover);
    m_ui->tv_meeting_time->installEventFilter(this);
    m_ui->titlebar->setAttribute(Qt::WA_Hover);
    m_ui->titlebar->installEventFilter(this);
    m_ui->bt_net_level->installEventFilter(this);
    m_ui->bt_lock->installEventFilter(this);
    _setupTitleTips();

    m_escShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escShortcut->setContext(Qt::WindowShortcut);
    connect(m_escShortcut, &QShortcut::activated, this, &MeetingWindow::handleShortcut);

    initToolbar();
    initBottombar();
    initClickEvent();
    initMeetingSettingMenu();
    subinit();

    m_sdk = KorvSdkAdaptor::getInstance();
    VideoCaptureManager::instance()->setConfStatus(true);

    KorvSdkMetaTypes::registerAll();
    qRegisterMetaType<MeetingNotifyWidget::NotifyType>("NotifyType");
    qRegisterMetaType<ZkChatMessage>("ZkChatMessage");

    _connectSdk();
    m_concerns->speaking()._initSpeaking();
    m_concerns->speaking()._initTools();
    m_concerns->interpretation()._initInterpretation();
    m_concerns->share()._initOtherSource();
    m_concerns->notices()._initNetworkStatistics();
    m_concerns->chat()._initChat();
    m_concerns->host()._initMicState();

    emit flagPreButton(false);
    emit flagNextButton(false);
    setMouseTracking(true);
    setMinimumSize(size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
        connect(screen, &QScreen::geometryChanged, this, &MeetingWindow::onGeometryChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MeetingWindow::onGeometryChanged,
                Qt::UniqueConnection);
    }
    onGeometryChanged();

    m_ui->bt_close->setFocusPolicy(Qt::ClickFocus);
    m_ui->bt_max->setFocusPolicy(Qt::ClickFocus);
    m_ui->bt_min->setFocusPolicy(Qt::ClickFocus);
    m_sdk->needSpeakerChanged(true);
    ZkWindowNavigator::instance()->keepDisplayAwake(true);
    // The video-effects panel of this meeting offers what the account may use.
    ZkAIVideoManager::instance()->onCanUseVideoVirtualBackground(m_sdk->aiVideoCanUse());
    m_concerns->video().setCellsPerPage(16);
    m_compereWindow->hide();

    // Local recording places its elements by this window's tiles.
    // The SDK places streams only on tiles it was told about before the first request.
    ZkRenderManager::instance();
    // The tiles live on their own widget under the state pages and the strip.
    m_videoWidget = new QWidget(m_ui->video_holder);
    m_videoWidget->setObjectName(QStringLiteral("videoWidget"));
    m_videoHolderLayout->addWidget(m_videoWidget, 0, 0);
    m_videoWidget->lower();
    m_layout = new MeetingLayout(m_videoWidget, 0);
    if (m_call.contentOnly)
        setupShareContentUI();
    m_concerns->share()._initShare();
    connect(m_layout, &MeetingLayout::sigPrepareLayoutFinish, this, &MeetingWindow::refreshPageButtonState);
    initAnnotationHandle();
    connect(m_notifyWidget, &MeetingNotifyWidget::sigNextPageClicked, this, &MeetingWindow::onNextPage);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigPrePageClicked, this, &MeetingWindow::onPrePage);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigPreHomeClicked, this, &MeetingWindow::pageToHome);
    const QPointer<MeetingLayout> meetingLayout = m_layout;
    RecordManager::instance()->setTileGeometryProvider(m_layout, [meetingLayout](const QString& callUri,
                                                                                  bool content) {
        return meetingLayout ? meetingLayout->getVideoCellRectProportion(callUri, content) : QVector<float>();
    });
    initDualHandler();
    m_concerns->recording()._initLocalRecording();
    // Camera control follows the participant in the large window.
    connect(m_layout, &MeetingLayout::sigDoLayoutFinished, &m_concerns->speaking(), &MeetingSpeakingController::_retargetRemoteCamera);
}

void MeetingWindow::_connectSdk()
{
    KorvSdkAdaptor* sdk = m_sdk;
    connect(sdk, &KorvSdkAdaptor::sigConfStateChanged, this, &MeetingWindow::onConfStateChanged);
    connect(sdk, &KorvSdkAdaptor::sigCallError, this, &MeetingWindow::onCallError);
    connect(sdk, &KorvSdkAdaptor::sigConfMemberChanged, this, &MeetingWindow::onConfMemberChanged);
    connect(sdk, &KorvSdkAdaptor::sigConfGroupChanged, this, &MeetingWindow::onConfGroupChanged);
    connect(sdk, &KorvSdkAdaptor::sigConfMgmtChanged, this, &MeetingWindow::onConfMgmtChanged);
    connect(sdk, &KorvSdkAdaptor::sigRosterChanged, this, &MeetingWindow::onRosterChanged);
    connect(sdk, &KorvSdkAdaptor::sigCochairResult, this, &MeetingWindow::onCochairResult);
    connect(sdk, &KorvSdkAdaptor::sigHostByPWResult, this, &MeetingWindow::onHostByPWResult);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlConfig, this, &MeetingWindow::onGetMeetingControlConfigResult);
    connect(sdk, &KorvSdkAdaptor::sigConfPropertyChanged, this, &MeetingWindow::onConfPropertyChanged);
    connect(sdk, &KorvSdkAdaptor::sigConfCaptionChanged, this, &MeetingWindow::onConfCaptionChanged);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlVideoMuteActionChange, this,
            &MeetingWindow::meetingControlVideoMuteAction);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlMuteResult, this, &MeetingWindow::onMeetingControlMuteResult);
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
    connect(sdk, &KorvSdkAdaptor::sigRecvCloudRecordResponse, m_notifyWidget,
            &MeetingNotifyWidget::onRecordStateChanged);
    connect(sdk, &KorvSdkAdaptor::sigRecordErrorResponse, this, &MeetingWindow::onSRecordErrorRecvdata);
    connect(sdk, &KorvSdkAdaptor::sigCloudRecordPermissionChanged, this, &MeetingWindow::onCloudRecordPermissionChanged);
    connect(sdk, &KorvSdkAdaptor::sigRecvLiveNotification, this, &MeetingWindow::onLiveStateChanged);
    sdk->getClientConfig("uicustomization");
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &MeetingWindow::onClientConfigCallback);
    connect(sdk, &KorvSdkAdaptor::sigNeedChangeCallMode, this, &MeetingWindow::onNeedChangeCallMode);
    connect(this, &MeetingWindow::flagPreButton, m_notifyWidget, &MeetingNotifyWidget::onPreButton);
    connect(this, &MeetingWindow::flagNextButton, m_notifyWidget, &MeetingNotifyWidget::onNextButton);
    connect(this, &MeetingWindow::sigUnlockCell, this, &MeetingWindow::unLockCell);
    connect(sdk, &KorvSdkAdaptor::sigDeviceConfig, this, &MeetingWindow::onDeviceConfig);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigNotifyBtnClicked, this, &MeetingWindow::onNotifyBtnClicked);
    connect(sdk, &KorvSdkAdaptor::sigInOutReminder, this, &MeetingWindow::onInOutReminder);
    connect(sdk, &KorvSdkAdaptor::sigUserInfoByNumberResult, this, &MeetingWindow::onUserInfoByNumber);
    connect(sdk, &KorvSdkAdaptor::sigSensitiveWords, this, &MeetingWindow::onGetSensitiveWords);
    connect(sdk, &KorvSdkAdaptor::sigEndConlictMeeting, this, &MeetingWindow::onEndConlictMeeting);
    connect(sdk, &KorvSdkAdaptor::sigQueryMeetingConlictInfo, this, &MeetingWindow::onQueryMeetingConlictInfo);
    connect(sdk, &KorvSdkAdaptor::sigSpeakerChanged, this, &MeetingWindow::onSpeakerChanged);
    connect(sdk, &KorvSdkAdaptor::sigHowlingDetected, this, &MeetingWindow::onHowlingDetected);
    // Only the sign-on editions mark shared content.
    if (ConfigurationManager::isYolmLogin())
        connect(sdk, &KorvSdkAdaptor::sigWatermarkInformationg, this, &MeetingWindow::onWatermarkInfo);
    connect(AudioManager::shareInstance(), &AudioManager::sigDeviceChangedForMeeting, this,
            &MeetingWindow::onDeviceChangedForMeeting);
    connect(ZkNetworkDetector::instance(), &ZkNetworkDetector::sigNetworkStateChanged, this,
            [this](bool online) { m_networkOnline = online; });
}

MeetingWindow::~MeetingWindow()
{
    UILogImpl("UI", 2, "%s", "MeetingWindow delloc");
    ZkEventBus::instance()->unRegister(this);
    ZkWindowNavigator::instance()->keepDisplayAwake(false);
    m_timer->stop();
    m_timer->deleteLater();
    m_concerns->whiteboard().closeWithWindow();
    if (m_concerns->shareToolbar()) {
        UILogImpl("UI", 2, "%s", "sharetool hide 1");
        m_concerns->_releaseShareToolbar();
    }
    m_concerns->_clearVideoItems();
    RecordManager* recorder = RecordManager::instance();
    // A window closed late must not take the layout of the meeting that followed it.
    if (recorder->tileGeometryOwner() == m_layout)
        recorder->setTileGeometryProvider(nullptr, {});
    m_layout->deleteLater();
    stopPlayAudioRing();
    m_stateWidget->close();
    m_stateWidget->deleteLater();
    m_concerns->leave()._dropCloseAlert();
    m_notifyWidget->close();
    m_notifyWidget->deleteLater();
    if (m_concerns->interpretation().subtitleBar()) {
        m_concerns->interpretation().subtitleBar()->close();
        m_concerns->interpretation().subtitleBar()->deleteLater();
    }
    m_concerns->applyRequestDialog()->close();
    m_concerns->applyRequestDialog()->deleteLater();
    // The feature windows without a parent end with the window.
    _closeAiVideoWidget();
    _closeDeviceWindows();
    delete m_audioModeDialog;
    m_concerns->speaking().muteRequestDialog()->close();
    m_concerns->speaking().muteRequestDialog()->deleteLater();
    m_concerns->calls().closeInvitedDialog();
    m_concerns->callStates().closeAlerts();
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
    delete m_concerns;
    m_concerns = nullptr;
    delete m_ui;
}

void MeetingWindow::initToolbar()
{
    // Created stopped; it starts when the call connects. (The annotation
    // cursor's 500 ms tick comes with annotation.)
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &MeetingWindow::onTimerEvent);

    // The user's own tile carries the signed-in name from the start.
    const QString name = KorvSdkAdaptor::getInstance()->getUserName();
    UILogImpl("UI", 2, "Scheme: %s %s", "initToolbar", qUtf8Printable(name));
    m_call.localStream.displayName = KorvSDK::ZkString(name.toUtf8().constData());
    m_call.localStream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
    m_call.localStream.streamFlags |= KorvSDK::ZkVideoStreamInfo::Local;
}

void MeetingWindow::initBottombar()
{
    m_ui->bottom_bar_holder->hide();
    auto* bottomBarLayout = new QHBoxLayout(m_ui->bottom_bar);
    bottomBarLayout->setContentsMargins(0, 0, 0, 0);
    // The bar watches this window: the pointer moving anywhere in it brings
    // the bar back, not only over the band the bar sits in.
    m_toolBarController = new ZkToolBarController(this, this);
    m_toolBarController->setDelegate(this);
    m_toolBarController->setIsContentShare(m_call.contentOnly);
    if (ZkToolBar* bar = m_toolBarController->toolBar()) {
        m_ui->bottom_bar->setStyleSheet(QStringLiteral("background:rgb(36,41,54)"));
        bar->setBackGroundColor(QColor(36, 41, 54, 255));
        if (ZkCache::instance()->getBool(ZkCacheKey::alwaysShowToolbar(), false))
            bar->setHiddenPolicy(ZkToolBarAlwaysShow);
        bottomBarLayout->addWidget(bar);
    }
}

void MeetingWindow::initClickEvent()
{
    // The form leaves the video area without a layout: the tiles, the notices
    // and the pre-meeting pages are stacked over one another in one cell.
    m_videoHolderLayout = new QGridLayout(m_ui->video_holder);
    m_videoHolderLayout->setContentsMargins(0, 0, 0, 0);
    m_videoHolderLayout->setSpacing(0);
    // The notices lie over the video; the pre-meeting pages over both.
    m_notifyWidget = new MeetingNotifyWidget(m_ui->video_holder, m_call.contentOnly);
    m_videoHolderLayout->addWidget(m_notifyWidget, 0, 0);
    m_notifyWidget->installEventFilter(this);
    m_ui->bottom_bar_holder->installEventFilter(this);
    connect(m_notifyWidget, &MeetingNotifyWidget::sigContentShareClicked, &m_concerns->share(),
            &MeetingShareController::onContentShareClicked);
    m_stateWidget = new MeetingStateWidget(m_ui->video_holder);
    m_videoHolderLayout->addWidget(m_stateWidget, 0, 0);
    connect(m_stateWidget, &MeetingStateWidget::sigLeaveMeeting, this, &MeetingWindow::onLeaveMeetingFromWaitingRoom);
    connect(m_stateWidget, &MeetingStateWidget::sigInviateRefuse, this, &MeetingWindow::rejectCall);
    connect(m_stateWidget, &MeetingStateWidget::sigOutgoingHangup, &m_concerns->leave(), &MeetingLeaveController::_onOutgoingHangup);
    connect(m_stateWidget, &MeetingStateWidget::sigPasswordConfirm, &m_concerns->calls(), &MeetingCallController::_onPasswordConfirm);
    m_stateWidget->setCCCConfig(this);

    connect(m_ui->bt_min, &QPushButton::clicked, this, [this] { handleMinimized(true); });
    connect(m_ui->bt_max, &QPushButton::clicked, &m_concerns->behaviour(), &MeetingBehaviourController::onMaxOrNormal);
    connect(this, &MeetingWindow::sigWindowsMaxOrNormal, &m_concerns->behaviour(),
            &MeetingBehaviourController::onMaxOrNormal);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &MeetingWindow::onCloseAction);
}


void MeetingWindow::subinit()
{
    // The maximise button is its picture alone, whatever the window's state.
    m_ui->bt_max->setIconSize(QSize(16, 16));
    m_concerns->_updateMaxButton();
    m_ui->tv_meeting_time->setStyleSheet(QStringLiteral("color:#FFFFFF;"));
    m_ui->tv_meeting_number->setStyleSheet(QStringLiteral("color:#FFFFFF;"));
    onNetworkIndicatorLevel(4);
    m_concerns->interpretation()._initCaption();
}
