#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QtTest>

// The renderer the client chooses decides what it maps: with the painter no
// OpenGL driver (Mesa's, with LLVM, tens of megabytes) is loaded all through a
// meeting, whether the probe answers during the start or its answer was kept
// by an earlier run.
class TestRendererChoiceX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void painterMeetingMapsNoDriver();

private:
    static void _checkPainterMeeting(const StartedClient& run, const QString& road);
    static QStringList _driverMappings(qint64 pid);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kMeeting = QStringLiteral("90001");
// Long enough for the tiles, the strip and the pages of a meeting.
const int kMeetingSettleMs = 5000;
} // namespace

void TestRendererChoiceX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QStringList TestRendererChoiceX11::_driverMappings(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/%1/maps unreadable").arg(pid)};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // Qt links the dispatching libGL itself; the driver comes behind it.
        if (line.contains("_dri.so") || line.contains("libLLVM") || line.contains("libGLX_")
            || line.contains("libEGL_") || line.contains("xcbglintegrations"))
            found << QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1));
    }
    found.removeDuplicates();
    return found;
}

void TestRendererChoiceX11::painterMeetingMapsNoDriver()
{
    // Xvfb offers Mesa's software rasteriser only: the probe chooses the painter.
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    QVERIFY2(!ZkX11::joinAsDemo(run.client(), kAppTitle, kMeeting).isEmpty(), qPrintable(run.sdkLog().right(3000)));
    _checkPainterMeeting(run, QStringLiteral("answered"));

    // The account signs in again by itself; the answer is kept for the driver.
    const int homesBefore = run.sdkLog().count(QLatin1String("rtcsdk: callHistory"));
    QVERIFY(run.restart());
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().count(QLatin1String("rtcsdk: callHistory")) > homesBefore, 60000);
    const QString home = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY(!home.isEmpty());
    QVERIFY2(!ZkX11::joinFromHome(run.client(), home, kAppTitle, kMeeting).isEmpty(),
             qPrintable(run.sdkLog().right(3000)));
    _checkPainterMeeting(run, QStringLiteral("kept"));
}

void TestRendererChoiceX11::_checkPainterMeeting(const StartedClient& run, const QString& road)
{
    QTest::qWait(kMeetingSettleMs);
    ZkX11::screenshot(QStringLiteral("rendererchoice-painter-%1.png").arg(road));
    QVERIFY(run.sdkLog().contains(QLatin1String("UIRender not support direct rendering use painter")));
    const QStringList driver = _driverMappings(run.process()->processId());
    QVERIFY2(driver.isEmpty(), qPrintable(road + QStringLiteral(":\n") + driver.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestRendererChoiceX11)
#include "tst_rendererchoice_x11.moc"
