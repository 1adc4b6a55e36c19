#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarInfoWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {
QImage screenImage()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Whether most pixels of a row segment have the colour: anti-aliasing and
// cursor aside, a drawn border is one colour along its length.
bool rowHasColour(const QImage& image, int y, int x0, int x1, const QColor& colour)
{
    int hits = 0;
    for (int x = x0; x < x1; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12
            && qAbs(c.blue() - colour.blue()) < 12)
            ++hits;
    }
    return hits * 10 >= (x1 - x0) * 9;
}

bool columnHasColour(const QImage& image, int x, int y0, int y1, const QColor& colour)
{
    int hits = 0;
    for (int y = y0; y < y1; ++y) {
        const QColor c = image.pixelColor(x, y);
        if (qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12
            && qAbs(c.blue() - colour.blue()) < 12)
            ++hits;
    }
    return hits * 10 >= (y1 - y0) * 9;
}

// The shared application: a plain window that counts the presses it gets.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};
} // namespace

class TestShareWidgetsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void separateStripUnderToolbarTopCentre();
    void composited_data();
    void composited();
    void regionDragMovesRegionAndClicksPassThrough();

private:
    bool _startCompositor();
    void _stopCompositor();

    ZkTest::FakeKorvSdk m_sdk;
    QProcess m_compositor;
};

void TestShareWidgetsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    // The meeting window registers its pack before it makes the floating window.
    ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

bool TestShareWidgetsX11::_startCompositor()
{
    m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
    if (!m_compositor.waitForStarted())
        return false;
    return QTest::qWaitFor([] { return ZkHDPIScaling::isWMCompositionEnable(); }, 10000);
}

void TestShareWidgetsX11::_stopCompositor()
{
    if (m_compositor.state() == QProcess::NotRunning)
        return;
    m_compositor.terminate();
    m_compositor.waitForFinished(5000);
    if (!QTest::qWaitFor([] { return !ZkHDPIScaling::isWMCompositionEnable(); }, 10000))
        qWarning("the compositor is still running");
}

void TestShareWidgetsX11::separateStripUnderToolbarTopCentre()
{
    QVERIFY(!ZkHDPIScaling::isWMCompositionEnable());
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    toolbar.updateMeetingNumber(QStringLiteral("90001"));
    toolbar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
    ShareToolbarInfoWidget* strip = toolbar.infoWidget();
    QVERIFY(!toolbar.isStripEmbedded());
    QTRY_VERIFY(strip->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(strip));

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(toolbar.geometry().center().x() / 2, screen.center().x() / 2);
    QCOMPARE(toolbar.y(), screen.top() + 10);
    QCOMPARE(strip->y(), toolbar.geometry().bottom() + 1);

    // The middle of the strip is blue while sharing and orange once paused.
    const QRect info(strip->meetingInfoContainer()->mapToGlobal(QPoint(0, 0)), strip->meetingInfoContainer()->size());
    QTRY_VERIFY(rowHasColour(screenImage(), info.top() + 2, info.left() + 2, info.left() + 20, QColor(0x23, 0x94, 0xDC)));
    toolbar.pauseShare();
    QTRY_VERIFY(rowHasColour(screenImage(), info.top() + 2, info.left() + 2, info.left() + 20, QColor(0xFF, 0xAD, 0x52)));
    QLabel* notice = strip->meetingNumberLabel();
    // The whole notice shows, left of the stop button.
    QTRY_VERIFY(notice->mapTo(strip, QPoint(notice->width(), 0)).x() <= strip->stopButton()->x());
    ZkX11::screenshot(QStringLiteral("share-decor-toolbar-paused.png"));

    // One second after the pause the bar slides up to an 8 px handle at the screen's top.
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isBarShown(), 5000);
    QCOMPARE(strip->height(), 8);
    QCOMPARE(strip->y(), QGuiApplication::primaryScreen()->geometry().top());
}

void TestShareWidgetsX11::composited_data()
{
    QTest::addColumn<bool>("composited");
    QTest::newRow("openbox") << false;
    QTest::newRow("openbox + xcompmgr") << true;
}

