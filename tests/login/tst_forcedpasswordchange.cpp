#include "home/HomeWidget.h"
#include "login/LoginAccountStore.h"
#include "login/LoginWindow.h"
#include "login/RePasswordDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "ui_LoginWindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

HomeWidget* visibleHome()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* home = qobject_cast<HomeWidget*>(widget); home && home->isVisible())
            return home;
    }
    return nullptr;
}

// Answers the forced password change as the user would. The dialog runs
// modally inside the login window's handler, so it is answered from a timer
// that fires within that run.
class PasswordChanger : public QObject
{
public:
    explicit PasswordChanger(const QString& newPassword) : m_newPassword(newPassword)
    {
        connect(&m_poll, &QTimer::timeout, this, &PasswordChanger::_answer);
        m_poll.start(50);
    }

    int runs = 0;
    QString hint;
    // The dialog stayed open after the answer: the change was refused.
    QString refusal;

private:
    void _answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<RePasswordDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (dialog == m_answered) {
                // Left open, it would hold the test inside its run for good.
                if (++m_pollsSinceAnswer == kRefusedAfterPolls) {
                    for (const char* error : {"lb_err1", "lb_err2"}) {
                        auto* label = dialog->findChild<QLabel*>(QLatin1String(error));
                        if (label->isVisible())
                            refusal += label->text();
                    }
                    dialog->reject();
                }
                continue;
            }
            m_answered = dialog;
            m_pollsSinceAnswer = 0;
            ++runs;
            hint = dialog->findChild<QLabel*>(QStringLiteral("label_2"))->text();
            dialog->findChild<QLineEdit*>(QStringLiteral("le_newPassword"))->setText(m_newPassword);
            dialog->findChild<QLineEdit*>(QStringLiteral("le_checkPassword"))->setText(m_newPassword);
            dialog->findChild<QPushButton*>(QStringLiteral("bt_ok"))->click();
        }
    }

    static constexpr int kRefusedAfterPolls = 100;

    QString m_newPassword;
    QTimer m_poll;
    QPointer<RePasswordDialog> m_answered;
    int m_pollsSinceAnswer = 0;
};
} // namespace

// Accounts the stand-in service holds to a new password: one still on its
// initial password (signed in by password or by code), one whose password
// the rule in force refuses. Each signs in, is made to change the password,
// and reaches the home window with it.
class TestForcedPasswordChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void changedPasswordSignsIn_data();
    void changedPasswordSignsIn();

private:
    QString _sdkLog() const;

    QTemporaryDir m_logs;
};

void TestForcedPasswordChange::initTestCase()
{
    QVERIFY(m_logs.isValid());
    qputenv("ZK_EDITION", "public");
    qunsetenv("ZK_RTCSDK_SCENARIO");
    KorvSdkMetaTypes::registerAll();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logs.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestForcedPasswordChange::cleanupTestCase()
{
    adaptor()->shutdown();
}

void TestForcedPasswordChange::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<HomeWidget*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    adaptor()->logout();
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 5000);
}

QString TestForcedPasswordChange::_sdkLog() const
{
    QFile file(m_logs.filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestForcedPasswordChange::changedPasswordSignsIn_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("hint");

    const QString initialHint = QStringLiteral("请修改初始密码");
    QTest::newRow("initial password")
        << false << QStringLiteral("initial@mivolane.test") << QStringLiteral("Initial-2024!")
        << QStringLiteral("100060") << initialHint;
    QTest::newRow("password too weak")
        << false << QStringLiteral("weak@mivolane.test") << QStringLiteral("weakpass")
        << QStringLiteral("100061") << QStringLiteral("管理员提高了密码的安全强度，重置密码后，才能登录");
    // By text-message code the number names the account, and the code proves it.
    QTest::newRow("initial password, code sign-in")
        << true << QStringLiteral("13800000062") << QStringLiteral("246810") << QStringLiteral("100062")
        << initialHint;
}

void TestForcedPasswordChange::changedPasswordSignsIn()
{
    QFETCH(bool, byCode);
    QFETCH(QString, account);
    QFETCH(QString, secret);
    QFETCH(QString, userId);
    QFETCH(QString, hint);
    const QString newPassword = QStringLiteral("Changed-2024a");
    const QString changed = QStringLiteral("rtcsdk: changePassword result=0");
    const int changesBefore = _sdkLog().count(changed);

    PasswordChanger changer(newPassword);
    auto* login = new LoginWindow(LoginWindow::StartUp);
    login->show();
    Ui::LoginWindow* ui = login->form();
    ui->cb_remember_password->setChecked(true);
    ui->cb_auto_login->setChecked(false);
    if (byCode) {
        // The account tab's password goes to the change as the current one;
        // a remembered account's would refuse the new password as the old.
        ui->tv_password->clear();
        ui->bt_verify_login->click();
        ui->le_phone->setText(account);
        QSignalSpy codeAnswers(adaptor(), &KorvSdkAdaptor::sigVerifyCodeResult);
        ui->le_verify->findChild<QPushButton*>(QStringLiteral("bt_verify_send"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!codeAnswers.isEmpty(), 5000);
        QCOMPARE(codeAnswers.first().first().toInt(), 0);
        // The spy hears the answer where it is sent; the code tab once it is delivered here.
        QCoreApplication::processEvents();
        ui->le_verify->setText(secret);
    } else {
        ui->tv_account->setEditText(account);
        ui->tv_password->setText(secret);
    }
    QVERIFY(ui->bt_login->isEnabled());
    QTest::mouseClick(ui->bt_login, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(visibleHome() || !changer.refusal.isEmpty(), 15000);
    QCOMPARE(changer.refusal, QString());
    QCOMPARE(changer.runs, 1);
    QCOMPARE(changer.hint, hint);
    const QString log = _sdkLog();
    QCOMPARE(log.count(changed), changesBefore + 1);
    const QString accepted = QStringLiteral("rtcsdk: login accepted, userId=");
    QVERIFY(log.mid(log.lastIndexOf(accepted)).startsWith(accepted + userId));
    QVERIFY(!adaptor()->signedInAccount().mustChangePassword);
    // The client signed in again with the new password, and remembers that one.
    QString stored;
    for (const auto& remembered : LoginAccountStore().load()) {
        if (remembered.first == account)
            stored = remembered.second;
    }
    QCOMPARE(stored, newPassword);
}

ZK_TEST_MAIN(TestForcedPasswordChange)
#include "tst_forcedpasswordchange.moc"
