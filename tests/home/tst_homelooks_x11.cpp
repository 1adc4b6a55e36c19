/*
 * Looks at the home window through screen grabs on an X server instead of through its widgets'
 * state, so it catches pictures that are loaded but never drawn. Each test starts from a fresh,
 * active window with the pointer parked outside it; the helpers turn widget rectangles into device
 * pixels and measure how much of an area differs from its ground colour. The fake SDK is set up
 * once and shared by the tests. The compositor test replaces the window made by init(), since it
 * needs one created while compositing is on.
 */
#include "home/HomeAvaterWidget.h"
#include "home/HomeLeftMenuItemButton.h"
#include "home/HomeWidget.h"
#include "home/ProfileWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkHDPIScaling.h"

#include "ui_HomeWidget.h"
#include "ui_ProfileWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

// The home window as the user sees it on a real X server: its title and
// module buttons carry their pictures and answer the pointer.
class TestHomeLooksX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonsShowTheirPictures();
    void buttonsAnswerThePointer();
    void cornersRoundUnderACompositor();
    void profileCardShowsOverThePages();

private:
    // The screen as it is now, in device pixels.
    static QImage _screen();
    // The rectangle of a widget on the screen, in device pixels.
    static QRect _onScreen(const QWidget* widget, const QRect& local);
    // Share of the rectangle's pixels that differ clearly from `ground`.
    static double _inked(const QImage& screen, const QRect& rect, const QColor& ground);
    static bool _near(const QColor& a, const QColor& b, int tolerance = 24);

    ZkTest::FakeKorvSdk m_sdk;
    // A plain pointer to a window that the support helper deletes, so it has to be set back to
    // null after each call of that helper.
    HomeWidget* m_home = nullptr;
};

void TestHomeLooksX11::initTestCase()
{
    // The tests grab the whole screen and move the real pointer, so they are bound to the X11
    // platform plugin; another platform stops the run here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestHomeLooksX11::init()
{
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
    m_home->activateWindow();
    QTRY_VERIFY(m_home->isActiveWindow());
    // Away from the window, so that nothing shows its hover look.
    QCursor::setPos(m_home->frameGeometry().bottomRight() + QPoint(40, 40));
    QTest::qWait(400);
}

void TestHomeLooksX11::cleanup()
{
    ZkTest::deleteHomeAndMeetingWindows();
    m_home = nullptr;
}

QImage TestHomeLooksX11::_screen()
{
    // Window id 0 means the whole screen, so whatever lies over the home window is in the picture
    // as well.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRect TestHomeLooksX11::_onScreen(const QWidget* widget, const QRect& local)
{
    // Widget geometry is in logical pixels and the grabbed image in device pixels. At a ratio of
    // 1.5 a 30x30 icon at global (10, 20) becomes a 45x45 rectangle at (15, 30).
    const qreal ratio = widget->devicePixelRatioF();
    const QRect global(widget->mapToGlobal(local.topLeft()), local.size());
    return QRect(qRound(global.x() * ratio), qRound(global.y() * ratio), qRound(global.width() * ratio),
                 qRound(global.height() * ratio));
}

double TestHomeLooksX11::_inked(const QImage& screen, const QRect& rect, const QColor& ground)
{
    int inked = 0;
    int all = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. An empty rectangle runs neither loop and gives 0 instead of a division by
    // zero.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++all;
            // One channel that is off by more than 40 is enough. Against the bar's (56, 118, 255)
            // a pixel of (96, 118, 255) is still ground, and (97, 118, 255) is ink.
            if (!_near(screen.pixelColor(x, y), ground, 40))
                ++inked;
        }
    }
    return all ? double(inked) / all : 0;
}

bool TestHomeLooksX11::_near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

void TestHomeLooksX11::buttonsShowTheirPictures()
{
    Ui::HomeWidget* ui = m_home->form();
    const QColor white(255, 255, 255);
    const QColor bar(56, 118, 255);
    // The meetings module is the checked one when the window opens, so its button has a darker
    // ground than the other module buttons.
    const QColor checkedBar(43, 97, 216);
    struct Case
    {
        ImageButton* button;
        QColor ground;
    };
    // The bank edition has no folder module: its button is hidden.
    QList<Case> cases = {{ui->bt_minimize, white}, {ui->bt_close, white}, {ui->ckbt_conf, checkedBar},
                         {ui->ckbt_adress, bar},   {ui->ckbt_set, bar}};
    if (ui->ckbt_folder->isVisible())
        cases.append({ui->ckbt_folder, bar});
    QTest::qWait(300);
    // One grab serves both loops below, so all buttons and entries are judged in the same moment.
    const QImage screen = _screen();
    ZkX11::screenshot(QStringLiteral("home-looks.png"));
    for (const Case& c : cases) {
        QVERIFY2(!c.button->shownIcon().isEmpty(), qPrintable(c.button->objectName()));
        const QRect icon = _onScreen(c.button, c.button->iconGeometry());
        QVERIFY2(icon.width() > 4 && icon.height() > 4, qPrintable(c.button->objectName()));
        // The ground around the picture is the button's own, and the picture draws on it.
        const QRect button = _onScreen(c.button, c.button->rect());
        QVERIFY2(_near(screen.pixelColor(button.left() + 1, button.center().y()), c.ground),
                 qPrintable(c.button->objectName()));
        const double inked = _inked(screen, icon, c.ground);
        // A thin glyph covers little of its icon rectangle: for a 30x30 icon, 0.08 asks for more
        // than 72 of the 900 pixels.
        QVERIFY2(inked > 0.08, qPrintable(QStringLiteral("%1: %2").arg(c.button->objectName()).arg(inked)));
    }
    // The side menu's entries: a picture on the left of each visible one.
    for (HomeLeftMenuItemButton* entry : {ui->ckbt_conf_join, ui->ckbt_conf_sponsor, ui->ckbt_conf_me}) {
        QVERIFY(entry->isVisible());
        const QLabel* image = entry->findChild<QLabel*>(QStringLiteral("imageLabel"));
        QVERIFY(image);
        const QRect picture = _onScreen(image, image->rect());
        // The entries have different grounds depending on their state, so the reference colour is
        // taken from the entry's own corner, 2 pixels in, and not from a constant.
        const QColor ground = screen.pixelColor(_onScreen(entry, entry->rect()).topLeft() + QPoint(2, 2));
        const double inked = _inked(screen, picture, ground);
        QVERIFY2(inked > 0.5, qPrintable(QStringLiteral("%1: %2").arg(entry->objectName()).arg(inked)));
    }
}

