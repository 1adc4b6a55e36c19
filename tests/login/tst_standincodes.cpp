#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Every answer of the stand-in that these requests wait for, in arrival order,
// as "kind:code" texts.
class CodeAnswers : public QObject
{
    Q_OBJECT

public:
    CodeAnswers()
    {
        connect(adaptor(), &KorvSdkAdaptor::sigVerifyCodeResult, this,
                [this](int code, const QString&) { answers << QStringLiteral("code:%1").arg(code); });
        connect(adaptor(), &KorvSdkAdaptor::sigCheckVerifyCodeResult, this,
                [this](int code) { answers << QStringLiteral("check:%1").arg(code); });
        // A registration or reset that succeeds is answered by a sign-in result, so the
        // "register:" and "reset:" texts show up in these tests for refusals.
        connect(adaptor(), &KorvSdkAdaptor::sigRegisterNewUserError, this,
                [this](const ZkNewRegisterResult& result) {
                    answers << QStringLiteral("register:%1").arg(result.resultCode);
                });
        connect(adaptor(), &KorvSdkAdaptor::sigAuthCompositeCode, this,
                [this](int code) { answers << QStringLiteral("reset:%1").arg(code); });
        connect(adaptor(), &KorvSdkAdaptor::sigLoginResult, this,
                [this](ZkLoginState state, int error, const ZkAccountInfo& info) {
                    answers << QStringLiteral("login:%1:%2").arg(int(state)).arg(error);
                    // Overwritten by each sign-in answer; twoStepAccount reads it right after the
                    // refusal it belongs to.
                    lastMessage = QString::fromUtf8(info.texts[1].c_str());
                });
    }

    QStringList answers;
    QString lastMessage;
};
} // namespace

// The stand-in service's codes: code sign-in, registration, password reset and
// the second step of a two-step account.
class TestStandInCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs the slots in the order they are declared. This one opens with a sign-in that
    // must fail because no code was sent, so it has to stay ahead of tests that send codes to the
    // same number.
    void codeSignIn();
    void registration();
    void passwordResetByMailAndPhone();
    void twoStepAccount();

private:
    void _expect(CodeAnswers& recorder, const QString& answer);
    // Takes plain integers and casts them to the SDK's enums. In these tests kind 0 precedes a
    // sign-in, 1 a password reset and 2 a registration; device 1 goes with a mail address and 0
    // with a phone number.
    void _sendCode(const char* target, int kind, int device = 0)
    {
        adaptor()->sendVerifyCode(target, ZkVerificationCodeType(kind), "", ZkVerificationCodeDevice(device));
    }

    QTemporaryDir m_folder;
    QStringList m_expected;
};

