/*
 * Checks the dialog from the outside: tests build one on the stack, fill it through its setters
 * and then read the form's widgets, the emitted signals or the value of exec(). A button's sign
 * links these: it is fixed by the order of addButton, travels in clickedButton and comes back as
 * the dialog's result. A countdown button ends in the same path, by clicking itself. Dialogs that
 * are not shown are examined with isVisibleTo, which tells whether a widget would appear if its
 * dialog did. Tests that need time run an event loop through exec() or a spy's wait.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>
#include <QHBoxLayout>

namespace {

// Searches the whole widget tree, so it finds buttons whatever layout or page holds them. The
// tests index the list by order of addition, at(1) being the second button added; a change that
// reparents buttons could break that.
QList<ZkDialogButton*> buttonsOf(const ZkDialog& dialog)
{
    return dialog.findChildren<ZkDialogButton*>();
}

} // namespace

// QtTest runs the private slots in the order written here. A slot ending in _data is not a test:
// it fills the table for the slot of the same name, which then runs once for each row.
class TestZkDialog : public QObject
{
    Q_OBJECT

private slots:
    void buttonsCarrySignsAndExecReturnsThem_data();
    void buttonsCarrySignsAndExecReturnsThem();
    void closeButtonEndsExecWithZero();
    void bottomTypesOtherThanTheRowRefuseButtons_data();
    void bottomTypesOtherThanTheRowRefuseButtons();
    void countdownShowsSecondsAndClicksItself_data();
    void countdownShowsSecondsAndClicksItself();
    void restartedCountdownKeepsOneTimer();
    void checkBoxesReportTheirType_data();
    void checkBoxesReportTheirType();
    void setCheckBoxStateTouchesOnlyTheFormBoxes();
    void titleAndSeparator();
    void settersFillOnlyTheirContentType_data();
    void settersFillOnlyTheirContentType();
    void longNoticeHidesCloseButtonAndWrapsAtShow();
    void languageChangeBringsBackTheFormTexts();
    void callerTextIsPlainText();
};

void TestZkDialog::buttonsCarrySignsAndExecReturnsThem_data()
{
    QTest::addColumn<int>("pressed");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("third") << 2;
}

void TestZkDialog::buttonsCarrySignsAndExecReturnsThem()
{
    QFETCH(int, pressed);
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    // Signs are handed out from 0 in order of addition, whatever the colour: White, Blue and Red
    // here get 0, 1 and 2.
    dialog.addButton(QStringLiteral("取消"), ZkDialogButton::White);
    // The third argument is the number of countdown seconds, 0 here; the fourth is the width read
    // back below.
    dialog.addButton(QStringLiteral("确定"), ZkDialogButton::Blue, 0, 120);
    dialog.addButton(QStringLiteral("结束"), ZkDialogButton::Red);
    const QList<ZkDialogButton*> buttons = buttonsOf(dialog);
    QCOMPARE(buttons.size(), 3);
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(buttons.at(i)->sign(), i);
    QCOMPARE(buttons.at(1)->width(), 120);
    // Given no width, a button still has a minimum of 80 by 32.
    QCOMPARE(buttons.at(0)->minimumSize(), QSize(80, 32));

    QSignalSpy clicked(&dialog, &ZkDialog::clickedButton);
    // exec() blocks, so the click is queued beforehand; the zero timer fires once the dialog's own
    // loop runs.
    QTimer::singleShot(0, buttons.at(pressed), &QPushButton::click);
    // The sign becomes the result: pressing the third button returns 2. The first button returns
    // 0, which is a valid answer and not a sign of failure.
    QCOMPARE(dialog.exec(), pressed);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), pressed);
    QVERIFY(!dialog.isVisible());
}

void TestZkDialog::closeButtonEndsExecWithZero()
{
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    dialog.addButton(QStringLiteral("a"), ZkDialogButton::White);
    dialog.addButton(QStringLiteral("b"), ZkDialogButton::White);
    QSignalSpy closed(&dialog, &ZkDialog::sigCloseAction);
    QTimer::singleShot(0, dialog.form()->closeBtn, &QPushButton::click);
    // Zero is also the sign of the first button, here "a", so the result alone cannot tell a close
    // from that press. A caller who must know the difference has to listen to the signals.
    QCOMPARE(dialog.exec(), 0);
    QCOMPARE(closed.count(), 1);
}

void TestZkDialog::bottomTypesOtherThanTheRowRefuseButtons_data()
{
    QTest::addColumn<int>("bottomType");
    QTest::addColumn<int>("height");
    QTest::newRow("progress") << 1 << 46;
    // No bottom type of this test's tables has the value 5: the dialog keeps the 56 of the button
    // row, but takes no buttons.
    QTest::newRow("unknown") << 5 << 56;
}

void TestZkDialog::bottomTypesOtherThanTheRowRefuseButtons()
{
    QFETCH(int, bottomType);
    QFETCH(int, height);
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::DialogBottomType(bottomType));
    // Both overloads must refuse, the one that makes the button from a text and the one that takes
    // a finished button.
    dialog.addButton(QStringLiteral("确定"), ZkDialogButton::Blue);
    dialog.addButton(new ZkDialogButton(ZkDialogButton::White));
    QVERIFY(buttonsOf(dialog).isEmpty());
    QCOMPARE(dialog.form()->bottomStackedWidget->height(), height);

    // The ordinary row gives the reference height: 56, against 46 for the progress type.
    ZkDialog row(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    QCOMPARE(row.form()->bottomStackedWidget->height(), 56);
}

void TestZkDialog::countdownShowsSecondsAndClicksItself_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

void TestZkDialog::countdownShowsSecondsAndClicksItself()
{
    QFETCH(int, seconds);
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    dialog.addButton(QStringLiteral("取消"), ZkDialogButton::White);
    // The %1 in the title is a placeholder for the remaining seconds. They are passed as an
    // unsigned char, so a count above 255 would not fit.
    dialog.addButton(QStringLiteral("知道了（%1s）"), ZkDialogButton::Blue, static_cast<unsigned char>(seconds));
    ZkDialogButton* counting = buttonsOf(dialog).at(1);
    // The number is filled in as soon as the button is added, before the dialog is shown, so no
    // raw %1 reaches the screen.
    QCOMPARE(counting->text(), QStringLiteral("知道了（%1s）").arg(seconds));

    QSignalSpy clicked(&dialog, &ZkDialog::clickedButton);
    QElapsedTimer elapsed;
    elapsed.start();
    dialog.show();
    // Only a longer countdown has a step to watch: from two seconds the text must pass through 1s.
    // With one second the text starts there already.
    if (seconds > 1)
        QTRY_COMPARE_WITH_TIMEOUT(counting->text(), QStringLiteral("知道了（1s）"), 3000);
    // The limit leaves two seconds of slack: 3000 ms for one second, 4000 ms for two.
    QVERIFY(clicked.wait(seconds * 1000 + 2000));
    // Coarse timers may fire up to 5% early.
    QVERIFY(elapsed.elapsed() >= seconds * 900);
    QCOMPARE(clicked.count(), 1);
    // The counting button was added second, so its own click reports sign 1, as a user's click
    // would.
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QVERIFY(!counting->isCountingDown());
    QVERIFY(!dialog.isVisible());
    // The result is set even though the dialog was opened with show() and not with exec().
    QCOMPARE(dialog.result(), 1);
}

void TestZkDialog::restartedCountdownKeepsOneTimer()
{
    ZkDialogButton button(ZkDialogButton::Blue);
    // No dialog hands out a sign here, so one is set by hand; 4 shows that the signal carries the
    // button's own sign.
    button.setSign(4);
    button.setTitle(QStringLiteral("%1"));
    QSignalSpy clicked(&button, &ZkDialogButton::sigClicked);
    button.startCountdown(1);
    // Started again while the first countdown is still running.
    button.startCountdown(1);
    // Returns at the first click, about one second in. The next wait then outlasts another full
    // period of one second.
    QVERIFY(clicked.wait(3000));
    // A second timer left from the first start would click again.
    QVERIFY(!clicked.wait(1300));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 4);
    QVERIFY(!button.isCountingDown());
}

void TestZkDialog::checkBoxesReportTheirType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("type");
    // An added value of -1 marks a box that the form already has; other values are the type passed
    // to addCheckBox.
    QTest::newRow("camera") << "cb_camera_p4" << -1 << 0;
    QTest::newRow("mute") << "cb_mute_p4" << -1 << 1;
    // An added box is named after its type number, so type 2 is found as cb_2. The name is what
    // ties a box to its type.
    QTest::newRow("added 2") << "cb_2" << 2 << 2;
    QTest::newRow("added 3") << "cb_3" << 3 << 3;
}

void TestZkDialog::checkBoxesReportTheirType()
{
    QFETCH(QString, name);
    QFETCH(int, added);
    QFETCH(int, type);
    ZkDialog dialog(ZkDialog::ContentJoinOptions, ZkDialog::BottomButtons);
    dialog.addButton(QStringLiteral("确定"), ZkDialogButton::Blue);
    if (added >= 0)
        dialog.addCheckBox(QStringLiteral("本周不再提醒"), ZkDialog::CheckBoxType(added));
    auto* box = dialog.findChild<QCheckBox*>(name);
    QVERIFY(box);
    if (added >= 0) {
        // Added boxes sit at the left end of the button row.
        QCOMPARE(dialog.form()->bottonLayout->indexOf(box), 0);
        QCOMPARE(box->text(), QStringLiteral("本周不再提醒"));
    }
    QSignalSpy changed(&dialog, &ZkDialog::sigCheckBoxChange);
    box->setChecked(true);
    box->setChecked(false);
    // Both directions report, checking and unchecking, each with the new state as the second
    // argument.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<ZkDialog::CheckBoxType>(), ZkDialog::CheckBoxType(type));
    QCOMPARE(changed.at(0).at(1).toBool(), true);
    QCOMPARE(changed.at(1).at(1).toBool(), false);

    // Any other sender name reads as the camera box.
    box->setObjectName(QStringLiteral("renamed"));
    // The type is worked out from the sender's name at each toggle and not remembered from
    // addCheckBox. After the rename even the box added as type 3 reports the camera, so the names
    // must stay unchanged while the dialog lives.
    box->setChecked(true);
    QCOMPARE(changed.last().at(0).value<ZkDialog::CheckBoxType>(), ZkDialog::CheckBoxCamera);
}

void TestZkDialog::setCheckBoxStateTouchesOnlyTheFormBoxes()
{
    ZkDialog dialog(ZkDialog::ContentJoinOptions, ZkDialog::BottomButtons);
    dialog.addCheckBox(QStringLiteral("x"), ZkDialog::CheckBoxCustom1);
    dialog.setCheckBoxState(ZkDialog::CheckBoxCamera, true);
    dialog.setCheckBoxState(ZkDialog::CheckBoxMute, true);
    // For an added box the call is accepted but has no effect: cb_2 stays unchecked below, while
    // the two boxes of the form follow.
    dialog.setCheckBoxState(ZkDialog::CheckBoxCustom1, true);
    QVERIFY(dialog.form()->cb_camera_p4->isChecked());
    QVERIFY(dialog.form()->cb_mute_p4->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("cb_2"))->isChecked());
}

void TestZkDialog::titleAndSeparator()
{
    ZkDialog plain(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    Ui_ZkDialog* ui = plain.form();
    QVERIFY(!ui->titleLabel->isVisibleTo(&plain));
    QVERIFY(!ui->lineWidget->isVisibleTo(&plain));
    // Setting an empty title differs from setting none: the strip of lineWidget appears, while the
    // title label and the line stay hidden.
    plain.setTitle(QString());
    QVERIFY(!ui->titleLabel->isVisibleTo(&plain));
    QVERIFY(ui->lineWidget->isVisibleTo(&plain));
    QVERIFY(!ui->line->isVisibleTo(&plain));
    plain.setTitle(QStringLiteral("退出登录"));
    QVERIFY(ui->titleLabel->isVisibleTo(&plain));
    QCOMPARE(ui->titleLabel->text(), QStringLiteral("退出登录"));

    // The fourth argument asks for the separator: lineWidget is there before any title is set, and
    // the line shows once there is one.
    ZkDialog separated(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, true);
    QVERIFY(separated.form()->lineWidget->isVisibleTo(&separated));
    separated.setTitle(QStringLiteral("t"));
    QVERIFY(separated.form()->line->isVisibleTo(&separated));
}

void TestZkDialog::settersFillOnlyTheirContentType_data()
{
    QTest::addColumn<int>("contentType");
    QTest::addColumn<QString>("subTitleLabel");
    QTest::addColumn<QString>("messageLabel");
    // The last two columns name the labels that setSubTitle and setMessage may write to; an empty
    // name means that no label on that page takes the text.
    QTest::newRow("message") << 0 << "lb_subTitle_p1" << "lb_msg_p1";
    QTest::newRow("line edit") << 1 << "" << "";
    QTest::newRow("meeting in progress") << 2 << "lb_msg1_p3" << "lb_msg2_p3";
    QTest::newRow("join options") << 3 << "lb_subTitle_p4" << "";
    QTest::newRow("long notice") << 4 << "" << "lb_msg_p5";
}

void TestZkDialog::settersFillOnlyTheirContentType()
{
    QFETCH(int, contentType);
    QFETCH(QString, subTitleLabel);
    QFETCH(QString, messageLabel);
    ZkDialog dialog(ZkDialog::DialogContentType(contentType), ZkDialog::BottomButtons);
    // The content type serves directly as the page index, so type 2 opens page 2. Reordering the
    // form's pages would change what each type shows.
    QCOMPARE(dialog.form()->contentStackedWidget->currentIndex(), contentType);
    // Keeps the text of every label on all pages, not just the current one, so that a setter
    // writing to a foreign page is caught.
    QHash<QLabel*, QString> before;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        before.insert(label, label->text());

    dialog.setSubTitle(QStringLiteral("SUB"));
    dialog.setMessage(QStringLiteral("MSG"));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString name = label->objectName();
        // The test for an empty name keeps an unnamed label from matching a row that expects no
        // target.
        if (name == subTitleLabel && !name.isEmpty())
            QCOMPARE(label->text(), QStringLiteral("SUB"));
        else if (name == messageLabel && !name.isEmpty())
            QCOMPARE(label->text(), QStringLiteral("MSG"));
        else
            QCOMPARE(label->text(), before.value(label));
    }
    // On the message page the label follows its text: an empty message hides it again after it was
    // shown.
    if (contentType == 0) {
        QVERIFY(dialog.form()->lb_msg_p1->isVisibleTo(&dialog));
        dialog.setMessage(QString());
        QVERIFY(!dialog.form()->lb_msg_p1->isVisibleTo(&dialog));
    }
}

void TestZkDialog::longNoticeHidesCloseButtonAndWrapsAtShow()
{
    ZkDialog notice(ZkDialog::ContentLongNotice, ZkDialog::BottomButtons);
    QVERIFY(!notice.form()->closeBtn->isVisibleTo(&notice));
    ZkDialog message(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    QVERIFY(message.form()->closeBtn->isVisibleTo(&message));

    // Sixty times five characters less the last space: 299 characters without a line break.
    const QString longText = QStringLiteral("word ").repeated(60).trimmed();
    notice.setMessage(longText);
    notice.addButton(QStringLiteral("ok"), ZkDialogButton::Blue);
    notice.show();
    // The breaks are written into the text itself, so after show() the label no longer returns the
    // exact string given to setMessage.
    QVERIFY(notice.form()->lb_msg_p5->text().count(QLatin1Char('\n')) >= 1);
}

void TestZkDialog::languageChangeBringsBackTheFormTexts()
{
    // The form's texts are set again: the caller's texts give way to them.
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    dialog.setTitle(QStringLiteral("退出登录"));
    dialog.setSubTitle(QStringLiteral("确定退出？"));
    dialog.setMessage(QStringLiteral("退出后需要重新登录"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the texts can be read on the next line without an event loop.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.form()->titleLabel->text(), QStringLiteral("TextLabel"));
    QCOMPARE(dialog.form()->lb_subTitle_p1->text(), QStringLiteral("这是一个大标题"));
    QCOMPARE(dialog.form()->lb_msg_p1->text(), QStringLiteral("这是说明文字-可以换行-也可以单独显示"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("青禾畅联"));

    ZkDialog conflict(ZkDialog::ContentMeetingInProgress, ZkDialog::BottomButtons);
    conflict.setSubTitle(QStringLiteral("会议号：123"));
    // A text that nobody sets through the dialog's setters must be restored as well.
    conflict.form()->lb_note_p3->setText(QStringLiteral("stale"));
    QCoreApplication::sendEvent(&conflict, &change);
    QCOMPARE(conflict.form()->lb_note_p3->text(), QStringLiteral("结束会议，进入新会议？"));
    // The number given with setSubTitle is gone and only the form's prefix is left. After a
    // language change the caller has to set its texts again.
    QCOMPARE(conflict.form()->lb_msg1_p3->text(), QStringLiteral("会议号："));
}

void TestZkDialog::callerTextIsPlainText()
{
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    // Looks like markup on purpose: a label left to detect the format itself would render the
    // tags.
    const QString name = QStringLiteral("<img src=x><b>Eve</b>");
    dialog.setTitle(name);
    dialog.setMessage(name);
    QCOMPARE(dialog.form()->titleLabel->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.form()->lb_msg_p1->textFormat(), Qt::PlainText);
    // The text is stored as given, not escaped; the plain format alone makes the tags show as
    // characters.
    QCOMPARE(dialog.form()->lb_msg_p1->text(), name);
}

ZK_TEST_MAIN(TestZkDialog)
#include "tst_zkdialog.moc"