void TestHomeLooksX11::buttonsAnswerThePointer()
{
    Ui::HomeWidget* ui = m_home->form();
    // The close button's cross turns red under the pointer.
    const QRect close = _onScreen(ui->bt_close, ui->bt_close->iconGeometry());
    // Grabs the screen anew on each call, which lets the QTRY check below poll until the hover
    // look has been painted. White fails the test on green and blue, and a grey cross fails it
    // because its three channels are equal.
    auto redPixels = [&close] {
        const QImage screen = _screen();
        int red = 0;
        for (int y = close.top(); y <= close.bottom(); ++y) {
            for (int x = close.left(); x <= close.right(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 140 && c.blue() < 140)
                    ++red;
            }
        }
        return red;
    };
    QCOMPARE(redPixels(), 0);
    // QCursor and mapToGlobal both work in logical pixels, so this point needs no scaling, unlike
    // the rectangle used for the grabbed image.
    QCursor::setPos(ui->bt_close->mapToGlobal(ui->bt_close->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(redPixels() > 4, 5000);

    ZkX11::screenshot(QStringLiteral("home-looks-hover.png"));
}

void TestHomeLooksX11::cornersRoundUnderACompositor()
{
    // The window from init() was made without a compositor. It goes first, so that the one under
    // test is created after compositing has been turned on.
    ZkTest::deleteHomeAndMeetingWindows();
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), QStringList());
    QVERIFY2(compositor.waitForStarted(), "xcompmgr is missing");
    // A started process does not mean that compositing is on yet, so the new window waits until
    // the application itself sees it.
    QTRY_VERIFY(ZkHDPIScaling::isWMCompositionEnable());
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
    QCursor::setPos(m_home->frameGeometry().bottomRight() + QPoint(40, 40));
    Ui::HomeWidget* ui = m_home->form();
    QTest::qWait(400);

    // The menu's lower-left and the page's upper-left corners follow the
    // window's round corners: their outermost pixel is not the bar's colour.
    const QImage screen = _screen();
    const QRect bar = _onScreen(ui->moduleBar, ui->moduleBar->rect());
    // A reference point 8 pixels inside the corner gives the bar's plain colour. If the corner
    // were square, its outermost pixel would have the same colour and the check below would fail.
    const QColor barColour = screen.pixelColor(bar.bottomLeft() + QPoint(8, -8));
    const QColor barCorner = screen.pixelColor(bar.bottomLeft());
    QVERIFY2(!_near(barCorner, barColour, 10), qPrintable(barCorner.name() + QLatin1Char(' ') + barColour.name()));
    const QRect page = _onScreen(ui->paddingWindowBlack, ui->paddingWindowBlack->rect());
    const QColor pageColour = screen.pixelColor(page.topLeft() + QPoint(8, 8));
    const QColor pageCorner = screen.pixelColor(page.topLeft());
    QVERIFY2(!_near(pageCorner, pageColour, 10), qPrintable(pageCorner.name() + QLatin1Char(' ') + pageColour.name()));
    ZkX11::screenshot(QStringLiteral("home-round-corners.png"));

    // The window goes while the compositor is still running. If a check above fails, the function
    // returns early and the QProcess destructor kills the compositor.
    ZkTest::deleteHomeAndMeetingWindows();
    m_home = nullptr;
    compositor.terminate();
    QVERIFY(compositor.waitForFinished(5000));
}

void TestHomeLooksX11::profileCardShowsOverThePages()
{
    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    avatar->popupProfileWidget();
    ProfileWidget* card = avatar->profileWidget();
    QTRY_VERIFY(card->isVisible());
    QTest::qWait(300);
    const QImage screen = _screen();
    Ui::ProfileWidget* form = card->form();
    // Its enterprise line is drawn where the card lies, on the card's white.
    const QRect company = _onScreen(form->lb_companyname, form->lb_companyname->rect());
    QVERIFY2(_inked(screen, company, Qt::white) > 0.02, "the enterprise line is not on the screen");
    // A strip 12 pixels wide and 4 high near the card's upper-right corner: on a card 300 wide it
    // covers x from 276 to 287. No text is expected there, so not one pixel may differ clearly
    // from white.
    const QRect white = _onScreen(form->trueWidget, QRect(form->trueWidget->width() - 24, 4, 12, 4));
    QCOMPARE(_inked(screen, white, Qt::white), 0.0);
}

ZK_TEST_MAIN(TestHomeLooksX11)

#include "tst_homelooks_x11.moc"
