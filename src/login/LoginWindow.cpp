/*
 * Builds the login window, connects its form to the SDK and hands the code, two-step, reset and
 * registration pages to helper objects that share one LoginVerifyCodeFlow. The constructor reads
 * the edition profile, lets initWindow set the widgets by deployment and then by profile, creates
 * the helpers and asks for the server's capabilities. The capability answer settles whether the
 * deployment is public or private; for a private one the server's sign-in mode is requested, and
 * its answer decides which of the account and code tabs are offered. Show, close, mouse and screen
 * events are handled at the end.
 */
#include "login/LoginWindow.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/QtSingleApplication.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkApp.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCapability.h"
#include "app/ZkConfig.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkTools.h"
#include "login/FastFeedbackDialog.h"
#include "login/KickoutDialog.h"
#include "login/LoginAccountStore.h"
#include "login/LoginMenu.h"
#include "proxy/ProxyDialog.h"
#include "login/ThirdLoginWindow.h"
#include "login/joinmeetingwithurl.h"
#include "login/LoginPasswordResetPages.h"
#include "login/LoginRegistrationPages.h"
#include "login/LoginResources.h"
#include "login/LoginTwoStepPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "login/PhoneAreaSelect.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ZkDeferredPages.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/widgets/BaseLineEdit.h"
#include "ui/widgets/ZkDialog.h"

#include "ui_LoginWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kFocusInEventType = 8;

const char kPrivacyPath[] = "/agreement/privacy-agreement.html";
// The sign-on service's own limits on what it takes.
constexpr int kSignOnPasswordMaxLength = 128;
constexpr int kSignOnFieldMaxLength = 20;

// The sign-in mode answer that allows codes only.
constexpr int kAuthTypeCodeOnly = 2;
constexpr int kAuthTypeAccount = 1;

// Sets the role in all colour groups at once, with alpha 153 of 255, which is 60 percent.
void setPlaceholderColor(QLineEdit* edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(57, 57, 70, 153));
    edit->setPalette(palette);
}
} // namespace

