/*
 * Checks the incoming-invitation dialog and the meeting bubble from outside: widgets are found by
 * object name, clicked, and judged by signals, geometry, text and rendered pixels. Qt Test runs
 * the private slots in declaration order, and a slot with a _data partner runs once per row. The
 * dialog tests cover how long names are cut, that one invitation gets one answer, and that the
 * size stays fixed. The bubble tests cover its text, wrapping, hide timer and the button that
 * stops further prompts. Widgets are built afresh in every test.
 */
#include "meeting/features/InvitedCallingDialog.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The invitation that arrives during a meeting, and the meeting bubble.
class TestInvitedCalling : public QObject
{
    Q_OBJECT

private slots:
    void elidedLines_data();
    void elidedLines();
    void noWidthGivesNoText();
    void answers_data();
    void answers();
    void cancelledInvitationDeclinesNothing();
    void longNameKeepsTheDialog();
    void bubbleText();
    void bubbleWrapsToItsLabel();
    void bubbleHidesItself();
    void neverRemind();
};

// Rows give the line limit, the text, the expected row count and whether the text is cut. The
// label is 265 pixels wide, so with 12-pixel glyphs 22 fit on a line: 30 of them need two lines
// and stay whole, while 80 need more than two and are cut. The expected rows hold for glyphs 9 to
// 17 pixels wide, so a very different default font would break them.
void TestInvitedCalling::elidedLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("ellipsis");
    const QString one = QStringLiteral("张三");
    const QString two = QString(30, QChar(0x5F20));
    const QString three = QString(80, QChar(0x674E));
    QTest::newRow("no lines") << 0 << one << 0 << false;
    QTest::newRow("fits on one") << 2 << one << 1 << false;
    QTest::newRow("one line, cut") << 1 << three << 1 << true;
    QTest::newRow("two lines") << 2 << two << 2 << false;
    QTest::newRow("three lines' worth") << 2 << three << 2 << true;
}

void TestInvitedCalling::elidedLines()
{
    QFETCH(int, lines);
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(bool, ellipsis);
    QLabel label;
    label.setFixedWidth(265);
    const QString result = InvitedCallingDialog::elidedLineText(&label, lines, text);
    // Splitting an empty string gives a list with one empty part, so zero rows must be checked
    // before the split.
    if (rows == 0) {
        QVERIFY(result.isEmpty());
        return;
    }
    const QStringList parts = result.split(QLatin1Char('\n'));
    QCOMPARE(parts.size(), rows);
    const QFontMetrics metrics(label.font());
    for (const QString& part : parts)
        QVERIFY2(metrics.horizontalAdvance(part) <= 265, qPrintable(part));
    // Qt elides with the single ellipsis character when the font has it and with three dots
    // otherwise, so both forms count as cut.
    QCOMPARE(result.endsWith(QStringLiteral("...")) || result.endsWith(QChar(0x2026)), ellipsis);
    // Joining the rows without a separator has to give back the input, which shows that the line
    // break neither dropped nor repeated a character.
    if (!ellipsis)
        QCOMPARE(parts.join(QString()), text);
}

void TestInvitedCalling::noWidthGivesNoText()
{
    QLabel label;
    label.setFixedWidth(0);
    // Would never move on if it measured: nothing fits no width.
    QVERIFY(InvitedCallingDialog::elidedLineText(&label, 2, QStringLiteral("王五")).isEmpty());
}

// The first column holds the object name of the button to press; an empty one means closing the
// window without a button. Of the four ways just the accept button accepts, so closing the dialog
// counts as a refusal.
void TestInvitedCalling::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("accepts");
    QTest::addColumn<int>("rejects");
    QTest::newRow("accept") << QStringLiteral("btInviteAccept") << 1 << 0;
    QTest::newRow("decline") << QStringLiteral("btInviteDrop") << 0 << 1;
    QTest::newRow("cross") << QStringLiteral("buttonClose") << 0 << 1;
    QTest::newRow("window manager") << QString() << 0 << 1;
}

void TestInvitedCalling::answers()
{
    QFETCH(QString, how);
    InvitedCallingDialog dialog(nullptr);
    dialog.setInvitedName(QStringLiteral("<b>Bob</b>"));
    auto* name = dialog.findChild<QLabel*>(QStringLiteral("invitedCallName"));
    // Markup in the name has to appear as typed; under Qt's automatic format the label would show
    // a bold Bob without the tags.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("<b>Bob</b>"));
    QCOMPARE(dialog.size(), QSize(421, 246));
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    if (how.isEmpty())
        dialog.close();
    else
        dialog.findChild<QPushButton*>(how)->click();
    // Closing the answered dialog later declines nothing more.
    dialog.close();
    // QTEST compares with the named column of the current row. Counting after the second close
    // also catches an answer sent twice, such as a rejection following an acceptance.
    QTEST(accepted.count(), "accepts");
    QTEST(rejected.count(), "rejects");
}

