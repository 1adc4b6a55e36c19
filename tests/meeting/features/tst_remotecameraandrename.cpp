/*
 * Follows camera commands from a single button through the pad to the dialog, then checks the
 * rename rules and the dialog that applies them. Commands are compared as plain integers in the
 * order sent, because a movement is a pair: a turn or step, then the stop of the same axis. The
 * camera tests check that a running movement gets its stop when the button is released, the target
 * changes, the pad hides or control is lost. The rename tests first check the static rule on its
 * own, then its effect on the sure button and on the name sent.
 */
#include "meeting/features/ZkFECCButton.h"
#include "meeting/features/ZkFECCDialog.h"
#include "meeting/features/ZkFECCOperationWidget.h"
#include "meeting/features/ZkModifyNameDialog.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Takes the first argument of each emission, oldest first. It therefore fits the button's, the
// pad's and the dialog's signal alike.
QList<int> commands(const QSignalSpy& spy)
{
    QList<int> sent;
    for (const QList<QVariant>& call : spy)
        sent.append(call.at(0).toInt());
    return sent;
}
} // namespace

// Far-end camera control (its buttons, pad and dialog) and the rename dialog.
class TestRemoteCameraAndRename : public QObject
{
    Q_OBJECT

private slots:
    void clicksStepAndHoldsTurn_data();
    void clicksStepAndHoldsTurn();
    void movementStopsWhenTargetChangesOrPadHides();
    void capabilityShapesTheDialog();
    void nameRules_data();
    void nameRules();
    void dialogSendsTheTrimmedName();
};

void TestRemoteCameraAndRename::clicksStepAndHoldsTurn_data()
{
    // A hold sends turn, a click sends step, and both end with stop. Opposite directions share
    // their stop: 4 for left and right, 9 for up and down, 14 for zoom.
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("turn");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("stop");
    QTest::newRow("left") << int(ZkFECCButton::Left) << 0 << 1 << 4;
    QTest::newRow("right") << int(ZkFECCButton::Right) << 2 << 3 << 4;
    QTest::newRow("up") << int(ZkFECCButton::Up) << 5 << 6 << 9;
    QTest::newRow("down") << int(ZkFECCButton::Down) << 7 << 8 << 9;
    QTest::newRow("zoom in") << int(ZkFECCButton::ZoomIn) << 10 << 12 << 14;
    QTest::newRow("zoom out") << int(ZkFECCButton::ZoomOut) << 11 << 13 << 14;
}

