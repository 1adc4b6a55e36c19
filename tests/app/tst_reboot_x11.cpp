#include "support/StartedClient.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <csignal>

// A restart started while the old process still runs waits for it, then starts
// normally and drops the restart marker.
class TestReboot : public QObject
{
    Q_OBJECT

private slots:
    void waitsForThePreviousInstance();
    void waitingRestartEndsOnTermination();
};

namespace {
// No edition set: the bank's, as the build ships it.
const QString kBankEdition;
} // namespace

void TestReboot::waitsForThePreviousInstance()
{
    StartedClient run({kBankEdition});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: userAgent=")), 15000);

    QScopedPointer<QProcess> restarted(client.start({QStringLiteral("reboot")}));
    QTest::qWait(2000);
    QCOMPARE(restarted->state(), QProcess::Running);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);

    QVERIFY(run.stop());
    // The restarted process checks again after its wait interval.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: init")) == 2, 70000);
    QVERIFY(terminateClient(restarted.data()));
}

void TestReboot::waitingRestartEndsOnTermination()
{
    StartedClient run({kBankEdition});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: userAgent=")), 15000);

    // A restart waiting for a client that keeps running owns nothing yet: a
    // termination request ends it at once, and the running client is left alone.
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        QScopedPointer<QProcess> restarted(client.start({QStringLiteral("reboot")}));
        QTest::qWait(1500);
        QCOMPARE(restarted->state(), QProcess::Running);
        ::kill(static_cast<pid_t>(restarted->processId()), signalNumber);
        QVERIFY2(restarted->waitForFinished(5000), qPrintable(QString::number(signalNumber)));
    }
    QCOMPARE(run.process()->state(), QProcess::Running);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestReboot)
#include "tst_reboot_x11.moc"
