/*
 * Builds one dialog per data row, without showing it, and inspects the translucency attribute and
 * the drop shadow. The shadow is looked for on the child widget named in the row, not on the
 * dialog itself.
 */
#include "home/FirstVideoDialog.h"
#include "home/ScheduleMeetingDialog.h"
#include "home/ZkRejoinConfDialog.h"
#include "support/TestEnvironment.h"

#include <QGraphicsDropShadowEffect>
#include <QtTest>

// Dialogs that draw their own frame: translucent, with a soft shadow round
// their body, with or without a compositor.
class TestDialogFrames : public QObject
{
    Q_OBJECT

private slots:
    void translucentWithShadow_data();
    void translucentWithShadow();
};

void TestDialogFrames::translucentWithShadow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("blur");
    QTest::addColumn<QColor>("colour");
    // The last colour value is the alpha: 0x4D is 77 of 255, about 30 percent, against 25, about
    // 10 percent, for the reminder.
    QTest::newRow("rejoin question") << "rejoin" << "content" << 20 << QColor(0, 0, 0, 0x4D);
    QTest::newRow("first video") << "firstvideo" << "container" << 5 << QColor(0, 0, 0, 0x4D);
    QTest::newRow("meeting reminder") << "reminder" << "content_frame" << 5 << QColor(0, 0, 0, 25);
}

void TestDialogFrames::translucentWithShadow()
{
    // A name other than the first two ends up as the reminder, so a row for another dialog needs
    // its own branch.
    QFETCH(QString, window);
    QFETCH(QString, body);
    QFETCH(int, blur);
    QFETCH(QColor, colour);
    // The dialogs have no parent; the scoped pointer deletes them even when a check returns early.
    QScopedPointer<QWidget> shown;
    if (window == QLatin1String("rejoin"))
        shown.reset(new ZkRejoinConfDialog(nullptr));
    else if (window == QLatin1String("firstvideo"))
        shown.reset(new FirstVideoDialog(nullptr));
    else
        shown.reset(new ScheduleMeetingDialog(KorvSDK::ZkScheduleMeetingInfo(), nullptr));
    QVERIFY(shown->testAttribute(Qt::WA_TranslucentBackground));
    auto* card = shown->findChild<QWidget*>(body);
    QVERIFY(card);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(card->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->offset(), QPointF(0, 0));
    QCOMPARE(int(shadow->blurRadius()), blur);
    QCOMPARE(shadow->color(), colour);
}

ZK_TEST_MAIN(TestDialogFrames)
#include "tst_dialogframes.moc"