LoginWindow::LoginWindow(CreatType type, QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(nullptr)
    , _creatType(type)
    , _scheduledMeeting(std::make_unique<KorvSDK::ZkScheduleMeetingInfo>())
    , _accountStore(std::make_unique<LoginAccountStore>())
{
    // Comes before the form and the style sheet, since both the sheet and the pictures are read
    // from ":/" resource paths.
    LoginResources::ensureLoaded();
    // Frameless before the form and its style sheet exist: setTitleBar adds
    // the same flag, and a flag change on the built window would polish the
    // whole form again, a sizeable part of the client's time to its first window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    ui = new Ui::LoginWindow;
    ui->setupUi(this);
    // Only the sign-in page takes the style sheet before the window shows;
    // the other pages join after its first paint, or when one is asked for.
    new ZkDeferredPages(ui->stackedWidget, PageSignIn);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_login.qss")));
    // The window filters its own events: this is how an awake event addressed to it gets to
    // handleScheme in eventFilter.
    installEventFilter(this);

    // Asked for after the filter is installed, so that an awake event delivered from here on finds
    // it in place.
    ZkEventBus::instance()->requestPending(this, {ZkEventTypeAwake});

    // Centres the window on the screen under its present position, or else on the primary screen.
    // With no screen at all the geometry stays as it is.
    QScreen* screen = ZkUiCompat::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize(), screen->availableGeometry()));

    setWindowTitle(UIConfig::getInstance()->getAppName());

    setTitleBar(ui->widget_5);
    addExcludeItem(ui->bt_close);
    addExcludeItem(ui->bt_minimize);
    addExcludeItem(ui->bt_more);

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(ui->bt_account_login, &QPushButton::clicked, this, &LoginWindow::onAccountLoginChange);
    connect(ui->bt_verify_login, &QPushButton::clicked, this, &LoginWindow::onVerifyLoginChange);
    connect(sdk, &KorvSdkAdaptor::sigScheduleMeetingNotification, this, &LoginWindow::scheduleMeetingNotification);
    connect(sdk, &KorvSdkAdaptor::sigLoginResult, this, &LoginWindow::onLoginResult);
    // The second receiver of the same signal. Direct connections run in the order they were made,
    // so onLoginResult has finished before this one starts.
    connect(sdk, &KorvSdkAdaptor::sigLoginResult, this,
            [this](KorvSDK::ZkLoginState state, int error) { _onLinkTokenSignInResult(state, error); });
    connect(sdk, &KorvSdkAdaptor::sigServerConfig, this, &LoginWindow::onServerConfig);
    connect(sdk, &KorvSdkAdaptor::sigConnectionChanged, this, &LoginWindow::onWSConnectionChanged);
    connect(sdk, &KorvSdkAdaptor::sigGetEnterpriseConfigResponse, this, &LoginWindow::onGetEnterprise);
    connect(ZkCapability::instance(), &ZkCapability::sigCapabilityUpdated, this, &LoginWindow::onCapabilityUpdated);
    connect(sdk, &KorvSdkAdaptor::sigAuthSyncResult, this, &LoginWindow::onAuthSyncResult);
    connect(ui->bt_quickModifyHost, &QAbstractButton::clicked, this, &LoginWindow::onQuickModifyHost);
    connect(ui->tv_domain, &QLineEdit::textChanged, this, &LoginWindow::onAccountDomChange);
    connect(ui->bt_login, &QPushButton::clicked, this, &LoginWindow::onLoginClicked);
    // Fault mended: hiding alone, where no tray can bring the window back,
    // leaves the client running with no window at all; the observer hides
    // it and quits then.
    connect(ui->bt_close, &QAbstractButton::clicked, this,
            [this] { ZkApplicationObserver::instance()->closeMainWindow(this); });
    connect(ui->bt_minimize, &QAbstractButton::clicked, this, &LoginWindow::showMinimized);
    connect(ui->tv_account, &QComboBox::editTextChanged, this, &LoginWindow::onAccountComboEditTextChanged);
    // A string-based connection is checked at run time only: renaming the slot still compiles and
    // then fails with a warning. The QString overload of this signal exists in Qt 5 but not in Qt
    // 6.
    connect(ui->tv_account, SIGNAL(currentIndexChanged(QString)), this,
            SLOT(onAccountComboCurrentIndexChanged(QString)));
    connect(ui->tv_password, &QLineEdit::returnPressed, this, &LoginWindow::onLoginClicked);
    connect(ui->cb_auto_login, &QCheckBox::clicked, this, &LoginWindow::onAutoLoginChecked);
    connect(ui->cb_remember_password, &QCheckBox::clicked, this, &LoginWindow::onRemenberPwdChecked);

    // The order matters from here on. initWindow reads _loginConfig, and the helper pages take
    // _codeFlow in their constructors. While initWindow runs, none of the helpers exists yet, so
    // nothing it calls or triggers may use them.
    _loginConfig = ConfigurationManager::getInstance()->getLoginWindowConfig();
    _serverConfigReceived = false;
    _connectionUp = false;
    initWindow();
    _codeFlow = new LoginVerifyCodeFlow(this, ui, _loginConfig);
    _twoStepPages = new LoginTwoStepPages(ui, _codeFlow, this);
    connect(_twoStepPages, &LoginTwoStepPages::sigSignInStarted, this, [this] { _twoStepInProgress = true; });
    _resetPages = new LoginPasswordResetPages(this, ui, _codeFlow);
    connect(_resetPages, &LoginPasswordResetPages::sigResetSent, this,
            [this](const QString& account, const QString& password) {
                _loginAccount = account;
                _loginPassword = password;
            });
    _registrationPages = new LoginRegistrationPages(this, ui, _loginConfig, _codeFlow, _resetPages);
    // A callback rather than a value, because the join window can appear or go later; without one
    // the answer is false.
    _registrationPages->setRegistrationElsewhere(
        [this] { return _joinMeetingWindow && _joinMeetingWindow->hasResiterWithPhone(); });
    connect(ui->cb_agree_policy, &QCheckBox::clicked, this, [this](bool checked) { _agreementAccepted = checked; });
    _connectJoinPage();

    sdk->getDefaultServerConfig();
    connect(sdk, &KorvSdkAdaptor::sigUDefaultServerConfigResult, this, &LoginWindow::onDefaultServerConfigRecvdata);

    // Sets the profile's visibility at once; onCapabilityUpdated runs the same method again
    // whenever the capabilities are updated.
    reloadPrivateReleted();
    ZkCapability::instance()->updateCapability();

    _returnPage = ConfigurationManager::getInstance()->isVelkiCustomized() ? PageVelki : PageSignIn;
    _initEditionPages();
}

