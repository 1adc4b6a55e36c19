#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QDirIterator>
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
    void ownWindowsAnswerOverTheLayer();
    void secondShareKeepsTheFloatingTile();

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

int micRequests(const QString& log, bool muted)
{
    return log.count(muted ? QLatin1String("rtcsdk: setMicMute muted=1") : QLatin1String("rtcsdk: setMicMute muted=0"));
}

// The client's window of this title and about this size on screen, or an empty rectangle.
QRect titledWindow(const QString& title, const QSize& size, double scale)
{
    for (const QString& id : ZkX11::visibleWindows(title)) {
        const QRect frame = ZkX11::geometry(id);
        if (qAbs(frame.width() - size.width() * scale) < 8 && qAbs(frame.height() - size.height() * scale) < 8)
            return frame;
    }
    return QRect();
}

bool click(const QPoint& at)
{
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
        return false;
    QTest::qWait(400);
    return ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// Clicks 停止共享 on the sharing strip, brought out first: the strip's red
// stop button is the rightmost red of the top right quarter.
bool clickStopOnStrip(const QRect& screen, double scale)
{
    if (!ZkX11::bringOutSharingToolbar())
        return false;
    for (int i = 0; i < 40 && ZkX11::sharingToolbar().isEmpty(); ++i)
        QTest::qWait(250);
    QTest::qWait(800);
    const QRect top(screen.center().x(), 0, screen.width() / 2, 200);
    const QImage strip = ZkX11::grab(top);
    QPoint stop;
    for (int y = 0; y < strip.height(); y += 2) {
        for (int x = 0; x < strip.width(); x += 2) {
            const QColor c = strip.pixelColor(x, y);
            if (qAbs(c.red() - 0xff) < 12 && qAbs(c.green() - 0x66) < 12 && qAbs(c.blue() - 0x66) < 12
                && x > stop.x())
                stop = QPoint(x, y);
        }
    }
    return !stop.isNull() && click(top.topLeft() + stop - QPoint(qRound(30 * scale), 0));
}

// Visible windows shaped like a video tile (16:9, smaller than the floating
// window's width at twice the scale), given as their geometry: a tile left
// without a parent is mapped as a window of its own.
QStringList looseTiles()
{
    QStringList found;
    QStringList ids = ZkX11::search({QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".*")});
    ids += ZkX11::search({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".*")});
    ids.removeDuplicates();
    for (const QString& id : ids) {
        const QRect g = ZkX11::geometry(id);
        if (g.width() > 100 && g.width() < 600 && qAbs(g.width() * 9 - g.height() * 16) < 16 * 6)
            found << QStringLiteral("%1x%2+%3+%4").arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
    }
    return found;
}

// Pixels of `image`, sampled every 4 px, brighter than black.
int litPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (qGray(image.pixel(x, y)) > 24)
                ++count;
        }
    }
    return count;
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

    // The sharing toolbar sits centred at the top; its annotate button is the first shown.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint annotate(screen.center().x() - 173, 45);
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

