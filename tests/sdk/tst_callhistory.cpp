/*
 * Feeds call history answers through the fake SDK's callbacks into the KorvSdkAdaptor and checks
 * the rows that come out by signal and by currentCallHestoryList. answer() turns short Entry
 * literals into an SDK result; _answer() fires it from a foreign thread and waits until the
 * HistoryReceiver has got it on the main thread. The adaptor is a singleton that carries its state
 * from one case to the next, so init() resets it first. ZkCallTimeText is also tested directly,
 * with a fixed current time.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkCallTimeText.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QThread>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// callTime is a QString because it is computed when a case runs; the texts beside it are literals.
// kind ends up as the row's direction and picks its icon: 0 call_out, 1 call_in, 2 not_answer,
// while 7 gets none.
struct Entry
{
    const char* name;
    const char* number;
    int kind;
    QString callTime;
    const char* callType;
    const char* avatar;
};

// Decimal Unix seconds. Just after midnight the result lies on the day before, so the cases using
// it do not check timeText.
QString secondsAgo(qint64 seconds)
{
    return QString::number(QDateTime::currentSecsSinceEpoch() - seconds);
}

QString at(const QDateTime& time)
{
    return QString::number(time.toSecsSinceEpoch());
}

// A resultCode of 0 stands for success. value is 1000 plus the index, so a case can tell that it
// reaches the row unchanged.
ZkCallHistoryResult answer(const QList<Entry>& entries, int resultCode = 0)
{
    ZkCallHistoryResult result;
    result.resultCode = resultCode;
    result.entries = ZkArray<ZkCallHistoryEntry>(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        ZkCallHistoryEntry& out = result.entries[i];
        out.name = ZkString(entries[i].name);
        out.number = ZkString(entries[i].number);
        out.text3 = ZkString(entries[i].avatar);
        out.value = 1000 + i;
        out.kind = entries[i].kind;
        out.callType = ZkString(entries[i].callType);
        out.callTime = ZkString(entries[i].callTime.toUtf8().constData());
    }
    return result;
}

// Receives the history as the home window does: queued onto the main thread.
class HistoryReceiver : public QObject
{
    Q_OBJECT

public:
    // With the default connection type Qt queues the call when the signal comes from a thread
    // other than the receiver's, so this object has to be created on the main thread.
    HistoryReceiver()
    {
        connect(adaptor(), &KorvSdkAdaptor::sigCallHistory, this, &HistoryReceiver::onHistory);
    }

    int received = 0;
    // Once false it stays false: init() does not reset it, so one delivery on the wrong thread
    // makes later answers fail too.
    bool onMainThread = true;
    QList<ZkCallRecord> rows;

private slots:
    void onHistory(const QList<ZkCallRecord>& list)
    {
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        ++received;
        rows = list;
    }
};

// A resource that cannot be loaded gives a null image, and two null images compare equal. The null
// check keeps a missing file from passing as a match.
bool sameImage(const QImage& image, const char* resource)
{
    const QImage expected(QString::fromLatin1(resource));
    return !expected.isNull() && image == expected;
}
} // namespace

class TestCallHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyHistoryWithoutOwnRoomEmitsAnEmptyList();
    void emptyHistoryWithOwnRoomHoldsOnlyTheRoom();
    void ownRoomTakesTheUsersNameWhenUnnamed();
    void entryOfTheOwnRoomIsMarkedAndNotRepeated();
    void entryMatchesTheRoomNumberEvenWhenBothAreEmpty();
    void rowsCarryTheEntryAndItsDirectionIcon();
    void serviceNumbersAreLeftOut();
    void failedAnswerChangesNothing();
    void datesFollowTheCalendarAndLanguage();
    void timeTexts_data();
    void timeTexts();
    void insertAndClear();

private:
    void _answer(const ZkCallHistoryResult& result);
    void _setOwnRoom(const char* number, const char* name);

    FakeKorvSdk m_sdk;
    HistoryReceiver* m_receiver = nullptr;
};

void TestCallHistory::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_receiver = new HistoryReceiver;
}

// Undoes what earlier cases left in the adaptor. entryMatchesTheRoomNumberEvenWhenBothAreEmpty,
// for instance, needs the room set by the case before it to be gone, and the date case ends with
// another locale.
void TestCallHistory::init()
{
    adaptor()->reUserInfo();
    adaptor()->clearCallHestoryList();
    adaptor()->updateLocale(QStringLiteral("zh_CN"));
    m_receiver->received = 0;
    m_receiver->rows.clear();
}

// Returns once the receiver has counted one more answer, so rows can be read straight after. It
// suits successful answers only: a failed one emits nothing and the wait would time out, which is
// why failedAnswerChangesNothing fires its callback itself.
void TestCallHistory::_answer(const ZkCallHistoryResult& result)
{
    const int before = m_receiver->received;
    m_sdk.fire([&result](IKorvSDKCallbacks& callbacks) { callbacks.onGetCallHistoryResult(result); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(m_receiver->received, before + 1);
    QVERIFY(m_receiver->onMainThread);
}

// There is no wait here: the callback runs on the calling thread, and cases expect the room to be
// known when they fire the next answer.
void TestCallHistory::_setOwnRoom(const char* number, const char* name)
{
    ZkCloudMeetingRoomResult room;
    room.meetingNumber = ZkString(number);
    room.displayName = ZkString(name);
    m_sdk.fire([&room](IKorvSDKCallbacks& callbacks) { callbacks.onMeetingRoomConfigResult(room); },
               FakeKorvSdk::Thread::Calling);
}

void TestCallHistory::emptyHistoryWithoutOwnRoomEmitsAnEmptyList()
{
    _answer(answer({}));
    QVERIFY(m_receiver->rows.isEmpty());
    QVERIFY(adaptor()->currentCallHestoryList().isEmpty());
}

void TestCallHistory::emptyHistoryWithOwnRoomHoldsOnlyTheRoom()
{
    _setOwnRoom("880001", "My Room");
    // The row for the room is made by the adaptor and shows the current time. The clock may pass a
    // minute while the answer travels, so the text may match the minute before or after.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm"));
    _answer(answer({}));
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm"));

    QCOMPARE(m_receiver->rows.size(), 1);
    const ZkCallRecord& room = m_receiver->rows.first();
    QCOMPARE(room.displayName, QStringLiteral("My Room"));
    QCOMPARE(room.number, QStringLiteral("880001"));
    QCOMPARE(room.direction, 3);
    QCOMPARE(room.kind, QStringLiteral("CONFERENCE"));
    QVERIFY(room.isOwnRoom);
    QVERIFY(room.timeText == before || room.timeText == after);
    QVERIFY(sameImage(room.kindIcon, ":/res/home/conf_room.png"));
    QVERIFY(sameImage(room.directionIcon, ":/res/home/myself.png"));
    QCOMPARE(adaptor()->currentCallHestoryList().size(), 1);
}

void TestCallHistory::ownRoomTakesTheUsersNameWhenUnnamed()
{
    // Before any sign-in the user id is 0: a rename of user 0 is the user's own.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onUserNameChanged(0, "Li Lei"); },
               FakeKorvSdk::Thread::Calling);
    QCOMPARE(adaptor()->getUserName(), QStringLiteral("Li Lei"));
    _setOwnRoom("880002", "");
    _answer(answer({}));
    QCOMPARE(m_receiver->rows.size(), 1);
    QCOMPARE(m_receiver->rows.first().displayName, QStringLiteral("Li Lei"));
}

// An entry with the room's number, 880001, keeps its place, but its direction 1 turns into 3 and
// it gets the room's direction icon. No separate room row is added, and isOwnRoom stays false
// because that flag marks the row the adaptor adds itself.
void TestCallHistory::entryOfTheOwnRoomIsMarkedAndNotRepeated()
{
    _setOwnRoom("880001", "My Room");
    _answer(answer({{"Alice", "200001", 0, secondsAgo(60), "SOFT", ""},
                    {"My Room", "880001", 1, secondsAgo(120), "CONFERENCE", ""}}));
    QCOMPARE(m_receiver->rows.size(), 2);
    QCOMPARE(m_receiver->rows.at(0).number, QStringLiteral("200001"));
    const ZkCallRecord& room = m_receiver->rows.at(1);
    QCOMPARE(room.direction, 3);
    QVERIFY(!room.isOwnRoom);
    QVERIFY(room.kindIcon.isNull());
    QVERIFY(sameImage(room.directionIcon, ":/res/home/myself.png"));
}

void TestCallHistory::entryMatchesTheRoomNumberEvenWhenBothAreEmpty()
{
    // No room known yet: its number is empty, and an entry without a number equals it.
    _answer(answer({{"Nobody", "", 1, secondsAgo(60), "SOFT", ""}}));
    QCOMPARE(m_receiver->rows.size(), 1);
    QCOMPARE(m_receiver->rows.first().direction, 3);
    QVERIFY(!m_receiver->rows.first().isOwnRoom);
    QVERIFY(sameImage(m_receiver->rows.first().directionIcon, ":/res/home/myself.png"));
}

// The picture is not loaded at this point: a row has the avatar's address but a null image. The
// unknown kind 7 is passed through as it is, without an icon.
void TestCallHistory::rowsCarryTheEntryAndItsDirectionIcon()
{
    _answer(answer({{"Alice", "200001", 0, secondsAgo(60), "SOFT", "https://a.test/alice.png"},
                    {"Bob", "200002", 1, secondsAgo(60), "TOLAV", ""},
                    {"Carol", "200003", 2, secondsAgo(60), "H323", ""},
                    {"Odd", "200004", 7, secondsAgo(60), "SOFT", ""}}));
    const QList<ZkCallRecord>& rows = m_receiver->rows;
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).displayName, QStringLiteral("Alice"));
    QCOMPARE(rows.at(0).avatarUrl, QStringLiteral("https://a.test/alice.png"));
    QCOMPARE(rows.at(0).value, qint64(1000));
    QCOMPARE(rows.at(1).kind, QStringLiteral("TOLAV"));
    QVERIFY(sameImage(rows.at(0).directionIcon, ":/res/home/call_out.png"));
    QVERIFY(sameImage(rows.at(1).directionIcon, ":/res/home/call_in.png"));
    QVERIFY(sameImage(rows.at(2).directionIcon, ":/res/home/not_answer.png"));
    QCOMPARE(rows.at(3).direction, 7);
    QVERIFY(rows.at(3).directionIcon.isNull());
    for (const ZkCallRecord& row : rows) {
        QVERIFY(row.avatar.isNull());
        QVERIFY(!row.isOwnRoom);
    }
}

// 188188 and 288288 are dropped by comparing the whole number, so 1881880, which merely begins
// with one of them, stays. The remaining rows keep their order.
void TestCallHistory::serviceNumbersAreLeftOut()
{
    _answer(answer({{"Pre-sales", "188188", 0, secondsAgo(60), "SOFT", ""},
                    {"Alice", "200001", 0, secondsAgo(60), "SOFT", ""},
                    {"After-sales", "288288", 1, secondsAgo(60), "SOFT", ""},
                    {"Longer", "1881880", 1, secondsAgo(60), "SOFT", ""}}));
    QCOMPARE(m_receiver->rows.size(), 2);
    QCOMPARE(m_receiver->rows.at(0).number, QStringLiteral("200001"));
    QCOMPARE(m_receiver->rows.at(1).number, QStringLiteral("1881880"));
}

void TestCallHistory::failedAnswerChangesNothing()
{
    _answer(answer({{"Alice", "200001", 0, secondsAgo(60), "SOFT", ""}}));
    const int received = m_receiver->received;
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onGetCallHistoryResult(answer({{"Bob", "200002", 0, secondsAgo(60), "SOFT", ""}}, 5));
    }, FakeKorvSdk::Thread::Foreign);
    // Nothing is expected to arrive, so there is no event to wait for; 50 ms gives a wrongly
    // queued signal time to be delivered.
    QTest::qWait(50);
    QCOMPARE(m_receiver->received, received);
    const QList<ZkCallRecord> kept = adaptor()->currentCallHestoryList();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().number, QStringLiteral("200001"));
}

// The same entries are answered again after each change of locale, because the text is made when
// an answer is turned into rows. A time that is not a number counts as second 0; its date is
// computed here, as it depends on the local time zone.
void TestCallHistory::datesFollowTheCalendarAndLanguage()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime yesterdayNoon(now.date().addDays(-1), QTime(12, 0));
    const QDateTime twoYearsAgo(now.date().addYears(-2), QTime(9, 30));
    const QList<Entry> entries{{"A", "1", 0, at(yesterdayNoon), "SOFT", ""},
                               {"B", "2", 0, at(twoYearsAgo), "SOFT", ""},
                               {"C", "3", 0, QStringLiteral("not a time"), "SOFT", ""}};
    _answer(answer(entries));
    QCOMPARE(m_receiver->rows.at(0).timeText, QStringLiteral("昨天"));
    QCOMPARE(m_receiver->rows.at(1).timeText, twoYearsAgo.toString(QStringLiteral("yy年MM月dd日")));
    QCOMPARE(m_receiver->rows.at(2).timeText,
             QDateTime::fromSecsSinceEpoch(0).toString(QStringLiteral("yy年MM月dd日")));

    adaptor()->updateLocale(QStringLiteral("en-US"));
    _answer(answer(entries));
    QCOMPARE(m_receiver->rows.at(1).timeText, twoYearsAgo.toString(QStringLiteral("yy/MM/dd")));
    // Only "en-US" picks the English forms; the client's own code "en_US" does not.
    adaptor()->updateLocale(QStringLiteral("en_US"));
    _answer(answer(entries));
    QCOMPARE(m_receiver->rows.at(1).timeText, twoYearsAgo.toString(QStringLiteral("yy年MM月dd日")));
}

void TestCallHistory::timeTexts_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("callTime");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    const QDateTime morning(QDate(2026, 3, 10), QTime(10, 0));
    const auto seconds = [](const QDateTime& time) { return QString::number(time.toSecsSinceEpoch()); };
    QTest::newRow("same day") << morning << seconds(QDateTime(QDate(2026, 3, 10), QTime(0, 5))) << "zh_CN"
                              << "00:05";
    // 10:00 minus 23 hours is 11:00 on 9 March. Less than a day has passed, but the calendar date
    // decides, not the hours.
    QTest::newRow("23 hours ago, previous day")
        << morning << seconds(morning.addSecs(-23 * 3600)) << "zh_CN" << "昨天";
    QTest::newRow("one hour ago, previous day")
        << QDateTime(QDate(2026, 3, 10), QTime(0, 30)) << seconds(QDateTime(QDate(2026, 3, 9), QTime(23, 30)))
        << "zh_CN" << "昨天";
    QTest::newRow("two days ago") << morning << seconds(QDateTime(QDate(2026, 3, 8), QTime(22, 0))) << "zh_CN"
                                  << "03月08日";
    QTest::newRow("two days ago, en-US") << morning << seconds(QDateTime(QDate(2026, 3, 8), QTime(22, 0)))
                                         << "en-US" << "03/08";
    QTest::newRow("two days ago, en_US") << morning << seconds(QDateTime(QDate(2026, 3, 8), QTime(22, 0)))
                                         << "en_US" << "03月08日";
    // The year differs, yet the answer is "yesterday": that test has to come before the one that
    // adds the year to the date.
    QTest::newRow("new year's eve is yesterday")
        << QDateTime(QDate(2026, 1, 1), QTime(8, 0)) << seconds(QDateTime(QDate(2025, 12, 31), QTime(20, 0)))
        << "zh_CN" << "昨天";
    QTest::newRow("previous year") << morning << seconds(QDateTime(QDate(2025, 11, 2), QTime(9, 0))) << "zh_CN"
                                   << "25年11月02日";
    QTest::newRow("previous year, en-US") << morning << seconds(QDateTime(QDate(2025, 11, 2), QTime(9, 0)))
                                          << "en-US" << "25/11/02";
    // Ten digits of seconds plus "123" make 13 digits. The first ten alone count, which gives
    // 09:41 on the same day.
    QTest::newRow("milliseconds after ten digits")
        << morning << seconds(QDateTime(QDate(2026, 3, 10), QTime(9, 41))) + "123" << "zh_CN" << "09:41";
    QTest::newRow("not a number counts as 1970")
        << morning << "abc" << "zh_TW" << QDateTime::fromSecsSinceEpoch(0).toString("yy年MM月dd日");
}

void TestCallHistory::timeTexts()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, callTime);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(ZkCallTimeText::format(callTime, now, locale), expected);
}

// An inserted record goes to the front, before the entries of the last answer. Changing the
// returned list must not reach the adaptor's own, so the second read still gives 300001.
void TestCallHistory::insertAndClear()
{
    _answer(answer({{"Alice", "200001", 0, secondsAgo(60), "SOFT", ""}}));
    ZkCallRecord dialled;
    dialled.displayName = QStringLiteral("Dialled");
    dialled.number = QStringLiteral("300001");
    adaptor()->insertCallHestoryList(dialled);
    QList<ZkCallRecord> kept = adaptor()->currentCallHestoryList();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.first().number, QStringLiteral("300001"));
    // The caller's copy is not the kept one.
    kept.first().number = QStringLiteral("changed");
    QCOMPARE(adaptor()->currentCallHestoryList().first().number, QStringLiteral("300001"));

    adaptor()->clearCallHestoryList();
    QVERIFY(adaptor()->currentCallHestoryList().isEmpty());
}

// The classes with Q_OBJECT are declared in this source file, so the moc output has to be included
// after them.
ZK_TEST_MAIN(TestCallHistory)
#include "tst_callhistory.moc"
