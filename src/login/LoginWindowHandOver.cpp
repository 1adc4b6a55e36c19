// Where the user goes after a successful sign-in, and the forced-offline return.

#include "login/LoginWindow.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkSystemInfo.h"
#include "login/KickoutDialog.h"
#include "login/LoginMenu.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include "ui_LoginWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
// Chooses what follows a successful sign-in: a meeting, the join page for a visitor, or the home
// window; it also brings the user back after a meeting or a forced sign-out. The server
// configuration and the connection report may come in either order, so each handler raises its own
// flag, and a link's meeting is dialled only once both are up. A running meeting holds both
// handlers back until onMeetingEnd takes the next step. The ways to the home window end in
// _sendScheduleMeetingNotiToHome, which closes and deletes this window.
constexpr int kFtCpuHandOverDelayMs = 2000;
constexpr int kKickoutNoticeDelayMs = 1000;

bool mustChangePasswordFirst()
{
    return KorvSdkAdaptor::getInstance()->signedInAccount().mustChangePassword
           && !ConfigurationManager::getInstance()->isMivoCustomized();
}
} // namespace

QWidget* LoginWindow::homeWidget() const
{
    return _homeWidget;
}

ZkMeetingWindow* LoginWindow::meetingWindow() const
{
    return _meetingWindow;
}

void LoginWindow::onServerConfig(const KorvSDK::ZkServerConfig& serverConf)
{
    Q_UNUSED(serverConf);
    _serverConfigReceived = true;
    // Fault mended: while a meeting this window started is running, a
    // reconnect's report would dial again or open the home window under the
    // running call; onMeetingEnd decides what follows.
    if (_meetingWindow && _meetingWindow->isInMeetingOrCalling())
        return;
    if (_qmbVisitorMode) {
        ui->stackedWidget->setCurrentIndex(PageJoin);
        _loginMenu->qmbVisitorInsertActions();
        // A visitor joins under the account's name, so the name field has no use here;
        // onQmbLogoutClicked shows it again.
        ui->tv_display_name->hide();
        ui->widget->hide();
        ui->lb_joinmeeting_error->hide();
        // Stays off until onMeetingTextChange sees a number, which is enough for a visitor.
        ui->bt_join_meeting_2->setEnabled(false);
        ui->qmb_visitor_spacer->show();
        return;
    }
    KorvSdkAdaptor::getInstance()->callHistory();
    // Asked before the number is looked at, so a link that signs in leads to the home window even
    // if it names a meeting. If the connection is not up yet, onWSConnectionChanged opens the home
    // window later.
    if (_schemeLoginPending) {
        if (mustChangePasswordFirst() || !_connectionUp)
            return;
        _openHome();
        return;
    }
    if (_awakeEvent && !_awakeEvent->number().isEmpty()) {
        _startSchemeMeeting("onServerConfig");
        return;
    }
    if (_anonymousJoinPending && !ui->tv_meeting_number->text().isEmpty()) {
        _startAnonymousJoinMeeting();
        return;
    }
    // Comes after the meeting branches, so a due password change holds back the home window but
    // not a meeting.
    if (mustChangePasswordFirst())
        return;
    _openHome();
}

void LoginWindow::onWSConnectionChanged(bool connected, const QString& localIP)
{
    Q_UNUSED(localIP);
    if (!connected)
        return;
    // A report of a lost connection has returned above, so this handler only ever raises the flag.
    _connectionUp = true;
    if (_meetingWindow && _meetingWindow->isInMeetingOrCalling())
        return;
    if (_schemeLoginPending) {
        if (_serverConfigReceived)
            _openHome();
        return;
    }
    if (_awakeEvent && !_awakeEvent->number().isEmpty())
        _startSchemeMeeting("onWSConnectionChanged");
}

// Runs once for each of the two reports: the first run creates and shows the meeting window, the
// one that finds both flags up places the call. The handler name is more than log text, as it
// selects the flag to test.
void LoginWindow::_startSchemeMeeting(const char* handler)
{
    UILogImpl("UI", 2, "Scheme: %s 01", handler);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    QString displayName = sdk->signedInAccount().displayName;
    if (displayName.isEmpty())
        displayName = _schemeDisplayName;
    if (!_meetingWindow) {
        _meetingWindow = ZkMeetingWindow::create(false, nullptr);
        _meetingWindow->show();
        _meetingWindow->activateWindow();
    }
    // The caller has just raised its own flag, so the other one is tested. If the configuration
    // comes first, _connectionUp is still false and nothing is dialled; the connection report then
    // finds _serverConfigReceived true and dials.
    const bool otherReportArrived =
        qstrcmp(handler, "onServerConfig") == 0 ? _connectionUp : _serverConfigReceived;
    if (!otherReportArrived)
        return;

    ZkCache* cache = ZkCache::instance();
    // Safe form: a link may ask to join muted, never unmuted: the stored join
    // default holds otherwise; taken as it comes, any web page opening a link
    // would join the user with the camera on. Fault mended: camera or
    // microphone switched off in the join-by-link window would come on again
    // with the default.
    const bool videoMute = (_awakeEvent->autoVideoValid() && _awakeEvent->autoVideoMute())
                           || _linkJoinCameraChoice.value_or(false) || ZkJoinDefaults::cameraOff(false);
    // One source asking for mute is enough: a link asking for sound, no choice made and a muted
    // default give false, false, true, so the call starts muted.
    const bool audioMute = (_awakeEvent->autoAudioValid() && _awakeEvent->autoAudioMute())
                           || _linkJoinMicChoice.value_or(false) || ZkJoinDefaults::micMuted(false);
    // The choices belong to this one join; left set, they would mute a later one as well.
    _linkJoinCameraChoice.reset();
    _linkJoinMicChoice.reset();
    sdk->setLocalPreviewFlip(cache->getBool(ZkCacheKey::videoMirror(), false));
    _meetingWindow->makeCall(_awakeEvent->number(), displayName, _awakeEvent->pwd(), videoMute, audioMute, QString(),
                             QString(), KorvSDK::ZkCallMode(0));
    _meetingWindow->setSchemeTopic(_awakeEvent->topic());
    _meetingWindow->setQuitWhenCallfinish(_awakeEvent->quitWhenCallFinish());
    // The same window can be connected more than once; without the unique flag one ended meeting
    // would run onMeetingEnd several times.
    connect(_meetingWindow, &ZkMeetingWindow::sigMeetingFinished, this, &LoginWindow::onMeetingEnd,
            Qt::UniqueConnection);
    // Fault mended: a later reconnect or server report would dial the same
    // number again; the call is placed once.
    _awakeEvent->setNumber(QString());
    hide();
}

