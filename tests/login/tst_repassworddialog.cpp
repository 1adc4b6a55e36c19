/*
 * Tests the dialog in which a user has to replace the password, together with the strength rule
 * behind it. The dialog tests mostly fill the two fields, confirm, and look at the error labels or
 * at the change request a fake SDK has recorded. _fireAnswer() sends a result back through the
 * adaptor, which the dialog turns into its sgPasswordChange report before it closes or stays open.
 * The adaptor's signed-in account is shared by all tests and decides the policy and some texts, so
 * its flags are reset before each one.
 */
#include "app/PasswordStrength.h"
#include "login/RePasswordDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Keys under which the fake records password changes and log lines; passwordsNeverReachTheLog
// reads the latter back.
constexpr int kChangePasswordSlot = 31;
constexpr int kLogSlot = 138;

// Both have at least 8 characters with upper case, lower case and a digit. The new one has no
// symbol, so it is strong only while the enterprise policy is off, as init() leaves it.
const char kCurrentPassword[] = "Old-Pass1";
const char kNewPassword[] = "NewPass2024";

// Finds a widget by type and object name. qFatal() ends the run when it is missing, so callers can
// use the pointer unchecked; QVERIFY does not fit here because it returns without a value.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the form", name);
    return widget;
}

QLineEdit* newField(QWidget* dialog)
{
    return child<QLineEdit>(dialog, "le_newPassword");
}

QLineEdit* checkField(QWidget* dialog)
{
    return child<QLineEdit>(dialog, "le_checkPassword");
}

QPushButton* okButton(QWidget* dialog)
{
    return child<QPushButton>(dialog, "bt_ok");
}

// Takes the errors about the new password itself, while a mismatch goes to checkError(). The tests
// read a hidden label as "no error".
QLabel* newError(QWidget* dialog)
{
    return child<QLabel>(dialog, "lb_err1");
}

QLabel* checkError(QWidget* dialog)
{
    return child<QLabel>(dialog, "lb_err2");
}

// Returned by reference, so a write changes the adaptor's own account and is seen by dialogs built
// afterwards.
KorvSdkSignedInAccount& signedIn()
{
    return KorvSdkAdaptor::getInstance()->signedInAccount();
}
} // namespace

// The forced password change: its checks, what it asks the SDK and how it
// reports the SDK's answer to the login window.
class TestRePasswordDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void strengthRule_data();
    void strengthRule();
    void buttonFollowsBothFields();
    void newPasswordRefusedInPlace_data();
    void newPasswordRefusedInPlace();
    void mismatchRefusedInPlace();
    void changeRequest_data();
    void changeRequest();
    void refusalKeepsDialogOpenAndReportsFailure();
    void successReportsAndAccepts();
    void returnRunsChangeAndEscapeIsIgnored();
    void switchesShowTheTypedText();
    void textsFollowTheAccountFlags();
    void passwordsNeverReachTheLog();

private:
    // The SDK answers on a thread of its own; `Calling` delivers at once.
    void _fireAnswer(int resultCode,
                     ZkTest::FakeKorvSdk::Thread thread = ZkTest::FakeKorvSdk::Thread::Foreign);
    void _typePair(QWidget* dialog, const QString& newPassword, const QString& confirmation);

    ZkTest::FakeKorvSdk m_sdk;
};

