#include "support/ClientProcess.h"
#include "support/ScratchMount.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The real client on folders and disks it cannot use as they are: a data
// folder of another user's with a link planted for its log, a read-only home,
// a full one, and one that fills up as it starts. A start the client refuses
// says why in a message box before it exits 1; a client that runs on says in
// its window what it could not save.
class TestFolderProblemsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedStarts_data();
    void refusedStarts();
    void fillingDiskIsToldInTheWindow();
    void deepDataFolderIsToldAtStart();
    void secondStartHandsItsLinkToTheRunningClient();

private:
    static int lightPixels(const QImage& picture);
    static int darkPixels(const QImage& picture);
    static QString _smallWindow(const QStringList& windows);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// Any user but the one the test runs as.
constexpr uid_t kOtherUser = 65534;
} // namespace

void TestFolderProblemsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    if (::geteuid() != 0)
        QSKIP("another user's folder and a small disk of its own take root");
}

int TestFolderProblemsX11::lightPixels(const QImage& picture)
{
    int light = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2)
            light += qGray(picture.pixel(x, y)) > 220 ? 1 : 0;
    }
    return light;
}

int TestFolderProblemsX11::darkPixels(const QImage& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 110 ? 1 : 0;
    }
    return dark;
}

void TestFolderProblemsX11::refusedStarts_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("said");
    QTest::newRow("another user's data folder, a link for its log") << "foreign" << "属于其他用户";
    QTest::newRow("open data folder, another user's link for its log") << "planted" << "不是您的文件";
    QTest::newRow("read-only home") << "read-only" << "磁盘为只读";
    QTest::newRow("full home") << "full" << "磁盘空间已满";
}

void TestFolderProblemsX11::refusedStarts()
{
    QFETCH(QString, problem);
    QFETCH(QString, said);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString victim = root.filePath(QStringLiteral("victim"));
    QFile victimFile(victim);
    QVERIFY(victimFile.open(QIODevice::WriteOnly));
    victimFile.write("the user's own file\n");
    victimFile.close();

    QScopedPointer<ZkTest::ScratchMount> disk;
    if (problem == QLatin1String("read-only") || problem == QLatin1String("full")) {
        disk.reset(new ZkTest::ScratchMount(home, 64, problem == QLatin1String("read-only")));
        if (!disk->mounted())
            QSKIP("no tmpfs can be mounted here");
        if (problem == QLatin1String("full"))
            QVERIFY(disk->fill(0));
    } else {
        const QString data = home + QStringLiteral("/.local/share/mivolane");
        QVERIFY(QDir().mkpath(data + QStringLiteral("/log")));
        const QString link = data + QStringLiteral("/log/rtcsdk.log");
        QVERIFY(QFile::link(victim, link));
        QVERIFY(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser) == 0);
        if (problem == QLatin1String("foreign"))
            QVERIFY(::chown(QFile::encodeName(data).constData(), kOtherUser, kOtherUser) == 0);
        else
            QVERIFY(::chmod(QFile::encodeName(data).constData(), 0777) == 0);
    }

    ClientProcess client(home);
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(client.start({}));
    const QString box = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!box.isEmpty(), "no message box");
    QTest::qWait(500);
    const QRect area = ZkX11::geometry(box);
    QVERIFY(!area.isEmpty());
    // A message box, not the sign-in window: small, white, with its text.
    QVERIFY2(area.width() < 800 && area.height() < 500, qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    ZkX11::screenshot(QStringLiteral("folderproblems-%1.png").arg(problem));
    const QImage picture = ZkX11::grab(area);
    QVERIFY(lightPixels(picture) > picture.width() * picture.height() / 8);
    QVERIFY(darkPixels(picture) > 100);
    QCOMPARE(process->state(), QProcess::Running);

    // Read and dismissed: the start ends with 1.
    QVERIFY(ZkX11::activate(box));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    const QString terminal = QString::fromUtf8(process->readAll());
    QVERIFY2(terminal.contains(said), qPrintable(terminal));

    // Nothing went through the planted link, nothing else was written.
    QVERIFY(victimFile.open(QIODevice::ReadOnly));
    QCOMPARE(victimFile.readAll(), QByteArray("the user's own file\n"));
    if (problem == QLatin1String("foreign") || problem == QLatin1String("planted")) {
        const QDir data(home + QStringLiteral("/.local/share/mivolane"));
        QCOMPARE(data.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"log"}));
    }
}

