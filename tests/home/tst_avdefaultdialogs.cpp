/*
 * Checks what the two dialogs report through their signals, and when. The guide answers once with
 * a bool and hides, whichever button is clicked. The choice dialog signals each change of a box as
 * it is made, and sends a combined report only after cancel or confirm has hidden it. Buttons
 * named in the data rows are looked up by object name, while the boxes are reached through form().
 */
#include "home/AVDefaultGuideDialog.h"
#include "home/AVDefaultSettingDialog.h"
#include "support/TestEnvironment.h"

#include "ui_AVDefaultGuideDialog.h"
#include "ui_AVDefaultSettingDialog.h"

#include <QCheckBox>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// The two dialogs about joining with the camera off and the microphone
// muted: the guide to the settings and the choice itself.
class TestAVDefaultDialogs : public QObject
{
    Q_OBJECT

private slots:
    void guideAnswers_data();
    void guideAnswers();
    void choiceFollowsTheBoxes();
    void choiceReportedAfterClosing_data();
    void choiceReportedAfterClosing();
    void closeButtonReportsNothing();
};

void TestAVDefaultDialogs::guideAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("goSetting");
    QTest::newRow("close") << "bt_close" << false;
    QTest::newRow("cancel") << "bt_cancel" << false;
    QTest::newRow("go to settings") << "bt_gosetting" << true;
}

void TestAVDefaultDialogs::guideAnswers()
{
    QFETCH(QString, button);
    AVDefaultGuideDialog dialog;
    QCOMPARE(dialog.size(), QSize(420, 220));
    QVERIFY(dialog.isModal());
    dialog.show();
    QSignalSpy answers(&dialog, &AVDefaultGuideDialog::sigGoSetting);
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    // Closing and cancelling count as answers too: one signal, carrying false.
    QCOMPARE(answers.count(), 1);
    QTEST(answers.first().first().toBool(), "goSetting");
    QVERIFY(!dialog.isVisible());
}

void TestAVDefaultDialogs::choiceFollowsTheBoxes()
{
    AVDefaultSettingDialog dialog;
    QCOMPARE(dialog.size(), QSize(420, 217));
    QVERIFY(!dialog.isVideoMute() && !dialog.isAudioMute());
    QSignalSpy video(&dialog, &AVDefaultSettingDialog::sigVideoMuteDidChanged);
    QSignalSpy audio(&dialog, &AVDefaultSettingDialog::sigAudioMuteDidChanged);
    // Video changes once and the microphone twice, on and off again, hence one video signal with
    // true and two audio signals, the last with false.
    dialog.form()->checkBox_video->setChecked(true);
    dialog.form()->checkBox_mic->setChecked(true);
    dialog.form()->checkBox_mic->setChecked(false);
    QCOMPARE(video.count(), 1);
    QCOMPARE(video.last().first().toBool(), true);
    QCOMPARE(audio.count(), 2);
    QCOMPARE(audio.last().first().toBool(), false);
    // Partly checked keeps the choice as it was.
    dialog.form()->checkBox_video->setTristate(true);
    // The state does change here, so a second signal is sent, but it carries true again.
    dialog.form()->checkBox_video->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(video.count(), 2);
    QCOMPARE(video.last().first().toBool(), true);
    QVERIFY(dialog.isVideoMute());

    // Video comes first, then audio: the video box, partly checked until now, is cleared and the
    // microphone's is checked.
    dialog.loadAVDefaultSettingFromJoinMeetingPage(false, true);
    QVERIFY(!dialog.form()->checkBox_video->isChecked());
    QVERIFY(dialog.form()->checkBox_mic->isChecked());
    QVERIFY(!dialog.isVideoMute());
    QVERIFY(dialog.isAudioMute());
}

void TestAVDefaultDialogs::choiceReportedAfterClosing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saveToDB");
    // Both buttons lead to a report; they differ only in its third argument.
    QTest::newRow("not now") << "bt_cancel" << false;
    QTest::newRow("confirm") << "bt_confirm" << true;
}

void TestAVDefaultDialogs::choiceReportedAfterClosing()
{
    QFETCH(QString, button);
    AVDefaultSettingDialog dialog;
    // The two values differ, so a report with video and audio swapped would fail.
    dialog.loadAVDefaultSettingFromJoinMeetingPage(true, false);
    dialog.show();
    QSignalSpy reports(&dialog, &AVDefaultSettingDialog::sigAVDefaultSettingDidChanged);
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Nothing has been reported straight after the click, though the dialog is already hidden;
    // wait() runs the event loop in which the report arrives.
    QCOMPARE(reports.count(), 0);
    QVERIFY(reports.wait(1000));
    QCOMPARE(reports.first().at(0).toBool(), true);
    QCOMPARE(reports.first().at(1).toBool(), false);
    QTEST(reports.first().at(2).toBool(), "saveToDB");
}

void TestAVDefaultDialogs::closeButtonReportsNothing()
{
    AVDefaultSettingDialog dialog;
    dialog.show();
    QSignalSpy reports(&dialog, &AVDefaultSettingDialog::sigAVDefaultSettingDidChanged);
    QTest::mouseClick(dialog.form()->bt_close, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // wait() returns false once 300 ms pass without a signal. Checking the count right after the
    // click would prove nothing, since the other buttons report late as well.
    QVERIFY(!reports.wait(300));
}

ZK_TEST_MAIN(TestAVDefaultDialogs)
#include "tst_avdefaultdialogs.moc"
