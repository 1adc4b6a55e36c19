/*
 * Drives a real HostMeetingPage against a fake SDK and checks its recent-call list, its room
 * labels and the console window it opens. A test acts on the page's widgets, reads the request the
 * fake recorded, then fires the SDK's answer from a foreign thread and waits for the adaptor's
 * signal before it looks at the page. The adaptor and the fake last for the whole run, while a new
 * page is built and filled with four calls before a test. The room given once at the start
 * therefore stays known to later pages, and a test that changes it has to put it back.
 */
#include "home/HostMeetingItem.h"
#include "home/HostMeetingPage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "web/CompereWindow.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include "ui_HostMeetingPage.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The fake files requests for a console URL under this key; argument 0 of such a request is the
// room number.
constexpr int kHostConsoleUrlSlot = 170;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The name is read as UTF-8 because names may be Chinese, the number as Latin-1. Other fields keep
// their defaults.
ZkCallRecord hostRecord(const char* name, const char* number)
{
    ZkCallRecord call;
    call.displayName = QString::fromUtf8(name);
    call.number = QString::fromLatin1(number);
    return call;
}
} // namespace

// The host page: the recent-call drop-down, and one console per request for
// a typed, picked or own room number.
class TestHostMeetingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterIsAPattern_data();
    void filterIsAPattern();
    void pickedRowFillsTheBox();
    void historyButtonWithoutHistory();
    void consoleTitles_data();
    void consoleTitles();
    void consoleIsKeptUntilDisposed();
    void twoClicksOneAnswer();
    void emptyAnswerIsAToast();
    void hidingEmptiesTheBox();
    // Qt Test runs the slots in the order declared here. These rows change the shared room, so the
    // last one restores the name that consoleTitles and hidingEmptiesTheBox compare with.
    void roomNameIsPlainText_data();
    void roomNameIsPlainText();

private:
    void _answer(const char* url);

    // The adaptor is given this object's address, so it has to outlive the tests that use the
    // adaptor.
    FakeKorvSdk m_sdk;
    // Owned by the test: built in init(), deleted in cleanup().
    HostMeetingPage* m_page = nullptr;
};

void TestHostMeetingPage::initTestCase()
{
    // The fake goes in before init(), so that the adaptor starts up on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Made before the callback is fired, so the signal can't slip past uncounted.
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkCloudMeetingRoomResult room;
            room.meetingNumber = ZkString("90009");
            room.displayName = ZkString("Ann 的会议室");
            callbacks.onMeetingRoomConfigResult(room);
        },
        FakeKorvSdk::Thread::Foreign);
    // The callback comes from another thread, so the loop has to run until the signal arrives.
    QTRY_COMPARE(rooms.count(), 1);
}

void TestHostMeetingPage::init()
{
    // Without this, requests of an earlier test or data row would spoil the counts.
    m_sdk.clearRequests();
    m_page = new HostMeetingPage(nullptr);
    m_page->show();
    // The tests click with the mouse and ask isVisible(), so the page must really be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->onCallHistoryCallback({hostRecord("Weekly sync", "90001"), hostRecord("Alice Chen", "200001"),
                                   hostRecord("Lab 1.3", "71003"), hostRecord("Bob Li", "200002")});
}

void TestHostMeetingPage::cleanup()
{
    // Deleted at once rather than later, so that no old page is still connected to the adaptor
    // when the next test fires an answer. Qt Test calls cleanup() after a failed test too.
    delete m_page;
    m_page = nullptr;
}

void TestHostMeetingPage::roomNameIsPlainText_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("markup") << QByteArray("<b>Ann</b><img src=x>");
    // Last, so that the room is as the other tests know it.
    QTest::newRow("plain") << QByteArray("Ann 的会议室");
}

