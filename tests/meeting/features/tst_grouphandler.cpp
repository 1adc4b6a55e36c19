/*
 * Feeds hand-made group entries to a GroupHandler and checks its signals, its getters, the notice
 * it puts on screen and the request it sends to the SDK. A test builds an Entry, passes its info
 * to updateGroup and finds the resulting dialog among the application's top-level windows. The
 * handlers live inside the tests, while one fake SDK serves the whole run: initTestCase installs
 * it before a handler exists, and init empties its request log so that counts start from zero.
 * Clicks on a notice's buttons then lead to a signal or a recorded request.
 */
#include "meeting/features/GroupHandler.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Key under which the fake SDK files the request that returns the group to the main meeting. Its
// arguments are the meeting id, then the number.
constexpr int kEndGroupSlot = 134;

// An entry whose name buffer the test owns, Base64 as the service sends it.
struct Entry
{
    // info.name is set from this buffer's data, so the Entry has to stay alive and the buffer
    // unchanged for as long as info is in use.
    QByteArray name;
    ZkGroupInfo info;
    // A null name gives an empty buffer, as a type-0 entry needs it. "第一组" is 9 bytes in UTF-8 and
    // so becomes 12 Base64 characters.
    Entry(int type, bool leader, const QString& plain)
        : name(plain.isNull() ? QByteArray() : plain.toUtf8().toBase64())
    {
        info.type = type;
        info.leader = leader;
        info.name = name.constData();
    }
};

QString subTitle(ZkDialog* notice)
{
    return notice->form()->lb_subTitle_p1->text();
}

// This is the label's raw text, so expected strings must include the isolation characters around a
// group name and any markup or escapes.
QString message(ZkDialog* notice)
{
    return notice->form()->lb_msg_p1->text();
}

// The group notice on screen, if any.
ZkDialog* shownNotice()
{
    // The search covers the whole application and returns the first match, so the tests depend on
    // at most one group notice being visible at a time.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<ZkDialog*>(widget);
        // A notice that was hidden but not yet deleted is still a top-level widget; the visibility
        // check keeps it from being taken for the current one.
        if (dialog && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("分组讨论"))
            return dialog;
    }
    return nullptr;
}

// The tests address buttons by their position in this list. For the question asked on leaving,
// that is 0 cancel, 1 return the group, 2 leave alone.
QList<ZkDialogButton*> buttons(ZkDialog* notice)
{
    return notice->findChildren<ZkDialogButton*>();
}
} // namespace

// Breakout groups: entering, administrator changes, the return to the main
// meeting and what leaving means for an administrator.
class TestGroupHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void memberNoticeComesAfterASecondAndCountsDown();
    void leaderWithinTheFirstSecondShowsOneEnterNotice();
    void leaderChangesAfterTheNotice();
    void leaderChangesOnlyInGroupsOfTypeOne();
    void backToTheMainMeeting();
    void sameEntryChangesNothing();
    void newNameIsANewGroup();
    void namesAreShownAsText();
    void leaving_data();
    void leaving();
    void callStateFillsTheMeetingIds();

private:
    // The adaptor is given this object's address, so it has to outlive the handlers under test.
    FakeKorvSdk m_sdk;
};

