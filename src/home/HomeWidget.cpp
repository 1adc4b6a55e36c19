/*
 * Builds the signed-in user's main window and moves between its pages. The module bar selects one
 * of four pages in the outer stack, and the meetings and settings modules each hold an inner stack
 * with a menu of its own. The constructor prepares the form, loadPage makes the pages and fills
 * the stacks, and initPageChange then ties the buttons to the slots. News from the service arrives
 * as signals of KorvSdkAdaptor. Page changes are announced through sigStackCurrentIndexChanged,
 * where -1 stands for the level that did not change.
 */
#include "home/HomeWidget.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkNetworkDetector.h"
#include "app/ZkStatisticsManager.h"
#include "app/ZkSystemInfo.h"
#include "home/ACEStatisticsDialog.h"
#include "settings/AboutSettingsPage.h"
#include "settings/AudioSettingsPage.h"
#include "settings/CommonSettingsPage.h"
#include "settings/ConferenceSettingsPage.h"
#include "settings/FeedbackSettingsPage.h"
#include "settings/ManagerSettingPage.h"
#include "settings/MediaManualSettingPage.h"
#include "settings/RecordSettingsPage.h"
#include "settings/VideoSettingsPage.h"
#include "home/HomeResources.h"
#include "home/HostMeetingPage.h"
#include "home/JoinMeetingPage.h"
#include "home/ShareScreenPage.h"
#include "home/StartMeetingPage.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/RecordManager.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/MaskWidget.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/framework/ZkUpgradeController.h"
#include "web/AddressBookPage.h"
#include "web/FolderPage.h"
#include "web/MyLivePage.h"
#include "web/MyMeetingsPage.h"
#include "web/ZkOutLookService.h"

#include "ui_HomeWidget.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {
const char kGrayBorder[] = "QWidget{border-right : 1px solid #EBEBEB;}";
const char kNoGrayBorder[] = "QWidget{border-right : none;}";
// Used once, as the wait between building the window and calling _meetingResume.
constexpr int kMeetingResumeDelayMs = 1000;
// Three right-clicks on the meetings menu, each within this time of the last.
constexpr qint64 kRightClickGapMs = 2000;

// The values are positions in confStackedWidget and in the button list of changeBtnSelectedState,
// so all three must keep the same order.
enum ConfStackIndex
{
    ConfJoin = 0,
    ConfShareScreen = 1,
    ConfStart = 2,
    ConfHost = 3,
    ConfMyLive = 4,
    ConfMyMeetings = 5,
};

} // namespace

