/*
 * Checks how the frameless engine changes a window's size and margins for its effect, and how it
 * edits style sheet text to add corner radii. The window tests build a TestWindow, install its
 * title bar, which puts the effect in place, and compare the numbers straight away, mostly without
 * showing the window. The style sheet tests call static functions of the helper and compare whole
 * strings, so each newline and space in the expected text counts.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkFramelessWidget.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window of 400 by 300 with a title bar that is created but not installed. Each test calls
// setTitleBar() itself, so it can change attributes beforehand and see the size grow from a known
// start.
class TestWindow : public ZkFramelessWidget
{
public:
    TestWindow()
    {
        auto* layout = new QVBoxLayout(this);
        title = new QWidget(this);
        title->setObjectName(QStringLiteral("titleBar"));
        title->setFixedHeight(40);
        layout->addWidget(title);
        resize(400, 300);
    }
    ZkFramelessHelper* engine() const { return framelessHelper(); }
    QWidget* title;
};

} // namespace

// Without an X display there is no compositing, so windows take the border path.
class TestFramelessEffect : public QObject
{
    Q_OBJECT

private slots:
    void borderGrowsByOnePixelWithOnePixelMargins();
    void enablingTwiceGrowsTwice();
    void disablingGivesSizeBack();
    void showStatesSwitchMarginsOff();
    void roundCornerRewrite_data();
    void roundCornerRewrite();
    void rewriteGoesBeforeLastCharacterOfRule();
    void readStyleSheetOfMissingFileIsEmpty();
    void framelessStyleSheetFromFile();
    void noEffectPaintsBackgroundOnly();
};

void TestFramelessEffect::borderGrowsByOnePixelWithOnePixelMargins()
{
    // The numbers below hold for the border effect only; with compositing the window would get a
    // different one.
    QVERIFY(!ZkHDPIScaling::isCompositionEnabled());
    TestWindow window;
    window.setTitleBar(window.title);
    QCOMPARE(window.engine()->effect(), ZkFramelessHelper::Border);
    QCOMPARE(window.size(), QSize(401, 301));
    QCOMPARE(window.contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(window.shadowOffset(), 1);
    // The width grows by 1 but loses a margin on both sides: 401 - 2 = 399, one less than was
    // asked for.
    QCOMPARE(window.contentWidth(), 399);
    QCOMPARE(window.contentHeight(), 299);
}

void TestFramelessEffect::enablingTwiceGrowsTwice()
{
    TestWindow window;
    window.setTitleBar(window.title);
    // Installing the title bar has already enabled the effect and made the window 401 by 301. The
    // second call adds another pixel, so enabling is not idempotent.
    window.enableShadowEffect(true);
    QCOMPARE(window.size(), QSize(402, 302));
}

void TestFramelessEffect::disablingGivesSizeBack()
{
    TestWindow window;
    window.setTitleBar(window.title);
    // Takes back the pixel added by setTitleBar(), from 401 by 301 to 400 by 300, and clears the
    // margins and the attribute with it.
    window.enableShadowEffect(false);
    QCOMPARE(window.size(), QSize(400, 300));
    QCOMPARE(window.contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(!window.engine()->isEffect());
    QCOMPARE(window.shadowOffset(), 0);
    QVERIFY(!window.testFramelessAttribute(ZkFL::Effect));
}

void TestFramelessEffect::showStatesSwitchMarginsOff()
{
    TestWindow window;
    window.setTitleBar(window.title);
    window.showMaximized();
    QCOMPARE(window.contentsMargins(), QMargins(0, 0, 0, 0));
    // Without margins the content takes the full width, whatever size the maximised window gets.
    QCOMPARE(window.contentWidth(), window.width());
    window.showNormal();
    QCOMPARE(window.contentsMargins(), QMargins(1, 1, 1, 1));
}

void TestFramelessEffect::roundCornerRewrite_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("corners");
    QTest::addColumn<QString>("expected");

    // The text starts and ends with a newline, which explains the line breaks around it in the
    // expected sheets.
    const QString top = QStringLiteral("\nborder-top-left-radius:4px;\nborder-top-right-radius:4px;\n");
    QTest::newRow("empty sheet gets a rule for the name")
        << "titleBar" << QString() << 4 << int(ZkFL::LeftTop | ZkFL::RightTop)
        << QStringLiteral("#titleBar {%1}").arg(top);
    // The character ahead of "}" is a newline here, so the corners land between it and the last
    // declaration.
    QTest::newRow("rule for the name")
        << "titleBar" << "#titleBar {\ncolor: red;\n}" << 4 << int(ZkFL::LeftTop | ZkFL::RightTop)
        << QStringLiteral("#titleBar {\ncolor: red;%1\n}").arg(top);
    // No rule names the object, so the one for its class is extended; the space ahead of "}" ends
    // up behind the corners.
    QTest::newRow("rule for the class")
        << "other" << "QWidget { color: red; }" << 4 << int(ZkFL::LeftTop | ZkFL::RightTop)
        << QStringLiteral("QWidget { color: red;%1 }").arg(top);
    // Declarations without a selector are put into a new rule for the object name, after the
    // corners.
    QTest::newRow("loose declarations are wrapped")
        << "titleBar" << "color: red;" << 4 << int(ZkFL::LeftTop | ZkFL::RightTop)
        << QStringLiteral("#titleBar {%1color: red;\n}").arg(top);
    // A radius of 0 is written out rather than left out.
    QTest::newRow("radius 0 when the effect is off")
        << "titleBar" << QString() << 0 << int(ZkFL::LeftTop | ZkFL::RightTop)
        << QStringLiteral("#titleBar {\nborder-top-left-radius:0px;\nborder-top-right-radius:0px;\n}");
    // The order is fixed: left top, left bottom, right top, right bottom.
    QTest::newRow("all corners in order")
        << "titleBar" << QString() << 6 << int(ZkFL::All)
        << QStringLiteral("#titleBar {\nborder-top-left-radius:6px;\nborder-bottom-left-radius:6px;\n"
                          "border-top-right-radius:6px;\nborder-bottom-right-radius:6px;\n}");
}

void TestFramelessEffect::roundCornerRewrite()
{
    QFETCH(QString, objectName);
    QFETCH(QString, style);
    QFETCH(int, radius);
    QFETCH(int, corners);
    QFETCH(QString, expected);
    // The widget only supplies the object name and the class name to look for; its own style sheet
    // is not set.
    QWidget widget;
    widget.setObjectName(objectName);
    QCOMPARE(ZkFramelessHelper::roundCornerStyleSheet(&widget, style, radius, ZkFL::RoundCornerDirects(corners)),
             expected);
}

void TestFramelessEffect::rewriteGoesBeforeLastCharacterOfRule()
{
    // The corners go in front of the last character ahead of the rule's "}".
    QWidget widget;
    widget.setObjectName(QStringLiteral("title"));
    // Counting from 0, the "{" is at 6, the ";" at 16 and the "}" at 17. The result is the index
    // of the ";", so the corners go in front of it.
    QCOMPARE(ZkFramelessHelper::findStyleInsertIndex(QStringLiteral("#title{color:red;}"), QStringLiteral("title")), 16);
    QCOMPARE(ZkFramelessHelper::roundCornerStyleSheet(&widget, QStringLiteral("#title{color:red;}"), 4, ZkFL::LeftTop),
             QStringLiteral("#title{color:red\nborder-top-left-radius:4px;\n;}"));
    // The name occurs but no braces follow, and the result is 0.
    QCOMPARE(ZkFramelessHelper::findStyleInsertIndex(QStringLiteral("#title color:red"), QStringLiteral("title")), 0);
}

void TestFramelessEffect::readStyleSheetOfMissingFileIsEmpty()
{
    QCOMPARE(ZkFramelessHelper::readStyleSheet(QStringLiteral("/nonexistent/style.qss")), QString());
}

void TestFramelessEffect::framelessStyleSheetFromFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("window.qss")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QWidget { color: red; }");
    // Closing writes out the buffered text, so the window reads a complete file.
    file.close();

    TestWindow window;
    // The argument is a file path, not style text.
    window.setFramelessStyleSheet(file.fileName());
    QCOMPARE(window.styleSheet(), QStringLiteral("QWidget { color: red; }"));
    // A file that cannot be read clears the sheet set before instead of keeping it.
    window.setFramelessStyleSheet(dir.filePath(QStringLiteral("missing.qss")));
    QCOMPARE(window.styleSheet(), QString());
}

void TestFramelessEffect::noEffectPaintsBackgroundOnly()
{
    TestWindow window;
    // Switched off before the title bar is installed, so the effect is not applied in the first
    // place.
    window.setFramelessAttribute(ZkFL::Effect, false);
    window.setTitleBar(window.title);
    window.setBackgroundColor(QColor(10, 20, 30));
    const QImage image = window.grab().toImage();
    // The corner pixel would lie in the one-pixel margin if the border effect were on; here it
    // must show the plain background like the middle.
    QCOMPARE(image.pixelColor(0, 0), QColor(10, 20, 30));
    QCOMPARE(image.pixelColor(200, 200), QColor(10, 20, 30));
}

ZK_TEST_MAIN(TestFramelessEffect)
#include "tst_framelesseffect.moc"
