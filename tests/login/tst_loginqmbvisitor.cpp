#include "app/ConfigurationManager.h"
#include "login/LoginNetworkCheck.h"
#include "login/LoginQmbVisitorPages.h"
#include "login/LoginTwoStepPages.h"
#include "login/LoginWindow.h"
#include "login/ZkResendCountdown.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/LoginAnswers.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// The qmb visitor pages of the sign-on edition: the office-network check, the
// visitor sign-in by text-message code and its landing page, and the
// visitor-account application.
namespace {
constexpr int kLogoutSlot = 25;
constexpr int kSendCodeSlot = 28;
constexpr int kApplySlot = 27;
constexpr int kMakeCallSlot = 51;
constexpr int kVisitorSlot = 203;
constexpr int kVisitorSignInPage = LoginQmbVisitorPages::kVisitorSignInPage;
constexpr int kVisitorApplyPage = LoginQmbVisitorPages::kVisitorApplyPage;
} // namespace

class TestLoginQmbVisitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void networkCheck_data();
    void networkCheck();
    void visitorCodeRequest();
    void visitorSignInLandsOnTheJoinPage();
    void visitorJoinsWhateverTheNameField();
    void refusedVisitorStaysOnItsPage_data();
    void refusedVisitorStaysOnItsPage();
    void applicationFieldRules_data();
    void applicationFieldRules();
    void applicationResults_data();
    void applicationResults();
    void refusedCodeEndsItsPageCountdown_data();
    void refusedCodeEndsItsPageCountdown();
    void validity();
    void signOnForm();

private:
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }
    void _openVisitorPage();

    FakeKorvSdk m_sdk;
    QPointer<LoginWindow> m_window;
};

void TestLoginQmbVisitor::initTestCase()
{
    qputenv("ZK_EDITION", "yolm");
    QVERIFY(ConfigurationManager::isYolmLogin());
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestLoginQmbVisitor::init()
{
    m_sdk.clearRequests();
    m_window = new LoginWindow(LoginWindow::StartUp);
    m_window->show();
}

void TestLoginQmbVisitor::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<ZkMeetingWindow*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

void TestLoginQmbVisitor::_openVisitorPage()
{
    Ui::LoginWindow* ui = m_window->form();
    QTest::mouseClick(ui->bt_verify_login, Qt::LeftButton);
    QVERIFY(ui->bt_qmb_visitor->isVisible());
    QTest::mouseClick(ui->bt_qmb_visitor, Qt::LeftButton);
    QCOMPARE(ui->stackedWidget->currentIndex(), kVisitorSignInPage);
}

void TestLoginQmbVisitor::networkCheck_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("internet");
    QTest::newRow("just below 172.16/12") << "172.15.0.1" << true;
    QTest::newRow("172.16/12") << "172.16.0.1" << false;
    QTest::newRow("link-local host") << "169.254.0.1" << false;
    QTest::newRow("link-local broadcast") << "169.254.0.255" << true;
    QTest::newRow("10/8") << "10.20.30.40" << false;
    QTest::newRow("192.168/16") << "192.168.1.1" << false;
    QTest::newRow("public") << "8.8.8.8" << true;
}

void TestLoginQmbVisitor::networkCheck()
{
    QFETCH(QString, address);
    QFETCH(bool, internet);
    LoginNetworkCheck check;
    QSignalSpy checked(&check, &LoginNetworkCheck::sigChecked);
    check.start(address);
    // The answer comes later, never inside start().
    QVERIFY(check.isRunning());
    QCOMPARE(checked.count(), 0);
    QTRY_COMPARE(checked.count(), 1);
    QCOMPARE(checked.first().first().toBool(), internet);
    QVERIFY(!check.isRunning());
}

void TestLoginQmbVisitor::visitorCodeRequest()
{
    _openVisitorPage();
    Ui::LoginWindow* ui = m_window->form();
    ui->qmb_vistor_user->setText(QStringLiteral("1380000000"));
    QTest::mouseClick(ui->bt_qmb_visitor_pwd, Qt::LeftButton);
    QCOMPARE(ui->qmb_vistor_error_label->text(), QStringLiteral("手机号输入有误，请检查后重新输入"));
    QVERIFY(m_sdk.requests(kSendCodeSlot).isEmpty());

    ui->qmb_vistor_user->setText(QStringLiteral(" 13800000005 "));
    QTest::mouseClick(ui->bt_qmb_visitor_pwd, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 1);
    const QVariantList request = m_sdk.requests(kSendCodeSlot).first().arguments;
    QCOMPARE(request.at(0).toByteArray(), QByteArray("13800000005"));
    QCOMPARE(request.at(1).toByteArray(), QByteArray("kestro_sms"));
    QVERIFY(!ui->bt_qmb_visitor_pwd->isEnabled());
    QCOMPARE(ui->bt_qmb_visitor_pwd->text(), QStringLiteral("重新发送(60)"));
    // Leaving the page and coming back frees the button at once.
    QTest::mouseClick(ui->qmb_vistor_back, Qt::LeftButton);
    QTest::mouseClick(ui->bt_qmb_visitor, Qt::LeftButton);
    QVERIFY(ui->bt_qmb_visitor_pwd->isEnabled());
    QCOMPARE(ui->bt_qmb_visitor_pwd->text(), QStringLiteral("发送验证码"));
}