HomeWidget::HomeWidget(QWidget* parent)
    : ZkHomeWindow(parent)
    , ui(new Ui::HomeWidget)
{
    // The style sheet read further down is one of these resources, so they must be registered
    // first.
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    // The window filters its own events because the awake event is handled in eventFilter. The
    // filter is in place before pending events are requested, so even one delivered at once is
    // seen.
    installEventFilter(this);
    ui->confList->installEventFilter(this);
    ZkEventBus::instance()->requestPending(this, {ZkEventTypeAwake});

    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_home.qss")));
    _retitle();

    setTitleBar(ui->title, true);
    setContentContainer(ui->mainWindow);
    addIncludeItem(ui->warningWidgetP1);
    addIncludeItem(ui->warningWidgetP2);
    addIncludeItem(ui->warningWidgetP3);
    addIncludeItem(ui->warningWidgetP4);
    // Under a compositor the window's corners are round: the menu and the page beside it follow them.
    roundCorner(ui->moduleBar, ZkFL::LeftBottom);
    roundCorner(ui->paddingWindowBlack, ZkFL::LeftTop);

    // The window centres on the screen it already lies on and falls back to the primary one. With
    // no screen at all it keeps the geometry from the form.
    QScreen* screen = ZkUiCompat::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    _wireAvatar();
    // Closing by this button only hides the window, so closeEvent does not run and the pages stay
    // alive.
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->bt_minimize, &QPushButton::clicked, this, &QWidget::showMinimized);

    // The pages must exist before the next lines can ask them for their drag region widgets.
    loadPage();
    addIncludeItems(m_joinPage->includeDragRegionWidgets());
    addIncludeItems(m_startPage->includeDragRegionWidgets());
    addIncludeItems(m_shareScreenPage->includeDragRegionWidgets());
    addIncludeItems(m_hostPage->includeDragRegionWidgets());

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigMeetingRoomConfig, this, &HomeWidget::onConfConfigCallback);
    connect(sdk, &KorvSdkAdaptor::sigKickOut, this, &HomeWidget::onkicKout);
    // Fault mended: signed out by the service before this window was made (a
    // busy machine builds it slowly), the user would stay in a home whose
    // sign-in is gone; the kick is heard now.
    if (const int reason = sdk->kickOutSinceLogin(); reason >= 0)
        onkicKout(reason);
    connect(sdk, &KorvSdkAdaptor::sigUplogResult, this, &HomeWidget::onUplogCallback);
    // The configuration already held is applied straight away; the request below brings a fresh
    // one through the signal, which is connected beforehand so that the answer is not missed.
    onConfConfigCallback(sdk->meetingRoomConfig());
    UILogImpl("UI", 3, "%s Enter", "HomeWidget");
    sdk->getMeetingRoomConfig();

    // Queued connections look argument types up by name, so the types are registered under their
    // names without the namespace, before the signals below are connected.
    qRegisterMetaType<KorvSDK::ZkCallInfo>("ZkCallInfo");
    qRegisterMetaType<KorvSDK::ZkCallStateInfo>("ZkCallStateInfo");
    qRegisterMetaType<KorvSDK::ZkScheduleMeetingInfo>("ZkScheduleMeetingInfo");
    qRegisterMetaType<KorvSDK::ZkClientConfigResult>("ZkClientConfigResult");
    qRegisterMetaType<KorvSDK::ZkCloudMeetingRoomResult>("ZkCloudMeetingRoomResult");
    qRegisterMetaType<KorvSDK::ZkMeetingRoomInfoForInstant>("ZkMeetingRoomInfoForInstant");
    qRegisterMetaType<KorvSDK::ZkScheduleEvent>("ZkScheduleEvent");

    connect(sdk, &KorvSdkAdaptor::sigMeetingRoomInfoForInstant, this, &HomeWidget::onMeetingRoomInfoForInstant);
    connect(sdk, &KorvSdkAdaptor::sigCallInvited, this, &HomeWidget::onCallInvited);
    connect(sdk, &KorvSdkAdaptor::sigConfStateChanged, this, &HomeWidget::onConfStateChanged);
    connect(sdk, &KorvSdkAdaptor::sigScheduleMeetingNotification, this, &HomeWidget::scheduleMeetingNotification);
    connect(sdk, &KorvSdkAdaptor::sigScheduledEvent, this, &HomeWidget::onScheduleEvent);
    // The signal says whether renaming is allowed, while the page asks whether it is forbidden,
    // hence the negation.
    connect(sdk, &KorvSdkAdaptor::sigEnabeChangeName, this,
            [this](bool enable) { m_commonSettingsPage->forbidChangeName(!enable); });
    // Applies the mirror setting kept from an earlier run; without a stored value the preview is
    // not flipped.
    onFlip(ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false));
    handleScheme();

    // Slots of one signal run in the order they were connected: the configuration is taken in
    // first, then the interface features and the account status follow.
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &HomeWidget::onSigClientConfigResult);
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &HomeWidget::onRefreshUIFeatures);
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &HomeWidget::onAccountStatusDidUpdated);
    sdk->getClientConfig("all");
    connect(sdk, &KorvSdkAdaptor::sigInvitedToMeeting, this, &HomeWidget::onInvitedToMeeting);

    // Has no parent, so the destructor has to delete it.
    m_notice = new JoinMeetingNotice(nullptr);
    MaskWidget::Instance()->setMainWidget(this);
    // These are object names, not class names. The first is the one that HomeAvaterWidget gives
    // its editor, so a rename there must be repeated here.
    MaskWidget::Instance()->setDialogNames({QStringLiteral("EditUserHeadWidget"), QStringLiteral("ConfJoinWechatDialog"),
                                            QStringLiteral("ConfJoinLinkDialog"), QStringLiteral("ConfJoinTextDialog"),
                                            QStringLiteral("NetTestDialog"), QStringLiteral("NetTestDTDialog")});

    m_cover = new QWidget(ui->trueWidget);
    // A fixed size outside any layout: the cover does not follow a resize of trueWidget.
    m_cover->setGeometry(0, 0, 1002, 572);
    m_cover->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0.30);border-radius: 6;"));
    m_cover->hide();
    m_preSalesTimer = new QTimer(this);
    // The timer is only prepared here; nothing in the constructor starts it.
    connect(m_preSalesTimer, &QTimer::timeout, this, &HomeWidget::delayDoAction);

    ui->schedule_L->hide();
    ui->live_L->hide();
    // The banners wait for an upgrade or a lost connection to report.
    _initBanners();
    connect(ZkNetworkDetector::instance(), &ZkNetworkDetector::sigNetworkStateChanged, this,
            &HomeWidget::onNetworkStateChanged);

    // With the window as its context, the call is dropped if the window is destroyed during the
    // wait.
    QTimer::singleShot(kMeetingResumeDelayMs, this, &HomeWidget::_meetingResume);
    ZkOutLookService* outlook = ZkOutLookService::getInstance();
    // The signal leads to the same slot as the menu button, which is why that slot can also bring
    // the window forward.
    connect(outlook, &ZkOutLookService::startMeeting, this, &HomeWidget::onStartMeetingChange);
    outlook->loadWeb();

    UILogImpl("UI", 2, "AppVersion:%s", ZkApp::appVersion().toUtf8().constData());
    // Only the menu entries are hidden. Their pages stay in the stack, so the positions in
    // ConfStackIndex remain right.
    ui->ckbt_conf_sharescreen->hide();
    ui->ckbt_conf_host->hide();
    ui->widget_3->hide();
    ui->ckbt_conf_edu->hide();
    sdk->callHistory();
    // Set here rather than by the style sheet: the notice code swaps it for the unread picture.
    ui->ckbt_folder->setIcon(QStringLiteral(":/res/FolderPage/menu_share_center_normal.png"));
    _initNoticeCentre();

    // The four module buttons are exclusive as a group, so checking one clears the other three.
    // The slots therefore do not set their state.
    auto* modules = new QButtonGroup(ui->moduleBar);
    modules->setExclusive(true);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui->ckbt_conf), static_cast<QAbstractButton*>(ui->ckbt_adress),
                                    static_cast<QAbstractButton*>(ui->ckbt_folder), static_cast<QAbstractButton*>(ui->ckbt_set)})
        modules->addButton(button);
    // The two buttons take focus by mouse only, so the Tab key passes them by.
    ui->bt_minimize->setFocusPolicy(Qt::ClickFocus);
    ui->bt_close->setFocusPolicy(Qt::ClickFocus);

    if (ConfigurationManager::getInstance()->isMivoCustomized())
        ui->ckbt_folder->hide();
    // Runs after setupUi, which would otherwise put the form's texts over these.
    _applyOwnTexts();
}