bool LoginWindow::_isMivo()
{
    return ConfigurationManager::getInstance()->isMivoCustomized();
}

LoginWindow::~LoginWindow()
{
    // Leaves the event bus first, so that it does not address a window that is being torn down.
    ZkEventBus::instance()->unRegister(this);
    if (_loginMenu)
        _loginMenu->deleteLater();
    // The helper pages are children of this window and are destroyed after this body, in the base
    // class destructor. The form object they point to is gone by then, so their destructors must
    // not use it; LoginVerifyCodeFlow's touches its pickers only.
    delete ui;
    // Created without a parent in initWindow, so no parent would delete it.
    delete _kickoutDialog;
    if (_joinMeetingWindow)
        _joinMeetingWindow->deleteLater();
    // It records its sign-on in this window's members: it goes first.
    delete _thirdLoginWindow.data();
}

// Works in two layers: first defaults by deployment, private or public, then the edition profile
// in _loginConfig, which overrides them. A new setting that the profile should decide belongs in
// the second half, or an earlier line loses to a later one.
void LoginWindow::initWindow()
{
    const bool isPrivate = ZkApp::isPrivate();
    const bool yolm = ConfigurationManager::isYolmLogin();

    _anonymousJoinPending = false;
    _autoLoginTimer = new QTimer(this);
    _autoLoginTimer->setSingleShot(true);
    _kickoutDialog = new KickoutDialog(nullptr);

    ui->label_login_error->hide();
    ui->lb_verify_error->hide();
    ui->widget_19->hide();
    ui->lb_left_top_corner->hide();
    ui->widget_24->hide();
    ui->qmb_visitor_spacer->hide();
    ui->bt_login->setEnabled(false);

    // The validator matches its pattern against the whole text, so letters are refused although
    // the pattern has no leading anchor.
    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    ui->le_phone->setValidator(new QRegularExpressionValidator(digits, ui->le_phone));
    ui->le_verify->setValidator(new QRegularExpressionValidator(digits, ui->le_verify));
    ui->le_tsvc_captcha->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{4}|\\d{6}$")), ui->le_tsvc_captcha));
    ui->stackedWidget->setCurrentIndex(PageSignIn);
    ui->account_verify_stackw->setCurrentIndex(0);

    // The account field's own line edit, so that it looks like the others.
    auto* accountEdit = new BaseLineEdit(ui->tv_account);
    accountEdit->setStyleSheet(QStringLiteral("BaseLineEdit{font: 23 14px;}"));
    setPlaceholderColor(accountEdit);
    // setLineEdit destroys the line edit the combo box had before. Connections to lineEdit() and
    // its placeholder must therefore come after this line, or they would go with the old one.
    ui->tv_account->setLineEdit(accountEdit);
    connect(ui->tv_account->lineEdit(), &QLineEdit::textChanged, this, &LoginWindow::onAccountTextChange);
    connect(ui->tv_password, &QLineEdit::textChanged, this, &LoginWindow::onAccountPwdChange);

    ui->tv_account->lineEdit()->setPlaceholderText(isPrivate ? tr("账号/邮箱") : tr("手机号/邮箱"));
    // First defaults only. The profile decides bt_forgetCode and bt_verify_login further down, and
    // reloadPrivateReleted, called later in the constructor, hides bt_other_login,
    // bt_join_meeting, line_label and bt_register in either deployment.
    ui->bt_forgetCode->setVisible(!isPrivate);
    ui->bt_other_login->setVisible(!isPrivate);
    ui->bt_join_meeting->setVisible(!isPrivate);
    ui->bt_verify_login->setVisible(!isPrivate);
    ui->line_label->setVisible(!isPrivate);
    ui->widget_19->hide();
    if (!yolm) {
        // Keeps the hidden button's place in the layout, so that its neighbours do not move when
        // it disappears.
        QSizePolicy keep = ui->bt_register->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ui->bt_register->setSizePolicy(keep);
    }
    ui->bt_register->setVisible(!isPrivate);
    ui->tv_domain->setPlaceholderText(tr("域名"));
    ui->tv_domain->setText(UIConfig::getInstance()->serverName());
    ui->tv_password->setPlaceholderText(tr("密码"));
    ui->tv_password->setEchoMode(QLineEdit::Password);

    connect(_autoLoginTimer, &QTimer::timeout, this, &LoginWindow::onAutoLogin);
    initLoginMenu();
    loadLoginAccountFromDB();
    setAccountMessage();
    loadAutoLoginFromDB();

    ui->tv_meeting_number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(ZkTools::meetingNumberRegPattern()), ui->tv_meeting_number));
    // The computer's name serves as the proposed display name; if it is empty the field keeps what
    // the form gave it.
    const QString hostName = ZkTools::getHostName();
    if (!hostName.isEmpty())
        ui->tv_display_name->setText(hostName);

    connect(this, &LoginWindow::sigPasswordSecurityDidChanged, this, &LoginWindow::onPasswordSecurityDidChanged);
    _connectEnterprisePolicyReceiver();

    // Measures the tab titles as the form has them. The profile replaces the titles at the end of
    // this method, and showEvent measures again.
    updateLoginWayTabWidth();
    setPlaceholderColor(ui->tv_password);
    setPlaceholderColor(ui->le_custom_name);
    setPlaceholderColor(ui->le_phone);
    setPlaceholderColor(ui->le_verify);
    ui->le_select_countryCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);

    if (yolm)
        _initSignOnForm();
    ui->bt_qmb_visitor->hide();

    // The edition profile decides last, over the deployment defaults above.
    ui->le_custom_name->setVisible(_loginConfig->showCustomName);
    // The profile's strings are looked up as translation keys at run time; one without a
    // translation appears as written. The lines below treat placeholders and tab titles in the
    // same way.
    if (_loginConfig->showCustomName)
        ui->le_custom_name->setPlaceholderText(tr(_loginConfig->customNamePlaceholder.toUtf8().constData()));
    if (_loginConfig->showPrivacyPolicy) {
        ui->wgt_privacy->show();
        // onPrivacy builds the address itself and ignores the activated link, so a change of
        // address has to be made there as well as in the label's text.
        connect(ui->lb_personal_policy, &QLabel::linkActivated, this, &LoginWindow::onPrivacy);
        connect(ui->lb_personal_policy_2, &QLabel::linkActivated, this, &LoginWindow::onPrivacy);
        const QString link = tr(QStringLiteral("<a href=\"%1%2\" style=\"text-decoration:none\">《个人隐私政策》")
                                    .arg(_loginConfig->contentBaseUrl, QLatin1String(kPrivacyPath))
                                    .toUtf8()
                                    .constData());
        ui->lb_personal_policy->setText(link);
        ui->lb_personal_policy_2->setText(link);
    } else {
        ui->wgt_privacy->hide();
    }
    ui->bt_verify_login->setVisible(_loginConfig->showCodeLogin);
    ui->le_select_countryCode->setVisible(_loginConfig->showAreaCode);
    ui->login_linelabel->setVisible(_loginConfig->showAreaCode);
    ui->bt_forgetCode->setVisible(_loginConfig->showForgetPassword);
    ui->tv_account->lineEdit()->setPlaceholderText(tr(_loginConfig->accountPlaceholder.toUtf8().constData()));
    ui->tv_password->setPlaceholderText(tr(_loginConfig->passwordPlaceholder.toUtf8().constData()));
    ui->phoneNum->setPlaceholderText(tr(_loginConfig->phonePlaceholder.toUtf8().constData()));
    ui->lineEdit_verificationCode->setPlaceholderText(tr(_loginConfig->codePlaceholder.toUtf8().constData()));
    ui->bt_account_login->setText(tr(_loginConfig->accountLoginTitle.toUtf8().constData()));
    ui->bt_verify_login->setText(tr(_loginConfig->codeLoginTitle.toUtf8().constData()));
}

