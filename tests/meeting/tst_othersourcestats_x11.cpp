#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

// The meeting window's network statistics and the sharing of another video
// source, on the real client and the stand-in service under an X window
// manager, read back from the screen.
class TestOtherSourceStatsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statisticsAndOtherSource();
};

namespace {

const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The stand-in's picture of another video source.
const QColor kOtherSourceColour(0x4E, 0x34, 0x2E);
const QColor kStatisticsBackground(19, 21, 22);
// The chooser's grid: 20 px margins, 216 x 159 items 4 and 10 px apart, below its title strip.
constexpr int kGridLeft = 20;
constexpr int kGridTop = 32 + 20;
// The fixed items follow the screen: whiteboard, region, media files, other source.
constexpr int kOtherSourceItem = 4;

QImage screenImage()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// The share of the rectangle's pixels (every 4th) near `colour`.
double coverage(const QImage& screen, const QRect& rect, const QColor& colour, int tolerance)
{
    int hits = 0;
    int total = 0;
    const QRect area = rect.intersected(screen.rect());
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++total;
            if (near(screen.pixelColor(x, y), colour, tolerance))
                ++hits;
        }
    }
    return total ? double(hits) / total : 0.0;
}

// The centre of the OK button's blue in `rect`, or a null point.
QPoint blueButtonCentre(const QImage& screen, const QRect& rect)
{
    QRect found;
    const QRect area = rect.intersected(screen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.blue() > 230 && c.red() < 130 && c.green() > 100 && c.green() < 190)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found.width() > 20 && found.height() > 10 ? found.center() : QPoint();
}

bool doubleClickAt(const QPoint& at)
{
    return ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}) &&
           ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("1")});
}

} // namespace

void TestOtherSourceStatsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestOtherSourceStatsX11::statisticsAndOtherSource()
{
    // A camera is plugged in once this file exists.
    QTemporaryDir plugs;
    const QString trigger = plugs.filePath(QStringLiteral("plug-camera"));
    StartedClient::Options options;
    options.scenario = {{"devices", QJsonObject{{"hotPlug", QJsonArray{QJsonObject{
                                                                  {"whenFile", trigger},
                                                                  {"kind", "camera"},
                                                                  {"action", "add"},
                                                                  {"id", "/dev/video4"},
                                                                  {"name", "Plugged Camera"}}}}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    QVERIFY(ZkX11::activate(meeting));

    // Two clicks on the network icon, 120 ms apart, open the statistics.
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    QVERIFY(doubleClickAt(frame.topLeft() + QPoint(qRound(19 * scale), qRound(16 * scale))));
    const QString statistics = ZkX11::waitForOtherWindow(QStringLiteral("^MainWindow$"), {});
    QVERIFY2(!statistics.isEmpty(), qPrintable(client.sdkLog()));
    // The first table comes a second after showing (later on a busy machine).
    const QRect tableArea = ZkX11::geometry(statistics).adjusted(20, 40, -20, -20);
    QTRY_VERIFY2_WITH_TIMEOUT(coverage(screenImage(), tableArea, kStatisticsBackground, 12) > 0.5,
                              "the statistics window is not drawn", 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(coverage(screenImage(), tableArea, QColor(168, 168, 168), 40) > 0.01,
                              "the table shows no lines or text", 10000);
    ZkX11::screenshot(QStringLiteral("othersource-statistics.png"));
    QVERIFY(ZkX11::activate(statistics));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("^MainWindow$")).contains(statistics), 10000);

    // The chooser's other-source item opens the picker.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1000);
    const QRect chooserFrame = ZkX11::geometry(chooser);
    QVERIFY(doubleClickAt(chooserFrame.topLeft() +
                          QPoint(kGridLeft + (kOtherSourceItem % 4) * (216 + 4) + 108,
                                 kGridTop + (kOtherSourceItem / 4) * (159 + 10) + 70)));
    const QString picker = ZkX11::waitForOtherWindow(QStringLiteral("^ $"), {});
    QVERIFY2(!picker.isEmpty(), qPrintable(client.sdkLog()));

    // A camera plugged in while the picker is open becomes the meeting's own
    // camera, so the picker keeps offering the other one.
    QFile plug(trigger);
    QVERIFY(plug.open(QIODevice::WriteOnly));
    plug.close();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("device added, type=0 id=/dev/video4")), 10000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("othersource-picker.png"));
    const QString cameraLog = client.sdkLog();
    const int camerasStopped = cameraLog.count(QLatin1String("rtcsdk: camera stopped"));
    const QPoint ok = blueButtonCentre(screenImage(), ZkX11::geometry(picker));
    QVERIFY2(!ok.isNull(), "the picker's OK button is not drawn");
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(ok.x()), QString::number(ok.y())}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));

    // The offered camera is the SDK's second device before the share starts;
    // the meeting's own camera is not.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture started, type=4")), 10000);
    const QString log = client.sdkLog();
    const QRegularExpressionMatch chosen =
        QRegularExpression(QStringLiteral("chooseDev second device type=0 id=(\\S+)")).match(log);
    QVERIFY2(chosen.hasMatch(), qPrintable(log.right(2000)));
    QVERIFY2(chosen.captured(1) != QLatin1String("/dev/video4"), qPrintable(chosen.captured(0)));
    QVERIFY(chosen.capturedStart() < log.indexOf(QLatin1String("content capture started, type=4")));

    // The preview draws the pushed frames.
    const QString preview = ZkX11::waitForOtherWindow(QStringLiteral("^播放$"), {});
    QVERIFY2(!preview.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("othersource-preview.png"));
    const QRect body = ZkX11::geometry(preview).adjusted(0, 60, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(coverage(screenImage(), body, kOtherSourceColour, 24) > 0.3, 10000);

    // Closing the preview stops the share, and the preview stops the camera as it goes.
    QVERIFY(ZkX11::activate(preview));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture stopped")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("^播放$")).contains(preview), 10000);
    QTest::qWait(1000);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: camera stopped")), camerasStopped + 1);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestOtherSourceStatsX11)

#include "tst_othersourcestats_x11.moc"
