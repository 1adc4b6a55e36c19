#include "support/TestEnvironment.h"
#include "ui/framework/ZkToolTipLook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QStyleFactory>
#include <QToolTip>
#include <QtTest>

#include <cmath>

// Tool tips on a real X server, read back from the screen: whatever colours the
// window a tip belongs to gives its own texts, the tip's text stands out from
// the tip's background.
class TestToolTipLookX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readable_data();
    void readable();

private:
    static QWidget* _shownTip();
    static double _contrast(const QImage& tip);
};

namespace {
double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

void askForTip(QWidget* widget)
{
    const QPoint local = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}
} // namespace

void TestToolTipLookX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // As the client runs.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ZkToolTipLook::install();
}

QWidget* TestToolTipLookX11::_shownTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The contrast ratio between the tip's background (its most common colour,
// inside the border) and the pixel of its text that differs most from it.
double TestToolTipLookX11::_contrast(const QImage& tip)
{
    QHash<QRgb, int> counts;
    const QRect inner = tip.rect().adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[tip.pixel(x, y) & 0xFFFFFF];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const double back = luminance(background);
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double text = luminance(it.key());
        best = qMax(best, (qMax(back, text) + 0.05) / (qMin(back, text) + 0.05));
    }
    return best;
}

void TestToolTipLookX11::readable_data()
{
    QTest::addColumn<QString>("windowSheet");
    QTest::addColumn<QString>("labelSheet");

    // The meeting window's title: white on the dark title bar, given to the
    // title label itself, and so to the label's tool tip.
    QTest::newRow("white title on a dark bar") << "QWidget { background-color: #1F2129; }" << "color:#FFFFFF;";
    QTest::newRow("pale yellow label") << "QWidget { background-color: #333333; }" << "color: #FFFFDC; font-size: 14px;";
    QTest::newRow("white text on a dark window") << "QWidget { background-color: #1F2129; color: #FFFFFF; }" << "";
    QTest::newRow("a light window") << "QWidget { background-color: #FFFFFF; color: #393946; }" << "";
    QTest::newRow("no sheet") << "" << "";
}

void TestToolTipLookX11::readable()
{
    QFETCH(QString, windowSheet);
    QFETCH(QString, labelSheet);

    QWidget window;
    window.setStyleSheet(windowSheet);
    auto* layout = new QHBoxLayout(&window);
    auto* title = new QLabel(QStringLiteral("Weekly review"), &window);
    title->setToolTip(QStringLiteral("<p>Weekly review of the team</p>"));
    auto* other = new QLabel(QStringLiteral("Board"), &window);
    other->setToolTip(QStringLiteral("<p>The board room on the second floor</p>"));
    title->setStyleSheet(labelSheet);
    other->setStyleSheet(labelSheet);
    layout->addWidget(title);
    layout->addWidget(other);
    window.setGeometry(200, 200, 420, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A tip goes when its window is activated: ask once the window manager is done.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The first tip, then another one while it shows: Qt reuses the tip and
    // styles it again for the second label.
    for (QLabel* label : {title, other}) {
        askForTip(label);
        QWidget* tip = nullptr;
        QTRY_VERIFY((tip = _shownTip()) != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(tip));
        QTRY_COMPARE(QToolTip::text(), label->toolTip());
        QTest::qWait(200);
        const QRect area = tip->frameGeometry();
        const QImage shot =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const double contrast = _contrast(shot);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: contrast %2").arg(label->text()).arg(contrast)));
    }
    QToolTip::hideText();
    QTRY_VERIFY(!_shownTip());
}

ZK_TEST_MAIN(TestToolTipLookX11)
#include "tst_tooltiplook_x11.moc"
