/*
 * Checks what ProxyDialog::setProxyFormCache() makes of the JSON text stored under
 * ZkCacheKey::proxy(): which proxy requests reach a fake SDK, and which application-wide Qt proxy
 * results. The tests follow one path: write the text to the cache, call the function, then compare
 * the recorded requests or the Qt proxy. The fake, the cache and the Qt proxy outlive a single
 * test, so a test resets whichever of them it is about to compare.
 */
#include "app/QtJson.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "proxy/ProxyDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QNetworkProxy>
#include <QtTest>

// The stored proxy choices reach the SDK at start-up, before it first connects.
class TestProxyStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storedRecordReachesTheSdk_data();
    void storedRecordReachesTheSdk();
    void httpProxyServesTheApplication();
    void storedPasswordMovesIntoTheVault();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestProxyStartup::initTestCase()
{
    // The fake has to be installed before init(), so that the adaptor is initialised against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestProxyStartup::cleanupTestCase()
{
    // The adaptor was given the address of a member, so it is taken back while the test object
    // still exists.
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

void TestProxyStartup::storedRecordReachesTheSdk_data()
{
    QTest::addColumn<QString>("stored");
    // Each expected call: proxy type, host, port, user, password.
    QTest::addColumn<QVariantList>("calls");
    QTest::newRow("nothing stored") << QString() << QVariantList{};
    // The braces are unbalanced and the key is unquoted, so parsing fails and no call may result.
    QTest::newRow("not json") << QStringLiteral("{type:") << QVariantList{};
    // An address left over from an earlier choice does not count on its own: with type 0 nothing
    // is sent.
    QTest::newRow("no manual proxy")
        << QStringLiteral("{\"type\":0,\"host\":\"10.1.1.1\",\"port\":8080}") << QVariantList{};
    QTest::newRow("manual http proxy")
        << QStringLiteral("{\"type\":1,\"host\":\"proxy.local\",\"port\":3128}")
        << QVariantList{QVariantList{1, QByteArray("proxy.local"), 3128, QByteArray(), QByteArray()}};
    // Stored types 1 and 2 both arrive as SDK type 1; here type 2 with p and 80 becomes {1, "p",
    // 80, "", ""}.
    QTest::newRow("browser http proxy")
        << QStringLiteral("{\"type\":2,\"host\":\"p\",\"port\":80}")
        << QVariantList{QVariantList{1, QByteArray("p"), 80, QByteArray(), QByteArray()}};
    // Stored credentials go whether or not the authentication box was ticked.
    QTest::newRow("media address and socks5")
        << QStringLiteral("{\"type\":0,\"udpType\":1,\"udpHost\":\"m.local\",\"udpPort\":5000,"
                          "\"socks5Type\":1,\"socks5Host\":\"s.local\",\"socks5Port\":1080,"
                          "\"username\":\"o'neil\",\"password\":\"pw\"}")
        << QVariantList{QVariantList{2, QByteArray("m.local"), 5000, QByteArray(), QByteArray()},
                        QVariantList{3, QByteArray("s.local"), 1080, QByteArray("o'neil"), QByteArray("pw")}};
    // The same SOCKS5 call as in the row above, now with authChecked set. The record has no type
    // or udpType key, and a missing kind sends nothing.
    QTest::newRow("socks5 with authentication")
        << QStringLiteral("{\"socks5Type\":1,\"socks5Host\":\"s.local\",\"socks5Port\":1080,"
                          "\"username\":\"o'neil\",\"password\":\"pw\",\"authChecked\":true}")
        << QVariantList{QVariantList{3, QByteArray("s.local"), 1080, QByteArray("o'neil"), QByteArray("pw")}};
    // A kind is applied with whatever address is stored.
    QTest::newRow("addresses as stored")
        << QStringLiteral("{\"type\":1,\"host\":\"\",\"port\":3128,\"udpType\":1,\"udpHost\":\"m\","
                          "\"udpPort\":0,\"socks5Type\":1,\"socks5Host\":\"s\",\"socks5Port\":65536,\"username\":\"u\",\"password\":\"p\"}")
        << QVariantList{QVariantList{1, QByteArray(), 3128, QByteArray(), QByteArray()},
                        QVariantList{2, QByteArray("m"), 0, QByteArray(), QByteArray()},
                        QVariantList{3, QByteArray("s"), 65536, QByteArray("u"), QByteArray("p")}};
    // Each kind is one above the highest value that the other rows expect to be applied, so none
    // of the three may produce a call.
    QTest::newRow("unknown kinds")
        << QStringLiteral("{\"type\":3,\"host\":\"h\",\"port\":1,\"udpType\":2,\"socks5Type\":2}")
        << QVariantList{};
}

void TestProxyStartup::storedRecordReachesTheSdk()
{
    QFETCH(QString, stored);
    QFETCH(QVariantList, calls);
    ZkCache::instance()->set(stored, ZkCacheKey::proxy());
    // Drops the requests of earlier rows, so that requests(5) holds just the calls made for this
    // one.
    m_sdk.clearRequests();

    ProxyDialog::setProxyFormCache();

    QVariantList sent;
    for (const ZkTest::FakeKorvSdk::Request& request : m_sdk.requests(5)) {
        // Flattens a request into the shape of the calls column: argument 0 is the type, argument
        // 1 the list of host, port, user and password. So 3 with {"s.local", 1080, "o'neil", "pw"}
        // becomes one list of five.
        QVariantList call{request.arguments.value(0).toInt()};
        call += request.arguments.value(1).toList();
        // Wrapped in a QVariant so that the call is added as one nested element; appending the
        // bare list would merge its five values into sent.
        sent.append(QVariant(call));
    }
    // The comparison covers the order as well: HTTP, then media address, then SOCKS5.
    QCOMPARE(sent, calls);
}

// The client's own traffic (the web pages) goes through the stored HTTP proxy too.
void TestProxyStartup::httpProxyServesTheApplication()
{
    // The application proxy is global to the process. Starting from NoProxy means the HttpProxy
    // found below was set by this call.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ZkCache::instance()->set(QStringLiteral("{\"type\":1,\"host\":\"proxy.local\",\"port\":3128}"),
                             ZkCacheKey::proxy());
    ProxyDialog::setProxyFormCache();
    const QNetworkProxy application = QNetworkProxy::applicationProxy();
    QCOMPARE(application.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(application.hostName(), QStringLiteral("proxy.local"));
    QCOMPARE(application.port(), quint16(3128));

    // Reset by hand, so this half shows that a media address alone sets no application proxy, not
    // that an earlier one gets removed.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ZkCache::instance()->set(QStringLiteral("{\"type\":0,\"udpType\":1,\"udpHost\":\"m\",\"udpPort\":5000}"),
                             ZkCacheKey::proxy());
    ProxyDialog::setProxyFormCache();
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

// A password found in the stored text (written by a run that kept it there)
// moves into the vault and still reaches the SDK on later starts.
void TestProxyStartup::storedPasswordMovesIntoTheVault()
{
    ZkCache::instance()->set(QStringLiteral("{\"socks5Type\":1,\"socks5Host\":\"s.local\",\"socks5Port\":1080,"
                                            "\"username\":\"sam\",\"password\":\"Old-Secret1\","
                                            "\"authChecked\":true}"),
                             ZkCacheKey::proxy());
    // The text is not written again between the passes. The first finds the password in it; the
    // second has to get it from elsewhere.
    for (int start = 0; start < 2; ++start) {
        m_sdk.clearRequests();
        ProxyDialog::setProxyFormCache();
        const QString stored = ZkCache::instance()->getString(ZkCacheKey::proxy());
        QVERIFY(!stored.contains(QLatin1String("Old-Secret1")));
        // Six keys went in and thirteen are expected back, so the record is rewritten in a fuller
        // form rather than just losing its password.
        QCOMPARE(QtJson::parse(stored).toMap().size(), 13);
        // A failed comparison leaves the test here, so at(0) below is not reached with an empty
        // list.
        QCOMPARE(m_sdk.requests(5).size(), 1);
        QCOMPARE(m_sdk.requests(5).at(0).arguments.value(1).toList().value(3).toByteArray(),
                 QByteArray("Old-Secret1"));
    }
}

ZK_TEST_MAIN(TestProxyStartup)
#include "tst_proxystartup.moc"
