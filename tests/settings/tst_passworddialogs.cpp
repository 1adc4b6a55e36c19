/*
 * Drives both password change dialogs against a fake service, from typed text to the request sent
 * and the answer shown. A test opens a dialog, fills its fields through a common set of widget
 * pointers, clicks OK, reads the requests the fake recorded and then fires an answer back through
 * the adaptor. The adaptor is one shared object holding the signed-in account, so account,
 * password and policy are set anew before each test. Dialogs listen to the adaptor's answers even
 * when hidden, which is why each one is deleted before the next is opened.
 */
#include "app/ErrorCodeHelper.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/CommonSettingsPage.h"
#include "settings/PassWordDialog.h"
#include "settings/SimPlePasswordDialog.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "ui_CommonSettingsPage.h"
#include "ui_PassWordDialog.h"
#include "ui_SimPlePasswordDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The fake files its recorded requests under this number; counts and arguments of password changes
// are read through it.
constexpr int kChangePasswordSlot = 31;
const char kAccount[] = "demo@mivolane.test";
const char kSignedInPassword[] = "Demo-2024!";

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The widgets both dialogs share, under each form's names.
struct Form
{
    QLineEdit* current;
    QLineEdit* fresh;
    QLineEdit* verify;
    QLabel* currentError;
    QLabel* freshError;
    QLabel* verifyError;
    QPushButton* ok;
    QPushButton* close;
};

// The dialog must be one of the two classes: what is not the strong one is taken to be the simple
// one. The pointers belong to the dialog, so a Form must not be used after its dialog is deleted.
Form formOf(ZkPasswordChangeDialog* dialog)
{
    if (auto* strong = qobject_cast<PassWordDialog*>(dialog)) {
        Ui::PassWordDialog* ui = strong->form();
        // The values fill Form by position, so their order must follow its fields. Six of them
        // have just two types, and a swap within a type would still compile.
        return {ui->mainCurPasswordEntry, ui->mainNewPasswordEntry, ui->mainVerifyPasswordEntry,
                ui->labelCurPassword2,    ui->labelNewPassword2,    ui->labelVerifyPassword2,
                ui->generalChangepwdOKButton, ui->closeButton};
    }
    Ui::SimPlePasswordDialog* ui = qobject_cast<SimPlePasswordDialog*>(dialog)->form();
    return {ui->le_cur, ui->le_new, ui->le_ver, ui->lb_cur2, ui->lb_new2, ui->lb_ver2, ui->bt_ok, ui->bt_close};
}
} // namespace

// The two password change dialogs of the general page: their rules, the one
// request at a time they send and what a successful change leaves behind.
class TestPasswordDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void checksStopBadInput_data();
    void checksStopBadInput();
    void secondRequestWhilePending_data();
    void secondRequestWhilePending();
    void refusals_data();
    void refusals();
    void successReplacesThePassword_data();
    void successReplacesThePassword();
    void closedDialogStillTakesAnswers();
    void pageOpensTheDialogOfTheAccount();

private:
    // Creates the dialog without a parent, shows it and keeps it in m_dialog; the caller or
    // cleanup() has to delete it.
    ZkPasswordChangeDialog* _open(bool strong);
    void _answer(int code);

    FakeKorvSdk m_sdk;
    // Turns null when the dialog dies, whoever deletes it. Tests use that to see whether a closed
    // dialog survived.
    QPointer<ZkPasswordChangeDialog> m_dialog;
};

void TestPasswordDialogs::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    // The fake has to be in place before init(), so that the adaptor is set up on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 21);
}

void TestPasswordDialogs::init()
{
    m_sdk.clearRequests();
    // A reference to the adaptor's own record. A successful change overwrites the password there,
    // so without this reset a later test would start from the password an earlier one left.
    KorvSdkSignedInAccount& account = adaptor()->signedInAccount();
    account.account = QString::fromLatin1(kAccount);
    account.password = QString::fromLatin1(kSignedInPassword);
    account.enterprisePasswordPolicy = false;
}

