#include "support/ClientProcess.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QtTest>

// Sharing the whiteboard from the real client against the stand-in: the
// board opens as a window of its own with its tool palette, and the sharing
// toolbar comes with it; closing the board takes the toolbar away.
class TestWhiteboardShareX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boardComesWithTheSharingToolbar();
    void stopFromTheStripAsksFirst();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const QColor kBoardGrey(235, 235, 235);
// The meeting window's form is 628 high; its toolbar's buttons sit 28 above the bottom.
constexpr int kFormHeight = 628;

QImage screenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// 共享 on the toolbar, then the chooser's whiteboard, the item after the screen;
// true once the stand-in has the board started.
bool shareTheBoard(const ClientProcess& client, const QString& meeting)
{
    if (!ZkX11::activate(meeting) || !ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, kFormHeight - 28))
        return false;
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    if (chooser.isEmpty())
        return false;
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("whiteboardshare-chooser.png"));
    const QRect chooserFrame = ZkX11::geometry(chooser);
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(chooserFrame.x() + 20 + 108 + 274),
                         QString::number(chooserFrame.y() + 32 + 20 + 70)}))
        return false;
    QTest::qWait(500);
    if (!ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                         QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}))
        return false;
    return QTest::qWaitFor([&client] { return client.sdkLog().contains(QLatin1String("rtcsdk: whiteboard started by")); },
                           10000);
}

// The middle of the pixels near `colour` in `area` of the screen, in screen
// coordinates; null when there are none.
QPoint centreOf(const QRect& area, const QColor& colour, int tolerance)
{
    const QImage picture = ZkX11::grab(area);
    qint64 x = 0;
    qint64 y = 0;
    int n = 0;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            const QColor c = picture.pixelColor(column, row);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance) {
                x += column;
                y += row;
                ++n;
            }
        }
    }
    return n < 10 ? QPoint() : area.topLeft() + QPoint(int(x / n), int(y / n));
}
} // namespace

void TestWhiteboardShareX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestWhiteboardShareX11::boardComesWithTheSharingToolbar()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90004"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);

    QVERIFY(shareTheBoard(client, meeting));

    // The board: a window of its own, grey, over the meeting window's video.
    const QString board = ZkX11::waitForOtherWindow(QStringLiteral("^Product demo$"), {meeting, homeWindow});
    QVERIFY2(!board.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("whiteboardshare-board.png"));
    const QRect boardFrame = ZkX11::geometry(board);
    const QImage screen = screenNow();
    QVERIFY(ZkX11::pixelsNear(screen, boardFrame.adjusted(20, 60, -20, -20), kBoardGrey) >
            boardFrame.width() * boardFrame.height() / 16);
    // Its dark tool palette lies on it, below the title, in the middle: placed once, 60 px below
    // the title label as the board laid it out when it was built.
    const QRect paletteArea(boardFrame.center().x() - 150, boardFrame.top() + 80, 300, 280);
    int dark = 0;
    for (int y = paletteArea.top(); y <= paletteArea.bottom(); y += 2) {
        for (int x = paletteArea.left(); x <= paletteArea.right(); x += 2)
            dark += screen.pixelColor(x, y).lightness() < 70 ? 1 : 0;
    }
    QVERIFY2(dark > 150 * 60 / 3, qPrintable(QString::number(dark)));

    // The sharing toolbar came with it, at the top centre of the screen.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);

    QVERIFY(run.stop());
}

