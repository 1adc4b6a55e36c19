#pragma once

#include "login/LoginSignOnPending.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QVector>
#include <memory>
#include <optional>

class FastFeedbackDialog;
class KickoutDialog;
class LoginAccountStore;
class LoginMenu;
class LoginNetworkCheck;
class LoginQmbVisitorPages;
class LoginPasswordResetPages;
class LoginRegistrationPages;
class LoginTwoStepPages;
class LoginVerifyCodeFlow;
class ProxyDialog;
class QTimer;
class RegisterWithPhone;
class ThirdLoginWindow;
class ZkAwakeEvent;
class ZkDialog;
class ZkMeetingWindow;
class joinmeetingwithurl;
struct LoginWindowConfig;

namespace KorvSDK {
struct ZkAccountInfo;
struct ZkAuthSyncResult;
struct ZkScheduleMeetingInfo;
struct ZkServerConfig;
enum ZkLoginState : int;
} // namespace KorvSDK

namespace Ui {
class LoginWindow;
}

// The client's first window and the container of every sign-in mode. Every
// sign-in answer arrives in onLoginResult, which reports a failure by the page
// and tab shown; a success hands over to the home window (or straight into a
// meeting for work that came with a launch URL) once the SDK reports the
// server configuration.
class LoginWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    enum CreatType
    {
        StartUp = 0,
        AfterLogout = 1,
        AfterKickOut = 2,
    };

    // Pages of stackedWidget.
    enum Page
    {
        PageSignIn = 0,
        PageJoin = 1,
        PageSigningIn = 2,
        PageResetCode = 4,
        PageRegisterStep3 = 7,
        PageTwoStepPassword = 8,
        PageTwoStepCode = 9,
        PagePersonalInfo = 10,
        PageVelki = 11,
    };

    explicit LoginWindow(CreatType type, QWidget* parent = nullptr);
    ~LoginWindow() override;

    CreatType creatType() const { return _creatType; }
    void setKickoutByAuthFail(bool authFail);
    void setLoginErrorTips(const QString& tips) const;
    void hideLoginError();
    void updateLoginWayTabWidth();

    bool _isAccountLogin() const;
    bool _isVerificationCodeLogin() const;
    void _showLeftCornerNetstatusType(bool office);
    void _sendScheduleMeetingNotiToHome();

    // Remembered accounts, most recently saved first.
    const QVector<QPair<QString, QString>>& historyUserInfo() const { return _historyUserInfo; }
    QWidget* homeWidget() const;
    ZkMeetingWindow* meetingWindow() const;
    Ui::LoginWindow* form() const { return ui; }
    LoginVerifyCodeFlow* codeFlow() const { return _codeFlow; }
    LoginTwoStepPages* twoStepPages() const { return _twoStepPages; }
    LoginPasswordResetPages* resetPages() const { return _resetPages; }
    LoginRegistrationPages* registrationPages() const { return _registrationPages; }
    FastFeedbackDialog* fastFeedbackDialog() const { return _fastFeedbackDialog; }
    LoginQmbVisitorPages* qmbVisitorPages() const;
    bool isQmbVisitorMode() const { return _qmbVisitorMode; }
    // The phone registration window, opened by the anonymous join; the login
    // window hides while it shows.
    RegisterWithPhone* openRegisterWithPhone(const QString& displayName);
    RegisterWithPhone* registerWithPhone() const;
    // The join-by-link window of the latest meeting link, null when none.
    joinmeetingwithurl* joinMeetingWindow() const;
    // The sign-on window and the browser sign-on mark their sign-on here.
    LoginSignOnPending& signOnPending() { return _signOnPending; }
    // The external and enterprise sign-on window, null when none is open.
    ThirdLoginWindow* thirdLoginWindow() const;

signals:
    void sigPasswordSecurityDidChanged();

public slots:
    // Account sign-in and its answer.
    void onLoginClicked();
    void onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info);
    void onChangePWResult(bool isSuccess, const QString& curPWD, const QString& curAccount);
    void onPasswordSecurityDidChanged();

    // Hand-over after sign-in.
    void onServerConfig(const KorvSDK::ZkServerConfig& serverConf);
    void onWSConnectionChanged(bool connected, const QString& localIP);
    void scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& meetingModel);
    void onMeetingEnd(const QString& reason);
    void joinMeetingClose(QPoint pos, bool autoSchemeJoinMeeting);

    // Anonymous join page.
    void onJoinMeetingChange();
    void onJoinPageBackClicked();
    void onMeetingTextChange(const QString& text);
    void onDisplayTextChange(const QString& text);
    void onJoinMeetingClicked();
    void on_bt_other_login_clicked();

    // Window, tabs and server answers.
    void onAccountLoginChange();
    void onVerifyLoginChange();
    void onCapabilityUpdated();
    void onAuthSyncResult(const KorvSDK::ZkAuthSyncResult& result);
    void onPrivacy();
    void onGetEnterprise(bool ifEnhanceword);
    void onDefaultServerConfigRecvdata(const QString& response);

    // Remembered accounts and automatic sign-in.
    void onAccountTextChange(const QString& text);
    void onAccountPwdChange(const QString& text);
    void onAccountComboEditTextChanged();
    void onAccountComboCurrentIndexChanged(const QString& text);
    void onAutoLogin();
    void onAutoLoginChecked(bool isChecked);
    void onRemenberPwdChecked(bool isChecked);

    // Login menu.
    void onActionAbout();
    void onActionServerConfig();
    void onActionProxy();
    void onActionFeedback();
    void registerWindowClose(bool gotoLogin, QPoint pos, bool autoSchemeJoinMeeting);
    void onQuickModifyHost();
    // qmb visitor logout on the join page.
    void onQmbLogoutClicked();
    // A user's edit of the server address disables sign-in until it is confirmed.
    void onAccountDomChange(const QString& text);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void onScreenChanged(const QScreen* screen) override;
    void onLogicalDotsPerInchChanged() override;

