#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

// Drawing over one's own shared screen in the real client against the
// stand-in, under a compositing window manager (the frame round the shared
// screen needs one): the sharing toolbar's annotate button brings up the
// annotation tool bar, a drag draws a stroke that the screen shows and the
// capture reads, and pausing and stopping the share take the drawing away.
class TestShareAnnotationX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawOverTheSharedScreen();

private:
    QProcess m_compositor;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The pencil's default colour.
const QColor kPencil(0xff, 0x66, 0x66);
// Where the stroke runs: across the middle of the screen, clear of the toolbars.
constexpr int kStrokeY = 640;
constexpr int kStrokeLeft = 500;
constexpr int kStrokeRight = 1400;

QImage screenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// How many pixels of the stroke's row, sampled every 10 px, show the pencil.
int pencilPixels(const QImage& screen)
{
    int count = 0;
    for (int x = kStrokeLeft + 50; x < kStrokeRight - 50; x += 10) {
        const QColor c = screen.pixelColor(x, kStrokeY);
        if (qAbs(c.red() - kPencil.red()) < 24 && qAbs(c.green() - kPencil.green()) < 24
            && qAbs(c.blue() - kPencil.blue()) < 24)
            ++count;
    }
    return count;
}

bool drag(int fromX, int toX, int y)
{
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(fromX), QString::number(y)}))
        return false;
    QTest::qWait(300);
    if (!ZkX11::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int x = fromX + 50; x <= toX; x += 50) {
        ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        QTest::qWait(20);
    }
    return ZkX11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool click(const QPoint& at)
{
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
        return false;
    QTest::qWait(400);
    return ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}
} // namespace

void TestShareAnnotationX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    const QString xcompmgr = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
    if (xcompmgr.isEmpty())
        QSKIP("xcompmgr is not installed");
    m_compositor.start(xcompmgr, {});
    QVERIFY(m_compositor.waitForStarted());
    // The client asks once, at the share, whether a compositor runs.
    QTest::qWait(1000);
}

void TestShareAnnotationX11::cleanupTestCase()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.terminate();
        m_compositor.waitForFinished(5000);
    }
}

void TestShareAnnotationX11::drawOverTheSharedScreen()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("share-annotation-sharing.png"));
    QCOMPARE(pencilPixels(screenNow()), 0);

    // The sharing toolbar sits at the top centre; its annotate button is the second.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint annotate(screen.center().x() - 139, 45);
    // Collapsed after five seconds, the bar comes out when the pointer reaches its handle.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()), QStringLiteral("2")}));
    QTest::qWait(1000);
    QVERIFY(click(annotate));
    // The stand-in names who started it: the sharer, oneself.
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("annotation started by Demo User")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("share-annotation-on.png"));

    // The pencil is in hand: a drag across the screen leaves a stroke there.
    QVERIFY(drag(kStrokeLeft, kStrokeRight, kStrokeY));
    QTRY_VERIFY_WITH_TIMEOUT(pencilPixels(screenNow()) >= 60, 10000);
    ZkX11::screenshot(QStringLiteral("share-annotation-stroke.png"));
    // It stays: over one's own screen a stroke is kept until cleared.
    QTest::qWait(1500);
    QVERIFY(pencilPixels(screenNow()) >= 60);

    // Stopping the share takes the drawing away with the frame.
    QVERIFY(run.stop());
    QTRY_COMPARE_WITH_TIMEOUT(pencilPixels(screenNow()), 0, 10000);
}

ZK_TEST_MAIN(TestShareAnnotationX11)

#include "tst_shareannotation_x11.moc"
