/*
 * Takes the packaged client through an upgrade by way of its X11 windows, with a small HTTP server
 * in the test process handing out the new package. initTestCase() prepares what the two tests
 * share: both package paths and versions, the listening page and the helper script. Each test
 * installs the current build in its own root, writes a scenario offering the next one, and starts
 * the client with environment variables that point to scenario and helper. Progress is then read
 * from the client's log, its windows and the files left on disk. The scenario holds the page's
 * address, so the page must listen before one is written.
 */
#include "PackageClient.h"
#include "PackageTools.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtTest>

// One file on an HTTP page of the loopback interface: the service's download
// page that the stand-in fetches the upgrade from.
class LoopbackPage : public QObject
{
    Q_OBJECT

public:
    // Port 0 lets the system pick a free port, so address() is usable only after this has returned
    // true.
    bool serve(const QString& file)
    {
        m_file = file;
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackPage::_onConnection);
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    // Only the base name goes into the URL: a package at /tmp/a/x.deb is offered under the path
    // /linux/x.deb.
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1/linux/%2").arg(m_server.serverPort()).arg(QFileInfo(m_file).fileName());
    }
    // Counts answers that carried the file, not 404s, over the whole program; compare it with an
    // earlier reading.
    int requests() const { return m_requests; }

private:
    void _onConnection()
    {
        // One newConnection signal can stand for several waiting sockets, so the queue is drained
        // until it gives null.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // The server owns its sockets; without this they would pile up until the server is
            // destroyed.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // A request can arrive in pieces. peek() leaves the bytes in place, so the next
                // readyRead sees them again with the new ones, until the blank line that ends the
                // headers is there.
                if (!socket->peek(4096).contains("\r\n\r\n"))
                    return;
                const QByteArray request = socket->readAll();
                QFile file(m_file);
                // The trailing space makes the whole path count: a request for x.deb.sig doesn't
                // pass as one for x.deb.
                const QByteArray wanted = "GET " + QUrl(address()).path().toUtf8() + " ";
                if (!request.startsWith(wanted) || !file.open(QIODevice::ReadOnly)) {
                    socket->write("HTTP/1.0 404 Not Found\r\n\r\n");
                } else {
                    ++m_requests;
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: application/vnd.debian.binary-package\r\n\r\n");
                    socket->write(file.readAll());
                }
                // No Content-Length was sent, so the close marks the end of the body.
                // disconnectFromHost() first lets the written bytes go out.
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    QString m_file;
    int m_requests = 0;
};

// The client's own upgrade road between two builds of its package: version N
// installed in a throwaway root is offered N+1 by the stand-in, downloads it,
// checks it and installs it through its elevation helper (here a program that
// runs dpkg in that root); started again it is N+1. A damaged N+1 is never
// installed and N goes on running.
class TestPackageUpgradeX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void upgradesToTheNextVersion();
    void damagedPackageIsRefused();

private:
    QString _scenario(const PackageTools::ThrowawayRoot& root, bool corrupt);
    ClientProcess _client(const QString& home, const PackageTools::ThrowawayRoot& root, const QString& scenario) const;
    // Where the elevation helper records what it was asked to run for this root.
    QString _argvPath(const PackageTools::ThrowawayRoot& root) const
    {
        // Named after the root's directory, so each root has its own record, and a missing file
        // means that the helper was not run for it.
        return m_work.filePath(QFileInfo(root.path()).fileName() + QStringLiteral(".argv"));
    }

    QTemporaryDir m_work;
    QString m_current;
    QString m_next;
    QString m_currentVersion;
    QString m_nextVersion;
    QString m_helper;
    LoopbackPage m_page;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// The banner's text in the home window's designed 1006x572 coordinates.
const QPointF kBannerText(676, 39);

// x and y are fractions of the window's size, cut to whole pixels: 0.25 of a window 401 wide is
// pixel 100. An empty geometry or a failed step gives false, and the later steps are left out.
bool clickAt(const QString& window, double x, double y)
{
    const QRect frame = ZkX11::geometry(window);
    return !frame.isEmpty() && ZkX11::activate(window) &&
           ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                           QString::number(int(frame.width() * x)), QString::number(int(frame.height() * y)),
                           QStringLiteral("click"), QStringLiteral("1")});
}

// `from` is the log's size at an earlier moment, so lines of a previous run can't meet or spoil a
// check on the present one.
QString logSince(const ClientProcess& client, int from)
{
    return client.sdkLog().mid(from);
}
} // namespace

