#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

// Sharing a part of the screen in the real client against the stand-in, with
// and without a compositor: the frame shows at its default size round the
// captured area, nothing of the meeting lies loose over that area in the first
// seconds, the floating window shows the call rather than the waiting room,
// and dragging the frame's corner changes what the stand-in captures.
class TestRegionShareX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dragTheFrameCorner_data();
    void dragTheFrameCorner();

private:
    QProcess m_compositor;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The chooser's grid: 20 px margins, 216 x 159 items 4 and 10 px apart, below its title strip.
constexpr int kGridLeft = 20;
constexpr int kGridTop = 32 + 20;
// The screen, then the whiteboard, then the region.
constexpr int kRegionItem = 2;
const QColor kFrameBlue(0x23, 0x94, 0xDC);
// The floating window's waiting-room panel.
const QRgb kWaitRoomGround = qRgb(0x1B, 0x1F, 0x2A);

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QImage screenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The last capture region the stand-in logged, or a null rectangle.
QRect lastRegion(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral("content capture (?:region|from X, type=0 window=\\S+ region=)\\s*(\\d+),(\\d+) (\\d+)x(\\d+)"));
    QRect found;
    auto it = line.globalMatch(log);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        found = QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                      match.captured(4).toInt());
    }
    return found;
}

// Pixels of the area that differ from the screen behind the region (its
// colour taken at the screen's left edge), sampled every 2 px.
int shownPixels(const QImage& image, const QRect& area)
{
    const QColor behind(image.pixel(2, image.height() / 2));
    int shown = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            shown += near(QColor(image.pixel(x, y)), behind, 24) ? 0 : 1;
    return shown;
}

int waitRoomPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            count += (image.pixel(x, y) & 0xFFFFFF) == (kWaitRoomGround & 0xFFFFFF) ? 1 : 0;
    return count;
}

bool xdo(const QStringList& arguments)
{
    return ZkX11::xdotool(arguments);
}

bool moveTo(const QPoint& at)
{
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}
} // namespace

void TestRegionShareX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestRegionShareX11::cleanup()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.terminate();
        m_compositor.waitForFinished(5000);
    }
}

void TestRegionShareX11::dragTheFrameCorner_data()
{
    QTest::addColumn<bool>("compositor");
    QTest::newRow("without compositor") << false;
    QTest::newRow("with compositor") << true;
}

