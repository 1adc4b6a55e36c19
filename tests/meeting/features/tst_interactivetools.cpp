/*
 * Plays the meeting service and the user towards a MeetingControlManager and checks what it asks
 * the meeting window to do. A Tool describes an announcement, toolEvent turns it into the SDK
 * record, and Trace writes down the controller's signals in order. The user's side comes in
 * through calls for alert clicks, the hint button and closed windows; what goes back is read from
 * the fake SDK. The service host must be known before a page can open, so initTestCase sets it.
 * The text catalogue is one object for the whole run, so tests that write to it use type numbers
 * of their own.
 */
#include "meeting/features/BusinessTextHelper.h"
#include "meeting/features/MeetingControlManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Filed by the fake SDK when the user signs in; the arguments are the page address, then the
// questionnaire id.
constexpr int kSubmitSignSlot = 121;
// Filed when an announcement is reported; the arguments are a fixed event name, then the word for
// the kind of tool.
constexpr int kEventReportSlot = 137;
const char kMeeting[] = "meeting-7";
// Lies on the host that initTestCase announces. A page on another host is not opened.
const char kPage[] = "https://meet.mivolane.test/tools/sheet";
const char kResult[] = "https://meet.mivolane.test/tools/result";

// One announcement in readable terms. The defaults describe the start of a vote in the current
// meeting, so a test sets just the fields that matter to it.
struct Tool
{
    // In these tests 0 is a start, 1 a stop, 2 the publication of a result and 3 its withdrawal.
    int message = 0;
    // 1 is a sign-in, 2 a quiz, 3 a vote and 4 an evaluation. With 0 the type number decides: type
    // 0 is treated as a vote, type 2 as a sign-in.
    int kind = 0;
    bool countdown = false;
    // Also selects the wording: texts stored in the catalogue under this number are used for the
    // tool's alert.
    int typeNumber = 0;
    int seconds = 0;
    // Milliseconds since the epoch, unlike the countdown, which is in seconds; 0 means that no end
    // time is known.
    qint64 endTime = 0;
    // The text fields are plain pointers, so a test that builds its own strings must keep them
    // alive until the record is made.
    const char* page = kPage;
    const char* result = kResult;
    const char* questionnaire = "q-1";
    const char* meetingId = kMeeting;
    const char* marker = "";
};

} // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed before it
// and opened again. It allows a QVector<Tool> to be a column of test data.
Q_DECLARE_METATYPE(Tool)

namespace {
// The SDK record has numbered fields without telling names, so this is the one place that fixes
// which value goes where.
ZkInteractiveToolEvent toolEvent(const Tool& tool)
{
    ZkInteractiveToolEvent record;
    record.value1 = tool.message;
    record.value2 = tool.kind;
    record.flag = tool.countdown;
    record.value3 = tool.typeNumber;
    record.value4 = tool.seconds;
    record.value5 = tool.endTime;
    // The position carries the meaning: page, result page, questionnaire, meeting, marker.
    const char* texts[5] = {tool.page, tool.result, tool.questionnaire, tool.meetingId, tool.marker};
    for (int i = 0; i < 5; ++i)
        record.texts[i] = ZkString(texts[i]);
    return record;
}

// Everything the controller asks the meeting window to do, in order.
class Trace : public QObject
{
public:
    // Signals sent before the Trace exists are not recorded. Tests use this to leave out a start
    // they are not interested in.
    explicit Trace(MeetingControlManager* tools)
    {
        connect(tools, &MeetingControlManager::sigShowMeetingControlAlert, this,
                [this](const MeetingControlDialogInfo& info, QVector<MeetingControlBtn> buttons,
                       MeetingControlAlertType type) {
                    QStringList names;
                    for (const MeetingControlBtn& button : buttons)
                        names << button.text + QLatin1Char('/') + QString::number(button.style);
                    // Example: "alert:1:主持人发起签到：:签到/1" is alert type 1, the sub-title with its own
                    // full-width colon, then one button with style 1.
                    lines << QStringLiteral("alert:%1:%2:%3").arg(type).arg(info.subTitle, names.join(QLatin1Char(',')));
                    // The body text and title are not part of the line, so tests that need them
                    // look here.
                    lastAlert = info;
                });
        connect(tools, &MeetingControlManager::sigDeleteCloseAlert, this,
                [this](MeetingControlAlertType type) { lines << QStringLiteral("delete:%1").arg(type); });
        connect(tools, &MeetingControlManager::sigShowCommonHint, this, [this](const QString& hint, const QString& title) {
            lines << QStringLiteral("hint:%1|%2").arg(hint, title);
        });
        connect(tools, &MeetingControlManager::sigHideCommonHint, this, [this] { lines << QStringLiteral("hideHint"); });
        connect(tools, &MeetingControlManager::sigShowToastInfo, this,
                [this](const QString& text) { lines << QStringLiteral("toast:") + text; });
        connect(tools, &MeetingControlManager::sigShowQuizH5Window, this,
                [this](const QString& url, const QString& title, const QString& end) {
                    lines << QStringLiteral("page:%1:%2").arg(title, end);
                    // Addresses contain changing parts, so they are kept out of the lines, which
                    // are compared exactly.
                    urls << url;
                });
        connect(tools, &MeetingControlManager::sigCloseQuiz, this, [this] { lines << QStringLiteral("closeQuiz"); });
        connect(tools, &MeetingControlManager::sigTimerUpdateAlert, this,
                [this](const QString& text) { ticks << text; });
    }

