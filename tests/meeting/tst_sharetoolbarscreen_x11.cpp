/*
 * Drives a real meeting window over a fake SDK on two monitors and checks which screen the sharing
 * toolbar and the chooser's first cell settle on. Each test creates the window, brings it into a
 * call by emitting the adaptor's state signals itself, and then works through the window's
 * concerns. The checks read both the objects' own answers and the pixels, grabbed from the screen
 * or held in the cell's picture. The window lives in a member that is deleted after each test row,
 * while the fake SDK is installed once for the whole run.
 */
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareSource.h"
#include "share/ShareToolbar.h"
#include "share/ZkShareSelectionCell.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ZkMeetingWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace KorvSDK;

namespace {
ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    // Only state 0 carries this text; the state 2 sent before it leaves the field at its default.
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

// Gives the first screen that is not the primary one, or null with a single monitor, so callers
// check the result before using it.
QScreen* secondScreen()
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            return screen;
    }
    return nullptr;
}

} // namespace

// On two monitors, where the sharing toolbar of a screen share stands: with
// the extra window on the other screen it goes to the primary screen. The
// chooser's "当前屏幕" is the screen the meeting window stands on at each
// opening, with that screen's picture.
class TestShareToolbarScreenX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void toolbarPicksItsScreen_data();
    void toolbarPicksItsScreen();
    void chooserOffersTheScreenOfTheMeeting();

private:
    ZkTest::FakeKorvSdk m_sdk;
    MeetingWindow* m_window = nullptr;
};

void TestShareToolbarScreenX11::initTestCase()
{
    // A run without exactly two screens fails here rather than being skipped.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    // The fake has to be in place before init, so that init already runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestShareToolbarScreenX11::cleanup()
{
    // A failed check returns early from the test, so the window is deleted here and not at the
    // test's end. The reset to null keeps a later cleanup from deleting it twice if the next test
    // fails before creating its own.
    delete m_window;
    m_window = nullptr;
}

void TestShareToolbarScreenX11::toolbarPicksItsScreen_data()
{
    QTest::addColumn<bool>("dualDisplay");
    QTest::addColumn<bool>("onPrimary");
    QTest::newRow("extra window on the other screen") << true << true;
    QTest::newRow("no extra window") << false << false;
}

void TestShareToolbarScreenX11::toolbarPicksItsScreen()
{
    QFETCH(bool, dualDisplay);
    QFETCH(bool, onPrimary);
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* second = secondScreen();
    QVERIFY(second);

    // The cast is unchecked and relies on create making a MeetingWindow.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    DualWindowHandler* extra = m_window->concerns().dualHandler();
    extra->dualWindowDisplayChanged(dualDisplay);
    QCOMPARE(extra->dualModeType(),
             int(dualDisplay ? DualWindowHandler::ModeDualDisplay : DualWindowHandler::ModeOff));

    // The user shares the second screen.
    ShareSource shared;
    shared.type = ShareSource::Monitor;
    shared.name = second->name();
    m_window->concerns().share().setShareSource(shared);
    m_window->_showShareToolbar(0);
    ShareToolbar* toolbar = m_window->concerns().shareToolbar();
    QVERIFY(toolbar);
    QVERIFY(QTest::qWaitForWindowExposed(toolbar));
    QCOMPARE(toolbar->sharedScreenName(), onPrimary ? primary->name() : second->name());

    // Read back: the toolbar is drawn on its screen, and that area changes when it goes.
    QScreen* expected = onPrimary ? primary : second;
    // Being exposed does not mean being in its final place, so the position is polled.
    QTRY_VERIFY(expected->geometry().contains(toolbar->frameGeometry()));
    // The rectangle is kept before hiding, so both grabs cover the same spot.
    const QRect area = toolbar->frameGeometry();
    const QImage shown = ZkX11::grab(area);
    toolbar->hide();
    QTRY_VERIFY(ZkX11::changedPixels(shown, ZkX11::grab(area)) > 20);
}

void TestShareToolbarScreenX11::chooserOffersTheScreenOfTheMeeting()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* second = secondScreen();
    QVERIFY(second);
    // Something plain red on the second monitor, for its picture to show.
    QWidget red;
    red.setStyleSheet(QStringLiteral("background-color:#ff0000"));
    // Spans y 20 to 380 of the monitor; the meeting window later goes to y 400, leaving the red
    // uncovered.
    red.setGeometry(QRect(second->geometry().topLeft() + QPoint(100, 20), QSize(1700, 360)));
    red.show();
    QVERIFY(QTest::qWaitForWindowExposed(&red));

    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->move(primary->geometry().topLeft() + QPoint(100, 100));
    // A move on X11 takes effect asynchronously, and the chooser must not open before the window's
    // screen has changed.
    QTRY_COMPARE(m_window->windowHandle()->screen(), primary);

    MeetingShareChooser& chooser = m_window->concerns().share().chooser();
    chooser.showShareWidget();
    ZkShareSelectionWidget* widget = chooser.shareSelectionWidget();
    QVERIFY(widget && widget->isVisible());
    QCOMPARE(widget->item(0, 0)->source().name, primary->name());
    chooser.onCloseShareSelectionWidget();

    // The user takes the meeting to the other monitor and opens the chooser again.
    m_window->move(second->geometry().topLeft() + QPoint(100, 400));
    QTRY_COMPARE(m_window->windowHandle()->screen(), second);
    chooser.showShareWidget();
    // The same widget is used again, so its first cell must have been refreshed by this opening.
    QCOMPARE(chooser.shareSelectionWidget(), widget);
    QVERIFY(widget->isVisible());
    ZkShareSelectionCell* current = widget->item(0, 0);
    QCOMPARE(current->source().title, QStringLiteral("当前屏幕"));
    QCOMPARE(current->source().name, second->name());
    // Its picture is that monitor's, with the red window above the meeting.
    const QImage picture = current->findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap().toImage();
    QVERIFY(!picture.isNull());
    // Multiplying before dividing keeps the integer fractions from becoming 0. On a 1920 x 1080
    // monitor the part matches x 576 to 1344 and y 54 to 324, well inside the red window.
    const QRect redPart(picture.width() * 3 / 10, picture.height() / 20, picture.width() * 2 / 5, picture.height() / 4);
    // For a 192 x 108 picture the part is 76 x 27, or 2052 pixels, and more than 1846 must be red.
    QVERIFY2(ZkX11::redPixels(picture.copy(redPart)) > redPart.width() * redPart.height() * 9 / 10,
             "the second monitor's picture does not show what it holds");
    chooser.onCloseShareSelectionWidget();
}

ZK_TEST_MAIN(TestShareToolbarScreenX11)
#include "tst_sharetoolbarscreen_x11.moc"
