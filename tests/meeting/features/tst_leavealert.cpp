/*
 * Tests five small meeting windows that share no state: the leave alert, the tip bubble, the
 * recording notice, the watermark toast and the conflict dialog. The alert and the conflict dialog
 * are driven by clicks and judged by the answer they report and whether they remain open. The
 * notice and the toast are timed with real waits, so these tests take several seconds and their
 * limits leave room for slow machines. The tip bubble is checked by position alone, apart from its
 * text.
 */
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/ConlictMeetingDialog.h"
#include "meeting/features/DarkWatermarkToast.h"
#include "meeting/features/MeetingTipsView.h"
#include "meeting/features/recordFinishNotice.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The leave and end alert's answers, the tip bubble's arrow, the recording
// notice's time on screen, the watermark toast and the conflicting-meeting
// question.
class TestLeaveAlert : public QObject
{
    Q_OBJECT

private slots:
    void buttonsAnswer_data();
    void buttonsAnswer();
    void noCallbackOnlyCloses();
    void tipArrowPointsAtTheCentre();
    void recordNoticeHidesThreeSecondsAfterEachShow();
    void watermarkToastHidesOnlyWhenAskedTo();
    void conflictDialogReportsAndStaysOpen_data();
    void conflictDialogReportsAndStaysOpen();
};

void TestLeaveAlert::buttonsAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("leave: cancel") << 0 << 0 << 0;
    QTest::newRow("leave: confirm") << 0 << 1 << 1;
    QTest::newRow("end: cancel") << 1 << 0 << 0;
    // The button index is a position and the answer a meaning, so they can differ: when ending a
    // meeting, button 1 answers 2 and button 2 answers 1. Across the rows, 0 is cancel, 1 is leave
    // and 2 is end for all.
    QTest::newRow("end: end for all") << 1 << 1 << 2;
    QTest::newRow("end: leave") << 1 << 2 << 1;
    QTest::newRow("host leave: cancel") << 2 << 0 << 0;
    QTest::newRow("host leave: leave") << 2 << 1 << 1;
    QTest::newRow("new meeting: cancel") << 3 << 0 << 0;
    QTest::newRow("new meeting: leave") << 3 << 1 << 1;
}

void TestLeaveAlert::buttonsAnswer()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, answer);
    // Created on the heap because the callback deletes it; an alert on the stack would be
    // destroyed twice.
    auto* alert = new CloseMeetingAlert(nullptr);
    QList<int> answers;
    alert->showWithType(CloseMeetingAlert::CloseMeetingAlertType(type),
                        [&answers, alert](CloseMeetingAlert::CloseMeetingAlertClickedType clicked) {
                            answers << int(clicked);
                            // A receiver may delete the alert from its answer.
                            alert->deleteLater();
                        });
    QPointer<CloseMeetingAlert> guard = alert;
    // No nested loop: showWithType has returned with the alert open.
    QVERIFY(alert->isVisible());
    // Emitting the signal stands in for a press of the button with that index. The callback has
    // run by the next line, while deleteLater waits for the event loop, so the alert may still be
    // asked whether it is visible.
    emit alert->clickedButton(button);
    QCOMPARE(answers, QList<int>({answer}));
    QVERIFY(!alert->isVisible());
    // The guard turns null once the deletion has happened; QTRY_VERIFY keeps processing events
    // until then.
    QTRY_VERIFY(!guard);
}

void TestLeaveAlert::noCallbackOnlyCloses()
{
    CloseMeetingAlert alert(nullptr);
    alert.show();
    // The alert was opened with show() and not showWithType(), so no callback was given, and the
    // click must close it without calling one.
    alert.btnClickAction(1);
    QVERIFY(!alert.isVisible());
}

void TestLeaveAlert::tipArrowPointsAtTheCentre()
{
    QWidget parent;
    QWidget target(&parent);
    target.setGeometry(100, 0, 40, 20);
    MeetingTipsView tips(&parent);
    // The target's centre lies at 100 + 40 / 2 = 120 in the parent, and the expected x is 102, so
    // the arrow sits 18 pixels in from the left edge of the tip.
    QCOMPARE(tips.getXDependingOnArrow(&target), 102.0);
    tips.setTips(QStringLiteral("<b>net</b>"));
    QCOMPARE(tips.findChild<QLabel*>(QStringLiteral("lb_tips"))->text(), QStringLiteral("<b>net</b>"));
}

