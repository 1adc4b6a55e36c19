/*
 * Runs a real LoginWindow against a fake SDK and checks what the user sees and which SDK requests
 * go out. The fake is installed in the adaptor once for the run; init() then opens a new window on
 * the join page for each test and data row, and cleanup() deletes whatever windows were opened.
 * Tests fill in fields and click, then read the requests the fake recorded under a slot number.
 * SDK answers are fired from a foreign thread, so their effect is awaited with the QTRY macros or
 * a fixed wait.
 */
#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "home/HomeWidget.h"
#include "login/LoginWindow.h"
#include "login/joinmeetingwithurl.h"
#include "login/RegisterWithPhone.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"
#include "ui_RegisterWithPhone.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// The anonymous join page of a public deployment: the display-name filter,
// the join button's state, and the join through the phone registration
// window into the meeting.
namespace {
// The fake is asked for its recorded requests by these numbers, so they must agree with the
// numbers it records under.
constexpr int kMakeCallSlot = 51;
constexpr int kLogoutSlot = 25;
} // namespace

class TestLoginJoinPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void displayNameFilter_data();
    void displayNameFilter();
    void joinButtonNeedsBothFields();
    void signOutLinkShowsAndOnlySignsOut();
    void joinGoesThroughRegistrationIntoTheMeeting();
    void backFromRegistrationCancelsTheJoin();
    void chargedGuestMeetingEndOffersRegistration_data();
    void chargedGuestMeetingEndOffersRegistration();
    void guestRegistrationRefusalStaysInItsWindow();

private:
    // The adaptor is handed this object's address in initTestCase(), so all tests share one fake
    // and only its request list is emptied between them.
    FakeKorvSdk m_sdk;
    // Reads null once cleanup() has deleted the window, which it finds through the application's
    // widget list and not through this member.
    QPointer<LoginWindow> m_window;
};

// The edition is put into the environment before the configuration is asked for it, and the fake
// is installed before init(), so that the adaptor's start-up already talks to the fake.
void TestLoginJoinPage::initTestCase()
{
    qputenv("ZK_EDITION", "public");
    QVERIFY(ConfigurationManager::isPublicEdition());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// The request list is emptied before the window is built, so the exact counts in the tests start
// from zero. The buttons are checked with isHidden(), which tells whether the widget itself was
// hidden; isVisible() would also be false merely because a parent or its page is not shown.
void TestLoginJoinPage::init()
{
    m_sdk.clearRequests();
    m_window = new LoginWindow(LoginWindow::StartUp);
    m_window->show();
    // The sign-in page offers neither joining nor other sign-ins, in a public
    // deployment too; the join page is reached by its slot.
    QVERIFY(m_window->form()->bt_join_meeting->isHidden());
    QVERIFY(m_window->form()->bt_other_login->isHidden());
    QVERIFY(m_window->form()->bt_register->isHidden());
    m_window->onJoinMeetingChange();
    QCOMPARE(m_window->form()->stackedWidget->currentIndex(), int(LoginWindow::PageJoin));
}

// Runs after a failed test too, so a check that returned early leaves no window to the next one.
// The windows are collected first and deleted afterwards, because deleting changes the widget
// list. Deleting one window may take another along; its QPointer is then null, and deleting null
// does nothing.
void TestLoginJoinPage::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<RegisterWithPhone*>(widget)
            || qobject_cast<ZkMeetingWindow*>(widget) || qobject_cast<joinmeetingwithurl*>(widget)
            || qobject_cast<HomeWidget*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

// Each row gives the text entered, the text the field must hold afterwards and whether the error
// message appears. The values of a row must follow the order of the columns.
void TestLoginJoinPage::displayNameFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("error");

    QTest::newRow("plain name") << "Ann Lee" << "Ann Lee" << false;
    QTest::newRow("extra blanks kept as typed") << "  Ann   Lee " << "  Ann   Lee " << false;
    QTest::newRow("Chinese and full-width") << "李四（会议）" << "李四（会议）" << false;
    // The four bytes are one emoji, which a QString holds as two UTF-16 units; both must go. The
    // blanks on either side stay, so the kept text has two blanks in a row.
    QTest::newRow("emoji between two words") << QString::fromUtf8("Ann \xF0\x9F\x98\x80 Lee") << "Ann  Lee" << true;
    // Nothing is left of this name, which makes it the one row where the join button must stay
    // disabled.
    QTest::newRow("only emoji") << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x8E\x89") << "" << true;
    // The escape ends at the L, which is no hexadecimal digit, so the text is "Ann", one control
    // character and "Lee".
    QTest::newRow("control character") << QString::fromUtf8("Ann\x07Lee") << "AnnLee" << true;
}

