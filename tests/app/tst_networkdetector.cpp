/*
 * Drives the network detector with reports fired from a fake SDK and checks the state and the
 * signals that result. The fake is put behind the adaptor once, before the first case. The
 * detector is one shared instance that is not reset, so its state and the adaptor's session carry
 * over, and the cases rely on running in the order they are declared.
 */
#include "app/ZkNetworkDetector.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

class TestNetworkDetector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlineUntilTheFirstReport();
    void followsEveryReport();
    void stopChangesNothing();

private:
    void _report(bool connected);

    FakeKorvSdk m_sdk;
};

void TestNetworkDetector::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestNetworkDetector::_report(bool connected)
{
    m_sdk.fire(
        [connected](IKorvSDKCallbacks& callbacks) { callbacks.onNetworkStateChanged(connected, "10.0.0.2"); },
        FakeKorvSdk::Thread::Foreign);
    // The report reaches the detector queued on this thread.
    QCoreApplication::sendPostedEvents();
}

// Has to run before a report is fired, as later cases change the shared instance.
void TestNetworkDetector::onlineUntilTheFirstReport()
{
    QVERIFY(ZkNetworkDetector::instance()->isOnline());
    QCOMPARE(ZkNetworkDetector::instance(), ZkNetworkDetector::instance());
}

void TestNetworkDetector::followsEveryReport()
{
    ZkNetworkDetector* detector = ZkNetworkDetector::instance();
    QSignalSpy changes(detector, &ZkNetworkDetector::sigNetworkStateChanged);

    _report(true);
    // The adaptor swallows the first disconnect of a session.
    _report(false);
    QCOMPARE(changes.count(), 1);
    QVERIFY(detector->isOnline());

    _report(false);
    QVERIFY(!detector->isOnline());
    // Announced again even though nothing changed.
    _report(false);
    _report(true);
    QVERIFY(detector->isOnline());

    QList<bool> announced;
    for (const QList<QVariant>& change : qAsConst(changes))
        announced << change.value(0).toBool();
    // Four of the five reports are announced; the missing one is the first disconnect.
    QCOMPARE(announced, (QList<bool>{true, false, false, true}));
}

void TestNetworkDetector::stopChangesNothing()
{
    ZkNetworkDetector* detector = ZkNetworkDetector::instance();
    QSignalSpy changes(detector, &ZkNetworkDetector::sigNetworkStateChanged);
    detector->stop();
    // The disconnect that the adaptor swallows was spent in the case before, so this one gets
    // through in spite of stop().
    _report(false);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!detector->isOnline());
    _report(true);
}

ZK_TEST_MAIN(TestNetworkDetector)
#include "tst_networkdetector.moc"
