/*
 * Checks how UIConfig reads the server name and its two ports from the ZkCache store, replaces
 * empty ones with defaults, and sends the REST address to the SDK, along with its handling of the
 * app name and of virtual backgrounds after a version change. A recording SDK is installed once in
 * initTestCase(), and init() empties its list so that a test sees only its own sends. UIConfig and
 * the store are singletons whose state carries over between tests, so tests that depend on stored
 * values seed the store first and, where UIConfig must hold them, reload it.
 */
#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records the REST server texts the adaptor hands to the SDK.
class RestServerRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    // Copies the text at once, so the list does not depend on how long the caller's buffer lives.
    void updateRestServer(const char* address) override { restServers << QString::fromUtf8(address); }

    QStringList restServers;
};

// The default name joined with the default HTTPS port 7443, not with the HTTP port 7001.
const QString kDefaultRestServer = QStringLiteral("203.0.113.80:7443");

ZkCache* cache()
{
    return ZkCache::instance();
}

QString storedName()
{
    return cache()->getString(ZkCacheKey::serverName());
}

QString storedHttpPort()
{
    return cache()->getString(ZkCacheKey::serverHttpPort());
}

QString storedHttpsPort()
{
    return cache()->getString(ZkCacheKey::serverHttpsPort());
}

// Writes to the store only. A test that needs UIConfig to hold these values calls
// loadServerPortFromDB() afterwards.
void storeServer(const QString& name, const QString& httpPort, const QString& httpsPort)
{
    cache()->set(name, ZkCacheKey::serverName());
    cache()->set(httpPort, ZkCacheKey::serverHttpPort());
    cache()->set(httpsPort, ZkCacheKey::serverHttpsPort());
}
} // namespace

class TestServerSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Has to stay the first test: Qt Test runs the slots in the order they are declared, and this
    // one needs a store without a server name and server settings that nothing has built yet.
    void firstStartStoresDefaultsAndHandsTheRestServerToTheSdk();
    void clientFirstStartHandsTheDefaultRestServerToTheSdk();
    void storedNameWithEmptyPortsKeepsTheName();
    void storedValuesAreTakenAsTheyAre();
    void settersStoreAsTyped_data();
    void settersStoreAsTyped();
    void updateRestServerSendsAndStores();
    void cloudServerIsSentWithoutTouchingTheStore();
    void serverKindsAreSubstringTests_data();
    void serverKindsAreSubstringTests();
    void serverFromStoreFallsBackToTheDefault();
    void appNameIsTheProfileDisplayName();
    void versionChangeClearsVirtualBackgrounds();

private:
    UIConfig* _config() const { return UIConfig::getInstance(); }

    // The adaptor is given a pointer to this member, so it has to live as long as calls go through
    // the adaptor.
    RestServerRecordingSdk m_sdk;
    QTemporaryDir m_logFolder;
};

void TestServerSettings::initTestCase()
{
    // Earlier runs leave their store in the test home.
    cache()->remove(QStringList{ZkCacheKey::serverName(), ZkCacheKey::serverHttpPort(),
                                ZkCacheKey::serverHttpsPort(), ZkCacheKey::appVersion()});
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    // Installed before init() below, so that the adaptor already has the recorder when it starts
    // up.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs;
    configs.logDirectory = m_logFolder.path();
    // A given server keeps init away from the server settings, so the first
    // start below is the one that builds them.
    configs.server = QStringLiteral("init.invalid:1");
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestServerSettings::init()
{
    // Qt Test calls init() before each data row too, which lets settersStoreAsTyped() expect
    // exactly one sent address per row.
    m_sdk.restServers.clear();
}

void TestServerSettings::firstStartStoresDefaultsAndHandsTheRestServerToTheSdk()
{
    // Checks the precondition: with a name left in the store, the defaults below would not be put
    // to the test.
    QVERIFY(!cache()->containsKey(ZkCacheKey::serverName()));

    // What main does at start.
    UIConfig* config = UIConfig::getInstance();
    config->initConfig();
    KorvSdkAdaptor::getInstance()->updateRestServer(config->restServerAddress());

    QCOMPARE(config->serverName(), QStringLiteral("203.0.113.80"));
    QCOMPARE(config->httpPort(), QStringLiteral("7001"));
    QCOMPARE(config->httpsPort(), QStringLiteral("7443"));
    // The defaults are not only held by UIConfig but also written back to the store, so both sides
    // are compared.
    QCOMPARE(storedName(), QStringLiteral("203.0.113.80"));
    QCOMPARE(storedHttpPort(), QStringLiteral("7001"));
    QCOMPARE(storedHttpsPort(), QStringLiteral("7443"));
    // The whole list is compared, so this also shows that initConfig() sent nothing by itself: the
    // single entry comes from the explicit call above.
    QCOMPARE(m_sdk.restServers, QStringList{kDefaultRestServer});
}

void TestServerSettings::clientFirstStartHandsTheDefaultRestServerToTheSdk()
{
    // The client is a process of its own, out of reach of the recording SDK here, so the address
    // it sends is looked up in its SDK log. The check polls for up to 20 seconds because the start
    // runs alongside the test.
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> process(client.start({}));
    const QString expected = QStringLiteral("rtcsdk: updateRestServer=") + kDefaultRestServer;
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(expected), qPrintable(client.sdkLog()), 20000);
    QVERIFY(terminateClient(process.data()));
}

