#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The surfaces that stand over the meeting find their places against one
// another on the real client at scale 1.25: the floating window that stands
// in for a minimised meeting leaves the open chat's input and send button
// uncovered.
class TestSurfacePlacesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chatInputStaysUncoveredWhenTheMeetingIsMinimised();

private:
    static QRegularExpressionMatch _last(const QString& log, const QString& pattern);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
constexpr double kScale = 1.25;
const QString kBubblePlace =
    QStringLiteral("(?:_showIMBubbleView|refreshOnBottomBarBubblePos IMBubbleView) at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
} // namespace

void TestSurfacePlacesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QRegularExpressionMatch TestSurfacePlacesX11::_last(const QString& log, const QString& pattern)
{
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(log);
    while (it.hasNext())
        last = it.next();
    return last;
}

void TestSurfacePlacesX11::chatInputStaysUncoveredWhenTheMeetingIsMinimised()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    // The first message's bubble opens the chat at the screen's right edge.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_showIMBubbleView at")), 30000);
    QTest::qWait(300);
    const QRegularExpressionMatch bubble = _last(client.sdkLog(), kBubblePlace);
    QVERIFY(bubble.hasMatch());
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"),
                            QString::number(qRound((bubble.captured(1).toInt() + 60) * kScale)),
                            QString::number(qRound((bubble.captured(2).toInt() + 25) * kScale))}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QStringList chatWindows;
    QTRY_VERIFY_WITH_TIMEOUT(!(chatWindows = ZkX11::visibleWindows(QStringLiteral("^聊天$"))).isEmpty(), 10000);
    QTest::qWait(1500);
    const QRect chat = ZkX11::geometry(chatWindows.first());
    // The chat's input and its send button: the lowest part of the chat.
    const QRect input(chat.left(), chat.bottom() + 1 - qRound(150 * kScale), chat.width(), qRound(150 * kScale));
    const QImage before = ZkX11::grab(input);
    ZkX11::screenshot(QStringLiteral("surfaces-chat-open.png"));

    // Minimised: the floating window stands in for the meeting, beside the chat.
    const int logged = client.sdkLog().size();
    QVERIFY(ZkX11::xdotool({QStringLiteral("windowminimize"), meeting}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(logged).contains(QLatin1String("_keepFloatingWindowClearOfChat at")),
                             10000);
    // Its first showing places it in the screen's corner after a moment; the last place logged counts.
    QTest::qWait(1500);
    const QRegularExpressionMatch placed =
        _last(client.sdkLog(), QStringLiteral("_keepFloatingWindowClearOfChat at (-?\\d+),(-?\\d+)"));
    ZkX11::screenshot(QStringLiteral("surfaces-minimised-with-chat.png"));
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("^聊天$")).contains(chatWindows.first()));
    const QImage after = ZkX11::grab(input);
    const int changed = ZkX11::changedPixels(before, after);
    const int samples = (input.width() / 4) * (input.height() / 4);
    QVERIFY2(changed * 20 < samples, qPrintable(QStringLiteral("%1 of %2 changed").arg(changed).arg(samples)));
    // The floating window shows where it says it went: its video is not the empty desktop.
    const QRect floating(qRound(placed.captured(1).toInt() * kScale), qRound(placed.captured(2).toInt() * kScale),
                         qRound(240 * kScale), qRound(177 * kScale));
    QVERIFY2(!floating.intersects(chat), qPrintable(QStringLiteral("floating %1,%2 chat %3,%4 %5x%6")
                                                        .arg(floating.x()).arg(floating.y())
                                                        .arg(chat.x()).arg(chat.y()).arg(chat.width()).arg(chat.height())));
    const QImage shown = ZkX11::grab(floating);
    int dark = 0;
    int all = 0;
    for (int y = 0; y < shown.height(); y += 4) {
        for (int x = 0; x < shown.width(); x += 4) {
            ++all;
            dark += shown.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    QVERIFY2(dark * 2 < all, qPrintable(QStringLiteral("%1 of %2 bare desktop").arg(dark).arg(all)));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestSurfacePlacesX11)
#include "tst_surfaceplaces_x11.moc"
