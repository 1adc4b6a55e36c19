#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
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

// Notes the answers the password-change and proxy dialogs wait for, on the
// main thread as they receive them.
class AnswerRecorder : public QObject
{
    Q_OBJECT

public:
    AnswerRecorder()
    {
        // The recorder is the receiver, so Qt drops these connections when it is destroyed; a
        // recorder local to a test sees only the answers that arrive during that test.
        connect(adaptor(), &KorvSdkAdaptor::sigPasswordChange, this, &AnswerRecorder::onPasswordChange);
        connect(adaptor(), &KorvSdkAdaptor::sigSocksProxyValidateCompleted, this,
                &AnswerRecorder::onSocksTest);
        connect(adaptor(), &KorvSdkAdaptor::sigLoginResult, this, &AnswerRecorder::onLoginResult);
    }

    // Holds three shapes in arrival order: {success, code} for a password change, a plain string
    // for a proxy test, and {state, error} for a sign-in.
    QVariantList answers;

private slots:
    void onPasswordChange(bool success, const QString& code)
    {
        // The inner list is wrapped in a QVariant because streaming a QVariantList into another
        // one appends its elements; unwrapped, {true, "0"} would become two entries instead of
        // one.
        answers << QVariant(QVariantList{success, code});
    }
    void onSocksTest(const QString& result) { answers << result; }
    void onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo&)
    {
        answers << QVariant(QVariantList{int(state), error});
    }
};
} // namespace

// The stand-in service answers a password change and a SOCKS proxy test as
// its scenario decides; an accepted change holds for the next sign-in.
class TestStandInAccountChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void passwordChanges();
    void socksProxyTests_data();
    void socksProxyTests();

private:
    QJsonObject m_scenario;
    QTemporaryDir m_logFolder;
    // Filled by passwordChanges and by the proxy data function, and read once all tests have run.
    QStringList m_secrets;
};

