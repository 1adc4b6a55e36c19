#include "support/ClientProcess.h"
#include "support/CopiedClientTree.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ZkBuildIdentity.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
const QString kNoticeTitle = QStringLiteral("客户端版本已变更");

QString mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

// The processes running the program of the copied tree.
QList<qint64> runsOf(const QString& program)
{
    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == program)
            pids << pid;
    }
    return pids;
}
} // namespace

// A package upgraded under a running client: a copied program folder whose
// library, loaded late, is of another build. The client refuses it before
// anything of it runs, tells the user to restart, and restarts on the button.
// (The new run starts as a restart does, with the login window; the swapped
// library is met again only when it is needed.)
class TestSwappedLibrary : public QObject
{
    Q_OBJECT

private slots:
    void refusedAndRestarted_data();
    void refusedAndRestarted();
    void goneLibraryLeavesTheCallFirst();
    void requestsWhileTheNoticeIsUp_data();
    void requestsWhileTheNoticeIsUp();
};

void TestSwappedLibrary::refusedAndRestarted_data()
{
    QTest::addColumn<QString>("swapped");
    QTest::addColumn<QString>("loaded");
    // The bank edition loads the in-meeting features' library at start for its notice.
    QTest::newRow("the library itself") << QStringLiteral("libzk_features.so") << QStringLiteral("libzk_features.so");
    // The web pages' library, which every edition loads at start (the
    // features' library needs it too).
    QTest::newRow("the pages' library") << QStringLiteral("libzk_web.so") << QStringLiteral("libzk_web.so");
}

void TestSwappedLibrary::refusedAndRestarted()
{
    QFETCH(QString, swapped);
    QFETCH(QString, loaded);
    QTemporaryDir tree;
    QTemporaryDir home;
    QVERIFY(CopiedClientTree::copy(tree.path()));
    QVERIFY(CopiedClientTree::giveOtherBuild(tree.filePath(swapped), ZkBuildIdentity::own()));

    const QString program = tree.filePath(QStringLiteral("mivolane"));
    // Whatever the outcome, no run of the copied client outlives the case.
    const auto cleanup = qScopeGuard([program] {
        for (const qint64 pid : runsOf(program))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    });

    ClientProcess client(home.path());
    QProcessEnvironment environment = client.environment();
    // The bank edition, as the build ships it.
    environment.remove(QStringLiteral("ZK_EDITION"));
    client.setEnvironment(environment);
    QScopedPointer<QProcess> process(client.start({}, program));
    QVERIFY(process->waitForStarted());

    QString notice;
    for (int i = 0; i < 300 && notice.isEmpty() && process->state() == QProcess::Running; ++i) {
        const QStringList windows = ZkX11::visibleWindows(kNoticeTitle);
        if (!windows.isEmpty())
            notice = windows.first();
        else
            QTest::qWait(100);
    }
    QVERIFY2(!notice.isEmpty(), qPrintable(QString::fromUtf8(process->readAll())));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("%1 refused: %2").arg(loaded, swapped)), 10000);
    // Nothing of the refused build was mapped into the process.
    const QString maps = mappedFiles(process->processId());
    QVERIFY(!maps.isEmpty());
    QVERIFY2(!maps.contains(tree.filePath(loaded)), "the refused library loaded");
    QVERIFY2(!maps.contains(tree.filePath(swapped)), "the other build's library loaded");

    // The notice is on the screen: its card holds text and a button.
    QVERIFY(ZkX11::activate(notice));
    const QRect area = ZkX11::geometry(notice);
    QVERIFY(area.width() > 100 && area.height() > 50);
    const QImage picture = ZkX11::grab(area).convertToFormat(QImage::Format_RGB32);
    const QRgb background = picture.pixel(picture.width() / 2, 2);
    int other = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            other += picture.pixel(x, y) != background;
    }
    QVERIFY2(other > 200, qPrintable(QString::number(other)));
    ZkX11::screenshot(QStringLiteral("swapped-library-notice.png"));

    // The package replaced the program too (a new file, the old one deleted
    // while it runs). The restart button (the default one) ends this run and
    // starts the client again from the same path.
    QVERIFY(QFile::remove(program));
    QVERIFY(QFile::copy(ClientProcess::clientPath(), program));
    QVERIFY(QFile::setPermissions(program, QFile(ClientProcess::clientPath()).permissions()));
    QVERIFY(ZkX11::activate(notice));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    // The new run may wait out its check for the old one before it starts its service.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: init")) == 2, 70000);
    QCOMPARE(runsOf(program).size(), 1);
    QVERIFY(runsOf(program).first() != process->processId());
}

