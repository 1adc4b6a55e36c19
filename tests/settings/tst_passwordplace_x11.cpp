/*
 * Checks on the real screen where the password dialogs are drawn and how their body is laid out.
 * One test works out where the title bar must be from the home window's geometry and looks for its
 * dark colour there; the other looks for the first mark on the card beside the current password
 * field. Both run once for each dialog class and compare in device pixels on a grab of the whole
 * screen. The last test repeats them in a child process at a scale of 1.25.
 */
#include "settings/PassWordDialog.h"
#include "settings/SimPlePasswordDialog.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace {

// The widget's rectangle on the screen, in device pixels.
QRect onScreen(const QWidget* w)
{
    const qreal ratio = w->screen()->devicePixelRatio();
    const QRect logical(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

// Share of the area's pixels in the title bar's dark colour.
double titleShare(const QImage& screen, const QRect& area)
{
    int dark = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            ++all;
            // Each channel must be less than 12 away: 46 to 68 for red and green, 59 to 81 for
            // blue.
            if (qAbs(c.red() - 57) < 12 && qAbs(c.green() - 57) < 12 && qAbs(c.blue() - 70) < 12)
                ++dark;
        }
    }
    // An empty area gives 0 and no division by zero, so it can never pass as a title bar.
    return all ? double(dark) / all : 0;
}

} // namespace

// The password dialogs open where the general page puts them: centred over
// the home window, wherever that window stands on the screen.
class TestPasswordPlaceX11 : public QObject
{
    Q_OBJECT

private slots:
    void centredOverTheContainer_data();
    void centredOverTheContainer();
    void bodyKeepsTheFormMargins_data();
    void bodyKeepsTheFormMargins();
    void atScale125();
};

void TestPasswordPlaceX11::centredOverTheContainer_data()
{
    QTest::addColumn<bool>("strong");
    QTest::newRow("strong") << true;
    QTest::newRow("simple") << false;
}

void TestPasswordPlaceX11::centredOverTheContainer()
{
    QFETCH(bool, strong);
    QWidget home;
    // Away from the screen's middle, so that a dialog centred on the screen misses it.
    home.setGeometry(20, 20, 620, 420);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    // The casts give both branches of the choice one common type; without them the two unrelated
    // pointer types would not compile.
    FramelessDialog* dialog = strong ? static_cast<FramelessDialog*>(new PassWordDialog(nullptr))
                                     : static_cast<FramelessDialog*>(new SimPlePasswordDialog(nullptr));
    // Deletes the dialog on each way out, also when a failed check returns early.
    QScopedPointer<FramelessDialog> owner(dialog);
    // Container and position are set before show(), so the dialog appears in its place from the
    // start.
    dialog->setContainerWidget(&home);
    dialog->center(&home);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QWidget* title = dialog->findChild<QWidget*>(QStringLiteral("title"));
    QVERIFY(title);
    // Where the title bar belongs: the top of a dialog centred over the home window.
    const QRect homeFrame = home.geometry();
    // For the geometry set above, the centre is (329, 229); a dialog of 400 by 300 would then
    // begin at (129, 79).
    const QPoint topLeft = homeFrame.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
    const qreal ratio = home.screen()->devicePixelRatio();
    const QPoint titleAt = topLeft + title->mapTo(dialog, QPoint(0, 0));
    // Only the middle half of the bar, with 4 pixels less above and below, so rounding and the
    // bar's edges do not matter. A bar 400 wide is sampled from 100 to 300.
    const QRect expected(qRound((titleAt.x() + title->width() / 4) * ratio), qRound((titleAt.y() + 4) * ratio),
                         qRound(title->width() / 2 * ratio), qRound((title->height() - 8) * ratio));
    // The area comes from arithmetic, not from where the bar really is, so a misplaced dialog
    // fails; the real position appears only in the message. A share of 0.6 leaves room for what is
    // drawn on the bar.
    QTRY_VERIFY2(titleShare(home.screen()->grabWindow(0).toImage(), expected) > 0.6,
                 qPrintable(QStringLiteral("title bar drawn at %1,%2")
                                .arg(onScreen(title).x())
                                .arg(onScreen(title).y())));
}

void TestPasswordPlaceX11::bodyKeepsTheFormMargins_data()
{
    centredOverTheContainer_data();
}

void TestPasswordPlaceX11::bodyKeepsTheFormMargins()
{
    QFETCH(bool, strong);
    QScopedPointer<FramelessDialog> dialog(strong ? static_cast<FramelessDialog*>(new PassWordDialog(nullptr))
                                                  : static_cast<FramelessDialog*>(new SimPlePasswordDialog(nullptr)));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QWidget* card = dialog->findChild<QWidget*>(QStringLiteral("trueWidget"));
    QWidget* field = dialog->findChild<QWidget*>(strong ? QStringLiteral("mainCurPasswordEntry")
                                                         : QStringLiteral("le_cur"));
    QVERIFY(card && field);
    const QRect cardArea = onScreen(card);
    const int y = onScreen(field).center().y();
    // The body's layout keeps the form's default margins, none: the field's
    // grey border is the first mark on the white card along its middle row.
    int offset = -1;
    // Grabs anew on each try, as the dialog may be exposed before it is painted; -1 means that no
    // mark was found yet.
    QTRY_VERIFY([&] {
        const QImage screen = dialog->screen()->grabWindow(0).toImage();
        offset = -1;
        for (int x = cardArea.left(); x < cardArea.center().x(); ++x) {
            if (screen.pixelColor(x, y).lightness() < 248) {
                offset = x - cardArea.left();
                break;
            }
        }
        return offset >= 0;
    }());
    // Two device pixels of slack cover rounding at fractional scales.
    QVERIFY2(offset <= 2, qPrintable(QStringLiteral("field begins %1 px into the card").arg(offset)));
}

void TestPasswordPlaceX11::atScale125()
{
    // Set only for the child, this ends the recursion: the child skips the test that would start
    // another one.
    if (qEnvironmentVariableIsSet("ZK_X11_SCALED_CHILD"))
        QSKIP("already the scaled run");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    env.insert(QStringLiteral("ZK_X11_SCALED_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitCode() == 0, output.constData());
    // A test with data rows reports one PASS line for each row, so both dialogs must be named; a
    // skipped row would not show in the exit code.
    QVERIFY(output.contains("PASS   : TestPasswordPlaceX11::centredOverTheContainer(strong)"));
    QVERIFY(output.contains("PASS   : TestPasswordPlaceX11::centredOverTheContainer(simple)"));
    QVERIFY(output.contains("PASS   : TestPasswordPlaceX11::bodyKeepsTheFormMargins(strong)"));
    QVERIFY(output.contains("PASS   : TestPasswordPlaceX11::bodyKeepsTheFormMargins(simple)"));
}

ZK_TEST_MAIN(TestPasswordPlaceX11)
#include "tst_passwordplace_x11.moc"
