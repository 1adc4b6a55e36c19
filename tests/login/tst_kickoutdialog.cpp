/*
 * Runs the forced-offline notice as its callers do, through exec(), and checks the result each way
 * of closing it gives. Since exec() blocks, the click or key press is queued beforehand on a zero
 * timer and lands once the modal loop turns. The remaining tests look at the dialog without
 * running it: its form, its text for either cause and its style sheet. Child widgets are found by
 * object name, so renaming one in the form breaks these tests.
 */
#include "login/KickoutDialog.h"
#include "ui/framework/ImageButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <QtTest>

// The forced-offline notice: its text by cause, and what each of its buttons
// makes of a modal run.
class TestKickoutDialog : public QObject
{
    Q_OBJECT

private slots:
    void formTitleAndButtons();
    void textFollowsTheCause();
    void execResultByButton_data();
    void execResultByButton();
    void escapeEndsTheRunWithZero();
    void reusedAfterEveryRun();
    void styleSheetIsApplied();
};

namespace {

const QString kElsewhere = QString::fromUtf8(
    "您的账号在另一地点登录，您被迫下线，如果这不是您本人的操作，那么您的密码很可能已经泄露，建议您修改密码。");
const QString kAuthFail = QString::fromUtf8("您的登录认证已经失效，请重新登录");

QString message(const KickoutDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("label"))->text();
}

// Returns the common base class because the close button is an ImageButton, while callers need
// only text, size and click().
QAbstractButton* button(const KickoutDialog& dialog, const char* name)
{
    return dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Clicks the named button once the dialog's modal loop runs. A click that
// fails to end the run ends it with -1, so the test fails instead of hanging.
void clickWhenShown(KickoutDialog* dialog, const char* name)
{
    // The lambda keeps the bare name pointer, so the caller's string must live until exec() has
    // returned.
    QTimer::singleShot(0, dialog, [dialog, name]() {
        QVERIFY(dialog->isVisible());
        button(*dialog, name)->click();
        // With the dialog as context, the timer is dropped if the dialog is destroyed within the
        // two seconds.
        QTimer::singleShot(2000, dialog, [dialog]() {
            if (dialog->isVisible())
                dialog->done(-1);
        });
    });
}

} // namespace

void TestKickoutDialog::formTitleAndButtons()
{
    KickoutDialog dialog;
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QString::fromUtf8("下线通知"));
    QCOMPARE(button(dialog, "generalReLoginButton")->text(), QString::fromUtf8("重新登录"));
    QCOMPARE(button(dialog, "generalSnconflictOKButton")->text(), QString::fromUtf8("确认"));
    QVERIFY(qobject_cast<ImageButton*>(button(dialog, "closeButton")));
    QCOMPARE(button(dialog, "closeButton")->size(), QSize(24, 24));
    QCOMPARE(button(dialog, "generalReLoginButton")->size(), QSize(104, 35));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("label"))->wordWrap());
    QVERIFY(dialog.windowTitle().isEmpty());
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!dialog.isVisible());
}

void TestKickoutDialog::textFollowsTheCause()
{
    KickoutDialog dialog;
    // A new notice starts with the other-location text, before any cause is set.
    QCOMPARE(message(dialog), kElsewhere);

    dialog.setKickoutByAuthFail(true);
    QCOMPARE(message(dialog), kAuthFail);

    // Going back must restore the first text, so the setter has to handle false as well as true.
    dialog.setKickoutByAuthFail(false);
    QCOMPARE(message(dialog), kElsewhere);
}

void TestKickoutDialog::execResultByButton_data()
{
    QTest::addColumn<QByteArray>("buttonName");
    QTest::addColumn<int>("result");
    // Accepted is 1, and it alone asks for a new sign-in; confirming and closing both give 0, so a
    // caller cannot tell them apart.
    QTest::newRow("re-login") << QByteArray("generalReLoginButton") << int(QDialog::Accepted);
    QTest::newRow("confirm") << QByteArray("generalSnconflictOKButton") << 0;
    QTest::newRow("close") << QByteArray("closeButton") << 0;
}

void TestKickoutDialog::execResultByButton()
{
    QFETCH(QByteArray, buttonName);
    QFETCH(int, result);

    KickoutDialog dialog;
    // Must come before exec(), which does not return until the dialog closes. The local buttonName
    // keeps the characters alive for that long.
    clickWhenShown(&dialog, buttonName.constData());
    QCOMPARE(dialog.exec(), result);
    QVERIFY(!dialog.isVisible());
}

void TestKickoutDialog::escapeEndsTheRunWithZero()
{
    KickoutDialog dialog;
    // Escape is sent to the dialog itself and must count as closing, not as signing in again.
    QTimer::singleShot(0, &dialog, [&dialog]() { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), 0);
}

void TestKickoutDialog::reusedAfterEveryRun()
{
    // The login window keeps one notice for its whole life: a run that was
    // closed must not spoil the next one.
    KickoutDialog dialog;
    clickWhenShown(&dialog, "closeButton");
    QCOMPARE(dialog.exec(), 0);

    // The cause is changed while the notice is hidden between runs, and the text is still there
    // after the next run ends.
    dialog.setKickoutByAuthFail(true);
    clickWhenShown(&dialog, "generalReLoginButton");
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(message(dialog), kAuthFail);

    clickWhenShown(&dialog, "generalSnconflictOKButton");
    // A 0 right after an accepted run shows that the earlier 1 is not carried over.
    QCOMPARE(dialog.exec(), 0);
}

void TestKickoutDialog::styleSheetIsApplied()
{
    KickoutDialog dialog;
    QVERIFY(dialog.styleSheet().contains(QLatin1String("#generalReLoginButton")));

    // The close button takes its icon from the sheet once polished.
    auto* close = qobject_cast<ImageButton*>(button(dialog, "closeButton"));
    dialog.ensurePolished();
    close->ensurePolished();
    QCOMPARE(close->icon(), QStringLiteral(":/res/meeting/meeting_close.png"));
    // A path alone proves little: the picture must also load from the resources.
    QVERIFY(!QPixmap(close->icon()).isNull());
}

QTEST_MAIN(TestKickoutDialog)
#include "tst_kickoutdialog.moc"