void HomeWidget::_applyOwnTexts()
{
    // Texts of this window that differ from the form's.
    ui->ckbt_set_ai->setText(tr("虚拟背景"));
    if (ConfigurationManager::getInstance()->isMivoCustomized()) {
        ui->ckbt_conf_sponsor->setText(QStringLiteral("快速会议"));
        ui->ckbt_conf_me->setText(QStringLiteral("预约会议"));
    }
}

HomeWidget::~HomeWidget()
{
    // The bus must forget this window before its members go, or an event could reach a
    // half-destroyed object.
    ZkEventBus::instance()->unRegister(this);
    MaskWidget::Instance()->removeMainWidget();
    // Frees only the structure of pointers; the widgets themselves are children and go with the
    // window. Nothing after this line may use ui.
    delete ui;
    _deleteCompereWindow();
    if (m_notice)
        m_notice->close();
    // The notice and the statistics dialog were made without a parent, so they are freed here.
    // Deleting a null pointer is harmless, which covers a dialog that was never opened.
    delete m_notice;
    delete m_aceDialog;
    delete m_firstVideoDialog.data();
}

void HomeWidget::_retitle()
{
    setWindowTitle(UIConfig::getInstance()->getAppName());
}

// Makes all pages, connects their signals and fills the stacks. The start indexes are set before
// initPageChange connects the change handlers, so setting them does not trigger those handlers.
void HomeWidget::loadPage()
{
    const KorvSDK::ZkServerConfig server = KorvSdkAdaptor::getInstance()->serverConfig();
    // The contacts and folder switches drop the menu's border; a loaded page brings it back for some accounts.
    const auto borderOnLoad = [this] {
        // An account with an empty text8 keeps the border as the last module switch left it.
        if (!KorvSdkAdaptor::getInstance()->signedInAccount().text8.isEmpty())
            _setGrayBorder(true);
    };
    // Pages made with a null parent are adopted by the layout or stack that they are added to.
    m_addressPage = new AddressBookPage(QString::fromUtf8(server.text4.c_str()), nullptr);
    connect(m_addressPage, &AddressBookPage::sigLoadFinished, this, borderOnLoad);
    ui->gridLayout_3->addWidget(m_addressPage);
    connect(m_addressPage, &AddressBookPage::sigMeetingStart, this, &HomeWidget::onAddressMeeting);
    connect(m_addressPage, &AddressBookPage::sigCompereStart, this, &HomeWidget::onCompereStart);
    m_folderPage = new FolderPage(QString::fromUtf8(server.text5.c_str()), nullptr);
    connect(m_folderPage, &FolderPage::sigLoadFinished, this, borderOnLoad);
    ui->gridLayout_2->addWidget(m_folderPage);

    m_joinPage = new JoinMeetingPage(nullptr);
    // Three arguments arrive, but only the number and the event id are passed on.
    connect(m_joinPage, &JoinMeetingPage::sigMeetingStart, this,
            [this](const QString& number, const QString& eventId, const QString&) {
                onStartScheduleMeeting(number, eventId);
            });
    m_startPage = new StartMeetingPage(nullptr);
    m_startPage->setMainWidget(this);
    connect(m_startPage, &StartMeetingPage::sigMeetingStart, this, &HomeWidget::onStartMeeting);
    connect(m_startPage, &StartMeetingPage::sigJoinLink, this, &HomeWidget::showJoinLinkDialog);
    connect(m_startPage, &StartMeetingPage::sigJoinText, this, &HomeWidget::showJoinTextDialog);
    m_hostPage = new HostMeetingPage(nullptr);
    // The list below also adds m_myLivePage and m_myMeetingsPage, which no other line of this
    // method sets, so this call has to come first.
    _loadWebPages();
    m_shareScreenPage = new ShareScreenPage(this);
    connect(m_shareScreenPage, &ShareScreenPage::sigMeetingStart, this, &HomeWidget::onStartShareScreenMeeting);
    // The order gives each page its ConfStackIndex value: join 0, share screen 1, start 2, host 3,
    // live 4, my meetings 5.
    for (QWidget* page : {static_cast<QWidget*>(m_joinPage), static_cast<QWidget*>(m_shareScreenPage),
                          static_cast<QWidget*>(m_startPage), static_cast<QWidget*>(m_hostPage),
                          static_cast<QWidget*>(m_myLivePage), static_cast<QWidget*>(m_myMeetingsPage)})
        ui->confStackedWidget->addWidget(page);

    m_commonSettingsPage = new CommonSettingsPage(nullptr);
    // On logout this window's slot runs before the upgrade controller's, because it is connected
    // first.
    connect(m_commonSettingsPage, &CommonSettingsPage::sigLogout, this, &HomeWidget::onLogout);
    connect(m_commonSettingsPage, &CommonSettingsPage::sigLogout, ZkUpgradeController::instance(),
            &ZkUpgradeController::onLogout);
    connect(m_commonSettingsPage, &CommonSettingsPage::sigPasswordChanged, this, &ZkHomeWindow::sigPasswordChanged);
    m_audioPage = new AudioSettingsPage(nullptr);
    m_mediaManualPage = new MediaManualSettingPage(nullptr);
    m_videoPage = new VideoSettingsPage(nullptr);
    m_feedbackPage = new FeedbackSettingsPage(nullptr);
    connect(m_feedbackPage, &FeedbackSettingsPage::sigMeetingStart, this, &HomeWidget::onStartMeeting);
    m_managerPage = new ManagerSettingPage(nullptr);
    m_conferencePage = new ConferenceSettingsPage(nullptr);
    m_recordPage = new RecordSettingsPage(nullptr);
    m_aboutPage = new AboutSettingsPage(nullptr);
    connect(m_aboutPage, &AboutSettingsPage::sigUpButtonClicked, this, &ZkHomeWindow::sigUpgradeCheckRequested);
    // onSetStackedWidgetChanged relies on positions 1 and 2, the conference and record pages, and
    // onOutStackedWidgetPageChange relies on the common page at 0. New pages belong at the end.
    for (QWidget* page : {static_cast<QWidget*>(m_commonSettingsPage), static_cast<QWidget*>(m_conferencePage),
                          static_cast<QWidget*>(m_recordPage), static_cast<QWidget*>(m_audioPage),
                          static_cast<QWidget*>(m_videoPage), static_cast<QWidget*>(m_feedbackPage),
                          static_cast<QWidget*>(m_aboutPage), static_cast<QWidget*>(m_managerPage),
                          static_cast<QWidget*>(m_mediaManualPage)})
        ui->setStackedWidget->addWidget(page);

    ui->outStackedWidget->setCurrentIndex(0);
    ui->confStackedWidget->setCurrentIndex(0);
    // No change handler is connected yet, so the start position is announced by hand.
    emit sigStackCurrentIndexChanged(0, 0);
    ui->setStackedWidget->setCurrentIndex(0);

    // The recording entry is hidden for an account with an empty text8, while its page keeps
    // position 2.
    if (KorvSdkAdaptor::getInstance()->signedInAccount().text8.isEmpty())
        ui->ckbt_set_record->hide();
    ui->ckbt_conf_edu->hide();
    initPageChange();

    RecordManager* recorder = RecordManager::instance();
    // Writes back the path it has just read, so the setter runs once at start even though the
    // value is the same.
    recorder->setRecordingsFilePath(recorder->getRecordingsFilePath());
}

