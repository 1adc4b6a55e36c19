/*
 * Drives two dialogs through their widgets, as a user would, and reads the outcome back from
 * labels, signals and visibility. Child widgets are looked up by object name, so renaming one in a
 * dialog breaks the lookups here. Each test builds its own parentless dialog on the stack, so no
 * typed keys or texts carry over from one test to the next.
 */
#include "meeting/features/AudioModeDialog.h"
#include "meeting/features/DtmfDialog.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The audio-only notice and the keypad.
class TestAudioModeKeypad : public QObject
{
    Q_OBJECT

private slots:
    void noticeTexts_data();
    void noticeTexts();
    void noticeButtonsOnlyClose();
    void keysAreSentAndShownInOrder();
    void longRunsKeepTheLatestKeys();
    void resetEmptiesTheDisplay();
};

void TestAudioModeKeypad::noticeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString lifted = QStringLiteral("语音模式限制已解除，你可以开启摄像头");
    QTest::newRow("exceeded") << 1 << QStringLiteral("提示")
                              << QStringLiteral("会议室已超出通话时长上限，转为语音模式，可联系管理员处理");
    QTest::newRow("lifted") << 0 << QStringLiteral("退出语音模式") << lifted;
    // 7 matches neither of the types above and is cast to the enum unchecked, so this row pins the
    // fallback: it must give the same title and text as type 0.
    QTest::newRow("unknown as lifted") << 7 << QStringLiteral("退出语音模式") << lifted;
}

void TestAudioModeKeypad::noticeTexts()
{
    QFETCH(int, type);
    AudioModeDialog notice(nullptr);
    notice.setDialogType(AudioModeDialog::DialogType(type));
    QTEST(notice.findChild<QLabel*>(QStringLiteral("lb_title"))->text(), "title");
    QTEST(notice.findChild<QLabel*>(QStringLiteral("lb_des"))->text(), "text");
    // The getters must agree with what the labels show, so both are held against the same data
    // row.
    QTEST(notice.getCurrentTitle(), "title");
    QTEST(notice.getCurrentDesc(), "text");
}

void TestAudioModeKeypad::noticeButtonsOnlyClose()
{
    AudioModeDialog notice(nullptr);
    QVERIFY(notice.isModal());
    QCOMPARE(notice.size(), QSize(420, 146));
    for (const char* name : {"bt_confirm", "bt_close"}) {
        // The previous button has hidden the notice, so it is shown again for the second pass. The
        // spy is also new in each pass and counts from zero.
        notice.show();
        QSignalSpy finished(&notice, &QDialog::finished);
        notice.findChild<QPushButton*>(QLatin1String(name))->click();
        QVERIFY(!notice.isVisible());
        // The buttons hide the notice without emitting finished, so a caller cannot learn of the
        // closing through that signal.
        QCOMPARE(finished.count(), 0);
    }
}

void TestAudioModeKeypad::keysAreSentAndShownInOrder()
{
    DtmfDialog keypad(nullptr);
    keypad.show();
    QSignalSpy keys(&keypad, &DtmfDialog::sigDtmfDialogKeyChanged);
    for (const char* name : {"bt_key1", "bt_keystar", "bt_keypound"})
        QTest::mouseClick(keypad.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    QCOMPARE(keys.count(), 3);
    QCOMPARE(keys.at(0).at(0).toString(), QStringLiteral("1"));
    QCOMPARE(keys.at(1).at(0).toString(), QStringLiteral("*"));
    QCOMPARE(keys.at(2).at(0).toString(), QStringLiteral("#"));
    QCOMPARE(keypad.findChild<QLabel*>(QStringLiteral("lb_value"))->text(), QStringLiteral("1*#"));
    QCOMPARE(keypad.windowTitle(), QStringLiteral("键盘"));
}

void TestAudioModeKeypad::longRunsKeepTheLatestKeys()
{
    DtmfDialog keypad(nullptr);
    keypad.show();
    auto* display = keypad.findChild<QLabel*>(QStringLiteral("lb_value"));
    // The width is taken before any key is pressed, to prove later that 60 keys did not stretch
    // the label.
    const int width = display->width();
    QSignalSpy keys(&keypad, &DtmfDialog::sigDtmfDialogKeyChanged);
    // i % 10 runs through bt_key0 to bt_key9 six times, so the last three keys are 7, 8 and 9.
    for (int i = 0; i < 60; ++i)
        keypad.findChild<QPushButton*>(QStringLiteral("bt_key%1").arg(i % 10))->click();
    QCOMPARE(keys.count(), 60);
    QCOMPARE(display->width(), width);
    // U+2026 is the ellipsis. The label's own text is shortened at the front, so the oldest keys
    // go and the newest stay readable, while the signal has still reported all 60.
    QVERIFY(keypad.findChild<QLabel*>(QStringLiteral("lb_value"))->text().startsWith(QChar(0x2026)));
    QVERIFY(keypad.findChild<QLabel*>(QStringLiteral("lb_value"))->text().endsWith(QStringLiteral("789")));
}

void TestAudioModeKeypad::resetEmptiesTheDisplay()
{
    DtmfDialog keypad(nullptr);
    keypad.findChild<QPushButton*>(QStringLiteral("bt_key5"))->click();
    keypad.reset();
    QVERIFY(keypad.findChild<QLabel*>(QStringLiteral("lb_value"))->text().isEmpty());
}

ZK_TEST_MAIN(TestAudioModeKeypad)
#include "tst_audiomodekeypad.moc"