private:
    // The bank edition, which starts only from its own app.
    static bool _isMivo();
    void initWindow();
    void reloadPrivateReleted();
    void initLoginMenu();
    void handleScheme(QEvent* event);
    // Token sign-in from a launch link; a refusal is shown where the form stays hidden.
    void _signInWithLinkToken(const ZkAwakeEvent& awake);
    void _onLinkTokenSignInResult(KorvSDK::ZkLoginState state, int error);
    void _finishSignOn(const ZkAwakeEvent& awake);
    void _joinByLink(const ZkAwakeEvent& awake);
    void _createJoinMeetingWindow(bool autoJoin);
    void _endAnonymousMeeting(const QString& reason);
    // Hides and deletes the sign-on window; its in-app page goes with it.
    void _dropThirdLoginWindow();

    // Sign-in result.
    void _handleLoginFailure(int error, const KorvSDK::ZkAccountInfo& info);
    void _handleLoginSuccess(const KorvSDK::ZkAccountInfo& info);
    QString _serverMessageOr(const KorvSDK::ZkAccountInfo& info, const QString& clientText) const;
    QString _wrongPasswordText() const;
    void _runEnterpriseFollowUp(const QString& account);
    void _disconnectEnterpriseAnswers();
    void _connectEnterprisePolicyReceiver();
    void _runForcedPasswordChange();
    void _refreshAfterServerChange();

    // Customer editions: qmb visitor pages, the office-network check, Velki pages.
    void _initEditionPages();
    void _checkQMBNetworStatus();
    // The sign-on edition's limits, IPv6 row and tighter top of the sign-in page.
    void _initSignOnForm();
    // True when an automatic sign-in must wait for the network check's answer.
    bool _waitForNetworkCheck();

    // Anonymous join page and the meeting it starts.
    void _connectJoinPage();
    void _startAnonymousJoinMeeting();
    void _startJoinPageMeeting(const QString& displayName);

    // Hand-over.
    void _openHome();
    void _startSchemeMeeting(const char* handler);
    void _forcedOfflineReturn();
    void _showKickOutDialog();

    // Remembered accounts.
    void loadLoginAccountFromDB();
    void updateLoginAccountToDB(const QString& account, const QString& password);
    void deleteAccountInfo(const QString& account);
    void setAccountMessage();
    void loadAutoLoginFromDB();
    void updateAutoLoginToDB(bool on);
    bool isAutoLogin() const;
    const QPair<QString, QString>* _findRemembered(const QString& account) const;

    Ui::LoginWindow* ui;
    CreatType _creatType;
    const LoginWindowConfig* _loginConfig = nullptr;

    QString _loginAccount;
    QString _loginPassword;
    QString _loginCode;
    QString _failedAccount;
    int _failedCount = 0;
    int _lastLoginState = 3;
    int _returnPage = PageSignIn;

    bool _serverConfigReceived = false;
    bool _connectionUp = false;
    bool _schemeLoginPending = false;
    bool _linkTokenSignIn = false;
    bool _twoStepInProgress = false;
    bool _anonymousJoinPending = false;
    bool _qmbVisitorMode = false;
    bool _agreementAccepted = false;
    bool _autoLoginInProgress = false;
    bool _kickoutByAuthFail = false;
    bool _enterprise = false;
    bool _domainSetByProgram = false;
    bool _replacingDisplayName = false;
    bool _autoLoginAfterNetworkCheck = false;
    LoginQmbVisitorPages* _qmbVisitorPages = nullptr;
    LoginNetworkCheck* _networkCheck = nullptr;
    QString _schemeDisplayName;
    // The join-by-link window's camera and microphone choice, kept when it
    // hands a signed-in link join over; empty where the stored default holds.
    std::optional<bool> _linkJoinCameraChoice;
    std::optional<bool> _linkJoinMicChoice;

    QTimer* _autoLoginTimer = nullptr;
    KickoutDialog* _kickoutDialog = nullptr;
    ZkDialog* _mivoKickoutNotice = nullptr;
    LoginMenu* _loginMenu = nullptr;
    ProxyDialog* _proxyDialog = nullptr;
    FastFeedbackDialog* _fastFeedbackDialog = nullptr;
    LoginVerifyCodeFlow* _codeFlow = nullptr;
    LoginTwoStepPages* _twoStepPages = nullptr;
    LoginPasswordResetPages* _resetPages = nullptr;
    LoginRegistrationPages* _registrationPages = nullptr;
    QPointer<RegisterWithPhone> _registerWithPhone;
    QPointer<joinmeetingwithurl> _joinMeetingWindow;
    QPointer<ThirdLoginWindow> _thirdLoginWindow;
    LoginSignOnPending _signOnPending;
    QPointer<QWidget> _homeWidget;
    QPointer<ZkMeetingWindow> _meetingWindow;
    std::unique_ptr<ZkAwakeEvent> _awakeEvent;
    std::unique_ptr<KorvSDK::ZkScheduleMeetingInfo> _scheduledMeeting;

    std::unique_ptr<LoginAccountStore> _accountStore;
    QVector<QPair<QString, QString>> _historyUserInfo;
};
