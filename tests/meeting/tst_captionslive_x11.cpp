/*
 * Drives a real MeetingWindow on an X server, with FakeKorvSdk in place of the SDK, and checks
 * what ends up on the screen. Each test gets its window from _connected(), then acts as the
 * service by emitting the adaptor's signals, or calls the window directly. Results are read from
 * widget geometry, from pixels grabbed off the screen and from the web page inside the side panel.
 * The fake must be set before the adaptor is initialised, and cleanup() deletes the window after
 * each test, so no window carries over into the next.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/SideBarWindow.h"
#include "meeting/SubtitleBar.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "support/X11Tools.h"
#include "ui/widgets/ZkLabelTicker.h"
#include "web/ZkWebView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The fields go by position: text1 is the action, text3 the place, text6 the band's colour.
// #E53935 is 229, 57, 53, which passes the test in redShare(); another colour here needs other
// limits there.
ZkConfCaption opaqueCaption(const char* location, bool scroll)
{
    ZkConfCaption record;
    record.text1 = ZkString("add");
    record.text2 = ZkString("Welcome to the all-hands");
    record.text3 = ZkString(location);
    record.flag = scroll;
    record.text4 = ZkString("large");
    record.text5 = ZkString("100");
    record.text6 = ZkString("#E53935");
    record.text7 = ZkString("#FFFFFF");
    return record;
}

// Who gets the mouse presses of the application.
class PressWatcher : public QObject
{
public:
    // Only the first widget is kept: a press that a widget ignores goes on to its parents and
    // would pass the filter again. The isWidgetType() check leaves out the QWindow, which gets the
    // press before any widget.
    QObject* receiver = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !receiver)
            receiver = watched;
        return false;
    }
};

// Starts with the object itself and climbs its parents, so a label inside the bar counts too; null
// gives false.
bool isCaptionPart(QObject* object)
{
    for (; object; object = object->parent())
        if (object->inherits("SubtitleBar"))
            return true;
    return false;
}

// Percentage of red among samples from every second row and fourth column. A 1280 x 50 band gives
// 25 x 320 = 8000 samples, so a result above 60 takes at least 4880 red ones; the white text uses
// up part of the rest.
int redShare(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
        }
    return red * 100 / qMax(1, (image.height() / 2) * (image.width() / 4));
}
} // namespace

// The caption band and the live side panel as a user sees them on a real X server.
class TestCaptionsLiveX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void captionBandOverTheVideo();
    void livePanelBesideTheCall();

private:
    MeetingWindow* _connected();

    FakeKorvSdk m_sdk;
    // Becomes null when the window is deleted, so cleanup() after a test that made no window
    // deletes nothing.
    QPointer<MeetingWindow> m_window;
};

void TestCaptionsLiveX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestCaptionsLiveX11::cleanup()
{
    delete m_window;
}

// No service answers the call: the emitted state, with callState 0 and the number just called,
// stands for the connection.
MeetingWindow* TestCaptionsLiveX11::_connected()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90031"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString("90031");
    info.numberType = ZkString("CONFERENCE");
    info.text9 = ZkString("meeting-31");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(info);
    return m_window;
}

void TestCaptionsLiveX11::captionBandOverTheVideo()
{
    MeetingWindow* window = _connected();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(window->notifyWidget()->isVisible());
    SubtitleBar* bar = window->concerns().interpretation().subtitleBar();
    QWidget* area = bar->parentWidget();
    // A video area 720 high.
    window->resize(1280, window->height() - area->height() + 720);
    QTRY_COMPARE(area->height(), 720);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // The band is 50 high in an area of 720: the middle is (720 - 50) / 2 = 335, the bottom 720 -
    // 50 = 670.
    const QList<QPair<const char*, int>> places{{"top", 0}, {"middle", 335}, {"bottom", 670}};
    for (const auto& place : places) {
        emit sdk->sigConfCaptionChanged(opaqueCaption(place.first, false));
        // Geometry is compared right after the signal, without waiting; only the painting below
        // gets time to reach the screen.
        QCOMPARE(bar->geometry(), QRect(0, place.second, area->width(), 50));
        const QRect onScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        QTRY_VERIFY2(redShare(QGuiApplication::primaryScreen()->grabWindow(0, onScreen.x(), onScreen.y(),
                                                                              onScreen.width(), onScreen.height())
                                  .toImage()) > 60,
                     place.first);
    }
    ZkX11::screenshot(QStringLiteral("caption-bottom.png"));

    // A click on the band reaches what lies below it.
    PressWatcher watcher;
    qApp->installEventFilter(&watcher);
    const QPoint centre = bar->mapToGlobal(bar->rect().center());
    // A real pointer click lets the X server choose the window that receives it; an event sent
    // straight to a widget would prove nothing about the band letting clicks through.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY(watcher.receiver);
    qApp->removeEventFilter(&watcher);
    QVERIFY2(!isCaptionPart(watcher.receiver), watcher.receiver->metaObject()->className());

    // Scrolling restarts from the right edge when the window is resized.
    emit sdk->sigConfCaptionChanged(opaqueCaption("middle", true));
    // Past 40 first, so that an offset below 30 after the resize can only come from a restart.
    QTRY_VERIFY(bar->findChild<ZkLabelTicker*>()->scrollOffset() > 40);
    window->resize(1400, window->height());
    QTRY_COMPARE(bar->width(), area->width());
    QVERIFY(bar->findChild<ZkLabelTicker*>()->scrollOffset() < 30);
    QCOMPARE(bar->y(), area->height() / 2 - 25);

    ZkConfCaption cancel;
    cancel.text1 = ZkString("cancel");
    emit sdk->sigConfCaptionChanged(cancel);
    QVERIFY(bar->isHidden());
}

void TestCaptionsLiveX11::livePanelBesideTheCall()
{
    ZkTest::ForeignWebServer server;
    MeetingWindow* window = _connected();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The panel does not exist until a live address is set.
    QVERIFY(!window->concerns().interpretation().sideBarWindow());
    window->setLiveUrl(server.url().toString());
    SideBarWindow* panel = window->concerns().interpretation().sideBarWindow();
    QVERIFY(panel);
    // 628 high, unless the window's own minimum is taller.
    QTRY_COMPARE(window->size(), QSize(1320, qMax(628, window->minimumHeight())));
    QTRY_COMPARE(panel->width(), 360);
    // Right of the call, from below the title bar to the window's bottom edge.
    const QRect inWindow(panel->mapTo(window, QPoint(0, 0)), panel->size());
    const QWidget* title = window->findChild<QWidget*>(QStringLiteral("titlebar"));
    // Both rectangles are in window coordinates, so the window's place on the screen does not
    // matter.
    const QRect titleBar(title->mapTo(window, QPoint(0, 0)), title->size());
    QCOMPARE(titleBar.height(), 32);
    QCOMPARE(inWindow.right(), titleBar.right());
    QCOMPARE(inWindow.top(), titleBar.bottom() + 1);
    // The title bar's top serves as the margin at the bottom edge as well. With a top of 0 and a
    // height of 628, the panel's last row is 627.
    QCOMPARE(inWindow.bottom(), window->height() - 1 - titleBar.top());
    QWebEnginePage* page = panel->findChild<ZkWebView*>()->page();
    // The address must have arrived before the token is asked for, or the answer could come from
    // the page shown before it.
    QTRY_COMPARE_WITH_TIMEOUT(page->url(), server.url(), 30000);
    // A page of another origin gets nothing from the bridge.
    QCOMPARE(ZkTest::waitForTokenState(page), QStringLiteral("missing"));
    ZkX11::screenshot(QStringLiteral("live-panel.png"));
}

ZK_TEST_MAIN(TestCaptionsLiveX11)
#include "tst_captionslive_x11.moc"
