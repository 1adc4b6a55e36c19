#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

// One long road through a meeting on the real client and the stand-in, the
// way a user crosses it: sign in, join, share the screen, mute and unmute
// from the sharing toolbar and from the floating window, chat, stop sharing,
// share the whiteboard and draw, close it, minimise and restore, leave. Each
// step reads the screen back where the user looks and checks what the
// stand-in was asked; screenshots are kept under build/test-artefacts.
class TestMeetingRoadX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInShareChatDrawAndLeave();

private:
    void _join();
    void _shareTheScreen();
    void _microphoneFromBothBars();
    void _chatWhileSharing();
    void _stopSharing();
    void _drawOnTheWhiteboard();
    void _closeTheWhiteboard();
    void _minimiseAndRestore();
    void _leave();

    // Keeps a picture of the screen for the step, numbered in road order.
    void _shot(const QString& name);
    // Keeps the stand-in's log beside the screenshots, for a road that failed.
    void _keepLog() const;
    // The floating window's video tile moves: it plays.
    bool _floatingWindowPlays() const;
    // The floating window: in the screen's corner, unless it stepped aside from the open chat.
    QRect _floatingWindow() const;
    QPoint _inFloatingWindow(const QPoint& at) const;
    bool _meetingShown() const;
    QString _log() const { return m_run->sdkLog(); }

    QTemporaryDir m_runtime;
    QScopedPointer<StartedClient> m_run;
    QString m_meeting;
    QString m_home;
    QString m_board;
    double m_scale = 1.0;
    int m_shots = 0;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kChatTitle = QStringLiteral("^聊天$");
// The meeting window's form: 960 x 628, its bottom bar 56 high with its
// buttons 70 px apart from 16 px in, the title bar 32 high.
constexpr int kFormWidth = 960;
constexpr int kFormHeight = 628;
constexpr int kButtonsY = kFormHeight - 28;
constexpr int kShareX = 16 + 3 * 70 + 25;
constexpr int kMoreX = 16 + 25;
constexpr int kHangUpX = kFormWidth - 16 - 25;
// The floating window's bar: its microphone, and the button that brings the meeting back.
const QPoint kFloatingMic(150, 156);
const QPoint kFloatingRestore(210, 156);
// The sharing toolbar's ground.
const QColor kToolbarGround(0x24, 0x29, 0x36);
// The blue of the user's own lines in the stand-in's chat page.
const QColor kOwnLineBlue(0x38, 0x76, 0xFF);
const QString kLine = QStringLiteral("Road test line");

// The scenario with 90001's timed events taken out: the host forcing every
// microphone off and switching chat off would cut across the road's own steps.
QJsonObject quietMeeting()
{
    QJsonArray meetings = StartedClient::scenarioWith({}).value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        if (meeting.value(QStringLiteral("number")).toString() == QLatin1String("90001")) {
            meeting.remove(QStringLiteral("events"));
            meetings.replace(i, meeting);
        }
    }
    return QJsonObject{{QStringLiteral("meetings"), meetings}};
}

bool mutedLast(const QString& log)
{
    return log.lastIndexOf(QLatin1String("rtcsdk: setMicMute muted=1"))
           > log.lastIndexOf(QLatin1String("rtcsdk: setMicMute muted=0"));
}

int micRequests(const QString& log, bool muted)
{
    return log.count(muted ? QLatin1String("rtcsdk: setMicMute muted=1") : QLatin1String("rtcsdk: setMicMute muted=0"));
}

// Pixels of the whiteboard pencil's blue (#2081bf) in the picture.
int penPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 150 && c.red() < 100 && qAbs(c.green() - 0x81) < 50 ? 1 : 0;
        }
    }
    return count;
}

QImage screenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRegularExpressionMatch lastMatch(const QString& log, const QString& pattern)
{
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(log);
    while (it.hasNext())
        last = it.next();
    return last;
}
} // namespace

