#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <memory>

// The surfaces that stand over the meeting find their places against one
// another on the real client at scale 1.25: the meeting restored from the
// floating window that stands in for it leaves the chat where it stands, the
// join notices stand in the video's bottom left corner, the notices lie over a
// caption along the top, and the waiting-room bubble goes with the tool bar
// when the window is maximised.
class TestSurfacePlacesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void restoredMeetingLeavesTheChatInPlace();
    void joinNoticesStandInTheVideosBottomLeftCorner();
    void waitingRoomBubbleFollowsTheMaximisedWindow();
    void noticesLieOverTheCaption();

private:
    // Starts the client at kScale, signs the demo account in and joins
    // `number`; the meeting window once connected, empty when a step fails.
    QString _joinScaled(const QString& number);
    // What stopped _joinScaled.
    QString _whyNotJoined() const;
    // Clicks the bubble of the first message, which opens the chat; its window id.
    static QString _openChatFromBubble(const QString& meeting);
    // Minimises the meeting by its title bar's button; the frame of the
    // floating window standing in for it (a 240 x 177 window titled "Form"),
    // empty when none showed.
    static QRect _minimiseToFloatingWindow(const QString& meeting);

    std::unique_ptr<StartedClient> m_run;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
constexpr double kScale = 1.25;
// The video area of the 960 x 628 window: under the 32 px title bar, over the 56 px tool bar's band.
constexpr int kVideoTop = 32;
constexpr int kVideoBottom = 628 - 56;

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

