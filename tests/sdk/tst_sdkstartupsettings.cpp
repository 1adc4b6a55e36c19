/*
 * Stores a proxy and the capture and render choices in the cache, starts the adaptor on a fake SDK
 * and checks the record that init() hands over. The cache has to be filled before init(), since
 * the record is built from it during that call.
 */
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkSdkStartupSettings.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// What the stored settings put into the record the SDK receives at start.
class TestSdkStartupSettings : public QObject
{
    Q_OBJECT

private slots:
    void storedSettingsReachTheRecord();
};

void TestSdkStartupSettings::storedSettingsReachTheRecord()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(QStringLiteral("{\"type\":1,\"host\":\"proxy.local\",\"port\":3128}"), ZkCacheKey::proxy());
    cache->set(2, ZkCacheKey::cpatureData());
    cache->set(1, ZkCacheKey::renderData());

    ZkTest::FakeKorvSdk sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.server.clear(); // taken from the server settings
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);

    const QList<ZkTest::FakeKorvSdk::Request> inits = sdk.requests(0);
    QCOMPARE(inits.size(), 1);
    // The fake keeps the record's address as a number, which is cast back here, so the record must
    // still be alive when its fields are read.
    const auto* settings = reinterpret_cast<const KorvSDK::ZkSdkStartupSettings*>(
        static_cast<quintptr>(inits.first().arguments.value(1).toULongLong()));
    QCOMPARE(QString::fromUtf8(settings->serverAddress), UIConfig::getInstance()->restServerAddress());
    QCOMPARE(QByteArray(settings->httpProxy.host.c_str()), QByteArray("proxy.local"));
    QCOMPARE(settings->httpProxy.port, 3128);
    QCOMPARE(settings->captureMethod, 2);
    QCOMPARE(settings->renderMethod, 1);
    // The fake is local to this function while the adaptor lives on, so it is detached before it
    // goes out of scope.
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

ZK_TEST_MAIN(TestSdkStartupSettings)
#include "tst_sdkstartupsettings.moc"