void TestMeetingRoadX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestMeetingRoadX11::_shot(const QString& name)
{
    ZkX11::screenshot(QStringLiteral("meetingroad-%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name));
}

void TestMeetingRoadX11::_keepLog() const
{
    QFile out(QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts/meetingroad-sdk.log")));
    if (out.open(QIODevice::WriteOnly))
        out.write(_log().toUtf8());
}

QRect TestMeetingRoadX11::_floatingWindow() const
{
    return ZkX11::floatingWindowRect(m_scale);
}

QPoint TestMeetingRoadX11::_inFloatingWindow(const QPoint& at) const
{
    return _floatingWindow().topLeft() + QPoint(qRound(at.x() * m_scale), qRound(at.y() * m_scale));
}

bool TestMeetingRoadX11::_floatingWindowPlays() const
{
    const QRect floating = _floatingWindow();
    const QRect video(floating.x(), floating.y(), floating.width(), qRound(135 * m_scale));
    const QImage first = ZkX11::grab(video);
    // A loaded machine can hold the next frame back a while: a picture that
    // moves within 5 s plays.
    QElapsedTimer waited;
    waited.start();
    do {
        QTest::qWait(250);
        if (ZkX11::changedPixels(first, ZkX11::grab(video)) > 20)
            return true;
    } while (waited.elapsed() < 5000);
    return false;
}

bool TestMeetingRoadX11::_meetingShown() const
{
    return ZkX11::visibleWindows(kAppTitle).contains(m_meeting);
}

void TestMeetingRoadX11::signInShareChatDrawAndLeave()
{
    StartedClient::Options options;
    options.scenario = quietMeeting();
    // The stand-in relays whiteboards between clients in one meeting through the
    // runtime folder: a folder of this run's own keeps other runs' boards out.
    QVERIFY(m_runtime.isValid());
    options.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_run.reset(new StartedClient(options));
    QVERIFY2(m_run->isRunning(), qPrintable(m_run->why()));

    using Step = void (TestMeetingRoadX11::*)();
    const Step road[] = {&TestMeetingRoadX11::_join,
                         &TestMeetingRoadX11::_shareTheScreen,
                         &TestMeetingRoadX11::_microphoneFromBothBars,
                         &TestMeetingRoadX11::_chatWhileSharing,
                         &TestMeetingRoadX11::_stopSharing,
                         &TestMeetingRoadX11::_drawOnTheWhiteboard,
                         &TestMeetingRoadX11::_closeTheWhiteboard,
                         &TestMeetingRoadX11::_minimiseAndRestore,
                         &TestMeetingRoadX11::_leave};
    for (const Step step : road) {
        (this->*step)();
        if (QTest::currentTestFailed()) {
            _shot(QStringLiteral("failed"));
            _keepLog();
            return;
        }
    }
}

void TestMeetingRoadX11::_join()
{
    m_meeting = ZkX11::joinAsDemo(m_run->client(), kAppTitle, QStringLiteral("90001"), &m_home);
    QVERIFY2(!m_meeting.isEmpty(), qPrintable(_log().right(3000)));
    QVERIFY(ZkX11::activate(m_meeting));
    QTest::qWait(2000);
    _shot(QStringLiteral("joined"));
    const QRect frame = ZkX11::geometry(m_meeting);
    QVERIFY2(frame.width() >= kFormWidth && frame.height() >= kFormHeight,
             qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    m_scale = frame.width() / double(kFormWidth);
    QVERIFY(!ZkX11::visibleWindows(kAppTitle).contains(m_home));
    // The participants' video plays between the title bar and the bottom bar.
    const QRect video = frame.adjusted(0, qRound(32 * m_scale), 0, -qRound(56 * m_scale));
    const QImage first = ZkX11::grab(video);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(first, ZkX11::grab(video)) > 20, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("rtcsdk: changeLayout")), 10000);
}

void TestMeetingRoadX11::_shareTheScreen()
{
    QVERIFY2(ZkX11::shareWholeScreen(m_run->client(), m_meeting), qPrintable(_log().right(3000)));
    // The meeting window makes way for the sharing toolbar and the floating window.
    QTRY_VERIFY_WITH_TIMEOUT(!_meetingShown(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);
    QTest::qWait(1500);
    _shot(QStringLiteral("sharing"));
    QVERIFY(_floatingWindowPlays());
    // The floating window's bar is its dark blue-grey.
    const QRect floating = _floatingWindow();
    QCOMPARE(ZkX11::grab(floating).pixelColor(5, qRound(150 * m_scale)).name(), QStringLiteral("#242936"));
}

void TestMeetingRoadX11::_microphoneFromBothBars()
{
    // Without a compositor no frame covers the shared screen, and the toolbar takes every click.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The microphone is the toolbar's last button, right of the top centre.
    const QPoint toolbarMic(screen.center().x() + 112, 45);
    const QRect toolbarMicIcon(toolbarMic.x() - 15, 22, 30, 28);
    const QPoint floatingMic = _inFloatingWindow(kFloatingMic);
    // The bar is out when the icon's corner shows its blue-grey ground, not the screen behind.
    const auto barOut = [&] {
        const QImage icon = ZkX11::grab(toolbarMicIcon);
        return ZkX11::pixelsNear(icon, QRect(0, 0, 2, 2), kToolbarGround) > 0;
    };
    bool muted = mutedLast(_log());
    // Twice from the toolbar, then twice from the floating window: each mutes and unmutes.
    for (int n = 0; n < 4; ++n) {
        const bool fromToolbar = n < 2;
        const int before = micRequests(_log(), !muted);
        if (fromToolbar) {
            for (int attempt = 0; attempt < 4 && !barOut(); ++attempt)
                QVERIFY(ZkX11::bringOutSharingToolbar());
            QVERIFY(barOut());
            QVERIFY(ZkX11::clickAt(toolbarMic));
        } else {
            QVERIFY(ZkX11::clickAt(floatingMic));
        }
        muted = !muted;
        const QString step = QStringLiteral("click %1 from the %2, muted %3")
                                 .arg(n + 1)
                                 .arg(fromToolbar ? QStringLiteral("toolbar") : QStringLiteral("floating window"))
                                 .arg(muted);
        QTRY_VERIFY2_WITH_TIMEOUT(micRequests(_log(), muted) == before + 1, qPrintable(step), 10000);
        // Both bars show the state: the pointer rests on the toolbar's middle, off the button.
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x() - 60),
                                QStringLiteral("45")}));
        QTest::qWait(800);
        int red = -1;
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!barOut())
                QVERIFY(ZkX11::bringOutSharingToolbar());
            red = barOut() ? ZkX11::redPixels(ZkX11::grab(toolbarMicIcon)) : -1;
            if (muted ? red > 20 : (red >= 0 && red < 5))
                break;
            QTest::qWait(500);
        }
        _shot(QStringLiteral("microphone-%1").arg(n + 1));
        QVERIFY2(muted ? red > 20 : (red >= 0 && red < 5), qPrintable(step + QStringLiteral(", toolbar red %1").arg(red)));
        const int floatingRed =
            ZkX11::redPixels(ZkX11::grab(QRect(floatingMic.x() - 15, floatingMic.y() - 15, 30, 30)));
        QVERIFY2(muted ? floatingRed > 20 : floatingRed < 5,
                 qPrintable(step + QStringLiteral(", floating window red %1").arg(floatingRed)));
    }
}

