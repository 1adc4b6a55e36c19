/*
 * Drives the invitation panel through setConfig and its copy buttons, and compares labels,
 * clipboard, signal and toast with fixed texts. The helper configure() fills in one sample room,
 * so the tests share the same link and numbers and vary the password. One test checks which rows
 * appear, one the complete invitation text, and one follows a click from the button to the
 * clipboard, the finished signal, the hidden panel and the toast.
 */
#include "meeting/features/InviteLink.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The invitation panel: what it shows of the meeting room and what its
// three buttons copy.
class TestInviteLink : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheConfig();
    void invitationText_data();
    void invitationText();
    void copyButtons_data();
    void copyButtons();
};

namespace {
// The order is user name, link, room number, password, dial-in, voice and other dial-in. All seven
// are strings, so a swapped pair would compile and show up just as a wrong label.
void configure(InviteLink& panel, const QString& password)
{
    panel.setConfig(QStringLiteral("Demo User"), QStringLiteral("https://meet.mivolane.test/j/90009?mt=8f3a"),
                    QStringLiteral("90009"), password, QStringLiteral("+861080000000,,90009#"),
                    QStringLiteral("90009#"), QStringLiteral("010-80000000 (90009)"));
}

// Gives null for an unknown name, and the tests use the result unchecked, so renaming a label in
// the panel crashes them instead of failing a comparison.
QLabel* label(InviteLink& panel, const char* name)
{
    return panel.findChild<QLabel*>(QLatin1String(name));
}
} // namespace

void TestInviteLink::rowsFollowTheConfig()
{
    InviteLink panel;
    QCOMPARE(panel.windowTitle(), QStringLiteral("邀请链接"));
    configure(panel, QStringLiteral("9009"));
    // A child widget reports itself visible only when its ancestors are shown too, so the panel
    // must be on screen before the rows are checked.
    panel.show();
    QCOMPARE(label(panel, "lb_name")->text(), QStringLiteral("Demo User的云会议室"));
    QCOMPARE(label(panel, "lb_link")->text(), QStringLiteral("https://meet.mivolane.test/j/90009?mt=8f3a"));
    QCOMPARE(label(panel, "lb_number")->text(), QStringLiteral("90009"));
    QCOMPARE(label(panel, "lb_password")->text(), QStringLiteral("9009"));
    QCOMPARE(label(panel, "lb_dialIn")->text(), QStringLiteral("+861080000000,,90009#"));
    QCOMPARE(label(panel, "lb_voice")->text(), QStringLiteral("90009#"));
    QCOMPARE(label(panel, "lb_otherDialIn")->text(), QStringLiteral("010-80000000 (90009)"));
    for (const char* name : {"lb_passwordCaption", "lb_password", "lb_dialIn", "lb_voice", "lb_otherDialIn"})
        QVERIFY2(label(panel, name)->isVisible(), name);

    // A room without password and dial-in shows no empty rows; names are plain text.
    panel.setConfig(QStringLiteral("<i>Ann</i>"), QStringLiteral("https://meet.mivolane.test/j/1"),
                    QStringLiteral("1"), QString(), QString(), QString(), QString());
    QCOMPARE(label(panel, "lb_name")->textFormat(), Qt::PlainText);
    QCOMPARE(label(panel, "lb_name")->text(), QStringLiteral("<i>Ann</i>的云会议室"));
    // The panel is still shown, so a row that is not visible here was hidden by the second
    // setConfig. Captions have to go together with their values.
    for (const char* name : {"lb_passwordCaption", "lb_password", "lb_dialInCaption", "lb_dialIn", "lb_voice",
                             "lb_otherDialIn"})
        QVERIFY2(!label(panel, name)->isVisible(), name);
    QVERIFY(label(panel, "lb_link")->isVisible());
}

void TestInviteLink::invitationText_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("text");
    // The comparison covers the whole text, so it also fixes the blank lines and the fact that the
    // dial-in numbers from configure() stay out of it.
    const QString common = QStringLiteral("Demo User的云会议室 邀请您参加视频会议\n"
                                          "\n"
                                          "客户端入会链接：\n"
                                          "https://meet.mivolane.test/j/90009?mt=8f3a\n"
                                          "\n"
                                          "硬件终端入会：\n"
                                          "拨打云会议室号：90009");
    // The password line brings its line break in front, so without a password the text ends right
    // after the room number, with no empty line left over.
    QTest::newRow("with password") << "9009" << common + QStringLiteral("\n入会密码：9009");
    QTest::newRow("without password") << "" << common;
}

void TestInviteLink::invitationText()
{
    QFETCH(QString, password);
    QFETCH(QString, text);
    InviteLink panel;
    configure(panel, password);
    QCOMPARE(panel.invitationText(), text);
}

void TestInviteLink::copyButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("toast");
    QTest::newRow("link") << "bt_copyLink" << "https://meet.mivolane.test/j/90009?mt=8f3a"
                          << "link" << "入会链接已复制到剪切板中";
    QTest::newRow("number") << "bt_copyNumber" << "90009" << "number" << "云会议号已复制到剪切板中";
    // An empty copied column stands for the panel's own invitation text, which copyButtons() fills
    // in before the click; its wording is checked by invitationText().
    QTest::newRow("invitation") << "bt_copyInvitation" << "" << "invitation" << "邀请信息已复制到剪切板中";
}

void TestInviteLink::copyButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, copied);
    QFETCH(QString, type);
    QFETCH(QString, toast);
    // Declared before the panel and so destroyed after it. In the other order the host would
    // delete its child panel, which lives on the stack.
    QWidget host;
    host.resize(600, 400);
    host.show();
    InviteLink panel(&host);
    configure(panel, QStringLiteral("9009"));
    panel.show();
    if (copied.isEmpty())
        copied = panel.invitationText();
    // Removes what an earlier row copied, so a button that copies nothing cannot pass on old text.
    QApplication::clipboard()->clear();
    QSignalSpy finished(&panel, &InviteLink::sigCopyFinished);
    QTest::mouseClick(panel.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), copied);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toString(), copied);
    QCOMPARE(finished.first().at(1).toString(), type);
    // The copy is confirmed, and the panel goes.
    QVERIFY(!panel.isVisible());
    // The toast is reached through the shared ZkToast instance and checked after the panel has
    // gone, so the confirmation must not vanish with the panel.
    ZkToastDialog* shown = ZkToast::instance()->currentToast();
    QVERIFY(shown);
    QCOMPARE(shown->label()->text(), toast);
}

// QTEST_MAIN creates the application object that the widgets and the clipboard need before the
// first test runs.
QTEST_MAIN(TestInviteLink)
#include "tst_invitelink.moc"