void TestHostMeetingPage::roomNameIsPlainText()
{
    QFETCH(QByteArray, name);
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    m_sdk.fire(
        [name](IKorvSDKCallbacks& callbacks) {
            // The lambda holds its own copy of the bytes, so the pointer stays valid on the other
            // thread.
            ZkCloudMeetingRoomResult room;
            room.meetingNumber = ZkString("90009");
            room.displayName = ZkString(name.constData());
            callbacks.onMeetingRoomConfigResult(room);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(rooms.count(), 1);
    QCoreApplication::processEvents();
    // text() gives back the same string whether a label draws it as plain or as rich text. The
    // textFormat() checks are what prove that the markup isn't interpreted.
    QCOMPARE(m_page->form()->self_conf_name->text(), QString::fromUtf8(name));
    QCOMPARE(m_page->form()->self_conf_name->textFormat(), Qt::PlainText);
    QCOMPARE(m_page->form()->self_conf_num->textFormat(), Qt::PlainText);
}

// Plays the SDK's reply to a console request. It returns after the adaptor has signalled and
// pending events have run, so callers can check the page straight away. An empty url stands for a
// refused number.
void TestHostMeetingPage::_answer(const char* url)
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigHostMeetingUrl);
    const QByteArray text(url);
    m_sdk.fire([text](IKorvSDKCallbacks& callbacks) { callbacks.onHostMeetingUrlResult(text.constData()); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
}

void TestHostMeetingPage::filterIsAPattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    // 200001 and 200002 contain it; 90001 and 71003 don't.
    QTest::newRow("number part") << "2000" << 2;
    QTest::newRow("name") << "Alice" << 1;
    // Matches the "001" in 90001 and in 200001. Taken literally, "0.1" would be found in none of
    // the four rows.
    QTest::newRow("dot is any character") << "0.1" << 2;
    QTest::newRow("lone parenthesis, no valid pattern") << "(" << 0;
    QTest::newRow("case matters") << "alice" << 0;
}

void TestHostMeetingPage::filterIsAPattern()
{
    QFETCH(QString, typed);
    QFETCH(int, rows);
    m_page->form()->number_input->setText(typed);
    QCOMPARE(m_page->historyProxy()->rowCount(), rows);
    QCOMPARE(m_page->listView()->isVisible(), rows > 0);
    QCOMPARE(m_page->historyDelegate()->currentSearchText(), typed);
    // Emptying the box lists every row again.
    m_page->form()->number_input->setText(typed.left(typed.size() - 1));
    // Just the "(" row gets here with an empty box; "2000", for one, is now "200" and still
    // filters.
    if (typed.size() == 1) {
        QCOMPARE(m_page->historyProxy()->rowCount(), 4);
        QVERIFY(m_page->listView()->isVisible());
    }
}

void TestHostMeetingPage::pickedRowFillsTheBox()
{
    m_page->form()->number_input->setText(QStringLiteral("2000"));
    QListView* view = m_page->listView();
    QVERIFY(view->isVisible());
    // An item view receives its mouse events through the viewport. Row 1 counts in the filtered
    // list: of 200001 and 200002 it is the second, though it is the fourth call in the history.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(m_page->historyProxy()->index(1, 0)).center());
    QCOMPARE(m_page->form()->number_input->text(), QStringLiteral("200002"));
    QVERIFY(!view->isVisible());
    QVERIFY(!m_page->form()->historyBtn->isChecked());
    // Opened again by the arrow, every row is there.
    QTest::mouseClick(m_page->form()->historyBtn, Qt::LeftButton);
    QVERIFY(view->isVisible());
    // The box still holds 200002, which as a filter would leave one row.
    QCOMPARE(m_page->historyProxy()->rowCount(), 4);
}

void TestHostMeetingPage::historyButtonWithoutHistory()
{
    m_page->onCallHistoryCallback({});
    QTest::mouseClick(m_page->form()->historyBtn, Qt::LeftButton);
    // The button keeps its checked state although there is no row to drop down.
    QVERIFY(m_page->form()->historyBtn->isChecked());
    QVERIFY(!m_page->listView()->isVisible());
}

void TestHostMeetingPage::consoleTitles_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QString>("title");
    QTest::newRow("recent number") << "200001" << QByteArray("200001") << "Alice Chen(200001)";
    // The blanks aren't trimmed, so the text equals no recent number and the title has no name
    // before the parenthesis.
    QTest::newRow("padded, sent as typed") << " 200001 " << QByteArray(" 200001 ") << "( 200001 )";
    QTest::newRow("unknown number") << "555" << QByteArray("555") << "(555)";
    QTest::newRow("own room") << "" << QByteArray("90009") << "Ann 的会议室(90009)";
}

void TestHostMeetingPage::consoleTitles()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, asked);
    QFETCH(QString, title);
    // An empty number stands for the own room, which has its own button; the button beside the box
    // sends nothing when the box is empty.
    if (typed.isEmpty()) {
        QTest::mouseClick(m_page->form()->list_host_btn, Qt::LeftButton);
    } else {
        m_page->form()->number_input->setText(typed);
        QTest::mouseClick(m_page->form()->input_host_btn, Qt::LeftButton);
    }
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kHostConsoleUrlSlot);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().arguments.value(0).toByteArray(), asked);
    _answer("https://meet.mivolane.test/console?c=1");
    CompereWindow* console = m_page->getCompereWindow();
    QVERIFY(console && console->isVisible() && console->isWindow());
    QVERIFY(m_page->isCompereWindowVisible());
    QCOMPARE(console->findChild<QLabel*>(QStringLiteral("lb_title"))->text(), title);
    // Compares the beginning alone, so the page may add to the address.
    QVERIFY(console->compereUrl().startsWith(QStringLiteral("https://meet.mivolane.test/console?c=1")));
}

