/*
 * Covers the host's list of raised hands and the dialog that asks a participant to unmute.
 * Requests and withdrawals enter the list through the same updateApplyData() call, told apart by
 * their kind and matched by participant id, and the tests read the outcome from the row widgets as
 * well as from the dialog's getters. The unmute dialog gets its request from loadMuteData(), which
 * also starts the countdown. Its ticks are made by calling onChangePrompt() directly, so a minute
 * passes without waiting.
 */
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/ApplyRequestDetailItem.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Builds a request with the name in Base64, which the rows decode again. The name is a QByteArray
// so that it can hold a zero byte, and a withdrawal differs only in its kind.
ApplySpeakInfo request(const QByteArray& name, const QString& id, const QString& time,
                       const QString& kind = QStringLiteral("requestSpeak"))
{
    ApplySpeakInfo info;
    info.name = QString::fromLatin1(name.toBase64());
    info.kind = kind;
    info.participantId = id;
    info.requestTime = time;
    return info;
}

// The rows of the list, top to bottom.
QList<QWidget*> rowsOf(const ApplyRequesetDetailDialog& dialog)
{
    QList<QWidget*> rows;
    // The rows are widgets set on the list items, so their text has to be read from the widgets
    // and not from the items.
    const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
    for (int i = 0; i < list->count(); ++i)
        rows << list->itemWidget(list->item(i));
    return rows;
}

QString labelOf(const QWidget* row, const char* name)
{
    return row->findChild<QLabel*>(QLatin1String(name))->text();
}

QStringList rowNames(const ApplyRequesetDetailDialog& dialog)
{
    QStringList names;
    // Each name alone in its row, as given.
    for (QWidget* row : rowsOf(dialog))
        names << labelOf(row, "lb_name");
    return names;
}
} // namespace

namespace {
// The prompt line and whether a countdown runs, read off the dialog's children.
QString promptOf(const MeetingMuteRequestDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("label"))->text();
}

bool countingIn(const MeetingMuteRequestDialog& dialog)
{
    // Looks at direct children only, so a timer deeper inside a child widget is not taken for the
    // countdown.
    for (const QTimer* timer : dialog.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive())
            return true;
    return false;
}
} // namespace

// The raise-hand list and the host's unmute request.
class TestSpeakingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void listOrdersByRequestTime_data();
    void listOrdersByRequestTime();
    void requestsAndWithdrawals();
    void rowsShowNamesAsText();
    void clearKeepsTheTitle();
    void unmuteCountdown();
    void unmuteAnswerCarriesTheRequest();
};

void TestSpeakingDialogs::listOrdersByRequestTime_data()
{
    QTest::addColumn<QList<ApplySpeakInfo>>("requests");
    QTest::addColumn<QStringList>("order");
    // The later request arrives first, so a list that merely appended would fail. With equally
    // long times, text order and number order agree.
    QTest::newRow("same length") << QList<ApplySpeakInfo>{request("Carol", "c", "1700000300000"),
                                                           request("Bob", "b", "1700000100000")}
                                 << QStringList{"Bob", "Carol"};
    // Compared as text: "900" comes after the thirteen-digit time.
    QTest::newRow("compared as text")
        << QList<ApplySpeakInfo>{request("Zed", "z", "900"), request("Ann", "a", "1700000000000")}
        << QStringList{"Ann", "Zed"};
    // Equal times leave the participant id to decide: p1, p2, p3, although p2 arrived first.
    QTest::newRow("ties by participant")
        << QList<ApplySpeakInfo>{request("Second", "p2", "5000"), request("First", "p1", "5000"),
                                 request("Third", "p3", "5000")}
        << QStringList{"First", "Second", "Third"};
    // "1" sorts before "s", so "10" precedes "soon". Reading "soon" as the number 0 would put it
    // first instead.
    QTest::newRow("not a number sorts by its characters")
        << QList<ApplySpeakInfo>{request("Odd", "x", "soon"), request("Timed", "t", "10")}
        << QStringList{"Timed", "Odd"};
}

void TestSpeakingDialogs::listOrdersByRequestTime()
{
    QFETCH(QList<ApplySpeakInfo>, requests);
    QFETCH(QStringList, order);
    ApplyRequesetDetailDialog dialog;
    for (const ApplySpeakInfo& info : requests)
        dialog.updateApplyData(info);
    QCOMPARE(rowNames(dialog), order);
    // The title is the name in the top row, so it changes when an earlier request comes in.
    QCOMPARE(dialog.getApplySpeakTitle(), order.first());
    QCOMPARE(dialog.getApplySpeakCount(), order.size());
}

void TestSpeakingDialogs::requestsAndWithdrawals()
{
    ApplyRequesetDetailDialog dialog;
    QCOMPARE(dialog.size(), QSize(420, 460));
    dialog.updateApplyData(request("Bob", "b", "2000"));
    dialog.updateApplyData(request("Carol", "c", "3000"));
    // A second request of the same participant replaces the first.
    dialog.updateApplyData(request("Bobby", "b", "4000"));
    // Bobby's new time, 4000, puts him behind Carol's 3000. The replaced request from 2000 would
    // have stood first.
    QCOMPARE(rowNames(dialog), (QStringList{"Carol", "Bobby"}));
    // The time is text holding milliseconds since the epoch. Both sides format it in local time,
    // so the check holds in any time zone.
    QCOMPARE(labelOf(rowsOf(dialog).first(), "lb_time"), QDateTime::fromMSecsSinceEpoch(3000).toString("hh:mm"));

    dialog.show();
    // Withdrawing somebody who never asked leaves the list as it is.
    dialog.updateApplyData(request("Nobody", "n", "1", QStringLiteral("cancelSpeak")));
    QCOMPARE(dialog.getApplySpeakCount(), 2);
    QVERIFY(dialog.isVisible());
    // Name and time are empty here: the participant id alone finds the row to remove.
    dialog.updateApplyData(request("", "c", "", QStringLiteral("cancelSpeak")));
    QCOMPARE(rowNames(dialog), QStringList{"Bobby"});
    QVERIFY(dialog.isVisible());
    // Taking out the last request also hides the dialog and empties the title, unlike clearData().
    dialog.updateApplyData(request("", "b", "", QStringLiteral("cancelSpeak")));
    QCOMPARE(dialog.getApplySpeakCount(), 0);
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.getApplySpeakTitle(), QString());
}

