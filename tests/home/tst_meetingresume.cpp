/*
 * Tests the two halves of going back to a dropped meeting: the rule that picks between rejoining,
 * asking and doing nothing, and the modal question itself. The rule gets everything through a
 * Facts struct, including the current time, so table rows can place it exactly on either side of a
 * limit. The question runs its own nested event loop, so its answer is queued before the loop
 * starts. In both halves the _data slot fills the columns that the test slot then reads by name.
 */
#include "home/ZkMeetingResume.h"
#include "home/ZkRejoinConfDialog.h"
#include "support/TestEnvironment.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestMeetingResume : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void questionAnswersModally_data();
    void questionAnswersModally();
};

// The end reason separates the two positive outcomes: SIG:496 and SIG:499 rejoin without a
// question, while an empty reason asks first. The later rows start from a case that would ask and
// spoil one fact each, so a failing row points at one condition.
void TestMeetingResume::decide_data()
{
    QTest::addColumn<qint64>("ago");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("recovery");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<qint64>("lastRejoinAgo");
    QTest::addColumn<int>("action");

    const QString me = QStringLiteral("ann@mivolane.test");
    // Puts the last rejoin at 1699000000 when now is 1700000000, far outside the 30 s pause tested
    // by the last two rows.
    const qint64 never = 1000000;
    QTest::newRow("dropped 100 s ago") << qint64(100) << "SIG:496" << true << me << false << never
                                       << int(ZkMeetingResume::Rejoin);
    QTest::newRow("499 rejoins too") << qint64(100) << "SIG:499" << true << me << false << never
                                     << int(ZkMeetingResume::Rejoin);
    QTest::newRow("died 100 s ago") << qint64(100) << "" << true << me << false << never << int(ZkMeetingResume::Ask);
    // The age limit excludes 120: at 119 s the question is still put, at 120 s even SIG:496 leads
    // to nothing.
    QTest::newRow("at the limit") << qint64(119) << "" << true << me << false << never << int(ZkMeetingResume::Ask);
    QTest::newRow("just now") << qint64(0) << "" << true << me << false << never << int(ZkMeetingResume::Ask);
    QTest::newRow("expired") << qint64(120) << "SIG:496" << true << me << false << never
                             << int(ZkMeetingResume::Nothing);
    QTest::newRow("recorded in the future") << qint64(-5) << "" << true << me << false << never
                                            << int(ZkMeetingResume::Nothing);
    QTest::newRow("ended by the user") << qint64(10) << "STATE:200" << true << me << false << never
                                       << int(ZkMeetingResume::Nothing);
    QTest::newRow("recovery off") << qint64(10) << "" << false << me << false << never
                                  << int(ZkMeetingResume::Nothing);
    QTest::newRow("another account") << qint64(10) << "" << true << "bob@mivolane.test" << false << never
                                     << int(ZkMeetingResume::Nothing);
    QTest::newRow("a meeting is open") << qint64(10) << "" << true << me << true << never
                                       << int(ZkMeetingResume::Nothing);
    // The pause after an earlier rejoin includes its limit: a gap of 30 s still blocks, 31 s does
    // not.
    QTest::newRow("asked 30 s ago") << qint64(10) << "" << true << me << false << qint64(30)
                                    << int(ZkMeetingResume::Nothing);
    QTest::newRow("asked 31 s ago") << qint64(10) << "" << true << me << false << qint64(31)
                                    << int(ZkMeetingResume::Ask);
}

void TestMeetingResume::decide()
{
    QFETCH(qint64, ago);
    QFETCH(qint64, lastRejoinAgo);
    // A fixed time instead of the real clock keeps the limit rows exact: an ago of 119 always
    // gives a lastTime of 1699999881.
    const qint64 now = 1700000000;
    ZkMeetingResume::Facts facts;
    QFETCH(bool, recovery);
    facts.callRecovery = recovery;
    QFETCH(QString, account);
    facts.storedAccount = account;
    facts.signedInAccount = QStringLiteral("ann@mivolane.test");
    QFETCH(bool, windowOpen);
    facts.meetingWindowOpen = windowOpen;
    facts.lastTime = now - ago;
    facts.now = now;
    facts.number = QStringLiteral("90001");
    QFETCH(QString, reason);
    facts.endReason = reason;
    facts.lastRejoin = now - lastRejoinAgo;
    QTEST(int(ZkMeetingResume::decide(facts)), "action");

    // Nothing to go back to without a number.
    facts.number.clear();
    QCOMPARE(ZkMeetingResume::decide(facts), ZkMeetingResume::Nothing);
}

void TestMeetingResume::questionAnswersModally_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("rejoin");
    QTest::newRow("立即入会") << "okBtn" << true;
    QTest::newRow("取消") << "cancelBtn" << false;
    QTest::newRow("Escape") << "escape" << false;
}

void TestMeetingResume::questionAnswersModally()
{
    QFETCH(QString, how);
    ZkRejoinConfDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QWidget container;
    bool blocking = false;
    // Answered from inside the question's own loop, which holds the caller until then.
    QTimer::singleShot(0, &dialog, [&dialog, &blocking, how] {
        blocking = QApplication::activeModalWidget() == &dialog;
        if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.findChild<QPushButton*>(how)->click();
    });
    // Returns once the queued lambda has answered. The lambda only records what it saw, because a
    // failing QVERIFY inside it would leave just the lambda, with the question still unanswered
    // and this call still waiting.
    const bool rejoin = dialog.modalFromContainer(container);
    QVERIFY(blocking);
    QTEST(rejoin, "rejoin");
}

ZK_TEST_MAIN(TestMeetingResume)
#include "tst_meetingresume.moc"