    // Hands over the lines so far and empties the list, so the next comparison covers just what
    // follows. The addresses, ticks and last alert stay.
    QStringList take()
    {
        const QStringList taken = lines;
        lines.clear();
        return taken;
    }

    QStringList lines;
    QStringList urls;
    QStringList ticks;
    MeetingControlDialogInfo lastAlert;
};
} // namespace

// The interactive tools' text catalogue and controller: announcements into
// alerts, hints, pages and toasts, and the user's answers back.
class TestInteractiveTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void timeTexts_data();
    void timeTexts();
    void catalogueTexts();
    void catalogueLookups();
    void announcements_data();
    void announcements();
    void pageAddresses_data();
    void pageAddresses();
    void signInAnswers_data();
    void signInAnswers();
    void signInCountdown();
    void signInCountdownLeavesOtherAlertsAlone();
    void expiredSignInClosesTheShownAlert();
    void quizRoundTrip();
    void quizAlertOpensOnlyItsOwnPage();
    void voteWindowFeedback();
    void resultPublication();
    void coHostNotice();
    void serverWordingIsEscaped();

private:
    // Serves for stops as well as starts; the tool's message number decides which.
    void _start(MeetingControlManager& tools, const Tool& tool, bool onHold = false);

    FakeKorvSdk m_sdk;
};

void TestInteractiveTools::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Signals that cross threads are queued, and Qt can queue just those argument types it knows.
    // The co-host test depends on this.
    KorvSdkMetaTypes::registerAll();
    // The tool pages are the service's.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            // The host has to be known for kPage and kResult to count as pages of the service.
            ZkServerConfig config;
            config.webServerHost = ZkString("https://meet.mivolane.test");
            callbacks.onServerConfigChanged(config);
        },
        FakeKorvSdk::Thread::Calling);
    // Waits until the adaptor has taken the host over; a test started earlier would see its pages
    // refused.
    QTRY_VERIFY(KorvSdkAdaptor::getInstance()->isServicePage(QUrl(QString::fromLatin1(kPage))));
}

void TestInteractiveTools::init()
{
    // Runs before each data row, so the reports compared in announcements belong to that row
    // alone.
    m_sdk.clearRequests();
}

void TestInteractiveTools::_start(MeetingControlManager& tools, const Tool& tool, bool onHold)
{
    // The first argument tells a start from the rest: true for message 0, false for a stop.
    tools.handleSignatureWsMsg(tool.message == 0, toolEvent(tool), onHold, QString::fromLatin1(kMeeting));
}

// The full form keeps its hours, the countdown form drops them below one hour: 3599 is 59 * 60 +
// 59 and gives "59:59", while 3600 gives "01:00:00".
void TestInteractiveTools::timeTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("countdown");
    QTest::newRow("zero") << 0 << "00:00:00"
                          << "00:00";
    QTest::newRow("59") << 59 << "00:00:59"
                        << "00:59";
    QTest::newRow("60") << 60 << "00:01:00"
                        << "01:00";
    QTest::newRow("last without hours") << 3599 << "00:59:59"
                                        << "59:59";
    QTest::newRow("first hour") << 3600 << "01:00:00"
                                << "01:00:00";
    // 360000 / 3600 = 100: hours are not wrapped into days, and the field grows beyond two digits.
    QTest::newRow("three-digit hours") << 360000 << "100:00:00"
                                       << "100:00:00";
    // C++ division rounds towards zero, so -5 gives 0 hours, 0 minutes and a remainder of -5,
    // which already fills two places.
    QTest::newRow("negative keeps its sign") << -5 << "00:00:-5"
                                             << "00:-5";
}

void TestInteractiveTools::timeTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, full);
    QFETCH(QString, countdown);
    QCOMPARE(BusinessTextHelper::getMMSSFromSS(seconds), full);
    QCOMPARE(BusinessTextHelper::getTimeStrFromSeconds(seconds), countdown);
}

