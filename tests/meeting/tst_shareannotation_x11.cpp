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

// Sharing one's own screen twice in the real client against the stand-in,
// under a compositing window manager (the frame round the shared screen and
// its annotation layer need one): the floating window keeps its tile.
class TestShareAnnotationX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondShareKeepsTheFloatingTile();

private:
    QProcess m_compositor;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The pencil's default colour.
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