QString TestSurfacePlacesX11::_openChatFromBubble(const QString& meeting)
{
    if (!QTest::qWaitFor([&meeting] { return !ZkX11::chatBubble(meeting, kScale).isEmpty(); }, 30000))
        return QString();
    QTest::qWait(300);
    if (!ZkX11::clickChatBubble(meeting, kScale))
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
    // The title bar's minimise button, left of maximise and close.
    if (!ZkX11::activate(meeting) || !ZkX11::clickInMeeting(meeting, 876, 16))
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
    const QString chatWindow = _openChatFromBubble(meeting);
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

void TestSurfacePlacesX11::joinNoticesStandInTheVideosBottomLeftCorner()
{
    // Five people join within two seconds; the reminders stand in the video's
    // bottom left corner, where the tiles lie or not: their 300 x 156 view,
    // its "隐藏" tab (66 x 32) at its top left, 6 px in, the lines under it.
    const QString meeting = _joinScaled(QStringLiteral("90045"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    const ClientProcess& client = m_run->client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: participant joined:")) >= 5, 20000);
    QTest::qWait(3000);
    const QRect window = ZkX11::geometry(meeting);
    const auto onScreen = [&window](int x, int y, int width, int height) {
        return QRect(window.x() + qRound(x * kScale), window.y() + qRound(y * kScale), qRound(width * kScale),
                     qRound(height * kScale));
    };
    const QRect rows = onScreen(6, kVideoBottom - 118, 294, 118);
    ZkX11::screenshot(QStringLiteral("surfaces-join-notices.png"));
    // The video runs, so pictures change by themselves: the same wait without
    // a click says how much of the corner changes on its own.
    const QImage still = ZkX11::grab(rows);
    QTest::qWait(1200);
    const QImage before = ZkX11::grab(rows);
    QVERIFY(ZkX11::clickAt(onScreen(6 + 20, kVideoBottom - 156 + 16, 1, 1).topLeft()));
    QTest::qWait(800);
    const QImage after = ZkX11::grab(rows);
    ZkX11::screenshot(QStringLiteral("surfaces-join-notices-collapsed.png"));
    const int moving = ZkX11::changedPixels(still, before);
    const int changed = ZkX11::changedPixels(before, after) - moving;
    const int samples = (rows.width() / 4) * (rows.height() / 4);
    QVERIFY2(changed * 10 > samples,
             qPrintable(QStringLiteral("%1 of %2 changed, %3 by the video itself")
                            .arg(changed + moving).arg(samples).arg(moving)));
    QVERIFY(m_run->stop());
}

void TestSurfacePlacesX11::noticesLieOverTheCaption()
{
    // 90045 puts a caption along the top of the video, then a participant
    // asks to speak: the request's notice stands in the top left corner, 5 px
    // down, over the caption bar, which lies under the notices.
    const QString meeting = _joinScaled(QStringLiteral("90045"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    const ClientProcess& client = m_run->client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: caption action=add")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("speaking application requestSpeak")), 20000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("surfaces-caption-request.png"));
    const QRect window = ZkX11::geometry(meeting);
    // Rows across both the bar and the notice, at the strip's two ends.
    const int top = window.y() + qRound((kVideoTop + 10) * kScale);
    const int height = qRound(12 * kScale);
    const int width = qRound(50 * kScale);
    const auto blueShare = [](const QImage& image) {
        int blue = 0;
        int samples = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                // The bar's blue is bright; the notice's translucent capsule
                // darkens it to a deep navy that must not count.
                blue += c.blue() > 100 && c.blue() > c.red() + 40 ? 1 : 0;
                ++samples;
            }
        }
        return samples > 0 ? double(blue) / samples : 0.0;
    };
    // The bar: its half transparent blue over the video at the right end.
    const double right = blueShare(ZkX11::grab(QRect(window.right() - qRound(10 * kScale) - width, top, width, height)));
    QVERIFY2(right >= 0.8, qPrintable(QStringLiteral("%1 blue at the bar's right end").arg(right)));
    // The notice's dark capsule over it at the left end.
    const double left = blueShare(ZkX11::grab(QRect(window.x() + qRound(14 * kScale), top, width, height)));
    QVERIFY2(left < 0.5, qPrintable(QStringLiteral("%1 blue under the notice").arg(left)));
    QVERIFY(m_run->stop());
}

void TestSurfacePlacesX11::waitingRoomBubbleFollowsTheMaximisedWindow()
{
    // The host of 90099 hears of two people in the waiting room.
    const QString meeting = _joinScaled(QStringLiteral("90099"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(_whyNotJoined()));
    // The bubble's "查看等候室" button, framed in blue, near the host button (the third): over the
    // tool bar, or over its place while the bar is hidden.
    const auto viewButton = [&meeting] {
        const QRect window = ZkX11::geometry(meeting);
        const QRect area(window.x() + qRound((16 + 2 * 70 - 60) * kScale), window.bottom() + 1 - qRound((56 + 140) * kScale),
                         qRound(320 * kScale), qRound((56 + 140) * kScale));
        return ZkX11::blueFramedBox(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), area,
                                    qRound(50 * kScale));
    };
    QTRY_VERIFY_WITH_TIMEOUT(!viewButton().isEmpty(), 20000);
    const QRect before = ZkX11::geometry(meeting);

    // Maximised from the title bar's button.
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 52, 16));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::geometry(meeting).width() > before.width() + 200, 10000);
    // The pointer rests low in the window, so the tool bar and the bubble stay up.
    const QRect window = ZkX11::geometry(meeting);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(window.center().x()),
                            QString::number(window.bottom() - qRound(150 * kScale))}));
    QTest::qWait(1500);
    const QRect view = viewButton();
    ZkX11::screenshot(QStringLiteral("surfaces-maximised-waiting-bubble.png"));
    // It stands just above the tool bar at the maximised window's bottom (56 logical pixels).
    const int toolBarTop = window.bottom() + 1 - qRound(56 * kScale);
    QVERIFY2(!view.isEmpty() && view.bottom() < toolBarTop && toolBarTop - view.bottom() < qRound(40 * kScale),
             qPrintable(QStringLiteral("view button %1,%2 %3x%4; window %5,%6 %7x%8").arg(view.x()).arg(view.y())
                            .arg(view.width()).arg(view.height()).arg(window.x()).arg(window.y())
                            .arg(window.width()).arg(window.height())));
    // The bubble's white body is there, beside and above the button.
    const QImage shown = ZkX11::grab(QRect(view.right() + qRound(2 * kScale), view.top() - qRound(10 * kScale),
                                           qRound(6 * kScale), view.height() + qRound(10 * kScale)));
    const QPair<int, int> white = pixelsOfColour(shown, 1, qRgb(255, 255, 255));
    QVERIFY2(white.first * 5 >= white.second * 4,
             qPrintable(QStringLiteral("%1 of %2 white").arg(white.first).arg(white.second)));
    QVERIFY(m_run->stop());
}

ZK_TEST_MAIN(TestSurfacePlacesX11)
#include "tst_surfaceplaces_x11.moc"
