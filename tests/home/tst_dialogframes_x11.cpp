#include "home/FirstVideoDialog.h"
#include "home/ZkRejoinConfDialog.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// Windows that draw a soft shadow round a white body, on a real X server
// with no compositor: without one nothing blends their transparent edge, so
// they must be opaque white to their edge, with the thin grey border, and no
// black frame.
class TestDialogFramesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noBlackFrame_data();
    void noBlackFrame();
};

void TestDialogFramesX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(!ZkHDPIScaling::isCompositionEnabled());
}

void TestDialogFramesX11::noBlackFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("rejoin question") << QStringLiteral("rejoin");
    QTest::newRow("first video") << QStringLiteral("firstvideo");
}

void TestDialogFramesX11::noBlackFrame()
{
    QFETCH(QString, window);
    QScopedPointer<QWidget> shown;
    if (window == QLatin1String("rejoin")) {
        shown.reset(new ZkRejoinConfDialog(nullptr));
    } else {
        shown.reset(new FirstVideoDialog(nullptr));
    }
    QVERIFY(!shown->testAttribute(Qt::WA_TranslucentBackground));
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.data()));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("frame-%1.png").arg(window));

    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const qreal ratio = shown->devicePixelRatioF();
    const QRect frame = shown->frameGeometry();
    const QRect onScreen(qRound(frame.x() * ratio), qRound(frame.y() * ratio), qRound(frame.width() * ratio),
                         qRound(frame.height() * ratio));
    // The outer band, where a shadow would have been: light, never black.
    const int band = qRound(4 * ratio);
    int dark = 0;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y) {
        for (int x = onScreen.left(); x <= onScreen.right(); ++x) {
            const bool inBand = x - onScreen.left() < band || onScreen.right() - x < band || y - onScreen.top() < band
                                || onScreen.bottom() - y < band;
            if (inBand && qGray(screen.pixel(x, y)) < 120)
                ++dark;
        }
    }
    QVERIFY2(dark == 0, qPrintable(QStringLiteral("%1 dark pixels round %2").arg(dark).arg(window)));
    // The edge itself carries the thin grey border, inside it the white body.
    const QPoint middleLeft(onScreen.left(), onScreen.center().y());
    QVERIFY2(qGray(screen.pixel(middleLeft)) < 250, qPrintable(QString::number(qGray(screen.pixel(middleLeft)))));
    QVERIFY(qGray(screen.pixel(middleLeft + QPoint(band, 0))) > 240);
}

ZK_TEST_MAIN(TestDialogFramesX11)
#include "tst_dialogframes_x11.moc"
