// Account sign-in from the sign-in button, and every sign-in answer.

#include "login/LoginWindow.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "app/ZkStatisticsManager.h"
#include "app/ZkTools.h"
#include "login/LoginRegistrationPages.h"
#include "login/LoginTwoStepPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "login/RePasswordDialog.h"
#include "login/RegisterWithPhone.h"
#include "app/ServerAddressInput.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/framework/ZkUpgradeController.h"
#include "ui/widgets/ZkToast.h"

#include "ui_LoginWindow.h"
#include "sdk/KorvSdkText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QVariantMap>

// Runs the checks first, then settles the server address, then sends the request; the answer
// arrives in onLoginResult. Each early return comes before the switch to PageSigningIn, so the
// user stays on the form with what was typed.
void LoginWindow::onLoginClicked()
{
    // Fault mended: another sign-in ends visitor mode; left at the visitor
    // page, the return page would take a refused sign-in there, away from its
    // error line, and the refusal would go unseen.
    if (_qmbVisitorMode)
        _returnPage = ConfigurationManager::getInstance()->isVelkiCustomized() ? PageVelki : PageSignIn;
    _qmbVisitorMode = false;
    UILogImpl("UI", 3, "%s Enter", "onLoginClicked");
    const bool yolm = ConfigurationManager::isYolmLogin();
    if (yolm && !_agreementAccepted) {
        ZkToast::instance()->show(this, tr("请先阅读并勾选协议"), ZkToast::Info, QString());
        return;
    }
    // Off the office network only the account form is turned back; sign-in by code goes on.
    if (yolm && _isAccountLogin() && !UIConfig::getInstance()->isOfficeNetwork()) {
        ZkToast::instance()->show(this, tr("当前环境是互联网，请使用短信方式登录"), ZkToast::Info, QString());
        return;
    }
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->clearCallHestoryList();
    sdk->reUserInfo();

    UIConfig* server = UIConfig::getInstance();
    // The address is split here: "host:8443" sets the port 8443 and the name "host". When no port
    // is typed, setHttpsPort is not called and the port set earlier stays. The name is stored
    // before updateRestServer runs.
    if (ZkApp::isPrivate()) {
        const ServerAddressInput::Result typed = ServerAddressInput::parse(ui->tv_domain->text());
        if (typed.status != ServerAddressInput::Valid) {
            ui->label_login_error->setText(tr("服务器地址输入非法，请输入有效的地址或IP"));
            ui->label_login_error->show();
            return;
        }
        if (!typed.port.isEmpty())
            server->setHttpsPort(typed.port);
        server->setServerName(typed.host);
    }
    server->updateRestServer();

    QString number;
    QString code;
    QString name;
    // startCodeSignIn fills the three strings through its references and is asked only in code
    // mode. When it returns false, nothing is sent and the page does not change.
    if (_isVerificationCodeLogin() && !_codeFlow->startCodeSignIn(number, code, name)) {
        UILogImpl("UI", 2, "%s", "push login but verfycode is error");
        return;
    }
    ui->stackedWidget->setCurrentIndex(PageSigningIn);
    // Kept in members because the answer comes later: _handleLoginSuccess stores them, and
    // _runForcedPasswordChange hands them to its dialog.
    _loginAccount = ui->tv_account->currentText();
    _loginPassword = ui->tv_password->text();
    if (_isAccountLogin()) {
        sdk->login(_loginAccount.toUtf8().toStdString(), _loginPassword.toUtf8().toStdString(), _isMivo());
    } else {
        _loginCode = code;
        // In code mode the phone number replaces the account just read from tv_account, so that
        // later steps work with the identity that signed in.
        _loginAccount = ui->le_phone->text();
        sdk->loginKestroByVerifyCode(number.toUtf8().constData(), code.toUtf8().constData(),
                                     name.toUtf8().constData(), true);
    }
    // With the flag down, a refusal takes the window back to _returnPage instead of leaving it on
    // a two-step page.
    _twoStepInProgress = false;
}

void LoginWindow::onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info)
{
    // The join-by-link window's sign-ins are its own: the form shows nothing for
    // them and keeps its remembered account; only the record is shared.
    if (!_joinMeetingWindow.isNull()) {
        if (state == KorvSDK::ZkLoginStateLoggedIn && error == 0)
            KorvSdkAdaptor::getInstance()->signedInAccount().copyFrom(info, true);
        return;
    }
    // Every state is recorded, but only two go further: logged out, whatever the error, and logged
    // in with error 0. Anything else changes nothing on the form.
    _lastLoginState = state;
    if (state == KorvSDK::ZkLoginStateLoggedOut)
        _handleLoginFailure(error, info);
    else if (state == KorvSDK::ZkLoginStateLoggedIn && error == 0)
        _handleLoginSuccess(info);
}