void TestInteractiveTools::catalogueTexts()
{
    BusinessTextHelper* texts = BusinessTextHelper::instance();
    QCOMPARE(BusinessTextHelper::instance(), texts);
    QCOMPARE(texts->getTextWithoutTime(QStringLiteral("no time here")), QStringLiteral("no time here"));
    // The result starts after the placeholder and the one character behind it, here the comma.
    QCOMPARE(texts->getTextWithoutTime(QStringLiteral("还有{0}，请签到")), QStringLiteral("请签到"));
    QCOMPARE(texts->getTextWithoutTime(QStringLiteral("ends {0}")), QString());
    // The text also ends at the next placeholder: behind the first {0} the space is dropped, and
    // "middle " remains.
    QCOMPARE(texts->getTextWithoutTime(QStringLiteral("a{0} middle {0}end")), QStringLiteral("middle "));
    // Each occurrence of the time is coloured, not just the first, and the whole is wrapped in a
    // paragraph.
    QCOMPARE(texts->getInformativeRichText(QStringLiteral("01:00 and 01:00"), QStringLiteral("01:00")),
             QStringLiteral("<p><font color=\"#3876FF\">01:00</font> and <font color=\"#3876FF\">01:00</font></p>"));
    // Local time of a known moment, as the end notices show it.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(1767225600).toLocalTime();
    // The expected value is computed in the machine's own time zone, so the test holds in any
    // zone.
    QCOMPARE(BusinessTextHelper::timestampSwitchTime(1767225600, QStringLiteral("HH:mm:ss")),
             local.toString(QStringLiteral("HH:mm:ss")));
}

void TestInteractiveTools::catalogueLookups()
{
    BusinessTextHelper* texts = BusinessTextHelper::instance();
    // Builds an answer of the service from a result code and pairs of text number and wording.
    // Code 0 is success.
    const auto info = [](int code, std::initializer_list<std::pair<int, const char*>> entries) {
        ZkInteractiveToolInfo record;
        record.value1 = code;
        record.copyWritings = ZkArray<ZkInteractiveToolCopyWritings>(int(entries.size()));
        int at = 0;
        for (const auto& entry : entries) {
            record.copyWritings.data[at].value = entry.first;
            record.copyWritings.data[at].text = ZkString(entry.second);
            ++at;
        }
        return record;
    };
    // Nothing is stored under type 41 yet, so the caller's fallback comes back. This relies on no
    // other test writing to 41.
    QCOMPARE(texts->getTextWith(41, 1, QStringLiteral("fallback")), QStringLiteral("fallback"));
    texts->writeDataFrom(info(0, {{1, "签到一"}, {2, ""}, {3, "first"}}), 41);
    // A second answer is merged into the first: it replaces text 3 and adds text 4, while texts 1
    // and 2 stay.
    texts->writeDataFrom(info(0, {{3, "second"}, {4, "四"}}), 41);
    // A failed answer changes nothing.
    texts->writeDataFrom(info(5, {{1, "broken"}}), 41);
    QCOMPARE(texts->getTextWith(41, 1, QStringLiteral("x")), QStringLiteral("签到一"));
    // An empty wording that was stored counts as found, so the fallback is not used for it.
    QCOMPARE(texts->getTextWith(41, 2, QStringLiteral("x")), QString());
    QCOMPARE(texts->getTextWith(41, 3, QStringLiteral("x")), QStringLiteral("second"));
    QCOMPARE(texts->getTextWith(41, 4, QStringLiteral("x")), QStringLiteral("四"));
    QCOMPARE(texts->getTextWith(42, 1, QStringLiteral("other type")), QStringLiteral("other type"));
    // A negative type is written signed and looked up unsigned: never found.
    texts->writeDataFrom(info(0, {{1, "negative"}}), -1);
    // Cast to unsigned, -1 becomes the largest unsigned value, which is a different key from the
    // -1 it was stored under.
    QCOMPARE(texts->getTextWith(static_cast<unsigned int>(-1), 1, QStringLiteral("x")), QStringLiteral("x"));
}

