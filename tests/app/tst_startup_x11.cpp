/*
 * Drives the built client from outside, as separate processes, and judges it by exit codes, by the
 * text gathering in its SDK log and by the window titles xdotool reports. A typical test starts a
 * first client through StartedClient, waits for a log line showing that start-up got far enough,
 * acts on it with a second start, a link or a flood of connections, and then stops it. The log is
 * the shared record of every start, so counting a line such as the SDK's init tells whether a
 * second process did work of its own. Since nothing signals across the processes, conditions are
 * polled with a time limit.
 */
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QLocalSocket>
#include <QStandardPaths>
#include <QScreen>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QtTest>

// Starts the real client on the test X server and checks the start-up and
// shutdown road: one instance per user, SDK init and shutdown, argument logging.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void secondStartsForwardAndExit();
    void floodLeavesTheClientAnswering();
    void argumentsAreLoggedWithSecretsMasked();
    void runsWithoutTheSdkLibrary();
    void rebootWithNoPreviousInstanceStartsAtOnce();
    void launchUrlServer_data();
    void launchUrlServer();
    void launchUrlServerOutsideTheBankEdition();
    void bankLinkWithTokenJoinsWithoutTheForm();
    void bankLinkWithUnknownTokenShowsTheRefusal();
    void forwardedLinkJoinsInTheFirstProcess_data();
    void forwardedLinkJoinsInTheFirstProcess();
    void secondStartRaisesAMinimisedWindow();

private:
    static QStringList _visibleWindowNames();
    static void _screenshot(const QString& name);
};

namespace {
// No edition set: the bank's, as the build ships it.
const QString kBankEdition;
// The bank edition's start-up notice, by the title of its form.
const QString kBankNotice = QStringLiteral("Form — 视频会议插件");
} // namespace

// Lists the title of each visible window, asking xdotool twice per window: once for the name, once
// for the size. Windows at least 960 pixels wide get "meeting:" in front, so callers that look for
// an exact title can tell the meeting from a form of the same name.
QStringList TestStartup::_visibleWindowNames()
{
    QStringList names;
    for (const QString& id : ZkX11::visibleWindows(QStringLiteral("."))) {
        QProcess name;
        name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
        // Neither the wait's result nor the exit code is looked at: if xdotool prints nothing, the
        // entry is just an empty title and the caller's polling looks again.
        name.waitForFinished(5000);
        QString title = QString::fromUtf8(name.readAllStandardOutput()).trimmed();
        // The meeting window carries the product's name too; it is the wide one.
        QProcess geometry;
        geometry.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        geometry.waitForFinished(5000);
        const QString shape = QString::fromUtf8(geometry.readAllStandardOutput());
        // With --shell the size comes as lines such as WIDTH=1280 and HEIGHT=720. "WIDTH=" is six
        // characters, so mid(at + 6) begins at 1280 and section cuts at the line end. Without a
        // WIDTH line, at is -1 and the title stays unmarked.
        const int at = shape.indexOf(QLatin1String("WIDTH="));
        if (at >= 0 && shape.mid(at + 6).section(QLatin1Char('\n'), 0, 0).toInt() >= 960)
            title = QStringLiteral("meeting:") + title;
        names << title;
    }
    return names;
}

