/*
 * Tests the phone registration window from the number check to the sign-in, with a fake SDK in
 * place of the service. A click in the form leads to a recorded request whose arguments are
 * compared; the test then plays the service's part by firing a callback and checks how the adaptor
 * and the window react. The fake and the adaptor singleton live through the whole run, so the
 * recorded requests are cleared before each test and the sign-in windows removed after it.
 */
#include "app/ErrorCodeHelper.h"
#include "login/LoginWindow.h"
#include "login/RegisterWithPhone.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/LoginAnswers.h"
#include "support/TestEnvironment.h"

#include "ui_RegisterWithPhone.h"

#include <QDesktopServices>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys for the fake's requests(), one for each kind of call these tests look at.
constexpr int kCodeLoginSlot = 15;
constexpr int kRegisterSlot = 21;
constexpr int kSendCodeSlot = 28;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Stands in for the desktop's browser.
class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Has to be a slot: QDesktopServices calls the handler by its name through the meta-object.
    void open(const QUrl& url) { opened.append(url); }
};
} // namespace

// The phone registration window: a verified number registers, or signs in
// when the service already knows it.
class TestRegisterWithPhone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void numberCheck_data();
    void numberCheck();
    void registrationSignsIn();
    void knownNumberSignsInByCode();
    void refusalsBringTheWindowBack();
    void closeOnlyCloses();
    void agreementLinksOpenInTheBrowser();

private:
    // Delivers a callback from a foreign thread, so callers have to wait for its effect with the
    // QTRY macros.
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }
    void _loginResult(ZkLoginState state, int error);

    FakeKorvSdk m_sdk;
};

void TestRegisterWithPhone::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Qt Test runs this before each test function and before each data row, so the request counts
// start at zero every time.
void TestRegisterWithPhone::init()
{
    m_sdk.clearRequests();
}

// Runs after failed tests too, so that a window left behind does not react to the next test's
// callbacks.
void TestRegisterWithPhone::cleanup()
{
    ZkTest::deleteSignInWindows();
}

// Reports a login state with a fixed account and waits until the adaptor has passed it on. The spy
// sees only the signal itself; the extra processEvents() lets work queued by its receivers run
// before the caller checks.
void TestRegisterWithPhone::_loginResult(ZkLoginState state, int error)
{
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    _fire([state, error](IKorvSDKCallbacks& callbacks) {
        ZkAccountInfo info;
        info.displayName = ZkString("Visitor");
        info.callUri = ZkString("300001@mivolane.test");
        callbacks.onLoginStateChanged(state, ZkError(error), info);
    });
    QTRY_COMPARE(results.count(), 1);
    QCoreApplication::processEvents();
}

// The rows surround the limit for +86: 10 and 12 digits are refused, 11 pass. Under +1 a single
// digit is enough, so that length is not demanded there.
void TestRegisterWithPhone::numberCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("sent");
    QTest::newRow("+86, 10 digits") << "+86" << "1380000000" << false;
    QTest::newRow("+86, 12 digits") << "+86" << "138000000001" << false;
    QTest::newRow("+86, 11 digits") << "+86" << "13800000000" << true;
    QTest::newRow("+1, one digit") << "+1" << "5" << true;
    QTest::newRow("empty") << "+86" << "" << false;
}

void TestRegisterWithPhone::numberCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, digits);
    QFETCH(bool, sent);
    RegisterWithPhone window(nullptr, QPoint(), QString());
    // The button's text is the area code that gets sent, so setting it replaces a choice in the
    // picker.
    window.form()->areacode_number_button->setText(code);
    window.form()->phone_lineedit->setText(digits);
    window.form()->sendcode_button->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), sent ? 1 : 0);
    // Locked only once a code was requested; a refused number leaves the button usable for another
    // try.
    QCOMPARE(window.form()->sendcode_button->isEnabled(), !sent);
    if (sent) {
        const QVariantList arguments = m_sdk.requests(kSendCodeSlot).at(0).arguments;
        // Area code and digits are joined by a hyphen: "+86" and "13800000000" go out as
        // "+86-13800000000".
        QCOMPARE(arguments.at(0).toByteArray(), (code + QLatin1Char('-') + digits).toUtf8());
        // 2 asks for a registration code; knownNumberSignsInByCode expects 0 here for a sign-in
        // code.
        QCOMPARE(arguments.at(2).toInt(), 2);
        QCOMPARE(window.form()->sendcode_button->text(), QStringLiteral("60s后重新发送"));
    } else {
        QCOMPARE(window.form()->error_label->text(), QStringLiteral("请输入正确的手机号码"));
    }
    // Letters never reach the fields.
    QTest::keyClicks(window.form()->verification_lineedit, QStringLiteral("a1b2"));
    // The keys are sent one by one because setText() does not consult a validator.
    QCOMPARE(window.form()->verification_lineedit->text(), QStringLiteral("12"));
}