void TestPackageUpgradeX11::initTestCase()
{
    // A skip in initTestCase() skips both tests.
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    m_current = PackageTools::builtPackage();
    m_next = PackageTools::builtPackage(true);
    QVERIFY2(!m_current.isEmpty() && !m_next.isEmpty(), "package.build and package.build_next make the packages");
    m_currentVersion = PackageTools::field(m_current, QStringLiteral("Version"));
    m_nextVersion = PackageTools::field(m_next, QStringLiteral("Version"));
    QVERIFY(m_page.serve(m_next));
    // dpkg exits with 0 when the relation holds. Its own ordering decides, in which 1.10 is newer
    // than 1.9.
    QCOMPARE(PackageTools::run(QStringLiteral("dpkg"),
                               {QStringLiteral("--compare-versions"), m_nextVersion, QStringLiteral("gt"), m_currentVersion}),
             0);

    // The elevation helper asks no one: it records what it was asked and runs
    // exactly that installer command into the test's root.
    m_helper = m_work.filePath(QStringLiteral("elevate"));
    QFile helper(m_helper);
    QVERIFY(helper.open(QIODevice::WriteOnly));
    // The arguments are recorded one per line before they are checked, so a wrong call leaves a
    // record too and then ends with 127. exec hands dpkg's exit code straight to the caller.
    // --force-not-root and --force-script-chrootless let an ordinary user install into the root
    // without chroot.
    helper.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" > \"$ZK_TEST_ARGV\"\n"
                 "[ \"$1\" = /usr/bin/dpkg ] && [ \"$2\" = -i ] && [ $# -eq 3 ] || exit 127\n"
                 "exec \"$1\" --root=\"$ZK_TEST_ROOT\" --force-script-chrootless --force-depends --force-not-root "
                 "--force-bad-path --log=/dev/null -i \"$3\"\n");
    // Linux refuses to execute a file that is still open for writing.
    helper.close();
    QVERIFY(helper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Changes only the upgrade, connectionDrops and reminders entries of the installed scenario and
// writes the result to the work directory. Returns its path, or an empty string when a file can't
// be opened.
QString TestPackageUpgradeX11::_scenario(const PackageTools::ThrowawayRoot& root, bool corrupt)
{
    // The installed stand-in's own scenario, with an upgrade answer offering N+1.
    QFile installed(root.filesPath() + QStringLiteral("/bin/rtcsdk-scenario.json"));
    if (!installed.open(QIODevice::ReadOnly))
        return {};
    QJsonObject scenario = QJsonDocument::fromJson(installed.readAll()).object();
    QJsonObject upgrade;
    upgrade.insert(QStringLiteral("version"), m_nextVersion);
    upgrade.insert(QStringLiteral("releaseNote"), QStringLiteral("1. 更稳定的会议"));
    upgrade.insert(QStringLiteral("packageName"), QFileInfo(m_next).fileName());
    upgrade.insert(QStringLiteral("package"), m_page.address());
    QFile next(m_next);
    if (!next.open(QIODevice::ReadOnly))
        return {};
    // The sum is that of the good package even when `corrupt` is set, so a download damaged on its
    // way can't match it.
    upgrade.insert(QStringLiteral("md5"),
                   QString::fromLatin1(QCryptographicHash::hash(next.readAll(), QCryptographicHash::Md5).toHex()));
    upgrade.insert(QStringLiteral("chunks"), 5);
    upgrade.insert(QStringLiteral("chunkMs"), 100);
    upgrade.insert(QStringLiteral("corrupt"), corrupt);
    scenario.insert(QStringLiteral("upgrade"), upgrade);
    // The banner takes its face when the connection comes back; the first two
    // losses after start-up are swallowed.
    QJsonArray drops;
    // Three drops, the last of which brings out the banner. Both tests wait for exactly three
    // "connection back" lines, so change the number in all three places.
    for (const auto& [at, down] : {std::pair<int, int>{1500, 200}, {2500, 200}, {5000, 500}})
        drops.append(QJsonObject{{QStringLiteral("atMs"), at}, {QStringLiteral("downMs"), down}});
    scenario.insert(QStringLiteral("connectionDrops"), drops);
    scenario.remove(QStringLiteral("reminders"));
    const QString path = m_work.filePath(QFileInfo(root.path()).fileName() + QStringLiteral(".scenario.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QJsonDocument(scenario).toJson());
    return path;
}

ClientProcess TestPackageUpgradeX11::_client(const QString& home, const PackageTools::ThrowawayRoot& root,
                                             const QString& scenario) const
{
    ClientProcess client = PackageClient::client(home);
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("ZK_RTCSDK_SCENARIO"), scenario);
    env.insert(QStringLiteral("ZK_ELEVATION_PROGRAM"), m_helper);
    // The helper script reads this and the next variable. The test never starts the helper itself,
    // so they reach it through the client's environment.
    env.insert(QStringLiteral("ZK_TEST_ROOT"), root.path());
    env.insert(QStringLiteral("ZK_TEST_ARGV"), _argvPath(root));
    client.setEnvironment(env);
    return client;
}

void TestPackageUpgradeX11::upgradesToTheNextVersion()
{
    PackageTools::ThrowawayRoot root;
    QString output;
    QVERIFY2(root.install(m_current, &output) == 0, qPrintable(output));
    const QString scenario = _scenario(root, false);
    QVERIFY(!scenario.isEmpty());
    QTemporaryDir home;
    ClientProcess client = _client(home.path(), root, scenario);
    // Both tests fetch from the same page, so the count is compared with its value before this
    // client starts.
    const int fetched = m_page.requests();
    // If a check fails and returns early, destroying the QProcess also kills the client.
    QScopedPointer<QProcess> process(client.start({}, root.clientPath()));

    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(client.sdkLog().contains(QStringLiteral("rtcsdk: version=") + m_currentVersion));
    const QString packagePath =
        home.path() + QStringLiteral("/.local/share/mivolane/app/") + QFileInfo(m_next).fileName();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("upgradeDownload finished code=0")), 60000);
    QCOMPARE(m_page.requests(), fetched + 1);
    QVERIFY(QFile::exists(packagePath));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: connection back")) == 3, 20000);
    // The log line can come before the banner is drawn, and the click below aims at a fixed spot.
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("package-upgrade-banner.png"));

    // 676 / 1006 is about 0.672 and 39 / 572 about 0.068, so the click follows the window's real
    // size.
    QVERIFY(clickAt(homeWindow, kBannerText.x() / 1006.0, kBannerText.y() / 572.0));
    const QString detail = ZkX11::waitForOtherWindow(QStringLiteral("检查升级"), {});
    QVERIFY2(!detail.isEmpty(), "the banner opened no upgrade details");
    QTest::qWait(500);
    // "立即更新" is the right-hand button of the two at the foot of the dialog.
    QVERIFY(clickAt(detail, 0.876, 0.86));
    // This window is the sign that installing is over; the record, the version and the removed
    // download are checked only after it.
    const QString quitHint = ZkX11::waitForOtherWindow(QStringLiteral("^确认$"), {});
    QVERIFY2(!quitHint.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("package-upgrade-installed.png"));

    // Installed through the helper, exactly as asked, into the root.
    QFile argv(_argvPath(root));
    QVERIFY(argv.open(QIODevice::ReadOnly));
    // The helper gets a path with symbolic links resolved. The home directory is resolved here
    // instead of the package, because canonicalFilePath() is empty for a file that is gone.
    const QString installedFrom = QFileInfo(home.path()).canonicalFilePath() +
                                  QStringLiteral("/.local/share/mivolane/app/") + QFileInfo(m_next).fileName();
    QCOMPARE(QString::fromUtf8(argv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({QStringLiteral("/usr/bin/dpkg"), QStringLiteral("-i"), installedFrom}));
    QCOMPARE(root.installedVersion(), m_nextVersion);
    QVERIFY(!QFile::exists(packagePath));
    QVERIFY(clickAt(quitHint, 0.81, 0.84));
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitCode(), 0);

    // Started again, the installed client is N+1, and the service's offer of
    // N+1 is now its own version.
    const int before = client.sdkLog().size();
    process.reset(client.start({}, root.clientPath()));
    QVERIFY(!ZkX11::signInDemo(client, kAppTitle).isEmpty());
    QVERIFY2(logSince(client, before).contains(QStringLiteral("rtcsdk: version=") + m_nextVersion),
             qPrintable(logSince(client, before)));
    QTRY_VERIFY_WITH_TIMEOUT(logSince(client, before).contains(QLatin1String("not need update")), 20000);
    // Checked after the "not need update" line, when the client has made its decision; earlier, a
    // missing download would prove nothing.
    QVERIFY(!logSince(client, before).contains(QLatin1String("upgradeDownload")));
    QVERIFY(terminateClient(process.data()));
}