// Saves the whole screen, as window 0 is the root window, into a folder beside the binaries. The
// result of save is not checked, so a missing picture does not fail a test.
void TestStartup::_screenshot(const QString& name)
{
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

void TestStartup::secondStartsForwardAndExit()
{
    StartedClient run({kBankEdition});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // Both lines are awaited before the second start, so that it meets a first client whose SDK is
    // up and whose main has logged its arguments.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: userAgent=")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String(" UI main ")), 15000);

    QElapsedTimer timer;
    timer.start();
    // Each start has 6000 ms to end with code 0, first without arguments and then with a link; the
    // 12000 ms bound below is the sum of both. The first process must still be running afterwards,
    // which shows that the later ones gave way to it.
    QCOMPARE(client.run({}, 6000), 0);
    QCOMPARE(client.run({QStringLiteral("kestro-private-mivo://joinmeeting?number=123&pwd=c2VjcmV0&loginToken=tok-0815")}, 6000), 0);
    QVERIFY(timer.elapsed() < 12000);
    QCOMPARE(run.process()->state(), QProcess::Running);
    // The running client follows the forwarded link as its own launch text.
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("took a message: kestro-private-mivo://joinmeeting?number=123&pwd=***&loginToken=***")),
        5000);
    // The number from the forwarded link turns up in the first client's own handling, so the text
    // was not merely received but parsed as a link.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("handleScheme type:2 number:123")), 5000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("c2VjcmV0")));
    QVERIFY(!client.sdkLog().contains(QLatin1String("tok-0815")));

    QVERIFY(run.stop());
    QCOMPARE(run.process()->exitCode(), 0);
    // Read only after the stop, so that the shutdown lines are in it.
    const QString log = client.sdkLog();
    // lastIndexOf gives -1 when the line is absent, which the check for a positive position
    // catches. From that position on no " UI " entry may follow: the user interface has to be
    // finished before the SDK goes down.
    const int shutdownAt = log.lastIndexOf(QLatin1String("rtcsdk: shutdown"));
    QVERIFY2(shutdownAt > 0, qPrintable(log));
    QVERIFY2(!log.mid(shutdownAt).contains(QLatin1String(" UI ")), qPrintable(log.mid(shutdownAt)));
    // A second start never initialises an SDK of its own.
    QCOMPARE(log.count(QLatin1String("rtcsdk: init")), 1);
}

void TestStartup::floodLeavesTheClientAnswering()
{
    StartedClient run({kBankEdition});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String(" UI main ")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!client.channelPath().isEmpty(), 5000);
    // Resident memory of the client in kB, from the kernel's status file. A line such as "VmRSS:
    // 51200 kB" loses its first six characters and the blanks, and the first word left is 51200.
    // It is -1 if there is no such line, which the check on the first reading turns into a
    // failure.
    const auto residentKb = [&run] {
        QFile status(QStringLiteral("/proc/%1/status").arg(run.process()->processId()));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1LL;
    };
    // Half a second to settle, so that memory still being taken for start-up is not counted
    // against the flood.
    QTest::qWait(500);
    const qint64 before = residentKb();
    QVERIFY(before > 0);

    // 200 connections that each announce and stream 4 MiB.
    const QByteArray chunk(4 * 1024 * 1024, 'x');
    // The length goes ahead of the data in four bytes. Setting the second to 0x40 gives
    // 0x00400000, which is 4194304 or 4 * 1024 * 1024, exactly the size of chunk.
    QByteArray header(4, '\0');
    header[1] = char(0x40); // 4 MiB, big-endian
    QList<QLocalSocket*> flood;
    for (int i = 0; i < 200; ++i) {
        auto* socket = new QLocalSocket;
        socket->connectToServer(client.channelPath());
        // A refused or slow connection is no failure here; its socket still joins the list, so
        // that qDeleteAll frees it with the rest.
        if (socket->waitForConnected(1000)) {
            socket->write(header);
            socket->write(chunk);
        }
        flood << socket;
        // A local socket takes only part of 4 MiB at once and queues the rest in this process. The
        // event loop sends that rest, here and in the wait after the loop; without it most of the
        // flood would never leave the test.
        QCoreApplication::processEvents();
    }
    QTest::qWait(2000);
    qDeleteAll(flood);
    // The limit is 50 * 1024 = 51200 kB, or 50 MiB, of growth, while the flood offers up to 200 *
    // 4 = 800 MiB. A client that kept the announced payloads would go far beyond it.
    QVERIFY2(residentKb() - before < 50 * 1024, qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(before).arg(residentKb())));
    // Still answering: a later start is heard and exits at once.
    QCOMPARE(client.run({}, 6000), 0);
    QVERIFY(run.stop());
}

