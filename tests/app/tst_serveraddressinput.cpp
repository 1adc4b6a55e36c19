/*
 * Runs tables of typed addresses through ServerAddressInput in two groups: parse() compares
 * status, host and port for a whole text, hostRulesAlone() asks isValidHost() about a host by
 * itself. Qt Test pairs a test with the _data function of the same name and runs it once per row,
 * with QFETCH reading that row's columns by name. The status depends on the host alone, so a
 * strange port changes the port text but not the verdict.
 */
#include "app/ServerAddressInput.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// What the login window's quick address check lets through, and how a typed
// port is split off the host.
class TestServerAddressInput : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void hostRulesAlone_data();
    void hostRulesAlone();
};

void TestServerAddressInput::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");

    // Held as int because the status column is declared int, and Qt Test checks a streamed value
    // against its column's type.
    const int valid = ServerAddressInput::Valid;
    const int empty = ServerAddressInput::Empty;
    const int badHost = ServerAddressInput::InvalidHost;

    QTest::newRow("IPv4 with port splits") << "10.1.2.3:8443" << valid << "10.1.2.3" << "8443";
    QTest::newRow("name without port") << "meet.example.org" << valid << "meet.example.org" << "";
    QTest::newRow("shortest dotted name") << "a.b" << valid << "a.b" << "";
    QTest::newRow("trailing colon keeps the port") << "a.b:" << valid << "a.b" << "";
    QTest::newRow("highest port") << "a.b:65535" << valid << "a.b" << "65535";
    QTest::newRow("lowest port") << "a.b:1" << valid << "a.b" << "1";

    QTest::newRow("empty") << "" << empty << "" << "";
    // Host and port are filled in even when the host is refused, so a caller must look at the
    // status before using them.
    QTest::newRow("single label") << "localhost" << badHost << "localhost" << "";
    QTest::newRow("single label with port") << "localhost:443" << badHost << "localhost" << "443";
    // The text is not trimmed: the blank stays in the host and is what makes it invalid.
    QTest::newRow("leading blank") << " a.b" << badHost << " a.b" << "";
    QTest::newRow("trailing blank") << "a.b " << badHost << "a.b " << "";
    // A regular expression ending in a plain $ would also match before a final line break, so this
    // row guards the end of the host pattern.
    QTest::newRow("trailing line break") << "a.b\n" << badHost << "a.b\n" << "";
    QTest::newRow("scheme in front") << "http://a.b" << badHost << "http" << "//a.b";
    QTest::newRow("bad host wins over bad port") << "localhost:0" << badHost << "localhost" << "0";

    // The port is taken as typed.
    QTest::newRow("port zero") << "10.1.2.3:0" << valid << "10.1.2.3" << "0";
    QTest::newRow("port too big") << "10.1.2.3:65536" << valid << "10.1.2.3" << "65536";
    QTest::newRow("port of letters") << "10.1.2.3:https" << valid << "10.1.2.3" << "https";
    QTest::newRow("middle part dropped") << "10.1.2.3:80:443" << valid << "10.1.2.3" << "443";
    QTest::newRow("a:b:c takes the last part as port") << "a.b:x:8443" << valid << "a.b" << "8443";

    // The last part counts even when it is empty, so the 443 typed before it does not become the
    // port.
    QTest::newRow("empty last port") << "a.b:443:" << valid << "a.b" << "";
    QTest::newRow("port with blank") << "10.1.2.3: 443" << valid << "10.1.2.3" << " 443";
}

void TestServerAddressInput::parse()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, host);
    QFETCH(QString, port);

    const ServerAddressInput::Result result = ServerAddressInput::parse(text);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.host, host);
    QCOMPARE(result.port, port);
    // Whatever passes is a host the settings store as the server name.
    if (result.status == ServerAddressInput::Valid)
        QVERIFY(!result.host.contains(QLatin1Char(':')));
}

void TestServerAddressInput::hostRulesAlone_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");

    QTest::newRow("dotted IPv4") << "192.168.0.1" << true;
    QTest::newRow("hyphen inside a label") << "my-server.example.org" << true;
    // Both long rows end in .b, so only the first label's length differs: 63 characters pass, 64
    // do not.
    QTest::newRow("label of 63") << QString(63, QLatin1Char('a')) + ".b" << true;
    QTest::newRow("label of 64") << QString(64, QLatin1Char('a')) + ".b" << false;
    QTest::newRow("two characters") << "ab" << false;
    QTest::newRow("leading hyphen") << "-a.b" << false;
    // Only a hyphen at the start of a label is refused; compare -a.b above.
    QTest::newRow("label ending in a hyphen") << "a-.b" << true;
    // Digits count as ordinary label characters and no octet range is checked.
    QTest::newRow("octet above 255") << "999.1.1.1" << true;
    QTest::newRow("empty label") << "a..b" << false;
    QTest::newRow("trailing dot") << "a.b." << false;
    QTest::newRow("underscore") << "a_b.c" << false;
    QTest::newRow("with port") << "a.b:443" << false;
    QTest::newRow("bracketed IPv6") << "[2001:db8::1]" << false;
    QTest::newRow("command text") << "a.b;reboot" << false;
}

void TestServerAddressInput::hostRulesAlone()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    QCOMPARE(ServerAddressInput::isValidHost(host), valid);
}

ZK_TEST_MAIN(TestServerAddressInput)
#include "tst_serveraddressinput.moc"