void TestInvitedCalling::longNameKeepsTheDialog()
{
    // Four characters repeated 200 times make 800, far more than the dialog can show. It must keep
    // its 421 by 246 pixels and still show the start of the name.
    const QString caller = QStringLiteral("陈<i>").repeated(200);
    InvitedCallingDialog dialog(nullptr);
    dialog.setInvitedName(caller);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(421, 246));
    auto* name = dialog.findChild<QLabel*>(QStringLiteral("invitedCallName"));
    QVERIFY(name->text().startsWith(caller.left(4)));
    QVERIFY(name->toolTip().isEmpty());
    for (const char* button : {"btInviteAccept", "btInviteDrop"}) {
        auto* widget = dialog.findChild<QPushButton*>(QLatin1String(button));
        // mapTo turns the button's top left corner into dialog coordinates, so a button pushed
        // even partly outside by the long name fails.
        QVERIFY2(dialog.rect().contains(QRect(widget->mapTo(&dialog, QPoint()), widget->size())), button);
    }
}

void TestInvitedCalling::cancelledInvitationDeclinesNothing()
{
    InvitedCallingDialog dialog(nullptr);
    dialog.setInvitedAvatar(QString());
    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // A plain close counts as a decline, as answers() checks, so the cancelled state has to be set
    // before the close to keep the rejected signal from being sent.
    dialog.setCancelled();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(rejected.count(), 0);
}

void TestInvitedCalling::bubbleText()
{
    ZkMeetingBubbleView bubble(nullptr);
    // %1 marks where the coloured count goes. The second call reuses the bubble with a text that
    // has no marker: there the count 3 is left out and the text stays as given.
    bubble.setupUi(3, QStringLiteral("有%1人发起了内容共享"), QStringLiteral("查看"));
    QVERIFY(bubble.findChild<QLabel*>(QStringLiteral("lb_tips"))->text().contains(QStringLiteral("<font color=#3876FF>3</font>")));
    QCOMPARE(bubble.findChild<QPushButton*>(QStringLiteral("btn_view"))->text(), QStringLiteral("查看"));
    bubble.setupUi(3, QStringLiteral("没有数字"), QStringLiteral("查看"));
    QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("lb_tips"))->text(), QStringLiteral("没有数字"));
}

void TestInvitedCalling::bubbleWrapsToItsLabel()
{
    QWidget meeting;
    meeting.resize(960, 628);
    // Owned by the meeting widget through its parent, so it needs no delete.
    auto* bubble = new ZkMeetingBubbleView(&meeting);
    bubble->setupUi(2, QString(60, QChar(0x4E2D)), QStringLiteral("查看"));
    meeting.show();
    bubble->show();
    QVERIFY(QTest::qWaitForWindowExposed(&meeting));
    // The bubble keeps its size; the text wraps to the label's width.
    QCOMPARE(bubble->size(), QSize(200, 80));
    QVERIFY(bubble->findChild<QLabel*>(QStringLiteral("lb_tips"))->text().contains(QLatin1String("<br/>")));
    // Its close cross shows on the white bubble.
    auto* cross = bubble->findChild<QPushButton*>(QStringLiteral("wrb_btn_close"));
    QVERIFY(cross && cross->isVisible());
    // A visible widget may still blend into its background, so the cross is rendered and pixels
    // with a grey value under 200 are counted. White is 255 and adds nothing.
    const QImage picture = bubble->grab(QRect(cross->mapTo(bubble, QPoint()), cross->size())).toImage();
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 200;
    QVERIFY2(dark >= 4, qPrintable(QString::number(dark)));
}

void TestInvitedCalling::bubbleHidesItself()
{
    ZkMeetingBubbleView bubble(nullptr);
    bubble.setAutoHiddenTimeout(20000);
    bubble.show();
    QVERIFY(bubble.hideTimer()->isActive());
    QCOMPARE(bubble.hideTimer()->interval(), 20000);
    bubble.hide();
    QVERIFY(!bubble.hideTimer()->isActive());

    // A second show starts the time again.
    bubble.setAutoHiddenTimeout(400);
    bubble.show();
    QTest::qWait(250);
    // The bubble is still visible, and Qt sends no show event for showing a visible widget, so a
    // timer started from the show event alone would not restart here.
    bubble.show();
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!bubble.isVisible(), 3000);
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));

    // Without a time it stays.
    bubble.setAutoHiddenTimeout(0);
    bubble.show();
    QVERIFY(!bubble.hideTimer()->isActive());
}

void TestInvitedCalling::neverRemind()
{
    ZkMeetingBubbleView bubble(nullptr);
    bubble.show();
    // isPromptVisible does not tell whether the bubble is on screen: it is false while the bubble
    // shows and true after the click that hides it.
    QVERIFY(!bubble.isPromptVisible());
    QSignalSpy never(&bubble, &ZkMeetingBubbleView::sigNeverPromptBtnClicked);
    bubble.findChild<QPushButton*>(QStringLiteral("btn_never_prompt"))->click();
    QVERIFY(bubble.isPromptVisible());
    QVERIFY(!bubble.isVisible());
    QCOMPARE(never.count(), 1);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
ZK_TEST_MAIN(TestInvitedCalling)
#include "tst_invitedcalling.moc"
