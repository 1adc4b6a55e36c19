/*
 * Checks the probes of ZkSystemInfo and ZkHardware. The parsers get sample text from data tables,
 * while other probes run against the machine's own issue file, bash, network interfaces and
 * environment variables. The power tests talk over D-Bus: initTestCase starts a private bus and
 * makes it the session bus, a fake daemon in a second thread is registered on it when first
 * needed, and tests write settings to it, hold or release them through ZkSystemInfo and read them
 * back. Where no bus could be started, m_busAddress stays empty and the tests that need one skip.
 */
#include "app/ZkHardware.h"
#include "app/ZkSystemInfo.h"
#include "support/TestEnvironment.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

// The fake daemon registers under these names and the helpers call it by them. The interface must
// equal the one in FakeDeepinPower's Q_CLASSINFO, because Qt matches property calls to the object
// by that name.
const char kPowerService[] = "com.deepin.daemon.Power";
const char kPowerPath[] = "/com/deepin/daemon/Power";
const char kPowerInterface[] = "com.deepin.daemon.Power";

// A bus of the test's own: no service files, so nothing real can be started on it.
const char kBusConfig[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

} // namespace

// Stands in for the Deepin power daemon. It has no BatteryLockDelay, so that
// reading that setting fails the way a daemon of another version answers.
class FakeDeepinPower : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.deepin.daemon.Power")
    Q_PROPERTY(int LinePowerScreenBlackDelay MEMBER m_lineScreenBlack)
    Q_PROPERTY(int LinePowerSleepDelay MEMBER m_lineSleep)
    Q_PROPERTY(int LinePowerLockDelay MEMBER m_lineLock)
    Q_PROPERTY(int BatteryScreenBlackDelay MEMBER m_batteryScreenBlack)
    Q_PROPERTY(int BatterySleepDelay MEMBER m_batterySleep)

private:
    // MEMBER makes each field readable and writable through its property without accessors, so Get
    // and Set calls on the bus land here directly. The zeros last only until _startFakeDaemon
    // writes the settings a test asks for.
    int m_lineScreenBlack = 0;
    int m_lineSleep = 0;
    int m_lineLock = 0;
    int m_batteryScreenBlack = 0;
    int m_batterySleep = 0;
};

using PowerSettings = QMap<QString, int>;

class SystemProbesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void waylandSession_data();
    void waylandSession();
    void waylandFromEnvironment();
    void osFamilyFromIssue_data();
    void osFamilyFromIssue();
    void systemOSReadsTheIssueFile();
    void uosVersionFromOutput_data();
    void uosVersionFromOutput();
    void scaleRatioFromXrdb_data();
    void scaleRatioFromXrdb();
    void maxhubHostDisablesTranslucentVideo_data();
    void maxhubHostDisablesTranslucentVideo();
    void directRenderingIsAlwaysSupported();

    void executeProcessRunsTheCommandInBash();
    void executeProcessStopsAtNul();
    void executeProcessOfFailingCommandIsEmpty();

    void keepsScreenAwake_data();
    void keepsScreenAwake();
    // Must stay ahead of the other power tests. Qt Test runs slots in the order of declaration,
    // and this one needs the bus while no daemon is on it; once started, the fake stays until
    // cleanupTestCase.
    void powerHoldWithoutBusOrDaemonDoesNothing();
    void releaseWithoutHoldKeepsUserSettings();
    void powerHoldKeepsTheFirstValuesUntilRelease();
    void requiredFlagsOutsideUosLeavePowerAlone();

    void macOfUnknownAddressIsEmpty();
    void macOfLoopback();
    void ipAddressesMatchTheProtocol();
    void systemProxyFromEnvironment();

private:
    // False leaves m_busAddress empty, which is what the power tests look at to skip.
    bool _startBus();
    void _startFakeDaemon(const PowerSettings& userSettings);
    PowerSettings _readPowerSettings();
    static PowerSettings _userSettings();

    // Holds the bus configuration and the bus's socket. It is declared before the process, so it
    // is destroyed after it.
    QTemporaryDir m_busDir;
    QProcess m_busDaemon;
    QString m_busAddress;
    QThread m_daemonThread;
    // Created by the first _startFakeDaemon call, then reused by later tests, which only rewrite
    // its settings.
    FakeDeepinPower* m_fakeDaemon = nullptr;
};