void TestLoginQmbVisitor::visitorSignInLandsOnTheJoinPage()
{
    _openVisitorPage();
    Ui::LoginWindow* ui = m_window->form();
    ui->qmb_vistor_user->setText(QStringLiteral("13800000005"));
    ui->qmb_vistor_pwd->setText(QStringLiteral("246810"));
    // The agreement comes first in this edition.
    QTest::mouseClick(ui->qmb_vistor_login, Qt::LeftButton);
    QVERIFY(m_sdk.requests(kVisitorSlot).isEmpty());
    ui->cb_agree_policy_2->click();
    QTest::mouseClick(ui->qmb_vistor_login, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kVisitorSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kVisitorSlot).first().arguments,
             (QVariantList{QByteArray("13800000005"), QByteArray("246810"), QByteArray("false")}));
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));
    QVERIFY(m_window->isQmbVisitorMode());

    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, ZkAccountInfo());
        callbacks.onServerConfigChanged(ZkServerConfig());
    });
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageJoin));
    QVERIFY(ui->tv_display_name->isHidden());
    QVERIFY(!ui->bt_join_meeting_2->isEnabled());
    QVERIFY(m_window->isVisible());

    // A visitor's join starts the meeting at once.
    ui->tv_meeting_number->setText(QStringLiteral("90001"));
    QVERIFY(ui->bt_join_meeting_2->isEnabled());
    QTest::mouseClick(ui->bt_join_meeting_2, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    QVERIFY(m_window->isHidden());
    m_window->onMeetingEnd(QStringLiteral("STATE:200"));
    QVERIFY(m_window->isVisible());

    // Logging out ends visitor mode and shows the visitor sign-in page again.
    QTest::mouseClick(ui->bt_qmb_logout, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kLogoutSlot).size(), 1);
    QVERIFY(!m_window->isQmbVisitorMode());
    QCOMPARE(ui->stackedWidget->currentIndex(), kVisitorSignInPage);
    QVERIFY(ui->tv_meeting_number->text().isEmpty());
}

void TestLoginQmbVisitor::visitorJoinsWhateverTheNameField()
{
    // The name field is filled from the home folder's name, which is empty
    // for a home of "/"; a visitor never sees that field.
    const QByteArray home = qgetenv("HOME");
    const auto restore = qScopeGuard([home] { qputenv("HOME", home); });
    qputenv("HOME", "/");
    delete m_window.data();
    m_window = new LoginWindow(LoginWindow::StartUp);
    m_window->show();
    Ui::LoginWindow* ui = m_window->form();
    QVERIFY(ui->tv_display_name->text().isEmpty());

    _openVisitorPage();
    ui->cb_agree_policy_2->click();
    ui->qmb_vistor_user->setText(QStringLiteral("13800000005"));
    ui->qmb_vistor_pwd->setText(QStringLiteral("246810"));
    QTest::mouseClick(ui->qmb_vistor_login, Qt::LeftButton);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkAccountInfo visitor;
        visitor.displayName = ZkString("Visitor Ann");
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, visitor);
        callbacks.onServerConfigChanged(ZkServerConfig());
    });
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageJoin));
    ui->tv_meeting_number->setText(QStringLiteral("90001"));
    QVERIFY(ui->bt_join_meeting_2->isEnabled());
    QTest::mouseClick(ui->bt_join_meeting_2, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).first().arguments.first().toByteArray(), QByteArray("90001"));
}

void TestLoginQmbVisitor::refusedVisitorStaysOnItsPage_data()
{
    QTest::addColumn<bool>("afterTwoStep");
    QTest::newRow("first sign-in") << false;
    // A second step was sent from its page and left unanswered.
    QTest::newRow("after a second step") << true;
}

