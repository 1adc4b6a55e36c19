/*
 * Drives a menu button through setters, clicks and a style sheet, then reads back what its two
 * child labels really show. Each test builds its own button and compares both the button's own
 * answers (currentIcon, labelText) and the contents of the labels, which the helpers find by
 * object name. The pictures come from two resource files, and each expected image is loaded from
 * the same path the button was given. The button has to be made checkable before its checked state
 * can change, so the order of the setters matters in these tests.
 */
#include "home/HomeLeftMenuButton.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QtTest>

// The icon-above-text menu button: its picture and text colour follow the
// checked state, whichever way the state or the icons change.
class TestHomeLeftMenuButton : public QObject
{
    Q_OBJECT

private slots:
    void builtWhiteWithNoPicture();
    void followsTheCheckedState();
    void iconsSetWhileCheckedShowAtOnce();
    void styleSheetHandsOverTheIcons();
    void emptyIconKeepsThePicture();
    void textStaysOnTheLabel();

private:
    static QImage _shown(HomeLeftMenuButton& button);
    static QColor _textColour(HomeLeftMenuButton& button);
    static QImage _picture(const QString& path) { return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32); }

    const QString m_normal = QStringLiteral(":/res/ConferencePage/copy_link.png");
    const QString m_checked = QStringLiteral(":/res/home/myself.png");
};

// An empty label gives a null image, so a test can ask isNull() for "no picture". Both this and
// _picture convert to ARGB32, because QImage equality also compares the pixel format and the same
// picture in two formats would count as different.
QImage TestHomeLeftMenuButton::_shown(HomeLeftMenuButton& button)
{
    const QPixmap pixmap = button.findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor TestHomeLeftMenuButton::_textColour(HomeLeftMenuButton& button)
{
    auto* label = button.findChild<QLabel*>(QStringLiteral("textLabel"));
    // Asks the palette for the role the label draws its text with, so the helper reads the colour
    // in use and not a fixed palette entry.
    return label->palette().color(label->foregroundRole());
}

void TestHomeLeftMenuButton::builtWhiteWithNoPicture()
{
    HomeLeftMenuButton button;
    QVERIFY(button.currentIcon().isNull());
    QVERIFY(_shown(button).isNull());
    QCOMPARE(_textColour(button), QColor(Qt::white));
    QCOMPARE(button.findChild<QLabel*>(QStringLiteral("imageLabel"))->size(), QSize(30, 30));
}

void TestHomeLeftMenuButton::followsTheCheckedState()
{
    // Guards the rest of the test: a resource that failed to load would be a null image, and two
    // equal pictures would let the comparisons below pass without the button ever changing its
    // icon.
    QVERIFY(!_picture(m_normal).isNull());
    QVERIFY(_picture(m_normal) != _picture(m_checked));
    HomeLeftMenuButton button;
    button.setCheckable(true);
    button.setNormalIcon(m_normal);
    button.setCheckedIcon(m_checked);
    QCOMPARE(button.getNormalIcon(), m_normal);
    QCOMPARE(button.getCheckedIcon(), m_checked);
    QCOMPARE(_shown(button), _picture(m_normal));

    // A click checks it through toggled(): the checked picture, in blue.
    button.click();
    QCOMPARE(button.currentIcon(), m_checked);
    QCOMPARE(_shown(button), _picture(m_checked));
    QCOMPARE(_textColour(button), QColor(5, 134, 255));

    // Unchecked by its group or by code: back to the normal picture in white.
    button.setChecked(false);
    QCOMPARE(button.currentIcon(), m_normal);
    QCOMPARE(_shown(button), _picture(m_normal));
    QCOMPARE(_textColour(button), QColor(Qt::white));
}

void TestHomeLeftMenuButton::iconsSetWhileCheckedShowAtOnce()
{
    HomeLeftMenuButton button;
    button.setCheckable(true);
    // Works because the button is already checkable: QAbstractButton ignores setChecked() on a
    // button that is not.
    button.setChecked(true);
    button.setNormalIcon(m_normal);
    // Checked, with no checked icon yet: nothing to show, the colour is blue.
    QVERIFY(_shown(button).isNull());
    QCOMPARE(_textColour(button), QColor(5, 134, 255));
    button.setCheckedIcon(m_checked);
    QCOMPARE(_shown(button), _picture(m_checked));
}

void TestHomeLeftMenuButton::styleSheetHandsOverTheIcons()
{
    HomeLeftMenuButton button;
    button.setStyleSheet(QStringLiteral("HomeLeftMenuButton{qproperty-normalIcon: url(%1); qproperty-checkedIcon: url(%2);}")
                             .arg(m_normal, m_checked));
    // Style sheet properties are applied when a widget is polished, which normally happens on its
    // first show. The button is never shown here, so the polish is forced before the icons are
    // read.
    button.ensurePolished();
    QCOMPARE(button.getNormalIcon(), m_normal);
    QCOMPARE(button.getCheckedIcon(), m_checked);
    QCOMPARE(_shown(button), _picture(m_normal));
}

void TestHomeLeftMenuButton::emptyIconKeepsThePicture()
{
    HomeLeftMenuButton button;
    button.setCheckable(true);
    button.setNormalIcon(m_normal);
    button.setChecked(true);
    // The state has moved on to the empty checked icon while the label keeps the normal picture it
    // already had. In iconsSetWhileCheckedShowAtOnce nothing had been drawn before, so there the
    // label stays empty.
    QCOMPARE(button.currentIcon(), QString());
    QCOMPARE(_shown(button), _picture(m_normal));
    // A resize redraws the current picture, and an empty one draws nothing.
    button.resize(120, 90);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(_shown(button), _picture(m_normal));
}

void TestHomeLeftMenuButton::textStaysOnTheLabel()
{
    HomeLeftMenuButton button;
    button.setText(QStringLiteral("会议"));
    QCOMPARE(button.labelText(), QStringLiteral("会议"));
    QVERIFY(button.text().isEmpty());
    // A named variable is needed because setTextColor changes the string it is given: the next
    // check finds the leading # gone.
    QString colour = QStringLiteral("#3876FF");
    button.setTextColor(colour);
    QCOMPARE(colour, QStringLiteral("3876FF"));
    QCOMPARE(_textColour(button), QColor(0x38, 0x76, 0xFF));
    QString withAlpha = QStringLiteral("#CC393946");
    button.setTextColor(withAlpha);
    // With eight digits the first pair is the alpha: CC is dropped and 39, 39, 46 remain. QColor
    // equality includes alpha, so this also checks that the text colour is opaque.
    QCOMPARE(_textColour(button), QColor(0x39, 0x39, 0x46));
}

ZK_TEST_MAIN(TestHomeLeftMenuButton)
#include "tst_homeleftmenubutton.moc"
