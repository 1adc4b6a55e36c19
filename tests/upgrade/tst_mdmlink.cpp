#include "app/UIConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "upgrade/DialogContext.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/ZkMdmFrame.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using ZkTest::FakeKorvSdk;
using namespace KorvSDK;

namespace {

// The agent link of the running test: close leaves the earlier ones as they are.
QTcpSocket* newestLink(QObject* controller)
{
    // Children are listed in the order they were added, so the last socket is the newest. The
    // result is null before any link was made.
    const QList<QTcpSocket*> links = controller->findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly);
    return links.isEmpty() ? nullptr : links.last();
}

// The sign-on edition; set before the edition profile is first read.
const bool kSignOnEdition = qputenv("ZK_EDITION", "yolm");
constexpr int kSlotUpgradeCheck = 90;
// Picks the download requests out of those the fake SDK recorded; a count of 0 shows that the SDK
// was left out.
constexpr int kSlotUpgradeDownload = 91;
constexpr int kSlotUpgradeStop = 92;

// Takes the desktop's "open this address" requests.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this slot by its name, given as text in initTestCase, so renaming it
    // there or here alone breaks the recording without a compile error.
    void open(const QUrl& url) { urls << url; }
};

// Only the package name and the version are filled in; the version is what the agent's command
// must carry later.
ZkUpgradeCheckResult newerResult()
{
    ZkUpgradeCheckResult result;
    result.texts[0] = ZkString("mivolane_103.9.1.deb");
    result.texts[2] = ZkString("103.9.1");
    return result;
}
} // namespace

// The device-management agent link on the office network of the sign-on
// edition: which agent versions take over, the greeting, the command, and
// the replies read one frame a read.
class TestMdmLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void oldOrMissingAgentOpensTheStorePage_data();
    void oldOrMissingAgentOpensTheStorePage();
    void agentVersionsThatTakeOver_data();
    void agentVersionsThatTakeOver();
    void agentGreetsTakesTheCommandAndReports();
    void agentCodesOnlyChangeTheStatus();

private:
    void _apply(UpgradeCheckFromType origin);
    // Lets the agent take a home check's upgrade at the user's request;
    // `peer` is the agent's end, past the greeting and the command.
    void _handOver(QTcpServer& agent, QTcpSocket*& peer, QJsonObject& command);

    FakeKorvSdk m_sdk;
    QTemporaryDir m_bin;
    UrlRecorder m_urls;
};

void TestMdmLink::initTestCase()
{
    QVERIFY(kSignOnEdition);
    KorvSdkMetaTypes::registerAll();
    // The fake has to be in place before init, so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QFile::copy(ZkTest::sourceDir() + QStringLiteral("/tests/upgrade/fixtures/fake-dpkg"),
                m_bin.path() + QStringLiteral("/dpkg"));
    QFile::setPermissions(m_bin.path() + QStringLiteral("/dpkg"), QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_urls, "open");
    UIConfig::getInstance()->setOfficeNetwork(true);
}

void TestMdmLink::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// Runs before every data row as well, so the counts of opened pages and SDK requests start from
// zero each time.
void TestMdmLink::init()
{
    m_urls.urls.clear();
    m_sdk.clearRequests();
    DialogContext::getInstance()->init();
    // An empty action keeps a quit asked for by the controller from ending the test process.
    DialogContext::getInstance()->setQuitAction([] {});
}

void TestMdmLink::cleanup()
{
    DialogContext* controller = DialogContext::getInstance();
    controller->close();
    // The agent link outlives close; each test starts with it down.
    for (QTcpSocket* socket : controller->findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly))
        socket->abort();
}

// The check comes first because it tells the controller where the request came from; the result is
// then passed in directly, without waiting for an SDK answer.
void TestMdmLink::_apply(UpgradeCheckFromType origin)
{
    DialogContext::getInstance()->upgradeVersionCheck(origin);
    DialogContext::getInstance()->onUpgradeCheckResult(newerResult());
}

