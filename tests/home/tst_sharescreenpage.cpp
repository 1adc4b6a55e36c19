/*
 * Checks the share-screen page from the typed number to the start signal and on to a refused call,
 * with a fake SDK firing its callbacks on a foreign thread. initTestCase gives the adaptor the
 * user's own room 90009 once, and init loads four recent numbers, that room among them, into a
 * fresh page, so tests can compare exact lists. A start request makes the page listen for the
 * adaptor's call error. The error tests fire the callback, wait for the adaptor's signal with a
 * spy and then process the remaining events before they read what the page did.
 */
#include "home/ShareScreenPage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include "ui_ShareScreenPage.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Names are decoded as UTF-8 because one of them contains Chinese characters; the numbers are
// plain digits.
ZkCallRecord record(const char* name, const char* number)
{
    ZkCallRecord call;
    call.displayName = QString::fromUtf8(name);
    call.number = QString::fromLatin1(number);
    return call;
}

// Reads the numbers in display order from the record stored under Qt::UserRole + 1 of each row. A
// null view gives an empty list, so a missing drop-down shows up as a failed comparison and not as
// a crash.
QStringList numbersIn(QListView* view)
{
    QStringList numbers;
    for (int row = 0; view && row < view->model()->rowCount(); ++row)
        numbers << view->model()->index(row, 0).data(Qt::UserRole + 1).value<RecentMeetingInfo>().number;
    return numbers;
}
} // namespace

// The share-screen page: the recent-number drop-down, the start request,
// and the refusals of mobile and special-service numbers.
class TestShareScreenPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingFiltersTheRecentNumbers();
    void arrowListsTheOwnRoomFirstAndOnce();
    void pickedRowFillsTheBox();
    void startRequests_data();
    void startRequests();
    void refusals_data();
    void refusals();
    void everyStartListensForTheError();
    void laterCallsErrorReachesThePage();
    void homeStackChangesEmptyTheBox();

private:
    // The callback runs on another thread, so its effects reach the test thread later. Callers
    // therefore create a QSignalSpy on the matching adaptor signal before firing and wait for it
    // afterwards.
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }

    FakeKorvSdk m_sdk;
    // The page has no parent, so cleanup has to delete it; init creates the next one.
    ShareScreenPage* m_page = nullptr;
};

void TestShareScreenPage::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // The spy must exist before the callback is fired, or the signal could pass uncounted.
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkCloudMeetingRoomResult room;
        room.meetingNumber = ZkString("90009");
        room.displayName = ZkString("Ann 的会议室");
        callbacks.onMeetingRoomConfigResult(room);
    });
    // Waits until the adaptor has announced the room, so that pages created afterwards can list it
    // as their own. The result is sent only once for the whole run.
    QTRY_COMPARE(rooms.count(), 1);
}

void TestShareScreenPage::init()
{
    m_page = new ShareScreenPage(nullptr);
    m_page->resize(633, 570);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // The first record repeats the number of the user's own room, which is what lets
    // arrowListsTheOwnRoomFirstAndOnce detect a duplicate row. Other tests rely on this order and
    // on the count of four.
    m_page->onCallHistoryCallback({record("Ann 的会议室", "90009"), record("Weekly sync", "90001"),
                                   record("Alice Chen", "200001"), record("Bob Li", "200002")});
}

void TestShareScreenPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// The drop-down exists only while something matches, so recentView() doubles as the test for an
// open list. Typing 2000 leaves 200001 and 200002, since neither 90009 nor 90001 contains it; Bob
// finds a name, but bob finds nothing and closes the list.
void TestShareScreenPage::typingFiltersTheRecentNumbers()
{
    QLineEdit* box = m_page->form()->number_lineEdit;
    QCOMPARE(box->placeholderText(), QStringLiteral("请输入云会议号或终端号"));
    box->setText(QStringLiteral("2000"));
    QVERIFY(m_page->recentView());
    QCOMPARE(numbersIn(m_page->recentView()), (QStringList{QStringLiteral("200001"), QStringLiteral("200002")}));
    QCOMPARE(m_page->filterText(), QStringLiteral("2000"));
    // Names match too, case-sensitively.
    box->setText(QStringLiteral("Bob"));
    QCOMPARE(numbersIn(m_page->recentView()), QStringList{QStringLiteral("200002")});
    box->setText(QStringLiteral("bob"));
    QVERIFY(!m_page->recentView());
    box->setText(QStringLiteral("9000"));
    QVERIFY(m_page->recentView());
    box->clear();
    QVERIFY(!m_page->recentView());
    // An empty history keeps the numbers known before.
    m_page->onCallHistoryCallback({});
    QCOMPARE(m_page->recentMeetings().size(), 4);
}