void TestInteractiveTools::announcements_data()
{
    // The tools are sent one after the other to the same controller, and the trace covers the
    // whole sequence.
    QTest::addColumn<QVector<Tool>>("sequence");
    // Applies to every tool of the row, the start as well as the stop.
    QTest::addColumn<bool>("onHold");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QList<int>>("statuses"); // quiz, evaluation, vote
    QTest::addColumn<QStringList>("reports");

    Tool signIn;
    signIn.kind = 1;
    signIn.typeNumber = 2;
    // The three statuses stay 0, since none of them stands for a sign-in.
    QTest::newRow("sign-in start") << QVector<Tool>{signIn} << false
                                   << QStringList{"hideHint", "closeQuiz", "delete:4",
                                                  "alert:1:主持人发起签到：:签到/1"}
                                   << QList<int>{0, 0, 0} << QStringList{"signIn"};
    Tool quiz;
    quiz.kind = 2;
    quiz.typeNumber = 3;
    QTest::newRow("quiz start") << QVector<Tool>{quiz} << false
                                << QStringList{"hideHint", "closeQuiz", "delete:1", "delete:1",
                                               "alert:4:主持人发起答题：:关闭/0,开始答题/1"}
                                << QList<int>{1, 0, 0} << QStringList{"answer"};
    Tool vote;
    vote.kind = 3;
    QTest::newRow("vote start") << QVector<Tool>{vote} << false
                                << QStringList{"hideHint", "closeQuiz", "delete:1",
                                               "alert:10:主持人发起投票：:关闭/0,开始投票/1"}
                                << QList<int>{0, 0, 1} << QStringList{"vote"};
    Tool evaluation;
    evaluation.kind = 4;
    evaluation.typeNumber = 1;
    QTest::newRow("evaluation start") << QVector<Tool>{evaluation} << false
                                      << QStringList{"hideHint", "closeQuiz", "closeQuiz",
                                                     "alert:7:主持人发起评价：:关闭/0,开始评价/1"}
                                      << QList<int>{0, 1, 0} << QStringList{"evaluation"};
    Tool kindZeroVote;
    // Leads to the same alert as kind 3, but without the "delete:1" before it.
    QTest::newRow("kind 0 type 0 is a vote") << QVector<Tool>{kindZeroVote} << false
                                             << QStringList{"hideHint", "closeQuiz",
                                                            "alert:10:主持人发起投票：:关闭/0,开始投票/1"}
                                             << QList<int>{0, 0, 1} << QStringList{"vote"};
    Tool foreign = quiz;
    foreign.meetingId = "another-meeting";
    // The meeting id is compared after the hint and the page have been cleared, so these two lines
    // appear although the start is then dropped, without an alert or a report.
    QTest::newRow("another meeting's start") << QVector<Tool>{foreign} << false
                                             << QStringList{"hideHint", "closeQuiz"} << QList<int>{0, 0, 0}
                                             << QStringList();
    Tool noMeeting = quiz;
    noMeeting.meetingId = "";
    QTest::newRow("start without meeting id") << QVector<Tool>{noMeeting} << false
                                              << QStringList{"hideHint", "closeQuiz"} << QList<int>{0, 0, 0}
                                              << QStringList();
    // On hold a start is ignored completely; not even the hint or an open page is touched.
    QTest::newRow("start on hold") << QVector<Tool>{quiz} << true << QStringList() << QList<int>{0, 0, 0}
                                   << QStringList();
    // Copied from the start so that kind, type and questionnaire match; a stop differs in its
    // message number and end time.
    Tool quizStop = quiz;
    quizStop.message = 1;
    quizStop.endTime = 1767225600000;
    const QString end = QDateTime::fromSecsSinceEpoch(1767225600).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    // The stop takes the quiz status from 1 back to 0 and is not reported; the single report
    // belongs to the start.
    QTest::newRow("quiz stop") << QVector<Tool>{quiz, quizStop} << false
                               << QStringList{"hideHint", "closeQuiz", "delete:1", "delete:1",
                                              "alert:4:主持人发起答题：:关闭/0,开始答题/1", "delete:1", "delete:1",
                                              "hideHint", "closeQuiz", "alert:5:答题已结束:知道了/1"}
                               << QList<int>{0, 0, 0} << QStringList{"answer"};
    // A stop is treated differently from a start here: windows are still cleared on hold, and just
    // the closing alert is left out.
    QTest::newRow("quiz stop on hold shows no notice")
        << QVector<Tool>{quiz, quizStop} << true << QStringList{"delete:1", "delete:1", "hideHint", "closeQuiz"}
        << QList<int>{0, 0, 0} << QStringList();
    Tool signInStop;
    signInStop.message = 1;
    signInStop.typeNumber = 2;
    signInStop.endTime = 1767225600000;
    QTest::newRow("sign-in stop (kind 0, type 2)") << QVector<Tool>{signInStop} << false
                                                   << QStringList{"delete:4", "hideHint", "alert:2:签到已结束：:关闭/1"}
                                                   << QList<int>{0, 0, 0} << QStringList();
    Tool evaluationStop = evaluation;
    evaluationStop.message = 1;
    QTest::newRow("evaluation stop without end time")
        << QVector<Tool>{evaluationStop} << false
        << QStringList{"delete:1", "closeQuiz", "hideHint", "alert:9:评价已结束:知道了/1"} << QList<int>{0, 0, 0}
        << QStringList();
    Tool foreignStop = quizStop;
    foreignStop.meetingId = "another-meeting";
    // A stop from another meeting closes the tool page and does nothing more.
    QTest::newRow("another meeting's stop") << QVector<Tool>{foreignStop} << false << QStringList{"closeQuiz"}
                                            << QList<int>{0, 0, 0} << QStringList();
    Tool second = vote;
    // The quiz status drops to 0 as the vote's rises to 1, so one tool at a time is marked as
    // running. Both starts are reported.
    QTest::newRow("a second start replaces the first")
        << QVector<Tool>{quiz, second} << false
        << QStringList{"hideHint", "closeQuiz", "delete:1", "delete:1", "alert:4:主持人发起答题：:关闭/0,开始答题/1",
                       "hideHint", "closeQuiz", "delete:1", "alert:10:主持人发起投票：:关闭/0,开始投票/1"}
        << QList<int>{0, 0, 1} << QStringList{"answer", "vote"};
}