// Needs the pages from loadPage, because it connects to the audio, video and manual pages
// directly.
void HomeWidget::initPageChange()
{
    _setGrayBorder(true);
    // The menus use clicked rather than toggled: setChecked does not emit clicked, so
    // changeBtnSelectedState can update the buttons without calling the slots again.
    connect(ui->ckbt_conf, &QPushButton::clicked, this, &HomeWidget::onConfPageChange);
    connect(ui->ckbt_adress, &QPushButton::clicked, this, &HomeWidget::onAdressChange);
    connect(ui->ckbt_folder, &QPushButton::clicked, this, &HomeWidget::onFolderChange);
    connect(ui->ckbt_set, &QPushButton::clicked, this, &HomeWidget::onSetChange);
    connect(ui->ckbt_conf_join, &QPushButton::clicked, this, &HomeWidget::onConfJoinChange);
    connect(ui->ckbt_conf_sharescreen, &QPushButton::clicked, this, [this] {
        ui->confStackedWidget->setCurrentIndex(ConfShareScreen);
        changeBtnSelectedState(ConfShareScreen);
        emit sigStackCurrentIndexChanged(-1, ConfShareScreen);
    });
    connect(ui->ckbt_conf_sponsor, &QPushButton::clicked, this, &HomeWidget::onStartMeetingChange);
    connect(ui->ckbt_conf_host, &QPushButton::clicked, this, &HomeWidget::onHostMeetingChange);
    connect(ui->ckbt_conf_live, &QPushButton::clicked, this, &HomeWidget::onMyLiveChange);
    connect(ui->ckbt_conf_me, &QPushButton::clicked, this, &HomeWidget::onMyConfChange);
    connect(ui->ckbt_set_general, &QPushButton::clicked, this, &HomeWidget::onSetCommonChange);
    connect(ui->ckbt_set_meeting, &QPushButton::clicked, this, &HomeWidget::onSetMeetingChange);
    connect(ui->ckbt_set_record, &QPushButton::clicked, this, &HomeWidget::onSetRecordChange);
    connect(ui->ckbt_set_audio, &QPushButton::clicked, this, &HomeWidget::onSetAudioChange);
    connect(ui->ckbt_set_vedio, &QPushButton::clicked, this, &HomeWidget::onSetVideoChange);
    connect(ui->ckbt_set_feedback, &QPushButton::clicked, this, &HomeWidget::onSetFeedBackChange);
    connect(ui->ckbt_set_about, &QPushButton::clicked, this, &HomeWidget::onSetAboutChange);
    connect(m_audioPage, &AudioSettingsPage::clickMediaManual, this,
            [this](ZkMediaManualType type) { onSetMediaManualChange(type); });
    connect(m_videoPage, &VideoSettingsPage::clickMediaManual, this,
            [this](ZkMediaManualType type) { onSetMediaManualChange(type); });
    // The manual page serves both audio and video and returns to the page that matches its type;
    // another type leaves it open.
    connect(m_mediaManualPage, &MediaManualSettingPage::mediaManualBack, this, [this](ZkMediaManualType type) {
        if (type == ZkMediaManualAudio)
            onSetAudioChange();
        else if (type == ZkMediaManualVideo)
            onSetVideoChange();
    });
    connect(m_videoPage, &VideoSettingsPage::isFlip, this, &HomeWidget::onFlip);
    // From here on each change of the settings or outer page runs its handler, whether it came
    // from a click or from code.
    connect(ui->outStackedWidget, &QStackedWidget::currentChanged, this, &HomeWidget::onOutStackedWidgetPageChange);
    connect(ui->setStackedWidget, &QStackedWidget::currentChanged, this, &HomeWidget::onSetStackedWidgetChanged);
    connect(ui->ckbt_set_ai, &QPushButton::clicked, this, &HomeWidget::onSetAiVideoChange);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigCanUseVideoVirtualBackground, this,
            &HomeWidget::onCanUseVideoVirtualBackground);
    ui->ckbt_set_manager->hide();
}