void TestServerSettings::storedNameWithEmptyPortsKeepsTheName()
{
    storeServer(QStringLiteral("meet.example.org"), QString(), QString());
    _config()->loadServerPortFromDB();

    // Each value falls back on its own: the stored name stays while the empty ports become 7001
    // and 7443, in use and in the store.
    QCOMPARE(_config()->serverName(), QStringLiteral("meet.example.org"));
    QCOMPARE(_config()->httpPort(), QStringLiteral("7001"));
    QCOMPARE(_config()->httpsPort(), QStringLiteral("7443"));
    QCOMPARE(storedName(), QStringLiteral("meet.example.org"));
    QCOMPARE(storedHttpPort(), QStringLiteral("7001"));
    QCOMPARE(storedHttpsPort(), QStringLiteral("7443"));
}

void TestServerSettings::storedValuesAreTakenAsTheyAre()
{
    // Only an empty text falls back; what the user stored is theirs.
    storeServer(QStringLiteral("meet.example.org:443"), QStringLiteral("0"), QString());
    _config()->loadServerPortFromDB();
    // The name is not split at its colon, and the port text 0 does not count as missing; only the
    // empty HTTPS port is replaced.
    QCOMPARE(_config()->serverName(), QStringLiteral("meet.example.org:443"));
    QCOMPARE(_config()->httpPort(), QStringLiteral("0"));
    QCOMPARE(_config()->httpsPort(), QStringLiteral("7443"));
    QCOMPARE(storedHttpsPort(), QStringLiteral("7443"));
}

void TestServerSettings::settersStoreAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("port");

    QTest::newRow("name and port") << "meet.example.org" << "443";
    QTest::newRow("name with port, port zero") << "meet.example.org:443" << "0";
    QTest::newRow("letters in the port") << "10.1.2.3" << "https";
    QTest::newRow("empty host, port too big") << "" << "70000";
}

void TestServerSettings::settersStoreAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, port);

    // Seeds values unlike those of the rows, so that what an earlier row left behind cannot make
    // the checks pass.
    storeServer(QStringLiteral("before.example.org"), QStringLiteral("7001"), QStringLiteral("7443"));
    _config()->loadServerPortFromDB();

    _config()->setServerName(name);
    _config()->setHttpPort(port);
    _config()->setHttpsPort(port);
    QCOMPARE(_config()->serverName(), name);
    QCOMPARE(_config()->httpPort(), port);
    QCOMPARE(_config()->httpsPort(), port);

    _config()->updateRestServer();
    // The address is plain joining without any check: the second row sends meet.example.org:443:0
    // and the last one :70000. Both ports are equal here, so updateRestServerSendsAndStores() is
    // the test that tells which of them is sent.
    QCOMPARE(m_sdk.restServers, QStringList{name + QLatin1Char(':') + port});
    QCOMPARE(storedName(), name);
    QCOMPARE(storedHttpPort(), port);
    QCOMPARE(storedHttpsPort(), port);
}

void TestServerSettings::updateRestServerSendsAndStores()
{
    storeServer(QString(), QString(), QString());
    _config()->loadServerPortFromDB();
    _config()->setServerName(QStringLiteral("video.example.net"));
    _config()->setHttpPort(QStringLiteral("8080"));
    _config()->setHttpsPort(QStringLiteral("8443"));
    // Nothing is stored before the change is applied.
    QCOMPARE(storedName(), QStringLiteral("203.0.113.80"));

    // Called by name through the meta-object, which works only while updateRestServer() stays a
    // slot or invokable; a direct call would not notice the loss.
    QVERIFY(QMetaObject::invokeMethod(_config(), "updateRestServer"));

    // With 8080 and 8443 set, the address carries 8443, the HTTPS port.
    QCOMPARE(m_sdk.restServers, QStringList{QStringLiteral("video.example.net:8443")});
    QCOMPARE(storedName(), QStringLiteral("video.example.net"));
    QCOMPARE(storedHttpPort(), QStringLiteral("8080"));
    QCOMPARE(storedHttpsPort(), QStringLiteral("8443"));
}

