/*
 * Checks how a server named by a launch link is read from the link, judged against the stored one,
 * and applied once the user has answered. linkServer() extracts host and port, check() sorts such
 * a pair into a verdict, and ask() shows a dialog whose outcome arrives through sigAnswered. An
 * accepted answer changes UIConfig, the cache and the SDK for the whole process, so init()
 * restores the default server before each test. The question tests compare all three places, which
 * have to agree after either answer.
 */
#include "app/UIConfig.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "shell/ZkLaunchServer.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QSignalSpy>
#include <QtTest>
#include <QLabel>

using ZkTest::FakeKorvSdk;

namespace {

// Number under which the fake SDK records the request that changes the REST server.
const int UpdateRestServerSlot = 3;

// Finds a button by its sign, not its caption: in this dialog 1 agrees to the switch and 0
// cancels. The result is null when no button carries the sign, and callers click it directly, so
// they must pass a sign the dialog has.
ZkDialogButton* button(ZkDialog* dialog, int sign)
{
    for (ZkDialogButton* candidate : dialog->findChildren<ZkDialogButton*>()) {
        if (candidate->sign() == sign)
            return candidate;
    }
    return nullptr;
}

} // namespace

// A launch URL of the bank edition may name a REST server: a malformed one is
// refused, a different one is applied only once the user agreed.
class TestZkLaunchServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void check_data();
    void check();
    void linkServer_data();
    void linkServer();
    void answers_data();
    void answers();
    void waitingQuestionReturnsWithTheAnswer();

private:
    FakeKorvSdk m_sdk;
};

void TestZkLaunchServer::initTestCase()
{
    // The fake goes in before init(), so that the adaptor is initialised on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Runs before every data row too, so a row that switched the server leaves nothing behind for the
// next. The requests are cleared last, which also drops any that the reset itself might cause.
void TestZkLaunchServer::init()
{
    UIConfig* config = UIConfig::getInstance();
    config->setServerName(UIConfig::defaultServerName());
    config->setHttpsPort(UIConfig::defaultHttpsPort());
    config->updateServerPortToDB();
    m_sdk.clearRequests();
}

void TestZkLaunchServer::check_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("verdict");

    // A missing host decides before the port is looked at: with "8443" or with no port the verdict
    // is NoServer, not Malformed.
    QTest::newRow("no server") << ""
                               << "8443" << int(ZkLaunchServer::NoServer);
    QTest::newRow("no server, no port") << ""
                                        << "" << int(ZkLaunchServer::NoServer);
    QTest::newRow("the stored server") << "bank.example"
                                       << "7443" << int(ZkLaunchServer::Unchanged);
    // Hosts compare without regard to case and ports by value: "07443" equals the stored 7443, so
    // the user need not be asked.
    QTest::newRow("letter case and leading zero") << "BANK.Example"
                                                  << "07443" << int(ZkLaunchServer::Unchanged);
    QTest::newRow("another host") << "evil.example"
                                  << "7443" << int(ZkLaunchServer::Different);
    QTest::newRow("another port") << "bank.example"
                                  << "8443" << int(ZkLaunchServer::Different);
    QTest::newRow("an address") << "198.51.100.7"
                                << "443" << int(ZkLaunchServer::Different);
    // The brackets keep the colons of the address apart from the one that introduces a port.
    QTest::newRow("IPv6") << "[2001:db8::1]"
                          << "443" << int(ZkLaunchServer::Different);
    // Once a host is named, a usable port is required. This row and the next three cover an empty
    // one, one above 65535, zero and one with a letter in it.
    QTest::newRow("port missing") << "bank.example"
                                  << "" << int(ZkLaunchServer::Malformed);
    QTest::newRow("port too big") << "bank.example"
                                  << "99999" << int(ZkLaunchServer::Malformed);
    QTest::newRow("port zero") << "bank.example"
                               << "0" << int(ZkLaunchServer::Malformed);
    QTest::newRow("port not a number") << "bank.example"
                                       << "84x3" << int(ZkLaunchServer::Malformed);
    QTest::newRow("space in host") << "bank example"
                                   << "8443" << int(ZkLaunchServer::Malformed);
    // The port has a field of its own, so a second one inside the host is refused and not cut off.
    QTest::newRow("host with port") << "bank.example:9000"
                                    << "8443" << int(ZkLaunchServer::Malformed);
    QTest::newRow("host with path") << "bank.example/evil"
                                    << "8443" << int(ZkLaunchServer::Malformed);
    QTest::newRow("host with user") << "me@bank.example"
                                    << "8443" << int(ZkLaunchServer::Malformed);
    QTest::newRow("markup") << "<b>bank</b>"
                            << "8443" << int(ZkLaunchServer::Malformed);
    // An octet ends at 255, so 300 makes this no address, and it is not accepted as a host name
    // either.
    QTest::newRow("bad address") << "300.1.1.1"
                                 << "8443" << int(ZkLaunchServer::Malformed);
    // Texts that a URL parser or a resolver reads as some other host.
    QTest::newRow("IPv6 zone id hiding a host") << "[::1%25x]@evil.example/]"
                                                << "8443" << int(ZkLaunchServer::Malformed);
    // Even an ordinary zone id, which names a network interface of the local machine, is refused.
    QTest::newRow("IPv6 zone id") << "[fe80::1%eth0]"
                                  << "8443" << int(ZkLaunchServer::Malformed);
    QTest::newRow("IPv6 with embedded host") << "[::1]@evil.example"
                                             << "8443" << int(ZkLaunchServer::Malformed);
    // Some resolvers read a leading zero as octal, which would turn this address into 8.8.8.8.
    QTest::newRow("leading-zero IPv4 (octal)") << "010.010.010.010"
                                               << "8443" << int(ZkLaunchServer::Malformed);
    // 07 is seven in octal and in decimal alike, yet the row is refused: the rule is about the
    // form, not the value.
    QTest::newRow("one leading-zero octet") << "198.51.100.07"
                                            << "8443" << int(ZkLaunchServer::Malformed);
    // A lone 0 is no leading zero, so this address is well formed and merely differs from the
    // stored host.
    QTest::newRow("zero octet") << "10.0.0.1"
                                << "8443" << int(ZkLaunchServer::Different);
    // "%2e" decodes to a dot, so a parser that decodes the host would see evil.example.
    QTest::newRow("percent-encoded host") << "evil%2eexample"
                                          << "8443" << int(ZkLaunchServer::Malformed);
    // The text holds a single backslash. Some URL parsers take it for a slash and others do not,
    // so they would disagree on which host is meant.
    QTest::newRow("backslash") << "bank.example\\@evil.example"
                               << "8443" << int(ZkLaunchServer::Malformed);
}

