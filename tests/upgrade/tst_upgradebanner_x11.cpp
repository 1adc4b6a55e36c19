#include "UpgradeTestPackages.h"
#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "upgrade/ZkUpgradePackage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// A new user's whole upgrade road on the real client: the package arrives in
// the background after sign-in, the home window's banner offers it, the
// details install it through the elevation helper, and the client quits with
// a quiet log.
class TestUpgradeBannerX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bannerInstallsThePackageAndQuits();

private:
    QTemporaryDir m_work;
    QJsonObject m_scenario;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kPackageFile = QStringLiteral("mivolane_103.9.1.deb");
// The banner's text in the home window's designed 1006x572 coordinates.
const QPointF kBannerText(676, 39);

// Clicks at a point given as fractions of a window's outer size.
bool clickAt(const QString& window, double x, double y)
{
    const QRect frame = ZkX11::geometry(window);
    return !frame.isEmpty() && ZkX11::activate(window)
           && ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                              QString::number(int(frame.width() * x)), QString::number(int(frame.height() * y)),
                              QStringLiteral("click"), QStringLiteral("1")});
}
} // namespace

void TestUpgradeBannerX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    const QString package =
        UpgradeTestPackages::build(m_work.path(), kPackageFile, ZkUpgradePackage::clientPackageName(), "103.9.1");
    QVERIFY(!package.isEmpty());

    QJsonObject scenario = StartedClient::shippedScenario();
    QVERIFY(!scenario.isEmpty());
    QJsonObject upgrade;
    upgrade.insert(QStringLiteral("version"), QStringLiteral("103.9.1"));
    upgrade.insert(QStringLiteral("releaseNote"), QStringLiteral("1. 更稳定的会议"));
    upgrade.insert(QStringLiteral("packageName"), kPackageFile);
    upgrade.insert(QStringLiteral("package"), package);
    upgrade.insert(QStringLiteral("chunks"), 3);
    upgrade.insert(QStringLiteral("chunkMs"), 100);
    scenario.insert(QStringLiteral("upgrade"), upgrade);
    // The banner takes its face when the connection comes back; the first two
    // losses after start-up are swallowed.
    QJsonArray drops;
    for (const auto& [at, down] : {std::pair<int, int>{1500, 200}, {2500, 200}, {5000, 500}})
        drops.append(QJsonObject{{QStringLiteral("atMs"), at}, {QStringLiteral("downMs"), down}});
    scenario.insert(QStringLiteral("connectionDrops"), drops);
    scenario.remove(QStringLiteral("reminders"));
    m_scenario = scenario;
}

void TestUpgradeBannerX11::bannerInstallsThePackageAndQuits()
{
    const QString elevation = m_work.filePath(QStringLiteral("elevation"));
    UpgradeTestPackages::installFakeElevation(elevation, "dpkg");
    StartedClient::Options options;
    options.scenarioBase = m_scenario;
    options.environment.insert(QStringLiteral("ZK_ELEVATION_PROGRAM"),
                               QString::fromLocal8Bit(qgetenv("ZK_ELEVATION_PROGRAM")));
    options.environment.insert(QStringLiteral("FAKE_PKEXEC_DIR"), elevation);
    options.environment.insert(QStringLiteral("FAKE_PKEXEC_MODE"), QStringLiteral("dpkg"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();

    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(client.sdkLog().contains(QLatin1String("login accepted")));

    const QString packagePath = run.home() + QStringLiteral("/.local/share/mivolane/app/") + kPackageFile;
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("upgradeDownload finished code=0")), 20000);
    QVERIFY(QFile::exists(packagePath));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: connection back")) == 3, 20000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("upgrade-banner.png"));

    QVERIFY(clickAt(homeWindow, kBannerText.x() / 1006.0, kBannerText.y() / 572.0));
    const QString detail = ZkX11::waitForOtherWindow(QStringLiteral("检查升级"), {});
    QVERIFY2(!detail.isEmpty(), "the banner opened no upgrade details");
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("upgrade-banner-detail.png"));
    // "立即更新" is the right-hand button of the two at the foot of the dialog.
    QVERIFY(clickAt(detail, 0.876, 0.86));

    const QString quitHint = ZkX11::waitForOtherWindow(QStringLiteral("^确认$"), {});
    QVERIFY2(!quitHint.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("upgrade-banner-installed.png"));
    QCOMPARE(UpgradeTestPackages::recordedArgv(elevation),
             QStringList({QStringLiteral("/usr/bin/dpkg"), QStringLiteral("-i"), packagePath}));
    QVERIFY(QFile::exists(elevation + QStringLiteral("/root/opt/com.mivolane.linuxclient/payload")));
    QVERIFY(!QFile::exists(packagePath));

    // Its confirmation quits the client cleanly.
    QVERIFY(clickAt(quitHint, 0.81, 0.84));
    QVERIFY(run.process()->waitForFinished(15000));
    QCOMPARE(run.process()->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process()->exitCode(), 0);
    // The banner, the details and the notices leave no X error or missing picture in the log.
    const QStringList faults = ZkTest::faultLines(run.output() + ZkTest::logFolderText(run.home()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestUpgradeBannerX11)
#include "tst_upgradebanner_x11.moc"