void TestGroupHandler::initTestCase()
{
    // The fake goes in before init, so that the start-up already talks to it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // against an adaptor that did not start.
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestGroupHandler::init()
{
    // Qt Test calls this before each data row too, which lets leaving compare exact request counts
    // row by row.
    m_sdk.clearRequests();
}

// The type signal and the getters answer inside updateGroup, while the notice for an ordinary
// member waits about a second. That gap is what the next test uses.
void TestGroupHandler::memberNoticeComesAfterASecondAndCountsDown()
{
    GroupHandler handler(nullptr);
    QSignalSpy types(&handler, &GroupHandler::groupTypeChanged);
    QSignalSpy leaders(&handler, &GroupHandler::groupLeaderChanged);
    Entry entry(2, false, QStringLiteral("第一组"));
    QElapsedTimer clock;
    // Started before the update, so the measured time cannot come out shorter than the real delay.
    clock.start();
    handler.updateGroup(entry.info);
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.at(0).at(0).toInt(), 2);
    QVERIFY(handler.inGroup());
    QCOMPARE(handler.getGroupName(), QStringLiteral("第一组"));
    QVERIFY(!shownNotice());
    QTRY_VERIFY_WITH_TIMEOUT(shownNotice(), 5000);
    // Qt's coarse timers may be 5% off, so a timer of 1000 ms can fire at 950 ms.
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    ZkDialog* notice = shownNotice();
    QCOMPARE(notice->windowTitle(), QStringLiteral("分组讨论"));
    QCOMPARE(subTitle(notice), QStringLiteral("进入分组"));
    // The group's name stands isolated inside the quotes.
    QCOMPARE(message(notice), QStringLiteral("您已加入“") + QChar(0x2068) + QStringLiteral("第一组") + QChar(0x2069) + QStringLiteral("”"));
    QCOMPARE(buttons(notice).size(), 1);
    QCOMPARE(buttons(notice).at(0)->text(), QStringLiteral("知道了（5s）"));
    // From 4 the count still needs about four seconds to reach 0, well within the 9000 ms of the
    // next wait.
    QTRY_COMPARE_WITH_TIMEOUT(buttons(notice).at(0)->text(), QStringLiteral("知道了（4s）"), 3000);
    // At 0 the countdown presses its button, which ends the notice.
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 9000);
    QCOMPARE(leaders.count(), 0);
}

// Both updates come without the event loop running in between, so the entry timer cannot fire
// before the leader flag arrives. The two facts are then told in one notice, shown inside the
// second call.
void TestGroupHandler::leaderWithinTheFirstSecondShowsOneEnterNotice()
{
    GroupHandler handler(nullptr);
    QSignalSpy leaders(&handler, &GroupHandler::groupLeaderChanged);
    Entry member(1, false, QStringLiteral("第二组"));
    Entry leader(1, true, QStringLiteral("第二组"));
    handler.updateGroup(member.info);
    handler.updateGroup(leader.info);
    QCOMPARE(leaders.count(), 1);
    QCOMPARE(leaders.at(0).at(0).toBool(), true);
    // A QPointer turns null if the notice is deleted, so the comparison after the wait also
    // catches a replacement.
    QPointer<ZkDialog> notice = shownNotice();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(subTitle(notice), QStringLiteral("进入分组"));
    QVERIFY(message(notice).contains(QStringLiteral("分组管理员")));
    // This text carries no seconds: unlike the member's notice, this one does not count down.
    QCOMPARE(buttons(notice).at(0)->text(), QStringLiteral("知道了"));
    QCOMPARE(notice->height(), 200);
    // The entry timer was spent on this notice: no second one follows.
    QTest::qWait(1500);
    QCOMPARE(shownNotice(), notice.data());
}

void TestGroupHandler::leaderChangesAfterTheNotice()
{
    GroupHandler handler(nullptr);
    Entry member(1, false, QStringLiteral("第三组"));
    handler.updateGroup(member.info);
    // Waiting for the entry notice uses up the entry timer. Without this wait the first step would
    // produce the combined notice of the previous test instead of a grant.
    QTRY_VERIFY_WITH_TIMEOUT(shownNotice(), 5000);
    // Created after the entry, so that the final count of 2 covers just the two steps.
    QSignalSpy leaders(&handler, &GroupHandler::groupLeaderChanged);
    const struct
    {
        bool leader;
        const char* subTitle;
        const char* message;
    } steps[] = {
        {true, "授予分组管理员", "您已被主持人授予“第三组”分组管理员的权限"},
        {false, "取消分组管理员", "您已被主持人取消“第三组”分组管理员的权限"},
    };
    for (const auto& step : steps) {
        // The pointer must be null right after updateGroup, with no event loop in between. Hiding
        // the old notice or using deleteLater would not satisfy that.
        const QPointer<ZkDialog> earlier = shownNotice();
        // Same type and same name: the leader flag is the one difference, so the handler must not
        // take this for a new group.
        Entry entry(1, step.leader, QStringLiteral("第三组"));
        handler.updateGroup(entry.info);
        // Each notice takes the place of the one before, which is gone at once.
        QVERIFY(!earlier);
        QCOMPARE(leaders.last().at(0).toBool(), step.leader);
        QCOMPARE(subTitle(shownNotice()), QString::fromUtf8(step.subTitle));
        // The table holds the sentence with the plain name; the isolation characters U+2068 and
        // U+2069 are put around the name here, as the handler does.
        QCOMPARE(message(shownNotice()),
                 QString::fromUtf8(step.message).replace(QStringLiteral("第三组"), QChar(0x2068) + QStringLiteral("第三组") + QChar(0x2069)));
        QCOMPARE(buttons(shownNotice()).at(0)->text(), QStringLiteral("知道了"));
    }
    QCOMPARE(leaders.count(), 2);
}