void HomeWidget::_setGrayBorder(bool shown)
{
    ui->paddingWindowGray->setStyleSheet(QLatin1String(shown ? kGrayBorder : kNoGrayBorder));
}

void HomeWidget::changeBtnSelectedState(int type)
{
    const QList<QAbstractButton*> entries = {ui->ckbt_conf_join, ui->ckbt_conf_sharescreen, ui->ckbt_conf_sponsor,
                                             ui->ckbt_conf_host,  ui->ckbt_conf_live,        ui->ckbt_conf_me,
                                             ui->ckbt_conf_edu};
    // Type 2 checks ckbt_conf_sponsor and clears the other six. The last entry, at 6, has no value
    // in ConfStackIndex, so none of those values selects it.
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i == type);
}

void HomeWidget::onConfPageChange()
{
    _setGrayBorder(true);
    ui->outStackedWidget->setCurrentIndex(0);
    m_joinPage->loadAVDefaultSetting();
    // The first value is the module and the second the page inside the meetings module, which
    // stays as it was.
    emit sigStackCurrentIndexChanged(0, -1);
    // Reloaded even when another meetings page is on top, so the live page is fresh when the user
    // turns to it.
    m_myLivePage->reloadPage();
}

void HomeWidget::onAdressChange()
{
    // The contacts module is shown without the border; a finished page load can bring it back, as
    // set up in loadPage.
    _setGrayBorder(false);
    ui->outStackedWidget->setCurrentIndex(1);
    m_joinPage->loadAVDefaultSetting();
    UILogImpl("UI", 2, "[#2592332] %s", "onAdressChange");
    m_addressPage->refreshWeb();
    emit sigStackCurrentIndexChanged(1, -1);
}