// A missing bus is not a failure: returning here leaves the thread unstarted and lets the tests
// that need no bus run.
void SystemProbesTest::initTestCase()
{
    if (!_startBus())
        return;
    // Point the session bus at the private one before anything opens it, so no
    // test can reach a real power daemon.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    m_daemonThread.start();
}

void SystemProbesTest::cleanupTestCase()
{
    // The thread ends before the fake is deleted, as an object must not be deleted from here while
    // its own thread may still be serving calls on it. On a thread that was never started, both
    // calls return at once.
    m_daemonThread.quit();
    m_daemonThread.wait();
    delete m_fakeDaemon;
    if (m_busDaemon.state() != QProcess::NotRunning) {
        m_busDaemon.terminate();
        m_busDaemon.waitForFinished(5000);
    }
}

// The two inputs follow different rules. The session type counts only as exactly "wayland", so
// "Wayland" alone is false; the display name counts in either case, so "WAYLAND-1" is enough even
// beside "x11".
void SystemProbesTest::waylandSession_data()
{
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("wayland");

    QTest::newRow("wayland session") << "wayland"
                                     << "" << true;
    QTest::newRow("Wayland with wayland-0 display") << "Wayland"
                                                    << "wayland-0" << true;
    QTest::newRow("Wayland alone is not exact") << "Wayland"
                                                << "" << false;
    QTest::newRow("x11 with a WAYLAND display") << "x11"
                                                << "WAYLAND-1" << true;
    QTest::newRow("x11") << "x11"
                         << "" << false;
    QTest::newRow("nothing set") << ""
                                 << "" << false;
}

void SystemProbesTest::waylandSession()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, wayland);
    QCOMPARE(ZkSystemInfo::isWaylandSession(sessionType, waylandDisplay), wayland);
}

void SystemProbesTest::waylandFromEnvironment()
{
    // Not cached: a session type is the process environment's to say.
    qputenv("XDG_SESSION_TYPE", "wayland");
    // With no display name set, the session type alone decides the next two answers; the third
    // then shows the display name overruling x11.
    qunsetenv("WAYLAND_DISPLAY");
    QVERIFY(ZkSystemInfo::isWayland());
    qputenv("XDG_SESSION_TYPE", "x11");
    QVERIFY(!ZkSystemInfo::isWayland());
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    QVERIFY(ZkSystemInfo::isWayland());
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
}

void SystemProbesTest::osFamilyFromIssue_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<int>("family");

    // This text also contains "Kylin V10", so the longer name has to be tried first. The doubled
    // backslashes are the issue file's own escapes, a backslash and a letter, while the single
    // ones end a line.
    QTest::newRow("Kylin V10 SP1") << "Kylin V10 SP1 \\n \\l\n\n" << int(ZkSystemInfo::KylinV10SP1);
    QTest::newRow("Kylin V10") << "Kylin V10 \\n \\l\n" << int(ZkSystemInfo::KylinV10);
    QTest::newRow("UOS") << "UOS 20 \\n \\l\n" << int(ZkSystemInfo::UOS);
    QTest::newRow("UnionTech") << "UnionTech OS Desktop 20 Pro \\n \\l\n" << int(ZkSystemInfo::UOS);
    // Both names are present, and Kylin has to win over UOS.
    QTest::newRow("UOS and Kylin V10 is Kylin") << "UOS on Kylin V10 \\n\n" << int(ZkSystemInfo::KylinV10);
    QTest::newRow("Debian") << "Debian GNU/Linux 12 \\n \\l\n" << int(ZkSystemInfo::OtherOS);
    QTest::newRow("Kylin name only after a backslash") << "Welcome \\S{Kylin V10}\n"
                                                       << int(ZkSystemInfo::OtherOS);
    QTest::newRow("second line counts") << "Welcome\nKylin V10 SP1 \\r\n" << int(ZkSystemInfo::KylinV10SP1);
    QTest::newRow("lower-case kylin") << "kylin v10 \\n\n" << int(ZkSystemInfo::OtherOS);
    QTest::newRow("no file") << "" << int(ZkSystemInfo::OtherOS);
}

void SystemProbesTest::osFamilyFromIssue()
{
    QFETCH(QString, issue);
    QFETCH(int, family);
    QCOMPARE(ZkSystemInfo::osFamilyFromIssue(issue), family);
}

