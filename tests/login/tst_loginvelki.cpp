/*
 * Drives the Velki edition's sign-in window against a fake SDK and checks its pages, its enabled
 * buttons and the requests it sends. The edition is chosen and the fake installed once, before any
 * window exists; after that init() gives each test function or data row a fresh window over an
 * empty account store. A test fills the form and clicks, reads the recorded request, then has
 * _refuse() answer as the service would. That answer comes from another thread, so its effects are
 * awaited with the QTRY_ macros, while the effects of a click are checked at once.
 */
#include "app/ConfigurationManager.h"
#include "login/LoginAccountItemDelegate.h"
#include "login/LoginAccountStore.h"
#include "login/LoginWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// The Velki edition's sign-in pages: which fields allow a sign-in, what is
// sent, and which page a refusal returns to.
namespace {
// The slots are the keys under which the fake files the requests of the two sign-ins; the pages
// are indexes into the form's stackedWidget.
constexpr int kVelkiAccountSlot = 202;
constexpr int kVelkiVisitorSlot = 203;
constexpr int kVelkiPage = 11;
constexpr int kVelkiVisitorPage = 12;
} // namespace

class TestLoginVelki : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnItsOwnPage();
    void logoSitsAboveTheAccountField();
    void employeeNeedsTheOneTimeCode();
    void refusalsReturnToTheirPage_data();
    void refusalsReturnToTheirPage();
    void rememberedAccountsFillAndForget();
    void editionRefusalShowsItsTip();

private:
    void _refuse(int error);

    // One fake serves the whole run, so its recorded requests would add up from test to test if
    // init() did not clear them.
    FakeKorvSdk m_sdk;
    // Turns null by itself when the window is deleted, so a test may delete it and put another in
    // its place, and cleanup() still deletes the right one.
    QPointer<LoginWindow> m_window;
};

void TestLoginVelki::initTestCase()
{
    // Set before the configuration is first asked for here; the next line stops the run if the
    // edition did not take effect.
    qputenv("ZK_EDITION", "velki");
    QVERIFY(ConfigurationManager::getInstance()->isVelkiCustomized());
    // The fake has to be in place before init(), so that the adaptor starts up on it and not on
    // the real SDK.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestLoginVelki::init()
{
    m_sdk.clearRequests();
    // The store outlives a single test. It is emptied before the window is built, because a new
    // window fills its fields from the account remembered last.
    LoginAccountStore store;
    for (const auto& pair : store.load())
        store.remove(pair.first);
    m_window = new LoginWindow(LoginWindow::StartUp);
    m_window->show();
}

void TestLoginVelki::cleanup()
{
    delete m_window.data();
}

void TestLoginVelki::_refuse(int error)
{
    // The callback runs on a foreign thread, as the SDK's own would, and reports a logged-out
    // state with an empty account. Callers must let the event loop run before they look at the
    // form.
    m_sdk.fire(
        [error](IKorvSDKCallbacks& callbacks) {
            callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(error), ZkAccountInfo());
        },
        FakeKorvSdk::Thread::Foreign);
}

void TestLoginVelki::opensOnItsOwnPage()
{
    Ui::LoginWindow* ui = m_window->form();
    QCOMPARE(ui->stackedWidget->currentIndex(), kVelkiPage);
    QVERIFY(!ui->velki_login->isEnabled());
    QVERIFY(!ui->velki_vistor_login->isEnabled());
    QCOMPARE(ui->velki_pwd->echoMode(), QLineEdit::Password);
}

void TestLoginVelki::logoSitsAboveTheAccountField()
{
    Ui::LoginWindow* ui = m_window->form();
    // Positions are final only once the window has been laid out and exposed, so nothing is
    // measured before that.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The logo sits above the account field, not under it.
    QLabel* logo = nullptr;
    // The logo is recognised by its size alone, 115 by 38, among the direct children of the page.
    // Resizing it means changing the size here too.
    for (QLabel* label : ui->page_velki->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->size() == QSize(115, 38))
            logo = label;
    }
    QVERIFY(logo);
    // The field may sit in a nested container, so its top is mapped to the page. The logo is a
    // direct child, and its geometry is in page coordinates already.
    const int fieldTop = ui->velki_user->mapTo(ui->page_velki, QPoint(0, 0)).y();
    // QRect::bottom() is the last row inside the rectangle: a logo at y 10 and 38 high ends at 47,
    // so a field starting at 48 passes and one at 47 fails.
    QVERIFY2(logo->geometry().bottom() < fieldTop,
             qPrintable(QStringLiteral("%1 >= %2").arg(logo->geometry().bottom()).arg(fieldTop)));
}

