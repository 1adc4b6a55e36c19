#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QRegularExpression>
#include <QtTest>

// Breakout groups and the more menu on the real client against the
// stand-in service (meeting 90080): the member notice a second after entering,
// the administrator's notice, what leaving asks an administrator, the group's
// return to the main meeting, and the more menu with its device dialog; then
// the audio-only notice and a withdrawn invitation (meeting 90081), and an
// accepted one that leaves for the invited meeting (90082 offers 90001), which
// asks for its first layout while the meeting window stays with the user.
class TestGroupsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupsAndMoreMenu();
    void audioOnlyNoticeAndInvitation();
    void acceptedInvitationLandsInTheInvitedMeeting();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// Logical positions in the 960 x 628 meeting window: the first button of the
// tool bar's left side (more) and the last of its right side (hang up).
constexpr int kButtonsY = 628 - 28;
constexpr int kMoreX = 16 + 25;
constexpr int kHangUpX = 960 - 16 - 25;
// The invitation dialog's logical width, and the centre of its accept button
// (the left one of the two at its bottom right).
constexpr int kInvitationWidth = 421;
constexpr QPoint kInvitationAccept(205, 206);

// The window of a notice by its title, empty when none shows.
QString noticeWindow(const QString& title)
{
    const QStringList windows = ZkX11::visibleWindows(title);
    return windows.isEmpty() ? QString() : windows.last();
}
} // namespace

void TestGroupsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestGroupsX11::groupsAndMoreMenu()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90080"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    // The meeting's six-character name in the title first.
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    int named = 0;
    QTRY_VERIFY_WITH_TIMEOUT((named = ZkX11::titleTextWidth(meeting)) >= qRound(60 * scale), 10000);
    // A member's entry: the title names the group, three characters shorter; the
    // notice follows a second later and counts down.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: group type=1 leader=0")), 15000);
    QTRY_VERIFY2_WITH_TIMEOUT(ZkX11::titleTextWidth(meeting) <= named - qRound(25 * scale),
                              qPrintable(QStringLiteral("title %1 px wide, %2 before the group")
                                             .arg(ZkX11::titleTextWidth(meeting)).arg(named)),
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(!noticeWindow(QStringLiteral("分组讨论")).isEmpty(), 5000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("groups-member-notice.png"));
    // The countdown presses its button after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(noticeWindow(QStringLiteral("分组讨论")).isEmpty(), 9000);

    // The host makes the user the group's administrator.
    QTRY_VERIFY_WITH_TIMEOUT(!noticeWindow(QStringLiteral("分组讨论")).isEmpty(), 15000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("groups-admin-notice.png"));
    const QString admin = noticeWindow(QStringLiteral("分组讨论"));
    QVERIFY(!admin.isEmpty());
    QVERIFY(ZkX11::activate(admin));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(noticeWindow(QStringLiteral("分组讨论")).isEmpty(), 5000);

    // Hanging up as administrator asks first; the group returns to the main meeting.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kHangUpX, kButtonsY));
    QTRY_VERIFY_WITH_TIMEOUT(!noticeWindow(QStringLiteral("分组讨论")).isEmpty(), 10000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("groups-close-notice.png"));
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")));
    const QString close = noticeWindow(QStringLiteral("分组讨论"));
    QVERIFY(!close.isEmpty());
    // The second of the three buttons: "小组返回主会议".
    QVERIFY(ZkX11::activate(close));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")}));
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("rtcsdk: endGroup meetingId=standin-meeting-90080 number=90080")),
        10000);
    // The question closes with its button; the notice of the return follows.
    QTRY_VERIFY_WITH_TIMEOUT(!noticeWindow(QStringLiteral("分组讨论")).isEmpty() && noticeWindow(QStringLiteral("分组讨论")) != close,
                             10000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("groups-back-to-main.png"));
    QTRY_VERIFY_WITH_TIMEOUT(noticeWindow(QStringLiteral("分组讨论")).isEmpty(), 9000);

    // The more menu: three entries, 90 pixels high; its settings entry opens the device dialog.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kMoreX, kButtonsY));
    // The menu is a child of the meeting window: its settings entry below proves it open.
    QTest::qWait(400);
    ZkX11::screenshot(QStringLiteral("groups-more-menu.png"));
    // The entries from the top: virtual background, settings, chat; the menu sits above the tool bar.
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 54, 628 - 56 - 45 - 3));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("showAudioDialog Enter")), 10000);
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("groups-device-dialog.png"));
    QVERIFY(run.stop());
}

