// The home window's side of a meeting once it runs: its end, the rejoin
// offer, incoming calls, the own meeting room, and leaving the account.

#include "home/HomeWidget.h"

#include "app/ConfigurationManager.h"
#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkStatisticsManager.h"
#include "settings/AudioSettingsPage.h"
#include "home/HostMeetingPage.h"
#include "home/JoinMeetingPage.h"
#include "home/StartMeetingPage.h"
#include "home/ZkMeetingResume.h"
#include "home/ZkRejoinConfDialog.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToast.h"
#include "web/MyLivePage.h"
#include "sdk/KorvSdkText.h"

#include <QDateTime>
#include <QTimer>

namespace {
constexpr int kRemovedNoticeDelayMs = 1000;
constexpr int kKickOutDelayMs = 500;
// A forced offline with this code is an ordinary return to the login window.
constexpr int kKickOutPlainReturn = 4010;
constexpr int kKickOutAuthenticationFailed = 4003;
constexpr int kCallConnected = 0;
constexpr int kCallThirdState = 2;

qint64 g_lastRejoinTime = 0;

} // namespace

void HomeWidget::resetLastRejoinTime()
{
    g_lastRejoinTime = 0;
}

void HomeWidget::onMeetingEnd(const QString& reason)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->stopPlayWavfile();
    // A console opened during the meeting controls a meeting that is over.
    ZkWindowNavigator::instance()->closeHostConsole();
    m_hostPage->destroyCompereWindow();
    sdk->callHistory();
    UILogImpl("UI", 2, "Meeting: %s reason:%s==%p", "onMeetingEnd", reason.toUtf8().constData(),
              static_cast<void*>(_meetingWindow));
    sdk->stopCamera(1);
    sdk->stopAudioCapture();
    ZkCache::instance()->remove(QStringList{ZkCacheKey::currentConfNumber(), ZkCacheKey::currentConfTimestamp()});
    // Also when no meeting window is left: the share abort and an ended call invitation come here too.
    ZkWindowNavigator::instance()->closeCoChairDialog();
    UILogImpl("UI", 2, "[#isExiting=false] %s", "onMeetingEnd");
    if (_meetingWindow) {
        UILogImpl("UI", 2, "[#_meetingWindow] %s", "onMeetingEnd");
        ZkMeetingWindow* window = _meetingWindow;
        _meetingWindow = nullptr;
        disconnect(window, nullptr, this, nullptr);
        window->closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseByHome);
        UILogImpl("UI", 2, "[*_meetingWindow] %s", "onMeetingEnd");
        // A forced upgrade put off during the meeting comes back now.
        ZkWindowNavigator::instance()->setMeetingWindowShown(false);
    }
    UILogImpl("UI", 2, "[#_meetingWindow==null] %s, dormancy:%d", "onMeetingEnd", int(isSystemDormancy()));
    if (isSystemDormancy())
        showMinimized();
    else
        show();
    // A first-video invitation still open when the meeting began comes back with the window.
    if (m_firstVideoDialog)
        m_firstVideoDialog->show();
    emit sigMeetingEnd();
    presentAVDefaultGuideDialog();

    const QVariantMap map = QtJson::parse(reason).toMap();
    if (!map.isEmpty()) {
        const int code = map.value(QStringLiteral("errorCode")).toInt();
        if (code == 4115 || code == 8002)
            ZkToast::instance()->show(this, tr("连接号码无效，请核对后重新输入"), ZkToast::Info);
    }
    if (reason == QLatin1String("SIG:422")) {
        if (m_removedNotice) {
            m_removedNotice->close();
            m_removedNotice->deleteLater();
        }
        QTimer::singleShot(kRemovedNoticeDelayMs, this, &HomeWidget::_showRemovedByHostNotice);
    }
    m_joinPage->clearMeetingNumber();
    if (m_uploadLogPending) {
        sdk->AElogUpload();
        ZkToast::instance()->show(this, QStringLiteral("正在打包上传日志..."), ZkToast::Info);
    }
    _noticesAfterMeeting();
}

void HomeWidget::_showRemovedByHostNotice()
{
    // Fault mended: run in a modal loop of its own, a forced offline during the
    // notice deleted this window inside that loop, and the loop returned into a
    // deleted window (a crash). Window-modal instead; the notice goes with it.
    auto* notice = new ZkDialog(ZkDialog::DialogContentType(4), ZkDialog::DialogBottomType(0), this, false);
    notice->setObjectName(QStringLiteral("RemovedByHostNotice"));
    notice->setMessage(tr("您已被主持人移出会议"));
    notice->addButton(tr("确定"), ZkDialogButton::Style(1));
    notice->setFixedHeight(148);
    const QPointer<ZkDialog> guard(notice);
    connect(notice, &ZkDialog::clickedButton, this, [guard](int) {
        if (guard)
            guard->deleteClose();
    });
    m_removedNotice = notice;
    notice->setWindowModality(Qt::WindowModal);
    notice->showCenter(this, false);
}