void TestRegionShareX11::dragTheFrameCorner()
{
    QFETCH(bool, compositor);
    if (compositor) {
        const QString xcompmgr = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
        if (xcompmgr.isEmpty())
            QSKIP("xcompmgr is not installed");
        m_compositor.start(xcompmgr, {});
        QVERIFY(m_compositor.waitForStarted());
        QTest::qWait(1000);
    }
    const QString tag = QLatin1String(compositor ? "composited" : "plain");
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);

    // 共享, then the chooser's region item.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("region-share-%1-chooser.png").arg(tag));
    const QRect chooserFrame = ZkX11::geometry(chooser);
    // The chooser is four items wide; the client may draw it scaled.
    const double chooserScale = chooserFrame.width() / double(2 * kGridLeft + 4 * 216 + 3 * 4);
    QVERIFY(moveTo(chooserFrame.topLeft() + QPoint(qRound((kGridLeft + kRegionItem * (216 + 4) + 108) * chooserScale),
                                                   qRound((kGridTop + 70) * chooserScale))));
    QTest::qWait(500);
    QVERIFY(xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                 QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture from X, type=0")),
                              qPrintable(client.sdkLog().right(3000)), 15000);
    // The first seconds, kept to be looked at once the frame has told its place
    // (a second after it shows).
    QList<QImage> early;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4500) {
        QTest::qWait(300);
        early.append(screenNow());
    }
    ZkX11::screenshot(QStringLiteral("region-share-%1-start.png").arg(tag));

    // The default region: 808 x 430 logical pixels centred on the screen, at the client's scale.
    const QRect start = lastRegion(client.sdkLog());
    QVERIFY2(!start.isNull(), qPrintable(client.sdkLog().right(3000)));
    const double ratio = start.width() / 808.0;
    QVERIFY2(ratio >= 1.0 && ratio <= 2.0, qPrintable(QStringLiteral("start %1x%2").arg(start.width()).arg(start.height())));
    QVERIFY2(qAbs(start.height() - 430 * ratio) <= 2, qPrintable(QStringLiteral("height %1").arg(start.height())));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(qAbs(start.center().x() - screen.center().x()) <= 4 * ratio, qPrintable(QString::number(start.x())));

    // Nothing lies loose at the region's top left, and the floating window
    // never stands in for the waiting room of a connected call.
    const QRect topLeft(start.left() + qRound(6 * ratio), start.top() + qRound(6 * ratio), qRound(240 * ratio),
                        qRound(135 * ratio));
    for (int n = 0; n < early.size(); ++n) {
        const int loose = shownPixels(early.at(n), topLeft);
        const int waiting = waitRoomPixels(early.at(n));
        if (loose > 40 || waiting > 2000)
            early.at(n).save(QDir(ZkTest::binDir())
                                 .filePath(QStringLiteral("../test-artefacts/region-share-%1-early-%2.png").arg(tag).arg(n)));
        QVERIFY2(loose <= 40, qPrintable(QStringLiteral("something shows at the region's top left %1 ms after the "
                                                        "start (%2 pixels)").arg(300 * (n + 1)).arg(loose)));
        QVERIFY2(waiting <= 2000, qPrintable(QStringLiteral("the waiting-room panel shows %1 ms after the start")
                                                 .arg(300 * (n + 1))));
    }

    // The frame shows round the region: its thick top strip and its sides are blue.
    const QImage shown = screenNow();
    const int side = qRound(3 * ratio);
    QVERIFY2(near(shown.pixelColor(start.center().x(), start.top() - qRound(12 * ratio)), kFrameBlue, 30),
             "no top strip above the region");
    QVERIFY2(near(shown.pixelColor(start.left() - side, start.center().y()), kFrameBlue, 30), "no left edge");
    QVERIFY2(near(shown.pixelColor(start.right() + side, start.center().y()), kFrameBlue, 30), "no right edge");
    QVERIFY2(near(shown.pixelColor(start.center().x(), start.bottom() + side), kFrameBlue, 30), "no bottom edge");

    // The frame takes the pointer only in its top strip: drag its top-right
    // corner 200 px right and 100 px up.
    const QPoint corner(start.right() + qRound(6 * ratio) - 2, start.top() - qRound(24 * ratio) + 2);
    QVERIFY(moveTo(corner));
    QTest::qWait(400);
    QVERIFY(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 10; ++step) {
        QVERIFY(moveTo(corner + QPoint(20 * step, -10 * step)));
        QTest::qWait(40);
    }
    QTest::qWait(300);
    QVERIFY(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(lastRegion(client.sdkLog()).width() - (start.width() + 200)) <= 3,
                              qPrintable(client.sdkLog().right(2000)), 10000);
    const QRect dragged = lastRegion(client.sdkLog());
    QVERIFY2(qAbs(dragged.height() - (start.height() + 100)) <= 3, qPrintable(client.sdkLog().right(2000)));
    QVERIFY2((dragged.bottomLeft() - start.bottomLeft()).manhattanLength() <= 3, qPrintable(client.sdkLog().right(2000)));
    QVERIFY(client.sdkLog().contains(QLatin1String("content capture resumed")));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("region-share-%1-dragged.png").arg(tag));
    QVERIFY2(near(screenNow().pixelColor(dragged.right() + side, dragged.center().y()), kFrameBlue, 30),
             "the frame did not follow the drag");
}

ZK_TEST_MAIN(TestRegionShareX11)

#include "tst_regionshare_x11.moc"