void TestFolderProblemsX11::fillingDiskIsToldInTheWindow()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    ZkTest::ScratchMount disk(home, 64, false);
    if (!disk.mounted())
        QSKIP("no tmpfs can be mounted here");
    // Room for the instance lock and the installation's settings, and no
    // more: the signed-in user's settings find the disk full.
    QVERIFY(disk.fill(12));

    ClientProcess client(home);
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(client.start({}));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), "no sign-in window");
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), "not signed in");
    // The notice is the small window over the others.
    QString notice;
    QTRY_VERIFY_WITH_TIMEOUT(!(notice = _smallWindow(ZkX11::visibleWindows(kAppTitle))).isEmpty(), 20000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("folderproblems-filling.png"));
    const QImage picture = ZkX11::grab(ZkX11::geometry(notice));
    QVERIFY(lightPixels(picture) > picture.width() * picture.height() / 8);
    QVERIFY(darkPixels(picture) > 100);
    // Told once for each kind of write that failed (the settings, and the
    // remembered account if its save came after the disk filled), and the
    // client runs on.
    QTest::qWait(1500);
    const int shown = ZkX11::visibleWindows(kAppTitle).size();
    QVERIFY2(shown == 2 || shown == 3, qPrintable(QString::number(shown)));
    QTest::qWait(1500);
    QCOMPARE(ZkX11::visibleWindows(kAppTitle).size(), shown);
    QCOMPARE(process->state(), QProcess::Running);
    QVERIFY(terminateClient(process.data()));
}

// The data folder a link into a folder so deep that the database's path
// passes SQLite's limit: said at start over the sign-in window, once, not
// again when the sign-in cannot remember its account; and a later start with
// automatic sign-in on but no account remembered waits for the user.
void TestFolderProblemsX11::deepDataFolderIsToldAtStart()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    QString deep = root.filePath(QStringLiteral("deep"));
    while (deep.size() < 589 - 101)
        deep += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    deep += QLatin1Char('/') + QString(589 - deep.size() - 1, QLatin1Char('e'));
    QCOMPARE(deep.size(), 589);
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.local/share")));
    QVERIFY(QFile::link(deep, home + QStringLiteral("/.local/share/mivolane")));

    ClientProcess client(home);
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(client.start({}));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), "no sign-in window");
    // Before any sign-in.
    QString notice;
    QTRY_VERIFY_WITH_TIMEOUT(!(notice = _smallWindow(ZkX11::visibleWindows(kAppTitle))).isEmpty(), 20000);
    QVERIFY(!client.sdkLog().contains(QStringLiteral("rtcsdk: login account=")));
    QVERIFY(ZkX11::activate(notice));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(_smallWindow(ZkX11::visibleWindows(kAppTitle)).isEmpty(), 10000);

    QVERIFY2(!ZkX11::signInDemo(client, kAppTitle).isEmpty(), "not signed in");
    // The account could not be remembered: written to the log, not told again.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QStringLiteral(" not written: ")) >= 2, 10000);
    QCoreApplication::processEvents();
    QVERIFY(_smallWindow(ZkX11::visibleWindows(kAppTitle)).isEmpty());
    QVERIFY(terminateClient(process.data()));

    const int before = client.sdkLog().count(QStringLiteral("rtcsdk: login account="));
    process.reset(client.start({}));
    QVERIFY2(!ZkX11::waitForOtherWindow(kAppTitle, {}).isEmpty(), "no sign-in window");
    QTRY_VERIFY_WITH_TIMEOUT(!(notice = _smallWindow(ZkX11::visibleWindows(kAppTitle))).isEmpty(), 20000);
    QVERIFY(ZkX11::activate(notice));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(_smallWindow(ZkX11::visibleWindows(kAppTitle)).isEmpty(), 10000);
    QVERIFY2(!ZkX11::signInDemo(client, kAppTitle).isEmpty(), "not signed in");
    const QString log = client.sdkLog();
    QCOMPARE(log.count(QStringLiteral("rtcsdk: login account=")), before + 1);
    QVERIFY2(!log.contains(QStringLiteral("rtcsdk: login account= without a password")), qPrintable(log.right(2000)));
    QVERIFY(terminateClient(process.data()));
}

void TestFolderProblemsX11::secondStartHandsItsLinkToTheRunningClient()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    ClientProcess client(home);
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> running(client.start({}));
    // The client listens for later starts before it shows its first window.
    QVERIFY2(!ZkX11::waitForOtherWindow(kAppTitle, {}).isEmpty(), "no sign-in window");

    // The data folder now fails the check of a start (here: another user's).
    const QByteArray data = QFile::encodeName(home + QStringLiteral("/.local/share/mivolane"));
    QVERIFY(::chown(data.constData(), kOtherUser, kOtherUser) == 0);
    const QString link = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001");
    QScopedPointer<QProcess> second(client.start({link}));
    const bool ended = second->waitForFinished(20000);
    const QString terminal = QString::fromUtf8(second->readAll());
    QVERIFY2(ended, qPrintable(terminal));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(!terminal.contains(QStringLiteral("属于其他用户")), qPrintable(terminal));
    // The running client follows the link as its own.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("handleScheme type:2 number:90001")), 15000);
    QVERIFY(::chown(data.constData(), ::geteuid(), ::getegid()) == 0);
    QCOMPARE(running->state(), QProcess::Running);
    QVERIFY(terminateClient(running.data()));
}

QString TestFolderProblemsX11::_smallWindow(const QStringList& windows)
{
    for (const QString& window : windows) {
        const QRect area = ZkX11::geometry(window);
        if (!area.isEmpty() && area.width() < 800 && area.height() < 400)
            return window;
    }
    return QString();
}

ZK_TEST_MAIN(TestFolderProblemsX11)
#include "tst_folderproblems_x11.moc"