void LoginWindow::_initSignOnForm()
{
    ui->tv_password->setMaxLength(kSignOnPasswordMaxLength);
    // The cast gives the braced list a single element type, without which the loop does not
    // compile.
    for (QLineEdit* field : {ui->le_custom_name, static_cast<QLineEdit*>(ui->le_phone), ui->le_verify})
        field->setMaxLength(kSignOnFieldMaxLength);
    const QPixmap ipv6(QStringLiteral(":/res/login/icon_ipv6.png"));
    for (QLabel* label : {ui->lb_ipv61, ui->lb_ipv61_2}) {
        label->setScaledContents(true);
        label->setPixmap(ipv6);
    }
    ui->widget_24->show();
    ui->widget_7->hide();
    // Reads the margins first so that just the top one changes.
    QMargins margins = ui->page_3->layout()->contentsMargins();
    margins.setTop(10);
    ui->page_3->layout()->setContentsMargins(margins);
}

// Puts the profile's choices back after a change of deployment. It runs from the constructor and
// after each capability update, so a visibility set elsewhere on these widgets lasts only until
// the next update. The register, join and other-login buttons end up hidden whatever the
// deployment.
void LoginWindow::reloadPrivateReleted()
{
    ui->tv_account->lineEdit()->setPlaceholderText(tr(_loginConfig->accountPlaceholder.toUtf8().constData()));
    ui->bt_forgetCode->setVisible(_loginConfig->showForgetPassword);
    ui->bt_verify_login->setVisible(_loginConfig->showCodeLogin);
    ui->widget_19->hide();
    if (!ConfigurationManager::isYolmLogin()) {
        QSizePolicy keep = ui->bt_register->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ui->bt_register->setSizePolicy(keep);
    }
    ui->bt_other_login->hide();
    ui->bt_join_meeting->hide();
    ui->line_label->hide();
    ui->bt_register->hide();
}

