/*
 * Checks that KorvSdkAdaptor passes on the answers to SOCKS proxy tests, password changes and
 * logouts, also when some of them are slow. initTestCase() writes a scenario file with a proxy
 * entry and two long delays, names it in the environment and then starts the adaptor. The tests
 * send requests through the shared adaptor and compare the strings an AnswerRecorder collected
 * from its signals. cleanupTestCase() shuts the adaptor down and reads the log left in the same
 * temporary folder.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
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

// Slow enough that any other answer of the service would wait behind it if
// the service's answering thread slept through the delay.
constexpr int kSlowAnswerMs = 2000;
// One constant serves as the scenario's password, as the right password in the test rows and as
// the text searched for in the log, so the three cannot drift apart.
const char kProxyPassword[] = "Slow-Proxy-Pass-1";

// The answers, in the order the main thread receives them.
class AnswerRecorder : public QObject
{
    Q_OBJECT

public:
    // The recorder is the receiver of these connections, so Qt drops them when it is destroyed. A
    // test that returned with a request still open would leave that answer to the next test's
    // recorder.
    AnswerRecorder()
    {
        connect(adaptor(), &KorvSdkAdaptor::sigSocksProxyValidateCompleted, this, &AnswerRecorder::onSocksTest);
        connect(adaptor(), &KorvSdkAdaptor::sigPasswordChange, this, &AnswerRecorder::onPasswordChange);
        connect(adaptor(), &KorvSdkAdaptor::sigLoginResult, this, &AnswerRecorder::onLoginResult);
    }

    QStringList answers;

private slots:
    void onSocksTest(const QString& result) { answers << QStringLiteral("socks ") + result; }
    void onPasswordChange(bool success, const QString& code)
    {
        // The bool is formatted as an integer: a refusal with code 7 is recorded as "password 0
        // 7".
        answers << QStringLiteral("password %1 %2").arg(success).arg(code);
    }
    void onLoginResult(KorvSDK::ZkLoginState state, int, const KorvSDK::ZkAccountInfo&)
    {
        answers << QStringLiteral("login %1").arg(int(state));
    }
};
} // namespace

// The real stand-in library with a scenario whose SOCKS proxy test and
// password change answer slowly: their failures reach the client's signals,
// and the service answers other requests meanwhile.
class TestSdkStandInProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void failedProxyTestIsReported_data();
    void failedProxyTestIsReported();
    void slowAnswersHoldUpNothingElse();

private:
    QTemporaryDir m_folder;
    // Kept after it is written out, because slowAnswersHoldUpNothingElse() reads the expected
    // refusal code from it.
    QJsonObject m_scenario;
};

void TestSdkStandInProxy::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QFile defaults(ZkTest::binDir() + QStringLiteral("/rtcsdk-scenario.json"));
    QVERIFY(defaults.open(QIODevice::ReadOnly));
    // The scenario lying beside the binaries is the base; only the proxy entry and the password
    // delay are replaced, so whatever else it configures still applies.
    m_scenario = QJsonDocument::fromJson(defaults.readAll()).object();
    QJsonObject socks;
    socks.insert(QLatin1String("host"), QLatin1String("socks.mivolane.test"));
    socks.insert(QLatin1String("port"), 1080);
    socks.insert(QLatin1String("username"), QLatin1String("proxyuser"));
    socks.insert(QLatin1String("password"), QLatin1String(kProxyPassword));
    socks.insert(QLatin1String("delayMs"), kSlowAnswerMs);
    m_scenario.insert(QLatin1String("socksProxy"), socks);
    // toObject() returns a copy, so the delay takes effect only once the object is inserted back.
    // Its other keys, refuseWith among them, survive.
    QJsonObject change = m_scenario.value(QLatin1String("passwordChange")).toObject();
    change.insert(QLatin1String("delayMs"), kSlowAnswerMs);
    m_scenario.insert(QLatin1String("passwordChange"), change);

    const QString scenarioPath = m_folder.filePath(QStringLiteral("slow-scenario.json"));
    QFile scenario(scenarioPath);
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(QJsonDocument(m_scenario).toJson());
    scenario.close();
    qputenv("ZK_RTCSDK_SCENARIO", scenarioPath.toLocal8Bit());

    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    // Puts rtcsdk.log into the temporary folder, where cleanupTestCase() looks for it.
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestSdkStandInProxy::cleanupTestCase()
{
    adaptor()->shutdown();
    qunsetenv("ZK_RTCSDK_SCENARIO");
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Needs at least one wrong-password test to have run: running the "working proxy" row alone
    // fails here. It also shows that the log was really written before the next check looks for
    // something absent.
    QVERIFY(text.contains("rtcsdk: validateSocksProxy result=SOCK_ERROR_USER_PASSWORD"));
    QVERIFY2(!text.contains(kProxyPassword), "proxy passwords never reach the log");
}

void TestSdkStandInProxy::failedProxyTestIsReported_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("password");
    // A bare literal is streamed as a QString, which fits this column; the two byte array columns
    // need the explicit QByteArray.
    QTest::addColumn<QString>("answer");
    QTest::newRow("wrong password") << QByteArray("socks.mivolane.test") << QByteArray("wrong")
                                    << "socks SOCK_ERROR_USER_PASSWORD";
    QTest::newRow("unknown proxy") << QByteArray("elsewhere.test") << QByteArray(kProxyPassword)
                                   << "socks SOCK_ERROR_NETWORK";
    QTest::newRow("working proxy") << QByteArray("socks.mivolane.test") << QByteArray(kProxyPassword)
                                   << "socks OK";
}

void TestSdkStandInProxy::failedProxyTestIsReported()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, password);
    QFETCH(QString, answer);
    // Connected before the request goes out, so the answer cannot be missed.
    AnswerRecorder recorder;
    adaptor()->validateSocksProxy(host.constData(), 1080, "proxyuser", password.constData());
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, QStringList{answer}, 10000);
}

void TestSdkStandInProxy::slowAnswersHoldUpNothingElse()
{
    // Taken from the scenario rather than written out, so a changed refusal code in the default
    // file does not break the test.
    const QString refused = QString::number(
        m_scenario.value(QLatin1String("passwordChange")).toObject().value(QLatin1String("refuseWith")).toInt());
    AnswerRecorder recorder;
    QElapsedTimer clock;
    clock.start();
    adaptor()->changePassword("demo@mivolane.test", "not-the-password", "Changed-2025c", "");
    adaptor()->validateSocksProxy("socks.mivolane.test", 1080, "proxyuser", "wrong");
    // Answered after its own short delay, while the two above still wait.
    adaptor()->logout();
    // Compares the whole list, so it holds only while the logout is the sole answer. Had the
    // delays been slept through one after the other, "password 0 ..." would have come first and
    // this would time out.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers, QStringList{"login 3"}, 10000);
    QVERIFY2(clock.elapsed() < kSlowAnswerMs, qPrintable(QString::number(clock.elapsed())));
    // Both delays are equal, so the password change, asked for first, is also expected to be
    // answered first.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.answers,
                              QStringList({"login 3", QStringLiteral("password 0 ") + refused,
                                           "socks SOCK_ERROR_USER_PASSWORD"}),
                              10000);
}

ZK_TEST_MAIN(TestSdkStandInProxy)
#include "tst_sdkstandinproxy.moc"