void TestPasswordDialogs::cleanup()
{
    // Deleting null does nothing, so tests that already removed their dialog need no special case.
    delete m_dialog.data();
    // Deferred deletions wait for an event loop; asking for them by type carries them out now,
    // before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ZkPasswordChangeDialog* TestPasswordDialogs::_open(bool strong)
{
    if (strong)
        m_dialog = new PassWordDialog(nullptr);
    else
        m_dialog = new SimPlePasswordDialog(nullptr);
    m_dialog->show();
    return m_dialog;
}

// Plays the service's reply to a password change and returns once the adaptor has announced it, so
// callers can check the dialog straight away. No request needs to be pending.
void TestPasswordDialogs::_answer(int code)
{
    // Watches before the reply is fired, so the signal cannot slip by unseen.
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigPasswordChange);
    m_sdk.fire(
        [code](IKorvSDKCallbacks& callbacks) {
            ZkBaseResult result;
            result.resultCode = code;
            callbacks.onChangePasswordResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    // The reply comes from a foreign thread, so it may not have arrived when fire() returns. The
    // extra round of events below delivers what the signal itself may have queued.
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
}

void TestPasswordDialogs::rules_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("strongPlain");
    QTest::addColumn<bool>("strongEnterprise");
    QTest::addColumn<bool>("simple");

    const QString chinese = QString::fromUtf8("\xE5\xBC\xA0");
    // Eight units is the shortest length accepted, as the row with seven shows. Lacking a symbol,
    // this one fails only under the enterprise policy.
    QTest::newRow("cases and digit") << "abcDEF12" << true << false << true;
    QTest::newRow("with a listed symbol") << "abcDEF1!" << true << true << true;
    QTest::newRow("7 units") << "abcDE12" << false << false << false;
    // Three characters and 61 more make 64, the longest accepted; 62 more make 65 and fail all
    // three rules.
    QTest::newRow("64 units") << ("aB1" + QString(61, 'x')) << true << false << true;
    QTest::newRow("65 units") << ("aB1" + QString(62, 'x')) << false << false << false;
    // The blank counts towards the eight units, or the plain strong rule would refuse it. It does
    // not serve as the symbol the enterprise policy wants, and the simple rule does not allow it
    // at all.
    QTest::newRow("a blank is no symbol") << "abcD EF1" << true << false << false;
    QTest::newRow("a tab is a symbol") << "abcD\tEF1" << true << true << false;
    QTest::newRow("a CJK character is a symbol") << ("abcDEF1" + chinese) << true << true << false;
    // The symbol does not make up for the missing capital: all three rules refuse it.
    QTest::newRow("no upper case") << "abcdef1!" << false << false << false;
    // This row and the next are symbols to the strong rule but forbidden characters to the simple
    // one.
    QTest::newRow("a backslash") << "abcDEF1\\" << true << true << false;
    QTest::newRow("an angle bracket") << "abcDEF1<" << true << true << false;
}

void TestPasswordDialogs::rules()
{
    QFETCH(QString, password);
    QFETCH(bool, strongPlain);
    QFETCH(bool, strongEnterprise);
    QFETCH(bool, simple);

    // Bound to the live flag, which passwordCheckIsStrong() consults at each call: the same
    // password can give two answers below with nothing else changed.
    bool& enterprise = adaptor()->signedInAccount().enterprisePasswordPolicy;
    enterprise = false;
    QCOMPARE(PassWordDialog::passwordCheckIsStrong(password), strongPlain);
    QCOMPARE(ZkTools::isValidPassword(password), simple);
    enterprise = true;
    QCOMPARE(PassWordDialog::passwordCheckIsStrong(password), strongEnterprise);
    // The simple dialog ignores the enterprise: its rule alone enables OK.
    for (bool strong : {true, false}) {
        const Form form = formOf(_open(strong));
        form.current->setText(QStringLiteral("whatever"));
        form.fresh->setText(password);
        // A confirmation that does not match shows that OK depends on the new password's rule and
        // not on the two fields agreeing.
        form.verify->setText(QStringLiteral("differs"));
        QCOMPARE(form.ok->isEnabled(), strong ? strongEnterprise : simple);
        // Removed within the loop, since the next _open() points m_dialog elsewhere and cleanup()
        // would miss this dialog.
        delete m_dialog.data();
    }
}

void TestPasswordDialogs::checksStopBadInput_data()
{
    QTest::addColumn<bool>("strong");
    QTest::newRow("strong") << true;
    QTest::newRow("simple") << false;
}

void TestPasswordDialogs::checksStopBadInput()
{
    QFETCH(bool, strong);
    const Form form = formOf(_open(strong));
    // With all fields still empty there is nothing to send.
    QVERIFY(!form.ok->isEnabled());

    // OK enables before the confirmation matches; the click then stops at it.
    form.current->setText(QStringLiteral("anything"));
    form.fresh->setText(QStringLiteral("Fresh-2025a"));
    form.verify->setText(QStringLiteral("Fresh-2025b"));
    QVERIFY(form.ok->isEnabled());
    form.ok->click();
    QVERIFY(form.verifyError->isVisible());
    QCOMPARE(form.verifyError->text(), QStringLiteral("两次输入不一致，请检查后重新输入"));

    // The signed-in password again.
    form.fresh->setText(QString::fromLatin1(kSignedInPassword));
    // Both fields must agree here, or the click would stop at the mismatch and never reach the
    // comparison with the old password.
    form.verify->setText(QString::fromLatin1(kSignedInPassword));
    form.ok->click();
    QVERIFY(form.freshError->isVisible());
    QCOMPARE(form.freshError->text(), QStringLiteral("您修改的密码与上次相同，请重新输入修改的密码"));
    // Counts for both clicks so far: neither refused input reached the service.
    QVERIFY(m_sdk.requests(kChangePasswordSlot).isEmpty());

    // A wrong current password shows on leaving the field but the service decides.
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "_onLeCurEditingFinsh"));
    QVERIFY(form.currentError->isVisible());
    form.fresh->setText(QStringLiteral("Fresh-2025a"));
    form.verify->setText(QStringLiteral("Fresh-2025a"));
    form.ok->click();
    // The current password is still "anything", which is not the account's, and yet the request
    // goes out.
    QCOMPARE(m_sdk.requests(kChangePasswordSlot).size(), 1);
}