void TestSpeakingDialogs::rowsShowNamesAsText()
{
    ApplyRequesetDetailDialog dialog;
    // The length of 10 counts "Eve", the zero byte and "hidden". Without it the array would end at
    // the zero byte, and the test would not show that the row cuts the name there.
    dialog.updateApplyData(request(QByteArray("Eve\0hidden", 10), "e", "1"));
    dialog.updateApplyData(request("<b>Mallory</b>", "m", "2"));
    QCOMPARE(rowNames(dialog), (QStringList{"Eve", "<b>Mallory</b>"}));
    QLabel* name = rowsOf(dialog).at(1)->findChild<QLabel*>(QStringLiteral("lb_name"));
    // QLabel's default format guesses, and would draw this name in bold instead of showing its
    // tags.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    // Long names are cut to leave room for the time.
    dialog.updateApplyData(request(QByteArray(300, 'W'), "w", "3"));
    // The ellipsis is part of the label's text, not just painted. Time "3" sorts this row last, at
    // index 2.
    QVERIFY(rowNames(dialog).at(2).endsWith(QChar(0x2026)));
}

void TestSpeakingDialogs::clearKeepsTheTitle()
{
    ApplyRequesetDetailDialog dialog;
    dialog.updateApplyData(request("Bob", "b", "1"));
    dialog.clearData();
    QCOMPARE(dialog.getApplySpeakCount(), 0);
    // Rows and count go together, while the title keeps the name that was last on top.
    QCOMPARE(rowsOf(dialog).size(), 0);
    QCOMPARE(dialog.getApplySpeakTitle(), QStringLiteral("Bob"));
}

void TestSpeakingDialogs::unmuteCountdown()
{
    MeetingMuteRequestDialog dialog;
    QCOMPARE(dialog.size(), QSize(420, 148));
    QVERIFY(!countingIn(dialog));
    // Loading starts the countdown but does not open the dialog; showing it is left to the caller.
    dialog.loadMuteData({{QStringLiteral("meetingId"), QStringLiteral("m-1")}});
    QVERIFY(countingIn(dialog));
    QVERIFY(dialog.isHidden());
    dialog.show();
    const QString plain = promptOf(dialog);
    QCOMPARE(plain, QStringLiteral("主持人希望您解除静音"));
    // Counting from 60, 54 ticks leave 6 and the prompt is still plain. The 55th leaves 5, the
    // first value seen in the text.
    for (int i = 0; i < 54; ++i)
        dialog.onChangePrompt();
    QCOMPARE(promptOf(dialog), plain);
    dialog.onChangePrompt();
    QVERIFY(promptOf(dialog).contains(QStringLiteral("（5s）")));
    // A new request starts again at 60 with the plain prompt.
    dialog.loadMuteData({});
    QCOMPARE(promptOf(dialog), plain);
    for (int i = 0; i < 55; ++i)
        dialog.onChangePrompt();
    QVERIFY(promptOf(dialog).contains(QStringLiteral("（5s）")));
    // 55 and 5 ticks use up the 60 seconds of the second request.
    for (int i = 0; i < 5; ++i)
        dialog.onChangePrompt();
    // Another 60 ticks past the end must not bring anything back: the dialog is hidden, its timer
    // stopped and the prompt plain.
    for (int i = 0; i < 60; ++i)
        dialog.onChangePrompt();
    QVERIFY(dialog.isHidden());
    QVERIFY(!countingIn(dialog));
    QCOMPARE(promptOf(dialog), plain);
}

void TestSpeakingDialogs::unmuteAnswerCarriesTheRequest()
{
    MeetingMuteRequestDialog dialog;
    QSignalSpy unmute(&dialog, &MeetingMuteRequestDialog::sgUnmute);
    const QMap<QString, QVariant> data{{QStringLiteral("meetingId"), QStringLiteral("m-1")},
                                       {QStringLiteral("uri"), QStringLiteral("100001@mivolane.test")}};
    dialog.loadMuteData(data);
    dialog.show();
    // Cancelling only hides the dialog. No signal goes out, and the loaded request is kept for the
    // answer below.
    dialog.findChild<QPushButton*>(QStringLiteral("bt_cancel"))->click();
    QVERIFY(dialog.isHidden());
    QCOMPARE(unmute.count(), 0);
    // The countdown goes on behind the dismissed dialog.
    QVERIFY(countingIn(dialog));
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("bt_ok"))->click();
    QCOMPARE(unmute.count(), 1);
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // QMap type. The map must come back exactly as loaded, even after the earlier cancel.
    QCOMPARE((unmute.at(0).at(0).value<QMap<QString, QVariant>>()), data);
}

ZK_TEST_MAIN(TestSpeakingDialogs)
#include "tst_speakingdialogs.moc"
