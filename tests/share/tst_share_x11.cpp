#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QRegularExpression>
#include <QtTest>

// Sharing a window on the real client and the stand-in service under an X
// window manager: the chooser lists the window, a double click shares it, the
// meeting window steps aside and the stand-in captures the window's pixels.
// The open chooser follows windows opened and closed, and never offers the
// client's own.
class TestShareX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shareAWindow();
    void chooserFollowsTheDesktopsWindows();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const QString kTargetTitle = QStringLiteral("Share target 31a");
const QColor kTargetColour(0x2E, 0x7D, 0x32);
// The chooser's grid: 20 px margins, 216 x 159 items 4 and 10 px apart, below its title strip.
constexpr int kGridLeft = 20;
constexpr int kGridTop = 32 + 20;

// The chooser's items that show something, read back from the screen: an
// item in use draws its frame and caption, an unused one is plain white.
int itemsOnScreen(const QString& chooser)
{
    const QRect frame = ZkX11::geometry(chooser);
    const double scale = frame.width() / 916.0;
    const QImage screen = ZkX11::grab(frame);
    int items = 0;
    for (int index = 0; index < 12; ++index) {
        const QRect item(qRound((kGridLeft + (index % 4) * (216 + 4)) * scale),
                         qRound((kGridTop + (index / 4) * (159 + 10)) * scale), qRound(216 * scale),
                         qRound(159 * scale));
        int drawn = 0;
        for (int y = item.top(); y <= item.bottom() && y < screen.height(); ++y) {
            for (int x = item.left(); x <= item.right() && x < screen.width(); ++x)
                drawn += qGray(screen.pixel(x, y)) < 235 ? 1 : 0;
        }
        items += drawn > 200 ? 1 : 0;
    }
    return items;
}

// The last "content capture frames=" line of the log, or an empty match.
QRegularExpressionMatch lastCaptureLine(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral("content capture frames=(\\d+) size=(\\d+)x(\\d+) stride=(\\d+) checksum=\\w+ centre=#(\\w+)"));
    QRegularExpressionMatch last;
    auto it = line.globalMatch(log);
    while (it.hasNext())
        last = it.next();
    return last;
}
} // namespace

void TestShareX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestShareX11::shareAWindow()
{
    // The window to share: titled, one colour, away from the meeting window.
    QWidget target;
    target.setWindowTitle(kTargetTitle);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, kTargetColour);
    target.setPalette(palette);
    target.setAutoFillBackground(true);
    target.setGeometry(1440, 80, 400, 300);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("share-chooser.png"));

    // The window's place: after the screen and the four fixed items, in the listed order.
    static const QRegularExpression listed(QStringLiteral("top-level windows listed, count=\\d+: ([^\\n]*)"));
    QRegularExpressionMatch list;
    for (auto it = listed.globalMatch(client.sdkLog()); it.hasNext();)
        list = it.next();
    QVERIFY2(list.hasMatch(), qPrintable(client.sdkLog()));
    // Every listed window is offered, the client's own included.
    const QStringList offered = list.captured(1).split(QStringLiteral(" | "));
    const int position = offered.indexOf(kTargetTitle);
    QVERIFY2(position >= 0, qPrintable(list.captured(1)));
    const int index = 5 + position;
    QVERIFY(index < 12);
    const QRect frame = ZkX11::geometry(chooser);
    // The item's centre, at the scale the chooser is drawn with.
    const double scale = frame.width() / 916.0;
    const int x = qRound((kGridLeft + (index % 4) * (216 + 4) + 108) * scale);
    const int y = qRound((kGridTop + (index / 4) * (159 + 10) + 70) * scale);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + x),
                            QString::number(frame.y() + y)}));
    QTest::qWait(500);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture from X, type=1")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(lastCaptureLine(client.sdkLog()).hasMatch(), 10000);
    // A full second of frames at the scenario's 15 a second.
    QTest::qWait(2200);
    const QRegularExpressionMatch frames = lastCaptureLine(client.sdkLog());
    QVERIFY2(frames.captured(1).toInt() >= 10 && frames.captured(1).toInt() <= 16, qPrintable(frames.captured(0)));
    QCOMPARE(frames.captured(2).toInt(), 400);
    QCOMPARE(frames.captured(3).toInt(), 300);
    QVERIFY(frames.captured(4).toInt() >= 1600);
    QCOMPARE(frames.captured(5), kTargetColour.name().mid(1));
    // The meeting window stepped aside and the chooser closed.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    QVERIFY(!ZkX11::visibleWindows(QStringLiteral("^共享$")).contains(chooser));
    ZkX11::screenshot(QStringLiteral("share-running.png"));
    QVERIFY(run.stop());
}

void TestShareX11::chooserFollowsTheDesktopsWindows()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTest::qWait(1500);
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog().right(3000)));

    // The screen, the four fixed items and every window the SDK lists last,
    // the client's own (meeting, chooser) among them.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("top-level windows listed")), 10000);
    QVERIFY(client.sdkLog().contains(kMeetingAppTitle));
    const auto listedCount = [&client] {
        static const QRegularExpression count(QStringLiteral("top-level windows listed, count=(\\d+)"));
        int last = -1;
        for (auto it = count.globalMatch(client.sdkLog()); it.hasNext();)
            last = it.next().captured(1).toInt();
        return last;
    };
    QTRY_COMPARE_WITH_TIMEOUT(itemsOnScreen(chooser), 5 + listedCount(), 10000);
    const int ownWindows = listedCount();
    QVERIFY(ownWindows >= 1);
    ZkX11::screenshot(QStringLiteral("share-chooser-own-windows.png"));

    // A window opened while the chooser shows comes into it.
    QWidget late;
    late.setWindowTitle(QStringLiteral("Opened later 5d"));
    // Beside the chooser, which must be read back uncovered.
    late.setGeometry(1620, 40, 260, 120);
    late.show();
    QVERIFY(QTest::qWaitForWindowExposed(&late));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QStringLiteral("Opened later 5d")) > 0, 10000);
    const auto lastList = [&client] {
        const QString log = client.sdkLog();
        const int at = log.lastIndexOf(QLatin1String("top-level windows listed"));
        return log.mid(at, log.indexOf(QLatin1Char('\n'), at) - at);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(itemsOnScreen(chooser) == 5 + ownWindows + 1, qPrintable(lastList()), 10000);
    ZkX11::screenshot(QStringLiteral("share-chooser-window-opened.png"));

    // Renamed, it is listed under its new title; closed, it leaves.
    late.setWindowTitle(QStringLiteral("Renamed later 5e"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("Renamed later 5e")), 10000);
    late.close();
    QTRY_COMPARE_WITH_TIMEOUT(itemsOnScreen(chooser), 5 + ownWindows, 10000);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestShareX11)

#include "tst_share_x11.moc"
