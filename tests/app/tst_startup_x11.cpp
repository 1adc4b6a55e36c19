#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Starts the real client on the test X server and checks the start-up and
// shutdown road: one instance per user, SDK init and shutdown, argument logging.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void secondStartsForwardAndExit();
    void argumentsAreLoggedWithSecretsMasked();
    void runsWithoutTheSdkLibrary();
    void rebootWithNoPreviousInstanceStartsAtOnce();
    void launchUrlServer_data();
    void launchUrlServer();
};

void TestStartup::secondStartsForwardAndExit()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(client.start({}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: userAgent=")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String(" UI main ")), 15000);

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(client.run({}, 6000), 0);
    QCOMPARE(client.run({QStringLiteral("kestro-private-mivo://joinmeeting?number=123")}, 6000), 0);
    QVERIFY(timer.elapsed() < 12000);
    QCOMPARE(first->state(), QProcess::Running);

    QVERIFY(terminateClient(first.data()));
    QCOMPARE(first->exitCode(), 0);
    const QString log = client.sdkLog();
    const int shutdownAt = log.lastIndexOf(QLatin1String("rtcsdk: shutdown"));
    QVERIFY2(shutdownAt > 0, qPrintable(log));
    QVERIFY2(!log.mid(shutdownAt).contains(QLatin1String(" UI ")), qPrintable(log.mid(shutdownAt)));
    // A second start never initialises an SDK of its own.
    QCOMPARE(log.count(QLatin1String("rtcsdk: init")), 1);
}

void TestStartup::argumentsAreLoggedWithSecretsMasked()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    const QString url =
        QStringLiteral("kestro-private-mivo://joinmeeting?number=77&pwd=c2VjcmV0&loginToken=tok-4711");
    QScopedPointer<QProcess> first(client.start({url}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("UI main kestro-private-mivo")), 15000);
    QVERIFY(terminateClient(first.data()));
    const QString log = client.sdkLog();
    QVERIFY2(log.contains(QLatin1String("number=77")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("c2VjcmV0")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("tok-4711")), qPrintable(log));
}

void TestStartup::runsWithoutTheSdkLibrary()
{
    // A copy of the client in a folder without librtcsdk.so.
    QTemporaryDir home;
    QTemporaryDir bin;
    const QString copy = bin.filePath(QStringLiteral("mivolane"));
    QVERIFY(QFile::copy(ClientProcess::clientPath(), copy));
    // The client's own libraries come along (copies: a link would lead the
    // library search back to the SDK beside them); only the SDK stays behind.
    const QDir built = QFileInfo(ClientProcess::clientPath()).dir();
    for (const QString& library : built.entryList({QStringLiteral("libzk_*.so")}, QDir::Files))
        QVERIFY(QFile::copy(built.filePath(library), bin.filePath(library)));
    ClientProcess client(home.path());
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client.setEnvironment(env);
    QScopedPointer<QProcess> first(client.start({}, copy));
    QString output;
    QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(first->readAll())).contains(QLatin1String("init error - ")),
                             15000);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(terminateClient(first.data()));
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFile::exists(client.sdkLogPath()));
}

void TestStartup::rebootWithNoPreviousInstanceStartsAtOnce()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(client.start({QStringLiteral("reboot")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("UI main reboot")), 15000);
    QVERIFY(terminateClient(first.data()));
}

void TestStartup::launchUrlServer_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("restServer");
    // A different server is applied only once the user agreed in the question shown.
    QTest::newRow("different server waits for the user") << QStringLiteral("accessServer=bank.example&httpsPort=8443")
                                                         << QStringLiteral("203.0.113.80:7443");
    QTest::newRow("bad port refused") << QStringLiteral("accessServer=bank.example&httpsPort=99999")
                                      << QStringLiteral("203.0.113.80:7443");
    QTest::newRow("bad host refused") << QStringLiteral("accessServer=bank%20example&httpsPort=8443")
                                      << QStringLiteral("203.0.113.80:7443");
}

void TestStartup::launchUrlServer()
{
    QFETCH(QString, query);
    QFETCH(QString, restServer);
    QTemporaryDir home;
    ClientProcess client(home.path());
    const QString url = QStringLiteral("kestro-private-mivo://joinmeeting?number=5&loginToken=t&") + query;
    QScopedPointer<QProcess> first(client.start({url}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("UI main kestro-private-mivo")), 15000);
    QVERIFY(terminateClient(first.data()));
    QVERIFY2(client.sdkLog().contains(QLatin1String("rtcsdk: updateRestServer=") + restServer),
             qPrintable(client.sdkLog()));
    QVERIFY2(!client.sdkLog().contains(QLatin1String("rtcsdk: updateRestServer=bank.example")),
             qPrintable(client.sdkLog()));
}

ZK_TEST_MAIN(TestStartup)
#include "tst_startup_x11.moc"