void TestInteractiveTools::announcements()
{
    QFETCH(QVector<Tool>, sequence);
    QFETCH(bool, onHold);
    QFETCH(QStringList, trace);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, reports);
    MeetingControlManager tools;
    // Must exist before the first tool is sent, or the opening lines would be lost.
    Trace seen(&tools);
    for (const Tool& tool : sequence)
        _start(tools, tool, onHold);
    // Compares order as well as content: the old windows have to go before the new alert comes.
    QCOMPARE(seen.lines, trace);
    QCOMPARE((QList<int>{tools.quizStatus(), tools.evaluationStatus(), tools.voteStatus()}), statuses);
    QStringList sent;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(kEventReportSlot)) {
        QCOMPARE(request.arguments.at(0).toByteArray(), QByteArray("sta-msgCallback"));
        sent << QString::fromUtf8(request.arguments.at(1).toByteArray());
    }
    QCOMPARE(sent, reports);
    // The table has no column for body texts, so the rows concerned are recognised by their
    // closing alert.
    if (seen.lines.contains(QStringLiteral("alert:9:评价已结束:知道了/1")))
        QCOMPARE(seen.lastAlert.informativeText, QStringLiteral("主持人结束了评价"));
    if (seen.lines.contains(QStringLiteral("alert:2:签到已结束：:关闭/1"))) {
        const QString end =
            QDateTime::fromSecsSinceEpoch(1767225600).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
        QVERIFY2(seen.lastAlert.informativeText.contains(QStringLiteral("<font color=\"#3876FF\">%1</font>").arg(end)),
                 qPrintable(seen.lastAlert.informativeText));
    }
}

void TestInteractiveTools::pageAddresses_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("questionnaire");
    QTest::addColumn<bool>("vote");
    QTest::addColumn<bool>("countdown");
    QTest::addColumn<QString>("start"); // the address up to the page parameters; empty: no page
    // The expected address stops at "h=", because what follows is not the same in each run.
    QTest::newRow("quiz") << kPage << "q-1" << false << false << QString::fromLatin1(kPage) + "?questionnaireId=q-1&h=";
    // The id is put into the address without percent-encoding, so its "&" and "=" come through as
    // they are.
    QTest::newRow("id as it comes") << kPage << "q&x=1" << false << false
                                    << QString::fromLatin1(kPage) + "?questionnaireId=q&x=1&h=";
    QTest::newRow("vote without countdown") << kPage << "v-1" << true << false
                                            << QString::fromLatin1(kPage) + "?questionnaireId=v-1&h=";
    QTest::newRow("vote with countdown") << kPage << "v-1" << true << true
                                         << QString::fromLatin1(kPage) + "?questionnaireId=v-1&h=";
    QTest::newRow("foreign page gets no key") << "https://evil.test/tools/sheet" << "q-1" << false << false
                                              << QString();
}

void TestInteractiveTools::pageAddresses()
{
    QFETCH(QString, page);
    QFETCH(QString, questionnaire);
    QFETCH(bool, vote);
    QFETCH(bool, countdown);
    QFETCH(QString, start);
    MeetingControlManager tools;
    Trace seen(&tools);
    // Tool keeps plain pointers, so these two arrays have to live until the start has been sent.
    const QByteArray pageBytes = page.toUtf8();
    const QByteArray id = questionnaire.toUtf8();
    Tool tool;
    tool.kind = vote ? 3 : 2;
    tool.typeNumber = vote ? 0 : 3;
    tool.page = pageBytes.constData();
    tool.questionnaire = id.constData();
    tool.countdown = countdown;
    tool.seconds = 60;
    // Taken before the start, to serve as the lower limit for the end time computed inside it.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    _start(tools, tool);
    tools.meetingControlDialogClick(1, vote ? MeetingControlAlertVoteStarted : MeetingControlAlertQuizStarted);
    // quizStatus becomes 2 on the click for a vote as well, and even when the page is refused for
    // its host.
    QCOMPARE(tools.quizStatus(), 2);
    if (start.isEmpty()) {
        QVERIFY(seen.urls.isEmpty());
        return;
    }
    QCOMPARE(seen.urls.size(), 1);
    const QString url = seen.urls.first();
    QVERIFY2(url.startsWith(start), qPrintable(url));
    const QUrlQuery query{QUrl(url)};
    QCOMPARE(query.queryItemValue(QStringLiteral("deviceType")), QStringLiteral("5"));
    if (!vote) {
        QVERIFY(!query.hasQueryItem(QStringLiteral("localEndtime")));
    } else if (!countdown) {
        // This is 2^64 - 1, that is -1 read as an unsigned 64-bit number; a vote without a
        // countdown carries it in place of an end time.
        QCOMPARE(query.queryItemValue(QStringLiteral("localEndtime")), QStringLiteral("18446744073709551615"));
    } else {
        const qint64 end = query.queryItemValue(QStringLiteral("localEndtime")).toLongLong();
        // The end is the local clock plus 60 seconds, in milliseconds. The clock read before and
        // after the start encloses it, so a slow run does not break the check.
        QVERIFY(end >= (before + 60) * 1000);
        QVERIFY(end <= (QDateTime::currentSecsSinceEpoch() + 60) * 1000);
    }
}