void TestShareScreenPage::arrowListsTheOwnRoomFirstAndOnce()
{
    QTest::mouseClick(m_page->form()->arrow_buttton, Qt::LeftButton);
    QVERIFY(m_page->recentView());
    // The own room is known from both the adaptor and the history, yet it must appear once, at the
    // top, followed by the other three in history order.
    QCOMPARE(numbersIn(m_page->recentView()),
             (QStringList{QStringLiteral("90009"), QStringLiteral("90001"), QStringLiteral("200001"),
                          QStringLiteral("200002")}));
    QCOMPARE(m_page->form()->arrow_buttton->icon(), QStringLiteral(":/res/home/ic_arrow_up.png"));
    // The same button closes the list again, and its icon must follow the state in both
    // directions.
    QTest::mouseClick(m_page->form()->arrow_buttton, Qt::LeftButton);
    QVERIFY(!m_page->recentView());
    QCOMPARE(m_page->form()->arrow_buttton->icon(), QStringLiteral(":/res/home/ic_arrow_down.png"));
}

void TestShareScreenPage::pickedRowFillsTheBox()
{
    QTest::mouseClick(m_page->form()->arrow_buttton, Qt::LeftButton);
    QListView* view = m_page->recentView();
    QVERIFY(view);
    // Rows count from 0, so index 2 is 200001, after 90009 and 90001. visualRect() is given in
    // viewport coordinates, which is why the click goes to the viewport and not to the view
    // itself.
    const QRect row = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(m_page->form()->number_lineEdit->text(), QStringLiteral("200001"));
    QVERIFY(m_page->form()->number_lineEdit->hasFocus());
    // Picking a row closes the list, so the view pointer taken above must not be used after the
    // click.
    QVERIFY(!m_page->recentView());
}

// An empty third column means that no start is expected. The last two rows fix that the text isn't
// trimmed: padding is passed on as typed, and three blanks count as input.
void TestShareScreenPage::startRequests_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("started");
    QTest::newRow("button") << "90001" << false << "90001";
    QTest::newRow("return") << "90001" << true << "90001";
    QTest::newRow("padded, sent as typed") << "  90001 " << false << "  90001 ";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("blanks are no empty box") << "   " << true << "   ";
}

void TestShareScreenPage::startRequests()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QString, started);
    QSignalSpy starts(m_page, &ShareScreenPage::sigMeetingStart);
    QLineEdit* box = m_page->form()->number_lineEdit;
    box->setText(typed);
    if (byReturn)
        QTest::keyClick(box, Qt::Key_Return);
    else
        QTest::mouseClick(m_page->form()->pushButton, Qt::LeftButton);
    // With an empty box the page shows the placeholder's wording as a toast, sends nothing and
    // must not begin to listen for an error that no call could cause.
    if (started.isEmpty()) {
        QCOMPARE(starts.count(), 0);
        QCOMPARE(ZkTest::currentToastText(), QStringLiteral("请输入云会议号或终端号"));
        QVERIFY(!m_page->isListeningForCallErrors());
        return;
    }
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.at(0).at(0).toString(), started);
    QCOMPARE(starts.at(0).at(1).value<MeetingStartType>(), MeetingStartTypeStart);
    // A successful start leaves the page ready for the next number: the box is empty and the list
    // closed, while the page waits for a possible error.
    QVERIFY(box->text().isEmpty());
    QVERIFY(!m_page->recentView());
    QVERIFY(m_page->isListeningForCallErrors());
}

// An empty toast marks an error that the page must not turn into a refusal.
void TestShareScreenPage::refusals_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("toast");
    const QString mobile = QStringLiteral("暂不支持与手机号共享桌面,请重新输入云会议室号或终端号");
    const QString service = QStringLiteral("暂不支持与特服号共享桌面，请重新输入云会议号或终端号");
    QTest::newRow("mobile") << 1008 << mobile;
    QTest::newRow("special") << 1009 << service;
    QTest::newRow("other error") << 1006 << QString();
}

