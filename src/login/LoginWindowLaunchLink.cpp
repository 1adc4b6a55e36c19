// What the login window does with a launch URL: sign in with its token,
// finish an external sign-on, or join its meeting through the join-by-link
// window; and where the user goes when that window or the meeting ends.

#include "login/LoginWindow.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkTools.h"
#include "login/LoginLinkToken.h"
#include "login/joinmeetingwithurl.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include "ui_LoginWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr int kSignOnAnswerDelayMs = 1000;
constexpr int kExpiredTokenError = 5705;

// Safe form: an external id signs its user in on its own, so in the log it
// would be a credential anyone reading the log could use; the log only tells
// whether one came.
const char* maskedId(const QString& id)
{
    return id.isEmpty() ? "" : "***";
}
} // namespace

void LoginWindow::handleScheme(QEvent* event)
{
    UILogImpl("UI", 3, "%s Enter", __FUNCTION__);
    // Fault mended: the meeting this window started asks the user about the
    // link itself; acting here as well would sign in anew through the
    // join-by-link window in the middle of that call and start a second
    // meeting beside it.
    if (_meetingWindow && _meetingWindow->isInMeetingOrCalling()) {
        UILogImpl("UI", 2, "%s", "Scheme: a meeting is running, the meeting window asks");
        return;
    }
    if (ConfigurationManager::isYolmLogin()) {
        show();
        UILogImpl("UI", 2, "%s", "yolm login just show loginwindow");
        return;
    }
    auto* awake = static_cast<ZkAwakeEvent*>(event);
    const ZkAwakeType type = awake->awakeType();
    // Safe form: anyone can send a launch URL; a sign-on answer this client
    // did not ask for would sign the user into an account chosen by someone else.
    if (type == ZkAwakeTypeThirdAuth && !_signOnPending.isPending()) {
        UILogImpl("UI", 2, "%s", "Scheme: sign-on answer while no sign-on is pending, ignored");
        ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
        return;
    }
    _awakeEvent.reset(awake->copy());
    _schemeDisplayName = awake->displayName();

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (sdk->getSDKSchemeLoginStatus() && sdk->getSDKSchemeLoginParamsError()) {
        sdk->setSDKSchemeLoginParamsError(false);
        show();
        return;
    }
    if (!_loginConfig->schemeOnlyMode && !sdk->getSDKSchemeLoginStatus()) {
        if (_autoLoginTimer->isActive() || _autoLoginInProgress) {
            // An automatic sign-in is under way; the event stays pending on
            // the bus for the home window.
            _autoLoginInProgress = false;
            return;
        }
    }
    if (awake->loginType() == QLatin1String("login") || type == ZkAwakeTypeThirdAuth)
        _schemeLoginPending = true;
    if (_schemeDisplayName.isEmpty())
        _schemeDisplayName = ZkTools::getHostName();
    UILogImpl("UI", 2, "%s type:%d number:%s name:%s", __FUNCTION__, int(type), awake->number().toUtf8().constData(),
              _schemeDisplayName.toUtf8().constData());

    // Safe form: any web page can open a link, and the server it names would
    // receive the sign-ins that follow (a remembered password included). The
    // application has already put that server into the configuration, once
    // well-formed and agreed to by the user; here it is only handed on.
    if ((type == ZkAwakeTypeJoinMeeting || type == ZkAwakeTypeWXLocal) && !awake->accessServer().isEmpty())
        UIConfig::getInstance()->updateRestServer();
    if (type == ZkAwakeTypeWXLocal && awake->loginType() == QLatin1String("login")
        && !sdk->getSDKSchemeLoginStatus()) {
        _signInWithLinkToken(*awake);
        return;
    }
    if (type == ZkAwakeTypeThirdAuth) {
        _finishSignOn(*awake);
        return;
    }
    _joinByLink(*awake);
}

void LoginWindow::_finishSignOn(const ZkAwakeEvent& awake)
{
    _signOnPending.finish();
    ui->stackedWidget->setCurrentIndex(PageSigningIn);
    if (_thirdLoginWindow) {
        _dropThirdLoginWindow();
        show();
    }
    UIConfig::getInstance()->forceToCloudServer();
    const QByteArray code = awake.code().toUtf8();
    const QByteArray kind = awake.type().toUtf8();
    const QByteArray personId = awake.personId().toUtf8();
    QTimer::singleShot(kSignOnAnswerDelayMs, this, [code, kind, personId] {
        KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
        if (personId.isEmpty() || personId == "null")
            sdk->SSOLogin(code.constData(), kind.constData());
        else
            sdk->thirdPartyLogin(code.constData(), kind.constData(), personId.constData());
    });
}

