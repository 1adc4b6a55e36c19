/*
 * Checks how desktop facts become Qt's scaling variables, how switching composition off changes a
 * frameless window's effect, and what a real process ends up with. Run normally, the program
 * executes the tests; run with --report-scale, it sets up scaling, prints one line and exits. The
 * last test starts the program again in that second role, because Qt reads QT_SCALE_FACTOR while
 * the application object is built, too late to try inside the running tests.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkFramelessWidget.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using Env = QMap<QByteArray, QByteArray>;

class TestHDPIScaling : public QObject
{
    Q_OBJECT

private slots:
    void scalingEnvironment_data();
    void scalingEnvironment();
    void compositionOverrideForcesBorder();
    void childWithUnreadableDpiScalesBy125();
};

// The ratio is the DPI over 96, so 120 gives 1.25; 0.0 stands for a DPI that could not be read and
// falls back to 1.25. The Kylin Wayland rows halve the ratio (1.5 gives 0.75), except that 1 gives
// 1.25 instead of 0.5. On UOS Wayland, 1049 passes the ratio through while 1050 only turns
// automatic scaling off.
void TestHDPIScaling::scalingEnvironment_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<int>("os");
    QTest::addColumn<int>("uosVersion");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("zhaoxin");
    QTest::addColumn<Env>("expected");
    const QByteArray scale = "QT_SCALE_FACTOR";
    const QByteArray autoScale = "QT_AUTO_SCREEN_SCALE_FACTOR";
    QTest::newRow("x11 at 120 dpi") << false << 3 << 0 << 1.25 << false << Env{{scale, "1.25"}};
    QTest::newRow("x11 at 192 dpi") << false << 3 << 0 << 2.0 << false << Env{{scale, "2"}};
    QTest::newRow("x11 without dpi") << false << 3 << 0 << 0.0 << false << Env{{scale, "1.25"}};
    QTest::newRow("kylin sp1 wayland at 2") << true << 1 << 0 << 2.0 << false << Env{{scale, "1"}};
    QTest::newRow("kylin sp1 wayland at 1.5") << true << 1 << 0 << 1.5 << false << Env{{scale, "0.75"}};
    QTest::newRow("kylin sp1 wayland at 1.75") << true << 1 << 0 << 1.75 << false << Env{{scale, "0.875"}};
    QTest::newRow("kylin sp1 wayland at 1") << true << 1 << 0 << 1.0 << false << Env{{scale, "1.25"}};
    QTest::newRow("uos 1050 wayland") << true << 2 << 1050 << 1.5 << false << Env{{autoScale, "0"}};
    QTest::newRow("uos 1049 wayland") << true << 2 << 1049 << 1.5 << false << Env{{scale, "1.5"}};
    QTest::newRow("uos zhaoxin") << false << 2 << 0 << 1.0 << true << Env{{scale, "1"}, {autoScale, "0"}};
    QTest::newRow("zhaoxin elsewhere") << false << 3 << 0 << 1.0 << true << Env{{scale, "1"}};
}

void TestHDPIScaling::scalingEnvironment()
{
    QFETCH(bool, wayland);
    QFETCH(int, os);
    QFETCH(int, uosVersion);
    QFETCH(double, ratio);
    QFETCH(bool, zhaoxin);
    // The alias matters here: a comma inside QMap's template arguments would split the macro's
    // argument.
    QFETCH(Env, expected);
    ZkHDPIScaling::DesktopFacts facts;
    facts.wayland = wayland;
    facts.systemOS = os;
    facts.uosVersion = uosVersion;
    facts.scaleRatio = ratio;
    facts.zhaoXinCpu = zhaoxin;
    // The whole map is compared, so a surplus variable fails a row just as a missing one does.
    QCOMPARE(ZkHDPIScaling::scalingEnvironment(facts), expected);
}

void TestHDPIScaling::compositionOverrideForcesBorder()
{
    ZkHDPIScaling::setWMCompositionEnable(false);
    QVERIFY(!ZkHDPIScaling::isWMCompositionEnable());
    QVERIFY(!ZkHDPIScaling::isCompositionEnabled());
    ZkFramelessWidget window;
    window.resize(400, 300);
    window.setTitleBar(&window);
    QCOMPARE(window.framelessHelper()->effect(), ZkFramelessHelper::Border);
    // The override is static state that outlives the window, so it is switched back on for later
    // tests.
    ZkHDPIScaling::setWMCompositionEnable(true);
}

void TestHDPIScaling::childWithUnreadableDpiScalesBy125()
{
    // An xrdb that knows no resources: the DPI cannot be read.
    QTemporaryDir bin;
    QFile xrdb(bin.filePath(QStringLiteral("xrdb")));
    QVERIFY(xrdb.open(QIODevice::WriteOnly));
    xrdb.write("#!/bin/sh\nexit 0\n");
    // Closing writes the script out; Linux refuses to execute a file that is still open for
    // writing.
    xrdb.close();
    xrdb.setPermissions(xrdb.permissions() | QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The fake's folder comes first, so it is found before an installed xrdb.
    env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    // An inherited factor could pass for the one the child works out itself.
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--report-scale")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), QStringLiteral("1.25 1.25"));
}

// Run as the child above: set the scaling up as main does, then report the
// variable and the ratio the application object took from it.
static int reportScale(int argc, char* argv[])
{
    ZkHDPIScaling::initDpiScaling();
    QGuiApplication app(argc, argv);
    const QByteArray line = qgetenv("QT_SCALE_FACTOR") + ' ' + QByteArray::number(app.devicePixelRatio(), 'g', 6);
    fprintf(stdout, "%s\n", line.constData());
    return 0;
}

int main(int argc, char* argv[])
{
    // Decided before any application object exists, since reportScale builds its own and a process
    // can hold only one.
    if (argc > 1 && std::strcmp(argv[1], "--report-scale") == 0)
        return reportScale(argc, argv);
    ZkTest::isolatePaths();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestHDPIScaling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hdpiscaling.moc"
