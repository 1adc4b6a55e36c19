#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>
#include <memory>

// The surfaces that stand over the meeting find their places against one
// another on the real client at scale 1.25: the meeting restored from the
// floating window that stands in for it leaves the chat where it stands, the join notices leave the user's own tile uncovered, and the
// waiting-room bubble goes with the tool bar when the window is maximised.
class TestSurfacePlacesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void restoredMeetingLeavesTheChatInPlace();
    void joinNoticesLeaveTheOwnTileUncovered();
    void waitingRoomBubbleFollowsTheMaximisedWindow();
    void captionLeavesTheSpeakingRequestUncovered();

private:
    // Starts the client at kScale, signs the demo account in and joins
    // `number`; the meeting window once connected, empty when a step fails.
    QString _joinScaled(const QString& number);
    // What stopped _joinScaled.
    QString _whyNotJoined() const;
    // Clicks the bubble of the first message, which opens the chat; its window id.
    static QString _openChatFromBubble(const ClientProcess& client);
    // Minimises the meeting; the frame of the floating window standing in for
    // it (a 240 x 177 window titled "Form"), empty when none showed.
    static QRect _minimiseToFloatingWindow(const QString& meeting);

    std::unique_ptr<StartedClient> m_run;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
constexpr double kScale = 1.25;
const QString kBubblePlace =
    QStringLiteral("(?:_showIMBubbleView|refreshOnBottomBarBubblePos IMBubbleView) at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");

// The rectangle logged at captures first .. first + 3 (x, y, width, height in
// logical pixels), on screen.
QRect scaledPlace(const QRegularExpressionMatch& place, int first)
{
    return QRect(qRound(place.captured(first).toInt() * kScale), qRound(place.captured(first + 1).toInt() * kScale),
                 qRound(place.captured(first + 2).toInt() * kScale), qRound(place.captured(first + 3).toInt() * kScale));
}

// How many of the pixels sampled every `step` px are `colour`, and of how many.
QPair<int, int> pixelsOfColour(const QImage& image, int step, QRgb colour)
{
    int hits = 0;
    int all = 0;
    for (int y = 0; y < image.height(); y += step) {
        for (int x = 0; x < image.width(); x += step) {
            ++all;
            hits += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return {hits, all};
}
} // namespace

void TestSurfacePlacesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestSurfacePlacesX11::_openChatFromBubble(const ClientProcess& client)
{
    if (!QTest::qWaitFor([&client] { return client.sdkLog().contains(QLatin1String("_showIMBubbleView at")); },
                         30000))
        return QString();
    QTest::qWait(300);
    if (!ZkX11::clickChatBubble(client, kScale))
        return QString();
    QStringList chatWindows;
    if (!QTest::qWaitFor([&chatWindows] {
            return !(chatWindows = ZkX11::visibleWindows(QStringLiteral("^聊天$"))).isEmpty();
        }, 10000))
        return QString();
    QTest::qWait(1500);
    return chatWindows.first();
}

void TestSurfacePlacesX11::cleanup()
{
    m_run.reset();
}

QString TestSurfacePlacesX11::_joinScaled(const QString& number)
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    m_run = std::make_unique<StartedClient>(options);
    if (!m_run->isRunning())
        return QString();
    return ZkX11::joinAsDemo(m_run->client(), kMeetingAppTitle, number);
}

QString TestSurfacePlacesX11::_whyNotJoined() const
{
    return m_run->isRunning() ? m_run->client().sdkLog() : m_run->why();
}

QRect TestSurfacePlacesX11::_minimiseToFloatingWindow(const QString& meeting)
{
    if (!ZkX11::xdotool({QStringLiteral("windowminimize"), meeting}))
        return QRect();
    const QSize size(qRound(240 * kScale), qRound(177 * kScale));
    QRect floating;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (const QString& id : ZkX11::visibleWindows(QStringLiteral("^Form$"))) {
                const QRect frame = ZkX11::geometry(id);
                if (qAbs(frame.width() - size.width()) <= 2 && qAbs(frame.height() - size.height()) <= 2) {
                    floating = frame;
                    return true;
                }
            }
            return false;
        },
        10000);
    return shown ? floating : QRect();
}

