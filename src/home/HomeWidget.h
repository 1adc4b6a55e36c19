#pragma once

#include "home/FirstVideoDialog.h"
#include "home/ScheduleMeetingDialog.h"
#include "home/ZkRejoinConfDialog.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/ZkHomeWindow.h"
#include "ui/widgets/JoinMeetingNotice.h"
#include "ui/widgets/ZkDialog.h"

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class ACEStatisticsDialog;
class AboutSettingsPage;
class AddressBookPage;
class AudioSettingsPage;
class CommonSettingsPage;
class ConferenceSettingsPage;
class FeedbackSettingsPage;
class FolderPage;
class ManagerSettingPage;
class MediaManualSettingPage;
class RecordSettingsPage;
class VideoSettingsPage;
class ZkAIVideoSetting;
class HostMeetingPage;
class JoinMeetingPage;
class MyLivePage;
class MyMeetingsPage;
class NoticeCenterWeb;
class ShareScreenPage;
class StartMeetingPage;
class QPushButton;
class QTimer;
class ZkAwakeEvent;
class ZkMeetingWindow;

namespace Ui {
class HomeWidget;
}

// The kind of a request from the share-screen page.
enum MeetingStartType
{
    MeetingStartTypeStart = 0,
    MeetingStartTypeRefused = 1,
};
Q_DECLARE_METATYPE(MeetingStartType)

// The main window of a signed-in user: the module bar, the meetings and
// settings menus with their page stacks, and every road into a meeting. It
// owns the meeting window it created while that meeting lasts, takes over
// again at the meeting's end, and gives way to a login window on sign-out or
// a forced offline.
class HomeWidget : public ZkHomeWindow
{
    Q_OBJECT

public:
    explicit HomeWidget(QWidget* parent = nullptr);
    ~HomeWidget() override;

    void loadAVDefaultSetting() override;
    void scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info) override;
    const KorvSDK::ZkScheduleMeetingInfo& lastScheduledMeeting() const { return m_lastScheduledMeeting; }

    // Reached by tests and by the shell.
    Ui::HomeWidget* form() const { return ui; }
    JoinMeetingPage* joinPage() const { return m_joinPage; }
    StartMeetingPage* startPage() const { return m_startPage; }
    ShareScreenPage* shareScreenPage() const { return m_shareScreenPage; }
    AddressBookPage* addressBookPage() const { return m_addressPage; }
    FolderPage* folderPage() const { return m_folderPage; }
    HostMeetingPage* hostPage() const { return m_hostPage; }
    JoinMeetingNotice* currentNotice() const { return m_notice; }
    CommonSettingsPage* commonSettingsPage() const { return m_commonSettingsPage; }
    ConferenceSettingsPage* conferenceSettingsPage() const { return m_conferencePage; }
    RecordSettingsPage* recordSettingsPage() const { return m_recordPage; }
    AudioSettingsPage* audioSettingsPage() const { return m_audioPage; }
    MediaManualSettingPage* mediaManualSettingPage() const { return m_mediaManualPage; }
    AboutSettingsPage* aboutSettingsPage() const { return m_aboutPage; }
    ZkMeetingWindow* meetingWindow() const { return _meetingWindow; }
    MyMeetingsPage* myMeetingsPage() const { return m_myMeetingsPage; }
    MyLivePage* myLivePage() const { return m_myLivePage; }
    ZkDialog* removedByHostNotice() const { return m_removedNotice; }
    ZkRejoinConfDialog* rejoinDialog() const { return m_rejoinDialog; }
    QWidget* cover() const { return m_cover; }
    ZkDialog* accountAlert() const { return m_accountAlert; }
    ScheduleMeetingDialog* reminder() const { return m_reminder; }
    ACEStatisticsDialog* audioDumpDialog() const { return m_aceDialog; }
    FirstVideoDialog* firstVideoDialog() const { return m_firstVideoDialog; }
    NoticeCenterWeb* noticeListWindow() const { return m_noticeList; }
    NoticeCenterWeb* announcementPopup() const { return m_noticePopup; }
    NoticeCenterWeb* spareNoticeDetail() const { return m_noticeDetail; }
    ZkDialog* recordingsExpiryDialog() const { return m_expiryDialog; }
    bool bannerShowsUpgrade() const { return m_bannerShowsUpgrade; }
    QString roomNumber() const { return m_roomNumber; }
    QString roomPassword() const { return m_roomPassword; }
    QString roomName() const { return m_roomName; }
    bool uploadLogPending() const { return m_uploadLogPending; }
    int previousSettingsIndex() const { return m_previousSettingsIndex; }

    // The console address for a host-console answer, with the pending ids put in.
    QString hostConsoleUrl(const QString& url) const;
    // The process-wide time of the last rejoin or rejoin question.
    static void resetLastRejoinTime();