void TestStandInAccountChecks::initTestCase()
{
    QVERIFY(m_logFolder.isValid());
    // The variable can name another scenario file, as tst_standincodes.cpp uses it, so an
    // inherited value is removed before init.
    qunsetenv("ZK_RTCSDK_SCENARIO");
    QFile file(ZkTest::binDir() + QStringLiteral("/rtcsdk-scenario.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_scenario = QJsonDocument::fromJson(file.readAll()).object();
    // A missing section would otherwise turn into an empty object, and the tests would go on with
    // empty strings and port 0.
    QVERIFY(m_scenario.contains(QLatin1String("passwordChange")));
    QVERIFY(m_scenario.contains(QLatin1String("socksProxy")));

    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logFolder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestStandInAccountChecks::cleanupTestCase()
{
    adaptor()->shutdown();
    QFile log(m_logFolder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Proves that the log did record the password requests; an empty log would pass the search for
    // secrets without showing anything.
    QVERIFY(text.contains("rtcsdk: changePassword account="));
    for (const QString& secret : qAsConst(m_secrets))
        QVERIFY2(!text.contains(secret.toUtf8()), qPrintable(secret));
}

void TestStandInAccountChecks::passwordChanges()
{
    const QJsonObject demo = m_scenario.value(QLatin1String("accounts")).toArray().first().toObject();
    const QByteArray account = demo.value(QLatin1String("account")).toString().toUtf8();
    const QByteArray current = demo.value(QLatin1String("password")).toString().toUtf8();
    const QJsonObject change = m_scenario.value(QLatin1String("passwordChange")).toObject();
    const QByteArray code = change.value(QLatin1String("verificationCode")).toString().toUtf8();
    // The scenario holds the refusal as a number while the signal delivers its code as a string,
    // hence the conversion.
    const QString refused = QString::number(change.value(QLatin1String("refuseWith")).toInt());
    const QByteArray first = "Changed-2025a";
    const QByteArray second = "Changed-2025b";
    m_secrets << QString::fromUtf8(current) << QString::fromUtf8(first) << QString::fromUtf8(second)
              << QString::fromUtf8(code);

    AnswerRecorder recorder;
    const QVariantList refusal{false, refused};
    const QVariantList success{true, QStringLiteral("0")};
    QVariantList expected;
    // One request at a time, each answered before the next goes out.
    const auto request = [&](const QByteArray& user, const QByteArray& old, const QByteArray& fresh,
                             const QByteArray& verifyCode, const QVariantList& answer) {
        adaptor()->changePassword(user.constData(), old.constData(), fresh.constData(),
                                  verifyCode.constData());
        // The full history is compared, so an extra or reordered answer to an earlier request
        // fails too, not just a wrong latest one.
        expected << QVariant(answer);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, expected, 10000);
    };

    // Four refusals: a wrong old password, a new password equal to the old one, an unknown
    // account, and a code tried without the old password. None may alter the account, since the
    // first success below still presents the current password.
    request(account, current + "x", first, "", refusal);
    request(account, current, current, "", refusal);
    request("nobody@mivolane.test", current, first, "", refusal);
    request(account, "", first, "000000", refusal);
    request(account, current, first, "", success);
    // The old password no longer proves anything; the code does.
    request(account, current, second, "", refusal);
    // With an empty old password, the scenario's verification code is what authorises the change.
    request(account, "", second, code, success);

    // The first new password was accepted earlier but has been replaced by the second, so it now
    // has to fail with the scenario's wrongPassword error.
    adaptor()->login(account.toStdString(), first.toStdString(), false);
    const int wrongPassword =
        m_scenario.value(QLatin1String("errors")).toObject().value(QLatin1String("wrongPassword")).toInt();
    expected << QVariant(QVariantList{int(ZkLoginStateLoggedOut), wrongPassword});
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, expected, 10000);
    adaptor()->login(account.toStdString(), second.toStdString(), false);
    expected << QVariant(QVariantList{int(ZkLoginStateLoggedIn), 0});
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, expected, 10000);
}

void TestStandInAccountChecks::socksProxyTests_data()
{
    // Qt Test calls data functions after initTestCase, so the scenario is already loaded here.
    const QJsonObject proxy = m_scenario.value(QLatin1String("socksProxy")).toObject();
    const QByteArray host = proxy.value(QLatin1String("host")).toString().toUtf8();
    const int port = proxy.value(QLatin1String("port")).toInt();
    const QByteArray user = proxy.value(QLatin1String("username")).toString().toUtf8();
    const QByteArray password = proxy.value(QLatin1String("password")).toString().toUtf8();
    m_secrets << QString::fromUtf8(password);

    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("result");
    QTest::newRow("working proxy") << host << port << user << password << "OK";
    QTest::newRow("wrong password") << host << port << user << password + "x"
                                    << "SOCK_ERROR_USER_PASSWORD";
    // A default QByteArray still gives a non-null pointer to an empty string from constData(), so
    // the call receives "" for both values.
    QTest::newRow("no credentials") << host << port << QByteArray() << QByteArray()
                                    << "SOCK_ERROR_USER_PASSWORD";
    // One step away from the configured port, for example 1081 for 1080, is enough to get the
    // network error; the right credentials make no difference.
    QTest::newRow("other port") << host << port + 1 << user << password << "SOCK_ERROR_NETWORK";
    QTest::newRow("other host") << QByteArray("elsewhere.test") << port << user << password
                                << "SOCK_ERROR_NETWORK";
}

void TestStandInAccountChecks::socksProxyTests()
{
    QFETCH(QByteArray, host);
    QFETCH(int, port);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(QString, result);

    AnswerRecorder recorder;
    adaptor()->validateSocksProxy(host.constData(), port, user.constData(), password.constData());
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, QVariantList{result}, 10000);
}

ZK_TEST_MAIN(TestStandInAccountChecks)
#include "tst_standinaccountchecks.moc"