void TestRePasswordDialog::initTestCase()
{
    // The fake has to be in place before init(), so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// The fake is a member of the test object, while the adaptor is a singleton that does not belong
// to it; the pointer is taken back before the fake is destroyed.
void TestRePasswordDialog::cleanupTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

// The flags live in the adaptor and would carry over from a test that sets them, as
// textsFollowTheAccountFlags does with both. Clearing the requests lets each test count from zero.
void TestRePasswordDialog::init()
{
    m_sdk.clearRequests();
    signedIn().enterprisePasswordPolicy = false;
    signedIn().mustChangePassword = false;
}

// Sends the result of a password change: 0 for success, 1101 in these tests for a refusal. With
// the default foreign thread the caller has to wait with QTRY_COMPARE before checking the effect.
void TestRePasswordDialog::_fireAnswer(int resultCode, ZkTest::FakeKorvSdk::Thread thread)
{
    m_sdk.fire(
        [resultCode](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkBaseResult result;
            result.resultCode = resultCode;
            callbacks.onChangePasswordResult(result);
        },
        thread);
}

// setText() emits textChanged, so the button's state follows as it does for typing. It sends no
// focus or key events, so the check made on entering the confirmation field is not triggered.
void TestRePasswordDialog::_typePair(QWidget* dialog, const QString& newPassword, const QString& confirmation)
{
    newField(dialog)->setText(newPassword);
    checkField(dialog)->setText(confirmation);
}

// Rows stand on both sides of each limit: 8 characters pass and 7 fail, 64 pass (3 + 61) and 65
// fail (3 + 62). Upper case, lower case and digit are each left out once. With a symbol required a
// blank does not count as one, but a tab and a CJK character do.
void TestRePasswordDialog::strengthRule_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("symbolRequired");
    QTest::addColumn<bool>("strong");

    QTest::newRow("shortest") << QStringLiteral("Abcdef12") << false << true;
    QTest::newRow("seven") << QStringLiteral("Abcde12") << false << false;
    QTest::newRow("twenty, hint says 16") << QStringLiteral("Abcdefghijklmnopqr12") << false << true;
    QTest::newRow("sixty-four") << QStringLiteral("Ab1") + QString(61, QLatin1Char('x')) << false << true;
    QTest::newRow("sixty-five") << QStringLiteral("Ab1") + QString(62, QLatin1Char('x')) << false << false;
    QTest::newRow("no upper") << QStringLiteral("abcdef12") << false << false;
    QTest::newRow("no lower") << QStringLiteral("ABCDEF12") << false << false;
    QTest::newRow("no digit") << QStringLiteral("Abcdefgh") << false << false;
    QTest::newRow("blank allowed") << QStringLiteral("Abc def12") << false << true;
    QTest::newRow("symbol needed, none") << QStringLiteral("Abcdef12") << true << false;
    QTest::newRow("symbol needed, blank only") << QStringLiteral("Abc def12") << true << false;
    QTest::newRow("symbol needed, hash") << QStringLiteral("Abcdef1#") << true << true;
    QTest::newRow("symbol needed, tab") << QStringLiteral("Abcdef1\t") << true << true;
    QTest::newRow("symbol needed, CJK") << QStringLiteral("Abcdef1密") << true << true;
}

// Asks the rule directly, with the need for a symbol as a parameter. In the dialog that need
// follows enterprisePasswordPolicy, as newPasswordRefusedInPlace shows.
void TestRePasswordDialog::strengthRule()
{
    QFETCH(QString, password);
    QFETCH(bool, symbolRequired);
    QFETCH(bool, strong);
    QCOMPARE(PasswordStrength::isStrong(password, symbolRequired), strong);
}

void TestRePasswordDialog::buttonFollowsBothFields()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    QVERIFY(!okButton(&dialog)->isEnabled());
    newField(&dialog)->setText(QStringLiteral("x"));
    QVERIFY(!okButton(&dialog)->isEnabled());
    // Enabled whether or not the two texts match: the checks come on confirm.
    checkField(&dialog)->setText(QStringLiteral("y"));
    QVERIFY(okButton(&dialog)->isEnabled());
    newField(&dialog)->clear();
    QVERIFY(!okButton(&dialog)->isEnabled());
    // The dialog is not shown, so isVisible() would be false for every child. isHidden() turns
    // false once the label itself is told to show, which makes it the right question here.
    QVERIFY(newError(&dialog)->isHidden());
}

void TestRePasswordDialog::newPasswordRefusedInPlace_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("symbolPolicy");
    QTest::addColumn<QString>("error");

    // The current password meets the strength rule, so only the comparison with the old one can
    // refuse it.
    QTest::newRow("same as before") << QString::fromLatin1(kCurrentPassword) << false
                                    << QStringLiteral("您修改的密码与上次相同，请重新输入修改的密码");
    QTest::newRow("weak") << QStringLiteral("abc") << false
                          << QStringLiteral("密码必须由8~16位数字、大小写字母组成");
    // strengthRule_data accepts this same text when no symbol is needed, so the refusal comes from
    // the policy alone.
    QTest::newRow("symbol policy, blank is no symbol")
        << QStringLiteral("Abc def12") << true
        << QStringLiteral("密码必须由8-16位数字、大小写字母和字符组成");
}

void TestRePasswordDialog::newPasswordRefusedInPlace()
{
    QFETCH(QString, newPassword);
    QFETCH(bool, symbolPolicy);
    QFETCH(QString, error);
    // Set before the dialog is built, so it holds whenever the dialog reads the flag.
    signedIn().enterprisePasswordPolicy = symbolPolicy;
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);

    // Moving on to the confirmation shows the error at once.
    newField(&dialog)->setText(newPassword);
    // Sent by hand, because a dialog that is not shown cannot take the real focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(checkField(&dialog), &focusIn);
    QVERIFY(!newError(&dialog)->isHidden());
    QCOMPARE(newError(&dialog)->text(), error);

    // With equal texts the button is enabled and a mismatch is ruled out. Confirming repeats the
    // check, keeps the same error and sends nothing.
    checkField(&dialog)->setText(newPassword);
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    QVERIFY(m_sdk.requests(kChangePasswordSlot).isEmpty());
    QCOMPARE(newError(&dialog)->text(), error);
}

