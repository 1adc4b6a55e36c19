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
};

void TestSwappedLibrary::refusedAndRestarted_data()
{
    QTest::addColumn<QString>("swapped");
    // The bank edition loads the in-meeting features' library at start for its notice.
    QTest::newRow("the library itself") << QStringLiteral("libzk_features.so");
    // One it needs that the client has not loaded yet.
    QTest::newRow("a library it needs") << QStringLiteral("libzk_web.so");
}

void TestSwappedLibrary::refusedAndRestarted()
{
    QFETCH(QString, swapped);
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
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("libzk_features.so refused: %1").arg(swapped)),
                             10000);
    // Nothing of the refused build was mapped into the process.
    const QString maps = mappedFiles(process->processId());
    QVERIFY(!maps.isEmpty());
    QVERIFY2(!maps.contains(tree.filePath(QStringLiteral("libzk_features.so"))), "the features library loaded");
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

ZK_TEST_MAIN(TestSwappedLibrary)
#include "tst_swappedlibrary_x11.moc"