void TestPasswordDialogs::secondRequestWhilePending_data()
{
    checksStopBadInput_data();
}

void TestPasswordDialogs::secondRequestWhilePending()
{
    QFETCH(bool, strong);
    const Form form = formOf(_open(strong));
    form.current->setText(QString::fromLatin1(kSignedInPassword));
    form.fresh->setText(QStringLiteral("Fresh-2025a"));
    form.verify->setText(QStringLiteral("Fresh-2025a"));
    form.ok->click();
    QCOMPARE(m_sdk.requests(kChangePasswordSlot).size(), 1);
    const QVariantList arguments = m_sdk.requests(kChangePasswordSlot).first().arguments;
    // The request carries account, current password and new password in this order. value() yields
    // an empty variant for a missing entry, so a short list fails the comparison and does not
    // crash.
    QCOMPARE(arguments.value(0).toByteArray(), QByteArray(kAccount));
    QCOMPARE(arguments.value(1).toByteArray(), QByteArray(kSignedInPassword));
    QCOMPARE(arguments.value(2).toByteArray(), QByteArray("Fresh-2025a"));
    QCOMPARE(arguments.value(3).toByteArray(), QByteArray());

    // The button stays enabled while the request is pending: a second click sends
    // a second request, and each answer is handled as it arrives.
    QVERIFY(form.ok->isEnabled());
    form.ok->click();
    QCOMPARE(m_sdk.requests(kChangePasswordSlot).size(), 2);

    // One reply for each of the two requests. A refusal keeps the dialog open, and the second text
    // replaces the first in the same label.
    _answer(1000016);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(form.currentError->text(), ErrorCodeHelper::instance()->apiResponseDescription(1000016));
    _answer(1000017);
    QVERIFY(form.currentError->isVisible());
    QCOMPARE(form.currentError->text(), ErrorCodeHelper::instance()->apiResponseDescription(1000017));
}

void TestPasswordDialogs::refusals_data()
{
    QTest::addColumn<bool>("strong");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // Two codes have texts of their own; the others tried here, 20001 and 3, share the general one
    // about a wrong password.
    QTest::newRow("strong, too frequent") << true << 1000016 << QStringLiteral("您的操作过于频繁，请30分钟后再试");
    QTest::newRow("simple, too many wrong") << false << 1000017
                                            << QStringLiteral("密码输入错误次数过多，请30分钟后再试");
    QTest::newRow("strong, other") << true << 20001 << QStringLiteral("密码输入有误，请重新输入");
    QTest::newRow("simple, other") << false << 3 << QStringLiteral("密码输入有误，请重新输入");
}

void TestPasswordDialogs::refusals()
{
    QFETCH(bool, strong);
    QFETCH(int, code);
    QFETCH(QString, shown);
    const Form form = formOf(_open(strong));
    form.current->setText(QStringLiteral("Wrong-2024!"));
    form.fresh->setText(QStringLiteral("Fresh-2025a"));
    form.verify->setText(QStringLiteral("Fresh-2025a"));
    form.ok->click();
    _answer(code);
    QVERIFY(form.currentError->isVisible());
    QCOMPARE(form.currentError->text(), shown);
    // A refusal costs the user nothing: the new password stays typed in and the stored one is
    // untouched.
    QCOMPARE(form.fresh->text(), QStringLiteral("Fresh-2025a"));
    QCOMPARE(adaptor()->signedInAccount().password, QString::fromLatin1(kSignedInPassword));
}