void TestZkLaunchServer::check()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(int, verdict);
    // The stored server is passed in as fixed values, so the verdicts do not depend on what
    // UIConfig holds.
    QCOMPARE(int(ZkLaunchServer::check(host, port, QStringLiteral("bank.example"), QStringLiteral("7443"))),
             verdict);
}

void TestZkLaunchServer::linkServer_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");

    // Ends in "&" so that each row can append its own parameters.
    const QString join = QStringLiteral("kestro-private-mivo://joinmeeting?number=1&");
    QTest::newRow("join link: host and port") << join + "accessServer=meet.example&httpsPort=8443"
                                              << int(ZkAwakeTypeJoinMeeting) << "meet.example" << "8443";
    QTest::newRow("join link without a port keeps ours")
        << join + "accessServer=meet.example" << int(ZkAwakeTypeJoinMeeting) << "meet.example" << "7443";
    // Without a host the port still comes back as the stored one, so it is the empty host that
    // says no server was named.
    QTest::newRow("join link naming no server") << join + "number=2" << int(ZkAwakeTypeJoinMeeting) << ""
                                                << "7443";
    // This link carries its fields as JSON in base64. The percent-encoding on top is needed
    // because base64 may contain "+", "/" and "=", which have a meaning of their own in a query.
    const QByteArray param = QByteArray(R"({"number":"1","accessServer":"meet.example","httpsPort":"8443"})");
    QTest::newRow("messenger link: host and port")
        << "kestro-private-mivo://wxworklocal?param=" + QString::fromLatin1(param.toBase64().toPercentEncoding())
        << int(ZkAwakeTypeWXLocal) << "meet.example" << "8443";
    // The parameters are the ones the first join row reads, but for this link type they are
    // ignored.
    QTest::newRow("other links name none") << "kestro-private-mivo://other?accessServer=meet.example&httpsPort=8443"
                                           << int(ZkAwakeTypeActivate) << "" << "7443";
}

