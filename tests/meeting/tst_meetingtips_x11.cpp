#include "support/ClientLogText.h"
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
const QString kTipPlace = QStringLiteral("_placeTitleTips at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
const QString kBubblePlace = QStringLiteral(
    "(?:_placeWaitingRoomBubble|refreshOnBottomBarBubblePos WaitingRoomBubbleView) at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
const QString kBubbleView = QStringLiteral("_placeWaitingRoomBubble at .* view (\\d+),(\\d+)");
const QString kInfoPlace = QStringLiteral("info_show at (-?\\d+),(-?\\d+) (\\d+)x(\\d+) copy link (-?\\d+),(-?\\d+)");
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
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QRegularExpression(kTipPlace)), 10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingtips-network.png"));
    {
        const QRegularExpressionMatch tip = ZkTest::lastMatch(client.sdkLog(), kTipPlace);
        const QRect shown(tip.captured(1).toInt(), tip.captured(2).toInt(), tip.captured(3).toInt(),
                          tip.captured(4).toInt());
        // Under the 20 px indicator, which sits 9 px in; its arrow's tip over the indicator's centre.
        QVERIFY2(shown.y() >= 24 && shown.y() <= 28, qPrintable(tip.captured(0)));
        QVERIFY2(qAbs(shown.x() + 18 - 19) <= 5, qPrintable(tip.captured(0)));
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint origin = frame.topLeft();
        const QRect body(origin.x() + device(shown.x() + 2), origin.y() + device(shown.y() + 10),
                         device(shown.width() - 4), device(shown.height() - 12));
        const double white = _whiteShare(screen, body);
        QVERIFY2(white >= 0.6, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(white).arg(tip.captured(0)).arg(screen.pixelColor(body.center()).name()).arg(QString::number(body.center().x()) + QLatin1Char(',') + QString::number(body.center().y()))));
        // The arrow's middle is white; beside it, the dark title bar shows.
        QCOMPARE(screen.pixelColor(origin.x() + device(shown.x() + 18), origin.y() + device(shown.y() + 6)),
                 QColor(Qt::white));
        QVERIFY(screen.pixelColor(origin.x() + device(shown.x() + 3), origin.y() + device(shown.y() + 2)) !=
                QColor(Qt::white));
    }
    // Leaving the indicator takes the tip away.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(device(480)), QString::number(device(300))}));
    QTest::qWait(800);

    // The waiting-room bubble over the tool bar, with its arrow below.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: waiting room count=2")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QRegularExpression(kBubblePlace)), 10000);
    // The pointer rests in the window, so the tool bar and the bubble stay up.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(device(480)), QString::number(device(400))}));
    QTest::qWait(1000);
    QRegularExpressionMatch bubble;
    QImage screen;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString before = client.sdkLog();
        bubble = ZkTest::lastMatch(before, kBubblePlace);
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (ZkTest::lastMatch(client.sdkLog(), kBubblePlace).captured(0) == bubble.captured(0))
            break;
    }
    ZkX11::screenshot(QStringLiteral("meetingtips-waitingbubble.png"));
    const QRect place(bubble.captured(1).toInt(), bubble.captured(2).toInt(), bubble.captured(3).toInt(),
                      bubble.captured(4).toInt());
    {
        const QRect body(device(place.x() + 4), device(place.y() + 4), device(place.width() - 8),
                         device(place.height() - 16));
        const double white = _whiteShare(screen, body);
        QVERIFY2(white >= 0.5, qPrintable(QString::number(white)));
        QCOMPARE(screen.pixelColor(device(place.x() + 22), device(place.bottom() - 5)), QColor(Qt::white));
        QVERIFY(screen.pixelColor(device(place.x() + 5), device(place.bottom() - 2)) != QColor(Qt::white));
    }

    // "查看等候室" opens the console on its waiting list and closes the bubble.
    const QRegularExpressionMatch view = ZkTest::lastMatch(client.sdkLog(), kBubbleView);
    QVERIFY(view.hasMatch());
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(device(place.x() + view.captured(1).toInt())),
                            QString::number(device(place.y() + view.captured(2).toInt())), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(
        client.sdkLog().contains(QRegularExpression(QStringLiteral("loadCompere - .*tab=waited"))),
        qPrintable(view.captured(0) + QLatin1Char(' ') + bubble.captured(0) + QLatin1Char('\n') +
                   client.sdkLog().right(3000)),
        10000);
    const QString console = ZkX11::waitForOtherWindow(QStringLiteral("^(主持会议|参会者)$"), {meeting, homeWindow});
    QVERIFY2(!console.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("meetingtips-waitinglist.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("windowminimize"), console}));
    QVERIFY(ZkX11::activate(meeting));
    QTest::qWait(1000);
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ZkX11::screenshot(QStringLiteral("meetingtips-bubblegone.png"));
    QVERIFY(screen.pixelColor(device(place.x() + 22), device(place.bottom() - 5)) != QColor(Qt::white) ||
            _whiteShare(screen, QRect(device(place.x() + 4), device(place.y() + 4), device(place.width() - 8),
                                      device(place.height() - 16))) < 0.5);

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
    QRegularExpressionMatch info;
    for (int x = 300; x <= 660 && !info.hasMatch(); x += 8) {
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                                QString::number(device(x)), QString::number(device(16))}));
        QTest::qWait(150);
        info = ZkTest::lastMatch(client.sdkLog(), kInfoPlace);
    }
    QVERIFY2(info.hasMatch(), qPrintable(client.sdkLog()));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingtips-info.png"));
    QVERIFY2(info.captured(5).toInt() >= 0, qPrintable(info.captured(0)));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(device(info.captured(5).toInt())),
                            QString::number(device(info.captured(6).toInt())), QStringLiteral("click"),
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