void TestShareAnnotationX11::ownWindowsAnswerOverTheLayer()
{
    // The pictures folder holds two folders; the keys reach the second.
    StartedClient::Options options;
    options.prepare = [](const QString& home) {
        QDir(home).mkpath(QStringLiteral("Pictures/aaa"));
        QDir(home).mkpath(QStringLiteral("Pictures/kb"));
    };
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // Content live: a save asks for a folder.
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90004"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    QTest::qWait(1500);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(ZkX11::bringOutSharingToolbar());
    QVERIFY(click(QPoint(screen.center().x() - 173, 45)));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("annotation started by Demo User")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("share-annotation-own-on.png"));
    QRect tools;
    QTRY_VERIFY_WITH_TIMEOUT((tools = titledWindow(QStringLiteral("^Form$"), QSize(432, 78), scale)).isValid(), 10000);
    // Seven columns of 54 px and the close button: 鼠标 first, 保存 last.
    const auto toolAt = [&tools, scale](int column) {
        return QPoint(tools.x() + qRound((27 + 54 * column) * scale), tools.y() + qRound(52 * scale));
    };

    // The floating window's microphone answers with the pen in hand, and then with the mouse.
    const QRect floating = ZkX11::floatingWindowRect(scale);
    const QPoint floatingMic = ZkX11::inFloatingWindow(scale, 150, 156);
    bool muted = client.sdkLog().lastIndexOf(QLatin1String("setMicMute muted=1"))
                 > client.sdkLog().lastIndexOf(QLatin1String("setMicMute muted=0"));
    for (int n = 0; n < 2; ++n) {
        if (n == 1) {
            QVERIFY(click(toolAt(0)));
            QTest::qWait(800);
        }
        const QImage before = ZkX11::grab(floating);
        const int requests = micRequests(client.sdkLog(), !muted);
        QVERIFY(click(floatingMic));
        muted = !muted;
        QTRY_VERIFY2_WITH_TIMEOUT(micRequests(client.sdkLog(), muted) == requests + 1,
                                  qPrintable(client.sdkLog().right(2000)), 10000);
        QTest::qWait(800);
        ZkX11::screenshot(QStringLiteral("share-annotation-own-mic-%1.png").arg(n));
        QVERIFY2(ZkX11::changedPixels(before, ZkX11::grab(floating)) > 10, qPrintable(QString::number(n)));
    }

    // 保存 asks for a folder: the folder dialog opens; 取消 at its lower right
    // closes it and saves nothing.
    QVERIFY(click(toolAt(6)));
    QRect dialog;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = titledWindow(QStringLiteral("^Form$"), QSize(424, 400), scale)).isValid(), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("share-annotation-own-folder.png"));
    QVERIFY(click(QPoint(dialog.right() - qRound(52 * scale), dialog.bottom() - qRound(26 * scale))));
    QTRY_VERIFY_WITH_TIMEOUT(!titledWindow(QStringLiteral("^Form$"), QSize(424, 400), scale).isValid(), 10000);
    QTest::qWait(1500);

    // 停止共享 at the right end of the strip, with the mouse in hand: the share
    // ends and the meeting window comes back.
    QVERIFY(ZkX11::bringOutSharingToolbar());
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);
    ZkX11::screenshot(QStringLiteral("share-annotation-own-strip.png"));
    const QColor kFrameBlue(0x23, 0x94, 0xdc);
    const QRect leftEdge(0, screen.height() / 3, 4, screen.height() / 3);
    QVERIFY(ZkX11::pixelsNear(ZkX11::grab(leftEdge), QRect(QPoint(0, 0), leftEdge.size()), kFrameBlue) > 50);
    QVERIFY2(clickStopOnStrip(screen, scale), "no stop button on the strip");
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture ended")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::sharingToolbar().isEmpty(), 10000);
    // The blue frame round the shared screen is gone from its left edge.
    QTRY_COMPARE_WITH_TIMEOUT(ZkX11::pixelsNear(ZkX11::grab(leftEdge), QRect(QPoint(0, 0), leftEdge.size()), kFrameBlue),
                              0, 10000);
    ZkX11::screenshot(QStringLiteral("share-annotation-own-stopped.png"));
    QVERIFY(run.stop());
}

void TestShareAnnotationX11::secondShareKeepsTheFloatingTile()
{
    // 90004: another participant shares content, so the meeting window holds
    // the floating window's participant's tile when the share stops.
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90004"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect floating = ZkX11::floatingWindowRect(scale);
    const QRect video(floating.x(), floating.y(), floating.width(), qRound(135 * scale));

    for (int share = 0; share < 2; ++share) {
        const int started = client.sdkLog().count(QLatin1String("content capture started"));
        QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog().right(2000)));
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("content capture started")) == started + 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
        QTest::qWait(2500);
        ZkX11::screenshot(QStringLiteral("share-annotation-share-%1.png").arg(share));
        // No tile stands loose as a window of its own.
        const QStringList loose = looseTiles();
        QVERIFY2(loose.isEmpty(), qPrintable(QStringLiteral("share %1: %2").arg(share).arg(loose.join(QLatin1Char(' ')))));
        // The floating window shows the participant, not a black area.
        QTRY_VERIFY2_WITH_TIMEOUT(litPixels(ZkX11::grab(video)) > 1000,
                                  qPrintable(QStringLiteral("share %1: %2 lit").arg(share).arg(litPixels(ZkX11::grab(video)))),
                                  10000);
        if (share == 1)
            break;
        // 停止共享 on the strip; a click that lands while the strip still
        // slides out is made again.
        const int ended = client.sdkLog().count(QLatin1String("content capture ended"));
        const auto stopped = [&client, ended] {
            return client.sdkLog().count(QLatin1String("content capture ended")) == ended + 1;
        };
        for (int attempt = 0; attempt < 3 && !stopped(); ++attempt) {
            ZkX11::screenshot(QStringLiteral("share-annotation-stop-%1.png").arg(attempt));
            clickStopOnStrip(screen, scale);
            for (int i = 0; i < 20 && !stopped(); ++i)
                QTest::qWait(250);
        }
        QVERIFY2(stopped(), qPrintable(client.sdkLog().right(2000)));
        QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
        QTest::qWait(2000);
    }
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestShareAnnotationX11)

#include "tst_shareannotation_x11.moc"
