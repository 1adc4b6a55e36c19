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
constexpr int kSlotUpgradeDownload = 91;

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

private:
    void _apply(UpgradeCheckFromType origin);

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

void TestMdmLink::agentGreetsTakesTheCommandAndReports()
{
    QTcpServer agent;
    QVERIFY2(agent.listen(QHostAddress::LocalHost, 8885), qPrintable(agent.errorString()));
    qputenv("FAKE_AGENT_VERSION", "1.0.230816.1");
    DialogContext* controller = DialogContext::getInstance();
    _apply(UpgradeCheckFromHome);

    QTRY_VERIFY_WITH_TIMEOUT(agent.hasPendingConnections(), 10000);
    QTcpSocket* peer = agent.nextPendingConnection();
    QVERIFY(peer);
    QByteArray greeting;
    QTRY_VERIFY((greeting += peer->readAll()).size() >= 25);
    QCOMPARE(greeting, QByteArray::fromHex("0614000000") + QByteArray("MQ==a0b923820dcc509a"));
    QVERIFY(m_urls.urls.isEmpty());

    // The user's download request goes to the agent, not to the SDK.
    controller->onUpgradeDownloadAction();
    QCOMPARE(m_sdk.requests(kSlotUpgradeDownload).size(), 0);
    ZkMdmFrame::Reader reader;
    QList<QJsonObject> commands;
    QTRY_VERIFY(!(commands += reader.feed(peer->readAll())).isEmpty());
    QCOMPARE(commands.first().value(QStringLiteral("command")).toString(), QStringLiteral("AppUpgradeSpecifiedVersion"));
    QCOMPARE(QJsonDocument::fromJson(commands.first().value(QStringLiteral("data")).toString().toUtf8())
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

ZK_TEST_MAIN(TestMdmLink)
#include "tst_mdmlink.moc"
