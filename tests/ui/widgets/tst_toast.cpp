/*
 * Checks the colour, window flags and lifetime of a notice shown through one shared Toast
 * instance. Both tests use the same dialog, so it may still be visible from an earlier row when
 * the next show call arrives.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/ToastDlg.h"

#include <QElapsedTimer>
#include <QtTest>

// The older toast: one top-level notice, coloured by level, gone after 2.5 s.
class TestToast : public QObject
{
    Q_OBJECT

private slots:
    void levelsColourTheNotice_data();
    void levelsColourTheNotice();
    void hidesAfterItsTime();
};

void TestToast::levelsColourTheNotice_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("info") << int(Toast::Info) << QColor(100, 100, 100, 200);
    QTest::newRow("notice") << int(Toast::Notice) << QColor(0, 0, 255, 200);
    QTest::newRow("error") << int(Toast::Error) << QColor(255, 0, 0, 200);
    // A value outside the levels listed above falls back to the error colour.
    QTest::newRow("unknown level") << 7 << QColor(255, 0, 0, 200);
}

void TestToast::levelsColourTheNotice()
{
    QFETCH(int, level);
    QFETCH(QColor, colour);
    Toast::instance().show(Toast::Level(level), QStringLiteral("saved"));
    ToastDlg* dialog = Toast::instance().dialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->parentWidget());
    QCOMPARE(dialog->text(), QStringLiteral("saved"));
    // The notice is shown without being activated, so the inactive colours matter as much as the
    // active ones.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(dialog->palette().color(group, QPalette::Window), colour);
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestToast::hidesAfterItsTime()
{
    ToastDlg* dialog = Toast::instance().dialog();
    // Started just before show, so time left over from an earlier notice must not hide this one
    // early. 2500 ms less 5 % is 2375, and the bound of 2300 leaves a little more room.
    QElapsedTimer shown;
    shown.start();
    Toast::instance().show(Toast::Info, QStringLiteral("first"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(shown.elapsed() >= 2300, qPrintable(QString::number(shown.elapsed())));
    // Running out of time ends the dialog as accepted, not rejected.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

ZK_TEST_MAIN(TestToast)
#include "tst_toast.moc"