void TestRePasswordDialog::mismatchRefusedInPlace()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    // The texts differ in the last digit only. The first is strong, so its own label has to stay
    // hidden and only the second one shows an error.
    _typePair(&dialog, QString::fromLatin1(kNewPassword), QStringLiteral("NewPass2025"));
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    QVERIFY(m_sdk.requests(kChangePasswordSlot).isEmpty());
    QVERIFY(newError(&dialog)->isHidden());
    QVERIFY(!checkError(&dialog)->isHidden());
    QCOMPARE(checkError(&dialog)->text(), QStringLiteral("两次密码不一致，请检查后重新输入"));

    checkField(&dialog)->setText(QString::fromLatin1(kNewPassword));
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    // The next confirm also has to clear the old error; the refused attempt before it sent
    // nothing, hence one request in all.
    QVERIFY(checkError(&dialog)->isHidden());
    QCOMPARE(m_sdk.requests(kChangePasswordSlot).size(), 1);
}

// The expected arguments are account, current password, new password and verification code, in
// this order. Only one proof goes out: the code stays empty after a password sign-in, the current
// password after a sign-in by code.
void TestRePasswordDialog::changeRequest_data()
{
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QVariantList>("arguments");

    // A name outside ASCII shows that the account is passed on as UTF-8.
    const QByteArray account = QStringLiteral("张三@mivolane.test").toUtf8();
    QTest::newRow("account and password")
        << int(RePasswordDialog::LoginTypePassword)
        << QVariantList{account, QByteArray(kCurrentPassword), QByteArray(kNewPassword), QByteArray()};
    QTest::newRow("verification code")
        << int(RePasswordDialog::LoginTypeVerificationCode)
        << QVariantList{account, QByteArray(), QByteArray(kNewPassword), QByteArray("246810")};
}

void TestRePasswordDialog::changeRequest()
{
    QFETCH(int, loginType);
    QFETCH(QVariantList, arguments);
    // The dialog gets both the password and the code in either row, so the empty argument proves
    // that it chooses by login type and not by what is filled in.
    RePasswordDialog dialog(QStringLiteral("张三@mivolane.test"), QString::fromLatin1(kCurrentPassword),
                            QStringLiteral("246810"), RePasswordDialog::LoginType(loginType));
    _typePair(&dialog, QString::fromLatin1(kNewPassword), QString::fromLatin1(kNewPassword));
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);

    const QList<ZkTest::FakeKorvSdk::Request> sent = m_sdk.requests(kChangePasswordSlot);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().arguments, arguments);
    // The dialog does not wait visibly: the button stays usable.
    QVERIFY(okButton(&dialog)->isEnabled());
}

void TestRePasswordDialog::refusalKeepsDialogOpenAndReportsFailure()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    QSignalSpy reports(&dialog, &RePasswordDialog::sgPasswordChange);
    // open() returns at once, where exec() would block the test in a loop of its own. The dialog
    // has to be shown for isVisible() to tell whether it stayed open.
    dialog.open();
    _typePair(&dialog, QString::fromLatin1(kNewPassword), QString::fromLatin1(kNewPassword));
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);

    _fireAnswer(1101);
    QTRY_COMPARE(reports.size(), 1);
    // The report holds the outcome, the new password and the account, in this order.
    QCOMPARE(reports.first(),
             QVariantList({false, QString::fromLatin1(kNewPassword), QStringLiteral("alice")}));
    QVERIFY(dialog.isVisible());
    // Rejected is also the value of a dialog that has not been finished, so the visibility check
    // above is what proves it is still open.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(newField(&dialog)->text(), QString::fromLatin1(kNewPassword));

    // The user may try again.
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    QCOMPARE(m_sdk.requests(kChangePasswordSlot).size(), 2);
}

void TestRePasswordDialog::successReportsAndAccepts()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    QSignalSpy reports(&dialog, &RePasswordDialog::sgPasswordChange);
    dialog.open();
    _typePair(&dialog, QString::fromLatin1(kNewPassword), QString::fromLatin1(kNewPassword));
    // A second press sends a second request before the first answer.
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);

    // The result carries just a code here, nothing that names one of the two requests; the dialog
    // takes the first answer as its success.
    _fireAnswer(0);
    QTRY_COMPARE(reports.size(), 1);
    QCOMPARE(reports.first(),
             QVariantList({true, QString::fromLatin1(kNewPassword), QStringLiteral("alice")}));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The dialog answers every result while it exists: the second request's
    // refusal reaches the opener as well.
    _fireAnswer(1101, ZkTest::FakeKorvSdk::Thread::Calling);
    // Compared without waiting, because this answer was delivered before _fireAnswer() returned.
    // The closed dialog still exists as a local variable and so still reports.
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.last(),
             QVariantList({false, QString::fromLatin1(kNewPassword), QStringLiteral("alice")}));
}