void TestMdmLink::oldOrMissingAgentOpensTheStorePage_data()
{
    QTest::addColumn<QString>("agent");
    // The origin travels as an int, so the enum need not be a registered meta type; the test casts
    // it back.
    QTest::addColumn<int>("origin");
    QTest::newRow("missing") << "" << int(UpgradeCheckFromHome);
    QTest::newRow("older") << "1.0.230815.9" << int(UpgradeCheckFromHome);
    // This agent version does take over for a check from home, so here the origin alone decides.
    QTest::newRow("about, whatever the agent") << "1.0.230816.10" << int(UpgradeCheckFromAbout);
}

void TestMdmLink::oldOrMissingAgentOpensTheStorePage()
{
    QFETCH(QString, agent);
    QFETCH(int, origin);
    // Child processes inherit the variable, so it must be set before the check runs dpkg.
    qputenv("FAKE_AGENT_VERSION", agent.toLatin1());
    // The spy is made before the check, since a signal sent earlier would not be counted.
    QSignalSpy manualCopy(DialogContext::getInstance(), &DialogContext::sigShowManualCopyUrl);
    _apply(UpgradeCheckFromType(origin));
    QTRY_COMPARE(m_urls.urls.size(), 1);
    QCOMPARE(m_urls.urls.first().path(), QStringLiteral("/store/home"));
    QCOMPARE(manualCopy.size(), 1);
    QCOMPARE(m_sdk.requests(kSlotUpgradeDownload).size(), 0);
}

void TestMdmLink::agentVersionsThatTakeOver_data()
{
    QTest::addColumn<QString>("agent");
    QTest::newRow("the minimum") << "1.0.230816.1";
    // As text, a string that continues the minimum sorts after it, so the extra 0 makes this
    // version the later one.
    QTest::newRow("longer") << "1.0.230816.10";
    // Compared as text: the digit 9 sorts after 2.
    QTest::newRow("short") << "1.0.9";
}

void TestMdmLink::agentVersionsThatTakeOver()
{
    QFETCH(QString, agent);
    QTcpServer listener;
    // The server must listen before the check, or the controller finds nobody to connect to. The
    // port is fixed, so two runs on one machine at the same time get in each other's way.
    QVERIFY2(listener.listen(QHostAddress::LocalHost, 8885), qPrintable(listener.errorString()));
    qputenv("FAKE_AGENT_VERSION", agent.toLatin1());
    _apply(UpgradeCheckFromHome);
    QTRY_VERIFY_WITH_TIMEOUT(listener.hasPendingConnections(), 10000);
    QVERIFY(m_urls.urls.isEmpty());
}

// A failed QVERIFY only leaves this helper, not the test that called it. Callers therefore have to
// look at currentTestFailed before they use `peer`, which may still be null.
void TestMdmLink::_handOver(QTcpServer& agent, QTcpSocket*& peer, QJsonObject& command)
{
    QVERIFY2(agent.listen(QHostAddress::LocalHost, 8885), qPrintable(agent.errorString()));
    qputenv("FAKE_AGENT_VERSION", "1.0.230816.1");
    DialogContext* controller = DialogContext::getInstance();
    _apply(UpgradeCheckFromHome);

    QTRY_VERIFY_WITH_TIMEOUT(agent.hasPendingConnections(), 10000);
    // The socket belongs to the server and is deleted with it, so `peer` must not be used after
    // `agent` is gone.
    peer = agent.nextPendingConnection();
    QVERIFY(peer);
    QByteArray greeting;
    // TCP may deliver the greeting in pieces, so they are gathered until all 25 bytes are there: 5
    // of header, 4 of base64 and 16 of check.
    QTRY_VERIFY((greeting += peer->readAll()).size() >= 25);
    QCOMPARE(greeting, QByteArray::fromHex("0614000000") + QByteArray("MQ==a0b923820dcc509a"));
    QVERIFY(m_urls.urls.isEmpty());

    // The user's download request goes to the agent, not to the SDK.
    controller->onUpgradeDownloadAction();
    QCOMPARE(m_sdk.requests(kSlotUpgradeDownload).size(), 0);
    QCOMPARE(controller->getUpgradetype(), 2);
    QByteArray frame;
    // Each retry adds what has arrived; decode refuses the buffer until it holds exactly one whole
    // frame.
    QTRY_VERIFY(ZkMdmFrame::decode(frame += peer->readAll(), &command));
}