void TestMeetingRoadX11::_chatWhileSharing()
{
    // The floating window's restore button brings the meeting window back while the share goes on.
    QVERIFY(ZkX11::clickAt(_inFloatingWindow(kFloatingRestore)));
    QTRY_VERIFY_WITH_TIMEOUT(_meetingShown(), 10000);
    QTRY_VERIFY(_log().contains(QLatin1String("Restore Screen Button clicked")));
    QVERIFY(!_log().contains(QLatin1String("content capture ended")));
    QTest::qWait(1500);
    _shot(QStringLiteral("restored-while-sharing"));

    // The more menu opens above the bottom bar; in this meeting chat is its last entry.
    QVERIFY(ZkX11::activate(m_meeting));
    QVERIFY(ZkX11::clickInMeeting(m_meeting, kMoreX, kButtonsY));
    const QString menuPlace = QStringLiteral("_moreButtonAction, meetingsettings pos is,y:(\\d+)");
    QTRY_VERIFY_WITH_TIMEOUT(lastMatch(_log(), menuPlace).hasMatch(), 5000);
    QTest::qWait(500);
    _shot(QStringLiteral("more-menu"));
    // The menu stands 3 above the 56 high bar of the 628 high window.
    const int menuBottom = 628 - 56 - 3;
    QVERIFY(ZkX11::clickInMeeting(m_meeting, kMoreX + 20, menuBottom - 15));
    QStringList chat;
    QTRY_VERIFY2_WITH_TIMEOUT(!(chat = ZkX11::visibleWindows(kChatTitle)).isEmpty(), qPrintable(_log().right(3000)),
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("chat page input at")), 20000);
    QTest::qWait(1000);
    _shot(QStringLiteral("chat-open"));

    // The page's input field, scaled from the page to the window on screen.
    const QRect frame = ZkX11::geometry(chat.first());
    const QRegularExpressionMatch input =
        lastMatch(_log(), QStringLiteral("chat page input at (\\d+),(\\d+) in (\\d+)x(\\d+)"));
    QVERIFY(input.hasMatch());
    const double pageScale = double(frame.width()) / input.captured(3).toInt();
    const int viewTop = frame.bottom() + 1 - qRound(input.captured(4).toInt() * pageScale);
    QVERIFY(ZkX11::activate(chat.first()));
    QVERIFY(ZkX11::clickAt(QPoint(frame.left() + qRound(input.captured(1).toInt() * pageScale),
                                  viewTop + qRound(input.captured(2).toInt() * pageScale))));
    QTest::qWait(300);
    QVERIFY(ZkX11::type(kLine));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QString sent = QStringLiteral("chat page sent \"%1\" at (\\d+),(\\d+) (\\d+)x(\\d+) in").arg(kLine);
    QTRY_VERIFY2_WITH_TIMEOUT(lastMatch(_log(), sent).hasMatch(), qPrintable(_log().right(3000)), 10000);
    QTest::qWait(800);
    _shot(QStringLiteral("chat-sent"));
    // The line stands in the chat window in the blue of the user's own lines.
    const QRegularExpressionMatch line = lastMatch(_log(), sent);
    const QRect row(frame.left() + qRound(line.captured(1).toInt() * pageScale),
                    viewTop + qRound(line.captured(2).toInt() * pageScale),
                    qRound(line.captured(3).toInt() * pageScale), qRound(line.captured(4).toInt() * pageScale));
    const int blue = ZkX11::pixelsNear(screenNow(), row, kOwnLineBlue);
    const int samples = (row.width() / 2) * (row.height() / 2);
    QVERIFY2(blue * 2 >= samples, qPrintable(QStringLiteral("%1 of %2 blue").arg(blue).arg(samples)));
}