void TestPackageUpgradeX11::damagedPackageIsRefused()
{
    PackageTools::ThrowawayRoot root;
    QString output;
    QVERIFY2(root.install(m_current, &output) == 0, qPrintable(output));
    const QString scenario = _scenario(root, true);
    QVERIFY(!scenario.isEmpty());
    QTemporaryDir home;
    ClientProcess client = _client(home.path(), root, scenario);
    QScopedPointer<QProcess> process(client.start({}, root.clientPath()));
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("upgradeDownload finished code=0")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: connection back")) == 3, 20000);
    // Leaves time for a wrong offer to show up before its absence is checked.
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("package-upgrade-damaged.png"));

    // The damaged download is not offered for installation, nothing reached
    // the installer, and N runs on.
    QVERIFY2(client.sdkLog().contains(QLatin1String("fileExist:1, md5:0")), qPrintable(client.sdkLog().right(3000)));
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("^确认$")).isEmpty());
    // The helper records even a call that it turns down, so no file means no call at all.
    QVERIFY(!QFile::exists(_argvPath(root)));
    QCOMPARE(root.installedVersion(), m_currentVersion);
    QCOMPARE(process->state(), QProcess::Running);
    QVERIFY(ZkX11::visibleWindows(kAppTitle).contains(homeWindow));
    QVERIFY(terminateClient(process.data()));
}

ZK_TEST_MAIN(TestPackageUpgradeX11)
#include "tst_upgrade_x11.moc"
