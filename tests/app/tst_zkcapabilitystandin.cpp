/*
 * Runs the capability singleton against an SDK that is initialised once for the class and checks
 * which ability bits end up confirmed. Each case selects the SDK's answer through
 * ZK_RTCSDK_SCENARIO, asks for an update, waits for its signal and then reads the singleton. The
 * singleton and the environment variable outlive a test function, so the case that needs the
 * variable unset is declared, and therefore run, before the one that sets it.
 */
#include "app/ZkCapability.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;

// The capability report answered by the real stand-in library from its scenario.
class TestZkCapabilityStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaultScenarioConfirmsAPrivateDeployment();
    void scenarioAnswers_data();
    void scenarioAnswers();

private:
    bool _update();

    QTemporaryDir m_folder;
};

void TestZkCapabilityStandIn::initTestCase()
{
    QVERIFY(m_folder.isValid());
    qunsetenv("ZK_RTCSDK_SCENARIO");
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestZkCapabilityStandIn::cleanupTestCase()
{
    qunsetenv("ZK_RTCSDK_SCENARIO");
    KorvSdkAdaptor::getInstance()->shutdown();
}

// wait() counts only signals that arrive while it runs the event loop, for up to five seconds. A
// signal emitted inside updateCapability() itself would not count, and this would return false
// after the timeout.
bool TestZkCapabilityStandIn::_update()
{
    QSignalSpy updated(ZkCapability::instance(), &ZkCapability::sigCapabilityUpdated);
    ZkCapability::instance()->updateCapability();
    return updated.wait(5000);
}

void TestZkCapabilityStandIn::defaultScenarioConfirmsAPrivateDeployment()
{
    QVERIFY(_update());
    ZkCapability* capability = ZkCapability::instance();
    QVERIFY(capability->isValid());
    QVERIFY(!capability->checkCapabilityState(ZkAbilityPublicServer));
    for (ZkAbilityType ability : {ZkAbilitySingleEmailFindPwd, ZkAbilityAPIGateway, ZkAbilityIMSendDocument,
                                  ZkAbilityChangeSitePath, ZkAbilityWaitingRoomChat, ZkAbilityIMSendImage,
                                  ZkAbilityPrivateServerV6, ZkAbilityDynamicErrorCode,
                                  ZkAbilityMeetingControlVideo})
        QVERIFY2(capability->checkCapabilityState(ability), qPrintable(QString::number(int(ability), 16)));
}

void TestZkCapabilityStandIn::scenarioAnswers_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("publicServer");
    QTest::addColumn<bool>("apiGateway");

    // 32773 = public server, API gateway and bit 0x1, which this client never offers.
    QTest::newRow("public server")
        << QByteArray("{\"capability\": {\"supported\": 32773, \"resultCode\": 0}}") << true << true << true;
    // 32772 is the previous mask less bit 0x1, so both tested abilities are still in the answer.
    // The non-zero resultCode must outweigh them and also clear what the previous row left
    // confirmed in the singleton.
    QTest::newRow("refused") << QByteArray("{\"capability\": {\"supported\": 32772, \"resultCode\": 10008, "
                                           "\"message\": \"refused\"}}")
                             << false << false << false;
    // A missing object counts as a valid report with nothing confirmed, and so does a mask of the
    // wrong type in the next row.
    QTest::newRow("no capability object") << QByteArray("{\"accounts\": []}") << true << false << false;
    QTest::newRow("malformed mask") << QByteArray("{\"capability\": {\"supported\": \"all\"}}") << true << false
                                    << false;
}

void TestZkCapabilityStandIn::scenarioAnswers()
{
    QFETCH(QByteArray, scenario);
    QFETCH(bool, valid);
    QFETCH(bool, publicServer);
    QFETCH(bool, apiGateway);

    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    // Every row writes to the same path, so truncation keeps the tail of a longer scenario from
    // surviving behind a shorter one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(scenario);
    file.close();
    qputenv("ZK_RTCSDK_SCENARIO", QFile::encodeName(path));

    QVERIFY(_update());
    ZkCapability* capability = ZkCapability::instance();
    QCOMPARE(capability->isValid(), valid);
    QCOMPARE(capability->checkCapabilityState(ZkAbilityPublicServer), publicServer);
    QCOMPARE(capability->checkCapabilityState(ZkAbilityAPIGateway), apiGateway);
    // Only what the client offered can be confirmed.
    QVERIFY(!capability->checkCapabilityState(ZkAbilityType(0x1)));
}

ZK_TEST_MAIN(TestZkCapabilityStandIn)
#include "tst_zkcapabilitystandin.moc"
