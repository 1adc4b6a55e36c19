/*
 * Runs the built client as a separate process against a scripted service and judges it by its log,
 * the package file in its home folder and its windows. The set-up builds one installable package
 * and puts it into a base scenario. Each test then starts a client from that scenario or from a
 * changed copy, signs in through simulated key presses and waits for lines in the SDK log. Because
 * the client is driven from outside, the tests need an X display and xdotool.
 */
#include "UpgradeTestPackages.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "upgrade/DialogContext.h"
#include "upgrade/ZkUpgradePackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const char kPackageFile[] = "mivolane_103.9.1.deb";

// A file that cannot be opened gives a null string, which differs from any real 32-digit digest,
// so a package that was not fetched fails the comparison with the served one.
QString md5Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}
} // namespace

// The real client against the stand-in service: after sign-in the automatic
// check finds a newer version and the package is fetched in the background,
// once, and an intact package from an earlier run is reused.
class TestBackgroundUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInFetchesTheNewerPackage();
    void intactPackageIsNotFetchedAgain();
    void forcedUpgradeIsForcedWhateverTheOffer();

private:
    // Types the demo account into the login window once it shows.
    static void _signIn(const QString& shot);
    static bool _xdotool(const QStringList& arguments);
    QString _packagePath(const QString& home) const;

    QTemporaryDir m_work;
    // Base options for each run. Tests that need other settings change a copy, so the order of the
    // tests does not matter.
    StartedClient::Options m_options;
    QString m_package;
};

void TestBackgroundUpgrade::initTestCase()
{
    // A skip here in the set-up skips every test of the class, since none can sign in without the
    // tool.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    // Built once inside m_work, which deletes its folder when the test object goes; the path must
    // stay valid because each scenario refers to it.
    m_package = UpgradeTestPackages::build(m_work.path(), QString::fromLatin1(kPackageFile),
                                           ZkUpgradePackage::clientPackageName(), QStringLiteral("103.9.1"));
    QVERIFY(!m_package.isEmpty());
    QJsonObject scenario = StartedClient::shippedScenario();
    QVERIFY(!scenario.isEmpty());
    QJsonObject upgrade;
    upgrade.insert(QStringLiteral("version"), QStringLiteral("103.9.1"));
    upgrade.insert(QStringLiteral("packageName"), QString::fromLatin1(kPackageFile));
    upgrade.insert(QStringLiteral("package"), m_package);
    upgrade.insert(QStringLiteral("chunks"), 5);
    upgrade.insert(QStringLiteral("chunkMs"), 100);
    scenario.insert(QStringLiteral("upgrade"), upgrade);
    m_options.scenarioBase = scenario;
}

// True only if the tool ended within ten seconds with exit code 0; a tool that cannot be started
// also gives false.
bool TestBackgroundUpgrade::_xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

QString TestBackgroundUpgrade::_packagePath(const QString& home) const
{
    return home + QStringLiteral("/.local/share/mivolane/app/") + QString::fromLatin1(kPackageFile);
}

// Looks for the window up to 100 times, 150 ms apart, so about 15 seconds at most. If none shows
// it returns without failing the test; the caller's own wait for a log line then runs out.
void TestBackgroundUpgrade::_signIn(const QString& shot)
{
    QStringList windows;
    for (int i = 0; i < 100 && windows.isEmpty(); ++i) {
        QTest::qWait(150);
        windows = ZkX11::visibleWindows(QStringLiteral("视频会议插件"));
    }
    if (windows.isEmpty())
        return;
    // Key presses go to the window that has the focus, so the login window is brought forward and
    // given a moment before typing.
    ZkX11::activate(windows.first());
    QTest::qWait(300);
    _xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("demo@mivolane.test")});
    _xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    _xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Demo-2024!")});
    _xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTest::qWait(500);
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    // Window id 0 stands for the whole screen, so the picture also shows dialogs beside the login
    // window.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(shot));
}