// A downgrade (or an upgrade) took the meeting window's library away under a
// signed-in client: joining a meeting meets it gone. One notice, the call
// left before the run ends, and the restart the user chose.
void TestSwappedLibrary::goneLibraryLeavesTheCallFirst()
{
    const QString appTitle = QStringLiteral("视频会议插件");
    QTemporaryDir tree;
    QTemporaryDir home;
    QVERIFY(CopiedClientTree::copy(tree.path()));
    const QString program = tree.filePath(QStringLiteral("mivolane"));
    const auto cleanup = qScopeGuard([program] {
        for (const qint64 pid : runsOf(program))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    });

    ClientProcess client(home.path());
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(client.start({}, program));
    QVERIFY(process->waitForStarted());
    const QString homeWindow = ZkX11::signInDemo(client, appTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog().right(3000)));

    QVERIFY(QFile::remove(tree.filePath(QStringLiteral("libzk_meeting.so"))));
    ZkX11::callFromHome(client, homeWindow, appTitle, QStringLiteral("90001"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("libzk_meeting.so (missing)")), 30000);
    QString notice;
    for (int i = 0; i < 300 && notice.isEmpty() && process->state() == QProcess::Running; ++i) {
        const QStringList windows = ZkX11::visibleWindows(kNoticeTitle);
        if (!windows.isEmpty())
            notice = windows.first();
        else
            QTest::qWait(100);
    }
    QVERIFY2(!notice.isEmpty(), qPrintable(QString::fromUtf8(process->readAll())));
    QCOMPARE(ZkX11::visibleWindows(kNoticeTitle).size(), 1);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: dropCall")), 0);
    ZkX11::screenshot(QStringLiteral("gone-library-notice.png"));

    // The library is back (the package finished): the restart runs whole.
    QVERIFY(QFile::copy(QDir(ZkTest::binDir()).filePath(QStringLiteral("libzk_meeting.so")),
                        tree.filePath(QStringLiteral("libzk_meeting.so"))));
    QVERIFY(ZkX11::activate(notice));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    const QString log = client.sdkLog();
    const int refused = log.indexOf(QLatin1String("libzk_meeting.so (missing)"));
    const int left = log.indexOf(QLatin1String("rtcsdk: dropCall"), refused);
    QVERIFY2(left > refused, "the call was not left");
    QVERIFY(log.indexOf(QLatin1String("rtcsdk: shutdown"), left) > left);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: init")) == 2, 70000);
}

void TestSwappedLibrary::requestsWhileTheNoticeIsUp_data()
{
    QTest::addColumn<bool>("duringSignIn");
    QTest::addColumn<bool>("restart");
    // The meeting window's library gone: the first link's meeting brings the
    // notice up, and a second link comes while it is.
    QTest::newRow("link twice, 重新启动") << false << true;
    QTest::newRow("link twice, SIGTERM") << false << false;
    // Every library of another build: signing in brings the notice up, and a link comes.
    QTest::newRow("link during the sign-in's notice, 重新启动") << true << true;
    QTest::newRow("link during the sign-in's notice, SIGTERM") << true << false;
}

// Whatever else is asked of the client while the notice is up is answered by
// the notice: it keeps answering clicks, keys and the window manager, and the
// client ends on its button or on SIGTERM.
void TestSwappedLibrary::requestsWhileTheNoticeIsUp()
{
    QFETCH(bool, duringSignIn);
    QFETCH(bool, restart);
    const QString appTitle = QStringLiteral("视频会议插件");
    const QString link = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001");
    QTemporaryDir tree;
    QTemporaryDir home;
    QVERIFY(CopiedClientTree::copy(tree.path()));
    const QString program = tree.filePath(QStringLiteral("mivolane"));
    const auto cleanup = qScopeGuard([program] {
        for (const qint64 pid : runsOf(program))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    });

    ClientProcess client(home.path());
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(client.start({}, program));
    QVERIFY(process->waitForStarted());
    QString notice;
    if (duringSignIn) {
        QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(appTitle).isEmpty(), 30000);
        // As a package does: new files put in place, the running client's left as they were.
        for (const QString& name : QDir(tree.path()).entryList({QStringLiteral("libzk_*.so")}, QDir::Files)) {
            const QString swapped = tree.filePath(name + QStringLiteral(".new"));
            QVERIFY(QFile::copy(tree.filePath(name), swapped));
            QVERIFY(CopiedClientTree::giveOtherBuild(swapped, ZkBuildIdentity::own()));
            QVERIFY(::rename(qPrintable(swapped), qPrintable(tree.filePath(name))) == 0);
        }
        // The window that comes after the login window's is the notice.
        notice = ZkX11::signInDemo(client, appTitle + QStringLiteral("|") + kNoticeTitle);
        QVERIFY2(ZkX11::visibleWindows(kNoticeTitle).contains(notice), qPrintable(client.sdkLog().right(3000)));
        QCOMPARE(client.run({link}, 20000), 0);
    } else {
        QVERIFY(!ZkX11::signInDemo(client, appTitle).isEmpty());
        QVERIFY(QFile::remove(tree.filePath(QStringLiteral("libzk_meeting.so"))));
        QCOMPARE(client.run({link}, 20000), 0);
        notice = ZkX11::waitForOtherWindow(kNoticeTitle, {});
        QVERIFY2(!notice.isEmpty(), qPrintable(client.sdkLog().right(3000)));
        QCOMPARE(client.run({link}, 20000), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("single instance: _read took a message: ") + link), 10000);
    // Longer than a link waits before the client follows it.
    QTest::qWait(1500);
    QCOMPARE(ZkX11::visibleWindows(kNoticeTitle), QStringList{notice});
    QVERIFY2(ZkX11::pingMs(notice, 5000) >= 0, "the client does not answer");
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: makeCall")));
    ZkX11::screenshot(QStringLiteral("notice-answers-requests.png"));

    if (restart) {
        QVERIFY(ZkX11::activate(notice));
        QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    } else {
        ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    }
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    if (restart)
        QTRY_VERIFY_WITH_TIMEOUT(!runsOf(program).isEmpty(), 10000);
    else
        QVERIFY(runsOf(program).isEmpty());
}

ZK_TEST_MAIN(TestSwappedLibrary)
#include "tst_swappedlibrary_x11.moc"
