#include "login/LoginMenu.h"
#include "login/LoginResources.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");
constexpr qreal kScale = 1.25;

bool nearWhite(const QColor& c)
{
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}
} // namespace

// The login menu on the screen, inside the login window's style sheet: its
// white body has no frame of its own when the desktop draws no shadow.
class TestLoginMenuX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuUnderTheLoginSheetHasNoFrame();
};

void TestLoginMenuX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    QVERIFY(kScaled);
    LoginResources::ensureLoaded();
}

void TestLoginMenuX11::menuUnderTheLoginSheetHasNoFrame()
{
    QFile sheet(QStringLiteral(":/stylesheet/style_login.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QWidget window;
    window.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    auto* layout = new QVBoxLayout(&window);
    auto* more = new QPushButton(QStringLiteral("..."), &window);
    layout->addWidget(more);
    layout->addStretch();
    window.resize(320, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    LoginMenu loginMenu(&window, more, false);
    QMenu* menu = loginMenu.getMenu();
    menu->popup(more->mapToGlobal(QPoint(0, more->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    // The outermost pixel column and row of the menu, away from its corners.
    const QRect at(QPoint(qRound(menu->x() * kScale), qRound(menu->y() * kScale)),
                   QSize(qRound(menu->width() * kScale), qRound(menu->height() * kScale)));
    QImage screen;
    QTRY_VERIFY(nearWhite((screen = menu->screen()->grabWindow(0).toImage()).pixelColor(at.center())));
    ZkX11::screenshot(QStringLiteral("login-menu.png"));
    for (int y = at.top() + 4; y < at.bottom() - 4; y += 2)
        QVERIFY2(nearWhite(screen.pixelColor(at.left(), y)),
                 qPrintable(QStringLiteral("left edge at %1: %2").arg(y).arg(screen.pixelColor(at.left(), y).name())));
    for (int x = at.left() + 4; x < at.right() - 4; x += 2)
        QVERIFY2(nearWhite(screen.pixelColor(x, at.top())),
                 qPrintable(QStringLiteral("top edge at %1: %2").arg(x).arg(screen.pixelColor(x, at.top()).name())));
    menu->hide();
}

QTEST_MAIN(TestLoginMenuX11)
#include "tst_loginmenu_x11.moc"