void TestGroupsX11::audioOnlyNoticeAndInvitation()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90081"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    // The meeting room passes its call-duration limit, and later the limit is lifted.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("reason=SIG::717")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: changeCallMode index=0 mode=1")),
                             5000);
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("audio-only-notice.png"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("reason=SIG::718")), 15000);
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("audio-only-lifted.png"));

    // A call offered during the meeting, withdrawn by its caller: nothing is declined.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: invitation during the meeting")),
                             15000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("invitation-during-meeting.png"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: invitation cancelled")), 15000);
    QTest::qWait(800);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: rejectCall")));
    ZkX11::screenshot(QStringLiteral("invitation-withdrawn.png"));
    QVERIFY(run.stop());
}

void TestGroupsX11::acceptedInvitationLandsInTheInvitedMeeting()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(run.client(), kMeetingAppTitle, QStringLiteral("90082"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    const QStringList before = ZkX11::visibleWindows(QStringLiteral("."));
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("rtcsdk: invitation during the meeting from 200002 to 90001")),
                             15000);
    // The dialog: the one new window of its size.
    QString dialog;
    for (int wait = 0; wait < 100 && dialog.isEmpty(); ++wait) {
        for (const QString& id : ZkX11::visibleWindows(QStringLiteral("."))) {
            const QRect frame = ZkX11::geometry(id);
            if (!before.contains(id) && qAbs(frame.width() - qRound(kInvitationWidth * scale)) <= 8)
                dialog = id;
        }
        if (dialog.isEmpty())
            QTest::qWait(100);
    }
    QVERIFY2(!dialog.isEmpty(), qPrintable(run.sdkLog().right(2000)));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("invitation-offered.png"));
    const QRect frame = ZkX11::geometry(dialog);
    const int shadow = qMax(0, (frame.width() - qRound(kInvitationWidth * scale)) / 2);
    const QPoint accept(frame.x() + shadow + qRound(kInvitationAccept.x() * scale),
                        frame.y() + shadow + qRound(kInvitationAccept.y() * scale));
    // The accept button is the green one.
    const QColor button = ZkX11::grab(QRect(accept, QSize(1, 1))).pixelColor(0, 0);
    QVERIFY2(button.green() > 150 && button.red() < 100 && button.blue() < 100, qPrintable(button.name()));
    const int accepted = run.sdkLog().size();
    QVERIFY(ZkX11::clickAt(accept));

    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().indexOf(QLatin1String("rtcsdk: invitation accepted, joining 90001"),
                                                  accepted) >= 0,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().indexOf(QLatin1String("rtcsdk: call connected, number=90001"), accepted) >= 0,
                             15000);
    // The invited meeting's first layout request.
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().indexOf(QRegularExpression(QStringLiteral("rtcsdk: changeLayout windows=1 modes=0\\b")),
                                                   accepted) >= 0,
                              qPrintable(run.sdkLog().mid(accepted)), 10000);
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("invitation-accepted.png"));
    // The old meeting left no end of its own behind: the meeting window shows,
    // the home window did not take over, and the video plays in it.
    QVERIFY2(!run.sdkLog().mid(accepted).contains(QLatin1String("rtcsdk: call ended")),
             qPrintable(run.sdkLog().mid(accepted)));
    QVERIFY(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting));
    const QRect video = ZkX11::geometry(meeting).adjusted(qRound(40 * scale), qRound(60 * scale),
                                                          -qRound(40 * scale), -qRound(100 * scale));
    const QImage first = ZkX11::grab(video);
    QTest::qWait(1000);
    QVERIFY(ZkX11::changedPixels(first, ZkX11::grab(video)) > 20);

    // Answering dropped the old meeting's console: the participants button of
    // the new meeting (third on the toolbar) opens a console of its own.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 181, 600));
    const QString console =
        ZkX11::waitForOtherWindow(QStringLiteral("^(参会者|主持会议)$"), {meeting, homeWindow, dialog});
    QVERIFY2(!console.isEmpty(), qPrintable(run.sdkLog().mid(accepted)));
    QVERIFY(ZkX11::activate(console));
    const QRect consoleFrame = ZkX11::geometry(console);
    QVERIFY2(consoleFrame.width() >= qRound(1000 * scale) - 2, qPrintable(QString::number(consoleFrame.width())));
    // The console's dark title bar on top, its page's white body below.
    const auto colourAt = [&consoleFrame](int y) {
        return ZkX11::grab(QRect(consoleFrame.center().x(), y, 1, 1)).pixelColor(0, 0).name();
    };
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(consoleFrame.bottom() - 40), QStringLiteral("#ffffff"), 10000);
    QCOMPARE(colourAt(consoleFrame.top() + 15), QStringLiteral("#242936"));
    ZkX11::screenshot(QStringLiteral("invitation-accepted-console.png"));
    QVERIFY(run.sdkLog().mid(accepted).contains(QLatin1String("conferenceNo=90001")));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestGroupsX11)
#include "tst_groups_x11.moc"