void HomeWidget::onFolderChange()
{
    // Puts the normal picture back in place of the unread one, since the user is now looking at
    // the folder.
    ui->ckbt_folder->setIcon(QStringLiteral(":/res/FolderPage/menu_share_center_normal.png"));
    _setGrayBorder(false);
    ui->outStackedWidget->setCurrentIndex(2);
    m_joinPage->loadAVDefaultSetting();
    m_folderPage->updatePage(false);
    emit sigStackCurrentIndexChanged(2, -1);
    // Opening the folder counts as having seen the recordings reminder's details.
    if (!m_folderOpened) {
        m_folderOpened = true;
        // Sent at most once in the life of this window, because the flag is set just before it.
        // The first two values are the choices remembered from the reminder.
        KorvSdkAdaptor::getInstance()->nearExpireVodNoticeRequest(m_expiryAcknowledged, m_expiryNotThisWeek, true);
    }
}

void HomeWidget::onSetChange()
{
    _setGrayBorder(true);
    ui->outStackedWidget->setCurrentIndex(3);
    m_joinPage->loadAVDefaultSetting();
    emit sigStackCurrentIndexChanged(3, -1);
}

void HomeWidget::onConfJoinChange()
{
    ui->confStackedWidget->setCurrentIndex(ConfJoin);
    KorvSdkAdaptor::getInstance()->requestingTheLatestMeetingInterFace();
    m_joinPage->loadAVDefaultSetting();
    // The checked state is set from here, so it stays right when the slot is called from code
    // instead of by a click.
    changeBtnSelectedState(ConfJoin);
    emit sigStackCurrentIndexChanged(-1, ConfJoin);
    ZkStatisticsManager::instance()->report(QStringLiteral("joinMeeting"));
}

void HomeWidget::onStartMeetingChange()
{
    // A click on the menu finds the window active and skips this. A call from elsewhere may find
    // it hidden or minimized and brings it back, unless a meeting window is open.
    if (!isActiveWindow() && !_meetingWindow) {
        showNormal();
        setWindowState(Qt::WindowActive);
    }
    ui->confStackedWidget->setCurrentIndex(ConfStart);
    changeBtnSelectedState(ConfStart);
    emit sigStackCurrentIndexChanged(-1, ConfStart);
    ZkStatisticsManager::instance()->report(QStringLiteral("startMeeting"));
}