void TestZkLaunchServer::linkServer()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(QString, host);
    QFETCH(QString, port);

    const ZkAwakeEvent link(url, ZkAwakeType(type));
    // Starts out filled, so the rows that expect an empty host prove that linkServer() clears the
    // output and does not just leave it alone.
    QString gotHost = QStringLiteral("stale");
    QString gotPort;
    ZkLaunchServer::linkServer(link, QStringLiteral("7443"), &gotHost, &gotPort);
    QCOMPARE(gotHost, host);
    QCOMPARE(gotPort, port);
}

void TestZkLaunchServer::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("switched");

    QTest::newRow("switch") << "switch" << true;
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("close button") << "close button" << false;
    QTest::newRow("window closed") << "window closed" << false;
}

void TestZkLaunchServer::answers()
{
    QFETCH(QString, answer);
    QFETCH(bool, switched);

    ZkLaunchServer question(QStringLiteral("bank.example"), QStringLiteral("8443"));
    QSignalSpy answered(&question, &ZkLaunchServer::sigAnswered);
    // With false the call returns while the question is still open, which lets the test inspect
    // the dialog before answering.
    question.ask(false);
    ZkDialog* dialog = question.dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // The user sees both servers before deciding; nothing is applied meanwhile.
    const QString text = dialog->form()->lb_msg_p1->text();
    QVERIFY2(text.contains(QLatin1String("bank.example:8443")) &&
                 text.contains(QLatin1String("203.0.113.80:7443")),
             qPrintable(text));
    // The address init() has restored is still in force while the question is open.
    QCOMPARE(UIConfig::getInstance()->restServerAddress(), QStringLiteral("203.0.113.80:7443"));
    QVERIFY(m_sdk.requests(UpdateRestServerSlot).isEmpty());

    if (answer == QLatin1String("switch"))
        button(dialog, 1)->click();
    else if (answer == QLatin1String("cancel"))
        button(dialog, 0)->click();
    else if (answer == QLatin1String("close button"))
        dialog->clostBtnAction();
    else
        dialog->close();

    // Each way of answering reports exactly once: a button click that also closes the dialog must
    // not be followed by a second answer for the closing.
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), switched);
    const QString expected =
        switched ? QStringLiteral("bank.example:8443") : QStringLiteral("203.0.113.80:7443");
    QCOMPARE(UIConfig::getInstance()->restServerAddress(), expected);
    // The cache is checked beside UIConfig, since both have to hold the new server after a switch
    // and the old one after a refusal.
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::serverName()),
             switched ? QStringLiteral("bank.example") : QStringLiteral("203.0.113.80"));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::serverHttpsPort()),
             switched ? QStringLiteral("8443") : QStringLiteral("7443"));
    const QList<FakeKorvSdk::Request> updates = m_sdk.requests(UpdateRestServerSlot);
    QCOMPARE(updates.size(), switched ? 1 : 0);
    if (switched)
        QCOMPARE(updates.first().arguments, QVariantList{QByteArray("bank.example:8443")});
    // The dialog may go away later through the event loop, hence the wait.
    QTRY_VERIFY(!question.dialog());
}

void TestZkLaunchServer::waitingQuestionReturnsWithTheAnswer()
{
    ZkLaunchServer question(QStringLiteral("bank.example"), QStringLiteral("8443"));
    QSignalSpy answered(&question, &ZkLaunchServer::sigAnswered);
    // Has to be queued before ask(true), which does not return until there is an answer. The timer
    // fires in the event loop that runs meanwhile, when the dialog already exists.
    QTimer::singleShot(0, &question, [&question] { button(question.dialog(), 1)->click(); });
    question.ask(true);
    // Needs no wait: by the time ask(true) returns, the answer has been reported.
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), true);
    QCOMPARE(UIConfig::getInstance()->restServerAddress(), QStringLiteral("bank.example:8443"));
}

ZK_TEST_MAIN(TestZkLaunchServer)
#include "tst_zklaunchserver.moc"
