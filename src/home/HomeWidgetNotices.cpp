/*
 * Brings notices from the SDK to the user through web windows, the icon of the notice button and a
 * dialog about expiring recordings. _initNoticeCentre must run first, since it creates the windows
 * and makes the connections. An announcement is stored in m_pendingAnnouncement until an unread
 * count arrives; then the popup is sized and given its text, and it is shown when H5Manager
 * reports the page height. Other messages go to the list if it is open, or else mark the button.
 * _noticesAfterMeeting catches up on what a meeting held back.
 */
#include "home/HomeWidget.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "web/FolderPage.h"
#include "web/H5Manager.h"
#include "web/NoticeCenterWeb.h"

#include "ui_HomeWidget.h"

#include <QTimer>

namespace {
constexpr int kNoticePopupWidth = 420;
constexpr int kNoticeShowDelayMs = 100;
// Pages need this long to load before a notice can be handed to them.
constexpr int kNoticeMessageDelayMs = 2000;
constexpr int kDetailDeleteDelayMs = 2000;
constexpr int kExpiryDialogDelayMs = 2000;

const char kNoticeUnreadIcon[] = ":/res/SettingsPage/menu_notice_unread.png";
const char kNoticeNormalIcon[] = ":/res/SettingsPage/menu_notice_normal.png";
const char kFolderUnreadIcon[] = ":/res/FolderPage/menu_share_center_unread.png";
const char kFolderNormalIcon[] = ":/res/FolderPage/menu_share_center_normal.png";

QString noticeListTitle()
{
    return QStringLiteral("消息中心");
}
} // namespace

// If the login window configuration turns the notice centre off, this returns before any window or
// connection exists. That is why _noticesAfterMeeting and _hideNoticeWindows check the window
// pointers.
void HomeWidget::_initNoticeCentre()
{
    if (!ConfigurationManager::getInstance()->getLoginWindowConfig()->showNoticeCenter) {
        ui->ckbt_notice->hide();
        return;
    }
    m_noticeList = new NoticeCenterWeb(this);
    m_noticeList->hideLoading();
    m_noticeList->hide();
    m_noticePopup = new NoticeCenterWeb(this);
    m_noticePopup->resize(kNoticePopupWidth, 0);
    m_noticePopup->loadNotice(QStringLiteral("公告"), NoticeUrlAnnouncement);
    m_noticePopup->hide();
    m_noticeDetail = new NoticeCenterWeb(this);
    m_noticeDetail->hide();
    for (NoticeCenterWeb* window : {m_noticeList, m_noticePopup, m_noticeDetail})
        connect(window, &NoticeCenterWeb::sigCloseAction, window, &QWidget::hide);
    connect(m_noticeList, &NoticeCenterWeb::onReceiveH5Msg, this, &HomeWidget::_receiveNoticeDetail);
    connect(m_noticePopup, &NoticeCenterWeb::onReceiveH5Msg, this, &HomeWidget::_receiveNoticeDetail);
    connect(ui->ckbt_notice, &QPushButton::clicked, this, &HomeWidget::onNoticeChange);

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigReceiveNotificationMsg, this, &HomeWidget::onReceiveNotificationMsg);
    connect(sdk, &KorvSdkAdaptor::sigGetUnreadNotificationMsgsCountResponse, this,
            &HomeWidget::onUnreadNotificationMsgsCountResponse);
    connect(sdk, &KorvSdkAdaptor::sigNearExpiredVodNotice, this, &HomeWidget::onNearExpiredVodNotice);
    H5Manager* pages = H5Manager::getInstance();
    connect(pages, &H5Manager::sigAnnouncementWebHeight, this, &HomeWidget::onAnnouncementWebHeight);
    connect(pages, &H5Manager::sigOpenNotificationCenter, this, &HomeWidget::onOpenNotificationCenter);
    _showNoticeCenterIndicator(false);
    // The first answer that carries a notice also pops it up, see
    // onUnreadNotificationMsgsCountResponse.
    sdk->getUnreadNotificationMsgsCount();
    // All three answers of the expiry dialog start as no: acknowledged, not this week, view
    // details.
    sdk->nearExpireVodNoticeRequest(false, false, false);
}

void HomeWidget::_showNoticeCenterIndicator(bool unread)
{
    ui->ckbt_notice->setIcon(QLatin1String(unread ? kNoticeUnreadIcon : kNoticeNormalIcon));
    ui->ckbt_notice->forceRefreshDisplay();
}

void HomeWidget::_showNoticeWindow(QWidget* window)
{
    ZkFramelessHelper::moveToFrameLessCenter(window, this);
    window->show();
    window->activateWindow();
    window->raise();
}