void TestMdmLink::agentGreetsTakesTheCommandAndReports()
{
    QTcpServer agent;
    QTcpSocket* peer = nullptr;
    QJsonObject command;
    _handOver(agent, peer, command);
    if (QTest::currentTestFailed())
        return;
    DialogContext* controller = DialogContext::getInstance();
    QCOMPARE(command.value(QStringLiteral("command")).toString(), QStringLiteral("AppUpgradeSpecifiedVersion"));
    // The data field is JSON inside a string and needs a second parse.
    QCOMPARE(QJsonDocument::fromJson(command.value(QStringLiteral("data")).toString().toUtf8())
                 .object()
                 .value(QStringLiteral("updateVersion"))
                 .toString(),
             QStringLiteral("103.9.1"));

    // One reply a read: the progress, then a reply split over two reads and
    // two replies in one read, both dropped, then a status.
    UpgradeDialog* prompt = controller->getUpgradeDialog();
    prompt->show();
    QSignalSpy percents(controller, &DialogContext::sigDownloadPercent);
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"100","result":"42"})")));
    QTRY_COMPARE(percents.size(), 1);
    QCOMPARE(percents.first().first().toInt(), 42);
    auto* status = prompt->findChild<QLabel*>(QStringLiteral("lb_error"));
    QTRY_COMPARE(status->text(), QStringLiteral("应用开始下载"));

    // Each read is handled as it arrives, before the spy hears of it.
    QTcpSocket* socket = newestLink(controller);
    QVERIFY(socket);
    // The wait after each write below makes sure that the controller has handled one read before
    // the next bytes are sent.
    QSignalSpy reads(socket, &QIODevice::readyRead);
    const QByteArray split =
        ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"200","result":""})"));
    // Seven bytes are the 5-byte header and 2 of the body. Neither this part nor the rest is a
    // frame by itself, and the controller must not join them, so the text for code 200 must not
    // show.
    peer->write(split.left(7));
    QVERIFY(reads.wait());
    peer->write(split.mid(7));
    QVERIFY(reads.wait());
    QCOMPARE(status->text(), QStringLiteral("应用开始下载"));
    // One write carries both frames; had the second been taken, the status would show the text for
    // code 300.
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"ResultContent":"device-1"})")) +
                ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"300","result":""})")));
    QVERIFY(reads.wait());
    QCOMPARE(status->text(), QStringLiteral("应用开始下载"));
    // A whole frame is still understood after the dropped ones, so nothing of them is left over in
    // front of it.
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"309","result":""})")));
    QTRY_COMPARE(status->text(), QStringLiteral("应用安装失败"));
    // Still the one progress signal from the first reply: the later codes sent none.
    QCOMPARE(percents.size(), 1);
    prompt->hide();
    peer->close();
}

void TestMdmLink::agentCodesOnlyChangeTheStatus()
{
    QTcpServer agent;
    QTcpSocket* peer = nullptr;
    QJsonObject command;
    _handOver(agent, peer, command);
    if (QTest::currentTestFailed())
        return;
    DialogContext* controller = DialogContext::getInstance();
    // Made after the hand-over, so it records only state changes caused by the agent's replies.
    QSignalSpy states(controller, &DialogContext::sigUpgradeState);
    QSignalSpy percents(controller, &DialogContext::sigDownloadPercent);
    QTcpSocket* socket = newestLink(controller);
    QVERIFY(socket);
    QSignalSpy reads(socket, &QIODevice::readyRead);
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"100","result":"40"})")));
    QTRY_COMPARE(percents.size(), 1);
    reads.clear();
    // Code 301 reports a finished installation, the reply most likely to move the state if codes
    // did more than set the text.
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"301","result":""})")));
    QVERIFY(reads.wait());
    // No download result, installation or quit follows: the state stays where the request put it.
    QCOMPARE(controller->getUpgradetype(), 2);
    QVERIFY(states.isEmpty());
    peer->close();
}

ZK_TEST_MAIN(TestMdmLink)
#include "tst_mdmlink.moc"
