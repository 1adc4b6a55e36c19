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
// close is refused by the host's record. Screenshots are kept under
// build/test-artefacts.
class TestWhiteboardX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void participantsStrokesShow();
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

QTEST_MAIN(TestWhiteboardX11)
#include "tst_whiteboard_x11.moc"