void TestStandInCodes::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QFile file(ZkTest::binDir() + QStringLiteral("/rtcsdk-scenario.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray accounts = scenario.value(QLatin1String("accounts")).toArray();
    // The scenario file is extended in memory only; twoStepAccount relies on this entry's
    // password, phone and twoStep flag.
    accounts.append(QJsonObject{{QStringLiteral("account"), QStringLiteral("second@mivolane.test")},
                                {QStringLiteral("password"), QStringLiteral("Second-2024!")},
                                {QStringLiteral("userId"), 100009},
                                {QStringLiteral("phone"), QStringLiteral("+852-12345678")},
                                {QStringLiteral("twoStep"), true}});
    // QJsonArray is a value type, so the appended account enters the scenario only when the array
    // is put back under its key, replacing the former one.
    scenario.insert(QStringLiteral("accounts"), accounts);
    QFile copy(m_folder.filePath(QStringLiteral("scenario.json")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(QJsonDocument(scenario).toJson());
    // Closing flushes the JSON to disk before the service is started on it.
    copy.close();
    // Has to be set before init below for the service to start on the copy.
    qputenv("ZK_RTCSDK_SCENARIO", copy.fileName().toUtf8());

    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestStandInCodes::cleanupTestCase()
{
    adaptor()->shutdown();
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // These are the codes that succeed for sign-in, registration and reset, followed by the
    // passwords the tests set.
    for (const char* secret : {"246810", "112233", "135790", "Fresh-2025a", "Reset-2025b", "Reset-2025c"})
        QVERIFY2(!text.contains(secret), secret);
}

// Takes the answers so far, appends the expected one and waits up to ten seconds for the recorder
// to match: with ["code:0"] recorded and "login:3:2004" expected, it waits for both in that order.
// It has to be called right after the request, before events are processed; an answer already
// recorded would be counted as old and the wait would ask for it twice.
void TestStandInCodes::_expect(CodeAnswers& recorder, const QString& answer)
{
    m_expected = recorder.answers;
    m_expected << answer;
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, m_expected, 10000);
}

void TestStandInCodes::codeSignIn()
{
    CodeAnswers recorder;
    // No code sent yet: refused as a wrong code.
    adaptor()->loginKestroByVerifyCode("+86-13800000001", "246810", "", true);
    _expect(recorder, QStringLiteral("login:3:2016"));

    _sendCode("+86-13900000000", 0);
    _expect(recorder, QStringLiteral("code:0"));
    // The digits are the ones that work for the other number below, yet the answer is 2004 and not
    // the 2016 of a wrong code: the refusal concerns the number, not the code.
    adaptor()->loginKestroByVerifyCode("+86-13900000000", "246810", "", true);
    _expect(recorder, QStringLiteral("login:3:2004"));

    _sendCode("+86-13800000001", 0);
    _expect(recorder, QStringLiteral("code:0"));
    adaptor()->loginKestroByVerifyCode("+86-13800000001", "000000", "", true);
    _expect(recorder, QStringLiteral("login:3:2016"));
    // The failed attempt just before did not use up the code that was sent; the right digits still
    // sign in.
    adaptor()->loginKestroByVerifyCode("+86-13800000001", "246810", "", true);
    _expect(recorder, QStringLiteral("login:0:0"));
}

void TestStandInCodes::registration()
{
    CodeAnswers recorder;
    // This number signs in elsewhere in the suite, so no registration code goes out for it. The
    // same 2032 answers the repeated registration further down.
    _sendCode("+86-13800000001", 2);
    _expect(recorder, QStringLiteral("code:2032"));

    _sendCode("+86-13700000000", 2);
    _expect(recorder, QStringLiteral("code:0"));
    // The check names the number without "+": the same number.
    adaptor()->checkVerifyCode("86-13700000000", "999999");
    _expect(recorder, QStringLiteral("check:2016"));
    adaptor()->checkVerifyCode("86-13700000000", "112233");
    _expect(recorder, QStringLiteral("check:0"));
    // The successful check did not consume the code: the same digits are presented again here, and
    // success arrives as a sign-in.
    adaptor()->newUserRegistration("", "+86-13700000000", "New User", "Fresh-2025a", "112233");
    _expect(recorder, QStringLiteral("login:0:0"));
    adaptor()->newUserRegistration("", "+86-13700000000", "New User", "Fresh-2025a", "112233");
    _expect(recorder, QStringLiteral("register:2032"));

    // The new account signs in with its number and password.
    adaptor()->login("+86-13700000000", "Fresh-2025a", false);
    _expect(recorder, QStringLiteral("login:0:0"));
}

void TestStandInCodes::passwordResetByMailAndPhone()
{
    CodeAnswers recorder;
    _sendCode("demo@mivolane.test", 1, 1);
    _expect(recorder, QStringLiteral("code:0"));
    adaptor()->forgetCodeChangeCode("demo@mivolane.test", "Reset-2025b", "000000", ZkVerificationCodeDevice(1));
    _expect(recorder, QStringLiteral("reset:2016"));
    adaptor()->forgetCodeChangeCode("demo@mivolane.test", "Reset-2025b", "135790", ZkVerificationCodeDevice(1));
    _expect(recorder, QStringLiteral("login:0:0"));
    // Shows that the reset really replaced the password: the former one is now refused and the new
    // one accepted.
    adaptor()->login("demo@mivolane.test", "Demo-2024!", false);
    _expect(recorder, QStringLiteral("login:3:2001"));
    adaptor()->login("demo@mivolane.test", "Reset-2025b", false);
    _expect(recorder, QStringLiteral("login:0:0"));

    // By phone, then the account's phone signs in with the newer password.
    _sendCode("+86-13800000001", 1);
    _expect(recorder, QStringLiteral("code:0"));
    adaptor()->forgetCodeChangeCode("+86-13800000001", "Reset-2025c", "135790", ZkVerificationCodeDevice(0));
    _expect(recorder, QStringLiteral("login:0:0"));
    adaptor()->login("+86-13800000001", "Reset-2025c", false);
    _expect(recorder, QStringLiteral("login:0:0"));
}

void TestStandInCodes::twoStepAccount()
{
    CodeAnswers recorder;
    adaptor()->login("second@mivolane.test", "Second-2024!", false);
    _expect(recorder, QStringLiteral("login:3:2043"));
    // The refusal carries the phone number that the second step needs. The text is compared
    // exactly, so spacing and key order count as well.
    QCOMPARE(recorder.lastMessage, QStringLiteral("{\"account\":\"+852-12345678\"}"));
    _sendCode("+852-12345678", 0);
    _expect(recorder, QStringLiteral("code:0"));
    // A code sent to the phone completes the sign-in that the correct password alone could not.
    adaptor()->loginKestroByVerifyCode("+852-12345678", "246810", "", true);
    _expect(recorder, QStringLiteral("login:0:0"));
}

ZK_TEST_MAIN(TestStandInCodes)
#include "tst_standincodes.moc"