// The server's own text wins only when the capability is on and the text is not empty; otherwise
// the caller's wording is shown.
QString LoginWindow::_serverMessageOr(const KorvSDK::ZkAccountInfo& info, const QString& clientText) const
{
    const QString message = korvText(info.texts[1]);
    if (ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityDynamicErrorCode) && !message.isEmpty())
        return message;
    return clientText;
}

QString LoginWindow::_wrongPasswordText() const
{
    return ZkApp::isPrivate() ? tr("用户名或密码不正确") : tr("如果忘记密码请点击“忘记了”找回密码");
}

// Puts the page back first, then counts the refusal, then picks the place and wording of the
// message. Since the page is read after that return, the branches below judge the page the user
// now sees, not PageSigningIn. During two-step sign-in the page is left alone.
void LoginWindow::_handleLoginFailure(int error, const KorvSDK::ZkAccountInfo& info)
{
    _autoLoginInProgress = false;
    if (!_twoStepInProgress)
        ui->stackedWidget->setCurrentIndex(_returnPage);

    const QString current = ui->tv_account->currentText();
    // Only these two codes count, and only for one account in a row: two refusals for A and then
    // one for B leave B at 1, and A starts again at 1 the next time.
    if (error == 2001 || error == 2004) {
        if (_failedAccount == current) {
            ++_failedCount;
        } else {
            _failedAccount = current;
            _failedCount = 1;
        }
    }
    // Logged out without an error is no refusal, so no message is shown; only a window made after
    // a kick-out has more to do.
    if (error == 0) {
        if (_creatType == AfterKickOut)
            _forcedOfflineReturn();
        return;
    }
    UILogImpl("UI", 2, "Login: error:%d currentIndex:%d _loginclickcount account: %s, errorCount:%d", error,
              ui->account_verify_stackw->currentIndex(), _failedAccount.toUtf8().constData(), _failedCount);

    const QString loginType = korvText(info.texts[3]);
    ErrorCodeHelper* texts = ErrorCodeHelper::instance();
    const int page = ui->stackedWidget->currentIndex();
    // The order of the tests decides the text. Codes tested before the count of three keep their
    // own message however often they come; those after it give way to the password hint. For
    // example, 2001 for one account shows its ordinary description twice and the hint from the
    // third time on.
    if (_isAccountLogin() || page == PageTwoStepPassword) {
        // Both codes use the description of 3080 as the fallback text, then ask for the
        // enterprise's password policy, whose answer opens the password change.
        if (error == 3080 || error == 2040) {
            setLoginErrorTips(_serverMessageOr(info, texts->apiResponseDescription(3080)));
            _runEnterpriseFollowUp(current);
        } else if (error == 1030 || error == 4103) {
            // This refusal ends the run of counted ones, so the next 2001 or 2004 starts at 1.
            _failedAccount.clear();
            _failedCount = 0;
            setLoginErrorTips(_serverMessageOr(info, texts->apiResponseDescription(4103)));
        } else if (error == 2043) {
            _twoStepPages->_jumpToTwoStepVerifyPage(korvText(info.texts[1]));
        } else if (error == 4104) {
            setLoginErrorTips(_serverMessageOr(info, _wrongPasswordText()));
        } else if (error == 3403 && ConfigurationManager::isYolmLogin()) {
            setLoginErrorTips(korvText(info.texts[1]));
        } else if (error == 3007 && ConfigurationManager::getInstance()->isVelkiCustomized()) {
            setLoginErrorTips(ConfigurationManager::getInstance()->getErrorCodeConfig()->errorText4);
        } else if (error == 5705) {
            setLoginErrorTips(tr("您的登录认证已经失效，请重新登录"));
        } else if (_failedAccount == current && _failedCount >= 3) {
            setLoginErrorTips(_wrongPasswordText());
        } else if (error == 28) {
            setLoginErrorTips(tr("无法连接服务器，请稍后重试"));
        } else if (error == 5 || (error == 1001 && loginType == QLatin1String("sso"))) {
            setLoginErrorTips(tr("登录超时，请检查您的网络或者本机防火墙配置"));
        } else {
            setLoginErrorTips(_serverMessageOr(info, texts->apiResponseDescription(error)));
        }
    } else if (_qmbVisitorMode) {
        ui->qmb_vistor_error_label->setText(error == 2001 ? tr("访客账号未申请") : texts->apiResponseDescription(error));
        ui->qmb_vistor_error_label->show();
    } else {
        ui->lb_verify_error->show();
        // When signing in by code, 2043 and 2004 lead on to another page instead of setting an
        // error text. For 2004 the personal-info page is prepared before it is shown.
        if (error == 2043)
            _twoStepPages->_jumpToTwoStepVerifyPage(korvText(info.texts[1]));
        else if (error == 2004) {
            _registrationPages->initSetupPersonalInfo();
            ui->stackedWidget->setCurrentIndex(PagePersonalInfo);
        } else if (error == 1000004 || error == 2016 || error == 40000017)
            _codeFlow->setLoginVerifyErrorTips(texts->apiResponseDescription(error));
        else if (error == 3403 && ConfigurationManager::isYolmLogin())
            _codeFlow->setLoginVerifyErrorTips(korvText(info.texts[1]));
        else if (error == 3007 && ConfigurationManager::getInstance()->isVelkiCustomized())
            setLoginErrorTips(ConfigurationManager::getInstance()->getErrorCodeConfig()->errorText4);
    }
    if (loginType == QLatin1String("sso")) {
        UILogImpl("UI", 2, "%s", "sso: login fail & update sdk server");
        UIConfig::getInstance()->updateRestServer();
    }
    // Here page is still the value read before the branches, so a jump made above for 2043 does
    // not count as being on the two-step page already.
    if (_twoStepInProgress) {
        if (page == PageTwoStepCode)
            _twoStepPages->setTwoStepVerifyLoginErrorTips(texts->apiResponseDescription(error));
        else if (page == PageTwoStepPassword)
            _twoStepPages->setTwoStepPwdLoginErrorTips(texts->apiResponseDescription(error));
        if (error == 2040)
            _runEnterpriseFollowUp(ui->le_tsvp_account->text());
    }
}