void TestLoginVelki::employeeNeedsTheOneTimeCode()
{
    Ui::LoginWindow* ui = m_window->form();
    // The blanks around the three values are deliberate: the request checked below must carry them
    // trimmed.
    ui->velki_user->setEditText(QStringLiteral(" velki.staff "));
    ui->velki_pwd->setText(QStringLiteral("Velki-2024! "));
    QVERIFY(!ui->velki_login->isEnabled());
    ui->velki_damic_pwd_edit->setText(QStringLiteral(" 864209"));
    QVERIFY(ui->velki_login->isEnabled());
    // With nothing remembered, a typed account is remembered with its password.
    QVERIFY(ui->velki_checkbox->isChecked());
    QTest::mouseClick(ui->velki_login, Qt::LeftButton);
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));
    QCOMPARE(m_sdk.requests(kVelkiAccountSlot).size(), 1);
    // The whole list is compared, so the order account, password, one-time code matters as much as
    // the values.
    QCOMPARE(m_sdk.requests(kVelkiAccountSlot).first().arguments,
             (QVariantList{QByteArray("velki.staff"), QByteArray("Velki-2024!"), QByteArray("864209"),
                           QByteArray("false")}));
}

void TestLoginVelki::refusalsReturnToTheirPage_data()
{
    QTest::addColumn<bool>("visitor");
    QTest::newRow("employee") << false;
    QTest::newRow("visitor") << true;
}

void TestLoginVelki::refusalsReturnToTheirPage()
{
    QFETCH(bool, visitor);
    Ui::LoginWindow* ui = m_window->form();
    if (visitor) {
        QTest::mouseClick(ui->velki_login_vistor, Qt::LeftButton);
        QCOMPARE(ui->stackedWidget->currentIndex(), kVelkiVisitorPage);
        ui->velki_vistor_user->setText(QStringLiteral("velki.visitor"));
        // A visitor needs two fields only: the name alone keeps the button off, and the password
        // turns it on without any code.
        QVERIFY(!ui->velki_vistor_login->isEnabled());
        ui->velki_vistor_pwd->setText(QStringLiteral("Visit-2024!"));
        QVERIFY(ui->velki_vistor_login->isEnabled());
        QTest::mouseClick(ui->velki_vistor_login, Qt::LeftButton);
        QCOMPARE(m_sdk.requests(kVelkiVisitorSlot).size(), 1);
    } else {
        ui->velki_user->setEditText(QStringLiteral("velki.staff"));
        ui->velki_pwd->setText(QStringLiteral("wrong"));
        ui->velki_damic_pwd_edit->setText(QStringLiteral("000000"));
        QTest::mouseClick(ui->velki_login, Qt::LeftButton);
        QCOMPARE(m_sdk.requests(kVelkiAccountSlot).size(), 1);
    }
    // The click has already moved the window to the waiting page, so the return to page 11 or 12
    // below can only come from the refusal.
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));
    _refuse(2001);
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), visitor ? kVelkiVisitorPage : kVelkiPage);

    if (visitor) {
        // Back to the employee page: its return page follows, the visitor fields are cleared.
        QTest::mouseClick(ui->velki_vistor_back, Qt::LeftButton);
        QCOMPARE(ui->stackedWidget->currentIndex(), kVelkiPage);
        QVERIFY(ui->velki_vistor_user->text().isEmpty());
    }
}