// All rows dial the same number, so the SDK's error code alone, and not the look of the number,
// decides between the two refusals and silence.
void TestShareScreenPage::refusals()
{
    QFETCH(int, error);
    QFETCH(QString, toast);
    QSignalSpy starts(m_page, &ShareScreenPage::sigMeetingStart);
    m_page->form()->number_lineEdit->setText(QStringLiteral("13800000001"));
    QTest::mouseClick(m_page->form()->pushButton, Qt::LeftButton);
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigCallError);
    _fire([error](IKorvSDKCallbacks& callbacks) { callbacks.onCallError(error); });
    QTRY_COMPARE(errors.count(), 1);
    // The spy may count the signal before the page has handled it, so the events still queued are
    // processed before the page is examined.
    QCoreApplication::processEvents();
    if (toast.isEmpty()) {
        QCOMPARE(starts.count(), 1);
    } else {
        // The click gave the first signal and the refusal gives the second, which carries an empty
        // number and the type MeetingStartTypeRefused.
        QCOMPARE(starts.count(), 2);
        QVERIFY(starts.at(1).at(0).toString().isEmpty());
        QCOMPARE(starts.at(1).at(1).value<MeetingStartType>(), MeetingStartTypeRefused);
        QCOMPARE(ZkTest::currentToastText(), toast);
    }
    // The first error ends the listening, whatever it was.
    QVERIFY(!m_page->isListeningForCallErrors());
}

// No error arrives between the two starts, so both listeners are active when the single error is
// fired. Signals 0 and 1 are the starts, 2 and 3 the refusals, and that one error must end both
// listeners.
void TestShareScreenPage::everyStartListensForTheError()
{
    QSignalSpy starts(m_page, &ShareScreenPage::sigMeetingStart);
    for (const char* number : {"13800000001", "13800000002"}) {
        m_page->form()->number_lineEdit->setText(QLatin1String(number));
        QTest::mouseClick(m_page->form()->pushButton, Qt::LeftButton);
    }
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigCallError);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallError(1008); });
    QTRY_COMPARE(errors.count(), 1);
    QCoreApplication::processEvents();
    // Each start added its listener: the one error is refused once for each.
    QCOMPARE(starts.count(), 4);
    QCOMPARE(starts.at(2).at(1).value<MeetingStartType>(), MeetingStartTypeRefused);
    QCOMPARE(starts.at(3).at(1).value<MeetingStartType>(), MeetingStartTypeRefused);
    QVERIFY(!m_page->isListeningForCallErrors());
}

// Sends a call state between the start and the error, to fix that only an error ends the
// listening. The state is awaited and processed first, so the flag checked afterwards already
// reflects it.
void TestShareScreenPage::laterCallsErrorReachesThePage()
{
    QSignalSpy starts(m_page, &ShareScreenPage::sigMeetingStart);
    m_page->form()->number_lineEdit->setText(QStringLiteral("90001"));
    QTest::mouseClick(m_page->form()->pushButton, Qt::LeftButton);
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigConfStateChanged);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkCallStateInfo state;
        state.callState = 0;
        callbacks.onCallStateChanged(state);
    });
    QTRY_COMPARE(states.count(), 1);
    QCoreApplication::processEvents();
    // A connected call leaves the page listening: the next call error, of any call, still reaches it.
    QVERIFY(m_page->isListeningForCallErrors());
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigCallError);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallError(1008); });
    QTRY_COMPARE(errors.count(), 1);
    QCoreApplication::processEvents();
    // One start plus one refusal: the error that came after the state change was handled like an
    // immediate one.
    QCOMPARE(starts.count(), 2);
    QCOMPARE(starts.at(1).at(1).value<MeetingStartType>(), MeetingStartTypeRefused);
    QVERIFY(!m_page->isListeningForCallErrors());
}

void TestShareScreenPage::homeStackChangesEmptyTheBox()
{
    QLineEdit* box = m_page->form()->number_lineEdit;
    box->setText(QStringLiteral("2000"));
    // Moving from index 0 to 1 must leave both the text and the open list alone; the three changes
    // in the loop below must clear them.
    m_page->homeStackCurrentIndexChanged(0, 1);
    QCOMPARE(box->text(), QStringLiteral("2000"));
    QVERIFY(m_page->recentView());
    for (const QPair<int, int>& change : {qMakePair(-1, 1), qMakePair(1, -1), qMakePair(-1, 2)}) {
        // Filled again in every round, because the previous change emptied the box and the next
        // check would otherwise pass without proving anything.
        box->setText(QStringLiteral("2000"));
        m_page->homeStackCurrentIndexChanged(change.first, change.second);
        QVERIFY(box->text().isEmpty());
        QVERIFY(!m_page->recentView());
    }
}

ZK_TEST_MAIN(TestShareScreenPage)
#include "tst_sharescreenpage.moc"