void TestStartup::argumentsAreLoggedWithSecretsMasked()
{
    const QString url =
        QStringLiteral("kestro-private-mivo://joinmeeting?number=77&pwd=c2VjcmV0&loginToken=tok-4711");
    StartedClient run({kBankEdition, {url}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("UI main kestro-private-mivo")), 15000);
    QVERIFY(run.stop());
    const QString log = client.sdkLog();
    // Finding the number proves that the link was logged at all; without this, an empty log would
    // pass the two checks for secrets below.
    QVERIFY2(log.contains(QLatin1String("number=77")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("c2VjcmV0")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("tok-4711")), qPrintable(log));
    // Log and client folders are the user's alone.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // Three levels are checked: the log file, its folder and the folder above that, reached
    // through "/..". The mask holds only group and other bits, so the owner's own rights may be
    // anything.
    const QFileInfo logFile(client.sdkLogPath());
    QCOMPARE(logFile.permissions() & others, QFile::Permissions());
    QCOMPARE(QFileInfo(logFile.absolutePath()).permissions() & others, QFile::Permissions());
    QCOMPARE(QFileInfo(logFile.absoluteDir().absolutePath() + QStringLiteral("/..")).permissions() & others,
             QFile::Permissions());
}

// Without its SDK the client must report the failed init, stay running, end normally when asked
// and leave no SDK log behind.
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
    // The pattern picks the libraries by their libzk_ prefix, which librtcsdk.so does not have, so
    // it is left out without being named.
    for (const QString& library : built.entryList({QStringLiteral("libzk_*.so")}, QDir::Files))
        QVERIFY(QFile::copy(built.filePath(library), bin.filePath(library)));
    ClientProcess client(home.path());
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The load failure goes to Qt's debug log, which has no SDK log to go to here.
    env.insert(QStringLiteral("ZK_LOG_TO_TERMINAL"), QStringLiteral("1"));
    client.setEnvironment(env);
    QScopedPointer<QProcess> first(client.start({}, copy));
    QString output;
    // readAll hands out only what arrived since the last poll. The pieces are added up in output,
    // so a message split over two reads is still found.
    QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(first->readAll())).contains(QLatin1String("init error - ")),
                             15000);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(terminateClient(first.data()));
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFile::exists(client.sdkLogPath()));
}

// With the argument reboot and no other client running, there is nobody to take over from, so
// start-up must still reach the point where main logs its arguments.
void TestStartup::rebootWithNoPreviousInstanceStartsAtOnce()
{
    StartedClient run({kBankEdition, {QStringLiteral("reboot")}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("UI main reboot")), 15000);
    QVERIFY(run.stop());
}

// Each row expects the same server, the one in force when the link's is not applied. The port row
// fails because 99999 is above 65535, the highest port number; the host row because %20 decodes to
// a blank, which no host name may hold.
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
    const QString url = QStringLiteral("kestro-private-mivo://joinmeeting?number=5&loginToken=t&") + query;
    StartedClient run({kBankEdition, {url}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("UI main kestro-private-mivo")), 15000);
    // The client is stopped without anyone answering a question, so an address applied by then
    // would have been applied without consent.
    QVERIFY(run.stop());
    QVERIFY2(client.sdkLog().contains(QLatin1String("rtcsdk: updateRestServer=") + restServer),
             qPrintable(client.sdkLog()));
    QVERIFY2(!client.sdkLog().contains(QLatin1String("rtcsdk: updateRestServer=bank.example")),
             qPrintable(client.sdkLog()));
}