void TestRePasswordDialog::returnRunsChangeAndEscapeIsIgnored()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    dialog.open();

    // A QDialog normally rejects itself on Escape; this one has to stay, as the change is not
    // optional.
    QTest::keyClick(newField(&dialog), Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    // With the confirmation empty the button is disabled, yet Return runs the checks.
    newField(&dialog)->setText(QString::fromLatin1(kNewPassword));
    QVERIFY(!okButton(&dialog)->isEnabled());
    QTest::keyClick(newField(&dialog), Qt::Key_Return);
    // An empty confirmation is treated as a mismatch, so the error appears at the second field and
    // no request is sent.
    QVERIFY(!checkError(&dialog)->isHidden());
    QVERIFY(m_sdk.requests(kChangePasswordSlot).isEmpty());

    checkField(&dialog)->setText(QString::fromLatin1(kNewPassword));
    QTest::keyClick(checkField(&dialog), Qt::Key_Return);
    QTest::keyClick(newField(&dialog), Qt::Key_Return);
    // Return works from either field, and an unanswered first request does not hold back the
    // second.
    QCOMPARE(m_sdk.requests(kChangePasswordSlot).size(), 2);
    QVERIFY(dialog.isVisible());
}

// Each switch acts on its own field alone, so the other field's mode is compared as well. The last
// click shows that a switch also hides the text again.
void TestRePasswordDialog::switchesShowTheTypedText()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    QCOMPARE(newField(&dialog)->echoMode(), QLineEdit::Password);
    QCOMPARE(checkField(&dialog)->echoMode(), QLineEdit::Password);

    child<QCheckBox>(&dialog, "cb_checkSwitch")->click();
    QCOMPARE(checkField(&dialog)->echoMode(), QLineEdit::Normal);
    QCOMPARE(newField(&dialog)->echoMode(), QLineEdit::Password);
    child<QCheckBox>(&dialog, "cb_newSwitch")->click();
    QCOMPARE(newField(&dialog)->echoMode(), QLineEdit::Normal);
    child<QCheckBox>(&dialog, "cb_checkSwitch")->click();
    QCOMPARE(checkField(&dialog)->echoMode(), QLineEdit::Password);
}

void TestRePasswordDialog::textsFollowTheAccountFlags()
{
    {
        // The inner block destroys this dialog before the flags change, so the second set of texts
        // belongs to a freshly built one.
        RePasswordDialog dialog(QStringLiteral("alice"), QString(), QString(),
                                RePasswordDialog::LoginTypePassword);
        QCOMPARE(child<QLabel>(&dialog, "label_5")->text(), QStringLiteral("• 包含数字、大小写字母"));
        QCOMPARE(child<QLabel>(&dialog, "label_2")->text(),
                 QStringLiteral("管理员提高了密码的安全强度，重置密码后，才能登录"));
    }
    // Both flags are set before construction, since the texts are compared right after it. The
    // policy adds the symbol to the hint, and the other flag swaps the reason given to the user.
    signedIn().enterprisePasswordPolicy = true;
    signedIn().mustChangePassword = true;
    RePasswordDialog dialog(QStringLiteral("alice"), QString(), QString(),
                            RePasswordDialog::LoginTypePassword);
    QCOMPARE(child<QLabel>(&dialog, "label_5")->text(), QStringLiteral("• 包含数字、大小写字母和符号"));
    QCOMPARE(child<QLabel>(&dialog, "label_2")->text(), QStringLiteral("请修改初始密码"));
}

void TestRePasswordDialog::passwordsNeverReachTheLog()
{
    RePasswordDialog dialog(QStringLiteral("alice"), QString::fromLatin1(kCurrentPassword), QString(),
                            RePasswordDialog::LoginTypePassword);
    QSignalSpy reports(&dialog, &RePasswordDialog::sgPasswordChange);
    dialog.open();
    _typePair(&dialog, QString::fromLatin1(kNewPassword), QString::fromLatin1(kNewPassword));
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    // One refusal and one success, so that both ways of handling an answer have run before the log
    // is read.
    _fireAnswer(1101);
    _fireAnswer(0);
    QTRY_COMPARE(reports.size(), 2);

    const QList<ZkTest::FakeKorvSdk::Request> lines = m_sdk.requests(kLogSlot);
    // Without any line the loop below would pass while checking nothing.
    QVERIFY(!lines.isEmpty());
    for (const ZkTest::FakeKorvSdk::Request& line : lines) {
        // value(0) gives an empty text for a line without arguments, where at(0) would stop on an
        // assertion in debug builds.
        const QByteArray text = line.arguments.value(0).toByteArray();
        QVERIFY2(!text.contains(kCurrentPassword) && !text.contains(kNewPassword), text.constData());
    }
}

ZK_TEST_MAIN(TestRePasswordDialog)
#include "tst_repassworddialog.moc"