void HomeWidget::_forwardToNoticeList(const QString& notice)
{
    QTimer::singleShot(kNoticeMessageDelayMs, this, [this, notice] { m_noticeList->sendMessage(notice); });
}

void HomeWidget::onNoticeChange()
{
    _showNoticeCenterIndicator(false);
    m_noticeList->loadNotice(noticeListTitle(), NoticeUrlList);
    QTimer::singleShot(kNoticeShowDelayMs, this, [this] { _showNoticeWindow(m_noticeList); });
}

// The popup gives way to the list. An open list is just reloaded; a hidden one also clears the
// unread mark and is shown after the delay. The load below still runs before that show, because
// the timer fires from the event loop.
void HomeWidget::onOpenNotificationCenter()
{
    m_noticePopup->hide();
    if (m_noticeList->isHidden()) {
        _showNoticeCenterIndicator(false);
        QTimer::singleShot(kNoticeShowDelayMs, this, [this] { _showNoticeWindow(m_noticeList); });
    }
    m_noticeList->loadNotice(noticeListTitle(), NoticeUrlList);
}

void HomeWidget::onReceiveNotificationMsg(const QString& jsonStr)
{
    UILogImpl("UI", 2, "%s = %s", "onReceiveNotificationMsg", jsonStr.toUtf8().constData());
    const bool listShown = m_noticeList->isVisible();
    if (NoticeCenterWeb::isAnnounceNotice(jsonStr)) {
        // The existence of _meetingWindow is enough here, whereas ordinary messages below also ask
        // whether it is visible. A later announcement in the same meeting replaces the stored one.
        if (_meetingWindow) {
            // It pops up once the meeting is over.
            m_announcementHeldInMeeting = true;
            m_pendingAnnouncement = jsonStr;
            if (listShown)
                _forwardToNoticeList(jsonStr);
            return;
        }
        if (m_noticePopup->isVisible() || listShown) {
            if (listShown)
                _forwardToNoticeList(jsonStr);
            return;
        }
        // The flag must be set before the request, so that the answer is taken as the go-ahead for
        // this announcement and supplies its unread count.
        m_announcementPending = true;
        m_pendingAnnouncement = jsonStr;
        KorvSdkAdaptor::getInstance()->getUnreadNotificationMsgsCount();
        return;
    }
    if (listShown) {
        _forwardToNoticeList(jsonStr);
        return;
    }
    // The button is marked now, and the flag makes _noticesAfterMeeting mark it again when the
    // meeting is over.
    if (_meetingWindow && _meetingWindow->isVisible())
        m_unreadInMeeting = true;
    _showNoticeCenterIndicator(true);
}

// With 3 unread notices, further is 2; with 0 it stays 0 instead of becoming -1. Nothing is shown
// here: onAnnouncementWebHeight does that.
void HomeWidget::_popUpAnnouncementLater(const QString& notice, int unreadNum)
{
    // The page offers the further unread notices besides the one it shows.
    const int further = unreadNum > 0 ? unreadNum - 1 : unreadNum;
    QTimer::singleShot(kNoticeMessageDelayMs, this, [this, notice, further] {
        m_noticePopup->resize(kNoticePopupWidth, m_noticePopup->getWidgetHeight(notice, further));
        m_noticePopup->sendMessage(notice);
    });
}

// An answer awaited by a pending announcement is used up by it and leaves the button icon alone.
// Other answers set the icon from the count.
void HomeWidget::onUnreadNotificationMsgsCountResponse(int unreadNum, const QString& jsonStr)
{
    if (m_announcementPending) {
        m_announcementPending = false;
        _popUpAnnouncementLater(m_pendingAnnouncement, unreadNum);
        return;
    }
    // An empty notice leaves m_firstUnreadCount set, so a later answer that carries one can still
    // pop up.
    if (m_firstUnreadCount && !jsonStr.isEmpty()) {
        m_firstUnreadCount = false;
        _popUpAnnouncementLater(jsonStr, unreadNum);
    }
    _showNoticeCenterIndicator(unreadNum > 0);
}

// The height is only logged, as _popUpAnnouncementLater has already sized the popup. The signal
// serves as the cue to show it.
void HomeWidget::onAnnouncementWebHeight(int height)
{
    UILogImpl("UI", 2, "%s show %d", "onAnnouncementWebHeight", height);
    QTimer::singleShot(kNoticeShowDelayMs, this, [this] { _showNoticeWindow(m_noticePopup); });
}

