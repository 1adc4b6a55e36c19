#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QtTest>

// The real client in meeting 90033, where a participant starts a whiteboard
// and draws: the board opens over the meeting and shows the strokes, its
// close is refused by the host's record. Its tool bar is dragged by its free
// area, and no press on the bar reaches the board as a stroke. Screenshots
// are kept under build/test-artefacts.
class TestWhiteboardX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void participantsStrokesShow();
    void barDragsAndDrawsNothing();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");

int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 &&
                qAbs(c.blue() - colour.blue()) < 24)
                ++count;
        }
    }
    return count;
}
// The whiteboard's tool bar on screen: the first band of rows of its dark
// fill below the board's title, so that the meeting's own sharing toolbar,
// of the same colour at the top of the screen, is not taken for it.
QRect toolBarOnScreen(const QRect& area)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QRect inside = area.intersected(screen.rect());
    QRect bar;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRect row;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (qAbs(c.red() - 36) < 6 && qAbs(c.green() - 41) < 6 && qAbs(c.blue() - 54) < 6)
                row |= QRect(x, y, 1, 1);
        }
        if (row.width() > 100) {
            bar |= row;
        } else if (!bar.isEmpty()) {
            if (bar.top() > area.top() + 50)
                return bar;
            bar = QRect();
        }
    }
    return bar.top() > area.top() + 50 ? bar : QRect();
}

} // namespace

void TestWhiteboardX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test display");
}

void TestWhiteboardX11::participantsStrokesShow()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kAppTitle, QStringLiteral("90033"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("whiteboard started by Hana Ito")), 30000);
    const QString board = ZkX11::waitForOtherWindow(QStringLiteral("^(Whiteboard workshop|Demo User|90033)$"), {meeting, homeWindow});
    QVERIFY2(!board.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("whiteboard request-all")), 30000);

    // The four strokes come within two seconds; looked at until they are on screen.
    QRect at;
    int blue = 0;
    int red = 0;
    for (int i = 0; i < 30 && (blue < 20 || red < 20); ++i) {
        QTest::qWait(500);
        at = ZkX11::geometry(board);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        blue = pixelsNear(screen, at, QColor(0x20, 0x81, 0xbf));
        red = pixelsNear(screen, at, QColor(0xff, 0x66, 0x66));
    }
    ZkX11::screenshot(QStringLiteral("whiteboard-90033.png"));
    QVERIFY2(blue >= 20, qPrintable(QStringLiteral("blue pixels: %1 in %2,%3 %4x%5").arg(blue).arg(at.x()).arg(at.y())
                                        .arg(at.width()).arg(at.height())));
    QVERIFY2(red >= 20, qPrintable(QStringLiteral("red pixels: %1").arg(red)));
    // The board is the grey canvas around them.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(pixelsNear(screen, at, QColor(235, 235, 235)) > at.width() * at.height() / 8);
}

void TestWhiteboardX11::barDragsAndDrawsNothing()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kAppTitle, QStringLiteral("90033"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    const QString board =
        ZkX11::waitForOtherWindow(QStringLiteral("^(Whiteboard workshop|Demo User|90033)$"), {meeting, homeWindow});
    QVERIFY2(!board.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("whiteboard request-all")), 30000);
    QVERIFY(ZkX11::activate(board));
    // Where the board and its bar have settled: the same place twice running.
    QRect at;
    QRect bar;
    QRect seen;
    const auto settled = [&] {
        at = ZkX11::geometry(board);
        const QRect now = toolBarOnScreen(at);
        const bool same = now == seen && now.width() > 200 && now.height() > 50;
        seen = now;
        bar = now;
        return same;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    const double scale = bar.width() / 320.0;
    const QString sent = QStringLiteral("rtcsdk: whiteboard line ");
    int sentBefore = client.sdkLog().count(sent);
    // A stroke on the board away from the bar: once the stand-in has it,
    // every press before it has been handled, and it is the only line sent.
    const auto strokeOnBoard = [&](const QPoint& from) {
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}));
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
        for (int step = 1; step <= 5; ++step) {
            QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(from.x() + 15 * step),
                           QString::number(from.y() + 10 * step)}));
        }
        QVERIFY(ZkX11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(sent) > sentBefore, 10000);
        QCOMPARE(client.sdkLog().count(sent), sentBefore + 1);
        sentBefore = client.sdkLog().count(sent);
    };

    // Three presses on the bar's free area, left of its first tool.
    const QPoint free(bar.left() + qRound(8 * scale), bar.center().y());
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    strokeOnBoard(QPoint(bar.left(), bar.bottom() + qRound(200 * scale)));
    if (QTest::currentTestFailed())
        return;

    // A drag from the free area takes the bar along, inside the board, and
    // draws nothing either.
    const QPoint by(qRound(-120 * scale), qRound(150 * scale));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 10; ++step) {
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(free.x() + by.x() * step / 10),
                       QString::number(free.y() + by.y() * step / 10)}));
    }
    QVERIFY(ZkX11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QRect moved = bar.translated(by);
    const auto barAt = [at] {
        const QRect now = toolBarOnScreen(at);
        return QStringLiteral("bar at %1,%2 %3x%4").arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
    };
    QTRY_VERIFY2_WITH_TIMEOUT((toolBarOnScreen(at).topLeft() - moved.topLeft()).manhattanLength() <= 4,
                              qPrintable(barAt() + QStringLiteral(", expected at %1,%2").arg(moved.x()).arg(moved.y())),
                              10000);
    ZkX11::screenshot(QStringLiteral("whiteboard-bar-dragged.png"));
    // Where the bar was, the board draws again.
    strokeOnBoard(QPoint(bar.center().x(), bar.center().y()));
    QVERIFY(run.stop());
}

QTEST_MAIN(TestWhiteboardX11)
#include "tst_whiteboard_x11.moc"