void TestMeetingRoadX11::_stopSharing()
{
    // The strip under the sharing toolbar ends with its stop button.
    QVERIFY(ZkX11::bringOutSharingToolbar());
    QRect strip;
    // Titled "Form" like the bar above it; the strip is the low one.
    for (const QString& id : ZkX11::visibleWindows(QStringLiteral("^Form$"))) {
        const QRect frame = ZkX11::geometry(id);
        if (frame.top() > 20 && frame.top() < 120 && frame.height() < 40 * m_scale && frame.width() > 200)
            strip = frame;
    }
    QVERIFY2(!strip.isEmpty(), "no strip under the sharing toolbar");
    QVERIFY(ZkX11::clickAt(QPoint(strip.right() - qRound(40 * m_scale), strip.center().y())));
    QTRY_VERIFY2_WITH_TIMEOUT(_log().contains(QLatin1String("content capture ended")), qPrintable(_log().right(3000)),
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::sharingToolbar().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(_meetingShown(), 10000);
    QTest::qWait(1500);
    _shot(QStringLiteral("share-stopped"));
    // Nothing of the floating window is left in its corner.
    const QRect floating = _floatingWindow();
    QVERIFY(ZkX11::grab(floating).pixelColor(5, qRound(150 * m_scale)).name() != QLatin1String("#242936"));
}

void TestMeetingRoadX11::_drawOnTheWhiteboard()
{
    // 共享, then the chooser's whiteboard, the item after the screen.
    QVERIFY(ZkX11::activate(m_meeting));
    QVERIFY(ZkX11::clickInMeeting(m_meeting, kShareX, kButtonsY));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(_log().right(2000)));
    QTest::qWait(1000);
    const QRect chooserFrame = ZkX11::geometry(chooser);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(chooserFrame.x() + 20 + 108 + 274),
                            QString::number(chooserFrame.y() + 32 + 20 + 70)}));
    QTest::qWait(500);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(_log().contains(QLatin1String("rtcsdk: whiteboard started by")),
                              qPrintable(_log().right(2000)), 10000);
    m_board = ZkX11::waitForOtherWindow(QStringLiteral("^Weekly sync$"), {m_meeting, m_home});
    QVERIFY2(!m_board.isEmpty(), qPrintable(_log().right(3000)));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);
    QTest::qWait(2000);
    _shot(QStringLiteral("whiteboard"));
    const QRect board = ZkX11::geometry(m_board);
    QVERIFY(ZkX11::pixelsNear(screenNow(), board.adjusted(20, 60, -20, -20), QColor(235, 235, 235))
            > board.width() * board.height() / 16);

    // A stroke across the board's lower left, clear of its tool palette.
    const QRect area(board.left() + board.width() / 8, board.top() + board.height() * 5 / 8, board.width() / 3,
                     board.height() / 5);
    const int blueBefore = penPixels(ZkX11::grab(area));
    const int linesBefore = _log().count(QLatin1String("rtcsdk: whiteboard line"));
    QVERIFY(ZkX11::activate(m_board));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(area.left() + 10),
                            QString::number(area.top() + 10)}));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int i = 1; i <= 12; ++i) {
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(area.left() + 10 + i * (area.width() - 20) / 12),
                                QString::number(area.top() + 10 + i * (area.height() - 20) / 12)}));
        QTest::qWait(40);
    }
    QVERIFY(ZkX11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(_log().count(QLatin1String("rtcsdk: whiteboard line")) > linesBefore,
                              qPrintable(_log().right(2000)), 10000);
    // The stroke shows in the pencil's blue along its way.
    QTRY_VERIFY_WITH_TIMEOUT(penPixels(ZkX11::grab(area)) > blueBefore + 150, 5000);
    _shot(QStringLiteral("whiteboard-stroke"));
}

