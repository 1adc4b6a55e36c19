#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QRegularExpression>
#include <QtTest>

// An invitation during a meeting on the real client against the stand-in
// (meeting 90082 offers one to 90001 four seconds in): answered from its
// dialog, the client leaves for the invited meeting, which asks for its first
// layout, and the meeting window stays with the user instead of going home.
class TestInvitationX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void acceptedInvitationLandsInTheInvitedMeeting();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The dialog's logical size, and the centre of its accept button (the left
// one of the two at its bottom right).
constexpr int kDialogWidth = 421;
constexpr QPoint kAcceptButton(233, 206);
} // namespace

void TestInvitationX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestInvitationX11::acceptedInvitationLandsInTheInvitedMeeting()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    QString home;
    const QString meeting = ZkX11::joinAsDemo(run.client(), kMeetingAppTitle, QStringLiteral("90082"), &home);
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
            if (!before.contains(id) && qAbs(frame.width() - qRound(kDialogWidth * scale)) <= 8)
                dialog = id;
        }
        if (dialog.isEmpty())
            QTest::qWait(100);
    }
    QVERIFY2(!dialog.isEmpty(), qPrintable(run.sdkLog().right(2000)));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("invitation-offered.png"));
    const QRect frame = ZkX11::geometry(dialog);
    const int shadow = qMax(0, (frame.width() - qRound(kDialogWidth * scale)) / 2);
    const QPoint accept(frame.x() + shadow + qRound(kAcceptButton.x() * scale),
                        frame.y() + shadow + qRound(kAcceptButton.y() * scale));
    // The accept button is the blue one.
    const QColor button = ZkX11::grab(QRect(accept, QSize(1, 1))).pixelColor(0, 0);
    QVERIFY2(button.blue() > 200 && button.red() < 160, qPrintable(button.name()));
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
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestInvitationX11)
#include "tst_invitation_x11.moc"
