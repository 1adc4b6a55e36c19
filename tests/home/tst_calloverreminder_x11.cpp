#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// A meeting reminder is up on the home window when a call comes in, and the
// user rejects the call: the home window comes back without the reminder's
// dimming and answers the pointer.
class TestCallOverReminderX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rejectedCallLeavesHomeUsable();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestCallOverReminderX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestCallOverReminderX11::rejectedCallLeavesHomeUsable()
{
    // A reminder shows over the home window; a call comes while it is up and is rejected.
    StartedClient::Options options;
    const QJsonObject reminder{{"atMs", 5000},          {"startsInMs", 600000},
                               {"durationMs", 3600000}, {"title", "Weekly sync"},
                               {"number", "90001"},     {"scheduleId", "standin-schedule-1"},
                               {"organiser", "Alice Chen"}};
    options.scenario = {{"reminders", QJsonArray{reminder}},
                        {"incomingCall", QJsonObject{{"afterLoginMs", 15000}, {"callerNumber", "200001"},
                                                     {"callerName", "Alice Chen"}, {"meetingNumber", "90001"}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(homeWindow)).isEmpty(), 10000);
    const double scale = frame.width() / 1006.0;
    // The join page's right-hand part, away from where the reminder sits.
    const QRect pages(frame.topLeft() + QPoint(qRound(320 * scale), qRound(300 * scale)),
                      QSize(qRound(660 * scale), qRound(80 * scale)));
    const int samples = (pages.width() / 2) * (pages.height() / 2);
    const auto whitePixels = [&pages] {
        const QImage picture = ZkX11::grab(pages);
        return ZkX11::pixelsNear(picture, picture.rect(), QColor(255, 255, 255), 8);
    };

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: schedule reminder 90001")), 15000);

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: incoming call from 200001")), 20000);
    const QString meeting = ZkX11::waitForOtherWindow(kAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), "the call is not presented");
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 10000);
    QTest::qWait(500);
    // "拒绝" is the right one of the two buttons under the caller's name.
    const QRect callFrame = ZkX11::geometry(meeting);
    const double callScale = callFrame.width() / 960.0;
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(callFrame.width() / 2 + qRound(60 * callScale)),
                            QString::number(qRound(401 * callScale)), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: rejectCall")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 15000);
    QVERIFY(ZkX11::pingMs(homeWindow, 5000) >= 0);

    // Back without the reminder and its dimming, and the start entry answers:
    // the page on the right changes; under a leftover cover the click is lost.
    QTRY_VERIFY2_WITH_TIMEOUT(whitePixels() > samples / 2, "the home window stays dimmed", 5000);
    ZkX11::screenshot(QStringLiteral("home-after-rejected-call.png"));
    const QRect rightSide(frame.topLeft() + QPoint(qRound(300 * scale), qRound(80 * scale)),
                          QSize(qRound(680 * scale), qRound(440 * scale)));
    const QImage joinPage = ZkX11::grab(rightSide);
    QVERIFY(ZkX11::activate(homeWindow));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(qRound(154 * scale)), QString::number(qRound(106 * scale)),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(joinPage, ZkX11::grab(rightSide))
                                 > (rightSide.width() / 4) * (rightSide.height() / 4) / 20,
                             5000);
    ZkX11::screenshot(QStringLiteral("home-start-page-after-call.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestCallOverReminderX11)
#include "tst_calloverreminder_x11.moc"
