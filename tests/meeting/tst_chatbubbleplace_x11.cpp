#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The new-message bubble of 90001 while the toolbar is hidden, at 1.25: it
// stands on the window's bottom edge over the place of "更多", its arrow's
// tip on that button's centre, read back from the screen.
class TestChatBubblePlaceX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bubbleOverTheMoreButtonsPlace();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
constexpr double kScale = 1.25;
// "更多" is the toolbar's first button: 70 wide, its centre 41 px from the
// window's left edge (logical pixels).
constexpr int kMoreCentre = 41;
// The bubble's arrow: its tip 22 px in from the bubble's left edge, at its bottom.
constexpr int kArrowTip = 22;
} // namespace

void TestChatBubblePlaceX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestChatBubblePlaceX11::bubbleOverTheMoreButtonsPlace()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(kScale));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // The pointer rests off the meeting window: its toolbar hides and stays hidden.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("1900"), QStringLiteral("1070")}));
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("1900"), QStringLiteral("1070")}));

    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::chatBubble(meeting, kScale).isEmpty(), 30000);
    QTest::qWait(300);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ZkX11::screenshot(QStringLiteral("chatbubbleplace.png"));
    const QRect bubble = ZkX11::chatBubbleIn(screen, ZkX11::geometry(meeting), kScale);
    QVERIFY(!bubble.isEmpty());
    const QRect frame = ZkX11::geometry(meeting);
    const int windowLeft = qRound(frame.x() / kScale);
    const int windowBottom = qRound((frame.y() + frame.height()) / kScale);

    // The arrow points at the more button's centre, not at the window's edge.
    const int tip = bubble.x() + kArrowTip;
    QVERIFY2(qAbs(tip - (windowLeft + kMoreCentre)) <= 2,
             qPrintable(QStringLiteral("arrow at %1, more button at %2").arg(tip).arg(windowLeft + kMoreCentre)));
    // It stands on the window's bottom edge, not over the strip the hidden bar leaves.
    QVERIFY2(qAbs(bubble.bottom() + 1 + 4 - windowBottom) <= 2,
             qPrintable(QStringLiteral("bubble bottom %1, window bottom %2").arg(bubble.bottom() + 1).arg(windowBottom)));

    // Read back: the arrow's white tip lies there on screen, with the picture's dark beside it.
    const auto white = [&screen](int x, int y) {
        const QColor c = screen.pixelColor(qRound(x * kScale), qRound(y * kScale));
        return c.lightness() > 230;
    };
    const int arrowRow = bubble.bottom() - 4;
    QVERIFY2(white(tip, arrowRow), "no arrow at the more button's centre");
    QVERIFY2(!white(tip - 12, arrowRow + 2) && !white(tip + 12, arrowRow + 2), "no arrow under the bubble's box");
    QVERIFY2(white(bubble.x() + bubble.width() / 2, bubble.y() + 12), "no bubble where it was found");
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestChatBubblePlaceX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chatbubbleplace_x11.moc"
