#include "support/ClientProcess.h"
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

void TestReboot::waitingRestartEndsOnTermination()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(client.start({}));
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
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);
    QVERIFY(terminateClient(first.data()));
}

ZK_TEST_MAIN(TestReboot)
#include "tst_reboot_x11.moc"
