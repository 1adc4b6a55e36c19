#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QtTest>

// The share chooser is a window of its own beside the meeting window: a click
// on the meeting window must not bury it, since 共享 only shows it again.
class TestShareChooserX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chooserStaysAboveTheMeetingWindow();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
constexpr int kFormHeight = 628;
constexpr int kShareX = 16 + 3 * 70 + 25;

// The share of the picture's pixels (every 4th) that are white, the chooser's face.
double whiteShare(const QImage& picture)
{
    int white = 0;
    int all = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            white += picture.pixelColor(x, y).lightness() > 200 ? 1 : 0;
            ++all;
        }
    }
    return all ? double(white) / all : 0.0;
}
} // namespace

void TestShareChooserX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestShareChooserX11::chooserStaysAboveTheMeetingWindow()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString meeting = ZkX11::joinAsDemo(run.client(), kAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog().right(3000)));
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kShareX, kFormHeight - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY(!chooser.isEmpty());
    const QRect chooserFrame = ZkX11::geometry(chooser);
    const QRect meetingFrame = ZkX11::geometry(meeting);
    // The chooser's face is white below its title bar; the meeting's video is dark.
    const QRect face = chooserFrame.adjusted(4, 40, -4, -4);
    QTRY_VERIFY2_WITH_TIMEOUT(whiteShare(ZkX11::grab(face)) > 0.7, "the chooser does not show", 10000);

    // A click on the meeting window beside the chooser, in its title bar.
    QPoint beside(meetingFrame.left() + 60, meetingFrame.top() + 16);
    if (chooserFrame.contains(beside))
        beside = QPoint(meetingFrame.left() + 8, meetingFrame.center().y());
    QVERIFY(!chooserFrame.contains(beside));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(beside.x()), QString::number(beside.y())}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    // The client has handled the click once it answers a ping sent after it.
    QVERIFY(ZkX11::pingMs(meeting, 10000) >= 0);
    ZkX11::screenshot(QStringLiteral("sharechooser-after-click.png"));
    QTRY_VERIFY2_WITH_TIMEOUT(whiteShare(ZkX11::grab(face)) > 0.7, "the meeting window covers the chooser", 5000);
}

QTEST_MAIN(TestShareChooserX11)
#include "tst_sharechooser_x11.moc"