void TestPasswordDialogs::successReplacesThePassword_data()
{
    QTest::addColumn<bool>("strong");
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("strong") << true << false;
    QTest::newRow("simple") << false << false;
    // Closing does not withdraw a request already sent, so its success must still take effect.
    QTest::newRow("closed while pending") << false << true;
}

void TestPasswordDialogs::successReplacesThePassword()
{
    QFETCH(bool, strong);
    QFETCH(bool, closedFirst);
    const Form form = formOf(_open(strong));
    QSignalSpy changed(m_dialog.data(), &ZkPasswordChangeDialog::sigPasswordChanged);
    form.current->setText(QString::fromLatin1(kSignedInPassword));
    form.fresh->setText(QStringLiteral("Fresh-2025a"));
    form.verify->setText(QStringLiteral("Fresh-2025a"));
    form.ok->click();
    if (closedFirst) {
        form.close->click();
        // Carries out a deletion that closing might have scheduled, so the check below would catch
        // a dialog that deletes itself on close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still here for the answer, hidden.
        QVERIFY(m_dialog);
        QVERIFY(!m_dialog->isVisible());
    }
    _answer(0);
    QCOMPARE(changed.count(), 1);
    // The signal hands on the account and the new password, and the adaptor's record already holds
    // that password too.
    QCOMPARE(changed.first().value(0).toString(), QString::fromLatin1(kAccount));
    QCOMPARE(changed.first().value(1).toString(), QStringLiteral("Fresh-2025a"));
    QCOMPARE(adaptor()->signedInAccount().password, QStringLiteral("Fresh-2025a"));
    QVERIFY(!m_dialog->isVisible());
    // Holds also for the row closed beforehand: the late success decides the result, not the
    // earlier close.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void TestPasswordDialogs::closedDialogStillTakesAnswers()
{
    for (bool strong : {true, false}) {
        const Form form = formOf(_open(strong));
        form.current->setText(QStringLiteral("typed"));
        form.fresh->setText(QStringLiteral("Fresh-2025a"));
        form.verify->setText(QStringLiteral("Fresh-2025a"));
        // OK was not clicked, so this dialog sent no request; the answer fired below reaches it
        // simply because it listens to the adaptor.
        QTest::keyClick(m_dialog, Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Its creator owns it: closed, it keeps its fields and hears every answer.
        QVERIFY(m_dialog);
        QCOMPARE(form.fresh->text(), QStringLiteral("Fresh-2025a"));
        _answer(1000017);
        QCOMPARE(form.currentError->text(), QStringLiteral("密码输入错误次数过多，请30分钟后再试"));
        delete m_dialog.data();
    }
}

void TestPasswordDialogs::pageOpensTheDialogOfTheAccount()
{
    adaptor()->signedInAccount().enterprisePasswordPolicy = true;
    auto* page = new CommonSettingsPage(nullptr);
    QSignalSpy changed(page, &CommonSettingsPage::sigPasswordChanged);
    page->showChangePwdDialog();
    PassWordDialog* strong = nullptr;
    // The page does not return the dialog it opens, so it is searched for by class among the
    // top-level windows. The visibility test passes over dialogs that are merely hidden.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<PassWordDialog*>(window); dialog && dialog->isVisible())
            strong = dialog;
    }
    QVERIFY(strong);
    strong->close();

    // The enterprise's answer decides the next click.
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigGetEnterpriseConfigResponse);
    // Reports the policy as switched off, again from a foreign thread; the click must wait until
    // the adaptor has taken this in, or the strong dialog would open again.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onGetEnterpriseConfigResult(false); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY(!answers.isEmpty());
    QCoreApplication::processEvents();
    page->form()->bt_change_pwd->click();
    SimPlePasswordDialog* simple = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<SimPlePasswordDialog*>(window); dialog && dialog->isVisible())
            simple = dialog;
    }
    QVERIFY(simple);
    // If a check fails early, cleanup() deletes the dialog; if it goes together with the page, the
    // pointer is null by then.
    m_dialog = simple;
    const Form form = formOf(simple);
    form.current->setText(QString::fromLatin1(kSignedInPassword));
    form.fresh->setText(QStringLiteral("Fresh-2025b"));
    form.verify->setText(QStringLiteral("Fresh-2025b"));
    form.ok->click();
    _answer(0);
    // The page passes the dialog's success on as one signal of its own, with the new password
    // again in second place.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().value(1).toString(), QStringLiteral("Fresh-2025b"));
    delete page;
}

QTEST_MAIN(TestPasswordDialogs)
#include "tst_passworddialogs.moc"
