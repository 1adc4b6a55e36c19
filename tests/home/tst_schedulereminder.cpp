/*
 * Drives the home window with scheduled-meeting reminders on a fake SDK and checks what the
 * reminder dialog, its web detail window and the red dots of the menu then show. initTestCase
 * installs the fake SDK and the recording navigator and signs in as account 21 once; init and
 * cleanup give each test its own HomeWidget, while the adaptor, the sign-in and the cache carry
 * over between tests. A test passes the record built by reminderOf to scheduleMeetingNotification
 * and follows the dialog that reminder() returns. Windows expected to go away are held in
 * QPointer, so a test can wait for their destruction without touching freed memory.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "home/HomeWidget.h"
#include "home/ScheduleMeetingDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"
#include "web/H5LoadWidget.h"
#include "web/H5Manager.h"
#include "web/ZkWebView.h"

#include "ui_HomeWidget.h"
#include "ui_ScheduleMeetingDialog.h"

#include <QDateTime>
#include <QPointer>
#include <QScreen>
#include <QUrlQuery>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Both times come from one reading of the date, so they share a day even when the run crosses
// midnight. They are stored as milliseconds since the epoch but built in local time, which is why
// the dialog is expected to print 09:05-10:00.
ZkScheduleMeetingInfo reminderOf(const char* scheduleId, const char* title = "Weekly sync")
{
    ZkScheduleMeetingInfo info;
    const QDate today = QDate::currentDate();
    info.value1 = QDateTime(today, QTime(9, 5)).toMSecsSinceEpoch();
    info.value2 = QDateTime(today, QTime(10, 0)).toMSecsSinceEpoch();
    info.text1 = ZkString(title);
    info.text2 = ZkString("90001");
    info.text3 = ZkString(scheduleId);
    // The tags make the text mode visible: a label that interpreted markup would show a bold name
    // and lose them, while a plain-text label shows them letter by letter.
    info.text4 = ZkString("<b>Alice</b>");
    return info;
}
} // namespace

// The reminder of a scheduled meeting over the home window, its detail
// page's address, and the red dots of schedule changes.
class TestScheduleReminder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheMeetingAsText();
    void joinHandsOverNumberAndId();
    void hiddenHomeShowsItWhenShown();
    void newerReminderReplacesTheSummary();
    void detailAddress();
    void detailPageFollowsNewerReminders();
    void scheduleChangesMarkTheMenu();
    void detailsOpenInTheCompactWebWindow();
    void longTextsKeepToTheScreen_data();
    void longTextsKeepToTheScreen();

private:
    // The adaptor is given this object's address, so the fake is a member that lasts through all
    // test functions and not a local of initTestCase.
    FakeKorvSdk m_sdk;
    ZkTest::RecordingNavigator m_navigator;
    // Null outside a test: cleanup deletes the window and the QPointer clears itself, so a stale
    // pointer never reaches the next test.
    QPointer<HomeWidget> m_home;
};

void TestScheduleReminder::initTestCase()
{
    // The fake goes in before init(), so that the adaptor is initialised against it; a result of 0
    // means success.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkWindowNavigator::install(&m_navigator);
    // The account number matters later: scheduleChangesMarkTheMenu looks for a cache key that ends
    // in 21.
    ZkTest::signInAs(m_sdk, 21);
}

void TestScheduleReminder::init()
{
    m_home = new HomeWidget(nullptr);
    m_home->show();
    // A failure here makes Qt Test skip the test function, so the tests can rely on a window that
    // is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestScheduleReminder::cleanup()
{
    delete m_home.data();
    // Objects released with deleteLater() wait for an event loop to return to. Sending the
    // deferred deletions now finishes them here, so they don't go in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestScheduleReminder::showsTheMeetingAsText()
{
    m_home->scheduleMeetingNotification(reminderOf("s-1"));
    ScheduleMeetingDialog* reminder = m_home->reminder();
    QVERIFY(reminder);
    // Polled, because the dialog need not be visible by the time the notification call returns.
    // The button check at the end depends on this, as isVisible() is false for a child of a hidden
    // window.
    QTRY_VERIFY(reminder->isVisible());
    Ui::ScheduleMeetingDialog* ui = reminder->form();
    QCOMPARE(ui->time_label->text(), QStringLiteral("09:05-10:00"));
    QCOMPARE(ui->title_label->text(), QStringLiteral("Weekly sync"));
    QCOMPARE(ui->host_label->text(), QStringLiteral("发起人:<b>Alice</b>"));
    QCOMPARE(ui->host_label->textFormat(), Qt::PlainText);
    QVERIFY(ui->title_label->toolTip().isEmpty());
    QVERIFY(ui->host_label->toolTip().isEmpty());
    QVERIFY(ui->detail_button->isVisible());
}

// The dialog stands alone here, without a home window and without being shown; QTest delivers the
// click straight to the button. The signal's first argument must be the meeting number from text2
// and the second the schedule id from text3.
void TestScheduleReminder::joinHandsOverNumberAndId()
{
    ScheduleMeetingDialog reminder(reminderOf("s-2"), nullptr);
    QSignalSpy starts(&reminder, &ScheduleMeetingDialog::sigmeetingStart);
    QTest::mouseClick(reminder.form()->join_button, Qt::LeftButton);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.first().at(0).toString(), QStringLiteral("90001"));
    QCOMPARE(starts.first().at(1).toString(), QStringLiteral("s-2"));
}

// A reminder that arrives while the home window is hidden is created at once but held back. The
// last check doesn't poll, so the dialog must be visible by the time show() returns.
void TestScheduleReminder::hiddenHomeShowsItWhenShown()
{
    m_home->hide();
    m_home->scheduleMeetingNotification(reminderOf("s-3"));
    QPointer<ScheduleMeetingDialog> reminder = m_home->reminder();
    QVERIFY(reminder);
    QVERIFY(!reminder->isVisible());
    m_home->show();
    QVERIFY(reminder->isVisible());
}

void TestScheduleReminder::newerReminderReplacesTheSummary()
{
    m_home->scheduleMeetingNotification(reminderOf("s-4"));
    QPointer<ScheduleMeetingDialog> first = m_home->reminder();
    m_home->scheduleMeetingNotification(reminderOf("s-5", "Review"));
    // The first dialog may be destroyed a little after its replacement appears, hence the polling.
    // The QPointer turning null shows that it was really deleted and not merely hidden.
    QTRY_VERIFY(!first);
    QVERIFY(m_home->reminder());
    QCOMPARE(m_home->reminder()->form()->title_label->text(), QStringLiteral("Review"));
    // The close button ends it, and the home window forgets it.
    QTRY_VERIFY(m_home->reminder()->isVisible());
    QTest::mouseClick(m_home->reminder()->form()->close_button, Qt::LeftButton);
    // Checked without polling: the home window must drop its reference during the click itself,
    // even if the dialog object lives on until its deletion is processed.
    QVERIFY(!m_home->reminder());
}

// Fixes the exact order and spelling of the query. Five parameters come from the arguments after
// the base address, for example 1234 becomes random=1234, while the version is in the result
// without being passed in. The loggable form must differ in the value of securityKey alone, so
// k-100001 becomes three asterisks and the rest stays readable.
void TestScheduleReminder::detailAddress()
{
    const QString address = ScheduleMeetingDialog::detailAddress(
        QStringLiteral("https://meet.mivolane.test/detail"), true, QStringLiteral("k-100001"), 1234,
        QStringLiteral("zh_CN"), QStringLiteral("s-1"));
    QCOMPARE(address, QStringLiteral("https://meet.mivolane.test/detail?userInEnterprise=true&version=3.3.0"
                                     "&securityKey=k-100001&random=1234&locale=zh_CN&id=s-1"));
    // The log keeps the address without the account's secret.
    const QString logged = ScheduleMeetingDialog::loggableAddress(address);
    QCOMPARE(logged, QStringLiteral("https://meet.mivolane.test/detail?userInEnterprise=true&version=3.3.0"
                                    "&securityKey=***&random=1234&locale=zh_CN&id=s-1"));
}

// Follows one reminder through its detail window, a newer reminder and the closing of that window.
// The close button is found as the first QPushButton directly under the page, so another direct
// button placed before it would be clicked instead.
void TestScheduleReminder::detailPageFollowsNewerReminders()
{
    ZkServerConfig config;
    // Nothing has to answer at this address: the test reads only the URL held by the web view, not
    // the loaded content.
    config.text7 = ZkString("http://127.0.0.1:9/detail");
    // Called through the callback interface, as the SDK would do it, but directly on the test
    // thread, so no signal has to be awaited before the notification.
    static_cast<IKorvSDKCallbacks*>(adaptor())->onServerConfigChanged(config);
    m_home->scheduleMeetingNotification(reminderOf("s-6"));
    QPointer<ScheduleMeetingDialog> reminder = m_home->reminder();
    QTRY_VERIFY(reminder->isVisible());
    QTest::mouseClick(reminder->form()->detail_button, Qt::LeftButton);
    QPointer<H5LoadWidget> page = reminder->detailWindow();
    QVERIFY(page);
    // Reads the id afresh from the view's current URL at each call, which lets QTRY_COMPARE poll
    // it. It dereferences page without a check and so may run only while the detail window exists.
    const auto shownId = [&page] { return QUrlQuery(page->webView()->url()).queryItemValue(QStringLiteral("id")); };
    QTRY_COMPARE(shownId(), QStringLiteral("s-6"));
    const int random = QUrlQuery(page->webView()->url()).queryItemValue(QStringLiteral("random")).toInt();
    // Both ends of the range are allowed. toInt() gives 0 for a missing or unreadable parameter,
    // which lies below 1000, so a lost random value fails here too.
    QVERIFY(random >= 1000 && random <= 10998);
    QVERIFY(reminder->isShowDetaill());
    // With the details open the summary is hidden but still alive, and it remains the home
    // window's current reminder.
    QVERIFY(!reminder->isVisible());

    // A newer reminder only reloads the details, in the window that shows them.
    m_home->scheduleMeetingNotification(reminderOf("s-7"));
    // The pointers are compared and not just the contents: unlike in
    // newerReminderReplacesTheSummary, the same dialog and the same window must be kept.
    QCOMPARE(m_home->reminder(), reminder.data());
    QCOMPARE(reminder->detailWindow(), page.data());
    QTRY_COMPARE(shownId(), QStringLiteral("s-7"));

    // Closing the details ends the reminder.
    QTest::mouseClick(page->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly), Qt::LeftButton);
    QTRY_VERIFY(!m_home->reminder());
    QTRY_VERIFY(!reminder);
    QTRY_VERIFY(!page);
}

void TestScheduleReminder::scheduleChangesMarkTheMenu()
{
    Ui::HomeWidget* ui = m_home->form();
    // Both calls pass event 0, so the flag alone decides which dot appears: false marks
    // schedule_L, true marks live_L. isHidden() looks at the label's own state, whatever its
    // parents are doing.
    m_home->onScheduleEvent(ZkScheduleEvent(0), false);
    QVERIFY(!ui->schedule_L->isHidden());
    QVERIFY(ui->live_L->isHidden());
    m_home->onScheduleEvent(ZkScheduleEvent(0), true);
    QVERIFY(!ui->live_L->isHidden());
    // The live mark is also stored per account, as the text 0 under the key followed by the
    // account number from initTestCase.
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::liveRedPoint() + QStringLiteral("21")), QStringLiteral("0"));
}

void TestScheduleReminder::detailsOpenInTheCompactWebWindow()
{
    ZkServerConfig config;
    config.text7 = ZkString("http://127.0.0.1:9/detail");
    static_cast<IKorvSDKCallbacks*>(adaptor())->onServerConfigChanged(config);
    m_home->scheduleMeetingNotification(reminderOf("s-9"));
    QPointer<ScheduleMeetingDialog> reminder = m_home->reminder();
    QTRY_VERIFY(reminder->isVisible());
    QTest::mouseClick(reminder->form()->detail_button, Qt::LeftButton);
    // Looked up among the home window's descendants and not through the reminder, which also
    // proves that the page belongs to that window.
    QPointer<H5LoadWidget> page = m_home->findChild<H5LoadWidget*>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QCOMPARE(page->size(), QSize(520, 310));
    // The view takes its address some time after the click, so the path is polled first. Once it
    // has arrived the query came with it, and the id can be read without waiting.
    QTRY_COMPARE(page->webView()->url().path(), QStringLiteral("/detail"));
    QCOMPARE(QUrlQuery(page->webView()->url()).queryItemValue(QStringLiteral("id")), QStringLiteral("s-9"));
    QVERIFY(!reminder->isVisible());

    // A meeting started from the page closes the page and ends the reminder.
    emit H5Manager::getInstance()->sigMeetingStart(QStringLiteral("90001"), QString());
    QTRY_VERIFY(!page);
    QTRY_VERIFY(!m_home->reminder());
}

void TestScheduleReminder::longTextsKeepToTheScreen_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("host");
    // Each row strains the layout differently. Ten characters repeated 26 times give 260 with
    // places to wrap, while 300 letters W in a row offer none.
    QTest::newRow("260 Latin characters in words") << QStringLiteral("Quarterly ").repeated(26) << QStringLiteral("Alice");
    QTest::newRow("300 Latin characters, no space") << QString(300, QLatin1Char('W')) << QStringLiteral("Alice");
    // The phrase has 8 characters, so 18 repeats give 144, which left() cuts to 140.
    QTest::newRow("140 CJK characters") << QStringLiteral("季度规划评审会议").repeated(18).left(140)
                                         << QStringLiteral("陈");
    QTest::newRow("a host's name of 600 characters") << QStringLiteral("Weekly sync")
                                                      << QStringLiteral("名").repeated(600);
}

void TestScheduleReminder::longTextsKeepToTheScreen()
{
    QFETCH(QString, title);
    QFETCH(QString, host);
    ZkScheduleMeetingInfo info = reminderOf("s-long");
    // The UTF-8 bytes stay in named arrays until the function ends, so the pointers given to
    // ZkString remain valid throughout the notification.
    const QByteArray titleBytes = title.toUtf8();
    const QByteArray hostBytes = host.toUtf8();
    info.text1 = ZkString(titleBytes.constData());
    info.text4 = ZkString(hostBytes.constData());
    m_home->scheduleMeetingNotification(info);
    ScheduleMeetingDialog* reminder = m_home->reminder();
    QVERIFY(reminder);
    QTRY_VERIFY(reminder->isVisible());
    // The first paint reaches the screen a moment after the show.
    QTRY_VERIFY(!reminder->screen()->grabWindow(reminder->winId()).isNull());
    const QRect screen = reminder->screen()->geometry();
    QVERIFY2(reminder->frameGeometry().width() <= screen.width(), qPrintable(QString::number(reminder->width())));
    // A dialog narrow enough for the screen can still lie partly outside it, so the whole frame is
    // checked as well; the message prints its position and size.
    QVERIFY2(screen.contains(reminder->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(reminder->x())
                                                                      .arg(reminder->y())
                                                                      .arg(reminder->width())
                                                                      .arg(reminder->height())));
    Ui::ScheduleMeetingDialog* ui = reminder->form();
    for (QWidget* button : {static_cast<QWidget*>(ui->join_button), static_cast<QWidget*>(ui->close_button)}) {
        // The button's rectangle in screen coordinates. It must lie inside both the screen and the
        // dialog, since either edge could cut the button off.
        const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
        QVERIFY2(screen.contains(onScreen) && reminder->geometry().contains(onScreen), qPrintable(button->objectName()));
        // What the window puts on the screen there is the button, drawn whole.
        const QRect inDialog(reminder->mapFromGlobal(onScreen.topLeft()), onScreen.size());
        // Captures the dialog as the screen shows it and cuts out the button. The cut uses widget
        // coordinates as pixel positions, which match at a scale factor of one.
        const QImage shown = reminder->screen()->grabWindow(reminder->winId()).toImage().copy(inDialog);
        // The same area is rendered afresh by the widget and compared pixel by pixel. Converting
        // both to RGB32 leaves alpha and storage format out of the comparison.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 reminder->grab(inDialog).toImage().convertToFormat(QImage::Format_RGB32));
    }
    // The labels keep inside the card and hold the person's whole text (clipped, not elided).
    for (QLabel* label : {ui->title_label, ui->host_label})
        QVERIFY(label->geometry().right() < ui->content_frame->width());
    QCOMPARE(ui->title_label->text(), title);
    QCOMPARE(ui->host_label->text(), QStringLiteral("发起人:") + host);
}

// The moc file is included after this because the Q_OBJECT class is declared in a source file;
// without it the class would lack its meta-object code.
ZK_TEST_MAIN(TestScheduleReminder)
#include "tst_schedulereminder.moc"