// The sharer's stop on the strip ends the board for everyone: the whiteboard
// asks first. The question offers 确定 alone; its title bar's × takes it back.
void TestWhiteboardShareX11::stopFromTheStripAsksFirst()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90004"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    QVERIFY2(shareTheBoard(client, meeting), qPrintable(client.sdkLog().right(2000)));
    const QString board = ZkX11::waitForOtherWindow(QStringLiteral("^Product demo$"), {meeting, homeWindow});
    QVERIFY2(!board.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect top(screen.center().x() - 400, 0, 800, 200);
    const QColor stopRed(0xff, 0x66, 0x66);
    const auto pressStop = [&] {
        QPoint stop;
        for (int attempt = 0; attempt < 4 && stop.isNull(); ++attempt) {
            if (!ZkX11::bringOutSharingToolbar())
                return false;
            // The strip's stop button is its red one, under the bar's row of icons.
            stop = centreOf(top.adjusted(0, 40, 0, 0), stopRed, 12);
        }
        return !stop.isNull() && ZkX11::clickAt(stop);
    };
    // Other windows bear the product's name too: the question is the one that was not there before.
    const QStringList named = ZkX11::visibleWindows(QStringLiteral("^青禾畅联$"));
    const auto question = [&named] {
        for (const QString& id : ZkX11::visibleWindows(QStringLiteral("^青禾畅联$"))) {
            if (!named.contains(id))
                return id;
        }
        return QString();
    };
    const QColor header(0xf4, 0xf5, 0xf7);
    const QColor confirmBlue(0x2b, 0x7b, 0xf6);

    QVERIFY(pressStop());
    QTRY_VERIFY2_WITH_TIMEOUT(!question().isEmpty(), qPrintable(client.sdkLog().right(2000)), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("whiteboardshare-stop-asked.png"));
    QRect notice = ZkX11::geometry(question());
    // Its grey header over a white body, with the blue 确定 and no second button beside it.
    const int headerGrey =
        ZkX11::pixelsNear(ZkX11::grab(notice), QRect(0, 0, notice.width(), notice.height() / 6), header, 3);
    // (The count samples every other row and column.)
    QVERIFY2(headerGrey > notice.width() * notice.height() / 6 / 8,
             qPrintable(QStringLiteral("%1 grey in %2,%3 %4x%5").arg(headerGrey).arg(notice.x()).arg(notice.y())
                            .arg(notice.width()).arg(notice.height())));
    const QPoint confirm = centreOf(notice, confirmBlue, 10);
    QVERIFY(!confirm.isNull());
    const QRect buttons(notice.left(), confirm.y() - 10, confirm.x() - notice.left() - qRound(60 * notice.width() / 413.0),
                        20);
    QVERIFY2(ZkX11::pixelsNear(ZkX11::grab(buttons), QRect(QPoint(), buttons.size()), QColor(0xd0, 0xd3, 0xd9), 6) < 10,
             "a second button shows beside 确定");
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: whiteboard stopped")));

    // The title bar's ×: the dark strokes at the right end of the header.
    const QRect closeArea(notice.right() - notice.width() / 3, notice.top(), notice.width() / 3, notice.height() / 6);
    const QPoint close = centreOf(closeArea, QColor(0x40, 0x40, 0x48), 70);
    QVERIFY(!close.isNull());
    QVERIFY(ZkX11::clickAt(close));
    QTRY_VERIFY_WITH_TIMEOUT(question().isEmpty(), 10000);
    QTest::qWait(1000);
    QVERIFY2(!client.sdkLog().contains(QLatin1String("rtcsdk: whiteboard stopped")), qPrintable(client.sdkLog().right(2000)));
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("^Product demo$")).contains(board));
    QVERIFY(!ZkX11::sharingToolbar().isEmpty());

    // Asked again and confirmed: the board stops for everyone and goes with its toolbar.
    QVERIFY(pressStop());
    QTRY_VERIFY2_WITH_TIMEOUT(!question().isEmpty(), qPrintable(client.sdkLog().right(2000)), 10000);
    QTest::qWait(500);
    notice = ZkX11::geometry(question());
    QVERIFY(ZkX11::clickAt(centreOf(notice, confirmBlue, 10)));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: whiteboard stopped")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::sharingToolbar().isEmpty(), 10000);
    ZkX11::screenshot(QStringLiteral("whiteboardshare-stopped.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestWhiteboardShareX11)

#include "tst_whiteboardshare_x11.moc"
