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
// The sign-on edition; set before the edition profile is first read.
const bool kSignOnEdition = qputenv("ZK_EDITION", "yolm");
constexpr int kSlotUpgradeCheck = 90;
constexpr int kSlotUpgradeDownload = 91;
constexpr int kSlotUpgradeStop = 92;

// Takes the desktop's "open this address" requests.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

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
// replies however the stream cuts them.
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
    void agentGreetsTakesTheCommandAndReports();
    void finalCodeEndsTheHandOver_data();
    void finalCodeEndsTheHandOver();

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
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QFile::copy(ZkTest::sourceDir() + QStringLiteral("/tests/upgrade/fixtures/fake-dpkg-query"),
                m_bin.path() + QStringLiteral("/dpkg-query"));
    QFile::setPermissions(m_bin.path() + QStringLiteral("/dpkg-query"), QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_urls, "open");
    UIConfig::getInstance()->setOfficeNetwork(true);
}

void TestMdmLink::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TestMdmLink::init()
{
    m_urls.urls.clear();
    m_sdk.clearRequests();
    DialogContext::getInstance()->init();
    DialogContext::getInstance()->setQuitAction([] {});
}

void TestMdmLink::cleanup()
{
    DialogContext::getInstance()->close();
}

void TestMdmLink::_apply(UpgradeCheckFromType origin)
{
    DialogContext::getInstance()->upgradeVersionCheck(origin);
    DialogContext::getInstance()->onUpgradeCheckResult(newerResult());
}

void TestMdmLink::oldOrMissingAgentOpensTheStorePage_data()
{
    QTest::addColumn<QString>("agent");
    QTest::addColumn<int>("origin");
    QTest::newRow("missing") << "" << int(UpgradeCheckFromHome);
    QTest::newRow("older") << "1.0.230815.9" << int(UpgradeCheckFromHome);
    // Ordered as versions, not as text: 9 is not above 230816.
    QTest::newRow("short but older") << "1.0.9" << int(UpgradeCheckFromHome);
    QTest::newRow("about, whatever the agent") << "1.0.230816.10" << int(UpgradeCheckFromAbout);
}

void TestMdmLink::oldOrMissingAgentOpensTheStorePage()
{
    QFETCH(QString, agent);
    QFETCH(int, origin);
    qputenv("FAKE_AGENT_VERSION", agent.toLatin1());
    QSignalSpy manualCopy(DialogContext::getInstance(), &DialogContext::sigShowManualCopyUrl);
    _apply(UpgradeCheckFromType(origin));
    QTRY_COMPARE(m_urls.urls.size(), 1);
    QCOMPARE(m_urls.urls.first().path(), QStringLiteral("/store/home"));
    QCOMPARE(manualCopy.size(), 1);
    QCOMPARE(m_sdk.requests(kSlotUpgradeDownload).size(), 0);
}

void TestMdmLink::_handOver(QTcpServer& agent, QTcpSocket*& peer, QJsonObject& command)
{
    QVERIFY2(agent.listen(QHostAddress::LocalHost, 8885), qPrintable(agent.errorString()));
    qputenv("FAKE_AGENT_VERSION", "1.0.230816.1");
    DialogContext* controller = DialogContext::getInstance();
    _apply(UpgradeCheckFromHome);

    QTRY_VERIFY_WITH_TIMEOUT(agent.hasPendingConnections(), 10000);
    peer = agent.nextPendingConnection();
    QVERIFY(peer);
    QByteArray greeting;
    QTRY_VERIFY((greeting += peer->readAll()).size() >= 25);
    QCOMPARE(greeting, QByteArray::fromHex("0614000000") + QByteArray("MQ==a0b923820dcc509a"));
    QVERIFY(m_urls.urls.isEmpty());

    // The user's download request goes to the agent, not to the SDK.
    controller->onUpgradeDownloadAction();
    QCOMPARE(m_sdk.requests(kSlotUpgradeDownload).size(), 0);
    QCOMPARE(controller->getUpgradetype(), 2);
    ZkMdmFrame::Reader reader;
    QList<QJsonObject> commands;
    QTRY_VERIFY(!(commands += reader.feed(peer->readAll())).isEmpty());
    command = commands.first();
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
    QCOMPARE(QJsonDocument::fromJson(command.value(QStringLiteral("data")).toString().toUtf8())
                 .object()
                 .value(QStringLiteral("updateVersion"))
                 .toString(),
             QStringLiteral("103.9.1"));

    // A progress reply split over two writes, a peer-sized header that is
    // never waited for, then two replies joined in one write.
    UpgradeDialog* prompt = controller->getUpgradeDialog();
    prompt->show();
    QSignalSpy percents(controller, &DialogContext::sigDownloadPercent);
    const QByteArray progress =
        ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"100","result":"142"})"));
    peer->write(progress.left(7));
    peer->flush();
    QTest::qWait(50);
    peer->write(progress.mid(7));
    QTRY_COMPARE(percents.size(), 1);
    QCOMPARE(percents.first().first().toInt(), 100);

    peer->write(QByteArray(1, ZkMdmFrame::kMessage) + ZkMdmFrame::intTo4ByteArray(1024 * 1024));
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"ResultContent":"device-1"})")) +
                ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"309","result":""})")));
    auto* status = prompt->findChild<QLabel*>(QStringLiteral("lb_error"));
    QTRY_COMPARE(status->text(), QStringLiteral("应用安装失败"));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    prompt->hide();
    peer->close();
}

void TestMdmLink::finalCodeEndsTheHandOver_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("installed") << "301";
    QTest::newRow("install failed") << "309";
    QTest::newRow("md5 failed") << "209";
    QTest::newRow("no server") << "400";
}

void TestMdmLink::finalCodeEndsTheHandOver()
{
    QFETCH(QString, code);
    QTcpServer agent;
    QTcpSocket* peer = nullptr;
    QJsonObject command;
    _handOver(agent, peer, command);
    if (QTest::currentTestFailed())
        return;
    DialogContext* controller = DialogContext::getInstance();
    QSignalSpy percents(controller, &DialogContext::sigDownloadPercent);
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"100","result":"40"})")));
    QTRY_COMPARE(percents.size(), 1);
    // The SDK runs no download here, so going offline has nothing to stop.
    controller->onNetWorkStateChanged(false);
    QCOMPARE(m_sdk.requests(kSlotUpgradeStop).size(), 0);
    // Later steps are progress and keep the hand-over.
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, QStringLiteral(R"({"code":"300","result":""})")));
    QTest::qWait(100);
    QCOMPARE(controller->getUpgradetype(), 2);

    QSignalSpy states(controller, &DialogContext::sigUpgradeState);
    const QString reply = QStringLiteral(R"({"code":"%1","result":""})").arg(code);
    peer->write(ZkMdmFrame::encode(ZkMdmFrame::kMessage, reply));
    QTRY_COMPARE(controller->getUpgradetype(), 0);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().first().toInt(), 0);

    controller->onNetWorkStateChanged(false);
    controller->close();
    QCOMPARE(m_sdk.requests(kSlotUpgradeStop).size(), 0);

    // The next manual check asks the service instead of replaying the result.
    controller->init();
    m_sdk.clearRequests();
    controller->onUpgradeCheckClicked(UpgradeCheckFromSetting);
    QCOMPARE(m_sdk.requests(kSlotUpgradeCheck).size(), 1);
    QCOMPARE(controller->getUpgradetype(), 1);
}

ZK_TEST_MAIN(TestMdmLink)
#include "tst_mdmlink.moc"