// The number is filled in first, so that the button's state depends on the name alone. All results
// are read right after setText(), without waiting: the filter has to work within the text change
// itself.
void TestLoginJoinPage::displayNameFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, error);

    Ui::LoginWindow* ui = m_window->form();
    ui->tv_meeting_number->setText(QStringLiteral("90001"));
    ui->tv_display_name->setText(typed);
    QCOMPARE(ui->tv_display_name->text(), kept);
    QCOMPARE(ui->lb_joinmeeting_error->text(), error ? QStringLiteral("不支持输入表情和特殊符号") : QString());
    QCOMPARE(ui->bt_join_meeting_2->isEnabled(), !kept.isEmpty());
    // The message stays until the next edit that is accepted as it is.
    if (error && !kept.isEmpty()) {
        // For "AnnLee" this sets "AnnLeex", which passes unchanged and therefore clears the
        // message.
        ui->tv_display_name->setText(kept + QStringLiteral("x"));
        QVERIFY(ui->lb_joinmeeting_error->text().isEmpty());
    }
}

void TestLoginJoinPage::signOutLinkShowsAndOnlySignsOut()
{
    // The form's sign-out link stands on the join page; with no visitor
    // signed in, it signs out and the page stays.
    Ui::LoginWindow* ui = m_window->form();
    QVERIFY(ui->bt_qmb_logout->isVisible());
    // Filled in only so that the emptied field below proves the sign-out reset it.
    ui->tv_meeting_number->setText(QStringLiteral("90001"));
    QTest::mouseClick(ui->bt_qmb_logout, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kLogoutSlot).size(), 1);
    QVERIFY(ui->tv_meeting_number->text().isEmpty());
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageJoin));
}

// Takes away one field at a time: name empty, both filled, number empty. The name is cleared
// explicitly, so the test does not depend on what the form starts with.
void TestLoginJoinPage::joinButtonNeedsBothFields()
{
    Ui::LoginWindow* ui = m_window->form();
    ui->tv_display_name->clear();
    ui->tv_meeting_number->setText(QStringLiteral("90001"));
    QVERIFY(!ui->bt_join_meeting_2->isEnabled());
    ui->tv_display_name->setText(QStringLiteral("Ann"));
    QVERIFY(ui->bt_join_meeting_2->isEnabled());
    ui->tv_meeting_number->clear();
    QVERIFY(!ui->bt_join_meeting_2->isEnabled());
    // Foreign signs cannot be typed into the number, nor anything after a blank.
    QTest::keyClicks(ui->tv_meeting_number, QStringLiteral("9!0#"));
    QCOMPARE(ui->tv_meeting_number->text(), QStringLiteral("90#"));
    // Keys arrive one by one, so a refused one leaves the text so far as it is. Of "9!0#" only the
    // "!" was dropped; of "90 01" the blank is taken, and the 0 and 1 after it are refused.
    ui->tv_meeting_number->clear();
    QTest::keyClicks(ui->tv_meeting_number, QStringLiteral("90 01"));
    QCOMPARE(ui->tv_meeting_number->text(), QStringLiteral("90 "));
}

// Follows a join through its stages: the click opens the registration window and hides the login
// window, the sign-in and configuration reports trigger the call, and a repeated report must not
// trigger another.
void TestLoginJoinPage::joinGoesThroughRegistrationIntoTheMeeting()
{
    Ui::LoginWindow* ui = m_window->form();
    // The leading blank makes any trimming visible, since a trimmed number would reach the call as
    // "90001".
    ui->tv_meeting_number->setText(QStringLiteral(" 90001"));
    ui->tv_display_name->setText(QStringLiteral("Ann"));
    ui->cb_mic->setChecked(true);
    QTest::mouseClick(ui->bt_join_meeting_2, Qt::LeftButton);
    QPointer<RegisterWithPhone> registration = m_window->registerWithPhone();
    QVERIFY(registration);
    QVERIFY(registration->isVisible());
    QVERIFY(m_window->isHidden());

    // The registration window's verified sign-in, then the server configuration.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            // Both reports go out in one function, which fixes their order: signed in first,
            // configuration second.
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, ZkAccountInfo());
            callbacks.onServerConfigChanged(ZkServerConfig());
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    // A failed QTRY_COMPARE returns from the test, so first() is not reached with an empty list.
    const QVariantList call = m_sdk.requests(kMakeCallSlot).first().arguments;
    // The number goes as typed.
    QCOMPARE(call.first().toByteArray(), QByteArray(" 90001"));
    QVERIFY(m_window->meetingWindow());
    QVERIFY(m_window->isHidden());
    // A later report places no second call.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onServerConfigChanged(ZkServerConfig()); },
               FakeKorvSdk::Thread::Foreign);
    // That nothing happens cannot be awaited, because a QTRY check would pass at once. The fixed
    // wait gives the report time to arrive before the count is read again.
    QTest::qWait(100);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
}

