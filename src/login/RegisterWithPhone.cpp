/*
 * Registers a mobile number, or signs it in, with a code sent by text message. The send button
 * asks for a registration code and starts the resend countdown; if the service answers that the
 * number is taken, a sign-in code is requested and the window switches over to signing in. The
 * verification button hides the window and starts the matching SDK call. The outcome comes back
 * through the adaptor's signals: a failure shows the window again with its error, a successful
 * sign-in fills the shared account record and schedules the window's deletion.
 */
#include "login/RegisterWithPhone.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/QtSingleApplication.h"
#include "app/ZkCapability.h"
#include "app/ZkTools.h"
#include "login/LoginMenu.h"
#include "login/LoginResources.h"
#include "login/PhoneAreaSelect.h"
#include "proxy/ProxyDialog.h"
#include "login/ServerConfigDialog.h"
#include "login/ZkResendCountdown.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/framework/ZkWindowNavigator.h"

#include "ui_RegisterWithPhone.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QRegExpValidator>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace {
const char kRegisterIdleStyle[] = "QPushButton{color: #3876FF;}";
const char kClientAgreementPath[] = "/client/agreement";
const char kPrivacyPolicyPath[] = "/privacy/agreement";
} // namespace

RegisterWithPhone::RegisterWithPhone(QWidget* parent, QPoint pos, QString displayName)
    : BaseWidget(parent, true, true)
    , ui(new Ui::RegisterWithPhone)
    , displayName_(std::move(displayName))
{
    LoginResources::ensureLoaded();
    // QPoint counts as null when both coordinates are 0, so (0, 0) means that no position was
    // given.
    if (!pos.isNull())
        move(pos);
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_registerWithPhone.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    auto* shadow = new QGraphicsDropShadowEffect(ui->content_frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(10);
    ui->content_frame->setGraphicsEffect(shadow);

    // The position serves to pick the screen; the window is then centred in that screen's
    // available area. A point that lies on no screen falls back to the primary one.
    QScreen* screen = ZkUiCompat::screenAt(this->pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    auto* menu = new LoginMenu(this, ui->btn_more);
    ui->btn_more->setMenu(menu->getMenu());
    connect(menu, &LoginMenu::sigSetServerActionTriggered, this, &RegisterWithPhone::onActionServerConfig);
    connect(menu, &LoginMenu::sigSetProxyActionTriggered, this, &RegisterWithPhone::onActionProxy);
    connect(menu, &LoginMenu::sigAboutActionTriggered, this, &RegisterWithPhone::onActionAbout);

    const QString host = ConfigurationManager::getInstance()->getLoginWindowConfig()->contentBaseUrl;
    const QString link = QStringLiteral("<a href=\"%1\"><span style=\" text-decoration: none; color:#3876FF;\">%2"
                                        "</span></a>");
    ui->agreement_label->setTextFormat(Qt::RichText);
    // The two-argument arg() fills both places in one pass, so a percent sign inside the address
    // is not taken for a placeholder.
    ui->agreement_label->setText(tr("点击验证即表示同意") + link.arg(host + QLatin1String(kClientAgreementPath),
                                                                   tr("《服务协议》")) +
                                 tr("和") + link.arg(host + QLatin1String(kPrivacyPolicyPath), tr("《隐私政策》")));
    connect(ui->agreement_label, &QLabel::linkActivated, this, &RegisterWithPhone::agreementOnClick);
    ui->login_label->setTextFormat(Qt::RichText);
    // The target "login" is a mere marker: QLabel reports the click through linkActivated, and the
    // slot connected below ignores the link text.
    ui->login_label->setText(tr("已有账号，") +
                             QStringLiteral("<style> a {color:#3876FF;text-decoration: none} </style>"
                                            "<a href=\"login\">") +
                             tr("登录入会") + QStringLiteral("</a>"));
    connect(ui->login_label, &QLabel::linkActivated, this, &RegisterWithPhone::gotoLoginOnclick);

    const QRegExp digits(QStringLiteral("[0-9]+$"));
    ui->phone_lineedit->setTextMargins(10, 0, 0, 0);
    ui->phone_lineedit->setPlaceholderText(tr("输入手机号"));
    // The validator has to match the whole text, so nothing but digits can be typed.
    ui->phone_lineedit->setValidator(new QRegExpValidator(digits, ui->phone_lineedit));
    ui->verification_lineedit->setTextMargins(10, 0, 0, 0);
    ui->verification_lineedit->setPlaceholderText(tr("输入验证码"));
    ui->verification_lineedit->setValidator(new QRegExpValidator(digits, ui->verification_lineedit));
    ui->arrow_button->setIcon(QIcon(QStringLiteral(":/res/sanjiaoxing@2x.png")));
    ui->back_button->setIcon(QIcon(QStringLiteral(":/res/login/icon-back@3x.png")));

    // Safe form: the service's refusal texts are shown as they came, never
    // read as markup.
    ui->error_label->setTextFormat(Qt::PlainText);
    ui->error_label->setText(QStringLiteral(" "));
    connect(ui->btn_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    // Connected by hand because the arrow shares the slot of the area code button. The send,
    // verification, back and close buttons have no connect here: setupUi wires them by the slot
    // name on_<object>_clicked, so renaming such a slot or its button cuts the link.
    connect(ui->arrow_button, &QPushButton::clicked, this, &RegisterWithPhone::on_areacode_number_button_clicked);

    // The adaptor is shared by the whole program, so these slots also hear results that this
    // window did not ask for.
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigLoginResult, this, &RegisterWithPhone::onLoginResult);
    connect(sdk, &KorvSdkAdaptor::sigVerifyCodeResult, this, &RegisterWithPhone::onVerificationCodeResult);
    connect(sdk, &KorvSdkAdaptor::sigRegisterNewUserError, this, &RegisterWithPhone::onRegisterNewUserError);

    countdown_ = new ZkResendCountdown(this);
    // Both signals end in the same slot, which asks the countdown whether it is still running.
    connect(countdown_, &ZkResendCountdown::sigTick, this, &RegisterWithPhone::timeout);
    connect(countdown_, &ZkResendCountdown::sigFinished, this, &RegisterWithPhone::timeout);
}

// With 59 seconds left the button reads "59s后重新发送". Once the countdown no longer runs, the style,
// label and enabled state that on_sendcode_button_clicked changed are put back.
void RegisterWithPhone::timeout()
{
    if (countdown_->isRunning()) {
        ui->sendcode_button->setText(QString::number(countdown_->secondsLeft()) + tr("s后重新发送"));
        return;
    }
    ui->sendcode_button->setStyleSheet(QString::fromLatin1(kRegisterIdleStyle));
    ui->sendcode_button->setText(tr("发送验证码"));
    ui->sendcode_button->setEnabled(true);
}

RegisterWithPhone::~RegisterWithPhone()
{
    delete ui;
}

// Joins the area code, plus sign included, and the digits with a hyphen: "+86" and "123" give
// "+86-123". The same form is used for the validity check, the SDK calls and the stored login
// name.
QString RegisterWithPhone::fullNumber() const
{
    return ui->areacode_number_button->text() + QLatin1Char('-') + ui->phone_lineedit->text();
}

void RegisterWithPhone::on_areacode_number_button_clicked()
{
    auto* picker = new PhoneAreaSelect(0, ui->content_frame);
    // The picker is a child of content_frame and so goes down with this window, which keeps the
    // captured pointer valid. Code 86 is written to the button as "+86", the form fullNumber()
    // builds on.
    picker->m_callback = [this](int code, const QString&) {
        ui->areacode_number_button->setText(QStringLiteral("+%1").arg(code));
    };
    // Opens the list right below the phone row: a row at y 100 with height 40 puts it at y 140.
    // Geometry is relative to the parent, so this lines up only while the row sits directly in
    // content_frame.
    const QRect anchor = ui->phonecontent_frame->geometry();
    picker->move(anchor.x(), anchor.y() + anchor.height());
    picker->show();
    picker->resizeContent(anchor.width(), 230);
    picker->raise();
}

void RegisterWithPhone::_showError(const QString& text)
{
    ui->error_label->setText(text);
    ui->error_label->show();
}

// The send button passes type 2, the switch to signing in passes type 0.
void RegisterWithPhone::_sendCode(int type)
{
    KorvSdkAdaptor::getInstance()->sendVerifyCode(fullNumber().toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeType(type), "",
                                                  KorvSDK::ZkVerificationCodeDevice(0));
}

void RegisterWithPhone::on_sendcode_button_clicked()
{
    // A refused number sends nothing and starts no countdown, so the button stays usable.
    if (!ZkTools::isValidPhone(fullNumber())) {
        _showError(tr("请输入正确的手机号码"));
        return;
    }
    ui->error_label->setText(QStringLiteral(" "));
    _sendCode(2);
    ui->sendcode_button->setStyleSheet(QStringLiteral("QPushButton{color: rgba(57, 57, 70, 0.5);}"));
    // Disabled until the countdown ends, which keeps further clicks from requesting more codes
    // meanwhile.
    ui->sendcode_button->setEnabled(false);
    countdown_->start();
}

void RegisterWithPhone::updateUI()
{
    countdown_->stop();
    ui->verification_lineedit->clear();
}

void RegisterWithPhone::onVerificationCodeResult(int result, const QString&)
{
    // The number has an account: a sign-in code is asked for instead.
    if (result != 2032)
        return;
    // The user need not press send again: the second request goes out at once, and the flag makes
    // the verification button sign in instead of register. Other results leave the window as it
    // is.
    _sendCode(0);
    isRegistration_ = false;
}

void RegisterWithPhone::on_verification_button_clicked()
{
    // Hidden while the request runs; onRegisterNewUserError and the logged-out branch of
    // onLoginResult bring it back.
    hide();
    // Named byte arrays keep the pointers passed below valid for the whole call.
    const QByteArray number = fullNumber().toUtf8();
    const QByteArray code = ui->verification_lineedit->text().toUtf8();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (isRegistration_)
        sdk->newUserRegistration("", number.constData(), displayName_.toUtf8().constData(), "", code.constData());
    else
        sdk->loginKestroByVerifyCode(number.constData(), code.constData(), "", false);
}

void RegisterWithPhone::onRegisterNewUserError(const KorvSDK::ZkNewRegisterResult& result)
{
    show();
    const QString message = QString::fromUtf8(result.text.c_str());
    // The service's own text is shown only when the capability is on and the text is not empty;
    // otherwise the description is looked up from the result code.
    if (ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityDynamicErrorCode) && !message.isEmpty())
        _showError(message);
    else
        _showError(ErrorCodeHelper::instance()->apiResponseDescription(result.resultCode));
}

void RegisterWithPhone::onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info)
{
    // Being logged out ends the attempt, so the window returns, with a message if there was an
    // error and a blank line if not.
    if (state == KorvSDK::ZkLoginStateLoggedOut) {
        show();
        if (error != 0)
            _showError(ErrorCodeHelper::instance()->apiResponseDescription(error));
        else
            ui->error_label->setText(QStringLiteral(" "));
        return;
    }
    // States in between are ignored, which leaves the window hidden until a final one arrives.
    if (state != KorvSDK::ZkLoginStateLoggedIn || error != 0)
        return;
    KorvSdkSignedInAccount& account = KorvSdkAdaptor::getInstance()->signedInAccount();
    account.copyFrom(info, false);
    account.password.clear();
    // The number just verified is the account's login name.
    account.account = fullNumber();
    // Deletion waits for the event loop, because the window is still running its own slot here.
    deleteLater();
}

// Only announces the wish, with the window's corner so that the next window can open in the same
// place; hiding or closing this one is left to the receiver. The back button sends the same signal
// with both flags false.
void RegisterWithPhone::gotoLoginOnclick()
{
    emit gotoLogin(true, frameGeometry().topLeft(), true);
}

void RegisterWithPhone::agreementOnClick(const QString& link)
{
    QDesktopServices::openUrl(QUrl(link));
}

void RegisterWithPhone::on_back_button_clicked()
{
    emit gotoLogin(false, frameGeometry().topLeft(), false);
}

void RegisterWithPhone::on_btn_close_clicked()
{
    close();
}

void RegisterWithPhone::onActionAbout()
{
    ZkWindowNavigator::instance()->showAbout();
}

void RegisterWithPhone::onActionServerConfig()
{
    ServerConfigDialog dialog(nullptr);
    dialog.exec();
}

void RegisterWithPhone::onActionProxy()
{
    ProxyDialog dialog(nullptr);
    dialog.exec();
}

// Runs at each showing, also when a failure brings the window back, and makes this the window
// QtSingleApplication brings forward on a message from another instance. With another application
// class the cast gives null and the step is skipped.
void RegisterWithPhone::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
}