void HomeWidget::onConfStateChanged(const KorvSDK::ZkCallStateInfo& callStateInfo)
{
    if (callStateInfo.callState == kCallThirdState) {
        if (m_myLivePage)
            m_myLivePage->closeH5Window();
        return;
    }
    if (callStateInfo.callState != kCallConnected)
        return;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (_meetingWindow) {
        const QString number = korvText(callStateInfo.remoteNumber);
        if (!sdk->getDeviceConfig().callRecovery || number.isEmpty() || number == ZkConfig::preSaleCustomerService()
            || number == ZkConfig::afterSaleCustomerService())
            return;
        ZkCache* cache = ZkCache::instance();
        cache->set(number, ZkCacheKey::currentConfNumber());
        cache->set(long(QDateTime::currentDateTime().toSecsSinceEpoch()), ZkCacheKey::currentConfTimestamp());
    }
    ZkStatisticsManager::instance()->reportConfStatus(ZkJoinDefaults::micMuted(false),
                                                      ZkJoinDefaults::cameraOff(false),
                                                      sdk->isMicMuted(), sdk->isCameraClosed());
}

void HomeWidget::_meetingResume()
{
    UILogImpl("UI", 2, "%s", "_meetingResume");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZkCache* cache = ZkCache::instance();
    ZkMeetingResume::Facts facts;
    facts.callRecovery = sdk->getDeviceConfig().callRecovery;
    facts.storedAccount = cache->getString(ZkCacheKey::meetingResumeAccount());
    facts.signedInAccount = sdk->signedInAccount().account;
    facts.meetingWindowOpen = _meetingWindow != nullptr;
    facts.lastTime = cache->getInt64(ZkCacheKey::meetingResumeLastTime(), 0);
    facts.now = QDateTime::currentSecsSinceEpoch();
    facts.number = cache->getString(ZkCacheKey::meetingResumeNum());
    facts.endReason = cache->getString(ZkCacheKey::meetingResumeEndReason());
    facts.lastRejoin = g_lastRejoinTime;
    if (facts.callRecovery && facts.storedAccount == facts.signedInAccount && !facts.meetingWindowOpen) {
        UILogImpl("UI", 2, "resume: %s lastTime:%d now:%d", "_meetingResume", int(facts.lastTime), int(facts.now));
        if (facts.now - facts.lastTime <= ZkMeetingResume::kWindowSeconds)
            UILogImpl("UI", 2, "resume: %s num:%s reason:%s lastRecallTime:%d", "_meetingResume",
                      facts.number.toUtf8().constData(), facts.endReason.toUtf8().constData(),
                      int(g_lastRejoinTime));
    }
    switch (ZkMeetingResume::decide(facts)) {
    case ZkMeetingResume::Rejoin:
        g_lastRejoinTime = facts.now;
        onStartScheduleMeeting(facts.number, QString());
        break;
    case ZkMeetingResume::Ask:
        g_lastRejoinTime = facts.now;
        _askToRejoin(facts.number);
        break;
    case ZkMeetingResume::Nothing:
        break;
    }
}

void HomeWidget::_askToRejoin(const QString& number)
{
    // A forced sign-out or the end of the client can delete this window while
    // the question runs its own loop: the question then ends, and nothing below
    // touches the deleted window (its container went with it).
    const QPointer<HomeWidget> home(this);
    const QPointer<QWidget> container = new QWidget(this);
    ZkRejoinConfDialog dialog(nullptr);
    m_rejoinDialog = &dialog;
    connect(this, &QObject::destroyed, &dialog, &QDialog::reject);
    const bool rejoin = dialog.modalFromContainer(*container);
    if (!home)
        return;
    m_rejoinDialog = nullptr;
    delete container.data();
    if (rejoin)
        onStartScheduleMeeting(number, QString());
}

