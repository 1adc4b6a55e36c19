#include "login/RegisterWithPhone.h"
#include "support/X11Tools.h"

#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {
// Looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");
constexpr qreal kScale = 1.25;

QRect onScreen(const QWidget* w, const QRect& part)
{
    const QPoint at = w->mapToGlobal(part.topLeft());
    return QRect(qRound(at.x() * kScale), qRound(at.y() * kScale), qRound(part.width() * kScale),
                 qRound(part.height() * kScale));
}

// Pixels of the area darker than a light grey.
int darkPixels(const QImage& screen, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if ((c.red() + c.green() + c.blue()) / 3 < 200)
                ++count;
        }
    }
    return count;
}
} // namespace

// The phone registration window on the screen: its "more" button shows the
// menu's dots alone, as the other windows before sign-in do.
class TestRegisterWithPhoneX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void moreButtonShowsOnlyItsDots();
};

void TestRegisterWithPhoneX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    QVERIFY(kScaled);
}

void TestRegisterWithPhoneX11::moreButtonShowsOnlyItsDots()
{
    RegisterWithPhone window(nullptr, QPoint(), QStringLiteral("Ann"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* more = window.findChild<QPushButton*>(QStringLiteral("btn_more"));
    QVERIFY(more);
    QVERIFY(more->menu());

    // The dots lie on the button's middle row; nothing is drawn in its lower
    // quarter, where a menu's drop-down arrow would stand.
    const QRect dots = onScreen(more, QRect(0, more->height() / 2 - 2, more->width(), 4));
    const QRect below = onScreen(more, QRect(0, more->height() * 3 / 4, more->width(), more->height() / 4));
    QImage screen;
    QTRY_VERIFY(darkPixels(screen = window.screen()->grabWindow(0).toImage(), dots) > 0);
    ZkX11::screenshot(QStringLiteral("register-with-phone.png"));
    QCOMPARE(darkPixels(screen, below), 0);
}

QTEST_MAIN(TestRegisterWithPhoneX11)
#include "tst_registerwithphone_x11.moc"
