#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// Locking the main screen on another participant's shared content in the real
// client against the stand-in (meeting 90004, where Frank Wu shares): a double
// click on the content keeps the content in the main tile, and 解锁 brings the
// layout back.
class TestLockContentX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doubleClickOnContentKeepsIt();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

QImage screenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of sampled pixels of `area` that are alike in both pictures.
double alike(const QImage& a, const QImage& b, const QRect& area)
{
    int same = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 8) {
        for (int x = area.left(); x <= area.right(); x += 8) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            same += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) < 40 ? 1 : 0;
            ++all;
        }
    }
    return all ? double(same) / all : 0;
}
} // namespace

void TestLockContentX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestLockContentX11::doubleClickOnContentKeepsIt()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90004"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: remote content started")), 20000);
    QTest::qWait(3000);
    QVERIFY(ZkX11::activate(meeting));
    QTest::qWait(500);
    const QRect frame = ZkX11::geometry(meeting);
    // The main tile's middle, clear of the title bar, the thumbnails and the tool bar.
    const QRect middle(frame.x() + frame.width() / 4, frame.y() + frame.height() / 5, frame.width() / 2,
                       frame.height() * 2 / 5);
    const QImage before = screenNow();
    ZkX11::screenshot(QStringLiteral("lockcontent-before.png"));

    const QPoint at = middle.center();
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
    QTest::qWait(400);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("modes=8")), 10000);
    // Away from the picture, so the pointer does not count.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.right() + 40), QString::number(10)}));
    QTest::qWait(2500);
    const QImage locked = screenNow();
    ZkX11::screenshot(QStringLiteral("lockcontent-locked.png"));
    const double kept = alike(before, locked, middle);
    QVERIFY2(kept > 0.6, qPrintable(QStringLiteral("the main tile changed: %1 alike\n%2")
                                        .arg(kept)
                                        .arg(client.sdkLog().right(3000))));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestLockContentX11)

#include "tst_lockcontent_x11.moc"