void TestRemoteCameraAndRename::clicksStepAndHoldsTurn()
{
    QFETCH(int, direction);
    QFETCH(int, turn);
    QFETCH(int, step);
    QFETCH(int, stop);
    ZkFECCButton button{ZkFECCButton::Direction(direction)};
    button.resize(30, 30);
    button.show();
    QSignalSpy sent(&button, &ZkFECCButton::sigCommand);
    // Press and release follow each other without a wait, so the hold never begins: for left the
    // result is 1, 4.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(commands(sent), (QList<int>{step, stop}));
    sent.clear();
    // After 100 ms nothing has been sent, since the press could still become a click. The turn
    // follows within two seconds, and the release then adds only the stop, no step.
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::qWait(100);
    QVERIFY(sent.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(commands(sent), QList<int>{turn}, 2000);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(commands(sent), (QList<int>{turn, stop}));
    // Other buttons do nothing.
    sent.clear();
    QTest::mouseClick(&button, Qt::RightButton);
    QVERIFY(sent.isEmpty());
}

void TestRemoteCameraAndRename::movementStopsWhenTargetChangesOrPadHides()
{
    ZkFECCOperationWidget pad;
    pad.show();
    QSignalSpy sent(&pad, &ZkFECCOperationWidget::sigFeccOperation);
    pad.setCapability(0x6, 3);
    // Sent straight to the pad, without a button: TurnUp is 5, and its stop is 9.
    pad.sendCommand(ZkFECCButton::TurnUp);
    // The same target keeps the movement; another one stops it first.
    pad.setCapability(0x6, 3);
    QCOMPARE(commands(sent), QList<int>{5});
    // Capability and target change together. Going from 0x6 to 0x2 drops bit 0x4, which leaves Up
    // disabled and Left enabled.
    pad.setCapability(0x2, 4);
    QCOMPARE(commands(sent), (QList<int>{5, 9}));
    QVERIFY(!pad.button(ZkFECCButton::Up)->isEnabled());
    QVERIFY(pad.button(ZkFECCButton::Left)->isEnabled());
    sent.clear();
    pad.sendCommand(ZkFECCButton::TurnZoomOut);
    // The pad remembers which axis is moving, so hiding sends 14, the zoom's stop, and not 4 or 9.
    pad.hide();
    QCOMPARE(commands(sent), (QList<int>{11, 14}));
    // A finished step leaves nothing to stop.
    sent.clear();
    pad.show();
    // The step's own stop ends the movement. If the pad still held it as running, hide() would
    // send a second 4.
    pad.sendCommand(ZkFECCButton::StepLeft);
    pad.sendCommand(ZkFECCButton::StopPan);
    pad.hide();
    QCOMPARE(commands(sent), (QList<int>{1, 4}));
}

void TestRemoteCameraAndRename::capabilityShapesTheDialog()
{
    ZkFECCDialog dialog;
    QSignalSpy sent(&dialog, &ZkFECCDialog::sigFeccOperationCallback);
    QSignalSpy closed(&dialog, &ZkFECCDialog::closeRemoteCamera);
    // A capability other than zero opens the dialog by itself; the test never calls show().
    dialog.setCapability(0x16, 3, QStringLiteral("200046@mivolane.test"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.size(), QSize(280, 240));
    QVERIFY(dialog.zoomInButton()->isVisible());
    QCOMPARE(dialog.targetUri(), QStringLiteral("200046@mivolane.test"));
    // The button's step and stop arrive unchanged at the dialog's signal, having passed through
    // the pad.
    QTest::mouseClick(dialog.zoomInButton(), Qt::LeftButton);
    QCOMPARE(commands(sent), (QList<int>{12, 14}));
    dialog.setCapability(0x2, 3, QStringLiteral("200046@mivolane.test"));
    QVERIFY(!dialog.zoomInButton()->isVisible());
    QVERIFY(!dialog.zoomOutButton()->isVisible());
    // A held turn is stopped when the camera loses its control.
    sent.clear();
    // The turn is started without a mouse press, so no release could send the stop; the 4 expected
    // below has to come from losing the capability.
    dialog.operationWidget()->sendCommand(ZkFECCButton::TurnRight);
    dialog.setCapability(0, 0, QString());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(commands(sent), (QList<int>{2, 4}));
    dialog.setCapability(0x4, 1, QStringLiteral("200047@mivolane.test"));
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bt_close")), Qt::LeftButton);
    // The spy has watched since the start, so a count of one also shows that hiding through
    // capability 0 does not report a close.
    QCOMPARE(closed.size(), 1);
}

void TestRemoteCameraAndRename::nameRules_data()
{
    // The current name is "Ann" in every row. " Ann " fails because the blanks around it don't
    // count as a change. Length is tested at its edges: one character fails, two pass, 40 pass and
    // 41 fail.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("new name") << QStringLiteral("Ann Lee") << true;
    QTest::newRow("chinese") << QStringLiteral("李安") << true;
    QTest::newRow("same name") << QStringLiteral("Ann") << false;
    QTest::newRow("same name padded") << QStringLiteral(" Ann ") << false;
    QTest::newRow("one character") << QStringLiteral("A") << false;
    QTest::newRow("forty") << QString(40, QLatin1Char('a')) << true;
    QTest::newRow("forty-one") << QString(41, QLatin1Char('a')) << false;
    QTest::newRow("blanks") << QStringLiteral("   ") << false;
    QTest::newRow("emoji") << QStringLiteral("Ann \U0001F600") << false;
    QTest::newRow("symbol") << QStringLiteral("Ann<b>") << false;
}

void TestRemoteCameraAndRename::nameRules()
{
    QFETCH(QString, name);
    const QString allowed = QStringLiteral("a-zA-Z0-9;\\u4e00-\\u9fa5;_ ");
    QTEST(ZkModifyNameDialog::isAcceptable(name, QStringLiteral("Ann"), allowed), "acceptable");
}

void TestRemoteCameraAndRename::dialogSendsTheTrimmedName()
{
    ZkModifyNameDialog dialog(nullptr, QStringLiteral("Ann"));
    dialog.show();
    QSignalSpy sure(&dialog, &ZkModifyNameDialog::sigSureBtnClicked);
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Ann"));
    // The dialog opens with the current name, which is not acceptable as a new one, so there is
    // nothing to confirm yet.
    QVERIFY(!dialog.sureButton()->isEnabled());
    dialog.nameEdit()->setText(QStringLiteral("  Ann Lee "));
    QVERIFY(dialog.sureButton()->isEnabled());
    QVERIFY(!dialog.isErrorShown());
    // The padding must be gone both from the signal and from acceptedName(), which is read after
    // the click.
    dialog.sureButton()->click();
    QCOMPARE(sure.size(), 1);
    QCOMPARE(sure.first().at(0).toString(), QStringLiteral("Ann Lee"));
    QCOMPARE(dialog.acceptedName(), QStringLiteral("Ann Lee"));
}

ZK_TEST_MAIN(TestRemoteCameraAndRename)
#include "tst_remotecameraandrename.moc"