void TestLoginQmbVisitor::refusedVisitorStaysOnItsPage()
{
    QFETCH(bool, afterTwoStep);
    Ui::LoginWindow* ui = m_window->form();
    if (afterTwoStep) {
        m_window->twoStepPages()->_jumpToTwoStepVerifyPage(QStringLiteral("{\"account\":\"+86-13800000009\"}"));
        QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageTwoStepCode));
        ui->le_tsvc_captcha->setText(QStringLiteral("1234"));
        QTest::mouseClick(ui->bt_tsvc_login, Qt::LeftButton);
        QTest::mouseClick(ui->bt_tsvc_back, Qt::LeftButton);
        QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageSignIn));
    }
    _openVisitorPage();
    ui->cb_agree_policy_2->click();
    ui->qmb_vistor_user->setText(QStringLiteral("13800000009"));
    ui->qmb_vistor_pwd->setText(QStringLiteral("111111"));
    QTest::mouseClick(ui->qmb_vistor_login, Qt::LeftButton);
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(2001), ZkAccountInfo());
    });
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), kVisitorSignInPage);
    QCOMPARE(ui->qmb_vistor_error_label->text(), QStringLiteral("访客账号未申请"));
    QVERIFY(ui->qmb_vistor_error_label->isVisible());
}

void TestLoginQmbVisitor::applicationFieldRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("error");

    QTest::newRow("all good") << "Ann" << "Acme" << "13800000005" << "visit" << "";
    QTest::newRow("name with a digit") << "Ann2" << "Acme" << "13800000005" << "visit"
                                       << "仅支持中英文，40个字符以内";
    QTest::newRow("company of 3") << "Ann" << "Acm" << "13800000005" << "visit" << "请设置4至50个字符的企业名称";
    QTest::newRow("company of digits") << "Ann" << "1234" << "13800000005" << "visit" << "公司名称不能全为数字";
    QTest::newRow("phone of 10 digits") << "Ann" << "Acme" << "1380000000" << "visit" << "请输入正确的手机号";
    QTest::newRow("reason with punctuation") << "Ann" << "Acme" << "13800000005" << "visit!"
                                             << "申请理由不能为空";
}

void TestLoginQmbVisitor::applicationFieldRules()
{
    QFETCH(QString, name);
    QFETCH(QString, company);
    QFETCH(QString, phone);
    QFETCH(QString, reason);
    QFETCH(QString, error);

    _openVisitorPage();
    Ui::LoginWindow* ui = m_window->form();
    QTest::mouseClick(ui->bt_apply_visitor_account, Qt::LeftButton);
    QCOMPARE(ui->stackedWidget->currentIndex(), kVisitorApplyPage);
    ui->le_qmb_name->setText(name);
    ui->le_qmb_company->setText(company);
    ui->le_qmb_phone->setText(phone);
    ui->qmb_vistor_pwd_2->setText(QStringLiteral("246810"));
    ui->le_qmb_reason->setText(reason);
    QVERIFY(ui->qmb_vistor_login_2->isEnabled());
    QTest::mouseClick(ui->qmb_vistor_login_2, Qt::LeftButton);
    if (error.isEmpty()) {
        QCOMPARE(m_sdk.requests(kApplySlot).size(), 1);
        QVERIFY(ui->qmb_vistor_error_label_2->isHidden());
    } else {
        QVERIFY(m_sdk.requests(kApplySlot).isEmpty());
        QCOMPARE(ui->qmb_vistor_error_label_2->text(), error);
    }
}

void TestLoginQmbVisitor::applicationResults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("bad parameters") << 1001 << "参数错误";
    QTest::newRow("wrong code") << 2034 << "验证码错误";
    QTest::newRow("wrong code, other kind") << 2037 << "验证码错误";
    QTest::newRow("internal") << 700 << "内部异常";
    QTest::newRow("daily limit") << 4001009 << "临时账号申请数量超过当日上限";
    QTest::newRow("exists") << 41000011 << "访客已存在";
    QTest::newRow("being added") << 41000012 << "访客正在添加中";
    QTest::newRow("validity") << 41000014 << "访客有效期转换异常";
    QTest::newRow("unlisted") << 12345 << "";
}

void TestLoginQmbVisitor::applicationResults()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    _openVisitorPage();
    Ui::LoginWindow* ui = m_window->form();
    QTest::mouseClick(ui->bt_apply_visitor_account, Qt::LeftButton);
    m_window->qmbVisitorPages()->onVisitorAccountApplyResult(code, QStringLiteral("server text"));
    QCOMPARE(ui->qmb_vistor_error_label_2->text(), text);
    QCOMPARE(ui->stackedWidget->currentIndex(), kVisitorApplyPage);

    // Success returns to the visitor sign-in page.
    m_window->qmbVisitorPages()->onVisitorAccountApplyResult(0, QString());
    QCOMPARE(ui->stackedWidget->currentIndex(), kVisitorSignInPage);
}

// A refused code request frees the application page's code button for good:
// its countdown must not go on relabelling the freed button.
void TestLoginQmbVisitor::refusedCodeEndsItsPageCountdown_data()
{
    QTest::addColumn<bool>("application");
    QTest::newRow("visitor sign-in page") << false;
    QTest::newRow("account application page") << true;
}

