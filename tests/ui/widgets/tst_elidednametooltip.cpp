#include "support/TestEnvironment.h"
#include "ui/widgets/ZkElidedName.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

// The tool tip of a name another person chose shows the whole of what the
// client shows of it, and stays on the screen however the name is made.
class TestElidedNameToolTip : public QObject
{
    Q_OBJECT

private slots:
    void toolTipFitsTheScreen_data();
    void toolTipFitsTheScreen();
};

void TestElidedNameToolTip::toolTipFitsTheScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("64 KiB without a space") << QString(64 * 1024, QLatin1Char('W'));
    QTest::newRow("wide characters without a space") << QString(4000, QChar(0x6D4B));
    QTest::newRow("markup without a space") << QStringLiteral("<b>&amp;</b>").repeated(2000);
    QTest::newRow("emoji without a space") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(2000);
}

void TestElidedNameToolTip::toolTipFitsTheScreen()
{
    QFETCH(QString, name);
    QLabel label;
    label.resize(200, 30);
    label.show();
    ZkElidedName::show(&label, name);
    const QString tip = label.toolTip();
    // Written as text: the markup arrives escaped, no character is lost in the middle.
    QVERIFY(!tip.contains(QLatin1String("<b>")));
    QVERIFY(!tip.contains(QChar(0xFFFD)));

    QToolTip::showText(label.mapToGlobal(QPoint(5, 5)), tip, &label);
    QWidget* shown = nullptr;
    QTRY_VERIFY((shown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        }
        return static_cast<QWidget*>(nullptr);
    }()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(shown->width() <= screen.width(), qPrintable(QString::number(shown->width())));
    QToolTip::hideText();
}

ZK_TEST_MAIN(TestElidedNameToolTip)
#include "tst_elidednametooltip.moc"