// The leader flag flips in a group of type 3, and neither the signal nor a grant notice may
// follow.
void TestGroupHandler::leaderChangesOnlyInGroupsOfTypeOne()
{
    GroupHandler handler(nullptr);
    Entry member(3, false, QStringLiteral("讨论组"));
    Entry leader(3, true, QStringLiteral("讨论组"));
    handler.updateGroup(member.info);
    QSignalSpy leaders(&handler, &GroupHandler::groupLeaderChanged);
    handler.updateGroup(leader.info);
    QCOMPARE(leaders.count(), 0);
    // Checked at once, before the delayed entry notice could be due.
    QVERIFY(!shownNotice());
}

void TestGroupHandler::backToTheMainMeeting()
{
    GroupHandler handler(nullptr);
    QSignalSpy types(&handler, &GroupHandler::groupTypeChanged);
    Entry none(0, false, QString());
    // Not in a group: a type-0 entry is nothing new.
    handler.updateGroup(none.info);
    QCOMPARE(types.count(), 0);
    QVERIFY(!shownNotice());

    Entry member(2, false, QStringLiteral("第一组"));
    handler.updateGroup(member.info);
    // The return comes while the entry timer is still pending, which is the case the wait at the
    // end is for.
    handler.updateGroup(none.info);
    // One signal for entering with type 2 and one for returning with type 0; the idle type-0 entry
    // before them added none.
    QCOMPARE(types.count(), 2);
    QCOMPARE(types.last().at(0).toInt(), 0);
    QVERIFY(!handler.inGroup());
    QVERIFY(handler.getGroupName().isEmpty());
    ZkDialog* notice = shownNotice();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(subTitle(notice), QStringLiteral("返回主会议"));
    QCOMPARE(message(notice), QStringLiteral("分组讨论结束，您已返回主会议"));
    QCOMPARE(buttons(notice).at(0)->text(), QStringLiteral("知道了（5s）"));
    // The entry's timer runs out without a notice of its own: not in a group.
    QTest::qWait(1300);
    // The 1.3 s pause is longer than the entry delay and shorter than the five-second countdown,
    // so the return notice must still be the one on screen.
    QCOMPARE(shownNotice(), notice);
}

void TestGroupHandler::sameEntryChangesNothing()
{
    GroupHandler handler(nullptr);
    Entry member(1, false, QStringLiteral("第一组"));
    handler.updateGroup(member.info);
    QSignalSpy types(&handler, &GroupHandler::groupTypeChanged);
    QSignalSpy leaders(&handler, &GroupHandler::groupLeaderChanged);
    // A second Entry has its own buffer with equal content, so the comparison has to go by the
    // name's text and not by its address.
    Entry again(1, false, QStringLiteral("第一组"));
    QVERIFY(!handler.isNewGroup(again.info));
    handler.updateGroup(again.info);
    QCOMPARE(types.count(), 0);
    QCOMPARE(leaders.count(), 0);
}

void TestGroupHandler::newNameIsANewGroup()
{
    GroupHandler handler(nullptr);
    Entry first(1, true, QStringLiteral("第一组"));
    handler.updateGroup(first.info);
    QSignalSpy types(&handler, &GroupHandler::groupTypeChanged);
    Entry second(1, false, QStringLiteral("第二组"));
    // Asked before the update, because afterwards this entry is the current group and no longer
    // new.
    QVERIFY(handler.isNewGroup(second.info));
    handler.updateGroup(second.info);
    // The type stays 1, yet the signal comes: a changed name alone counts as a change of group.
    QCOMPARE(types.count(), 1);
    QCOMPARE(handler.getGroupName(), QStringLiteral("第二组"));
    // No "leave" notice between the two groups.
    QVERIFY(!shownNotice());
    // A member of the new group leaves at once.
    QVERIFY(handler.shouldQuitMeeting());
}