// Each message gets a window of its own, so several details can be open side by side.
void HomeWidget::_receiveNoticeDetail(const QString& msg)
{
    auto* detail = new NoticeCenterWeb(this);
    if (NoticeCenterWeb::isAnnounceNotice(msg))
        detail->loadNotice(QStringLiteral("公告"), NoticeUrlDetail);
    else
        detail->loadNotice(QStringLiteral("消息"), NoticeUrlDetail);
    QTimer::singleShot(kNoticeMessageDelayMs, detail, [detail, msg] { detail->sendMessage(msg); });
    _showNoticeWindow(detail);
    connect(detail, &NoticeCenterWeb::sigCloseAction, detail, [detail] {
        detail->close();
        // The window closes at once but is freed 2 seconds later. With detail as context, the
        // timer is dropped if its parent destroys it sooner.
        QTimer::singleShot(kDetailDeleteDelayMs, detail, &QObject::deleteLater);
    });
}

// A held announcement takes the same route as a fresh one, through the unread count, but only if
// neither popup nor list is on screen. Its held flag is cleared either way.
void HomeWidget::_noticesAfterMeeting()
{
    if (!m_noticeList)
        return;
    if (m_announcementHeldInMeeting) {
        m_announcementHeldInMeeting = false;
        if (m_noticePopup->isHidden() && m_noticeList->isHidden()) {
            m_announcementPending = true;
            KorvSdkAdaptor::getInstance()->getUnreadNotificationMsgsCount();
        }
    }
    if (m_unreadInMeeting) {
        m_unreadInMeeting = false;
        _showNoticeCenterIndicator(true);
    }
}

void HomeWidget::_hideNoticeWindows()
{
    for (NoticeCenterWeb* window : {m_noticeList, m_noticePopup, m_noticeDetail}) {
        if (window && window->isVisible())
            window->hide();
    }
}

// A count of 1 or more marks the folder button; the dialog needs popupNotice as well.
void HomeWidget::onNearExpiredVodNotice(const QString& name, int count, int cleanDays, bool popupNotice)
{
    if (count >= 1)
        ui->ckbt_folder->setIcon(QLatin1String(kFolderUnreadIcon));
    if (!popupNotice)
        return;
    QTimer::singleShot(kExpiryDialogDelayMs, this, [this, name, count, cleanDays] {
        if (!m_expiryDialog) {
            auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, this, false);
            dialog->form()->titleBar->hide();
            dialog->setSubTitle(tr("录制文件即将到期提醒"));
            // Untranslated, the name Sync with count 3 and cleanDays 7 gives “Sync”等3个文件将于7天后到期,
            // followed by the advice to download.
            dialog->setMessage(QStringLiteral("“%1”").arg(name) + tr("等") + QString::number(count) +
                               tr("个文件将于") + QString::number(cleanDays) +
                               tr("天后到期，到期后文件将被删除，若需保留文件请前往下载"));
            dialog->addButton(tr("我知道了"), ZkDialogButton::White);
            dialog->addButton(tr("查看详情"), ZkDialogButton::Blue);
            dialog->addCheckBox(tr("本周不再提醒"), ZkDialog::CheckBoxCustom2);
            connect(dialog, &ZkDialog::sigCheckBoxChange, this, [this](ZkDialog::CheckBoxType type, bool state) {
                if (type != ZkDialog::CheckBoxCustom2)
                    return;
                UILogImpl("UI", 2, "%s notThisWeek = %s", "onNearExpiredVodNotice", state ? "true" : "false");
                m_expiryNotThisWeek = state;
            });
            connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
                UILogImpl("UI", 2, "%s sign = %d", "onNearExpiredVodNotice", sign);
                if (m_expiryDialog)
                    m_expiryDialog->deleteClose();
                m_expiryDialog = nullptr;
                // Sign 0 counts as acknowledged, any other value as a wish to see the details.
                if (sign == 0)
                    m_expiryAcknowledged = true;
                else
                    m_expiryViewDetails = true;
                _closeNearExpiredVodDialog();
                if (m_expiryViewDetails)
                    _openFolderForExpiringRecordings();
            });
            connect(dialog, &ZkDialog::sigCloseAction, this, &HomeWidget::_closeNearExpiredVodDialog);
            m_expiryDialog = dialog;
        }
        m_expiryDialog->showCenter(this, false);
    });
}

// Closes no window itself: it reports the three answers to the SDK. Both a button click and the
// dialog's close signal lead here.
void HomeWidget::_closeNearExpiredVodDialog()
{
    KorvSdkAdaptor::getInstance()->nearExpireVodNoticeRequest(m_expiryAcknowledged, m_expiryNotThisWeek,
                                                              m_expiryViewDetails);
}

void HomeWidget::_openFolderForExpiringRecordings()
{
    // setChecked does not emit clicked, so the page is switched explicitly.
    ui->ckbt_folder->setChecked(true);
    ui->outStackedWidget->setCurrentIndex(2);
    m_folderPage->updatePage(true);
    ui->ckbt_folder->setIcon(QLatin1String(kFolderNormalIcon));
}
