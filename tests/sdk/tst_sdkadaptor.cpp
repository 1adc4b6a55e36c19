/*
 * Takes KorvSdkAdaptor through its life against an SDK that records what it is handed: requests
 * before init, the first init, shutdown, a restart, a failing init, a fallback log folder and a
 * Wayland session. The tests share one adaptor and one recording SDK and build on each other, so
 * several read the settings and log lines left by an earlier init, and the call counts are running
 * totals. The settings record is read by byte offset, which checks its memory layout as well as
 * its contents. The last two tests, on the system report and the credentials, do not need an open
 * SDK.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"
#include "app/ZkCapability.h"
#include "app/ZkStatisticsManager.h"
#include "app/ZkSystemInfo.h"
#include "app/QtJson.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkSdkStartupSettings.h"
#include "sharewayland/Kwayland.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records what the adaptor hands to the SDK.
class RecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    int init(KorvSDK::IKorvSDKCallbacks* callbacks, KorvSDK::ZkSdkStartupSettings* settings) override
    {
        ++initCalls;
        this->callbacks = callbacks;
        // Kept as a pointer and not copied, so later tests also see what the adaptor changes in
        // the record after init, such as a new server address. The adaptor has to keep the record
        // alive for that.
        this->settings = settings;
        return initResult;
    }
    void shutdown() override { ++shutdownCalls; }
    void updateRestServer(const char* address) override { restServers << QString::fromUtf8(address); }
    void setUserAgent(const char* userAgent) override { userAgents << QString::fromUtf8(userAgent); }
    void log(const char* line) override { lines << QString::fromUtf8(line); }

    // What init() returns to the adaptor. A test may change it; cleanup() puts it back to 0.
    int initResult = 0;
    // The two counters are not reset between tests, so the numbers expected further down are
    // totals since the start of the run.
    int initCalls = 0;
    int shutdownCalls = 0;
    KorvSDK::IKorvSDKCallbacks* callbacks = nullptr;
    const KorvSDK::ZkSdkStartupSettings* settings = nullptr;
    QStringList restServers;
    QStringList userAgents;
    QStringList lines;
};

// They are 64, 24 and 32 characters long, the same lengths credentialsFromTheEnvironment expects
// of the built-in ones. Being distinct, they reveal a swap in the settings and can be searched for
// in the log.
const char kCredentialA[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const char kCredentialB[] = "AbCdEfGhIjKlMnOpQrStUv12";
const char kCredentialC[] = "Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss2Rr1Qq0Pp";

// The text the settings record holds at a byte offset, read the way the SDK does.
QByteArray textAt(const KorvSDK::ZkSdkStartupSettings* settings, int offset)
{
    // Copies the pointer stored at the offset and then the text it points to. The offset must be
    // that of a text field; on any other field the bytes would be taken for an address. A null
    // pointer gives an empty result.
    const char* text = nullptr;
    std::memcpy(&text, reinterpret_cast<const char*>(settings) + offset, sizeof text);
    return QByteArray(text);
}

template <typename T> T valueAt(const KorvSDK::ZkSdkStartupSettings* settings, int offset)
{
    // T must have the size of the field at that offset. memcpy reads it without needing an aligned
    // or typed pointer.
    T value{};
    std::memcpy(&value, reinterpret_cast<const char*>(settings) + offset, sizeof value);
    return value;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and that order is part of the tests:
// moving one changes the totals and the state the next one finds.
class TestSdkAdaptor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void requestsBeforeInitDoNothing();
    void initHandsOverTheStartupSettings();
    void settingsTextsSitAtTheirOffsets_data();
    void settingsTextsSitAtTheirOffsets();
    void initOpensTheLogAndHandsOverTheUserAgent();
    void restServerUpdateIsKeptAndForwarded();
    void shutdownReachesTheSdkEveryTime();
    void initAfterShutdownOpensTheSdkAgain();
    void initResultMinusOneIsNotSignalled();
    void unusableLogDirectoryFallsBackToAppData_data();
    void unusableLogDirectoryFallsBackToAppData();
    void waylandSessionMakesTheCaptureAtInit();
    void systemInfoReport();
    void credentialsFromTheEnvironment();

private:
    ZaZozevuvAzuConfigs _configs() const;
    KorvSdkAdaptor* _adaptor() const { return KorvSdkAdaptor::getInstance(); }

    // Handed to the adaptor by address, so it has to live as long as the tests that use the
    // adaptor.
    RecordingSdk m_sdk;
    QTemporaryDir m_folder;
};

void TestSdkAdaptor::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Without this, running the tests from a Wayland desktop would change what init detects, and
    // the expected line "_isWayland : 0" would not appear.
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
}

void TestSdkAdaptor::cleanup()
{
    // Qt Test calls this after a failed test too, so a result of -1 cannot leak into the next
    // init.
    m_sdk.initResult = 0;
}

ZaZozevuvAzuConfigs TestSdkAdaptor::_configs() const
{
    ZaZozevuvAzuConfigs configs;
    configs.server = QStringLiteral("meet.example.com:443");
    configs.credentialA = QString::fromLatin1(kCredentialA);
    configs.credentialB = QString::fromLatin1(kCredentialB);
    configs.credentialC = QString::fromLatin1(kCredentialC);
    // None of the three levels exists at first; init has to create the whole path.
    configs.logDirectory = m_folder.filePath(QStringLiteral("not/yet/there"));
    configs.extraText1 = QStringLiteral("extra one");
    configs.extraText2 = QStringLiteral("extra two");
    configs.extraText3 = QStringLiteral("extra three");
    // An explicit mask, which must reach the settings unchanged. -1 would leave the choice to the
    // build, as initAfterShutdownOpensTheSdkAgain shows.
    configs.capability = 77;
    return configs;
}

void TestSdkAdaptor::requestsBeforeInitDoNothing()
{
    KorvSdkAdaptor* adaptor = _adaptor();
    // Closed means shut down, not merely unopened: it is false before the first init and stays
    // false after the shutdown() below, which has nothing to close.
    QVERIFY(!adaptor->isSdkClosed());
    adaptor->log(QStringLiteral("dropped"));
    adaptor->log("dropped too");
    adaptor->updateRestServer(QStringLiteral("early.example.com:443"));
    adaptor->setUserAgent();
    adaptor->shutdown();
    QVERIFY(m_sdk.lines.isEmpty());
    QVERIFY(m_sdk.restServers.isEmpty());
    QVERIFY(m_sdk.userAgents.isEmpty());
    QCOMPARE(m_sdk.shutdownCalls, 0);
    QVERIFY(adaptor->getCloudServer().isEmpty());
    QVERIFY(!adaptor->isSdkClosed());
}

void TestSdkAdaptor::initHandsOverTheStartupSettings()
{
    QSignalSpy results(_adaptor(), &KorvSdkAdaptor::initResult);
    QCOMPARE(_adaptor()->init(_configs()), 0);
    QCOMPARE(m_sdk.initCalls, 1);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), 0);
    // The cast makes both sides the same pointer type. The address of the callbacks base may
    // differ from that of the adaptor object itself.
    QCOMPARE(m_sdk.callbacks, static_cast<KorvSDK::IKorvSDKCallbacks*>(_adaptor()));
    QVERIFY(!_adaptor()->isSdkClosed());

    // The reads below go straight through this pointer, so the test must stop here if it is null.
    QVERIFY(m_sdk.settings);
    QCOMPARE(valueAt<int64_t>(m_sdk.settings, 96), int64_t(77));
    QCOMPARE(valueAt<bool>(m_sdk.settings, 128), true);
    QCOMPARE(valueAt<bool>(m_sdk.settings, 184), true);
    QCOMPARE(QByteArray(m_sdk.settings->httpProxy.host.c_str()), QByteArray());
    QCOMPARE(m_sdk.settings->httpProxy.port, 0);
    QVERIFY(QDir(m_folder.filePath(QStringLiteral("not/yet/there"))).exists());
    QCOMPARE(_adaptor()->getCloudServer(), QStringLiteral("meet.example.com:443"));
}

void TestSdkAdaptor::settingsTextsSitAtTheirOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    // Paths are expected in the local 8-bit encoding and the other texts in UTF-8. Under a UTF-8
    // locale the two give the same bytes.
    const QByteArray appData =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toLocal8Bit();
    // Login type and customer id come from the running profile, as version and kernel come from
    // the system, so the rows hold on any machine.
    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    // Neighbouring texts lie eight bytes apart, the size of a pointer in a 64-bit build, and the
    // table holds for such builds. Offset 96 is missing because it holds the capability number,
    // not a text.
    QTest::newRow("server") << 0 << QByteArray("meet.example.com:443");
    QTest::newRow("service host") << 8 << QByteArray("rtcsdk.kestro.com");
    QTest::newRow("credential A") << 16 << QByteArray(kCredentialA);
    QTest::newRow("log directory") << 24 << m_folder.filePath(QStringLiteral("not/yet/there")).toLocal8Bit();
    QTest::newRow("extra text 1") << 32 << QByteArray("extra one");
    QTest::newRow("operating system") << 40 << QByteArray("linux");
    QTest::newRow("version") << 48 << ZkApp::appVersion().toUtf8();
    QTest::newRow("credential B") << 56 << QByteArray(kCredentialB);
    QTest::newRow("credential C") << 64 << QByteArray(kCredentialC);
    QTest::newRow("client type") << 72 << QByteArray("linux_qt");
    QTest::newRow("kernel") << 80 << QSysInfo::kernelVersion().toUtf8();
    QTest::newRow("os name") << 88 << QSysInfo::prettyProductName().toUtf8();
    QTest::newRow("extra text 2") << 104 << QByteArray("extra two");
    QTest::newRow("extra text 3") << 112 << QByteArray("extra three");
    QTest::newRow("app data") << 136 << appData;
    QTest::newRow("login type") << 192 << profile->getLoginType().toUtf8();
    QTest::newRow("customer id") << 200 << profile->getCommonConfig()->customerId.toUtf8();
}

void TestSdkAdaptor::settingsTextsSitAtTheirOffsets()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    // No init happens here: the rows read the record left by initHandsOverTheStartupSettings.
    QVERIFY(m_sdk.settings);
    QCOMPARE(textAt(m_sdk.settings, offset), expected);
}

void TestSdkAdaptor::initOpensTheLogAndHandsOverTheUserAgent()
{
    // Written during init before the SDK log was open: dropped. From the
    // Wayland line on they reach it, the empty build information last.
    QVERIFY(!m_sdk.lines.contains(QStringLiteral("init, sdk init result - 0")));
    QVERIFY(m_sdk.lines.contains(QStringLiteral("_isWayland : 0")));
    QCOMPARE(m_sdk.lines.last(), QString());
    for (const QString& line : qAsConst(m_sdk.lines)) {
        // Looks through the lines collected so far, which include those written while init had the
        // credentials in hand.
        QVERIFY2(!line.contains(QLatin1String(kCredentialA)) && !line.contains(QLatin1String(kCredentialB)) &&
                     !line.contains(QLatin1String(kCredentialC)),
                 "credentials never reach the log");
    }

    // The size of the whole virtual desktop, not of one screen: two 1920 x 1080 screens side by
    // side give RL=3840*1080.
    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    // Exactly one, sent by init itself; the call made before init left nothing behind.
    QCOMPARE(m_sdk.userAgents.size(), 1);
    QCOMPARE(m_sdk.userAgents.first(), QStringLiteral("LCLO=0.0&LCLA=0.0&PL=Linux&RL=%1*%2&CK=kestro")
                                           .arg(desktop.width())
                                           .arg(desktop.height()));

    _adaptor()->log(QStringLiteral("UI größe"));
    _adaptor()->log("UI plain");
    // Takes the last two lines. Both overloads of log() must arrive in order, and the umlaut must
    // survive the conversion to UTF-8 and back.
    QCOMPARE(m_sdk.lines.mid(m_sdk.lines.size() - 2), QStringList({"UI größe", "UI plain"}));
}

void TestSdkAdaptor::restServerUpdateIsKeptAndForwarded()
{
    // The SDK may have kept the address it got at init.
    const char* keptBySdk = m_sdk.settings->serverAddress;
    _adaptor()->updateRestServer(QStringLiteral("other.example.com:8443"));
    QCOMPARE(m_sdk.restServers, QStringList({"other.example.com:8443"}));
    QCOMPARE(textAt(m_sdk.settings, 0), QByteArray("other.example.com:8443"));
    QCOMPARE(_adaptor()->getCloudServer(), QStringLiteral("other.example.com:8443"));
    QCOMPARE(QByteArray(keptBySdk), QByteArray("meet.example.com:443"));
}

void TestSdkAdaptor::shutdownReachesTheSdkEveryTime()
{
    // The tray's quit and main both shut down; each call reaches the SDK.
    _adaptor()->shutdown();
    _adaptor()->shutdown();
    QCOMPARE(m_sdk.shutdownCalls, 2);
    QVERIFY(_adaptor()->isSdkClosed());

    // Counted after the shutdowns, so lines written while closing do not disturb the comparison.
    const int lineCount = m_sdk.lines.size();
    _adaptor()->log(QStringLiteral("after shutdown"));
    _adaptor()->log("after shutdown");
    QCOMPARE(m_sdk.lines.size(), lineCount);
}

void TestSdkAdaptor::initAfterShutdownOpensTheSdkAgain()
{
    // This time the configuration leaves the capability mask to the build.
    ZaZozevuvAzuConfigs configs = _configs();
    configs.capability = -1;
    QCOMPARE(_adaptor()->init(configs), 0);
    // The second init of the run, after the one in initHandsOverTheStartupSettings.
    QCOMPARE(m_sdk.initCalls, 2);
    QCOMPARE(valueAt<int64_t>(m_sdk.settings, 96), int64_t(ZkCapability::instance()->localCapability()));
    // A new init takes back the closed state left by the two shutdowns.
    QVERIFY(!_adaptor()->isSdkClosed());
    _adaptor()->shutdown();
    // Two shutdowns from the previous test and this one.
    QCOMPARE(m_sdk.shutdownCalls, 3);
}

void TestSdkAdaptor::initResultMinusOneIsNotSignalled()
{
    m_sdk.initResult = -1;
    QSignalSpy results(_adaptor(), &KorvSdkAdaptor::initResult);
    // The caller still gets -1 as the return value; it is the signal that stays away.
    QCOMPARE(_adaptor()->init(_configs()), -1);
    QCOMPARE(results.count(), 0);
    QVERIFY(!m_sdk.lines.contains(QStringLiteral("init, sdk init result - -1")));
    _adaptor()->shutdown();
}

void TestSdkAdaptor::unusableLogDirectoryFallsBackToAppData_data()
{
    QTest::addColumn<QString>("configured");

    // A plain file in the place of a parent folder makes creating a directory below it fail
    // whatever rights the user has. The file stays in m_folder after this function, so it is there
    // when the rows run.
    QFile blocker(m_folder.filePath(QStringLiteral("a-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    QTest::newRow("empty") << QString();
    QTest::newRow("below a file") << blocker.fileName() + QStringLiteral("/log");
}

void TestSdkAdaptor::unusableLogDirectoryFallsBackToAppData()
{
    QFETCH(QString, configured);
    ZaZozevuvAzuConfigs configs = _configs();
    configs.logDirectory = configured;
    // Leaves just the lines of this init to look through.
    m_sdk.lines.clear();

    QCOMPARE(_adaptor()->init(configs), 0);
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/log");
    // The record must name the folder really used, not the configured one.
    QCOMPARE(textAt(m_sdk.settings, 24), fallback.toLocal8Bit());
    QVERIFY(QDir(fallback).exists());
    // Logged while the SDK log is still closed: neither line reaches it.
    QVERIFY(!m_sdk.lines.contains(QStringLiteral("custom log path is illegal - %1").arg(configured)));
    QVERIFY(!m_sdk.lines.contains(QStringLiteral("log path - %1").arg(fallback)));
    // Closes the SDK again, so the log is shut when the next row starts its init, which the two
    // checks above depend on.
    _adaptor()->shutdown();
}

void TestSdkAdaptor::waylandSessionMakesTheCaptureAtInit()
{
    // Starting the SDK on Wayland makes the compositor capture; starting it
    // again replaces it, so that one is left.
    qputenv("XDG_SESSION_TYPE", "wayland");
    QCOMPARE(_adaptor()->init(_configs()), 0);
    QVERIFY(m_sdk.lines.contains(QStringLiteral("_isWayland : 1")));
    const QList<Kwayland*> first = _adaptor()->findChildren<Kwayland*>();
    QCOMPARE(first.size(), 1);
    // Started again with no shutdown in between, so the capture of the first start is still there
    // to be replaced.
    QCOMPARE(_adaptor()->init(_configs()), 0);
    const QList<Kwayland*> second = _adaptor()->findChildren<Kwayland*>();
    QCOMPARE(second.size(), 1);
    // The old pointer is only compared and not followed, since its object may be gone by now.
    QVERIFY(second.first() != first.first());

    // Unset before the remaining steps, so later tests do not run as a Wayland session.
    qunsetenv("XDG_SESSION_TYPE");
    _adaptor()->shutdown();
    // The capture lives on with the adaptor.
    QCOMPARE(_adaptor()->findChildren<Kwayland*>(), second);
}

void TestSdkAdaptor::systemInfoReport()
{
    QStringList reports;
    // The observer writes into a local list by reference and must be removed before this function
    // ends.
    ZkStatisticsManager::instance()->setReportObserverForTesting(
        [&reports](const QString& category, const QString& event, const QString& data) {
            reports << category << event << data;
        });
    KorvSdkAdaptor::reportSystemInfo();
    // Removed ahead of the checks, because a failing QCOMPARE returns at once and would leave the
    // observer with a dangling reference.
    ZkStatisticsManager::instance()->setReportObserverForTesting(nullptr);
    // Each report adds three entries, so 3 means a single report.
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports.at(0), ZkStatisticsManager::category(ZkSTATSCAT_OperSetting));
    QCOMPARE(reports.at(1), QStringLiteral("systemInfo"));
    const QVariantMap info = QtJson::parse(reports.at(2)).toMap();
    // QVariantMap sorts its keys by character code, capitals before small letters, which puts
    // osSubType last.
    QCOMPARE(info.keys(), QStringList({"CPU", "GPU", "MemorySize", "OSVersion", "osSubType"}));
    QCOMPARE(info.value(QStringLiteral("OSVersion")).toString(), ZkSystemInfo::systemProductInfo());
    QCOMPARE(info.value(QStringLiteral("MemorySize")).toString(), ZkSystemInfo::memorySizeDescription());
    QCOMPARE(info.value(QStringLiteral("GPU")).toList(), QVariantList());
    QCOMPARE(info.value(QStringLiteral("osSubType")).toString(), QStringLiteral("win-qt"));
}

void TestSdkAdaptor::credentialsFromTheEnvironment()
{
    const ZaZozevuvAzuConfigs builtIn = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    // Only the lengths are checked. They hold as long as no environment variable replaces a
    // credential when the tests start.
    QCOMPARE(builtIn.credentialA.size(), 64);
    QCOMPARE(builtIn.credentialB.size(), 24);
    QCOMPARE(builtIn.credentialC.size(), 32);

    // A set variable replaces its credential as given; the others stay built in.
    qputenv("ZK_SDK_CREDENTIAL_B", "replaced");
    const ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    // Unset right after the read and before the checks, since a failing check returns early and
    // would leave the variable set.
    qunsetenv("ZK_SDK_CREDENTIAL_B");
    QCOMPARE(configs.credentialA, builtIn.credentialA);
    // Eight characters where the built-in one has 24: the value is taken as it is, without a check
    // of its length.
    QCOMPARE(configs.credentialB, QStringLiteral("replaced"));
    QCOMPARE(configs.credentialC, builtIn.credentialC);
}

// As the class carries Q_OBJECT and is declared in this source file, its moc output is included
// here, after the class.
ZK_TEST_MAIN(TestSdkAdaptor)
#include "tst_sdkadaptor.moc"