void TestMeetingRoadX11::_closeTheWhiteboard()
{
    // The board's close button at the right end of its title bar asks first.
    const QRect board = ZkX11::geometry(m_board);
    const int titleHeight = board.height() / 26;
    QVERIFY(ZkX11::clickAt(QPoint(board.right() - qRound(58 * m_scale), board.top() + titleHeight / 2)));
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("onCloseWhiteboard")), 5000);
    // The question is centred on the screen: its confirming button is the blue one at the bottom right.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint confirm(screen.center().x() + qRound((413 / 2 - 10 - 40) * m_scale),
                         screen.center().y() + qRound((189 / 2 - 20) * m_scale));
    const auto confirmShown = [&] {
        const QColor c = ZkX11::grab(QRect(confirm.x() - 30, confirm.y() - 8, 1, 1)).pixelColor(0, 0);
        return c.blue() > 200 && c.red() < 100;
    };
    QTRY_VERIFY_WITH_TIMEOUT(confirmShown(), 5000);
    _shot(QStringLiteral("whiteboard-close-asked"));
    QVERIFY(ZkX11::clickAt(confirm));
    QTRY_VERIFY2_WITH_TIMEOUT(_log().contains(QLatin1String("rtcsdk: whiteboard stopped")),
                              qPrintable(_log().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("^Weekly sync$")).contains(m_board), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::sharingToolbar().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(_meetingShown(), 10000);
    QTest::qWait(1000);
    _shot(QStringLiteral("whiteboard-closed"));
    QVERIFY(ZkX11::pixelsNear(screenNow(), board.adjusted(20, 60, -20, -20), QColor(235, 235, 235))
            < board.width() * board.height() / 16);
}

