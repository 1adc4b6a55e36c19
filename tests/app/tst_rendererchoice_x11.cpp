#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QtTest>

// The tiles draw with OpenGL through the driver, also on the test server's
// software rasteriser: the platform is taken to support direct rendering.
class TestRendererChoiceX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openGLMeetingDrawsThroughTheDriver();

private:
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

void TestRendererChoiceX11::openGLMeetingDrawsThroughTheDriver()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString meeting = ZkX11::joinAsDemo(run.client(), kAppTitle, kMeeting);
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog().right(3000)));
    QTest::qWait(kMeetingSettleMs);
    ZkX11::screenshot(QStringLiteral("rendererchoice-opengl.png"));
    QVERIFY2(run.sdkLog().contains(QLatin1String("UIRender support direct rendering use glew")),
             qPrintable(run.sdkLog().right(3000)));
    QVERIFY(!_driverMappings(run.process()->processId()).isEmpty());
}

ZK_TEST_MAIN(TestRendererChoiceX11)
#include "tst_rendererchoice_x11.moc"