void LoginWindow::_openHome()
{
    // Must be set before the next call, which hands the notice to this widget.
    _homeWidget = ZkWindowNavigator::instance()->openHome(_homeWidget);
    _sendScheduleMeetingNotiToHome();
}

void LoginWindow::_sendScheduleMeetingNotiToHome()
{
    hide();
    UILogImpl("UI", 2, "LoginWindow %s", "_sendScheduleMeetingNotiToHome");
    const auto handOver = [this] {
        const KorvSDK::ZkScheduleMeetingInfo& notice = *_scheduledMeeting;
        // Both texts need a length of at least 2; with 0 or 1 in either, this window closes
        // without handing anything over.
        if (_homeWidget && notice.text1.length > 1 && notice.text3.length > 1)
            ZkWindowNavigator::instance()->handScheduledMeeting(_homeWidget, notice);
        close();
        // Deferred because this can run inside a handler of the window itself, which still has to
        // return.
        deleteLater();
    };
    if (ZkSystemInfo::isFTCpu())
        QTimer::singleShot(kFtCpuHandOverDelayMs, Qt::CoarseTimer, this, handOver);
    else
        handOver();
}

void LoginWindow::scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& meetingModel)
{
    *_scheduledMeeting = meetingModel;
}

void LoginWindow::onMeetingEnd(const QString& reason)
{
    if (_meetingWindow) {
        _meetingWindow->closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseByLogin);
        // The next meeting then creates a new window, and the checks for a running meeting no
        // longer find this one.
        _meetingWindow = nullptr;
    }
    if (_qmbVisitorMode) {
        show();
        return;
    }
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const bool anonymous = sdk->isAnomousLogin();
    // The link event survives only an anonymous meeting that ended for another reason: CHARGE:628
    // keeps it, STATE:200 drops it.
    if (!anonymous || reason == QLatin1String("STATE:200")) {
        ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
        _awakeEvent.reset();
    }
    if (anonymous) {
        _endAnonymousMeeting(reason);
        return;
    }
    // A sign-in made through the SDK's scheme ends with its meeting, so the user gets this window
    // and not the home window.
    if (sdk->getSDKSchemeLoginStatus()) {
        sdk->logout();
        show();
        return;
    }
    UILogImpl("UI", 2, "%s", "Login Window onMeetingEnd show home");
    _homeWidget = ZkWindowNavigator::instance()->returnToHome(_homeWidget);
    _sendScheduleMeetingNotiToHome();
}

void LoginWindow::_forcedOfflineReturn()
{
    if (_isMivo()) {
        hide();
        _showKickOutDialog();
        return;
    }
    _kickoutDialog->setKickoutByAuthFail(_kickoutByAuthFail);
    QTimer::singleShot(kKickoutNoticeDelayMs, this, [this] {
        // Blocks until the dialog is closed; only a result above 0 signs in again.
        const int result = _kickoutDialog->exec();
        _creatType = StartUp;
        if (result > 0)
            onLoginClicked();
    });
}

void LoginWindow::_showKickOutDialog()
{
    // A second call while the notice exists shows the same one again instead of stacking another.
    if (!_mivoKickoutNotice) {
        _mivoKickoutNotice = new ZkDialog(ZkDialog::DialogContentType(0), ZkDialog::DialogBottomType(0), this, false);
        _mivoKickoutNotice->setBackgroundEnable(true);
        _mivoKickoutNotice->hideCloseButton();
        _mivoKickoutNotice->setSubTitle(tr("下线通知"));
        _mivoKickoutNotice->setMessage(tr("您的登录认证已经失效，请重新登录"));
        _mivoKickoutNotice->addButton(tr("确定"), ZkDialogButton::Blue);
        connect(_mivoKickoutNotice, &ZkDialog::clickedButton, this, [this](int) {
            // quit only asks the event loop to end and returns, so the two lines below still run.
            QCoreApplication::quit();
            _mivoKickoutNotice->deleteClose();
            _mivoKickoutNotice = nullptr;
        });
    }
    _mivoKickoutNotice->showCenter(this, true);
}