void TestInteractiveTools::signInAnswers_data()
{
    // Outcome of the request itself. With anything but 0, as in the last row, the code is not
    // looked at and nothing is shown.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("trace");
    QTest::newRow("success") << 0 << "SUCCESS"
                             << QStringList{"delete:1", "hint:签到进行中 (已签到)|", "toast:签到成功"};
    // A repeated sign-in is treated as done: the alert goes and the hint says signed in, just as
    // on success. The toast alone differs.
    QTest::newRow("repeat") << 0 << "VOTE_REPEAT"
                            << QStringList{"delete:1", "hint:签到进行中 (已签到)|", "toast:您已重复签到"};
    // The hint gets a "签到" button, so the user can try again without a new announcement.
    QTest::newRow("invalid offers the sign-in again")
        << 0 << "VOTE_INVALID" << QStringList{"hint:签到进行中|签到", "toast:无效的签到，请稍后重试"};
    QTest::newRow("expired") << 0 << "VOTE_EXPIRED"
                             << QStringList{"toast:签到已结束，请在主持人下次发起时再进行签到"};
    QTest::newRow("meeting id") << 0 << "INVALID_MEETING_ID" << QStringList{"toast:无效的云会议号码，请稍后重试"};
    QTest::newRow("case matters") << 0 << "success" << QStringList{"toast:系统发生未知错误"};
    QTest::newRow("unknown code") << 0 << "SOMETHING_NEW" << QStringList{"toast:系统发生未知错误"};
    QTest::newRow("no answer") << 3 << "SUCCESS" << QStringList();
}

void TestInteractiveTools::signInAnswers()
{
    QFETCH(int, result);
    QFETCH(QString, code);
    QFETCH(QStringList, trace);
    MeetingControlManager tools;
    Tool signIn;
    signIn.kind = 1;
    // A running countdown is needed to see whether the answer stops it.
    signIn.countdown = true;
    signIn.seconds = 30;
    _start(tools, signIn);
    QVERIFY(tools.hasCountdown());
    // The alert's button submits the page address and the questionnaire.
    tools.meetingControlDialogClick(0, MeetingControlAlertSignInStarted);
    const QList<FakeKorvSdk::Request> submitted = m_sdk.requests(kSubmitSignSlot);
    QCOMPARE(submitted.size(), 1);
    QCOMPARE(submitted.first().arguments, (QVariantList{QByteArray(kPage), QByteArray("q-1")}));
    // Created after the click, so the lines of the start are not part of the comparison.
    Trace seen(&tools);
    ZkSubmitSignResult answer;
    answer.value = result;
    answer.text2 = ZkString(code.toUtf8().constData());
    tools.handleSubmitSignatureInfosResult(answer);
    QCOMPARE(seen.lines, trace);
    // Just the rows for SUCCESS and VOTE_REPEAT close the alert, so that line tells which answers
    // must also stop the countdown.
    const bool signedIn = trace.contains(QStringLiteral("delete:1"));
    QCOMPARE(tools.hasCountdown(), !signedIn);
}

// Lets the real timer run. Three seconds give the texts 00:03 in the alert and 00:02 and 00:01 as
// ticks; the third tick reaches 0 and closes the windows without sending a text.
void TestInteractiveTools::signInCountdown()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool signIn;
    signIn.kind = 1;
    signIn.countdown = true;
    signIn.seconds = 3;
    _start(tools, signIn);
    QVERIFY2(seen.lastAlert.informativeText.contains(QStringLiteral(">00:03<")),
             qPrintable(seen.lastAlert.informativeText));
    // The start itself causes the first "closeQuiz"; the second one marks the end of the
    // countdown.
    QTRY_VERIFY_WITH_TIMEOUT(seen.lines.contains(QStringLiteral("delete:1")) &&
                                 seen.lines.count(QStringLiteral("closeQuiz")) == 2,
                             8000);
    QCOMPARE(seen.ticks.size(), 2);
    QVERIFY(seen.ticks.at(0).contains(QStringLiteral(">00:02<")));
    QVERIFY(seen.ticks.at(1).contains(QStringLiteral(">00:01<")));
    QVERIFY(seen.lines.contains(QStringLiteral("delete:4")));
    QVERIFY(!tools.hasCountdown());
    // Without a countdown this is an empty string, not "0".
    QVERIFY(tools.remainingSeconds().isEmpty());
}