void TestServerSettings::cloudServerIsSentWithoutTouchingTheStore()
{
    storeServer(QStringLiteral("10.1.2.3"), QStringLiteral("7001"), QStringLiteral("7443"));
    _config()->loadServerPortFromDB();

    _config()->forceToCloudServer();

    // The cloud name goes out without a port, unlike the name and port joined by
    // updateRestServer(), and the name in use stays the private server.
    QCOMPARE(m_sdk.restServers, QStringList{QStringLiteral("cloud.kestro.com")});
    QCOMPARE(storedName(), QStringLiteral("10.1.2.3"));
    QCOMPARE(_config()->serverName(), QStringLiteral("10.1.2.3"));
}

void TestServerSettings::serverKindsAreSubstringTests_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<bool>("cloud");

    QTest::newRow("zone host") << "zone.kestro.com" << true << false;
    // The zone host may stand anywhere in the name, with text before and after it.
    QTest::newRow("name containing the zone host") << "east.zone.kestro.com.cn" << true << false;
    QTest::newRow("cloud host") << "cloud.kestro.com" << false << true;
    QTest::newRow("upper case does not count") << "CLOUD.KESTRO.COM" << false << false;
    QTest::newRow("private server") << "10.1.2.3" << false << false;
}

void TestServerSettings::serverKindsAreSubstringTests()
{
    QFETCH(QString, name);
    QFETCH(bool, zone);
    QFETCH(bool, cloud);
    _config()->setServerName(name);
    QCOMPARE(_config()->isZoneServer(), zone);
    QCOMPARE(_config()->isDefaultServer(), cloud);
}

void TestServerSettings::serverFromStoreFallsBackToTheDefault()
{
    storeServer(QStringLiteral("stored.example.org"), QStringLiteral("7001"), QStringLiteral("7443"));
    // No reload comes before this, so the answer has to come from the store and not from the name
    // UIConfig holds.
    QCOMPARE(_config()->getServerFromDB(), QStringLiteral("stored.example.org"));

    _config()->setServerName(QStringLiteral("typed.example.org"));
    cache()->remove(ZkCacheKey::serverName());
    QCOMPARE(_config()->getServerFromDB(), QStringLiteral("203.0.113.80"));
    // The name in use is what gets stored.
    QCOMPARE(storedName(), QStringLiteral("typed.example.org"));
}

void TestServerSettings::appNameIsTheProfileDisplayName()
{
    const QString displayName = ConfigurationManager::getInstance()->getCommonConfig()->displayName;
    cache()->remove(ZkCacheKey::globalinfoAppname());
    QCOMPARE(_config()->getAppName(), displayName);
    // A missing entry is filled in by the call. The second half shows that an existing entry is
    // left alone and does not change the returned name either.
    QCOMPARE(cache()->getString(ZkCacheKey::globalinfoAppname()), QStringLiteral("青禾畅联"));

    cache()->set(QStringLiteral("Another name"), ZkCacheKey::globalinfoAppname());
    QCOMPARE(_config()->getAppName(), displayName);
    QCOMPARE(cache()->getString(ZkCacheKey::globalinfoAppname()), QStringLiteral("Another name"));
}

void TestServerSettings::versionChangeClearsVirtualBackgrounds()
{
    const QString version = ConfigurationManager::getInstance()->getCommonConfig()->version;
    const QString picture = ZkConfig::vbgDirectory() + QStringLiteral("/beach.png");
    auto writePicture = [&picture] {
        ZkConfig::vbgDirectory();
        QFile file(picture);
        // write() returns the number of bytes taken, 3 for this text. The file closes when the
        // lambda returns, so the picture is on disk before the test goes on.
        return file.open(QIODevice::WriteOnly) && file.write("png") == 3;
    };

    // A signed-in user's chosen background goes with the pictures.
    cache()->initWithUserId(4242);
    cache()->set(QStringLiteral("beach"), ZkCacheKey::videoVirtualBg());
    QVERIFY(writePicture());
    // Makes the stored version differ from the profile's, which is what sets off the cleaning.
    cache()->set(QStringLiteral("100.0.0.1"), ZkCacheKey::appVersion());
    _config()->cleanOldVbCache();
    QVERIFY(!QFileInfo::exists(picture));
    QCOMPARE(cache()->getString(ZkCacheKey::videoVirtualBg()), QString());
    // The clean-up also stores the current version, and the second half relies on that to count as
    // a restart of the same version.
    QCOMPARE(cache()->getString(ZkCacheKey::appVersion()), version);

    // A restart of the same version keeps them.
    cache()->set(QStringLiteral("beach"), ZkCacheKey::videoVirtualBg());
    QVERIFY(writePicture());
    // Goes through initConfig(), the call made at start, instead of calling the clean-up directly
    // as above.
    _config()->initConfig();
    QVERIFY(QFileInfo::exists(picture));
    QCOMPARE(cache()->getString(ZkCacheKey::videoVirtualBg()), QStringLiteral("beach"));
    cache()->closeUserCache();
}

ZK_TEST_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