void TestMeetingRoadX11::_minimiseAndRestore()
{
    const int layoutsBefore = _log().count(QRegularExpression(QStringLiteral("rtcsdk: changeLayout windows=2 modes=\\d+,10")));
    // The title bar's minimise button, left of maximise and close.
    QVERIFY(ZkX11::activate(m_meeting));
    const QRect shownFrame = ZkX11::geometry(m_meeting);
    QVERIFY(ZkX11::clickInMeeting(m_meeting, 876, 16));
    QTRY_VERIFY_WITH_TIMEOUT(!_meetingShown(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(
        _log().count(QRegularExpression(QStringLiteral("rtcsdk: changeLayout windows=2 modes=\\d+,10"))) > layoutsBefore,
        qPrintable(_log().right(3000)), 10000);
    QTest::qWait(1500);
    _shot(QStringLiteral("minimised"));
    QVERIFY(_floatingWindowPlays());
    const QRect floating = _floatingWindow();
    // A spot of the floating window's bar that the restored meeting window
    // leaves uncovered.
    QPoint bar(5, qRound(150 * m_scale));
    if (shownFrame.contains(floating.topLeft() + bar))
        bar.setY(floating.height() - 3);
    QVERIFY(!shownFrame.contains(floating.topLeft() + bar));
    QCOMPARE(ZkX11::grab(floating).pixelColor(bar).name(), QStringLiteral("#242936"));

    const int restoresBefore = _log().count(QLatin1String("Restore Screen Button clicked"));
    QVERIFY(ZkX11::clickAt(_inFloatingWindow(kFloatingRestore)));
    QTRY_VERIFY_WITH_TIMEOUT(_meetingShown(), 10000);
    QVERIFY(_log().count(QLatin1String("Restore Screen Button clicked")) > restoresBefore);
    QTest::qWait(1500);
    _shot(QStringLiteral("restored"));
    QVERIFY(ZkX11::grab(floating).pixelColor(bar).name() != QLatin1String("#242936"));
    const QRect frame = ZkX11::geometry(m_meeting);
    QVERIFY(frame.width() >= kFormWidth && frame.height() >= kFormHeight);
}

void TestMeetingRoadX11::_leave()
{
    QVERIFY(ZkX11::activate(m_meeting));
    QVERIFY(ZkX11::clickInMeeting(m_meeting, kHangUpX, kButtonsY));
    QTRY_VERIFY2_WITH_TIMEOUT(_log().contains(QLatin1String("rtcsdk: dropCall")), qPrintable(_log().right(2000)),
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kAppTitle).contains(m_home), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!_meetingShown(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kChatTitle).isEmpty(), 10000);
    QTest::qWait(1000);
    _shot(QStringLiteral("home"));
    // Only the home window is left of the meeting: no floating window, no toolbar.
    QVERIFY(ZkX11::sharingToolbar().isEmpty());
    const QRect floating = _floatingWindow();
    QVERIFY(ZkX11::grab(floating).pixelColor(5, qRound(150 * m_scale)).name() != QLatin1String("#242936"));
    // The home window is where the user looks now: its blue menu column on its left edge.
    const QRect home = ZkX11::geometry(m_home);
    const QImage menu = ZkX11::grab(QRect(home.left() + 4, home.top() + home.height() / 3, 40, home.height() / 3));
    int blue = 0;
    for (int y = 0; y < menu.height(); y += 2) {
        for (int x = 0; x < menu.width(); x += 2) {
            const QColor c = menu.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 120 ? 1 : 0;
        }
    }
    QVERIFY2(blue * 2 > (menu.width() / 2) * (menu.height() / 2), qPrintable(QString::number(blue)));
}

ZK_TEST_MAIN(TestMeetingRoadX11)
#include "tst_meetingroad_x11.moc"