// Earlier receivers are dropped first, so repeated refusals do not stack up several password
// dialogs for one answer. The new receiver is connected before the request goes out, so the answer
// cannot come too early for it.
void LoginWindow::_runEnterpriseFollowUp(const QString& account)
{
    _disconnectEnterpriseAnswers();
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigGetEnterpriseConfigResponse, this,
            [this](bool ifInEnterprise) {
                // The policy is stored before the signal, because onPasswordSecurityDidChanged
                // reads it from the account record. The dialog is modal, so the error line is
                // hidden only after it has closed.
                KorvSdkAdaptor::getInstance()->signedInAccount().enterprisePasswordPolicy = ifInEnterprise;
                emit sigPasswordSecurityDidChanged();
                _runForcedPasswordChange();
                ui->label_login_error->hide();
            });
    KorvSdkAdaptor::getInstance()->getEnterpriseConfig(account.toUtf8().constData());
}

// Cuts every connection from this signal to the window, both the follow-up above and the plain
// receiver below, since the lambdas are connected without keeping a handle to either.
void LoginWindow::_disconnectEnterpriseAnswers()
{
    disconnect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigGetEnterpriseConfigResponse, this, nullptr);
}

// Records the policy without opening a dialog. It stays connected until
// _disconnectEnterpriseAnswers, which a new follow-up and a completed sign-in both run.
void LoginWindow::_connectEnterprisePolicyReceiver()
{
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigGetEnterpriseConfigResponse, this,
            [this](bool ifInEnterprise) {
                KorvSdkAdaptor::getInstance()->signedInAccount().enterprisePasswordPolicy = ifInEnterprise;
                emit sigPasswordSecurityDidChanged();
            });
}

// The dialog lives on the stack and exec blocks until it closes; a change made in it comes back
// through onChangePWResult. The type is 0 for account sign-in and 1 otherwise.
void LoginWindow::_runForcedPasswordChange()
{
    const auto type = static_cast<RePasswordDialog::LoginType>(_isAccountLogin() ? 0 : 1);
    RePasswordDialog dialog(_loginAccount, _loginPassword, _loginCode, type, nullptr);
    dialog.setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    connect(&dialog, &RePasswordDialog::sgPasswordChange, this, &LoginWindow::onChangePWResult);
    // The dialog's position may lie on no screen. The primary screen then stands in, and without
    // one the dialog keeps its own geometry.
    QScreen* screen = ZkUiCompat::screenAt(dialog.pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        dialog.setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, dialog.size(), screen->availableGeometry()));
    dialog.exec();
}