void TestLeaveAlert::recordNoticeHidesThreeSecondsAfterEachShow()
{
    recordFinishNotice notice;
    notice.setDescription(QStringLiteral("本地录制视频已保存指定文件夹"));
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("label_description"))->text(), QStringLiteral("本地录制视频已保存指定文件夹"));
    notice.show();
    QTest::qWait(1500);
    notice.hide();
    // Hiding the notice after 1500 ms does not stop the first timer. About 1500 of its 3000 ms are
    // left, so the notice goes about 1500 ms after the second show, under the 2500 demanded. A
    // fresh three seconds would fail.
    QElapsedTimer shown;
    shown.start();
    notice.show();
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 10000);
    // The first show's timer hides it, well before three seconds after the second.
    QVERIFY(shown.elapsed() < 2500);
}

void TestLeaveAlert::watermarkToastHidesOnlyWhenAskedTo()
{
    DarkWatermarkToast hiding(nullptr, true);
    DarkWatermarkToast staying(nullptr, false);
    for (DarkWatermarkToast* toast : {&hiding, &staying}) {
        toast->show();
        // A notice only: it takes no input.
        QVERIFY(!toast->isEnabled());
        QCOMPARE(toast->content(), QStringLiteral("本次会议已开启隐形水印，请勿截屏和翻拍会议画面"));
        QVERIFY(toast->findChild<QFrame*>(QStringLiteral("frame"))->width() >= 254);
    }
    auto* content = staying.findChild<QLabel*>(QStringLiteral("content"));
    QCOMPARE(content->styleSheet(), QStringLiteral("font-size:11px;"));
    staying.setContentTextSize(16);
    QCOMPARE(content->styleSheet(), QStringLiteral("font-size:16px;"));
    // Together with the next check this places the hiding between about 2.5 and 4 seconds, and the
    // toast built with false has to outlast it.
    QTest::qWait(2500);
    QVERIFY(hiding.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!hiding.isVisible(), 1500);
    QVERIFY(staying.isVisible());
    // The time runs from construction: a later show is not hidden again.
    hiding.show();
    // Longer than three seconds, so a time started again by this show would have run out and
    // hidden the toast.
    QTest::qWait(3200);
    QVERIFY(hiding.isVisible());
}

// Confirm and cancel report 0 and 1 through one signal. The cross has a signal of its own without
// an index, and -1 marks that row.
void TestLeaveAlert::conflictDialogReportsAndStaysOpen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::newRow("confirm") << "bt_confirm" << 0;
    QTest::newRow("cancel") << "bt_cancel" << 1;
    QTest::newRow("close") << "bt_close" << -1;
}

void TestLeaveAlert::conflictDialogReportsAndStaysOpen()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    ConlictMeetingDialog dialog;
    dialog.setContentInfo(QStringLiteral("90009"), QStringLiteral("<b>周会</b>"));
    dialog.show();
    QCOMPARE(dialog.size(), QSize(420, 226));
    auto* number = dialog.findChild<QLabel*>(QStringLiteral("lb_number"));
    auto* topic = dialog.findChild<QLabel*>(QStringLiteral("lb_meetingTitle"));
    QCOMPARE(number->text(), QStringLiteral("会议号：90009"));
    QCOMPARE(topic->text(), QStringLiteral("会议主题：<b>周会</b>"));
    // The organiser's topic is shown as typed.
    QCOMPARE(topic->textFormat(), Qt::PlainText);
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("bt_cancel"));
    auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("bt_confirm"));
    // Fixes the button order on screen, with cancel to the left of confirm, whatever their indexes
    // are.
    QVERIFY(cancel->mapTo(&dialog, QPoint()).x() < confirm->mapTo(&dialog, QPoint()).x());

    QSignalSpy clicked(&dialog, &ConlictMeetingDialog::sigBtnClicked);
    QSignalSpy closed(&dialog, &ConlictMeetingDialog::sigCloseBtnClicked);
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    // Both signals are counted in either case, so a button that sends its own signal and the other
    // one too fails.
    if (index < 0) {
        QCOMPARE(closed.count(), 1);
        QVERIFY(clicked.isEmpty());
    } else {
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), index);
        QVERIFY(closed.isEmpty());
    }
    // Closing is the caller's.
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestLeaveAlert)
#include "tst_leavealert.moc"