void SystemProbesTest::systemOSReadsTheIssueFile()
{
    QFile issue(QStringLiteral("/etc/issue"));
    // An unreadable file becomes empty text, which the table above maps to OtherOS. The test
    // therefore holds on whatever system it runs.
    const QString text = issue.open(QIODevice::ReadOnly) ? QString::fromUtf8(issue.readAll()) : QString();
    QCOMPARE(ZkSystemInfo::systemOS(), ZkSystemInfo::osFamilyFromIssue(text));
    // What cut leaves of the issue text: the part of each line before the first backslash.
    QCOMPARE(ZkSystemInfo::executeProcess(QStringLiteral("printf 'Kylin V10 SP1 \\\\n x\\n' | cut -d '\\' -f1")),
             QStringLiteral("Kylin V10 SP1 \n"));
}

// The result is 0 unless the output is a single whole number, with blanks around it allowed. Two
// lines are refused as well, rather than taking the first.
void SystemProbesTest::uosVersionFromOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("version");

    QTest::newRow("UOS 1050") << "1050\n" << 1050;
    QTest::newRow("blanks around") << " 1060 \n" << 1060;
    QTest::newRow("not a number") << "102a\n" << 0;
    QTest::newRow("two values") << "1050\n1060\n" << 0;
    QTest::newRow("no output") << "" << 0;
}

void SystemProbesTest::uosVersionFromOutput()
{
    QFETCH(QString, output);
    QFETCH(int, version);
    QCOMPARE(ZkSystemInfo::uosVersionFromOutput(output), version);
}

void SystemProbesTest::scaleRatioFromXrdb_data()
{
    QTest::addColumn<QString>("xrdb");
    QTest::addColumn<double>("ratio");

    // 96 dpi is ratio 1, and values between steps go down, not to the nearest: 130 / 96 is about
    // 1.35 and gives 1.25, and the 180.5 below is about 1.88 and gives 1.75, though 2 is closer.
    // Less than 96 still gives 1, as for 60.
    const QList<QPair<int, double>> table = {{96, 1},    {120, 1.25}, {144, 1.5}, {168, 1.75}, {192, 2},
                                             {240, 2.5}, {288, 3},    {100, 1},   {130, 1.25}, {60, 1}};
    for (const auto& row : table)
        QTest::addRow("%d dpi", row.first) << QStringLiteral("%1\n").arg(row.first) << row.second;

    QTest::newRow("fractional") << "180.5\n" << 1.75;
    // From here on 0.0 means that no ratio could be read: the text is empty, holds two values, or
    // is not a positive, finite number.
    QTest::newRow("no output") << "" << 0.0;
    QTest::newRow("two dpi resources") << "192\n96\n" << 0.0;
    QTest::newRow("not a number") << "large\n" << 0.0;
    QTest::newRow("zero") << "0\n" << 0.0;
    QTest::newRow("negative") << "-96\n" << 0.0;
    QTest::newRow("infinite") << "inf\n" << 0.0;
}

void SystemProbesTest::scaleRatioFromXrdb()
{
    QFETCH(QString, xrdb);
    QFETCH(double, ratio);
    // QCOMPARE allows doubles a tolerance relative to their size, so an expected 0.0 is met only
    // by exactly zero.
    QCOMPARE(ZkSystemInfo::scaleRatioFromXrdb(xrdb), ratio);
}

// The word may stand anywhere in the host name and in any mix of cases.
void SystemProbesTest::maxhubHostDisablesTranslucentVideo_data()
{
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<bool>("maxhub");

    QTest::newRow("room-maxhub-01") << "room-maxhub-01" << true;
    QTest::newRow("MAXHUB") << "MAXHUB" << true;
    QTest::newRow("mixed case") << "MaxHub-Board" << true;
    QTest::newRow("desk") << "desk-42" << false;
    QTest::newRow("empty") << "" << false;
}

void SystemProbesTest::maxhubHostDisablesTranslucentVideo()
{
    QFETCH(QString, hostName);
    QFETCH(bool, maxhub);
    QCOMPARE(ZkSystemInfo::isMaxhubHost(hostName), maxhub);
}