void TestLoginVelki::rememberedAccountsFillAndForget()
{
    // The window from init() was built over an empty store. It is replaced after the two saves, so
    // that the new one loads both accounts and preselects the one saved last, velki.staff.
    delete m_window.data();
    LoginAccountStore store;
    QVERIFY(store.save(QStringLiteral("velki.other"), QStringLiteral("Other-1")));
    QVERIFY(store.save(QStringLiteral("velki.staff"), QStringLiteral("Velki-2024!")));
    m_window = new LoginWindow(LoginWindow::StartUp);
    m_window->show();
    Ui::LoginWindow* ui = m_window->form();
    QCOMPARE(ui->velki_user->currentText(), QStringLiteral("velki.staff"));
    QCOMPARE(ui->velki_pwd->text(), QStringLiteral("Velki-2024!"));

    // Another account never keeps this one's password; a remembered one brings its own.
    ui->velki_user->setEditText(QStringLiteral("velki.new"));
    QVERIFY(ui->velki_pwd->text().isEmpty());
    ui->velki_user->setEditText(QStringLiteral("velki.other"));
    QCOMPARE(ui->velki_pwd->text(), QStringLiteral("Other-1"));
    ui->velki_user->setEditText(QString());
    QVERIFY(ui->velki_pwd->text().isEmpty());
    QVERIFY(!ui->velki_login->isEnabled());

    // Emptying the password takes a refusal's text away.
    ui->velki_user->setEditText(QStringLiteral("velki.staff"));
    ui->velki_damic_pwd_edit->setText(QStringLiteral("000000"));
    QTest::mouseClick(ui->velki_login, Qt::LeftButton);
    _refuse(2001);
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), kVelkiPage);
    QTRY_VERIFY(ui->velki_error_label->isVisible());
    QVERIFY(ui->velki_error_label->height() > 0);
    // Another remembered account made current brings its password, takes the
    // refusal's text away and is remembered with its password again.
    ui->velki_checkbox->setChecked(false);
    ui->velki_user->setCurrentIndex(ui->velki_user->findText(QStringLiteral("velki.other")));
    QCOMPARE(ui->velki_pwd->text(), QStringLiteral("Other-1"));
    QVERIFY(ui->velki_error_label->isHidden());
    QCOMPARE(ui->velki_error_label->height(), 0);
    QVERIFY(ui->velki_checkbox->isChecked());
    ui->velki_user->setCurrentIndex(ui->velki_user->findText(QStringLiteral("velki.staff")));
    QTest::mouseClick(ui->velki_login, Qt::LeftButton);
    _refuse(2001);
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), kVelkiPage);
    QTRY_VERIFY(ui->velki_error_label->isVisible());
    ui->velki_pwd->clear();
    QVERIFY(ui->velki_error_label->isHidden());
    QCOMPARE(ui->velki_error_label->height(), 0);

    // The list's delete icon: a left press on it forgets the account, here and in the store.
    auto* delegate = qobject_cast<LoginAccountItemDelegate*>(ui->velki_user->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(ui->velki_user->count(), 2);
    const int row = ui->velki_user->findText(QStringLiteral("velki.other"));
    QVERIFY(row >= 0);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 32);
    const QModelIndex index = ui->velki_user->model()->index(row, 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300 - 22 + 6, 10 + 6), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QVERIFY(delegate->editorEvent(&press, ui->velki_user->model(), option, index));
    QCOMPARE(ui->velki_user->count(), 1);
    QCOMPARE(ui->velki_user->itemText(0), QStringLiteral("velki.staff"));
    // Typing the forgotten name again must bring no password, which shows that the window dropped
    // its own copy as well as the list entry.
    ui->velki_user->setEditText(QStringLiteral("velki.other"));
    QVERIFY(ui->velki_pwd->text().isEmpty());
    QStringList left;
    for (const auto& pair : store.load())
        left << pair.first;
    QCOMPARE(left, QStringList{QStringLiteral("velki.staff")});
}

void TestLoginVelki::editionRefusalShowsItsTip()
{
    Ui::LoginWindow* ui = m_window->form();
    // The edition's own refusal gets its tip line whichever tab lies behind the page.
    ui->account_verify_stackw->setCurrentIndex(1);
    ui->velki_user->setEditText(QStringLiteral("velki.staff"));
    ui->velki_pwd->setText(QStringLiteral("Velki-2024!"));
    ui->velki_damic_pwd_edit->setText(QStringLiteral("000000"));
    QTest::mouseClick(ui->velki_login, Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kVelkiAccountSlot).size(), 1);
    _refuse(3007);
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), kVelkiPage);
    // isHidden() reads the label's own flag, whatever its parents do. The height is checked as
    // well, because the label is collapsed to 0 while it has nothing to say.
    QVERIFY(!ui->velki_error_label->isHidden());
    QCOMPARE(ui->velki_error_label->height(), 14);
}

ZK_TEST_MAIN(TestLoginVelki)
#include "tst_loginvelki.moc"
