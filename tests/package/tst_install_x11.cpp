#include "PackageClient.h"
#include "PackageTools.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QIcon>
#include <QPainter>
#include <QtTest>

// The package installed into a throwaway root, used as a user would: the
// installed client starts with the package's icon and signs in against its
// own stand-in, and the menu entry makes the browser's links reach it,
// whether it runs already or not.
class TestPackageInstallX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithItsIconAndSignsIn();
    void linkReachesTheInstalledClient_data();
    void linkReachesTheInstalledClient();

private:
    QProcess* _xdgOpen(const ClientProcess& client, const QString& link) const;

    QScopedPointer<PackageTools::ThrowawayRoot> m_root;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kLink = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001");
const QString kConnected = QStringLiteral("rtcsdk: call connected, number=90001");

// Share of pixels whose channels all lie within 8 of the expected picture's.
double matchingShare(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size() || shown.isNull())
        return 0;
    int matching = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // Fully transparent pixels match whatever colour they carry.
            const bool clear = qAlpha(a) == 0 && qAlpha(b) == 0;
            matching += clear || (qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
                                  qAbs(qBlue(a) - qBlue(b)) <= 8 && qAbs(qAlpha(a) - qAlpha(b)) <= 8);
        }
    return double(matching) / (shown.width() * shown.height());
}
} // namespace

void TestPackageInstallX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    const QString deb = PackageTools::builtPackage();
    QVERIFY2(!deb.isEmpty(), "no package in build/package: package.build makes it");
    m_root.reset(new PackageTools::ThrowawayRoot);
    QString output;
    QVERIFY2(m_root->install(deb, &output) == 0, qPrintable(output));
}

void TestPackageInstallX11::startsWithItsIconAndSignsIn()
{
    QTemporaryDir home;
    ClientProcess client = PackageClient::client(home.path());
    QScopedPointer<QProcess> process(client.start({}, m_root->clientPath()));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), qPrintable(QString::fromUtf8(process->readAll())));

    // The window's icon is the package's, drawn at the sizes the window
    // manager asks for (scaled with the screen).
    const QString svg = m_root->path() + PackageTools::kInstallRoot +
                        QStringLiteral("/entries/icons/hicolor/scalable/apps/com.mivolane.linuxclient.svg");
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT(!(shown = PackageClient::windowIcon(login)).isNull(), 10000);
    QVERIFY2(shown.width() >= 64, qPrintable(QString::number(shown.width())));
    QImage drawn(shown.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    QIcon(svg).paint(&painter, drawn.rect());
    painter.end();
    const QImage expected = drawn.convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(matchingShare(shown, expected) > 0.98, qPrintable(QString::number(matchingShare(shown, expected))));

    // Docks group the window under the menu entry by its class.
    const QHash<QString, QString> entry = PackageTools::desktopEntry(
        m_root->path() + QStringLiteral("/usr/share/applications/com.mivolane.linuxclient.desktop"));
    QCOMPARE(PackageClient::windowClass(login), entry.value(QStringLiteral("StartupWMClass")));

    // Everything of ours comes from the installed tree, the stand-in included,
    // and it reads its scenario beside itself.
    const QStringList loaded = PackageClient::loadedLibraries(process->processId());
    const QString files = QFileInfo(m_root->filesPath()).canonicalFilePath() + QStringLiteral("/bin/");
    QVERIFY2(loaded.contains(files + QStringLiteral("libzk_login.so")), qPrintable(loaded.join(QLatin1Char('\n'))));
    for (const QString& library : loaded)
        QVERIFY2(library.startsWith(files), qPrintable(library));
    QVERIFY(loaded.contains(files + QStringLiteral("librtcsdk.so")));

    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString log = client.sdkLog();
    QVERIFY(log.contains(QStringLiteral("rtcsdk: scenario=") + files + QStringLiteral("rtcsdk-scenario.json")));
    QVERIFY(log.contains(QLatin1String("login accepted")));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("package-installed-home.png"));
    QVERIFY(terminateClient(process.data()));
}

QProcess* TestPackageInstallX11::_xdgOpen(const ClientProcess& client, const QString& link) const
{
    // The root's menu entry is the only one xdg-open sees, and its command is
    // the root's /usr/bin/mivolane; a desktop session's own opener is not asked.
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("XDG_DATA_DIRS"), m_root->path() + QStringLiteral("/usr/share"));
    env.insert(QStringLiteral("PATH"), m_root->path() + QStringLiteral("/usr/bin:") + env.value(QStringLiteral("PATH")));
    for (const char* session : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                "XDG_SESSION_DESKTOP", "BROWSER"})
        env.remove(QString::fromLatin1(session));
    auto* opener = new QProcess;
    opener->setProcessEnvironment(env);
    opener->setProcessChannelMode(QProcess::MergedChannels);
    opener->start(QStringLiteral("xdg-open"), {link});
    opener->waitForStarted();
    return opener;
}

void TestPackageInstallX11::linkReachesTheInstalledClient_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("starts the client") << false;
    QTest::newRow("reaches the running client") << true;
}

void TestPackageInstallX11::linkReachesTheInstalledClient()
{
    QFETCH(bool, running);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty(), "xdg-utils is not installed");
    QTemporaryDir home;
    ClientProcess client = PackageClient::client(home.path());
    QScopedPointer<QProcess> process;
    if (running) {
        process.reset(client.start({}, m_root->clientPath()));
        QVERIFY(!ZkX11::waitForOtherWindow(kAppTitle, {}).isEmpty());
    }

    QScopedPointer<QProcess> opener(_xdgOpen(client, kLink));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(kConnected), qPrintable(client.sdkLog().right(3000)), 40000);
    QTest::qWait(1500);
    ZkX11::screenshot(running ? QStringLiteral("package-link-running.png") : QStringLiteral("package-link-started.png"));
    const QList<qint64> clients = PackageClient::processesOf(m_root->clientPath());
    QCOMPARE(clients.size(), 1);
    if (running) {
        // The second start forwarded the link and ended; the first joined.
        QCOMPARE(clients.first(), process->processId());
        QTRY_VERIFY_WITH_TIMEOUT(opener->state() == QProcess::NotRunning, 20000);
        QCOMPARE(opener->exitCode(), 0);
        QVERIFY(terminateClient(process.data()));
    } else {
        // xdg-open waits for the client it started.
        QCOMPARE(opener->state(), QProcess::Running);
        PackageClient::terminate(m_root->clientPath());
        QVERIFY(opener->waitForFinished(20000));
    }
}

ZK_TEST_MAIN(TestPackageInstallX11)
#include "tst_install_x11.moc"