void SystemProbesTest::directRenderingIsAlwaysSupported()
{
    // No probe runs: whatever the graphics (the test server's is a software
    // rasteriser, or none), the OpenGL renderer may be used.
    QVERIFY(ZkSystemInfo::isSupportDirectRendering());
    QVERIFY(ZkSystemInfo::isSupportDirectRendering());
}

// BASH_VERSION is set by bash alone, and grep -c . counts the lines that are not empty. Another
// shell would print an empty line and the count would be 0 instead of 1.
void SystemProbesTest::executeProcessRunsTheCommandInBash()
{
    // Pipes and bash's own syntax work: the command text is bash's.
    QCOMPARE(ZkSystemInfo::executeProcess(QStringLiteral("echo \"$BASH_VERSION\" | grep -c .")),
             QStringLiteral("1\n"));
    QCOMPARE(ZkSystemInfo::executeProcess(QStringLiteral("printf 'a=7\\n' | awk -F '=' '{print $2}'")),
             QStringLiteral("7\n"));
}

void SystemProbesTest::executeProcessStopsAtNul()
{
    // printf turns \303\244 into the two UTF-8 bytes of ä and \000 into a NUL. The expected text
    // shows both rules: the bytes are decoded as UTF-8, and what follows the NUL is dropped.
    QCOMPARE(ZkSystemInfo::executeProcess(QStringLiteral("printf 'l\\303\\244uft\\000hidden'")),
             QStringLiteral("läuft"));
}

void SystemProbesTest::executeProcessOfFailingCommandIsEmpty()
{
    // The shell's complaint about an unknown program goes to the error stream, and none of it may
    // appear in the result. In the second command grep finds no match, so it prints nothing.
    QCOMPARE(ZkSystemInfo::executeProcess(QStringLiteral("zk-no-such-program -v")), QString());
    QCOMPARE(ZkSystemInfo::executeProcess(QStringLiteral("lscpu | grep 'zk-no-such-processor'")), QString());
}

// Bit 2 or bit 4 is enough to keep the screen awake; bit 1 alone is not. So 3, which is 1 and 2,
// is true, and 8, which has neither, is false.
void SystemProbesTest::keepsScreenAwake_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("awake");

    QTest::newRow("none") << 0 << false;
    QTest::newRow("system only") << 1 << false;
    QTest::newRow("display") << 2 << true;
    QTest::newRow("user present") << 4 << true;
    QTest::newRow("display and user present") << 6 << true;
    QTest::newRow("system and display") << 3 << true;
    QTest::newRow("unknown bit") << 8 << false;
}

void SystemProbesTest::keepsScreenAwake()
{
    QFETCH(int, flags);
    QFETCH(bool, awake);
    QCOMPARE(ZkSystemInfo::keepsScreenAwake(ZkSystemInfo::SystemRequiredFlags(flags)), awake);
}

void SystemProbesTest::powerHoldWithoutBusOrDaemonDoesNothing()
{
    // A connection that was never made stands for a desktop without a session bus.
    const QDBusConnection none(QStringLiteral("zk-not-connected"));
    QVERIFY(!none.isConnected());
    // There is no result to compare: the calls have to come back without a connection. This part
    // runs before the skip, as it needs no dbus-daemon.
    ZkSystemInfo::getScreenAndComputerAC(none);
    ZkSystemInfo::resetScreenAndComputerAC(none);

    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not available");
    // A bus without the power daemon: nothing is held, so a later hold still reads.
    ZkSystemInfo::getScreenAndComputerAC();
    // The daemon appears only after the hold that found none. If that hold had counted, the
    // release below would write something over these values, and the comparison would fail.
    _startFakeDaemon(_userSettings());
    ZkSystemInfo::resetScreenAndComputerAC();
    QCOMPARE(_readPowerSettings(), _userSettings());
}

void SystemProbesTest::releaseWithoutHoldKeepsUserSettings()
{
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not available");
    _startFakeDaemon(_userSettings());
    ZkSystemInfo::resetScreenAndComputerAC();
    QCOMPARE(_readPowerSettings(), _userSettings());
}