void HomeWidget::onHostMeetingChange()
{
    ui->confStackedWidget->setCurrentIndex(ConfHost);
    changeBtnSelectedState(ConfHost);
    emit sigStackCurrentIndexChanged(-1, ConfHost);
    ZkStatisticsManager::instance()->report(QStringLiteral("hostMeeting"));
}

void HomeWidget::onMyLiveChange()
{
    ui->confStackedWidget->setCurrentIndex(ConfMyLive);
    // The key ends in the user id, so each account has its own mark. A stored "1" keeps the dot
    // hidden when loadAVDefaultSetting checks it later.
    ZkCache::instance()->set(QStringLiteral("1"), ZkCacheKey::liveRedPoint()
                                                      + QString::number(KorvSdkAdaptor::getInstance()->getUserId()));
    ui->live_L->hide();
    changeBtnSelectedState(ConfMyLive);
    emit sigStackCurrentIndexChanged(-1, ConfMyLive);
    m_myLivePage->reloadPage();
    ZkStatisticsManager::instance()->report(QStringLiteral("newLive"));
}

void HomeWidget::onMyConfChange()
{
    ui->confStackedWidget->setCurrentIndex(ConfMyMeetings);
    ui->schedule_L->hide();
    changeBtnSelectedState(ConfMyMeetings);
    emit sigStackCurrentIndexChanged(-1, ConfMyMeetings);
    // Reloads on each visit, so the list is not left from an earlier one.
    m_myMeetingsPage->reloadPage();
    ZkStatisticsManager::instance()->report(QStringLiteral("schedule"));
}

void HomeWidget::onSetCommonChange()
{
    // Switches by page pointer, so the position in the stack does not matter here. The page's own
    // refresh follows from currentChanged in onSetStackedWidgetChanged; choosing the page already
    // shown emits nothing and refreshes nothing.
    ui->setStackedWidget->setCurrentWidget(m_commonSettingsPage);
}

void HomeWidget::onSetMeetingChange()
{
    ui->setStackedWidget->setCurrentWidget(m_conferencePage);
}

void HomeWidget::onSetRecordChange()
{
    ui->setStackedWidget->setCurrentWidget(m_recordPage);
}

void HomeWidget::onSetAudioChange()
{
    // Also reached from the manual page's back button; the change signal then reloads the audio
    // defaults.
    ui->setStackedWidget->setCurrentWidget(m_audioPage);
}

void HomeWidget::onSetVideoChange()
{
    ui->setStackedWidget->setCurrentWidget(m_videoPage);
}

void HomeWidget::onSetMediaManualChange(int type)
{
    ui->setStackedWidget->setCurrentWidget(m_mediaManualPage);
    // The one page holds both manuals, so the type picks the audio or the video side. It travels
    // as an int and is cast back here.
    m_mediaManualPage->setCurrentStackWidget(ZkMediaManualType(type));
}

void HomeWidget::onSetFeedBackChange()
{
    ui->setStackedWidget->setCurrentWidget(m_feedbackPage);
}

void HomeWidget::onSetAboutChange()
{
    ui->setStackedWidget->setCurrentWidget(m_aboutPage);
}

void HomeWidget::onFlip(bool flipflag)
{
    // Called at start with the stored setting and later by the video page when the user changes
    // it.
    KorvSdkAdaptor::getInstance()->setLocalPreviewFlip(flipflag);
}

void HomeWidget::onOutStackedWidgetPageChange(const int& index)
{
    // The common page is concerned only while it is the current settings page. Position 3 of the
    // outer stack is the settings module.
    if (ui->setStackedWidget->currentIndex() != 0)
        return;
    if (index == 3)
        m_commonSettingsPage->commonSettingViewAppear();
    else
        m_commonSettingsPage->commonSettingViewDisappear();
}

void HomeWidget::onSetStackedWidgetChanged(const int& index)
{
    QWidget* current = ui->setStackedWidget->currentWidget();
    if (current == m_commonSettingsPage)
        m_commonSettingsPage->commonSettingViewAppear();
    else if (current == m_audioPage)
        m_audioPage->reloadAudioDefault();
    else if (current == m_videoPage)
        m_videoPage->reloadVideoDefault();
    // The handler receives only the new index, so the old one is remembered here. A move from 1 to
    // 2 first lets the conference page send its changes and then lets the record page load its
    // own.
    const int previous = m_previousSettingsIndex;
    // Pages that send their changes when left and reload them when shown.
    if (previous == 1 && index != 1)
        m_conferencePage->pageWillDisappear();
    if (previous != 1 && index == 1)
        m_conferencePage->pageWillAppear();
    if (previous == 2 && index != 2)
        m_recordPage->pageWillDisappear();
    if (previous != 2 && index == 2)
        m_recordPage->pageWillAppear();
    // Must stay last, because the tests above compare against the old value.
    m_previousSettingsIndex = index;
}

