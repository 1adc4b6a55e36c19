/*
 * Checks the texts the adaptor builds for the service's web pages and gateway, the check of which
 * pages belong to the service, and the requests for room settings, downloads and proxies. A fake
 * SDK fires callbacks that fill the adaptor with server, account and room data, and records what
 * the adaptor sends back. Adaptor, cache and capabilities are singletons shared by all tests, so
 * the declared order matters: the first test needs an adaptor that is not yet initialised, the
 * second initialises it and signs in, and later ones build on that account. Several tests also
 * search the collected log for values that must not appear there.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkServicePageCheck.h"
#include "sdk/ZkWebPageQuery.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>
#include <algorithm>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// These texts are distinctive so that finding one in a log line can only mean that the value
// itself was written there.
const char kToken[] = "gw-access-TOKEN-7f3a";
const char kSignSecret[] = "gw-sign-SECRET-91c2";
const char kSecurityKey[] = "sk-SECURE-5e6d";

// Every Qt message written while a test runs, next to the SDK log the fake records.
QStringList g_qtMessages;

// Messages are kept and not passed on, so Qt output does not appear on the console while this
// handler is installed.
void captureQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_qtMessages << message;
}

// name=value pairs of a query text, decoded, in their order.
QList<QPair<QString, QString>> decodedItems(const QString& query)
{
    // Percent escapes are decoded, but a plus sign stays a plus sign. Tests that care about the
    // encoding itself compare the raw text instead.
    return QUrlQuery(query).queryItems(QUrl::FullyDecoded);
}

// Order and repeated names are kept, so a comparison covers the sequence of the parameters too.
QStringList namesOf(const QList<QPair<QString, QString>>& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item.first;
    return names;
}
} // namespace

// The parameters and addresses handed to the service's web pages, the requests
// built around them, and the proxy requests.
class TestWebParams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Has to stay the first test: gatewayBlock() initialises the adaptor, and from then on there
    // is a user agent.
    void gatewayBlockWithoutUserAgent();
    void gatewayBlock();
    void quizQueryHost_data();
    void quizQueryHost();
    void quizQueryCarriesValuesAsTheyAre();
    void chatAddress_data();
    void chatAddress();
    // Has to stay behind chatAddress(), which expects both flags hidden because no capability has
    // been confirmed yet.
    void chatAddressFollowsConfirmedCapabilities();
    void customerKey_data();
    void customerKey();
    void meetingRoomConfiguration_data();
    void meetingRoomConfiguration();
    void signingOutForgetsTheOwnRoom();
    void downloadSchemes_data();
    void downloadSchemes();
    void servicePage_data();
    void servicePage();
    void servicePageCheckOnItsOwn();
    void servicePagesOfTheWholeConfiguration();
    void proxies();

private:
    void _setServerConfig(const char* chatPage, const char* chatServer, const char* webHost);
    void _signIn(const char* securityKey, long long userId);
    QByteArrayList _logLines() const;
    void _verifyLogFreeOf(const QByteArrayList& secrets) const;

    FakeKorvSdk m_sdk;
    // QTemporaryDir deletes the folder with its contents when the test object is destroyed.
    QTemporaryDir m_folder;
};

// Nothing is initialised here apart from the fake, since the first test needs the adaptor as it is
// before init().
void TestWebParams::initTestCase()
{
    QVERIFY(m_folder.isValid());
    qInstallMessageHandler(captureQtMessage);
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    // The stored name is what the host falls back to when the server configuration has none. The
    // two ports are the ones the service page rows rely on, 7001 for http and 7443 for https.
    ZkCache::instance()->set(QStringLiteral("mivolane.com"), ZkCacheKey::serverName());
    ZkCache::instance()->set(QStringLiteral("7001"), ZkCacheKey::serverHttpPort());
    ZkCache::instance()->set(QStringLiteral("7443"), ZkCacheKey::serverHttpsPort());
}

void TestWebParams::cleanupTestCase()
{
    // Passing null brings back Qt's default message handler.
    qInstallMessageHandler(nullptr);
}

// Replaces the whole server configuration, and fields that are not set here stay at their
// defaults. The callback runs on the calling thread, so tests can ask for an address right after
// this. The lambda copies the pointers and not the texts, which must therefore live until it has
// run.
void TestWebParams::_setServerConfig(const char* chatPage, const char* chatServer, const char* webHost)
{
    m_sdk.fire(
        [=](IKorvSDKCallbacks& callbacks) {
            ZkServerConfig config;
            config.chatPageUrl = ZkString(chatPage);
            config.chatServer = ZkString(chatServer);
            // The data rows call this field the 12th text.
            config.webServerHost = ZkString(webHost);
            callbacks.onServerConfigChanged(config);
        },
        FakeKorvSdk::Thread::Calling);
}

// Delivers a login from a foreign thread. Callers read the account right after this returns, so
// they rely on the callback having been handled by then.
void TestWebParams::_signIn(const char* securityKey, long long userId)
{
    m_sdk.fire(
        [=](IKorvSDKCallbacks& callbacks) {
            ZkAccountInfo account;
            account.securityKey = ZkString(securityKey);
            account.userId = userId;
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
        },
        FakeKorvSdk::Thread::Foreign);
}

// Joins the lines sent to the SDK log through slot 138 and the captured Qt messages. The SDK lines
// come first, so the order says nothing about which was written earlier.
QByteArrayList TestWebParams::_logLines() const
{
    QByteArrayList lines;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(138))
        lines << request.arguments.value(0).toByteArray();
    for (const QString& message : qAsConst(g_qtMessages))
        lines << message.toUtf8();
    return lines;
}

// A failing QVERIFY2 returns from this function only. The test is marked as failed, but the caller
// goes on with its next statement, so nothing there may depend on the outcome.
void TestWebParams::_verifyLogFreeOf(const QByteArrayList& secrets) const
{
    for (const QByteArray& line : _logLines()) {
        for (const QByteArray& secret : secrets)
            QVERIFY2(!line.contains(secret), line.constData());
    }
}

void TestWebParams::gatewayBlockWithoutUserAgent()
{
    // Before initialisation there is no user agent, and the block is still built.
    const QByteArray json = QByteArray::fromBase64(adaptor()->getApiGatewayParams().toLatin1());
    const QJsonObject block = QJsonDocument::fromJson(json).object();
    // Without a user agent the text starts right with the version, with no leading "&".
    // gatewayBlock() checks the other form.
    QCOMPARE(block.value(QLatin1String("ua")).toString(), QStringLiteral("ZkClientVersion=") + ZkApp::appVersion());
    QCOMPARE(block.value(QLatin1String("clientType")).toString(), QStringLiteral("linux_qt"));
    // Building the block this early must not reach the SDK at all, not even with a log line.
    QVERIFY(m_sdk.requests().isEmpty());
}

void TestWebParams::gatewayBlock()
{
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    // Points the log directory at the temporary folder, so the tests do not depend on a directory
    // of the machine they run on.
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
    // init() hands the user agent to the SDK once, through slot 4. It is read back from there so
    // that the expected text needs no copy of its format.
    const QList<FakeKorvSdk::Request> userAgents = m_sdk.requests(4);
    QCOMPARE(userAgents.size(), 1);
    const QString userAgent = QString::fromUtf8(userAgents.first().arguments.first().toByteArray());
    QVERIFY(!userAgent.isEmpty());

    _signIn(kSecurityKey, 100001);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkApiGatewayInfo info;
            info.accessToken = ZkString(kToken);
            info.refreshToken = ZkString("gw-refresh");
            info.signSecret = ZkString(kSignSecret);
            callbacks.onApiGatewayInfoChanged(info);
        },
        FakeKorvSdk::Thread::Foreign);

    // Both logs are emptied so that the search at the end covers the building of the block and not
    // the sign-in before it.
    m_sdk.clearRequests();
    g_qtMessages.clear();
    const QString params = adaptor()->getApiGatewayParams();

    // Standard Base64 of compact JSON with its members in ascending order.
    const QByteArray json = QByteArray::fromBase64(params.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the decoded bytes again must give the same text. The URL-safe alphabet or missing
    // padding would show up here, and a foreign character makes the strict decoding above return
    // nothing.
    QCOMPARE(json.toBase64(), params.toLatin1());
    const QJsonObject block = QJsonDocument::fromJson(json).object();
    // QJsonObject sorts its keys, so this proves which members exist but not how they are ordered
    // in the text. The loop below does that.
    QCOMPARE(block.keys(), QStringList({"access_token", "clientId", "clientType", "securityKey", "signSecret",
                                        "ua"}));
    int previous = -1;
    for (const QString& key : block.keys()) {
        // The quotes and the colon are part of the search, so a value or a longer name cannot
        // match. A missing member gives -1, which fails even for the first key because previous
        // also starts at -1.
        const int at = json.indexOf('"' + key.toUtf8() + "\":");
        QVERIFY2(at > previous, qPrintable(key));
        previous = at;
    }
    // Compact JSON has no blanks between its members. The check covers the values too, so none of
    // them may contain a space.
    QVERIFY(!json.contains(' '));
    QCOMPARE(block.value(QLatin1String("access_token")).toString(), QString::fromLatin1(kToken));
    QCOMPARE(block.value(QLatin1String("signSecret")).toString(), QString::fromLatin1(kSignSecret));
    QCOMPARE(block.value(QLatin1String("securityKey")).toString(), QString::fromLatin1(kSecurityKey));
    const QString clientId = configs.credentialB;
    QCOMPARE(block.value(QLatin1String("clientId")).toString(), clientId);
    QCOMPARE(block.value(QLatin1String("ua")).toString(),
             userAgent + QStringLiteral("&ZkClientVersion=") + ZkApp::appVersion());

    // The log names the operation and the size, never the block or what it carries.
    const QByteArrayList lines = _logLines();
    // The logged length is that of the Base64 text and not of the JSON inside it.
    QVERIFY(lines.contains("getApiGatewayParams, length = " + QByteArray::number(params.size())));
    // The first 24 characters are searched as well, so a shortened copy of the block in the log is
    // noticed too.
    _verifyLogFreeOf({kToken, kSignSecret, kSecurityKey, clientId.toUtf8(), params.toLatin1(),
                      params.left(24).toLatin1()});
}

void TestWebParams::quizQueryHost_data()
{
    QTest::addColumn<QByteArray>("webHost");
    QTest::addColumn<QString>("host");
    QTest::newRow("secure scheme removed") << QByteArray("https://web.mivolane.com") << "web.mivolane.com";
    QTest::newRow("http twice, both removed") << QByteArray("http://web.mivolane.com/http://x") << "web.mivolane.com/x";
    QTest::newRow("plain host") << QByteArray("web.mivolane.com:8443") << "web.mivolane.com:8443";
    // With no host configured, the name that initTestCase() stored is used.
    QTest::newRow("empty: stored server name") << QByteArray() << "mivolane.com";
}

// Checks the fixed sequence of the parameters and how the host is derived, one server
// configuration per row.
void TestWebParams::quizQueryHost()
{
    QFETCH(QByteArray, webHost);
    QFETCH(QString, host);
    _setServerConfig("", "", webHost.constData());
    const QString query = adaptor()->getQuizH5UrlParam();
    const QList<QPair<QString, QString>> items = decodedItems(query);
    QCOMPARE(namesOf(items), QStringList({"h", "uid", "sk", "deviceId", "deviceType", "locale", "version"}));
    QCOMPARE(items.at(0).second, host);
    // Plain hosts stay readable as they are.
    QVERIFY2(query.startsWith(QStringLiteral("h=") + host + QLatin1Char('&')), qPrintable(query));
    QCOMPARE(items.at(4).second, QStringLiteral("5"));
    QCOMPARE(items.at(6).second, ZkApp::appVersion());
}

// The values contain characters that encoding or decoding would alter: the key "k+%41" would
// decode to "k+A", and the device id has a space and non-ASCII letters. The whole query is
// therefore compared as raw text.
void TestWebParams::quizQueryCarriesValuesAsTheyAre()
{
    const QString device = QStringLiteral("设备 1");
    _setServerConfig("", "", "https://web.mivolane.com");
    _signIn("k+%41", 4242);
    // The adaptor is shared between the tests, so the device id is kept here and put back at the
    // end.
    const QString previousDevice = adaptor()->signedInAccount().deviceId;
    adaptor()->signedInAccount().deviceId = device;
    adaptor()->updateLocale(QStringLiteral("zh_CN"));

    // No value is percent-encoded.
    QCOMPARE(adaptor()->getQuizH5UrlParam(),
             QStringLiteral("h=web.mivolane.com&uid=4242&sk=k+%41&deviceId=") + device +
                 QStringLiteral("&deviceType=5&locale=zh_CN&version=") + ZkApp::appVersion());

    adaptor()->signedInAccount().deviceId = previousDevice;
    // Signs the usual account in again, because chatAddress() expects its security key in the
    // address.
    _signIn(kSecurityKey, 100001);
}

void TestWebParams::chatAddress_data()
{
    QTest::addColumn<QByteArray>("chatServer");
    QTest::addColumn<QByteArray>("webHost");
    QTest::addColumn<QString>("host");
    // Only the scheme changes here and the host keeps it, whereas the quiz query drops the scheme.
    QTest::newRow("chat server, wss becomes https")
        << QByteArray("wss://chat.mivolane.com") << QByteArray("https://web.mivolane.com")
        << "https://chat.mivolane.com";
    QTest::newRow("no chat server: 12th text as it is")
        << QByteArray() << QByteArray("https://web.mivolane.com") << "https://web.mivolane.com";
    // The stored name has no scheme, and none is added to it.
    QTest::newRow("neither: stored server name") << QByteArray() << QByteArray() << "mivolane.com";
}

// The chat server has priority, then the web server host, then the stored server name. The page
// address itself comes from the configuration and is used unchanged.
void TestWebParams::chatAddress()
{
    QFETCH(QByteArray, chatServer);
    QFETCH(QByteArray, webHost);
    QFETCH(QString, host);
    const char page[] = "https://chat-page.mivolane.com/im/index.html";
    _setServerConfig(page, chatServer.constData(), webHost.constData());

    const QString address = adaptor()->getIMH5Url();
    const QString prefix = QString::fromLatin1(page) + QLatin1Char('?');
    QVERIFY2(address.startsWith(prefix), qPrintable(address));
    const QString query = address.mid(prefix.size());
    // Three separators make four parameters, so no value may bring in an "&" of its own.
    QCOMPARE(query.count(QLatin1Char('&')), 3);
    const QList<QPair<QString, QString>> items = decodedItems(query);
    QCOMPARE(namesOf(items), QStringList({"h", "securityKey", "hideFile", "hideImage"}));
    QCOMPARE(items.at(0).second, host);
    // This is the key of the account signed in by the earlier tests.
    QCOMPARE(items.at(1).second, QString::fromLatin1(kSecurityKey));
    // Nothing confirmed by the server yet: file and image sending stay hidden.
    QCOMPARE(items.at(2).second, QStringLiteral("true"));
    QCOMPARE(items.at(3).second, QStringLiteral("true"));
}

void TestWebParams::chatAddressFollowsConfirmedCapabilities()
{
    ZkCapability* capability = ZkCapability::instance();
    // The spy exists before the callback is fired, so the signal cannot be missed.
    QSignalSpy updated(capability, &ZkCapability::sigCapabilityUpdated);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkCapabilityResult result;
            // The mask has the bit for documents but none for images, so hideFile turns false
            // while hideImage stays true.
            result.abilityMask = ZkAbilityIMSendDocument | ZkAbilityAPIGateway;
            callbacks.onReportCapabilityResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    // The capability is updated through the event loop, so the address may be requested only after
    // the signal.
    QVERIFY(updated.wait(5000));
    _setServerConfig("https://chat-page.mivolane.com/im/index.html", "", "");
    // The query is cut out by QUrl and kept encoded, so that decodedItems() does the decoding once
    // and not twice.
    const QList<QPair<QString, QString>> items =
        decodedItems(QUrl(adaptor()->getIMH5Url()).query(QUrl::FullyEncoded));
    QCOMPARE(items.at(2), qMakePair(QStringLiteral("hideFile"), QStringLiteral("false")));
    QCOMPARE(items.at(3), qMakePair(QStringLiteral("hideImage"), QStringLiteral("true")));
}

// hasQuery selects the separator: "?" for the first row and "&" for an address that already ends
// in "?a=1". An empty customer id leaves the address untouched, and a blank in the id is not
// escaped.
void TestWebParams::customerKey_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("hasQuery");
    QTest::addColumn<QString>("customerId");
    QTest::addColumn<QString>("expected");
    const QString url = QStringLiteral("https://meet.mivolane.com/page");
    QTest::newRow("no query yet") << url << false << "mivo" << url + "?customizedkey=mivo";
    QTest::newRow("after a query") << url + "?a=1" << true << "mivo" << url + "?a=1&customizedkey=mivo";
    QTest::newRow("no customer id") << url << false << "" << url;
    QTest::newRow("no customer id, after a query") << url + "?a=1" << true << "" << url + "?a=1";
    QTest::newRow("customer id as it is") << url << false << "a b" << url + "?customizedkey=a b";
}

void TestWebParams::customerKey()
{
    QFETCH(QString, url);
    QFETCH(bool, hasQuery);
    QFETCH(QString, customerId);
    QFETCH(QString, expected);
    QCOMPARE(ZkWebPageQuery::appendCustomerKey(url, hasQuery, customerId), expected);

    // The adaptor appends the edition's own id the same way.
    const QString editionId = ConfigurationManager::getInstance()->getCommonConfig()->customerId;
    QCOMPARE(adaptor()->convertUrlToCustomWithCK(url, hasQuery),
             ZkWebPageQuery::appendCustomerKey(url, hasQuery, editionId));
}

void TestWebParams::meetingRoomConfiguration_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    // The tail shared by several rows, with the members that follow configs in ascending order.
    // The password p&w"q has its quote escaped in JSON, while the "&" stays as it is.
    const QString kept = QStringLiteral("\"displayName\":\"会议室 A\",\"id\":\"room-7\","
                                        "\"meetingControlPassword\":\"ctl-1\",\"meetingNumber\":\"9001\","
                                        "\"password\":\"p&w\\\"q\"}");
    QTest::newRow("empty object: the kept values, empty configs")
        << "{}" << QStringLiteral("{\"autoMute\":0,\"configs\":{},") + kept;
    // The page may send the number as a text, "1", but the request must carry it as 1.
    QTest::newRow("autoMute as text becomes a number")
        << "{\"autoMute\":\"1\"}" << QStringLiteral("{\"autoMute\":1,\"configs\":{},") + kept;
    // An array is treated like an empty object, so the kept values are sent and not lost.
    QTest::newRow("not an object") << "[1,2]" << QStringLiteral("{\"autoMute\":0,\"configs\":{},") + kept;
    // password is a member of the room and is replaced. waitingRoom and allowRename are not, so
    // they move into configs, where they are sorted by name and keep their types.
    QTest::newRow("known members replace, the rest go to configs")
        << "{\"password\":\"新\",\"waitingRoom\":{\"on\":true},\"allowRename\":false}"
        << QStringLiteral("{\"autoMute\":0,\"configs\":{\"allowRename\":false,\"waitingRoom\":{\"on\":true}},"
                          "\"displayName\":\"会议室 A\",\"id\":\"room-7\",\"meetingControlPassword\":\"ctl-1\","
                          "\"meetingNumber\":\"9001\",\"password\":\"新\"}");
}

void TestWebParams::meetingRoomConfiguration()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    // The room is delivered again for each row, so a password replaced by one row cannot affect
    // the next.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkCloudMeetingRoomResult room;
            room.meetingNumber = ZkString("9001");
            room.displayName = ZkString(QStringLiteral("会议室 A").toUtf8().constData());
            room.password = ZkString("p&w\"q");
            room.meetingControlPassword = ZkString("ctl-1");
            room.autoMute = 0;
            callbacks.onMeetingRoomConfigResult(room);
        },
        FakeKorvSdk::Thread::Foreign);
    m_sdk.clearRequests();
    adaptor()->updateConfConfig(json, QStringLiteral("room-7"));
    // Slot 43 takes the JSON text and the room id. The id is also part of the JSON, so it is sent
    // twice.
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(43);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromUtf8(sent.first().arguments.at(0).toByteArray()), expected);
    QCOMPARE(sent.first().arguments.at(1).toByteArray(), QByteArray("room-7"));
    // The part of the password before its quote is searched, because it is the same in the plain
    // and in the escaped form.
    _verifyLogFreeOf({"p&w", "ctl-1"});
}

// The next user to sign in must not see or send the last user's room.
void TestWebParams::signingOutForgetsTheOwnRoom()
{
    _signIn("sk-kept", 77);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkCloudMeetingRoomResult room;
            room.meetingNumber = ZkString("9001");
            room.displayName = ZkString("Room A");
            room.password = ZkString("pw-a");
            room.meetingControlPassword = ZkString("ctl-a");
            room.autoMute = 1;
            callbacks.onMeetingRoomConfigResult(room);
        },
        FakeKorvSdk::Thread::Foreign);
    // Waits until the room has really arrived. Without this the empty values below would prove
    // nothing.
    QTRY_COMPARE(adaptor()->meetingRoomPassword(), QStringLiteral("pw-a"));

    adaptor()->reUserInfo();
    QCOMPARE(adaptor()->meetingRoomNumber(), QString());
    QCOMPARE(adaptor()->meetingRoomName(), QString());
    QCOMPARE(adaptor()->meetingRoomPassword(), QString());
    QCOMPARE(adaptor()->meetingRoomControlPassword(), QString());
    // What the login callback keeps stays until the next one.
    QCOMPARE(adaptor()->getSecurityKey(), QStringLiteral("sk-kept"));
    m_sdk.clearRequests();
    adaptor()->updateConfConfig(QStringLiteral("{}"), QStringLiteral("room-8"));
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(43);
    QCOMPARE(sent.size(), 1);
    // The text members are empty and autoMute is back to 0, although the room delivered above had
    // it set to 1.
    QCOMPARE(sent.first().arguments.at(0).toByteArray(),
             QByteArray("{\"autoMute\":0,\"configs\":{},\"displayName\":\"\",\"id\":\"room-8\","
                        "\"meetingControlPassword\":\"\",\"meetingNumber\":\"\",\"password\":\"\"}"));
}

void TestWebParams::downloadSchemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("sent");
    QTest::newRow("https") << "https://files.mivolane.com/a.pdf" << true;
    QTest::newRow("http") << "http://files.mivolane.com/a.pdf" << true;
    // The scheme is compared without regard to case, for accepted and for refused addresses alike.
    QTest::newRow("upper-case scheme") << "HTTPS://files.mivolane.com/a.pdf" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("local file, upper case") << "FILE:///home/user/.ssh/id_rsa" << false;
    // A host does not make a file address acceptable. The scheme alone decides.
    QTest::newRow("file with host") << "file://files.mivolane.com/share/a.pdf" << false;
    QTest::newRow("ftp") << "ftp://files.mivolane.com/a.pdf" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/plain,hello" << false;
    // An address without a scheme is refused and not completed with a default one.
    QTest::newRow("no scheme") << "//files.mivolane.com/a.pdf" << false;
    QTest::newRow("plain path") << "/etc/passwd" << false;
}

// The folder is the same in all rows, so the address alone decides. An accepted one leads to a
// single request through slot 177, a refused one to a log line and no request.
void TestWebParams::downloadSchemes()
{
    QFETCH(QString, url);
    QFETCH(bool, sent);
    m_sdk.clearRequests();
    adaptor()->downloadFile(url, m_folder.path());
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(177);
    QCOMPARE(requests.size(), sent ? 1 : 0);
    const QByteArrayList lines = _logLines();
    const bool refusalLogged = std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray& line) {
        return line.startsWith("downloadFile url is invalid, url = ");
    });
    // Checked in both directions: a refusal must be logged, and an accepted download must not log
    // one.
    QCOMPARE(refusalLogged, !sent);
    // The address goes out exactly as given, so the upper-case scheme is not normalised on the
    // way.
    if (sent)
        QCOMPARE(requests.first().arguments.at(0).toByteArray(), url.toUtf8());
}

// The accepted pages follow from the ports stored in initTestCase() and the configuration set in
// servicePage(). Scheme, host and port have to fit together, and a port valid for one scheme is
// not valid for the other.
void TestWebParams::servicePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("chosen server") << "https://mivolane.com/console?x=1" << true;
    QTest::newRow("chosen server, its https port") << "https://mivolane.com:7443/console" << true;
    // 443 is the default port of https, so naming it makes no difference.
    QTest::newRow("chosen server, https on 443 spelt out") << "https://mivolane.com:443/console" << true;
    QTest::newRow("chosen server, other https port") << "https://mivolane.com:8443/console" << false;
    QTest::newRow("https on the http port") << "https://mivolane.com:7001/console" << false;
    QTest::newRow("http on the https port") << "http://mivolane.com:7443/console" << false;
    QTest::newRow("upper-case host and scheme") << "HTTPS://MIVOLANE.COM/console" << true;
    QTest::newRow("http on the stored port") << "http://mivolane.com:7001/console" << true;
    // Without a port http means 80, and that is not the stored http port 7001.
    QTest::newRow("http on another port") << "http://mivolane.com/console" << false;
    QTest::newRow("chat page host") << "https://chat-page.mivolane.com/im/index.html" << true;
    QTest::newRow("12th text host over http, its port") << "http://web.mivolane.com:8080/live" << true;
    // Configured for http only: https there is not the configured server.
    QTest::newRow("12th text host over https") << "https://web.mivolane.com/live" << false;
    QTest::newRow("12th text host over https, its port") << "https://web.mivolane.com:8080/live" << false;
    QTest::newRow("chat page host, other https port") << "https://chat-page.mivolane.com:8443/im/index.html"
                                                      << false;
    QTest::newRow("12th text host, http elsewhere") << "http://web.mivolane.com:7002/live" << false;
    // From here on the host name merely appears somewhere in the address. Comparing the parsed
    // host for equality refuses these, whereas a search in the text would accept them.
    QTest::newRow("host in the query") << "https://evil.com/?mivolane.com" << false;
    QTest::newRow("host in the path") << "https://evil.com/mivolane.com" << false;
    QTest::newRow("suffix look-alike") << "https://mivolane.com.evil.com/" << false;
    QTest::newRow("prefix look-alike") << "https://evilmivolane.com/" << false;
    QTest::newRow("sub-domain") << "https://x.mivolane.com/" << false;
    QTest::newRow("trailing dot") << "https://mivolane.com./" << false;
    // Everything before the "@" is user info, so the host of this address is evil.com.
    QTest::newRow("user info naming the host") << "https://mivolane.com@evil.com/" << false;
    // The host is the right one here, but an address with user info is refused as a whole.
    QTest::newRow("user info before the host") << "https://evil.com@mivolane.com/" << false;
    QTest::newRow("backslash before user info") << "https://evil.com\\@mivolane.com/" << false;
    QTest::newRow("local file") << "file:///mivolane.com/console" << false;
    QTest::newRow("local file with host") << "file://mivolane.com/console" << false;
    QTest::newRow("javascript") << "javascript://mivolane.com/%0Aalert(1)" << false;
    QTest::newRow("web socket") << "wss://mivolane.com/" << false;
    QTest::newRow("relative") << "/console" << false;
    QTest::newRow("no scheme") << "//mivolane.com/console" << false;
    QTest::newRow("empty") << "" << false;
}

// The configuration is sent again for each row, so a row can also be run on its own.
void TestWebParams::servicePage()
{
    QFETCH(QString, page);
    QFETCH(bool, accepted);
    _setServerConfig("https://chat-page.mivolane.com/im/index.html", "wss://chat.mivolane.com",
                     "http://web.mivolane.com:8080");
    QCOMPARE(adaptor()->isServicePage(QUrl(page)), accepted);
}

void TestWebParams::servicePagesOfTheWholeConfiguration()
{
    // The meeting-list, live and notice pages' hosts, on the ports they name.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            // A new configuration replaces the previous one completely. The chat page host
            // accepted in servicePage() is not set here, so the last check expects it to be
            // refused.
            ZkServerConfig config;
            config.text3 = ZkString("http://127.0.0.1:4321/meetings?lang=zh-CN");
            config.text6 = ZkString("https://live.mivolane.com/live");
            config.text4 = ZkString("https://contacts.mivolane.com:9443/book");
            config.text13 = ZkString("https://notice.mivolane.com/n");
            callbacks.onServerConfigChanged(config);
        },
        FakeKorvSdk::Thread::Calling);
    QVERIFY(adaptor()->isServicePage(QUrl(QStringLiteral("http://127.0.0.1:4321/live?x=1"))));
    QVERIFY(!adaptor()->isServicePage(QUrl(QStringLiteral("http://127.0.0.1:4322/meetings"))));
    QVERIFY(adaptor()->isServicePage(QUrl(QStringLiteral("https://live.mivolane.com/other"))));
    // The live page names no port, so it is accepted on the default https port alone. The 9443 of
    // the contacts page does not carry over to it.
    QVERIFY(!adaptor()->isServicePage(QUrl(QStringLiteral("https://live.mivolane.com:9443/other"))));
    QVERIFY(adaptor()->isServicePage(QUrl(QStringLiteral("https://contacts.mivolane.com:9443/book?x=1"))));
    // The reverse case: an address that names a port does not open the default port of its host.
    QVERIFY(!adaptor()->isServicePage(QUrl(QStringLiteral("https://contacts.mivolane.com/book"))));
    QVERIFY(adaptor()->isServicePage(QUrl(QStringLiteral("https://notice.mivolane.com/"))));
    QVERIFY(!adaptor()->isServicePage(QUrl(QStringLiteral("https://chat-page.mivolane.com/im/index.html"))));
}

void TestWebParams::servicePageCheckOnItsOwn()
{
    // Nothing configured: nothing is a service page.
    const ZkServicePageCheck empty;
    QVERIFY(!empty.accepts(QUrl(QStringLiteral("https://mivolane.com/"))));

    ZkServicePageCheck check;
    // A bare host is taken as https on the default port, and its case does not matter.
    check.addServiceAddress(QStringLiteral("MiVolane.COM"));
    // This address and the next two add nothing: one has user info, one is neither http nor https,
    // and one is blank.
    check.addServiceAddress(QStringLiteral("https://user@evil.com/"));
    check.addServiceAddress(QStringLiteral("ftp://files.evil.com/"));
    check.addServiceAddress(QStringLiteral("   "));
    QVERIFY(check.accepts(QUrl(QStringLiteral("https://mivolane.com/a"))));
    QVERIFY(!check.accepts(QUrl(QStringLiteral("http://mivolane.com/a"))));
    QVERIFY(!check.accepts(QUrl(QStringLiteral("https://evil.com/"))));
    QVERIFY(!check.accepts(QUrl(QStringLiteral("https://files.evil.com/"))));
    QVERIFY(!check.accepts(QUrl(QStringLiteral("https://mivolane.com:8443/a"))));
    // A second address for a known host adds its port and does not replace the earlier entry, so
    // both ports are accepted afterwards.
    check.addServiceAddress(QStringLiteral("mivolane.com:8443"));
    QVERIFY(check.accepts(QUrl(QStringLiteral("https://mivolane.com:8443/a"))));
    QVERIFY(check.accepts(QUrl(QStringLiteral("https://mivolane.com/a"))));
}

// Sends the different kinds of proxy settings through the adaptor and compares what reaches the
// SDK. All of them use slot 5 with a type and a nested list of host, port, user and password,
// while validating a SOCKS proxy has its own slot 6.
void TestWebParams::proxies()
{
    const QByteArray socksPassword = "Sock-Pass-99";
    // Both logs start empty, so requests can be counted and addressed by index below.
    m_sdk.clearRequests();
    g_qtMessages.clear();

    ZkNetProxy http;
    http.host = ZkString("proxy.mivolane.com");
    http.port = 3128;
    adaptor()->setProxy(ZkProxyTypeHttp, http);
    // "5060x" is not a valid port number on purpose, to show what is sent and logged in that case.
    adaptor()->setMediaProxy(QStringLiteral("media.mivolane.com"), QStringLiteral("5060x"));
    adaptor()->setSocksProxyParam(QStringLiteral("socks.mivolane.com"), QStringLiteral("1080"), QString(),
                                  QString());
    adaptor()->setSocksProxyParam(QStringLiteral("socks.mivolane.com"), QStringLiteral("1080"),
                                  QStringLiteral("user"), QString::fromLatin1(socksPassword));
    adaptor()->validateSocksProxy("socks.mivolane.com", 1080, "user", socksPassword.constData());

    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(5);
    QCOMPARE(sent.size(), 4);
    // QByteArray compares null and empty as equal, so this cannot tell the two apart. The SOCKS
    // checks below therefore ask isNull() explicitly.
    QCOMPARE(sent.at(0).arguments,
             QVariantList({1, QVariantList{QByteArray("proxy.mivolane.com"), 3128, QByteArray(), QByteArray()}}));
    // Not a number: port 0, and the log shows the text as it was given.
    QCOMPARE(sent.at(1).arguments.at(0).toInt(), 2);
    QCOMPARE(sent.at(1).arguments.at(1).toList().at(1).toInt(), 0);
    QVERIFY(_logLines().contains("setMediaProxy key=KEY_FORCE_MEDIA_REMOTE_ADDR, value=media.mivolane.com:5060x"));
    // Empty credentials travel as empty texts, not as null pointers.
    const QVariantList noCredentials = sent.at(2).arguments.at(1).toList();
    QCOMPARE(sent.at(2).arguments.at(0).toInt(), 3);
    QCOMPARE(noCredentials.at(1).toInt(), 1080);
    QVERIFY(!noCredentials.at(2).toByteArray().isNull() && noCredentials.at(2).toByteArray().isEmpty());
    QVERIFY(!noCredentials.at(3).toByteArray().isNull() && noCredentials.at(3).toByteArray().isEmpty());
    // The password has to reach the SDK unchanged, while the last check of this test makes sure
    // that it is not in the log.
    QCOMPARE(sent.at(3).arguments.at(1).toList().at(3).toByteArray(), socksPassword);
    // The validation is a single request of its own and is not among the four settings counted
    // above.
    QCOMPARE(m_sdk.requests(6).size(), 1);
    _verifyLogFreeOf({socksPassword});
}

ZK_TEST_MAIN(TestWebParams)
#include "tst_webparams.moc"