void TestBackgroundUpgrade::signInFetchesTheNewerPackage()
{
    StartedClient run(m_options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    _signIn(QStringLiteral("upgrade-signin.png"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("upgradeDownload finished code=0")), 30000);
    // A second fetch would add lines of its own and raise the count above 2.
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: upgradeDownload ")), 2); // started, finished
    QCOMPARE(md5Of(_packagePath(run.home())), md5Of(m_package));
    QVERIFY(run.stop());
}

void TestBackgroundUpgrade::intactPackageIsNotFetchedAgain()
{
    StartedClient::Options options = m_options;
    bool copied = false;
    // The hook must run inside the StartedClient constructor, before the client looks for a
    // package: `copied` is checked right after construction. The folder is made first because
    // QFile::copy does not create missing folders.
    options.prepare = [&](const QString& home) {
        QDir().mkpath(QFileInfo(_packagePath(home)).path());
        copied = QFile::copy(m_package, _packagePath(home));
    };
    StartedClient run(options);
    QVERIFY(copied);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    _signIn(QStringLiteral("upgrade-signin-intact.png"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: upgradeCheck")), 30000);
    // The answer is applied within moments; no download follows it.
    QTest::qWait(2000);
    QVERIFY2(!client.sdkLog().contains(QLatin1String("upgradeDownload")), qPrintable(client.sdkLog().right(2000)));
    QCOMPARE(md5Of(_packagePath(run.home())), md5Of(m_package));
    QVERIFY(run.stop());
}

void TestBackgroundUpgrade::forcedUpgradeIsForcedWhateverTheOffer()
{
    // The service offers an older version with a minimum above the installed one.
    const QString older = UpgradeTestPackages::build(m_work.path(), QStringLiteral("mivolane_1.0.0.deb"),
                                                     ZkUpgradePackage::clientPackageName(), QStringLiteral("1.0.0"));
    QVERIFY(!older.isEmpty());
    StartedClient::Options options = m_options;
    QJsonObject upgrade;
    // The version is dotted text, while minVersion goes in as a number.
    upgrade.insert(QStringLiteral("version"), QStringLiteral("1.0.0"));
    upgrade.insert(QStringLiteral("minVersion"), 1030901);
    upgrade.insert(QStringLiteral("packageName"), QStringLiteral("mivolane_1.0.0.deb"));
    upgrade.insert(QStringLiteral("package"), older);
    // Replaces the whole upgrade entry in this copy of the options; m_options keeps offering
    // 103.9.1 to the other tests.
    options.scenarioBase.insert(QStringLiteral("upgrade"), upgrade);
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    _signIn(QStringLiteral("upgrade-forced.png"));
    // The check names the machine the client was built for.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("rtcsdk: upgradeCheck platform=%1 ")
                                                          .arg(DialogContext::getAppUpgradePlatForm())),
                             30000);
    // The installed version is below the minimum: the forced prompt shows.
    const QString prompt = ZkX11::waitForOtherWindow(QStringLiteral("^检查升级$"), {});
    QVERIFY2(!prompt.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    ZkX11::screenshot(QStringLiteral("upgrade-forced-prompt.png"));
    // The prompt alone must not start a fetch, even though the service has a package on offer.
    QVERIFY2(!client.sdkLog().contains(QLatin1String("upgradeDownload")), qPrintable(client.sdkLog().right(2000)));
    // Closing it ends the client: the upgrade is not optional.
    const QRect frame = ZkX11::geometry(prompt);
    QVERIFY(!frame.isEmpty() && ZkX11::activate(prompt));
    // Clicks 13 pixels in from the right edge and 16 below the top, measured from the window's own
    // corner: in a window 400 wide that is x = 387. A changed title bar layout needs new offsets
    // here.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), prompt,
                            QString::number(frame.width() - 13), QStringLiteral("16"), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QVERIFY(run.process()->waitForFinished(15000));
    // A crash would also end the process, so the normal exit is checked separately.
    QCOMPARE(run.process()->exitStatus(), QProcess::NormalExit);
}

ZK_TEST_MAIN(TestBackgroundUpgrade)
#include "tst_backgroundupgrade_x11.moc"