// Clears what the sign-in leaves behind, then either ends in a forced password change or writes
// the account to the database and to the shared signed-in record.
void LoginWindow::_handleLoginSuccess(const KorvSDK::ZkAccountInfo& info)
{
    // Not loaded yet, the controller has shown no prompt: nothing to clear.
    if (ZkUpgradeController* upgrades = ZkUpgradeController::ifLoaded())
        upgrades->clearForcedUpgradePrompt();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->clearMeetingRights();
    ZkCache::instance()->set(QString(), ZkCacheKey::logoUrl());
    if (_registerWithPhone) {
        _registerWithPhone->hide();
        _registerWithPhone->deleteLater();
        _registerWithPhone = nullptr;
    }

    KorvSdkSignedInAccount& signedIn = sdk->signedInAccount();
    // This path returns before anything is written to the database. The credentials go into the
    // record before the signal and the dialog, and a successful change signs in again through
    // onAutoLogin. While an anonymous join is pending, the dialog is held back.
    if (info.flags[1] && !_isMivo()) {
        ui->stackedWidget->setCurrentIndex(_returnPage);
        signedIn.password = _loginPassword;
        signedIn.account = _loginAccount;
        signedIn.copyFrom(info, false);
        emit sigPasswordSecurityDidChanged();
        if (!_anonymousJoinPending)
            _runForcedPasswordChange();
        return;
    }

    const int page = ui->stackedWidget->currentIndex();
    // Sign-in by code has no password to replay, so automatic sign-in is turned off and the
    // record's account and password stay untouched. PageVelki takes the account path even in code
    // mode.
    if (_isVerificationCodeLogin() && page != PageVelki) {
        updateAutoLoginToDB(false);
    } else {
        if (page == PageSigningIn || page == PageRegisterStep3 || page == PageTwoStepCode || page == PageVelki) {
            // Arriving from registration, the credentials were never read by onLoginClicked, so
            // they are taken from the registration fields.
            if (page == PageRegisterStep3) {
                _loginAccount = ui->le_register1_phonenum->text();
                _loginPassword = ui->le_register3_code->text();
            }
            // Either checkbox is enough. With neither ticked an empty password is written, so the
            // account is remembered without it.
            const bool remember = ui->velki_checkbox->isChecked() || ui->cb_remember_password->isChecked();
            updateLoginAccountToDB(_loginAccount, remember ? _loginPassword : QString());
        }
        updateAutoLoginToDB(ui->cb_auto_login->isChecked());
        signedIn.password = _loginPassword;
        signedIn.account = _loginAccount;
    }
    signedIn.copyFrom(info, true);
    emit sigPasswordSecurityDidChanged();

    // Comes after the writes above in order to override them: with cb_auto_login unticked, false
    // is written first and true replaces it here.
    if (_awakeEvent && _awakeEvent->loginType() == QLatin1String("login"))
        updateAutoLoginToDB(true);
    sdk->updateEnableUnmuteQuerySettings(ZkCache::instance()->getBool(ZkCacheKey::requestUnmute(), false));
    ZkStatisticsManager::instance()->report(ZkSTATSCAT(1), QStringLiteral("mmsCapabilities"),
                                            QVariantMap{{QStringLiteral("languageSelection"), true}});
    sdk->getMeetingRoomConfig();
    // An enterprise answer still on its way would otherwise open the password dialog over a
    // completed sign-in.
    _disconnectEnterpriseAnswers();
    _autoLoginInProgress = false;
}

void LoginWindow::onChangePWResult(bool isSuccess, const QString& curPWD, const QString& curAccount)
{
    // The dialog tells a refused change itself.
    if (!isSuccess)
        return;
    // The new password replaces the old one in the database and in _loginPassword before
    // onAutoLogin starts the next sign-in.
    updateLoginAccountToDB(curAccount, curPWD);
    ui->label_login_error->hide();
    _loginPassword = curPWD;
    onAutoLogin();
}

// Takes the policy from the shared record, so whoever emits the change must update the record
// first.
void LoginWindow::onPasswordSecurityDidChanged()
{
    ui->lineEdit_newCode->setPlaceholderText(KorvSdkAdaptor::getInstance()->signedInAccount().enterprisePasswordPolicy
                                                 ? tr("8-16位数字、大小写字母和字符组成")
                                                 : tr("密码由8~16位数字、大小写字母组成"));
}
