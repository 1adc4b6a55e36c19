#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QJsonArray>
#include <QJsonObject>
#include <QImage>
#include <QtTest>

// The meeting window on the real client against the stand-in service, read
// back from the screen: the entry tone and the title of the user's own room,
// the unread-chat badge on the more button, and the recording menu with the
// toolbar under it through maximise and Escape.
class TestMeetingWindowStateX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ownRoomTitleAndEntryTone();
    void chatBadgeAndRecordingMenu();
    void sharingToolbarCountsTheLeave();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const QColor kBadgeRed(239, 55, 55);
const QColor kToolBarBackground(36, 41, 54);

// An area of the 960 x 628 meeting window given in its logical pixels, on screen.
QRect inWindow(const QString& window, const QRect& logical)
{
    const QRect frame = ZkX11::geometry(window);
    const double scale = frame.width() / 960.0;
    return QRect(frame.x() + qRound(logical.x() * scale), frame.y() + qRound(logical.y() * scale),
                 qRound(logical.width() * scale), qRound(logical.height() * scale));
}

StartedClient::Options scaled()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    return options;
}

// The meeting window once the demo user has joined `number`; empty when a step failed.
QString joined(const StartedClient& run, const QString& number)
{
    if (!run.isRunning()) {
        qWarning("%s", qPrintable(run.why()));
        return QString();
    }
    const QString meeting = ZkX11::joinAsDemo(run.client(), kMeetingAppTitle, number);
    if (meeting.isEmpty())
        qWarning("%s", qPrintable(run.client().sdkLog()));
    return meeting;
}

// The recording menu's cloud row as last logged, on screen (the client draws at 1.25).
QRect cloudRowOnScreen(const QString& log)
{
    const QRegularExpressionMatch place = ZkTest::lastMatch(
        log, QStringLiteral("recording menu row item_cloudRecord at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)"));
    return QRect(qRound(place.captured(1).toInt() * 1.25), qRound(place.captured(2).toInt() * 1.25),
                 qRound(place.captured(3).toInt() * 1.25), qRound(place.captured(4).toInt() * 1.25));
}

// The menu's dark row fills at least half of its place while it shows.
bool menuRowShown(const QRect& row)
{
    const QImage picture = ZkX11::grab(row);
    const int samples = ((row.width() + 1) / 2) * ((row.height() + 1) / 2);
    return !row.isEmpty() && ZkX11::pixelsNear(picture, picture.rect(), QColor(35, 36, 51), 16) * 2 >= samples;
}

// The toolbar's own background fills most of its strip while it shows.
bool toolBarShown(const QString& window)
{
    const QRect bar = inWindow(window, QRect(0, 628 - 56, 960, 56));
    const QImage picture = ZkX11::grab(bar);
    const int samples = (bar.width() / 2) * (bar.height() / 2);
    return ZkX11::pixelsNear(picture, picture.rect(), kToolBarBackground, 8) * 3 >= samples;
}
} // namespace

void TestMeetingWindowStateX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestMeetingWindowStateX11::ownRoomTitleAndEntryTone()
{
    StartedClient run(scaled());
    const ClientProcess& client = run.client();
    const QString meeting = joined(run, QStringLiteral("90009"));
    QVERIFY(!meeting.isEmpty());

    // The first conference information after connecting plays the entry tone, once.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_playEnterSoundOnce")), 10000);
    QVERIFY(client.sdkLog().contains(QLatin1String("enter.wav")));
    // The room is named as the home window names it, not by the user's own name.
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QStringLiteral("_updateMeetingTitle label:\u2068Demo User 的会议室\u2069")), 10000);
    QVERIFY(!client.sdkLog().contains(QStringLiteral("_updateMeetingTitle label:\u2068Demo User\u2069")));
    // The title bar's middle carries the longer name: its white text runs past
    // what "Demo User" alone would fill at this scale.
    const QRect title = inWindow(meeting, QRect(320, 0, 320, 32));
    const auto titleWidth = [&title] {
        const QImage picture = ZkX11::grab(title);
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) > 200) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        return right - left;
    };
    // "Demo User" is about 60 logical pixels wide in the title's font; the room's name about 110.
    QTRY_VERIFY_WITH_TIMEOUT(titleWidth() > qRound(85 * 1.25), 5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-own-room.png"));
    QCOMPARE(client.sdkLog().count(QLatin1String("_playEnterSoundOnce")), 1);
    QVERIFY(run.stop());
}