void TestInteractiveTools::signInCountdownLeavesOtherAlertsAlone()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool signIn;
    signIn.kind = 1;
    signIn.countdown = true;
    signIn.seconds = 60;
    _start(tools, signIn);
    // Put aside into the hint, the sign-in goes on counting.
    tools.meetingControlDialogClose(MeetingControlAlertSignInStarted);
    // Ticks are triggered by hand. The event loop does not run in this test, so the real timer
    // cannot add any and the seconds stay exact.
    tools.handleMeetingControlTimer();
    QVERIFY(seen.ticks.isEmpty());
    QCOMPARE(tools.remainingSeconds(), QStringLiteral("59"));
    // Its own alert, shown again from the hint, takes the time.
    tools.commonHintBtnAction();
    QCOMPARE(seen.lines.last(), QStringLiteral("alert:1:主持人发起签到：:签到/1"));
    // The hidden tick took 60 to 59, this one takes 59 to 58: the time went on while the alert was
    // away.
    tools.handleMeetingControlTimer();
    QCOMPARE(seen.ticks.size(), 1);
    QVERIFY2(seen.ticks.at(0).contains(QStringLiteral(">00:58<")), qPrintable(seen.ticks.at(0)));

    // Another alert while it counts keeps its own message.
    Tool publish;
    publish.message = 2;
    publish.typeNumber = 3;
    // Each case puts an alert of another kind on screen while the sign-in still counts.
    const struct
    {
        const char* name;
        std::function<void()> show;
    } others[] = {
        {"co-host notice", [&tools] { tools.handleCoChairDialog(true); }},
        {"quiz result", [&tools, &publish] {
             tools.handleAnswerWsMsg(true, toolEvent(publish), false, QString::fromLatin1(kMeeting));
         }},
    };
    for (const auto& other : others) {
        seen.ticks.clear();
        other.show();
        // Makes sure that an alert is really up; with none showing, the missing tick would prove
        // nothing.
        QVERIFY(tools.isAlertShowing());
        tools.handleMeetingControlTimer();
        QVERIFY2(seen.ticks.isEmpty(), other.name);
    }
}

// When the sign-in's time is up the shown alert goes, whichever it is, and
// the tool window with it.
void TestInteractiveTools::expiredSignInClosesTheShownAlert()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool signIn;
    signIn.kind = 1;
    signIn.countdown = true;
    // Two seconds, so that the two ticks below bring the count exactly to 0.
    signIn.seconds = 2;
    _start(tools, signIn);
    tools.meetingControlDialogClose(MeetingControlAlertSignInStarted);
    // The co-host notice comes while the sign-in counts behind its hint.
    tools.handleCoChairDialog(false);
    // Drops the lines of the start and of both alerts, leaving the expiry alone to be compared.
    seen.take();
    tools.handleMeetingControlTimer();
    tools.handleMeetingControlTimer();
    QVERIFY(!tools.hasCountdown());
    // The first line closes the co-host notice, although it has nothing to do with the sign-in.
    QCOMPARE(seen.take(), (QStringList{"delete:1", "delete:4", "closeQuiz"}));
    QVERIFY(!tools.isAlertShowing());
}

// Follows a quiz from the alert into the hint, on to the page, through its end and the submission.
// quizStatus goes to 2 when the page opens and to 4 on submission.
void TestInteractiveTools::quizRoundTrip()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool quiz;
    quiz.kind = 2;
    quiz.typeNumber = 3;
    quiz.countdown = true;
    quiz.seconds = 120;
    _start(tools, quiz);
    // "关闭" turns the alert into the hint; the next tick ends the countdown.
    tools.meetingControlDialogClick(0, MeetingControlAlertQuizStarted);
    QCOMPARE(seen.lines.last(), QStringLiteral("hint:答题进行中|查看"));
    QVERIFY(!tools.isAlertShowing());
    // About 119 seconds are left when the count ends: a quiz put aside stops counting, while a
    // sign-in goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!tools.hasCountdown(), 3000);
    seen.take();
    tools.commonHintBtnAction();
    QCOMPARE(seen.take(), (QStringList{"delete:1", "hideHint", "page:答题:"}));
    QCOMPARE(tools.quizStatus(), 2);
    // The quiz ends while the sheet is open: the page is shown again with the end time, no notice.
    Tool stop = quiz;
    stop.message = 1;
    // The stop brings no address, so the one from the start has to be used again.
    stop.page = "";
    stop.endTime = 1767225600123;
    _start(tools, stop);
    // The end time goes to the page as it came, in milliseconds and with its last digits 123.
    QCOMPARE(seen.take(), (QStringList{"delete:1", "delete:1", "hideHint", "page:答题:1767225600123"}));
    QVERIFY2(seen.urls.last().startsWith(QString::fromLatin1(kPage) + "?"), qPrintable(seen.urls.last()));
    QCOMPARE(tools.quizStatus(), 2);
    tools.handleQuizDidSubmitted(1, false);
    QCOMPARE(tools.quizStatus(), 4);
    tools.handleHideMeetingControlWindow();
    // Submitting does not finish the quiz for the controller; closing the window still leaves the
    // hint as the way back.
    QCOMPARE(seen.take(), (QStringList{"hint:答题进行中|查看"}));
}

// The alert's buttons open the current announcement's pages; only the hint
// button and the quiz's end fall back to the announcement before it.
void TestInteractiveTools::quizAlertOpensOnlyItsOwnPage()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    // This earlier announcement has a page, which gives the fallback something to find.
    Tool signIn;
    signIn.kind = 1;
    _start(tools, signIn);
    Tool quiz;
    quiz.kind = 2;
    quiz.typeNumber = 3;
    quiz.page = "";
    _start(tools, quiz);
    // The quiz has no page of its own, so the click opens nothing rather than the sign-in's page.
    tools.meetingControlDialogClick(1, MeetingControlAlertQuizStarted);
    QVERIFY(seen.urls.isEmpty());
    // The same state, but through the hint button: now the sign-in's address is used.
    tools.commonHintBtnAction();
    QCOMPARE(seen.urls.size(), 1);
    QVERIFY2(seen.urls.first().startsWith(QString::fromLatin1(kPage) + "?"), qPrintable(seen.urls.first()));
}