void LoginWindow::setKickoutByAuthFail(bool authFail)
{
    _kickoutByAuthFail = authFail;
}

// Writes the ordinary error label in any case, and also the label of the Velki page now on screen.
// Because the current page decides, the stacked widget must be back on the sign-in page before
// this is called: on page 2, where the Velki handlers leave it, neither of their labels is set.
// The visitor page is the one right after PageVelki.
void LoginWindow::setLoginErrorTips(const QString& tips) const
{
    QString text = tips;
    ui->label_login_error->setText(ZkTools::textWrapContent(ui->label_login_error, text));
    ui->label_login_error->show();
    const int page = ui->stackedWidget->currentIndex();
    if (page == PageVelki) {
        QString velki = tips;
        ui->velki_error_label->setText(ZkTools::textWrapContent(ui->velki_error_label, velki));
        // LoginVelkiPages sets this label's height to 0 when it hides it; without the new height
        // it would be shown but take no room.
        ui->velki_error_label->setFixedHeight(14);
        ui->velki_error_label->show();
    } else if (page == PageVelki + 1) {
        QString visitor = tips;
        ui->velki_vistor_error_label->setText(ZkTools::textWrapContent(ui->velki_vistor_error_label, visitor));
        ui->velki_vistor_error_label->show();
    }
}

