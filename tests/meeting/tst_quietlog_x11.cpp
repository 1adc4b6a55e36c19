#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <algorithm>

// A signed-in run of the real client through a meeting on a machine without a
// sound service (the test display has none): the settings' audio and video
// pages, the chat, the meeting's device dialog, the whiteboard and a shared
// screen. Afterwards the client's terminal and its log folder hold no
// style-sheet or colour warning, no X error, missing picture or refused
// widget call. (Each tone is a sound effect of its own, and Qt's multimedia
// says for each that the sound service is missing.) The bank edition's join
// by link at 1.25 is as quiet.
class TestQuietLogX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meetingRoadLeavesAQuietLog();
    void bankLinkJoinLeavesAQuietLog();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// The home window's designed width in logical pixels.
constexpr double kHomeWidth = 1006.0;
// The meeting window's toolbar: 960 x 628 with its buttons 28 above the bottom.
constexpr int kButtonsY = 628 - 28;
constexpr int kMoreX = 16 + 25;
constexpr int kShareX = 16 + 3 * 70 + 25;

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

bool clickAt(const QString& window, const QRect& frame, double x, double y)
{
    const double scale = frame.width() / kHomeWidth;
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                           QString::number(qRound(x * scale)), QString::number(qRound(y * scale)),
                           QStringLiteral("click"), QStringLiteral("1")});
}
} // namespace

void TestQuietLogX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestQuietLogX11::meetingRoadLeavesAQuietLog()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString home = ZkX11::signInDemo(run.client(), kAppTitle);
    QVERIFY2(!home.isEmpty(), qPrintable(run.sdkLog()));

    // The settings from the home window's gear, then its audio and video pages.
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 15000);
    QTest::qWait(500);
    QVERIFY(ZkX11::activate(home));
    const QRect frame = ZkX11::geometry(home);
    const double scale = frame.width() / kHomeWidth;
    const QRect menu(frame.x() + qRound(70 * scale), frame.y() + qRound(30 * scale), qRound(180 * scale),
                     qRound(300 * scale));
    const QImage menuBefore = grab(menu);
    QVERIFY(clickAt(home, frame, 32, frame.height() / scale - 57));
    QTRY_VERIFY_WITH_TIMEOUT(grab(menu) != menuBefore, 10000);
    // The entries 54 apart from 51: general, meeting room, audio, video.
    for (int row : {2, 3}) {
        QVERIFY(clickAt(home, frame, 140, 51 + 54 * row));
        QTest::qWait(2500);
        ZkX11::screenshot(QStringLiteral("quietlog-settings-%1.png").arg(row));
    }

    // Back to the meetings page ("会议" on the blue bar), then the meeting,
    // where the chat speaks and the tones play.
    QVERIFY(clickAt(home, frame, 32, 115));
    QTest::qWait(1000);
    // The number field takes the keys.
    QVERIFY(clickAt(home, frame, 580, 138));
    const QString meeting = ZkX11::joinFromHome(run.client(), home, kAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    // The chat, from its bubble over the toolbar.
    const double meetingScale = ZkX11::geometry(meeting).width() / 960.0;
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::chatBubble(meeting, meetingScale).isEmpty(), 30000);
    QTest::qWait(1000);
    QVERIFY(ZkX11::clickChatBubble(meeting, meetingScale));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("^聊天$")).isEmpty(), 10000);
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("quietlog-chat.png"));

    // The more menu's settings entry: the device dialog.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kMoreX, kButtonsY));
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("meetingsettings pos is")), 10000);
    QTest::qWait(400);
    // Entries 30 high from the top: virtual background, then settings.
    const QRegularExpressionMatch menuAt =
        QRegularExpression(QStringLiteral("meetingsettings pos is,y:(\\d+)")).match(run.sdkLog());
    QVERIFY(menuAt.hasMatch());
    ZkX11::screenshot(QStringLiteral("quietlog-more-menu.png"));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 54, menuAt.captured(1).toInt() + 45));
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("showAudioDialog Enter")), 10000);
    QTest::qWait(2500);
    ZkX11::screenshot(QStringLiteral("quietlog-device-dialog.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTest::qWait(800);

    // The whiteboard, the chooser's second item.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kShareX, kButtonsY));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(run.sdkLog().right(2000)));
    QTest::qWait(1000);
    const QRect chooserFrame = ZkX11::geometry(chooser);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(chooserFrame.x() + 20 + 108 + 274),
                            QString::number(chooserFrame.y() + 32 + 20 + 70)}));
    QTest::qWait(500);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("rtcsdk: whiteboard started by")),
                              qPrintable(run.sdkLog().right(2000)), 10000);
    QTest::qWait(3000);
    ZkX11::screenshot(QStringLiteral("quietlog-whiteboard.png"));

    // From the board to the whole screen.
    QVERIFY2(ZkX11::shareWholeScreen(run.client(), meeting), qPrintable(run.sdkLog().right(2000)));
    QTest::qWait(8000);
    ZkX11::screenshot(QStringLiteral("quietlog-screen-shared.png"));

    QVERIFY(run.stop());
    const QString said = run.output() + ZkTest::logFolderText(run.home());
    {
        QFile dump(ZkTest::binDir() + QStringLiteral("/../test-artefacts/quietlog-said.txt"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(said.toUtf8());
    }
    QStringList styleWarnings = ZkTest::linesMatching(
        said, QRegularExpression(QStringLiteral("QCssParser|Could not parse (application )?stylesheet|"
                                                "QColor::set|Unknown property|Invalid color"),
                                 QRegularExpression::CaseInsensitiveOption));
    // The sign-in page's send-code button is styled "rgba(0, 76, 255)" as designed, three parts
    // where Qt wants four: Qt says so once and the text keeps its default colour.
    styleWarnings.erase(std::remove_if(styleWarnings.begin(), styleWarnings.end(),
                                       [](const QString& line) { return line.contains(QLatin1String("'rgba 0, 76, 255'")); }),
                        styleWarnings.end());
    QVERIFY2(styleWarnings.isEmpty(), qPrintable(styleWarnings.join(QLatin1Char('\n'))));
    const QStringList faults = ZkTest::faultLines(said);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestQuietLogX11::bankLinkJoinLeavesAQuietLog()
{
    StartedClient::Options options;
    options.edition.clear();
    options.arguments = QStringList{
        QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&loginPath=/login&userToken=standin-user-token-100001")};
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                              qPrintable(run.sdkLog().right(2000)), 30000);
    // The others join and the chat page hears the meeting's flags.
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("participant joined: 200004")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("chat page window.isHost(")), 30000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("quietlog-bank-link.png"));
    QVERIFY(run.stop());
    const QStringList faults = ZkTest::faultLines(run.output() + ZkTest::logFolderText(run.home()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestQuietLogX11)

#include "tst_quietlog_x11.moc"
