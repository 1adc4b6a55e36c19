/*
 * Drives an ImageButton with events, clicks and setters and checks the icon, label colour and
 * style sheet it then shows. A change of state first records a requested status and the look
 * follows when the button paints, so several tests show the button first and call paint() between
 * acting and checking. The coloured icons made in initTestCase are shared by path. The last test
 * covers ButtonHoverWatcher, an event filter that reports enter and leave through callbacks.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ButtonHoverWatcher.h"
#include "ui/framework/ImageButton.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Delivers a paint so the requested look is applied, as a repaint would.
void paint(ImageButton& button)
{
    // repaint() paints a visible widget before it returns, where update() would only queue the
    // paint; a hidden button is not painted at all.
    button.repaint();
}

// Takes the colour from the palette under the label's own foreground role, so no pixels need to be
// read.
QColor labelColour(const ImageButton& button)
{
    const auto* label = button.findChild<QLabel*>(QStringLiteral("textLabel"));
    return label->palette().color(label->foregroundRole());
}

// Counts the enter events that get as far as the widget; an event filter that consumes one leaves
// the count at 0.
class EnterCounter : public QWidget
{
public:
    int enters = 0;

protected:
    void enterEvent(QEvent*) override { ++enters; }
};

} // namespace

class TestImageButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hoverLookAndEmptyHoverValuesKeepTheCurrentOnes();
    void checkedLookAppliesBackgroundOnce();
    void hoveringCheckedKeepsBackgroundAndLeavingRestoresChecked();
    void pressAndReleaseOfCheckable();
    void sameIconTwiceLoadsOnce();
    void fontChangeRewritesTextStyle();
    void textSizesTheLabel();
    void hideShowsNormalLook();
    void hoverWatcherSwallowsEnterAndLeave();

private:
    QTemporaryDir m_dir;
    QString m_normal;
    QString m_hover;
    QString m_checked;
};

void TestImageButton::initTestCase()
{
    // Writes a solid 8x8 image and returns its path; the tests tell icons apart by these paths,
    // and m_dir removes the files when the test object goes.
    const auto makeIcon = [this](const QString& name, Qt::GlobalColor colour) {
        QPixmap pixmap(8, 8);
        pixmap.fill(colour);
        const QString path = m_dir.filePath(name);
        pixmap.save(path);
        return path;
    };
    m_normal = makeIcon(QStringLiteral("normal.png"), Qt::red);
    m_hover = makeIcon(QStringLiteral("hover.png"), Qt::green);
    m_checked = makeIcon(QStringLiteral("checked.png"), Qt::blue);
    QVERIFY(QFile::exists(m_checked));
}

void TestImageButton::hoverLookAndEmptyHoverValuesKeepTheCurrentOnes()
{
    ImageButton button;
    button.resize(80, 40);
    button.setIcon(m_normal);
    button.setTextColor(Qt::black);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // Neither hover icon nor hover colour set: the look keeps what it shows.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    paint(button);
    QCOMPARE(button.appliedStatus(), int(ImageButton::Hover));
    QCOMPARE(button.shownIcon(), m_normal);
    QCOMPARE(labelColour(button), QColor(Qt::black));

    // No paint() follows: the button is still hovered, so both values must show as soon as the
    // setters return.
    button.setTextHoverColor(Qt::yellow);
    button.setHoverIcon(m_hover); // refreshes at once while hovered
    QCOMPARE(button.shownIcon(), m_hover);
    QCOMPARE(labelColour(button), QColor(Qt::yellow));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    paint(button);
    QCOMPARE(button.shownIcon(), m_normal);
    QCOMPARE(labelColour(button), QColor(Qt::black));
}

void TestImageButton::checkedLookAppliesBackgroundOnce()
{
    const QString background = QStringLiteral("background-color:rgba(43, 97, 216, 1);");
    ImageButton button;
    button.setCheckable(true);
    button.setIcon(m_normal);
    button.setCheckedIcon(m_checked);
    button.setCheckedBackground(background);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    button.setChecked(true);
    paint(button);
    QCOMPARE(button.shownIcon(), m_checked);
    QCOMPARE(button.styleSheet().count(background), 1);
    // Asks for the looks directly, without toggling the button. Going to Normal and back must not
    // append the background a second time, so the count stays 1.
    button.updateStatus(ImageButton::Normal);
    paint(button);
    button.updateStatus(ImageButton::Checked);
    paint(button);
    QCOMPARE(button.styleSheet().count(background), 1);

    button.setChecked(false);
    paint(button);
    QCOMPARE(button.styleSheet().count(background), 0);
    QCOMPARE(button.shownIcon(), m_normal);
}

void TestImageButton::hoveringCheckedKeepsBackgroundAndLeavingRestoresChecked()
{
    const QString background = QStringLiteral("background-color:blue;");
    ImageButton button;
    button.setCheckable(true);
    button.setIcon(m_normal);
    button.setHoverIcon(m_hover);
    button.setCheckedIcon(m_checked);
    button.setCheckedBackground(background);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setChecked(true);
    paint(button);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    paint(button);
    QCOMPARE(button.shownIcon(), m_hover);
    // Hovering swaps the icon but must keep the checked background.
    QVERIFY(button.styleSheet().contains(background));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    paint(button);
    // The button is still checked, so leaving goes back to Checked rather than to Normal.
    QCOMPARE(button.requestedStatus(), ImageButton::Checked);
    QCOMPARE(button.shownIcon(), m_checked);
}

void TestImageButton::pressAndReleaseOfCheckable()
{
    ImageButton button;
    button.setCheckable(true);
    button.resize(80, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // A press asks for the hover look; the toggle comes only with a release inside the button, and
    // (10, 10) lies within 80 by 40.
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(button.requestedStatus(), ImageButton::Hover);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(button.isChecked());
    // The toggle that follows the release asks for the checked look.
    QCOMPARE(button.requestedStatus(), ImageButton::Checked);
}

void TestImageButton::sameIconTwiceLoadsOnce()
{
    ImageButton button;
    button.setIcon(m_normal);
    auto* image = button.findChild<QLabel*>(QStringLiteral("imageLabel"));
    const qint64 first = image->pixmap(Qt::ReturnByValue).cacheKey();
    button.setIcon(m_normal);
    // An equal cache key shows that the label still holds the same pixmap data after the second
    // call.
    QCOMPARE(image->pixmap(Qt::ReturnByValue).cacheKey(), first);
    button.setIcon(QString());
    QVERIFY(image->pixmap(Qt::ReturnByValue).isNull());
}

void TestImageButton::fontChangeRewritesTextStyle()
{
    ImageButton button;
    button.setFontWeight(600);
    QFont font = button.font();
    font.setFamily(QStringLiteral("Sans"));
    font.setPixelSize(12);
    // setFont sends the font change at once. The rewritten style must take in the new family and
    // size and keep the weight of 600 set earlier.
    button.setFont(font);
    auto* label = button.findChild<QLabel*>(QStringLiteral("textLabel"));
    QCOMPARE(label->styleSheet(), QStringLiteral("font: 12px \"Sans\";font-weight:600"));
}

void TestImageButton::textSizesTheLabel()
{
    ImageButton button;
    button.resize(90, 40);
    auto* label = button.findChild<QLabel*>(QStringLiteral("textLabel"));
    QCOMPARE(label->size(), QSize(0, 0));
    button.setText(QStringLiteral("Join"));
    QCOMPARE(button.text(), QStringLiteral("Join"));
    // With text the label spans the button's width of 90 and is one line of its font high; without
    // text it shrinks to 0 by 0.
    QCOMPARE(label->size(), QSize(90, QFontMetrics(label->font()).height()));
    // The text belongs to the label alone; the base class must hold none.
    QVERIFY(button.QPushButton::text().isEmpty());
    button.setText(QString());
    QCOMPARE(label->size(), QSize(0, 0));
}

void TestImageButton::hideShowsNormalLook()
{
    ImageButton button;
    button.setCheckable(true);
    button.setChecked(true);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.hide();
    // Hiding asks for Normal even though the button was checked. Only the request is compared,
    // since a hidden widget is not painted.
    QCOMPARE(button.requestedStatus(), ImageButton::Normal);
}

void TestImageButton::hoverWatcherSwallowsEnterAndLeave()
{
    EnterCounter widget;
    int entered = 0;
    int left = 0;
    auto* watcher = new ButtonHoverWatcher(&widget, [&]() { ++entered; }, [&]() { ++left; });
    widget.installEventFilter(watcher);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&widget, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
    QCOMPARE(entered, 1);
    QCOMPARE(left, 1);
    QCOMPARE(widget.enters, 0);

    EnterCounter silent;
    // Without callbacks there is nothing to call, yet the enter event must still be swallowed.
    auto* empty = new ButtonHoverWatcher(&silent, {}, {});
    silent.installEventFilter(empty);
    QCoreApplication::sendEvent(&silent, &enter);
    QCOMPARE(silent.enters, 0);
}

ZK_TEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