void TestLoginQmbVisitor::refusedCodeEndsItsPageCountdown()
{
    QFETCH(bool, application);
    _openVisitorPage();
    Ui::LoginWindow* ui = m_window->form();
    QPushButton* button = ui->bt_qmb_visitor_pwd;
    QLabel* error = ui->qmb_vistor_error_label;
    ZkResendCountdown* countdown = m_window->qmbVisitorPages()->visitorCountdown();
    if (application) {
        QTest::mouseClick(ui->bt_apply_visitor_account, Qt::LeftButton);
        ui->le_qmb_name->setText(QStringLiteral("Ann"));
        ui->le_qmb_company->setText(QStringLiteral("Acme"));
        ui->le_qmb_phone->setText(QStringLiteral("13800000005"));
        ui->le_qmb_reason->setText(QStringLiteral("visit"));
        button = ui->bt_qmb_visitor_pwd_2;
        error = ui->qmb_vistor_error_label_2;
        countdown = m_window->qmbVisitorPages()->applyCountdown();
    } else {
        ui->qmb_vistor_user->setText(QStringLiteral("13800000005"));
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("重新发送(60)"));
    QVERIFY(countdown->isRunning());

    ZkTest::answerCodeRequest(m_sdk, 2015);
    if (!application) {
        // Only the application page takes a refusal: the sign-in page keeps counting.
        QVERIFY(!error->isVisibleTo(m_window));
        QVERIFY(countdown->isRunning());
        QVERIFY(!button->isEnabled());
        return;
    }
    QVERIFY(error->isVisibleTo(m_window));
    QVERIFY(!error->text().isEmpty());
    QVERIFY(!countdown->isRunning());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("发送验证码"));
    QCOMPARE(button->styleSheet(), QStringLiteral("QPushButton{color: #3876FF;}"));
}

void TestLoginQmbVisitor::validity()
{
    _openVisitorPage();
    Ui::LoginWindow* ui = m_window->form();
    QTest::mouseClick(ui->bt_apply_visitor_account, Qt::LeftButton);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onGetVisitorAccountValidTimeResult(49); });
    QTRY_COMPARE(ui->lb_qmb_time->text(), QStringLiteral("有效时长：2天1小时"));
    QVERIFY(ui->lb_qmb_time_err->isHidden());
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onGetVisitorAccountValidTimeResult(0); });
    QTRY_COMPARE(ui->lb_qmb_time->text(), QStringLiteral("有效时长：0天0小时"));
    QVERIFY(!ui->lb_qmb_time_err->isHidden());
}

void TestLoginQmbVisitor::signOnForm()
{
    Ui::LoginWindow* ui = m_window->form();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The service's limits: what is typed past them is not taken.
    ui->tv_password->setFocus();
    QTest::keyClicks(ui->tv_password, QString(130, QLatin1Char('p')));
    QCOMPARE(ui->tv_password->text().size(), 128);
    QTest::mouseClick(ui->bt_verify_login, Qt::LeftButton);
    QTest::keyClicks(ui->le_phone, QStringLiteral("1380000000012345678901234"));
    QCOMPARE(ui->le_phone->text(), QStringLiteral("13800000000123456789"));
    for (QLineEdit* field : {ui->le_custom_name, ui->le_verify})
        QCOMPARE(field->maxLength(), 20);

    // The IPv6 row with its picture, no other-sign-in row, a tighter top.
    QVERIFY(ui->widget_24->isVisible());
    QVERIFY(!ui->widget_7->isVisible());
    for (QLabel* label : {ui->lb_ipv61, ui->lb_ipv61_2}) {
        QVERIFY(!label->pixmap().isNull());
        QVERIFY(label->hasScaledContents());
    }
    QCOMPARE(ui->page_3->layout()->contentsMargins().top(), 10);

    // The corner tells the two networks apart, with a picture in each tab.
    QVERIFY(ui->lb_left_top_corner->isVisible());
    const QImage internet = ui->lb_left_top_corner->pixmap().toImage();
    QTest::mouseClick(ui->bt_account_login, Qt::LeftButton);
    QVERIFY(ui->lb_left_top_corner->isVisible());
    const QImage office = ui->lb_left_top_corner->pixmap().toImage();
    QVERIFY(!internet.isNull());
    QVERIFY(!office.isNull());
    QVERIFY(internet != office);
    // What the corner shows on screen is the picture, not an empty label.
    const QImage shown = ui->lb_left_top_corner->grab().toImage();
    const QColor centre = shown.pixelColor(shown.width() / 10, shown.height() / 2);
    QVERIFY2(centre.blue() > 200 && centre.red() < 120, qPrintable(centre.name()));
}

ZK_TEST_MAIN(TestLoginQmbVisitor)
#include "tst_loginqmbvisitor.moc"