void TestLoginJoinPage::backFromRegistrationCancelsTheJoin()
{
    Ui::LoginWindow* ui = m_window->form();
    ui->tv_meeting_number->setText(QStringLiteral("90001"));
    ui->tv_display_name->setText(QStringLiteral("Ann"));
    QTest::mouseClick(ui->bt_join_meeting_2, Qt::LeftButton);
    QPointer<RegisterWithPhone> registration = m_window->registerWithPhone();
    QVERIFY(registration);
    // The slot is called directly in place of a click on the back button. The registration window
    // may be deleted only once the event loop runs, hence the wait on the QPointer below.
    registration->on_back_button_clicked();
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(!registration);
    // Signed in some other way later, the window does not join the old number.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, ZkAccountInfo());
            callbacks.onServerConfigChanged(ZkServerConfig());
        },
        FakeKorvSdk::Thread::Foreign);
    QTest::qWait(200);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 0);
}

// The reason's prefix decides: both CHARGE rows lead to registration, whatever their number, and
// STATE does not.
void TestLoginJoinPage::chargedGuestMeetingEndOffersRegistration_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("registration");
    QTest::newRow("free minutes used up") << "CHARGE:628" << true;
    QTest::newRow("other charge limit") << "CHARGE:627" << true;
    QTest::newRow("ordinary end") << "STATE:200" << false;
}

void TestLoginJoinPage::chargedGuestMeetingEndOffersRegistration()
{
    QFETCH(QString, reason);
    QFETCH(bool, registration);
    // The guest has to be signed in before the meeting ends, as the offer is made to guests.
    // Hiding the window first gives the later visibility checks a meaning: in the ordinary case it
    // must have been shown again.
    KorvSdkAdaptor::getInstance()->anomousLogin("Guest");
    m_window->hide();
    m_window->onMeetingEnd(reason);
    // 25 is the value of kLogoutSlot; the guest is signed out once in every row.
    QTRY_COMPARE(m_sdk.requests(25).size(), 1);
    if (registration) {
        // The guest is offered an account of their own instead of the form.
        QVERIFY(m_window->joinMeetingWindow());
        QVERIFY(m_window->joinMeetingWindow()->hasResiterWithPhone());
        QVERIFY(m_window->isHidden());
    } else {
        QVERIFY(m_window->isVisible());
        QTRY_VERIFY(!m_window->joinMeetingWindow());
    }
}

void TestLoginJoinPage::guestRegistrationRefusalStaysInItsWindow()
{
    KorvSdkAdaptor::getInstance()->anomousLogin("Guest");
    m_window->hide();
    m_window->onMeetingEnd(QStringLiteral("CHARGE:628"));
    // The join window is tested first, so the second half is not called on null while it is still
    // missing.
    QTRY_VERIFY(m_window->joinMeetingWindow() && m_window->joinMeetingWindow()->hasResiterWithPhone());
    // The toast present before the refusal, if there is one, is remembered so that the last check
    // can tell a new one from it.
    QPointer<ZkToastDialog> before = ZkToast::instance()->currentToast();

    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkNewRegisterResult refusal;
            refusal.resultCode = 2032;
            callbacks.onRegisterNewUserError(refusal);
        },
        FakeKorvSdk::Thread::Foreign);
    // The registration window that asked shows the refusal; the hidden login
    // window raises no toast of its own over it.
    RegisterWithPhone* registration = nullptr;
    // The join window only tells that it has a registration window, so the window itself is looked
    // up among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<RegisterWithPhone*>(widget))
            registration = candidate;
    }
    QVERIFY(registration);
    // The expected text comes from the same helper by the same code, so the test does not depend
    // on its wording. Once it has appeared, the refusal has been handled and the toast can be
    // compared.
    QTRY_COMPARE(registration->form()->error_label->text(),
                 ErrorCodeHelper::instance()->apiResponseDescription(2032));
    QCOMPARE(ZkToast::instance()->currentToast(), before.data());
}

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it.
ZK_TEST_MAIN(TestLoginJoinPage)
#include "tst_loginjoinpage.moc"