void HomeWidget::onCallInvited(const KorvSDK::ZkCallInfo& info)
{
    _hideNoticeWindows();
    if (m_removedNotice) {
        m_removedNotice->close();
        m_removedNotice->deleteLater();
        m_removedNotice = nullptr;
    }
    // The reminder would otherwise wait over the home window, dimming it, when the call is rejected.
    _closeReminder();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const KorvSDK::ZkDeviceConfigResult config = sdk->getDeviceConfig();
    const bool hosting = ZkWindowNavigator::instance()->isHostConsoleVisible() || m_hostPage->isCompereWindowVisible()
                         || (_meetingWindow && _meetingWindow->isCompereWindowVisible());
    if (hosting && config.noDisturbInHosting) {
        sdk->rejectCall();
        return;
    }
    if (_meetingWindow && config.noDisturbInCall) {
        sdk->rejectCall();
        return;
    }
    m_audioPage->stopAll();
    if (_meetingWindow && _meetingWindow->isMeetingFinish())
        onMeetingEnd(QLatin1String(""));
    if (!_meetingWindow) {
        _meetingWindow = ZkMeetingWindow::create(false, nullptr);
        ZkWindowNavigator::instance()->setMeetingWindowShown(true);
        _meetingWindow->show();
        _hookUp();
    }
    hide();
    // A modal window of its own: left open, it would block the call's window.
    // It comes back when the meeting ends.
    if (m_firstVideoDialog)
        m_firstVideoDialog->hide();
    _deleteCompereWindow();
    const bool camera = ZkJoinDefaults::cameraOff(ZkJoinDefaults::editionDefault());
    const bool mic = ZkJoinDefaults::micMuted(ZkJoinDefaults::editionDefault());
    _meetingWindow->onMeetingInvited(sdk->signedInAccount().displayName, info, camera, mic);
    connect(_meetingWindow, &ZkMeetingWindow::sigAcceptedCall, this,
            [this] {
                ZkWindowNavigator::instance()->closeHostConsole();
                m_hostPage->hideAndResetCompereWindow();
            },
            Qt::UniqueConnection);
}

void HomeWidget::onConfConfigCallback(const KorvSDK::ZkCloudMeetingRoomResult& result)
{
    if (result.resultCode != 0)
        return;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    UILogImpl("UI", 2, "%s meetingNumber=%s", "onConfConfigCallback", sdk->meetingRoomNumber().toUtf8().constData());
    const QString number = korvText(result.meetingNumber);
    // The adaptor keeps the room itself as the answer arrives; this window's
    // copy tells the first answer from the later ones. An empty number is not
    // given to the start page: it waits for the room's number.
    const bool firstAnswer = m_roomNumber.isEmpty();
    m_roomName = korvText(result.displayName);
    m_roomNumber = number;
    m_roomPassword = korvText(result.password);
    if (firstAnswer && !number.isEmpty()) {
        sdk->callHistory();
        sdk->requestingTheLatestMeetingInterFace();
    }
    m_joinPage->userMeetingNumber(number);
    if (!number.isEmpty())
        m_startPage->setMeetingNum(number);
    m_hostPage->refreshMeetingnNumber();
    // Only the room's own information is wanted.
    if (!number.isEmpty())
        sdk->getMeetingRoomInfoForInstant(number, QLatin1String(""), QLatin1String(""));
}

void HomeWidget::onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info)
{
    // Fault mended: without a room number every answer matched, also the one
    // the meeting window asked about its meeting, and the start page offered
    // that meeting's invitation as the user's own room.
    if (m_roomNumber.isEmpty() || !korvText(info.texts[6]).contains(m_roomNumber))
        return;
    m_startPage->setConfConfig(m_roomName, korvText(info.texts[1]), korvText(info.texts[5]), m_roomNumber, m_roomPassword,
                               korvText(info.texts[3]), korvText(info.texts[4]), korvText(info.texts[6]));
}

void HomeWidget::_forgetAccount()
{
    // Fault mended: signed out by an account alert, the adaptor keeps this
    // account's call records, and the next account's join page lists them.
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->clearCallHestoryList();
    sdk->reUserInfo();
}

void HomeWidget::onLogout()
{
    UILogImpl("UI", 2, "%s", "onLogout");
    _forgetAccount();
    close();
    deleteLater();
    ZkWindowNavigator::instance()->openLogin(ZkWindowNavigator::LoginAfterLogout, false);
}

void HomeWidget::onkicKout(int code)
{
    QTimer::singleShot(kKickOutDelayMs, this, [this, code] {
        // Fault mended: the service may report one forced offline twice before
        // this window is gone; each report opened another login window.
        if (m_kickedOut)
            return;
        m_kickedOut = true;
        UILogImpl("UI", 2, "logout: %s code:%d", "onkicKout", code);
        // Fault mended: left alone, the meeting window kept the user in the call
        // after sign-out, and at its end nobody was left to close it. Closing it
        // leaves the meeting, whose end reaches onMeetingEnd while this window lives.
        if (_meetingWindow)
            _meetingWindow->close();
        _forgetAccount();
        KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
        sdk->logout();
        close();
        deleteLater();
        ZkWindowNavigator* navigator = ZkWindowNavigator::instance();
        if (code == kKickOutPlainReturn) {
            navigator->openLogin(ZkWindowNavigator::LoginAfterLogout, false);
            return;
        }
        navigator->openLogin(ZkWindowNavigator::LoginAfterKickOut, code == kKickOutAuthenticationFailed);
        sdk->getLoginState();
    });
}

void HomeWidget::autoUplodAudioLog()
{
    m_uploadLogPending = true;
}

void HomeWidget::onUplogCallback(bool isSuccess)
{
    if (!m_uploadLogPending)
        return;
    ZkToast::instance()->show(this, isSuccess ? tr("上传日志成功") : tr("上传日志失败"), ZkToast::Info);
    m_uploadLogPending = false;
}
