/*
 * Signs in and out through the SDK adaptor with passwords and tokens, and checks the order of the
 * answers, their error codes and the thread they arrive on. The scenario variable is cleared
 * first, so the library falls back to its default scenario file, from which the tests also read
 * the first account. Each test makes a fresh recorder, but the adaptor and its login state carry
 * over: the logout test ends the session that the test before it opened, and an accepted token is
 * signed out before the next row. At the end the log is searched for secrets.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Notes every answer of the sign-in road in arrival order, on the thread it ran.
class LoginRecorder : public QObject
{
    Q_OBJECT

public:
    // Made on the main thread, so a signal emitted elsewhere is queued to it. A new recorder
    // starts with empty lists and sees only what is emitted after its construction.
    explicit LoginRecorder(KorvSdkAdaptor* adaptor)
    {
        connect(adaptor, &KorvSdkAdaptor::sigLoginResult, this, &LoginRecorder::onLoginResult);
        connect(adaptor, &KorvSdkAdaptor::sigServerConfig, this, &LoginRecorder::onServerConfig);
        connect(adaptor, &KorvSdkAdaptor::sigConnectionChanged, this, &LoginRecorder::onConnectionChanged);
    }

    QStringList events;
    // Stays false once one answer has come on another thread, so a single check at the end of a
    // test covers the whole sequence.
    bool allOnMainThread = true;
    // Starts at -1 because 0 is a real answer, the one for success.
    int lastError = -1;
    ZkAccountInfo account;
    ZkServerConfig config;

private slots:
    void onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info)
    {
        // The number is the login state: 0 for signed in, 3 both after a logout and after a
        // refused sign-in.
        _note(QStringLiteral("login %1").arg(int(state)));
        lastError = error;
        account = info;
    }
    void onServerConfig(const KorvSDK::ZkServerConfig& received)
    {
        _note(QStringLiteral("server config"));
        config = received;
    }
    void onConnectionChanged(bool connected, const QString& address)
    {
        // The boolean is formatted as a number, so a connection reads "connected 1" followed by
        // the address.
        _note(QStringLiteral("connected %1 %2").arg(connected).arg(address));
    }

private:
    void _note(const QString& event)
    {
        allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread();
        events << event;
    }
};
} // namespace

// The real stand-in library, loaded by its file name, with the default scenario
// that lies beside it.
class TestSdkStandInLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaultAccountSignsIn();
    void logoutAnswers();
    void refusedSignIns_data();
    void refusedSignIns();
    void tokenSignIns_data();
    void tokenSignIns();

private:
    QString _defaultAccount(QString& password) const;

    QTemporaryDir m_logFolder;
};

void TestSdkStandInLogin::initTestCase()
{
    QVERIFY(m_logFolder.isValid());
    // A variable inherited from the shell would otherwise replace the default scenario, whose
    // account and tokens the tests expect.
    qunsetenv("ZK_RTCSDK_SCENARIO");
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logFolder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestSdkStandInLogin::cleanupTestCase()
{
    // Shutting down before reading lets the search cover what the library writes while it stops.
    adaptor()->shutdown();
    QFile log(m_logFolder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QString password;
    _defaultAccount(password);
    // Shows that sign-ins were logged at all; without it the searches for secrets would also pass
    // on a log that recorded nothing.
    QVERIFY(text.contains("rtcsdk: login account="));
    QVERIFY2(!text.contains(password.toUtf8()), "passwords never reach the log");
    QVERIFY2(!text.contains("standin-security-key"), "security keys never reach the log");
    QVERIFY2(!text.contains("-token-"), "tokens never reach the log");
}

// Returns the account name and hands the password out through the parameter. If the file cannot be
// opened, the name is empty and the password is left as it was; a missing list leads through Qt's
// undefined JSON values to empty strings.
QString TestSdkStandInLogin::_defaultAccount(QString& password) const
{
    QFile file(ZkTest::binDir() + QStringLiteral("/rtcsdk-scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QJsonObject account = QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value(QLatin1String("accounts"))
                                    .toArray()
                                    .first()
                                    .toObject();
    password = account.value(QLatin1String("password")).toString();
    return account.value(QLatin1String("account")).toString();
}

void TestSdkStandInLogin::defaultAccountSignsIn()
{
    QString password;
    const QString account = _defaultAccount(password);
    QVERIFY(!account.isEmpty());

    LoginRecorder recorder(adaptor());
    adaptor()->login(account.toStdString(), password.toStdString(), false);
    // Waits for the count first and compares the contents afterwards, so a wrong order fails at
    // once with both lists shown instead of running into the timeout.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 3, 10000);
    QCOMPARE(recorder.events, QStringList({"login 0", "server config", "connected 1 127.0.0.1"}));
    QVERIFY(recorder.allOnMainThread);
    QCOMPARE(recorder.lastError, 0);
    QCOMPARE(recorder.account.userId, 100001LL);
    // The chat page is the stand-in's own, on its page server.
    const QByteArray chatPage(recorder.config.chatPageUrl.c_str());
    // The port between the two compared ends is left open.
    QVERIFY2(chatPage.startsWith("http://127.0.0.1:") && chatPage.endsWith("/chat/index.html"), chatPage.constData());
    QCOMPARE(adaptor()->loginState(), ZkLoginStateLoggedIn);
    QCOMPARE(adaptor()->getUserId(), 100001LL);
    QCOMPARE(QByteArray(adaptor()->serverConfig().chatServer.c_str()),
             QByteArray("wss://chat.mivolane.test"));
}

// Needs the session that defaultAccountSignsIn leaves open. The recorder is new, so the list holds
// the logout's answer alone.
void TestSdkStandInLogin::logoutAnswers()
{
    LoginRecorder recorder(adaptor());
    adaptor()->logout();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events, QStringList({"login 3"}), 10000);
    QCOMPARE(recorder.lastError, 0);
    QCOMPARE(adaptor()->loginState(), ZkLoginStateLoggedOut);
}

void TestSdkStandInLogin::refusedSignIns_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("error");

    QString password;
    const QString account = _defaultAccount(password);
    // One added letter makes the password wrong. The next row pairs the correct password with an
    // unknown name, which separates error 2004 from 2001.
    QTest::newRow("wrong password") << account << password + QStringLiteral("x") << 2001;
    QTest::newRow("unknown account") << QStringLiteral("nobody@mivolane.test") << password << 2004;
    QTest::newRow("locked account") << QStringLiteral("locked@mivolane.test")
                                    << QStringLiteral("Locked-2024!") << 1030;
}

void TestSdkStandInLogin::refusedSignIns()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, error);

    LoginRecorder recorder(adaptor());
    adaptor()->autoLogin(account.toStdString(), password.toStdString());
    // Comparing the whole list means that neither a server configuration nor a connection notice
    // may come ahead of the refusal.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events, QStringList({"login 3"}), 10000);
    QCOMPARE(recorder.lastError, error);
}

// A launch link's token signs in as the account that lists it, whatever
// account name comes with it; anything else is refused as expired.
void TestSdkStandInLogin::tokenSignIns_data()
{
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");

    QTest::newRow("login token") << QString() << QStringLiteral("standin-login-token-100001") << 0 << 0;
    QTest::newRow("user token, other name") << QStringLiteral("someone") << QStringLiteral("standin-user-token-100001")
                                            << 0 << 0;
    QTest::newRow("unknown token") << QString() << QStringLiteral("standin-login-token-999") << 3 << 5705;
    QTest::newRow("empty token") << QString() << QString() << 3 << 5705;
    QTest::newRow("password is no token") << QString() << QStringLiteral("Demo-2024!") << 3 << 5705;
}

void TestSdkStandInLogin::tokenSignIns()
{
    QFETCH(QString, accountName);
    QFETCH(QString, token);
    QFETCH(int, state);
    QFETCH(int, error);

    // Kept in a named variable because param receives a bare pointer, which has to stay valid
    // until the login call returns.
    const QByteArray tokenBytes = token.toUtf8();
    ZkTokenLoginParam param;
    param.userToken = tokenBytes.constData();
    LoginRecorder recorder(adaptor());
    adaptor()->login(accountName.toStdString(), param, true);
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.events.isEmpty(), 10000);
    QCOMPARE(recorder.events.first(), QStringLiteral("login %1").arg(state));
    QCOMPARE(recorder.lastError, error);
    // Both accepted rows lead to user 100001. The remaining two answers are awaited and the
    // session is closed before the next row, whose recorder would otherwise pick up late events
    // from this one.
    if (state == 0) {
        QCOMPARE(recorder.account.userId, 100001LL);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 3, 10000);
        adaptor()->logout();
        QTRY_COMPARE_WITH_TIMEOUT(adaptor()->loginState(), ZkLoginStateLoggedOut, 10000);
    }
}

ZK_TEST_MAIN(TestSdkStandInLogin)
#include "tst_sdkstandinlogin.moc"