void HomeWidget::loadAVDefaultSetting()
{
    m_joinPage->loadAVDefaultSetting();
    const QString key = ZkCacheKey::liveRedPoint() + QString::number(KorvSdkAdaptor::getInstance()->getUserId());
    // Only a stored "0" shows the dot; other values hide it.
    const bool hidden = ZkCache::instance()->getString(key) != QLatin1String("0");
    // Places the dot 36 pixels before the button's right edge: a button at x 0 that is 200 wide
    // puts it at 164.
    ui->live_L->move(ui->ckbt_conf_live->x() + ui->ckbt_conf_live->width() - 36,
                     (ui->ckbt_conf_live->height() - ui->live_L->height()) / 2);
    ui->live_L->setVisible(!hidden);
}

bool HomeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Type(ZkEventTypeAwake)) {
        auto* awake = dynamic_cast<ZkAwakeEvent*>(event);
        if (awake) {
            // Qt still owns the delivered event, so a copy is kept; reset frees the one kept
            // before.
            m_awakeEvent.reset(static_cast<ZkAwakeEvent*>(awake->copy()));
            handleScheme();
        }
    }
    if (watched == ui->confList
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The time is taken from a release to the next press, so holding the button down does
            // not use it up.
            if (event->type() == QEvent::MouseButtonRelease) {
                m_rightClickTimer.restart();
            } else if (m_rightClickCount == 0) {
                m_rightClickCount = 1;
            } else if (m_rightClickTimer.isValid() && m_rightClickTimer.elapsed() <= kRightClickGapMs) {
                // The first press sets the count to 1, the second makes it 2, and the third makes
                // it 3, which passes the test, clears the count and turns debugging on. A press
                // that comes too late is not counted.
                if (++m_rightClickCount > 2) {
                    m_rightClickCount = 0;
                    ZkConfig::enableWebViewDebugging();
                    UILogImpl("UI", 2, "%s enableWebViewDebugging", "eventFilter");
                }
            }
            // Right presses and releases are eaten, so the menu list does not react to them; other
            // buttons go on as usual.
            return true;
        }
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void HomeWidget::onTitleDoubleClicked(bool leftClick)
{
    if (leftClick)
        return;
    // The echo canceller's debug switch has no menu entry: a right or middle double click.
    if (!m_aceDialog) {
        // Made once, on first use, and kept for later calls. It has no parent, so the destructor
        // frees it.
        m_aceDialog = new ACEStatisticsDialog(nullptr, ZkConfig::appDataDirectory());
        connect(m_aceDialog, &ACEStatisticsDialog::sigEnableAudioDump, KorvSdkAdaptor::getInstance(),
                &KorvSdkAdaptor::enableAudioDump);
    }
    m_aceDialog->show();
}

void HomeWidget::paintEvent(QPaintEvent* event)
{
    BaseFramelessWidget::paintEvent(event);
    // Without a compositor, or on Wayland, the strip behind the module bar is painted here in the
    // bar's blue.
    if (!ZkHDPIScaling::isCompositionEnabled() || ZkSystemInfo::isWayland()) {
        QPainter painter(this);
        // A rectangle built from two points includes both: for a bar 64 wide it covers x 0 to 64,
        // which is 65 pixels, down to the last row of the window.
        painter.fillRect(QRect(QPoint(0, 0), QPoint(ui->moduleBar->width(), height() - 1)), QColor(56, 118, 255));
    }
}

void HomeWidget::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    UILogImpl("UI", 2, "home resize event: (%d,%d)", width(), height());
}

void HomeWidget::closeEvent(QCloseEvent* event)
{
    Q_UNUSED(event);
    // Reached by a real close, not by bt_close. The event is left accepted, so the close goes
    // ahead.
    m_commonSettingsPage->closeReady();
}

void HomeWidget::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    // Refreshed at each show, so a picture changed while the window was hidden is up to date.
    ui->widget_head->updateUserPhoto();
    _showPendingReminder();
}

void HomeWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    // Logged for each change event, such as activation or a new font, so a line here does not by
    // itself mean that the window was minimized.
    UILogImpl("UI", 2, "home widget windows state,is Min:%d", int(isMinimized()));
}