// Follows the console through its three ways out: deleted by someone else, forgotten but left
// alive, and hidden, forgotten and deleted later. The QPointer turns null on deletion, which tells
// these apart.
void TestHostMeetingPage::consoleIsKeptUntilDisposed()
{
    QTest::mouseClick(m_page->form()->list_host_btn, Qt::LeftButton);
    _answer("https://meet.mivolane.test/console?conferenceNo=90009");
    QPointer<CompereWindow> console = m_page->getCompereWindow();
    QVERIFY(console && console->isVisible());
    // One console for every later answer.
    QTest::mouseClick(m_page->form()->list_host_btn, Qt::LeftButton);
    _answer("https://meet.mivolane.test/console?conferenceNo=90009&x=1");
    QCOMPARE(m_page->getCompereWindow(), console.data());
    m_page->hideCompereWindow();
    QVERIFY(!console->isVisible() && !m_page->isCompereWindowVisible());

    // Handed to a meeting window, which may delete it before the page forgets it.
    delete console.data();
    // Nobody told the page about the deletion, so it has to notice by itself and not hand out a
    // dangling pointer.
    QVERIFY(!m_page->isCompereWindowVisible());
    QVERIFY(!m_page->getCompereWindow());

    QTest::mouseClick(m_page->form()->list_host_btn, Qt::LeftButton);
    _answer("https://meet.mivolane.test/console?conferenceNo=90009");
    console = m_page->getCompereWindow();
    QVERIFY(console);
    // Forgotten, it is left to whoever took it.
    m_page->destroyCompereWindow();
    QVERIFY(!m_page->getCompereWindow());
    // processEvents() doesn't carry out a pending deleteLater(), so it is forced here. The console
    // survives, which proves that none was pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(console && console->isVisible());
    // The page no longer knows this window, so the test must free it.
    delete console.data();

    QTest::mouseClick(m_page->form()->list_host_btn, Qt::LeftButton);
    _answer("https://meet.mivolane.test/console?conferenceNo=90009");
    console = m_page->getCompereWindow();
    m_page->hideAndResetCompereWindow();
    QVERIFY(!m_page->getCompereWindow());
    // Hidden at once but still alive: the deletion waits for the deferred event sent next.
    QVERIFY(console && !console->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(console.isNull());
}

void TestHostMeetingPage::twoClicksOneAnswer()
{
    m_page->form()->number_input->setText(QStringLiteral("90001"));
    QTest::mouseClick(m_page->form()->input_host_btn, Qt::LeftButton);
    QTest::mouseClick(m_page->form()->input_host_btn, Qt::LeftButton);
    // Each click listens: the one answer is handled once for each.
    _answer("https://meet.mivolane.test/console?c=2");
    QPointer<CompereWindow> console = m_page->getCompereWindow();
    QVERIFY(console && console->compereUrl().contains(QStringLiteral("c=2")));
    // Nothing is left listening: a stray answer changes nothing.
    _answer("https://meet.mivolane.test/console?c=3");
    // The adaptor did signal the third answer, yet the console keeps the address with c=2.
    QCOMPARE(m_page->getCompereWindow(), console.data());
    QVERIFY(console->compereUrl().contains(QStringLiteral("c=2")));
    // An empty box asks for nothing.
    m_page->form()->number_input->setText(QString());
    // Drops the two requests made above, so that the count below covers the last click alone.
    m_sdk.clearRequests();
    QTest::mouseClick(m_page->form()->input_host_btn, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kHostConsoleUrlSlot).size(), 0);
}

void TestHostMeetingPage::emptyAnswerIsAToast()
{
    m_page->form()->number_input->setText(QStringLiteral("12"));
    QTest::mouseClick(m_page->form()->input_host_btn, Qt::LeftButton);
    _answer("");
    QVERIFY(!m_page->getCompereWindow());
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("云会议号输入有误，请核对后重新输入"));
}

void TestHostMeetingPage::hidingEmptiesTheBox()
{
    // This page was built after the room had arrived, so it shows what the adaptor kept.
    QCOMPARE(m_page->form()->self_conf_num->text(), QStringLiteral("90009"));
    QCOMPARE(m_page->form()->self_conf_name->text(), QStringLiteral("Ann 的会议室"));
    m_page->form()->number_input->setText(QStringLiteral("2000"));
    m_page->hide();
    m_page->show();
    QVERIFY(m_page->form()->number_input->text().isEmpty());
    QVERIFY(!m_page->listView()->isVisible());
}

ZK_TEST_MAIN(TestHostMeetingPage)
#include "tst_hostmeetingpage.moc"