// Only the bank edition takes a server from a link: elsewhere the link's
// server is neither asked about nor applied.
void TestStartup::launchUrlServerOutsideTheBankEdition()
{
    const QString url = QStringLiteral("kestro-private-mivo://joinmeeting?number=5&accessServer=other.example&httpsPort=8443");
    StartedClient run({QStringLiteral("standard"), {url}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // The login window took the link.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("handleScheme type:2 number:5")), 15000);
    QVERIFY(run.stop());
    const QString log = client.sdkLog();
    // This text would be the trace of a question put to the user. Its absence, together with that
    // of the link's server in the next check, shows that the link's address was left aside
    // altogether.
    QVERIFY2(!log.contains(QLatin1String("waits for the user")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("rtcsdk: updateRestServer=other.example")), qPrintable(log));
}

// The bank's page starts the client with a token: it signs in with it and
// joins the link's meeting, and the sign-in form never shows.
void TestStartup::bankLinkWithTokenJoinsWithoutTheForm()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    StartedClient run(
        {kBankEdition, {QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&loginPath=/login&userToken=standin-user-token-100001")}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // Titles are gathered about every 200 ms during the whole join, because a form that came up
    // and closed again would be missed by a single look at the end.
    QStringList seen;
    QElapsedTimer waited;
    waited.start();
    // The loop ends on the connected call or after 20 seconds and fails nothing itself. The checks
    // come after the screenshot, so there is a picture in both cases.
    while (!client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")) && waited.elapsed() < 20000) {
        seen << _visibleWindowNames();
        QTest::qWait(200);
    }
    const QString log = client.sdkLog();
    _screenshot(QStringLiteral("bank-token-link.png"));
    QVERIFY2(log.contains(QLatin1String("rtcsdk: token login")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("rtcsdk: login accepted, userId=100001")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("rtcsdk: call connected, number=90001")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("standin-user-token-100001")), "the token never reaches a log");
    // One last look, since windows may have changed between the last round and the connected call.
    seen << _visibleWindowNames();
    // The list compares whole titles, so a meeting window, entered as "meeting:视频会议插件", does not
    // count as the sign-in form.
    QVERIFY2(!seen.contains(QStringLiteral("视频会议插件")), qPrintable(seen.join(QLatin1Char('|'))));
    QVERIFY(run.stop());
}

// A token the server refuses must leave some window up, but neither the sign-in form nor an
// attempt to join: the log may hold no makeCall.
void TestStartup::bankLinkWithUnknownTokenShowsTheRefusal()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    StartedClient run({kBankEdition, {QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&loginPath=/login&userToken=forged-token")}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: login refused, error=5705")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!_visibleWindowNames().isEmpty(), 5000);
    _screenshot(QStringLiteral("bank-token-refused.png"));
    QVERIFY(!_visibleWindowNames().contains(QStringLiteral("视频会议插件")));
    QVERIFY(!client.sdkLog().contains(QLatin1String("makeCall")));
    QVERIFY(run.stop());
}

void TestStartup::forwardedLinkJoinsInTheFirstProcess_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("shownWindow");

    // The bank edition shows only its notice; the generic one its sign-in form.
    QTest::newRow("bank notice") << QString() << kBankNotice;
    QTest::newRow("login window") << QStringLiteral("standard") << QStringLiteral("视频会议插件");
}

void TestStartup::forwardedLinkJoinsInTheFirstProcess()
{
    QFETCH(QString, edition);
    QFETCH(QString, shownWindow);

    StartedClient run({edition});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String(" UI main ")), 15000);
    // The link is sent only once the edition's window is up, so the test covers a client that is
    // already waiting for its user, not one still starting.
    QTRY_VERIFY_WITH_TIMEOUT(_visibleWindowNames().contains(shownWindow), 20000);

    QElapsedTimer timer;
    timer.start();
    const QString link =
        QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&loginPath=/login&userToken=standin-user-token-100001");
    QCOMPARE(client.run({link}, 6000), 0);
    QVERIFY(timer.elapsed() < 6000);
    // The call must appear in the log while the first process is still running and the SDK's init
    // is counted once: the link was carried out there and not by the process that brought it.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 20000);
    QCOMPARE(run.process()->state(), QProcess::Running);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);
    // The notice stays above every window and its button quits: the link did
    // what it asked, so it must not stand over the meeting.
    if (shownWindow == kBankNotice) {
        QTRY_VERIFY_WITH_TIMEOUT(!_visibleWindowNames().contains(kBankNotice), 5000);
        _screenshot(QStringLiteral("bank-notice-link.png"));
    }
    QVERIFY(run.stop());
}

void TestStartup::secondStartRaisesAMinimisedWindow()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString title = QStringLiteral("视频会议插件");
    QTRY_VERIFY_WITH_TIMEOUT(_visibleWindowNames().contains(title), 20000);

    // value(0) gives an empty string for an empty list, so a window that has gone fails the next
    // check instead of reading past the end.
    const QString window = ZkX11::visibleWindows(title).value(0);
    QVERIFY(!window.isEmpty());
    // With --sync xdotool returns only after the window is minimised. The wait below then confirms
    // that it left the visible list, or finding it again after the second start would prove
    // nothing.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), window}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!_visibleWindowNames().contains(title), 10000);

    QCOMPARE(client.run({}, 6000), 0);
    QTRY_VERIFY_WITH_TIMEOUT(_visibleWindowNames().contains(title), 10000);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestStartup)
#include "tst_startup_x11.moc"