void TestRegisterWithPhone::registrationSignsIn()
{
    // Created on the heap and watched by a QPointer, since the window is destroyed after the
    // sign-in; the last line waits for that.
    QPointer<RegisterWithPhone> window = new RegisterWithPhone(nullptr, QPoint(), QStringLiteral("Guest Li"));
    window->show();
    window->form()->phone_lineedit->setText(QStringLiteral("13700000000"));
    window->form()->sendcode_button->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    window->form()->verification_lineedit->setText(QStringLiteral("112233"));
    window->form()->verification_button->click();
    // Confirming hides the window while the answer is awaited. Only a refusal brings it back.
    QVERIFY(window->isHidden());
    const QVariantList registration = m_sdk.requests(kRegisterSlot).at(0).arguments;
    QCOMPARE(registration.mid(0, 5), (QVariantList{QByteArray(""), QByteArray("+86-13700000000"),
                                                   QByteArray("Guest Li"), QByteArray(""), QByteArray("112233")}));
    _loginResult(ZkLoginStateLoggedIn, 0);
    QCOMPARE(adaptor()->signedInAccount().account, QStringLiteral("+86-13700000000"));
    // The name comes from the SDK's answer, not from the "Guest Li" the window was opened with,
    // while the account stays the registered number and not the call URI of the answer.
    QCOMPARE(adaptor()->signedInAccount().displayName, QStringLiteral("Visitor"));
    QTRY_VERIFY(window.isNull());
}

void TestRegisterWithPhone::knownNumberSignsInByCode()
{
    RegisterWithPhone window(nullptr, QPoint(), QString());
    window.form()->phone_lineedit->setText(QStringLiteral("13800000001"));
    window.form()->sendcode_button->click();
    ZkTest::answerCodeRequest(m_sdk, 2032);
    QVERIFY(!window.isRegistration());
    // The answer 2032 makes the window ask for a sign-in code by itself: one click, two requests.
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 2);
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(1).arguments.at(2).toInt(), 0);
    // No message, and the countdown goes on.
    QCOMPARE(window.form()->error_label->text(), QStringLiteral(" "));
    QVERIFY(!window.form()->sendcode_button->isEnabled());
    ZkTest::answerCodeRequest(m_sdk, 0);
    window.form()->verification_lineedit->setText(QStringLiteral("246810"));
    window.form()->verification_button->click();
    QCOMPARE(m_sdk.requests(kCodeLoginSlot).at(0).arguments.mid(0, 2),
             (QVariantList{QByteArray("+86-13800000001"), QByteArray("246810")}));
    QCOMPARE(m_sdk.requests(kRegisterSlot).size(), 0);
}

void TestRegisterWithPhone::refusalsBringTheWindowBack()
{
    RegisterWithPhone window(nullptr, QPoint(), QString());
    window.show();
    window.form()->phone_lineedit->setText(QStringLiteral("13700000000"));
    window.form()->sendcode_button->click();
    // Only 2032 is an answer this window acts on: a refusal changes nothing.
    ZkTest::answerCodeRequest(m_sdk, 2015);
    QVERIFY(!window.form()->sendcode_button->isEnabled());
    QCOMPARE(window.form()->error_label->text(), QStringLiteral(" "));
    QVERIFY(window.isRegistration());

    // An empty code is still sent; the refusal shows the window again.
    window.form()->verification_button->click();
    QVERIFY(window.isHidden());
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigRegisterNewUserError);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkNewRegisterResult refusal;
        refusal.resultCode = 2016;
        refusal.text = ZkString("<b>code expired</b>");
        callbacks.onRegisterNewUserError(refusal);
    });
    QTRY_COMPARE(errors.count(), 1);
    QTRY_VERIFY(window.isVisible());
    // trimmed() matters, because the label's empty state is a single space, as compared above.
    QVERIFY(!window.form()->error_label->text().trimmed().isEmpty());
    // Plain text keeps the label from interpreting markup such as that in the refusal above.
    QCOMPARE(window.form()->error_label->textFormat(), Qt::PlainText);

    window.form()->verification_button->click();
    // The second refusal arrives as a sign-in result instead of a registration error, and shows
    // the helper's description of the code.
    ZkTest::refuseSignIn(m_sdk, 2016);
    QVERIFY(window.isVisible());
    QCOMPARE(window.form()->error_label->text(), ErrorCodeHelper::instance()->apiResponseDescription(2016));
}

void TestRegisterWithPhone::closeOnlyCloses()
{
    // Closing sends nobody back: the opener stays as it is.
    auto* login = new LoginWindow(LoginWindow::StartUp);
    login->show();
    QPointer<RegisterWithPhone> window = login->openRegisterWithPhone(QStringLiteral("Guest"));
    QSignalSpy back(window.data(), &RegisterWithPhone::gotoLogin);
    QVERIFY(login->isHidden());
    QVERIFY(window->isVisible());
    window->form()->btn_close->click();
    QVERIFY(window->isHidden());
    QCOMPARE(back.count(), 0);
    QVERIFY(login->isHidden());
    QCOMPARE(login->registerWithPhone(), window.data());
    delete login;
    // Closing only hid the window, so it is deleted here. If it went with the login window, the
    // QPointer is null and the delete does nothing.
    delete window.data();
}

void TestRegisterWithPhone::agreementLinksOpenInTheBrowser()
{
    LinkRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    RegisterWithPhone window(nullptr, QPoint(), QString());
    const QString text = window.form()->agreement_label->text();
    QVERIFY(text.contains(QLatin1String("/client/agreement")));
    QVERIFY(text.contains(QLatin1String("/privacy/agreement")));
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    // captured(1) is empty when nothing matches, which the next check catches.
    const QString first = href.match(text).captured(1);
    QVERIFY(first.startsWith(QLatin1String("https://")));
    // Emitting the signal replaces a mouse click on the link, whose position in the label is
    // unknown here.
    emit window.form()->agreement_label->linkActivated(first);
    // The handler applies to the whole process, so it is removed before the final comparisons,
    // which may leave the function early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.at(0).path(), QStringLiteral("/client/agreement"));
}

ZK_TEST_MAIN(TestRegisterWithPhone)
#include "tst_registerwithphone.moc"