void TestInteractiveTools::voteWindowFeedback()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool vote;
    vote.kind = 3;
    _start(tools, vote);
    tools.meetingControlDialogClick(1, MeetingControlAlertVoteStarted);
    QCOMPARE(tools.voteStatus(), 2);
    // Closing the window by hand leaves the hint.
    tools.handleHideMeetingControlWindow();
    QCOMPARE(seen.lines.last(), QStringLiteral("hint:投票进行中|查看"));
    // The page closed without submitting: window and hint go.
    seen.take();
    // With 2 the controller tidies up completely. The value 1 in quizRoundTrip records a
    // submission instead.
    tools.handleQuizDidSubmitted(2, false);
    QCOMPARE(seen.take(), (QStringList{"closeQuiz", "hideHint"}));
    QCOMPARE(tools.quizStatus(), 0);
}

void TestInteractiveTools::resultPublication()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool publish;
    publish.message = 2;
    publish.typeNumber = 3;
    // Results come in by a different entry point from starts and stops; its first argument is true
    // for a publication and false for a withdrawal.
    tools.handleAnswerWsMsg(true, toolEvent(publish), false, QString::fromLatin1(kMeeting));
    QCOMPARE(seen.take(), (QStringList{"closeQuiz", "hideHint", "alert:6:主持人公布答题结果：:关闭/0,查看结果/1"}));
    // Status 5 is set as soon as the alert appears, before the user opens the result.
    QCOMPARE(tools.quizStatus(), 5);
    tools.meetingControlDialogClick(1, MeetingControlAlertQuizResult);
    QCOMPARE(seen.take(), (QStringList{"page:答题结果:"}));
    // The result address is opened here and not the tool's page, with the questionnaire id added
    // in the same way.
    QVERIFY(seen.urls.last().startsWith(QString::fromLatin1(kResult) + "?questionnaireId=q-1&"));
    // A withdrawal counts whatever its meeting id.
    Tool withdraw;
    withdraw.message = 3;
    withdraw.meetingId = "another-meeting";
    // Names what is being withdrawn. The type number is left at 0, so the controller cannot go by
    // it.
    withdraw.marker = "answerResultShow";
    tools.handleAnswerWsMsg(false, toolEvent(withdraw), false, QString::fromLatin1(kMeeting));
    QCOMPARE(seen.take(), (QStringList{"closeQuiz", "delete:4", "hideHint"}));
    QCOMPARE(tools.quizStatus(), 0);
    // Another meeting's publication shows nothing.
    publish.meetingId = "another-meeting";
    tools.handleAnswerWsMsg(true, toolEvent(publish), false, QString::fromLatin1(kMeeting));
    // Another meeting's publication still closes an open tool page, as its stop does.
    QCOMPARE(seen.take(), (QStringList{"closeQuiz"}));
}

void TestInteractiveTools::coHostNotice()
{
    MeetingControlManager tools;
    Trace seen(&tools);
    // The callback comes from a foreign thread, so the alert arrives through the event loop and
    // has to be waited for.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCoChairAuthorityChanged(true); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(seen.lines.size(), 1);
    QCOMPARE(seen.lines.first(), QStringLiteral("alert:0:联席主持人:知道了/1"));
    QVERIFY(seen.lastAlert.alertTitle.isEmpty());
    QCOMPARE(seen.lastAlert.informativeText, QStringLiteral("主持人设置您为联席主持人"));
}

void TestInteractiveTools::serverWordingIsEscaped()
{
    ZkInteractiveToolInfo info;
    info.copyWritings = ZkArray<ZkInteractiveToolCopyWritings>(1);
    // A vote's start alert takes its body from text number 3, as the comparison at the end shows.
    info.copyWritings.data[0].value = 3;
    info.copyWritings.data[0].text = ZkString("<img src=x>还有{0}");
    // Type 77 is used nowhere else. The catalogue outlives this test, and another number could
    // change the wording other tests expect.
    BusinessTextHelper::instance()->writeDataFrom(info, 77);
    MeetingControlManager tools;
    Trace seen(&tools);
    Tool vote;
    vote.kind = 3;
    vote.typeNumber = 77;
    vote.countdown = true;
    // 90 seconds are 1 minute 30, shown as 01:30 in the place of {0}.
    vote.seconds = 90;
    _start(tools, vote);
    // The service's "<" is escaped while the controller's own font tag still works, so the
    // escaping has to come before the time is inserted.
    QCOMPARE(seen.lastAlert.informativeText,
             QStringLiteral("<p>&lt;img src=x&gt;还有<font color=\"#3876FF\">01:30</font></p>"));
}

ZK_TEST_MAIN(TestInteractiveTools)
#include "tst_interactivetools.moc"