signals:
    void sigMeetingEnd();
    void sigStackCurrentIndexChanged(int outStackIndex = -1, int confStackIndex = -1);

public slots:
    // A wrong picture or a failed avatar upload.
    void showEditedPhotoDialog();
    void onStartMeeting(const QString& callNumber);
    // A meeting started or hosted from an embedded page.
    void onStartScheduleMeeting(const QString& callNumber, const QString& sceduleEventId);
    void onStartMyMeeting(const QString& callNumber, const QString& sceduleEventId, const QString& startTime);
    void onAddressMeeting(const QString& callNumber, const QString& sceduleEventId, const QString& pwd,
                          const QString& startTime = QString());
    void onStartShareScreenMeeting(const QString& callNUmber, MeetingStartType type);
    void onStartMeetingFromMyLive(const QString& callNumber, const QString& liveId, const QString& liveManagerUrl);
    void onCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name);
    void onMyLiveOpenMeetingControl(const QString& requestUrl);
    void onHostMeetingUrl(const QString& url);
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& callStateInfo);
    void onMeetingEnd(const QString& reason);
    void onConfConfigCallback(const KorvSDK::ZkCloudMeetingRoomResult& result);
    void onkicKout(int code);
    void onLogout();
    void onOutStackedWidgetPageChange(const int& index);
    void onSetStackedWidgetChanged(const int& index);
    void onConfPageChange();
    void onAdressChange();
    void onFolderChange();
    void onSetChange();
    void onConfJoinChange();
    void onStartMeetingChange();
    void onHostMeetingChange();
    void onMyConfChange();
    void onMyLiveChange();
    void onSetCommonChange();
    void onSetMeetingChange();
    void onSetRecordChange();
    void onSetAudioChange();
    void onSetMediaManualChange(int type);
    void onSetVideoChange();
    void onSetFeedBackChange();
    void onSetAboutChange();
    void onFlip(bool flipflag);
    void onCallInvited(const KorvSDK::ZkCallInfo& info);
    void onInvitedToMeeting(const QString& callNumber, const QString& displayName);
    void onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info);
    void onUserAcceptSchemeMeeting();
    void onCloseLive();
    void onLiveEnd();
    void onTitleDoubleClicked(bool leftClick) override;
    void autoUplodAudioLog();
    void onUplogCallback(bool isSuccess);
    void handleScheme();
    void _meetingResume();
    // Confirm that an invitation is on the clipboard.
    void onScheduleEvent(KorvSDK::ZkScheduleEvent event, bool live);
    void showJoinLinkDialog(const QString& link);
    void showJoinTextDialog();
    // The banner row of every module page: an upgrade face and a lost-connection face.
    void showHideWarning(bool show);
    void showDetailUpgradeDialog();
    void onUpgradeVersionCheckResult(bool isNeedUpgrad) override;
    void onDownloadState(int state) override;
    void onLoadUpgradeState(bool close) override;
    void onUpgradeStateChange(int state) override;
    void onShowManualCopyUrl() override;
    void onAboutLoadUpgradeState() override;
    void onNetworkStateChanged(bool connected);
    void on_ckbt_set_manager_clicked();
    // The client configuration: the meetings menu's entries, the name lock,
    // and once per sign-in an alert about the account's password.
    void onSigClientConfigResult(const KorvSDK::ZkClientConfigResult& config);
    // The SDK allows video effects: the settings entry of the effects panel shows.
    void onCanUseVideoVirtualBackground(bool canUse);
    // The video-effects panel, built on first use and kept in the settings stack.
    void onSetAiVideoChange();
    void onAccountStatusDidUpdated(const KorvSDK::ZkClientConfigResult& accountStatus);
    // The first-video invitation of a public deployment, once per user.
    void onRefreshUIFeatures();
    void presentFirstVideoDialog();
    void presentAVDefaultGuideDialog();
    void goCall188(bool onlyCloseCover);
    void delayDoAction();
    // The notice centre, where the edition enables it: the unread mark, the
    // notice list, announcements popping up, one window per opened notice,
    // and the reminder of cloud recordings about to be deleted.
    void onNoticeChange();
    void onOpenNotificationCenter();
    void onReceiveNotificationMsg(const QString& jsonStr);
    void onUnreadNotificationMsgsCountResponse(int unreadNum, const QString& jsonStr);
    void onAnnouncementWebHeight(int height);
    void onNearExpiredVodNotice(const QString& name, int count, int cleanDays, bool popupNotice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _wireAvatar();
    void loadPage();
    // The service's my-meetings and live pages, with their roads into meetings.
    void _loadWebPages();
    void initPageChange();
    void changeBtnSelectedState(int type);
    void _setGrayBorder(bool shown);
    void _retitle();
    void _applyOwnTexts();

    // The steps every road into a meeting shares.
    void _prepare();
    bool _ensureMeetingWindow(bool contentOnly);
    void _hookUp();
    QString _passwordFor(const QString& number, const QString& ownPassword) const;
    bool _isOwnRoomByUid(const QString& number) const;
    void _deleteCompereWindow();
    void _handOverCompereWindow();
    void _showRemovedByHostNotice();
    void _askToRejoin(const QString& number);
    void _forgetAccount();
    void _showCopyNotice(const QString& text, const QSize& size);
    void _showPendingReminder();
    void _closeReminder();
    QList<QWidget*> _bannerRows() const;
    QList<QPushButton*> _bannerTexts() const;
    QList<QPushButton*> _bannerIcons() const;
    void _initBanners();
    void _connectBannerIcons();
    void _setBannerFace(bool upgrade);
    bool _prepareAccountAlert(const QString& subTitle, const QString& message);
    void _closeAccountAlert();
    void _showPasswordWillExpiredAlert();
    void _showInitPasswdReLoginAlert();
    void _showNeedReLoginAlert();
    void _showSignOutAlert(const QString& message);
    void _initNoticeCentre();
    void _showNoticeCenterIndicator(bool unread);
    void _showNoticeWindow(QWidget* window);
    void _forwardToNoticeList(const QString& notice);
    void _popUpAnnouncementLater(const QString& notice, int unreadNum);
    void _receiveNoticeDetail(const QString& msg);
    void _noticesAfterMeeting();
    void _hideNoticeWindows();
    void _closeNearExpiredVodDialog();
    void _openFolderForExpiringRecordings();

    Ui::HomeWidget* ui = nullptr;
    ZkMeetingWindow* _meetingWindow = nullptr;
    AddressBookPage* m_addressPage = nullptr;
    FolderPage* m_folderPage = nullptr;
    JoinMeetingPage* m_joinPage = nullptr;
    ShareScreenPage* m_shareScreenPage = nullptr;
    StartMeetingPage* m_startPage = nullptr;
    HostMeetingPage* m_hostPage = nullptr;
    MyLivePage* m_myLivePage = nullptr;
    MyMeetingsPage* m_myMeetingsPage = nullptr;
    CommonSettingsPage* m_commonSettingsPage = nullptr;
    ConferenceSettingsPage* m_conferencePage = nullptr;
    RecordSettingsPage* m_recordPage = nullptr;
    AudioSettingsPage* m_audioPage = nullptr;
    VideoSettingsPage* m_videoPage = nullptr;
    MediaManualSettingPage* m_mediaManualPage = nullptr;
    FeedbackSettingsPage* m_feedbackPage = nullptr;
    AboutSettingsPage* m_aboutPage = nullptr;
    ManagerSettingPage* m_managerPage = nullptr;
    ZkAIVideoSetting* m_aiVideoPage = nullptr;
    QPointer<ZkDialog> m_removedNotice;
    QPointer<JoinMeetingNotice> m_notice;
    QPointer<ZkDialog> m_accountAlert;
    QPointer<ScheduleMeetingDialog> m_reminder;
    bool m_reminderPending = false;
    ACEStatisticsDialog* m_aceDialog = nullptr;
    QPointer<FirstVideoDialog> m_firstVideoDialog;
    QPointer<ZkRejoinConfDialog> m_rejoinDialog;
    QWidget* m_cover = nullptr;
    QTimer* m_preSalesTimer = nullptr;
    bool m_firstDisconnection = true;
    bool m_bannerShowsUpgrade = true;
    int m_previousSettingsIndex = 0;
    QString m_roomName;
    QString m_roomNumber;
    QString m_roomPassword;
    bool m_uploadLogPending = false;
    bool m_shareAborted = false;
    bool m_compereFromLive = false;
    QString m_liveId;
    QString m_compereScheduledId;
    std::unique_ptr<ZkAwakeEvent> m_awakeEvent;
    QElapsedTimer m_rightClickTimer;
    int m_rightClickCount = 0;
    KorvSDK::ZkScheduleMeetingInfo m_lastScheduledMeeting;
    // The notice centre's windows and state; none of it exists where the
    // edition has no notice centre.
    NoticeCenterWeb* m_noticeList = nullptr;
    NoticeCenterWeb* m_noticePopup = nullptr;
    NoticeCenterWeb* m_noticeDetail = nullptr;
    bool m_firstUnreadCount = true;
    bool m_announcementPending = false;
    QString m_pendingAnnouncement;
    bool m_announcementHeldInMeeting = false;
    bool m_unreadInMeeting = false;
    QPointer<ZkDialog> m_expiryDialog;
    bool m_expiryAcknowledged = false;
    bool m_expiryNotThisWeek = false;
    bool m_expiryViewDetails = false;
    bool m_folderOpened = false;
    bool m_kickedOut = false;
};