// The message is rich text because the name is coloured with a font tag. A name with markup
// characters must therefore be escaped, or it would be rendered as tags.
void TestGroupHandler::namesAreShownAsText()
{
    GroupHandler handler(nullptr);
    Entry leader(1, true, QStringLiteral("<b>A&B</b>"));
    handler.updateGroup(leader.info);
    QTRY_VERIFY_WITH_TIMEOUT(shownNotice(), 5000);
    QLabel* label = shownNotice()->form()->lb_msg_p1;
    QVERIFY(label->text().contains(QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;")));
    QVERIFY(label->text().contains(QStringLiteral("<font color=\"#3876FF\">")));
}

void TestGroupHandler::leaving_data()
{
    QTest::addColumn<bool>("leader");
    // Index of the button to click; -1 stands for the case where no question is asked.
    QTest::addColumn<int>("sign");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<int>("endRequests");
    QTest::addColumn<int>("leaves");
    QTest::newRow("member quits at once") << false << -1 << true << 0 << 0;
    QTest::newRow("administrator cancels") << true << 0 << false << 0 << 0;
    QTest::newRow("the group returns") << true << 1 << false << 1 << 0;
    QTest::newRow("administrator leaves") << true << 2 << false << 0 << 1;
}

void TestGroupHandler::leaving()
{
    QFETCH(bool, leader);
    QFETCH(int, sign);
    GroupHandler handler(nullptr);
    handler.updateConf({QStringLiteral("meeting-77"), QStringLiteral("90080")});
    Entry entry(1, leader, QStringLiteral("第一组"));
    handler.updateGroup(entry.info);
    QSignalSpy leaves(&handler, &GroupHandler::sigGroupLeaveMeeting);
    // The call both answers and, for an administrator, opens the question. It returns before the
    // user has chosen, so the choice arrives later through a signal or a request.
    QTEST(handler.shouldQuitMeeting(), "quits");
    if (sign >= 0) {
        ZkDialog* notice = shownNotice();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(subTitle(notice), QStringLiteral("结束分组讨论"));
        QCOMPARE(message(notice), QStringLiteral("确定结束分组讨论返回主会议？"));
        QStringList texts;
        for (ZkDialogButton* button : buttons(notice))
            texts << button->text();
        // The texts are checked before the click, since the row's number means something only
        // while the buttons keep this order.
        QCOMPARE(texts, (QStringList{QStringLiteral("取消"), QStringLiteral("小组返回主会议"),
                                     QStringLiteral("本人离开会议")}));
        // The click is delivered directly to the button, so its effects can be counted right
        // afterwards without waiting.
        QTest::mouseClick(buttons(notice).at(sign), Qt::LeftButton);
        QVERIFY(!notice->isVisible());
    }
    QTEST(leaves.count(), "leaves");
    const QList<FakeKorvSdk::Request> ends = m_sdk.requests(kEndGroupSlot);
    QTEST(ends.size(), "endRequests");
    if (!ends.isEmpty())
        QCOMPARE(ends.at(0).arguments, (QVariantList{QByteArray("meeting-77"), QByteArray("90080")}));
}

// Feeds two call states in a row. The request must carry the id and number of the later one, with
// callState 0, and nothing of 90001 from the first.
void TestGroupHandler::callStateFillsTheMeetingIds()
{
    GroupHandler handler(nullptr);
    ZkCallStateInfo state;
    state.callState = 2;
    state.remoteNumber = ZkString("90001");
    handler.onConfStateChanged(state);
    state.callState = 0;
    state.remoteNumber = ZkString("90080");
    state.text9 = ZkString("meeting-80");
    handler.onConfStateChanged(state);
    Entry entry(1, true, QStringLiteral("第一组"));
    handler.updateGroup(entry.info);
    // Called for the question it opens; button 1 then sends the request that reveals the stored
    // ids.
    handler.shouldQuitMeeting();
    QTest::mouseClick(buttons(shownNotice()).at(1), Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kEndGroupSlot).at(0).arguments,
             (QVariantList{QByteArray("meeting-80"), QByteArray("90080")}));
}

ZK_TEST_MAIN(TestGroupHandler)
#include "tst_grouphandler.moc"