void LoginWindow::hideLoginError()
{
    ui->login_linelabel->hide();
    ui->verticalSpacer_underLogin->changeSize(20, 40, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

bool LoginWindow::_isAccountLogin() const
{
    return ui->account_verify_stackw->currentIndex() == 0;
}

bool LoginWindow::_isVerificationCodeLogin() const
{
    return ui->account_verify_stackw->currentIndex() == 1;
}

void LoginWindow::updateLoginWayTabWidth()
{
    for (QPushButton* tab : {ui->bt_account_login, ui->bt_verify_login}) {
        const QFontMetrics metrics(tab->font());
        const QRect bounds = metrics.boundingRect(tab->text());
        // The text's width plus one line spacing as padding: bounds from 1 to 56 give 56, and with
        // a line spacing of 20 the tab becomes 76 wide.
        tab->setFixedWidth(bounds.right() - bounds.left() + 1 + metrics.lineSpacing());
    }
}

void LoginWindow::onCapabilityUpdated()
{
    ZkCapability* capability = ZkCapability::instance();
    UILogImpl("UI", 2,
              "%s isValid = %d, ZkAbilityPublicServer = %d, ZkAbilityPrivateServerV6 = %d, "
              "ZkAbilitySingleEmailFindPwd = %d, ZkAbilityIMSendDocument = %d, ZkAbilityIMSendImage = %d, "
              "ZkAbilityChangeSitePath = %d, ZkAbilityAPIGateway = %d, ZkAbilityDynamicErrorCode = %d, "
              "ZkAbilityMeetingControlVideo = %d",
              __FUNCTION__, capability->isValid(), capability->checkCapabilityState(KorvSDK::ZkAbilityPublicServer),
              capability->checkCapabilityState(KorvSDK::ZkAbilityPrivateServerV6),
              capability->checkCapabilityState(KorvSDK::ZkAbilitySingleEmailFindPwd),
              capability->checkCapabilityState(KorvSDK::ZkAbilityIMSendDocument),
              capability->checkCapabilityState(KorvSDK::ZkAbilityIMSendImage),
              capability->checkCapabilityState(KorvSDK::ZkAbilityChangeSitePath),
              capability->checkCapabilityState(KorvSDK::ZkAbilityAPIGateway),
              capability->checkCapabilityState(KorvSDK::ZkAbilityDynamicErrorCode),
              capability->checkCapabilityState(KorvSDK::ZkAbilityMeetingControlVideo));
    // Until the capabilities are valid, the deployment already known to ZkApp stands. An invalid
    // answer on a private client therefore counts as private and still asks for the sign-in mode
    // below.
    const bool publicServer = capability->isValid() ? capability->checkCapabilityState(KorvSDK::ZkAbilityPublicServer)
                                                    : !ZkApp::isPrivate();
    if (publicServer) {
        ZkApp::setPrivateFromCapability(ZkApp::PublicDeployment);
    } else {
        ZkApp::setPrivateFromCapability(ZkApp::PrivateDeployment);
        // Only a private server is asked how it lets users sign in; the answer arrives in
        // onAuthSyncResult, which sets the tabs.
        KorvSdkAdaptor::getInstance()->getAuthSync(UIConfig::getInstance()->serverName());
    }
    ui->bt_emailFindCode->setVisible(capability->checkCapabilityState(KorvSDK::ZkAbilitySingleEmailFindPwd));
    reloadPrivateReleted();
}

void LoginWindow::onAuthSyncResult(const KorvSDK::ZkAuthSyncResult& result)
{
    UILogImpl("UI", 2, "(TCC) onAuthSyncResult error = %d, authType = %d, authThirdUrl = %s",
              result.resultCode, result.value, result.text.c_str());
    // setChecked does not emit clicked, so onAccountLoginChange does not run from here; this
    // selects the page and the tab and nothing more.
    const auto selectAccountTab = [this] {
        ui->account_verify_stackw->setCurrentIndex(0);
        ui->bt_account_login->setChecked(true);
    };
    // A failed query falls back to the account tab. On a private server the code tab follows the
    // profile; otherwise both tabs are offered.
    if (result.resultCode != 0) {
        if (ZkApp::isPrivate()) {
            ui->bt_verify_login->setVisible(_loginConfig->showCodeLogin);
        } else {
            ui->bt_verify_login->show();
            ui->bt_account_login->show();
        }
        selectAccountTab();
        return;
    }
    if (result.value == kAuthTypeAccount) {
        ui->bt_verify_login->setVisible(_loginConfig->showCodeLogin);
        selectAccountTab();
        return;
    }
    // Codes only: the account tab goes away, and the code page must be selected with it, or the
    // user would be left on a page without a tab.
    if (result.value == kAuthTypeCodeOnly) {
        ui->bt_account_login->hide();
        ui->account_verify_stackw->setCurrentIndex(1);
        ui->bt_verify_login->setChecked(true);
        return;
    }
    // Any other mode offers both ways. On a private server the code tab is left as
    // reloadPrivateReleted set it from the profile.
    if (!ZkApp::isPrivate())
        ui->bt_verify_login->show();
    ui->bt_account_login->show();
    selectAccountTab();
}

void LoginWindow::onAccountLoginChange()
{
    ui->account_verify_stackw->setCurrentIndex(0);
    _showLeftCornerNetstatusType(true);
    ui->bt_qmb_visitor->hide();
    // The button's state belongs to the tab being left, so it is worked out anew from this tab's
    // fields. An error stays visible if both are filled, so that the user can still read it beside
    // the refused account.
    const bool ready = !ui->tv_account->currentText().isEmpty() && !ui->tv_password->text().isEmpty();
    ui->bt_login->setEnabled(ready);
    if (!ready)
        ui->label_login_error->hide();
    updateLoginWayTabWidth();
}

void LoginWindow::onVerifyLoginChange()
{
    ui->account_verify_stackw->setCurrentIndex(1);
    _showLeftCornerNetstatusType(false);
    // Keeps the rule of LoginVerifyCodeFlow that a code request must have been answered; without
    // it, switching tabs back and forth would enable the button while an answer is still awaited.
    ui->bt_login->setEnabled(!ui->le_phone->text().isEmpty() && !ui->le_verify->text().isEmpty()
                             && _codeFlow->codeAnswered());
    ui->bt_qmb_visitor->setVisible(ConfigurationManager::isYolmLogin());
    updateLoginWayTabWidth();
}

// office is true for the account tab and false for the code tab, and picks one of two pictures
// from the resource directory. Outside isYolmLogin() the corner stays empty.
void LoginWindow::_showLeftCornerNetstatusType(bool office)
{
    if (!ConfigurationManager::isYolmLogin()) {
        ui->lb_left_top_corner->hide();
        return;
    }
    ui->lb_left_top_corner->setScaledContents(true);
    const QString picture = office ? QStringLiteral("network_office.png") : QStringLiteral("network_internet.png");
    ui->lb_left_top_corner->setPixmap(QPixmap(ZkConfig::resPath() + picture));
    ui->lb_left_top_corner->show();
}

void LoginWindow::onPrivacy()
{
    QDesktopServices::openUrl(QUrl(_loginConfig->contentBaseUrl + QLatin1String(kPrivacyPath)));
}

void LoginWindow::onGetEnterprise(bool ifEnhanceword)
{
    _enterprise = ifEnhanceword;
}

// Connected after _registrationPages is created, so the pointer can be used without a check.
void LoginWindow::onDefaultServerConfigRecvdata(const QString& response)
{
    _registrationPages->setDefaultNameCharacters(response);
}

// Serves two purposes: a focused visitor password field gets a blue border on the widget around
// it, and an awake event for this window goes to handleScheme. Neither is consumed, since the
// result comes from the base filter, so the fields still handle their focus event as usual.
bool LoginWindow::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == kFocusInEventType) {
        if (obj == ui->qmb_vistor_pwd)
            ui->widget_qmb_visitor_pwd->setStyleSheet(
                QStringLiteral("#widget_qmb_visitor_pwd{border:1px solid #3876FF;}"));
        else if (obj == ui->qmb_vistor_pwd_2)
            ui->widget_qmb_visitor_pwd_2->setStyleSheet(
                QStringLiteral("#widget_qmb_visitor_pwd_2{border:1px solid #3876FF;}"));
    } else if (event->type() == static_cast<QEvent::Type>(ZkEventTypeAwake) && obj == this) {
        UILogImpl("UI", 2, "%s", "0000000000000000000000000000000000000000 handleScheme");
        handleScheme(event);
    }
    return QObject::eventFilter(obj, event);
}

