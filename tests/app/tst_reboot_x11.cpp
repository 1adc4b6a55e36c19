#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// A restart started while the old process still runs waits for it, then starts
// normally and drops the restart marker.
class TestReboot : public QObject
{
    Q_OBJECT

private slots:
    void waitsForThePreviousInstance();
};

void TestReboot::waitsForThePreviousInstance()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(client.start({}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: userAgent=")), 15000);

    QScopedPointer<QProcess> restarted(client.start({QStringLiteral("reboot")}));
    QTest::qWait(2000);
    QCOMPARE(restarted->state(), QProcess::Running);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);

    QVERIFY(terminateClient(first.data()));
    // The restarted process checks again after its wait interval.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: init")) == 2, 70000);
    QVERIFY(terminateClient(restarted.data()));
}

ZK_TEST_MAIN(TestReboot)
#include "tst_reboot_x11.moc"