void LoginWindow::_joinByLink(const ZkAwakeEvent& awake)
{
    UILogImpl("UI", 2, "%s _joinMeetingWindow: %p, exid = %s97sfsfs797, exuserid = %suijoj2228", __FUNCTION__,
              static_cast<void*>(_joinMeetingWindow.data()), maskedId(awake.externalId()),
              maskedId(awake.externalUserId()));
    hide();
    if (!_joinMeetingWindow)
        _createJoinMeetingWindow(true);
    _joinMeetingWindow->setDisplayName(awake.displayName());
    const bool hidden = _loginConfig->schemeOnlyMode || KorvSdkAdaptor::getInstance()->getSDKSchemeLoginStatus()
                        || _isMivo();
    _joinMeetingWindow->setVisible(!hidden);
}

void LoginWindow::_createJoinMeetingWindow(bool autoJoin)
{
    _joinMeetingWindow = new joinmeetingwithurl(nullptr, autoJoin);
    connect(_joinMeetingWindow, &joinmeetingwithurl::joinWithUrlEnd, this, &LoginWindow::joinMeetingClose);
}

joinmeetingwithurl* LoginWindow::joinMeetingWindow() const
{
    return _joinMeetingWindow;
}

void LoginWindow::joinMeetingClose(QPoint pos, bool autoSchemeJoinMeeting)
{
    if (!autoSchemeJoinMeeting) {
        ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
        _awakeEvent.reset();
    }
    if (_joinMeetingWindow) {
        _linkJoinCameraChoice = autoSchemeJoinMeeting ? _joinMeetingWindow->muteCameraChoice() : std::nullopt;
        _linkJoinMicChoice = autoSchemeJoinMeeting ? _joinMeetingWindow->muteMicChoice() : std::nullopt;
        _joinMeetingWindow->close();
        _joinMeetingWindow->deleteLater();
        _joinMeetingWindow = nullptr;
    }
    if (_loginConfig->schemeOnlyMode || KorvSdkAdaptor::getInstance()->getSDKSchemeLoginStatus() || _isMivo())
        return;
    show();
    move(pos);
}

void LoginWindow::_endAnonymousMeeting(const QString& reason)
{
    UILogImpl("UI", 2, "%s", "end meeting anomoislogin");
    KorvSdkAdaptor::getInstance()->logout();
    if (!_joinMeetingWindow)
        _createJoinMeetingWindow(false);
    if (_joinMeetingWindow->hasResiterWithPhone()) {
        _joinMeetingWindow->setResiterWithPhoneHidden(false);
    } else if ((reason == QLatin1String("CHARGE:628") || reason == QLatin1String("CHARGE:627"))
               && !ZkApp::isPrivate(false)) {
        _joinMeetingWindow->showResiterPhoneWindow();
    } else {
        _joinMeetingWindow->hide();
        _joinMeetingWindow->deleteLater();
        _joinMeetingWindow = nullptr;
        show();
    }
    _schemeDisplayName.clear();
}

void LoginWindow::_signInWithLinkToken(const ZkAwakeEvent& awake)
{
    ui->stackedWidget->setCurrentIndex(PageSigningIn);
    _linkTokenSignIn = true;
    LoginLinkToken::signIn(awake, awake.userName());
    _twoStepInProgress = false;
}

void LoginWindow::_onLinkTokenSignInResult(KorvSDK::ZkLoginState state, int error)
{
    if (!_linkTokenSignIn || (state != KorvSDK::ZkLoginStateLoggedIn && state != KorvSDK::ZkLoginStateLoggedOut))
        return;
    _linkTokenSignIn = false;
    if (state == KorvSDK::ZkLoginStateLoggedIn || error == 0)
        return;
    UILogImpl("UI", 2, "Scheme: token sign-in refused, error:%d", error);
    _awakeEvent.reset();
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
    if (!_isMivo() && !_loginConfig->schemeOnlyMode) {
        // The sign-in result has put the form and its error line in place.
        show();
        return;
    }
    // Fault mended: these editions never show the sign-in form, so a refused
    // token sign-in would be told nowhere and leave the client running with no
    // window. The notice tells it, and the client ends with it, as their
    // start-up notices do.
    auto* notice = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    notice->setObjectName(QStringLiteral("linkTokenRefusal"));
    notice->setBackgroundEnable(true);
    notice->hideCloseButton();
    notice->setSubTitle(tr("登录失败"));
    notice->setMessage(error == kExpiredTokenError ? tr("您的登录认证已经失效，请重新登录")
                                     : ErrorCodeHelper::instance()->apiResponseDescription(error));
    notice->addButton(tr("确定"), ZkDialogButton::Blue);
    connect(notice, &ZkDialog::clickedButton, notice, [notice](int) {
        notice->deleteClose();
        QCoreApplication::quit();
    });
    notice->showCenter(nullptr, false);
}