// What the meeting window puts up for a whole-screen share: toolbar at the
// top, frame round the screen, floating window at the bottom right.
void TestShareWidgetsX11::composited()
{
    QFETCH(bool, composited);
    if (composited)
        QVERIFY2(_startCompositor(), "xcompmgr did not start");
    auto cleanup = qScopeGuard([this] { _stopCompositor(); });

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen->geometry();
    ShareItemFocusWidget frame(nullptr, false, false);
    frame.move(g.topLeft());
    frame.setFixedSize(g.size());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    ShareToolbar toolbar(nullptr, screen->name(), annotationPauseShown, false);
    toolbar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
    QCOMPARE(toolbar.isStripEmbedded(), composited);

    ShareScreen_SuspendedWindow floating(false, nullptr);
    floating.setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                            | Qt::WindowStaysOnTopHint);
    floating.move(g.width() - floating.width() - 50, g.height() - floating.height() - 100);
    floating.showAndUpdate();
    QVERIFY(QTest::qWaitForWindowExposed(&floating));
    QTRY_COMPARE(floating.pos(), QPoint(g.width() - 240 - 20, g.height() - 177 - 100));

    const QColor blue(0x23, 0x94, 0xDC);
    const QColor amber(0xEC, 0xA3, 0x30);
    if (composited) {
        // The frame's left border, half of its 12 px pen, over the clear middle.
        QTRY_VERIFY(columnHasColour(screenImage(), 2, g.height() / 2 - 50, g.height() / 2 + 50, blue));
        const QRect info(toolbar.infoWidget()->meetingInfoContainer()->mapToGlobal(QPoint(0, 0)),
                         toolbar.infoWidget()->meetingInfoContainer()->size());
        QTRY_VERIFY(rowHasColour(screenImage(), info.top() + 2, info.left() + 2, info.left() + 20, blue));
    }
    // The floating window's button bar sits in the bottom-right corner.
    QTRY_VERIFY(rowHasColour(screenImage(), floating.geometry().bottom() - 3, floating.x() + 2,
                             floating.x() + 30, QColor(0x24, 0x29, 0x36)));
    ZkX11::screenshot(composited ? QStringLiteral("share-decor-running-composited.png")
                                 : QStringLiteral("share-decor-running.png"));

    frame.updateState(1);
    toolbar.pauseShare();
    if (composited) {
        QTRY_VERIFY(columnHasColour(screenImage(), 2, g.height() / 2 - 50, g.height() / 2 + 50, amber));
        ZkX11::screenshot(QStringLiteral("share-decor-paused-composited.png"));
    }

    // Stop: the meeting window hides the frame and the floating window and deletes the toolbar.
    frame.updateState(0);
    frame.hide();
    floating.hide();
    toolbar.close();
    QTRY_VERIFY(!columnHasColour(screenImage(), 2, g.height() / 2 - 50, g.height() / 2 + 50, blue)
                && !columnHasColour(screenImage(), 2, g.height() / 2 - 50, g.height() / 2 + 50, amber));
    QVERIFY(!floating.videoCell());
}

void TestShareWidgetsX11::regionDragMovesRegionAndClicksPassThrough()
{
    PressCounter below;
    below.setWindowTitle(QStringLiteral("shared application"));
    below.setGeometry(200, 150, 1400, 800);
    below.setStyleSheet(QStringLiteral("background:#40a040;"));
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));

    ShareItemFocusWidget frame(nullptr, true, false);
    QSignalSpy reported(&frame, &ShareItemFocusWidget::focusWidgetRectDidChanged);
    QSignalSpy moving(&frame, &ShareItemFocusWidget::focusWidgetWillMove);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QRect start = frame.geometry();
    QCOMPARE(start, ShareItemFocusWidget::defaultPosition());
    QTRY_VERIFY(reported.count() >= 1);
    QCOMPARE(reported.last().at(1).toRect(), ShareItemFocusWidget::defauleRegion());
    ZkX11::screenshot(QStringLiteral("share-decor-region.png"));

    // Drag the top strip by (120, 60).
    const QPoint grip = start.topLeft() + QPoint(start.width() / 2, 10);
    auto xdo = [](const QStringList& args) { return ZkX11::xdotool(args); };
    QVERIFY(xdo({"mousemove", QString::number(grip.x()), QString::number(grip.y())}));
    QTest::qWait(200);
    QVERIFY(xdo({"mousedown", "1"}));
    for (int step = 1; step <= 6; ++step) {
        QTest::qWait(60);
        QVERIFY(xdo({"mousemove", QString::number(grip.x() + 20 * step), QString::number(grip.y() + 10 * step)}));
    }
    QTest::qWait(200);
    QVERIFY(xdo({"mouseup", "1"}));
    QTRY_COMPARE(frame.pos(), start.topLeft() + QPoint(120, 60));
    QVERIFY(moving.count() >= 1);
    QTRY_COMPARE(reported.last().at(1).toRect(), ShareItemFocusWidget::defauleRegion().translated(120, 60));
    ZkX11::screenshot(QStringLiteral("share-decor-region-moved.png"));

    // A click inside the region reaches the application under it.
    const QPoint inside = frame.geometry().center();
    QVERIFY(xdo({"mousemove", QString::number(inside.x()), QString::number(inside.y())}));
    QTest::qWait(100);
    QVERIFY(xdo({"click", "1"}));
    QTRY_COMPARE(below.presses, 1);
    QCOMPARE(frame.pos(), start.topLeft() + QPoint(120, 60));

    // No compositor runs here: the frame is cut to its border, so the region
    // shows the application, not black, and the border shows blue.
    QVERIFY(!ZkHDPIScaling::isWMCompositionEnable());
    const QImage shown = screenImage();
    const QColor green = shown.pixelColor(inside);
    QVERIFY2(green.green() > 140 && green.red() < 90, qPrintable(green.name()));
    QVERIFY(columnHasColour(shown, frame.geometry().right() - 2, frame.y() + 40, frame.geometry().bottom() - 20,
                            frame.borderColour()));

    // Only the top strip takes the pointer: a press on the bottom-right
    // corner of the border reaches the application and resizes nothing.
    const QRect moved = frame.geometry();
    const QPoint corner = moved.bottomRight() - QPoint(1, 1);
    QVERIFY(xdo({"mousemove", QString::number(corner.x()), QString::number(corner.y())}));
    QTest::qWait(100);
    QVERIFY(xdo({"click", "1"}));
    QTRY_COMPARE(below.presses, 2);
    QCOMPARE(frame.geometry(), moved);
}

ZK_TEST_MAIN(TestShareWidgetsX11)
#include "tst_sharewidgets_x11.moc"
