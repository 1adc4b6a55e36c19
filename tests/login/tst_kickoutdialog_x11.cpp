#include "login/KickoutDialog.h"
#include "support/X11Tools.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {
// Looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");
constexpr qreal kScale = 1.25;

// The darkest pixel of the area, as the mean of its channels.
int darkest(const QImage& screen, const QRect& area)
{
    int best = 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            best = qMin(best, (c.red() + c.green() + c.blue()) / 3);
        }
    }
    return best;
}

bool blue(const QColor& c)
{
    return c.blue() > 200 && c.red() < 170 && c.blue() - c.red() > 60;
}

QRect onScreen(const QWidget* w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QRect(qRound(at.x() * kScale), qRound(at.y() * kScale), qRound(w->width() * kScale),
                 qRound(w->height() * kScale));
}
} // namespace

// The forced-offline notice on the screen: its message in the labels' own
// text colour, its buttons where the body's layout puts them.
class TestKickoutDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageAndButtonsOnScreen();
};

void TestKickoutDialogX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    QVERIFY(kScaled);
}

void TestKickoutDialogX11::messageAndButtonsOnScreen()
{
    KickoutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.devicePixelRatioF(), kScale);

    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    const auto* reLogin = dialog.findChild<QPushButton*>(QStringLiteral("generalReLoginButton"));
    QVERIFY(label && reLogin);

    // The body's layout keeps Qt's own top and bottom margins (9 px for a
    // widget inside a window) and spacing: the button row ends 9 px above
    // the body, which ends at the dialog's 5 px outer margin.
    const int buttonTop = dialog.height() - 5 - 9 - reLogin->height();
    QCOMPARE(reLogin->mapTo(&dialog, QPoint(0, 0)).y(), buttonTop);

    const QPoint dialogAt = dialog.mapToGlobal(QPoint(0, 0));
    const int column = qRound(reLogin->mapToGlobal(reLogin->rect().center()).x() * kScale);
    const int expectedRow = qRound((dialogAt.y() + buttonTop) * kScale);
    const QRect text = onScreen(label);

    // The first row of the button's blue, looking down its middle from the message.
    auto firstBlueRow = [&](const QImage& screen) {
        for (int y = text.top(); y < qRound((dialogAt.y() + dialog.height()) * kScale); ++y) {
            if (blue(screen.pixelColor(column, y)))
                return y;
        }
        return -1;
    };
    QImage screen;
    QTRY_VERIFY((firstBlueRow(screen = dialog.screen()->grabWindow(0).toImage())) >= 0);
    ZkX11::screenshot(QStringLiteral("kickout-notice.png"));
    QVERIFY2(qAbs(firstBlueRow(screen) - expectedRow) <= 2,
             qPrintable(QStringLiteral("button top at %1, expected %2").arg(firstBlueRow(screen)).arg(expectedRow)));

    // The message is drawn in the labels' text colour, dark: a grey of 80 %
    // on white could not come below 96.
    const int dark = darkest(screen, text);
    QVERIFY2(dark < 70, qPrintable(QStringLiteral("darkest message pixel %1").arg(dark)));
}

QTEST_MAIN(TestKickoutDialogX11)
#include "tst_kickoutdialog_x11.moc"