void SystemProbesTest::powerHoldKeepsTheFirstValuesUntilRelease()
{
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not available");
    _startFakeDaemon(_userSettings());
    // Same keys as the user's settings, each with 0: the state expected of the daemon while the
    // hold lasts.
    PowerSettings zeros = _userSettings();
    for (int& value : zeros)
        value = 0;

    // Despite its name, this call also writes: it keeps the present values for the release, and
    // afterwards the settings read back as 0.
    ZkSystemInfo::getScreenAndComputerAC();
    QCOMPARE(_readPowerSettings(), zeros);

    // A second hold while held must not save the zeros over the user's values.
    ZkSystemInfo::getScreenAndComputerAC();
    QCOMPARE(_readPowerSettings(), zeros);

    ZkSystemInfo::resetScreenAndComputerAC();
    QCOMPARE(_readPowerSettings(), _userSettings());

    // Released once, a second release has nothing left to write.
    QDBusInterface power(QString::fromLatin1(kPowerService), QString::fromLatin1(kPowerPath),
                         QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    // 1800 differs from the user's 900, so a second release that wrote the kept values again would
    // show up as 900.
    power.call(QStringLiteral("Set"), QString::fromLatin1(kPowerInterface),
               QStringLiteral("LinePowerSleepDelay"), QVariant::fromValue(QDBusVariant(1800)));
    ZkSystemInfo::resetScreenAndComputerAC();
    QCOMPARE(_readPowerSettings().value(QStringLiteral("LinePowerSleepDelay")), 1800);
}

void SystemProbesTest::requiredFlagsOutsideUosLeavePowerAlone()
{
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not available");
    // On UOS the flags may act on the power daemon, so the expectation of unchanged settings is
    // tested only elsewhere.
    if (ZkSystemInfo::systemOS() == ZkSystemInfo::UOS)
        QSKIP("this machine runs UOS");
    _startFakeDaemon(_userSettings());
    ZkSystemInfo::setSystemRequiredFlags(ZkSystemInfo::DisplayRequired);
    QCOMPARE(_readPowerSettings(), _userSettings());
    // Clearing the flags is checked too, as it could otherwise act as a release and write settings
    // of its own.
    ZkSystemInfo::setSystemRequiredFlags({});
    QCOMPARE(_readPowerSettings(), _userSettings());
}

void SystemProbesTest::macOfUnknownAddressIsEmpty()
{
    QCOMPARE(ZkHardware::getMac(QStringLiteral("192.0.2.123")), QString());
    QCOMPARE(ZkHardware::getMac(QStringLiteral("not an address")), QString());
    QCOMPARE(ZkHardware::getMac(QString()), QString());
}

void SystemProbesTest::macOfLoopback()
{
    const QNetworkInterface loopback = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
    if (!loopback.isValid())
        QSKIP("no loopback interface");
    // The expected value comes from Qt's own view of the interface, so no address is assumed here.
    QCOMPARE(ZkHardware::getMac(QStringLiteral("127.0.0.1")), loopback.hardwareAddress());
}

// Each returned text must parse, since QHostAddress is null otherwise, and must belong to the
// protocol asked for. An empty list passes, as on a machine without IPv6.
void SystemProbesTest::ipAddressesMatchTheProtocol()
{
    const auto protocols = {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol};
    for (QAbstractSocket::NetworkLayerProtocol protocol : protocols) {
        const auto addresses = ZkHardware::getIP(protocol);
        for (const QString& text : addresses) {
            const QHostAddress address(text);
            QVERIFY2(!address.isNull(), qPrintable(text));
            QCOMPARE(address.protocol(), protocol);
        }
    }
}

void SystemProbesTest::systemProxyFromEnvironment()
{
    const QByteArray saved = qgetenv("http_proxy");
    // Either spelling can exempt hosts from the proxy, so both are cleared to let http_proxy alone
    // decide.
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");

    qputenv("http_proxy", "http://proxy.example.org:3128");
    QNetworkProxy proxy;
    QVERIFY(ZkHardware::syncSystemProxy(proxy));
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example.org"));
    QCOMPARE(proxy.port(), quint16(3128));

    qunsetenv("http_proxy");
    // Filled with values of its own, so the test can see that a false result leaves the caller's
    // proxy as it was.
    QNetworkProxy untouched(QNetworkProxy::Socks5Proxy, QStringLiteral("kept"), 1080);
    QVERIFY(!ZkHardware::syncSystemProxy(untouched));
    QCOMPARE(untouched.hostName(), QStringLiteral("kept"));

    if (!saved.isEmpty())
        qputenv("http_proxy", saved);
}

bool SystemProbesTest::_startBus()
{
    if (!m_busDir.isValid())
        return false;
    QFile config(m_busDir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // The %1 in the template becomes the temporary folder, where the daemon creates its socket.
    config.write(QString::fromLatin1(kBusConfig).arg(m_busDir.path()).toUtf8());
    config.close();

    // --nofork keeps the daemon as this QProcess's child, so that cleanupTestCase can end it.
    // --print-address=1 writes the bus address to standard output, from where it is read below.
    m_busDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                       QStringLiteral("--config-file=") + config.fileName()});
    if (!m_busDaemon.waitForStarted(5000))
        return false;
    // Output may arrive in pieces, so this waits for a whole line. Five seconds without new data,
    // or the daemon's exit, gives up.
    while (!m_busDaemon.canReadLine()) {
        if (!m_busDaemon.waitForReadyRead(5000))
            return false;
    }
    m_busAddress = QString::fromUtf8(m_busDaemon.readLine()).trimmed();
    return !m_busAddress.isEmpty();
}