void LoginWindow::mousePressEvent(QMouseEvent* event)
{
    // A press on the window outside an open picker closes it. Pickers are null until first opened,
    // hence the check. The two-step pickers are not in this list; they close when their arrow is
    // clicked again.
    for (PhoneAreaSelect* picker : {_codeFlow->loginPicker(), _codeFlow->forgetPicker()}) {
        if (picker && !picker->isHidden())
            picker->hide();
    }
    event->accept();
}

// Runs at each showing, not just the first, so what it calls must bear repetition. The helper
// pages it uses are created in the constructor.
void LoginWindow::showEvent(QShowEvent* e)
{
    BaseFramelessWidget::showEvent(e);
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    updateLoginWayTabWidth();
    _registrationPages->initRegisterTips();
    _twoStepPages->initPasswordDblVerifyTips();
}

void LoginWindow::hideEvent(QHideEvent* e)
{
    Q_UNUSED(e);
}

// spontaneous() is true for a close that comes from the window system and false for close() called
// in code, which is how the two cases are told apart. The base class gets the event either way.
void LoginWindow::closeEvent(QCloseEvent* e)
{
    // Fault mended: closed by the window manager, a client without a tray
    // would run on with no window; the same as the close button. Closes the
    // client asks for itself (the privacy notice's refusal) only hide it.
    if (e->spontaneous())
        ZkApplicationObserver::instance()->closeMainWindow(this);
    BaseFramelessWidget::closeEvent(e);
}

// The menu is set up again for the new screen, as it is after a change of resolution below.
// initLoginMenu thus runs several times in the window's life and must cope with a menu that
// already exists.
void LoginWindow::onScreenChanged(const QScreen* screen)
{
    BaseFramelessWidget::onScreenChanged(screen);
    initLoginMenu();
}

void LoginWindow::onLogicalDotsPerInchChanged()
{
    BaseFramelessWidget::onLogicalDotsPerInchChanged();
    initLoginMenu();
}