void TestMeetingWindowStateX11::chatBadgeAndRecordingMenu()
{
    StartedClient run(scaled());
    const ClientProcess& client = run.client();
    const QString meeting = joined(run, QStringLiteral("90001"));
    QVERIFY(!meeting.isEmpty());

    // Two unread lines: the red badge sits at the top right of "更多", the first button.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_refreshIMTag badge:1 count:2")), 30000);
    const QRect more = inWindow(meeting, QRect(16, 628 - 56, 70, 56));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(more.center().x() + 200),
                            QString::number(more.center().y())}));
    QTRY_VERIFY_WITH_TIMEOUT(toolBarShown(meeting), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::pixelsNear(ZkX11::grab(more), QRect(QPoint(0, 0), more.size()), kBadgeRed, 20) >= 20,
                             5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-chat-badge.png"));

    // The record button opens its menu; with the pointer away from the bar,
    // the bar stays up under the menu's arrow past its three seconds.
    const QString row = QStringLiteral("recording menu row item_cloudRecord at ");
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 5 * 70 + 25, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(row), 10000);
    const QRect menuRow = cloudRowOnScreen(client.sdkLog());
    QTRY_VERIFY_WITH_TIMEOUT(menuRowShown(menuRow), 5000);
    const QImage openMenu = ZkX11::grab(menuRow);
    const QRect video = inWindow(meeting, QRect(480, 200, 1, 1));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(video.x()), QString::number(video.y())}));
    QElapsedTimer resting;
    resting.start();
    while (resting.elapsed() < 4500) {
        QVERIFY2(toolBarShown(meeting), qPrintable(QStringLiteral("bar gone after %1 ms").arg(resting.elapsed())));
        QVERIFY(menuRowShown(menuRow));
        QTest::qWait(250);
    }
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-menu-open.png"));

    // Maximised from the title bar: a menu left open would sit where it sat in
    // the window, cut loose from its button; that place shows something else.
    const QRect normal = ZkX11::geometry(meeting);
    const QPoint inMeeting = menuRow.topLeft() - normal.topLeft();
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 48, 16));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::geometry(meeting).width() > normal.width(), 5000);
    const auto menuLeftAt = [&](const QRect& frame) {
        const QImage now = ZkX11::grab(QRect(frame.topLeft() + inMeeting, menuRow.size()));
        return ZkX11::changedPixels(openMenu, now) * 8 < ((menuRow.width() + 3) / 4) * ((menuRow.height() + 3) / 4);
    };
    QTRY_VERIFY_WITH_TIMEOUT(!menuLeftAt(ZkX11::geometry(meeting)), 5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-maximised.png"));

    // Opened again on the maximised window, Escape restores the window and the menu goes.
    const int opened = client.sdkLog().count(row);
    const QRect maximised = ZkX11::geometry(meeting);
    // The toolbar keeps its buttons at the left: the record button is 16 + 5 * 70 logical pixels in.
    QVERIFY(ZkX11::clickAt(QPoint(maximised.x() + qRound((16 + 5 * 70 + 25) * 1.25),
                                  maximised.bottom() - qRound(28 * 1.25))));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(row) > opened, 10000);
    const QRect againRow = cloudRowOnScreen(client.sdkLog());
    QTRY_VERIFY_WITH_TIMEOUT(menuRowShown(againRow), 5000);
    const QPoint inMaximised = againRow.topLeft() - maximised.topLeft();
    const QImage openAgain = ZkX11::grab(againRow);
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(ZkX11::geometry(meeting).width(), normal.width(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(openAgain, ZkX11::grab(QRect(ZkX11::geometry(meeting).topLeft() +
                                                                                 inMaximised, againRow.size()))) *
                                     8 >=
                                 ((againRow.width() + 3) / 4) * ((againRow.height() + 3) / 4),
                             5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-escape.png"));
    QVERIFY(run.stop());
}

void TestMeetingWindowStateX11::sharingToolbarCountsTheLeave()
{
    // Carol leaves twenty seconds in, while the user shares the screen.
    StartedClient::Options options = scaled();
    options.scenarioBase = StartedClient::scenarioWithMeeting(QStringLiteral("90001"), [](QJsonObject& meeting) {
        QJsonArray people = meeting.value(QStringLiteral("participants")).toArray();
        for (int p = 0; p < people.size(); ++p) {
            QJsonObject person = people.at(p).toObject();
            if (person.value(QStringLiteral("displayName")).toString() == QLatin1String("Carol Wang"))
                person.insert(QStringLiteral("leaveMs"), 20000);
            people.replace(p, person);
        }
        meeting.insert(QStringLiteral("participants"), people);
    });
    StartedClient run(options);
    const ClientProcess& client = run.client();
    const QString meeting = joined(run, QStringLiteral("90001"));
    QVERIFY(!meeting.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onConfMemberChanged totalEpCount:5")), 20000);
    QVERIFY(ZkX11::shareWholeScreen(client, meeting));
    QString toolbar;
    QTRY_VERIFY_WITH_TIMEOUT(!(toolbar = ZkX11::sharingToolbar()).isEmpty(), 10000);
    // Four were counted once on the way up, before Dave came.
    const QString four = QStringLiteral("onConfMemberChanged totalEpCount:4");
    const int fourBefore = client.sdkLog().count(four);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: participant left: ")));
    QVERIFY(ZkX11::bringOutSharingToolbar());
    // The top of the screen holds the bar alone; out, its dark background fills its middle.
    const QRect top(0, 0, QGuiApplication::primaryScreen()->geometry().width(), 130);
    const auto barOut = [&top] {
        const QImage picture = ZkX11::grab(top);
        return ZkX11::pixelsNear(picture, QRect(top.width() / 2 - 150, 20, 300, 40), kToolBarBackground, 10) > 500;
    };
    QTRY_VERIFY_WITH_TIMEOUT(barOut(), 5000);
    const QImage five = ZkX11::grab(top);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-sharing-five.png"));

    // Only the count changes there: "参会者(5)" becomes "参会者(4)" in the open bar.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(four) > fourBefore, 30000);
    QVERIFY(ZkX11::bringOutSharingToolbar());
    // Every pixel counts: one digit is a few pixels wide.
    const auto differs = [&five](const QImage& now) {
        for (int y = 0; y < qMin(five.height(), now.height()); ++y)
            for (int x = 0; x < qMin(five.width(), now.width()); ++x)
                if (five.pixel(x, y) != now.pixel(x, y))
                    return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(barOut() && differs(ZkX11::grab(top)), 5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-sharing-four.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingWindowStateX11)
#include "tst_meetingwindowstate_x11.moc"