// The caller must have checked m_busAddress first. Without a bus the daemon thread is not running,
// and the blocking call below would wait for it forever.
void SystemProbesTest::_startFakeDaemon(const PowerSettings& userSettings)
{
    if (!m_fakeDaemon) {
        m_fakeDaemon = new FakeDeepinPower;
        m_fakeDaemon->moveToThread(&m_daemonThread);
        // Served from its own thread, so the probe's blocking calls get answers.
        bool registered = false;
        const QString address = m_busAddress;
        // The lambda runs in the daemon's thread while this one waits for it to finish, which is
        // why it may write to the local registered by reference.
        QMetaObject::invokeMethod(
            m_fakeDaemon,
            [this, address, &registered] {
                // A named connection separate from sessionBus(), so calls from the probes travel
                // through the bus as they would to another process.
                QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("zk-fake-power"));
                registered = bus.registerService(QString::fromLatin1(kPowerService)) &&
                             bus.registerObject(QString::fromLatin1(kPowerPath), m_fakeDaemon,
                                                QDBusConnection::ExportAllProperties);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(registered);
        // The session bus of the code under test must be this private bus.
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QString::fromLatin1(kPowerService)));
    }
    QDBusInterface power(QString::fromLatin1(kPowerService), QString::fromLatin1(kPowerPath),
                         QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    for (auto it = userSettings.cbegin(); it != userSettings.cend(); ++it) {
        // Set takes its value as a D-Bus variant, hence the QDBusVariant around the number. The
        // reply's type is checked, so a setting the fake refuses does not go unnoticed.
        const QDBusMessage reply = power.call(QStringLiteral("Set"), QString::fromLatin1(kPowerInterface),
                                              it.key(), QVariant::fromValue(QDBusVariant(it.value())));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }
}

PowerSettings SystemProbesTest::_readPowerSettings()
{
    QDBusInterface power(QString::fromLatin1(kPowerService), QString::fromLatin1(kPowerPath),
                         QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    PowerSettings settings;
    const QStringList names = _userSettings().keys();
    for (const QString& name : names) {
        const QDBusReply<QDBusVariant> reply =
            power.call(QStringLiteral("Get"), QString::fromLatin1(kPowerInterface), name);
        // A failed read is entered as -1, which is neither a user value nor the 0 of a hold, so it
        // cannot pass for either in a comparison.
        settings.insert(name, reply.isValid() ? reply.value().variant().toInt() : -1);
    }
    return settings;
}

PowerSettings SystemProbesTest::_userSettings()
{
    // The keys must match FakeDeepinPower's properties, as they serve for both writing and
    // reading. No value is 0, so held and restored settings differ in every entry.
    return {{QStringLiteral("LinePowerScreenBlackDelay"), 300},
            {QStringLiteral("LinePowerSleepDelay"), 900},
            {QStringLiteral("LinePowerLockDelay"), 600},
            {QStringLiteral("BatteryScreenBlackDelay"), 120},
            {QStringLiteral("BatterySleepDelay"), 600}};
}

ZK_TEST_MAIN(SystemProbesTest)
#include "tst_systemprobes.moc"
