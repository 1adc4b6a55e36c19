#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The real client's small meeting notices against the stand-in: in meeting
// 90099, where the user hosts, the network tip bubble under the title bar's
// indicator and the waiting-room bubble whose view button opens the
// console's waiting list; in 90001 the information popup's link copied to
// the clipboard.
class TestMeetingTipsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tipsAndTheWaitingRoomBubble();
    void informationPopupCopiesTheLink();

private:
    // The share of white among the sampled pixels of `box` (device pixels).
    static double _whiteShare(const QImage& screen, const QRect& box);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The toolbar's host button, the third from the left: the waiting-room bubble's arrow points at it.
constexpr int kHostButtonLeft = 16 + 2 * 70;
} // namespace

void TestMeetingTipsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

double TestMeetingTipsX11::_whiteShare(const QImage& screen, const QRect& box)
{
    int white = 0;
    int samples = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2) {
        for (int x = box.left(); x <= box.right(); x += 2) {
            ++samples;
            white += screen.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        }
    }
    return samples ? double(white) / samples : 0.0;
}

void TestMeetingTipsX11::tipsAndTheWaitingRoomBubble()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90099"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(meeting));
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    const auto device = [scale](int logical) { return qRound(logical * scale); };

    // The network tip: a white bubble under the indicator, its arrow pointing up at it.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(device(19)), QString::number(device(16))}));
    // Its white body under the title bar's left end, where the indicator is.
    const QRect tipArea(frame.x(), frame.y() + device(20), device(200), device(60));
    QTRY_VERIFY_WITH_TIMEOUT(
        !ZkX11::whiteBody(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), tipArea, device(50)).isEmpty(),
        10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingtips-network.png"));
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QRect body = ZkX11::whiteBody(screen, tipArea, device(50));
        const QString where = QStringLiteral("tip body %1,%2 %3x%4 in the window")
                                  .arg(body.x() - frame.x()).arg(body.y() - frame.y())
                                  .arg(body.width()).arg(body.height());
        // Under the 20 px indicator, which sits 9 px in; the body starts below the 10 px arrow.
        QVERIFY2(body.top() - frame.y() >= device(32) && body.top() - frame.y() <= device(40), qPrintable(where));
        QVERIFY2(body.left() - frame.x() <= device(19), qPrintable(where));
        // The arrow, above the body, is white over the indicator's centre; beside it the dark title bar shows.
        int arrowX = -1;
        for (int x = frame.x() + device(9); x <= frame.x() + device(29) && arrowX < 0; ++x)
            if (screen.pixelColor(x, body.top() - device(3)) == QColor(Qt::white))
                arrowX = x;
        QVERIFY2(arrowX >= 0, qPrintable(where));
        QVERIFY2(screen.pixelColor(body.left() + device(2), body.top() - device(8)) != QColor(Qt::white),
                 qPrintable(where));
    }
    // Leaving the indicator takes the tip away.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(device(480)), QString::number(device(300))}));
    QTest::qWait(800);

    // The waiting-room bubble over the tool bar, with its arrow below.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: waiting room count=2")), 15000);
    // The pointer rests in the window, so the tool bar and the bubble stay up.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(device(480)), QString::number(device(400))}));
    // Its "查看等候室" button, framed in blue, over the tool bar near the host button.
    const QRect bubbleArea(frame.x() + device(kHostButtonLeft - 60), frame.y() + device(628 - 56 - 140),
                           device(320), device(140));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::blueFramedBox(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                                    bubbleArea, device(50))
                                  .isEmpty(),
                             10000);
    QTest::qWait(1000);
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ZkX11::screenshot(QStringLiteral("meetingtips-waitingbubble.png"));
    const QRect view = ZkX11::blueFramedBox(screen, bubbleArea, device(50));
    QVERIFY(!view.isEmpty());
    const QString where = QStringLiteral("view button %1,%2 %3x%4 in the window")
                              .arg(view.x() - frame.x()).arg(view.y() - frame.y())
                              .arg(view.width()).arg(view.height());
    {
        // Just above the tool bar, right of the host button's left edge, in the bubble's white body.
        QVERIFY2(view.bottom() - frame.y() < device(628 - 56) && view.bottom() - frame.y() > device(628 - 56 - 40),
                 qPrintable(where));
        QVERIFY2(view.left() - frame.x() > device(kHostButtonLeft) && view.left() - frame.x() < device(kHostButtonLeft + 160),
                 qPrintable(where));
        const QRect around(view.right() + device(2), view.top() - device(10), device(6), view.height() + device(10));
        const double white = _whiteShare(screen, around);
        QVERIFY2(white >= 0.8, qPrintable(where + QStringLiteral(", white %1").arg(white)));
    }

    // "查看等候室" opens the console on its waiting list and closes the bubble.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(view.center().x()),
                            QString::number(view.center().y()), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(
        client.sdkLog().contains(QRegularExpression(QStringLiteral("loadCompere - .*tab=waited"))),
        qPrintable(where + QLatin1Char('\n') + client.sdkLog().right(3000)), 10000);
    const QString console = ZkX11::waitForOtherWindow(QStringLiteral("^(主持会议|参会者)$"), {meeting, homeWindow});
    QVERIFY2(!console.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("meetingtips-waitinglist.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("windowminimize"), console}));
    QVERIFY(ZkX11::activate(meeting));
    QTest::qWait(1000);
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ZkX11::screenshot(QStringLiteral("meetingtips-bubblegone.png"));
    QVERIFY(ZkX11::blueFramedBox(screen, bubbleArea, device(50)).isEmpty());

    QVERIFY(run.stop());
}

void TestMeetingTipsX11::informationPopupCopiesTheLink()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(meeting));
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    const auto device = [scale](int logical) { return qRound(logical * scale); };

    // The information popup's link goes to the clipboard.
    QGuiApplication::clipboard()->clear();
    // The popup's white body under the title bar's middle.
    const QRect infoArea(frame.x() + device(200), frame.y() + device(32), device(560), device(220));
    QRect body;
    for (int x = 300; x <= 660 && body.isEmpty(); x += 8) {
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                                QString::number(device(x)), QString::number(device(16))}));
        QTest::qWait(150);
        body = ZkX11::whiteBody(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), infoArea, device(300));
    }
    QVERIFY2(!body.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(500);
    body = ZkX11::whiteBody(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), infoArea, device(300));
    ZkX11::screenshot(QStringLiteral("meetingtips-info.png"));
    const QString where = QStringLiteral("popup body %1,%2 %3x%4 in the window")
                              .arg(body.x() - frame.x()).arg(body.y() - frame.y())
                              .arg(body.width()).arg(body.height());
    // 360 wide; the link row, last in the body, ends in "复制链接".
    QVERIFY2(qAbs(body.width() - device(360)) <= device(2), qPrintable(where));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(body.right() - device(40)),
                            QString::number(body.bottom() - device(24)), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QString copied;
    QTRY_VERIFY_WITH_TIMEOUT(!(copied = QGuiApplication::clipboard()->text()).isEmpty(), 5000);
    QVERIFY2(copied.startsWith(QLatin1String("http")), qPrintable(copied));
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("meetingtips-linkcopied.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingTipsX11)
#include "tst_meetingtips_x11.moc"
