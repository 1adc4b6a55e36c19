#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The meeting-room page of the real client's settings, on the stand-in
// service: the room password is written once the user leaves the field, or
// the page says on screen why it is not.
class TestMeetingRoomPasswordX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void leavingTheFieldWritesOrTellsWhyNot();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// The home window's designed width in logical pixels.
constexpr double kHomeWidth = 1006.0;

struct Frame
{
    QRect area;
    double scale = 1.0;

    QPoint at(double x, double y) const { return QPoint(qRound(x * scale), qRound(y * scale)); }
    QRect rect(double left, double top, double width, double height) const
    {
        return QRect(area.x() + qRound(left * scale), area.y() + qRound(top * scale), qRound(width * scale),
                     qRound(height * scale));
    }
};

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

bool click(const QString& window, const QPoint& at)
{
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The first column, from the left, that holds text ink; -1 when none does.
int leftmostInk(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).red() < 160)
                return x;
        }
    }
    return -1;
}

int writes(const ClientProcess& client)
{
    return client.sdkLog().count(QLatin1String("rtcsdk: updateConfConfig"));
}
} // namespace

void TestMeetingRoomPasswordX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestMeetingRoomPasswordX11::leavingTheFieldWritesOrTellsWhyNot()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString home = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!home.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 15000);
    Frame frame;
    frame.area = ZkX11::geometry(home);
    frame.scale = frame.area.width() / kHomeWidth;
    QVERIFY(ZkX11::activate(home));
    // The gear low on the blue bar, then 云会议室, the second settings entry.
    QVERIFY(click(home, frame.at(32, frame.area.height() / frame.scale - 57)));
    QTest::qWait(800);
    QVERIFY(click(home, frame.at(140, 51 + 54)));
    // Editable once the room's scheduled-call answer has come.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: getConfigForChargeMeeting")), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meeting-room-page.png"));
    // The note under 开启等候室 is a plain line of the page: it starts where the 名称 title does.
    const int titleLeft = leftmostInk(grab(frame.rect(335, 45, 225, 14)));
    const int noteLeft = leftmostInk(grab(frame.rect(335, 453, 225, 14)));
    QVERIFY(titleLeft >= 0);
    QVERIFY(noteLeft >= 0);
    QVERIFY2(qAbs(noteLeft - titleLeft) <= 3, qPrintable(QStringLiteral("%1 %2").arg(titleLeft).arg(noteLeft)));

    // 入会密码: six digits, then Tab out of the field, write it.
    const QPoint field = frame.at(642, 224);
    const QRect warning = frame.rect(380, 176, 240, 24);
    const int redBefore = ZkX11::redPixels(grab(warning));
    const int writesBefore = writes(client);
    QVERIFY(click(home, field));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(ZkX11::type(QStringLiteral("246810")));
    // Return is no confirmation of its own: the field keeps its focus and nothing is written yet.
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QCOMPARE(writes(client), writesBefore);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_VERIFY_WITH_TIMEOUT(writes(client) > writesBefore, 10000);
    QVERIFY(client.sdkLog().contains(QRegularExpression(QStringLiteral("updateConfConfig [^\\n]*code=0 keys=[^\\n]*password"))));
    QCOMPARE(ZkX11::redPixels(grab(warning)), redBefore);

    // Four digits, then Tab: nothing written, and the page says why in red.
    const int writesAfter = writes(client);
    QVERIFY(click(home, field));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(ZkX11::type(QStringLiteral("2468")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::redPixels(grab(warning)) > redBefore + 20, 10000);
    ZkX11::screenshot(QStringLiteral("meeting-room-password-refused.png"));
    QCOMPARE(writes(client), writesAfter);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingRoomPasswordX11)
#include "tst_meetingroompassword_x11.moc"