void TestSurfacePlacesX11::restoredMeetingLeavesTheChatInPlace()
{
    const QString meeting = _joinScaled(QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    const ClientProcess& client = m_run->client();
    const QString chatWindow = _openChatFromBubble(client);
    QVERIFY2(!chatWindow.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    const QRect chat = ZkX11::geometry(chatWindow);
    // At the screen's right edge, partly over the meeting window.
    QCOMPARE(chat.right(), QGuiApplication::primaryScreen()->geometry().right());
    QVERIFY(chat.intersects(ZkX11::geometry(meeting)));
    ZkX11::screenshot(QStringLiteral("surfaces-chat-over-meeting.png"));

    // Minimised and restored through the floating window's restore button.
    const int logged = client.sdkLog().size();
    const QRect floating = _minimiseToFloatingWindow(meeting);
    QVERIFY2(!floating.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QVERIFY(ZkX11::clickAt(floating.topLeft() + QPoint(qRound(210 * kScale), qRound(156 * kScale))));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(logged).contains(QLatin1String("Restore Screen Button clicked")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    // The restored window is activated and placed again after a moment: the chat keeps its place.
    QTest::qWait(2500);
    ZkX11::screenshot(QStringLiteral("surfaces-restored-with-chat.png"));
    QCOMPARE(ZkX11::geometry(chatWindow), chat);
    QVERIFY(m_run->stop());
}

void TestSurfacePlacesX11::joinNoticesLeaveTheOwnTileUncovered()
{
    // Five people join within two seconds; the user's own tile is the first of the bottom row.
    const QString meeting = _joinScaled(QStringLiteral("90045"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    const ClientProcess& client = m_run->client();
    const QString placed = QStringLiteral("_placeJoinNotices lift (\\d+) at (-?\\d+),(-?\\d+) (\\d+)x(\\d+), "
                                          "own tile at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::lastMatch(client.sdkLog(), placed).hasMatch(), 20000);
    // All five have come and the row of tiles is laid out.
    QTest::qWait(3000);
    const QRegularExpressionMatch place = ZkTest::lastMatch(client.sdkLog(), placed);
    const QRect reminders = scaledPlace(place, 2);
    const QRect own = scaledPlace(place, 6);
    ZkX11::screenshot(QStringLiteral("surfaces-join-notices.png"));
    QVERIFY2(!own.isEmpty() && place.captured(1).toInt() > 0, qPrintable(place.captured(0)));
    QVERIFY2(!reminders.intersects(own), qPrintable(place.captured(0)));
    // Nor does any name stand under them, the main tile's nameplate above the row included.
    const QString logged = client.sdkLog();
    const int lastPlace = logged.lastIndexOf(place.captured(0));
    QRegularExpressionMatchIterator plates =
        QRegularExpression(QStringLiteral("_placeJoinNotices nameplate at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)"))
            .globalMatch(logged.mid(lastPlace, logged.indexOf(QLatin1String("lift"), lastPlace + 30) - lastPlace));
    int platesSeen = 0;
    while (plates.hasNext()) {
        const QRegularExpressionMatch plate = plates.next();
        ++platesSeen;
        QVERIFY2(!reminders.intersects(scaledPlace(plate, 1)),
                 qPrintable(place.captured(0) + QLatin1Char(' ') + plate.captured(0)));
    }
    QVERIFY2(platesSeen >= 6, qPrintable(QString::number(platesSeen)));
    // The screen agrees: collapsing the reminders to their tab changes what
    // shows where they stood and nothing of the own tile (above the chat
    // bubble, which points at the more button from over it for a moment).
    const auto chatBubble = [&client] {
        const QRegularExpressionMatch chat = ZkTest::lastMatch(client.sdkLog(), kBubblePlace);
        if (!chat.hasMatch())
            return QRect();
        return scaledPlace(chat, 1);
    };
    const QRect rows = reminders.adjusted(0, qRound(32 * kScale), 0, 0);
    // The own camera runs, so its picture moves by itself: the same wait
    // without a click says how much of the tile changes on its own.
    const QImage screenStill = ZkX11::grab(QGuiApplication::primaryScreen()->geometry());
    QTest::qWait(800);
    const QImage screenBefore = ZkX11::grab(QGuiApplication::primaryScreen()->geometry());
    const QRect bubbleBefore = chatBubble();
    QVERIFY(ZkX11::clickAt(reminders.topLeft() + QPoint(qRound(20 * kScale), qRound(16 * kScale))));
    QTest::qWait(800);
    const QImage screenAfter = ZkX11::grab(QGuiApplication::primaryScreen()->geometry());
    const QRect bubbleAfter = chatBubble();
    ZkX11::screenshot(QStringLiteral("surfaces-join-notices-collapsed.png"));
    const int rowsChanged = ZkX11::changedPixels(screenBefore.copy(rows), screenAfter.copy(rows));
    QVERIFY2(rowsChanged * 20 > (rows.width() / 4) * (rows.height() / 4), qPrintable(QString::number(rowsChanged)));
    // The part of the own tile above wherever the chat bubble stood.
    QRect ownShown = own;
    for (const QRect& bubble : {bubbleBefore, bubbleAfter}) {
        if (bubble.intersects(ownShown))
            ownShown.setBottom(bubble.top() - 1);
    }
    QVERIFY2(ownShown.height() > 20, qPrintable(place.captured(0)));
    const int ownMoving = ZkX11::changedPixels(screenStill.copy(ownShown), screenBefore.copy(ownShown));
    const int ownChanged = ZkX11::changedPixels(screenBefore.copy(ownShown), screenAfter.copy(ownShown)) - ownMoving;
    QVERIFY2(ownChanged * 50 < (ownShown.width() / 4) * (ownShown.height() / 4),
             qPrintable(QStringLiteral("%1 changed, %2 by the video itself").arg(ownChanged + ownMoving).arg(ownMoving)));
    QVERIFY(m_run->stop());
}

void TestSurfacePlacesX11::captionLeavesTheSpeakingRequestUncovered()
{
    // 90045 puts a caption along the top of the video, then a participant asks to speak.
    const QString meeting = _joinScaled(QStringLiteral("90045"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    const ClientProcess& client = m_run->client();
    const QString placed = QStringLiteral("_startCaption caption bar at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::lastMatch(client.sdkLog(), placed).hasMatch(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("speaking application requestSpeak")), 20000);
    QTest::qWait(1000);
    const QRect bar = scaledPlace(ZkTest::lastMatch(client.sdkLog(), placed), 1);
    ZkX11::screenshot(QStringLiteral("surfaces-caption-request.png"));
    // Both ends of the bar lie over the dark margin beside the speaker's
    // picture, so the bar shows the same colour there unless something
    // stands over it; the request's badge stands in the top left corner.
    // Left and right of the speaker's picture lies the same dark margin,
    // and the bar's two ends show the same colour over it unless something
    // stands over one of them: the request's badge stands in the top left
    // corner, below the bar.
    const int margin = qRound(60 * kScale);
    const auto differing = [](const QImage& left, const QImage& right) {
        int differ = 0;
        for (int y = 0; y < left.height(); y += 2) {
            for (int x = 0; x < left.width(); x += 2)
                differ += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
        }
        return differ;
    };
    const auto ends = [&bar, margin](int top, int height) {
        return qMakePair(ZkX11::grab(QRect(bar.left() + qRound(12 * kScale), top, margin, height)),
                         ZkX11::grab(QRect(bar.right() - margin - qRound(4 * kScale), top, margin, height)));
    };
    const auto onBar = ends(bar.top() + 2, bar.height() - 4);
    QVERIFY2(differing(onBar.first, onBar.second) == 0, "the bar's left end is covered");
    const auto underBar = ends(bar.bottom() + qRound(8 * kScale), qRound(24 * kScale));
    QVERIFY2(differing(underBar.first, underBar.second) > 20, "no badge below the caption");
    QVERIFY(m_run->stop());
}

void TestSurfacePlacesX11::waitingRoomBubbleFollowsTheMaximisedWindow()
{
    // The host of 90099 hears of two people in the waiting room.
    const QString meeting = _joinScaled(QStringLiteral("90099"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    const ClientProcess& client = m_run->client();
    const QString placed = QStringLiteral(
        "(?:_placeWaitingRoomBubble|refreshOnBottomBarBubblePos WaitingRoomBubbleView) at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::lastMatch(client.sdkLog(), placed).hasMatch(), 20000);
    const QRect before = ZkX11::geometry(meeting);

    // Maximised from the title bar's button.
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 52, 16));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::geometry(meeting).width() > before.width() + 200, 10000);
    // The pointer rests low in the window, so the tool bar and the bubble stay up.
    const QRect window = ZkX11::geometry(meeting);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(window.center().x()),
                            QString::number(window.bottom() - qRound(150 * kScale))}));
    QTest::qWait(1500);
    const QRegularExpressionMatch place = ZkTest::lastMatch(client.sdkLog(), placed);
    const QRect bubble = scaledPlace(place, 1);
    ZkX11::screenshot(QStringLiteral("surfaces-maximised-waiting-bubble.png"));
    // It stands just above the tool bar at the maximised window's bottom (56 logical pixels).
    const int toolBarTop = window.bottom() + 1 - qRound(56 * kScale);
    QVERIFY2(window.contains(bubble) && qAbs(bubble.bottom() - toolBarTop) < qRound(24 * kScale),
             qPrintable(QStringLiteral("%1; window %2,%3 %4x%5").arg(place.captured(0)).arg(window.x())
                            .arg(window.y()).arg(window.width()).arg(window.height())));
    // The screen agrees: the bubble's white body is there.
    const QImage shown = ZkX11::grab(bubble.adjusted(qRound(4 * kScale), qRound(4 * kScale), -qRound(4 * kScale),
                                                     -qRound(16 * kScale)));
    const QPair<int, int> white = pixelsOfColour(shown, 2, qRgb(255, 255, 255));
    QVERIFY2(white.first * 2 >= white.second,
             qPrintable(QStringLiteral("%1 of %2 white").arg(white.first).arg(white.second)));
    QVERIFY(m_run->stop());
}

ZK_TEST_MAIN(TestSurfacePlacesX11)
#include "tst_surfaceplaces_x11.moc"
