/*
 * Runs the client against a private Wayland compositor process and watches it from outside. The
 * compositor has to report ready first, because the client is then pointed at the same runtime
 * directory and socket name. The test joins a meeting, starts a screen share with synthetic mouse
 * input, and judges the result by the client's SDK log and by the libraries mapped into its
 * process.
 */
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// A screen share of the real client on a session that says it is Wayland,
// in the order the client runs: the capture is made, its libraries loaded,
// when the SDK starts, nothing is taken before the share, and the test
// compositor's frames reach the stand-in SDK. The client still draws
// through X; only its screen capture is Wayland's.
class TestWaylandShareX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shareLoadsTheCaptureAndFramesReachTheSdk();

private:
    static QStringList _mapped(qint64 pid);
    static bool _loaded(const QStringList& mapped, const QString& name);

    // Holds the compositor's socket, so both processes get this path as XDG_RUNTIME_DIR. Members
    // are destroyed in reverse order, so the directory outlives m_compositor.
    QTemporaryDir m_runtime;
    QProcess m_compositor;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const char kSocketName[] = "zk-test-wayland-share";
// Compared as prefixes, so a versioned file such as libKF5WaylandClient.so.5 matches too.
const QStringList kCaptureLibraries = {QStringLiteral("libzk_sharewayland.so"),
                                       QStringLiteral("libKF5WaylandClient.so")};
} // namespace

void TestWaylandShareX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The 64 by 48 frame size is repeated in the intake pattern of the share test; change both
    // together.
    m_compositor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zk_test_compositor"),
                       {QStringLiteral("--socket"), QString::fromLatin1(kSocketName), QStringLiteral("--width"),
                        QStringLiteral("64"), QStringLiteral("--height"), QStringLiteral("48"),
                        QStringLiteral("--padding"), QStringLiteral("0"), QStringLiteral("--interval-ms"),
                        QStringLiteral("30")});
    QVERIFY(m_compositor.waitForStarted(10000));
    QByteArray said;
    // The macro evaluates this repeatedly, and each pass appends new output to said, so a "ready"
    // split over two reads is still found. An early exit also ends the wait, which is why the
    // state is compared afterwards.
    QTRY_VERIFY_WITH_TIMEOUT((said += m_compositor.readAll()).contains("ready") ||
                                 m_compositor.state() == QProcess::NotRunning,
                             20000);
    QCOMPARE(m_compositor.state(), QProcess::Running);
}

void TestWaylandShareX11::cleanupTestCase()
{
    // Nothing is running when the set-up was skipped or the start failed.
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.kill();
        m_compositor.waitForFinished(10000);
    }
}

// Lists the file names in the process's memory map, one entry per mapping, so a library usually
// appears several times. An unreadable map gives an empty list, which _loaded reports as not
// loaded.
QStringList TestWaylandShareX11::_mapped(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    // Files under /proc report size zero, so the content is read in one go instead of looping
    // until atEnd().
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // Anonymous mappings and entries such as [heap] have no slash and are skipped.
        const int slash = line.indexOf('/');
        if (slash >= 0)
            found << QFileInfo(QString::fromLocal8Bit(line.mid(slash))).fileName();
    }
    return found;
}

bool TestWaylandShareX11::_loaded(const QStringList& mapped, const QString& name)
{
    for (const QString& file : mapped) {
        if (file.startsWith(name))
            return true;
    }
    return false;
}

void TestWaylandShareX11::shareLoadsTheCaptureAndFramesReachTheSdk()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    options.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(kSocketName));
    options.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The session's name alone would make Qt pick its Wayland platform.
    options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const qint64 pid = run.process()->processId();

    const QString meeting = ZkX11::joinAsDemo(client, kAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QVERIFY(client.sdkLog().contains(QLatin1String("_isWayland : 1")));
    const QStringList inMeeting = _mapped(pid);
    QVERIFY(_loaded(inMeeting, QStringLiteral("libzk_share.so")));
    for (const QString& name : kCaptureLibraries)
        QVERIFY2(_loaded(inMeeting, name), qPrintable(name + QStringLiteral(" not loaded at start")));
    // No intake line may exist yet; otherwise the match after the share starts would prove
    // nothing.
    QVERIFY(!client.sdkLog().contains(QLatin1String("content intake")));

    // "共享" on the toolbar, then the chooser's first item, the screen.
    QTest::qWait(1500);
    QVERIFY(ZkX11::activate(meeting));
    // The point works out to (251, 600), so a change to the toolbar's layout has to be followed
    // here.
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTest::qWait(1000);
    const QRect frame = ZkX11::geometry(chooser);
    // xdotool moves in screen coordinates, hence the chooser's origin is added to the offset (128,
    // 122).
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 20 + 108),
                            QString::number(frame.y() + 32 + 20 + 70)}));
    QTest::qWait(500);
    // Two clicks 80 ms apart count as a double click.
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));

    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture started, type=0")),
                              qPrintable(client.sdkLog().right(3000)), 15000);
    // The compositor's frames (64 x 48) come through the capture into the SDK.
    static const QRegularExpression intake(QStringLiteral("content intake frames=\\d+ size=64x48 "));
    // The pattern's trailing space keeps a size such as 64x480 from matching.
    QTRY_VERIFY2_WITH_TIMEOUT(intake.match(client.sdkLog()).hasMatch(), qPrintable(client.sdkLog().right(3000)),
                              20000);
    const QStringList sharing = _mapped(pid);
    for (const QString& name : kCaptureLibraries)
        QVERIFY2(_loaded(sharing, name), qPrintable(name + QStringLiteral(" not loaded while sharing")));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestWaylandShareX11)
#include "tst_waylandshare_x11.moc"
