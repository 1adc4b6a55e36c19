#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/MeetingTipsView.h"
#include "meeting/features/recordFinishNotice.h"

#include <QElapsedTimer>
#include <QtTest>

// The leave and end alert's answers, the tip bubble's arrow and the
// recording notice's time on screen.
class TestLeaveAlert : public QObject
{
    Q_OBJECT

private slots:
    void buttonsAnswer_data();
    void buttonsAnswer();
    void noCallbackOnlyCloses();
    void tipArrowPointsAtTheCentre();
    void recordNoticeHidesAfterTheLatestShow();
};

void TestLeaveAlert::buttonsAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("leave: cancel") << 0 << 0 << 0;
    QTest::newRow("leave: confirm") << 0 << 1 << 1;
    QTest::newRow("end: cancel") << 1 << 0 << 0;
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
    emit alert->clickedButton(button);
    QCOMPARE(answers, QList<int>({answer}));
    QVERIFY(!alert->isVisible());
    QTRY_VERIFY(!guard);
}

void TestLeaveAlert::noCallbackOnlyCloses()
{
    CloseMeetingAlert alert(nullptr);
    alert.show();
    alert.btnClickAction(1);
    QVERIFY(!alert.isVisible());
}

void TestLeaveAlert::tipArrowPointsAtTheCentre()
{
    QWidget parent;
    QWidget target(&parent);
    target.setGeometry(100, 0, 40, 20);
    MeetingTipsView tips(&parent);
    QCOMPARE(tips.getXDependingOnArrow(&target), 102.0);
    tips.setTips(QStringLiteral("<b>net</b>"));
    QCOMPARE(tips.tips(), QStringLiteral("<b>net</b>"));
}

void TestLeaveAlert::recordNoticeHidesAfterTheLatestShow()
{
    recordFinishNotice notice;
    notice.setDescription(QStringLiteral("本地录制视频已保存指定文件夹"));
    QCOMPARE(notice.description(), QStringLiteral("本地录制视频已保存指定文件夹"));
    notice.show();
    QTest::qWait(1500);
    notice.hide();
    QElapsedTimer shown;
    shown.start();
    notice.show();
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 10000);
    // Not at the first show's three seconds: three after the latest.
    QVERIFY(shown.elapsed() >= 2500);
}

QTEST_MAIN(TestLeaveAlert)
#include "tst_leavealert.moc"
