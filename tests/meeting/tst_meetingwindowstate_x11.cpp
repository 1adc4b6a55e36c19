#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QJsonArray>
#include <QJsonObject>
#include <QImage>
#include <QtTest>

// The meeting window on the real client against the stand-in service, read
// back from the screen: the title of the user's own room, the unread-chat
// badge on the more button, and the record button recording in the cloud with
// no menu holding the toolbar up.
class TestMeetingWindowStateX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ownRoomTitle();
    void chatBadgeAndRecordButton();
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

void TestMeetingWindowStateX11::ownRoomTitle()
{
    StartedClient run(scaled());
    const QString meeting = joined(run, QStringLiteral("90009"));
    QVERIFY(!meeting.isEmpty());

    // The room is named as the home window names it, not by the user's own name:
    // the title bar's middle carries the longer name, its white text runs past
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
    QVERIFY(run.stop());
}

void TestMeetingWindowStateX11::chatBadgeAndRecordButton()
{
    StartedClient run(scaled());
    const ClientProcess& client = run.client();
    const QString meeting = joined(run, QStringLiteral("90001"));
    QVERIFY(!meeting.isEmpty());

    // Two unread lines: the red badge sits at the top right of "更多", the first button.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("chat page delivered msgType:0 withdraw:0")) >= 2,
                             30000);
    const QRect more = inWindow(meeting, QRect(16, 628 - 56, 70, 56));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(more.center().x() + 200),
                            QString::number(more.center().y())}));
    QTRY_VERIFY_WITH_TIMEOUT(toolBarShown(meeting), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::pixelsNear(ZkX11::grab(more), QRect(QPoint(0, 0), more.size()), kBadgeRed, 20) >= 20,
                             5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-chat-badge.png"));

    // The record button records in the cloud at once: no menu opens, and the
    // button itself turns to "stop" under the resting pointer.
    const QRect record = inWindow(meeting, QRect(16 + 5 * 70, 628 - 56, 50, 56));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(record.center().x()),
                            QString::number(record.center().y())}));
    QTRY_VERIFY_WITH_TIMEOUT(toolBarShown(meeting), 5000);
    QTest::qWait(500);
    const QImage idle = ZkX11::grab(record);
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 5 * 70 + 25, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: cloud record start")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onRecordStateChanged recordState=1")),
                             10000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("local recording started")));
    const int samples = (idle.width() / 4) * (idle.height() / 4);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(idle, ZkX11::grab(record)) * 30 > samples, 5000);
    ZkX11::screenshot(QStringLiteral("meetingwindowstate-recording.png"));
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
