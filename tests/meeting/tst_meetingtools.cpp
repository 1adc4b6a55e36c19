/*
 * Drives a MeetingWindow against a fake SDK and checks what a participant would see: alerts,
 * hints, toasts, page windows and interpretation widgets. Tool messages enter as SDK callbacks
 * fired through the fake, interpretation states go straight to the TransLateAdapator singleton,
 * and the outcome is read from the widgets and from the requests the fake has recorded under slot
 * numbers. The fake and the singletons are shared by the whole run, while a window belongs to one
 * test. For that reason the fake is installed before the adaptor is initialised, recorded requests
 * are cleared once the window is connected, and the window is deleted after the test.
 */
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarButton.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/features/InteractiveToolH5Window.h"
#include "meeting/features/MeetingControlManager.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/TransLateAdapator.h"
#include "meeting/features/TranslationDialog.h"
#include "meeting/features/TranslatorDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/NoticeStripView.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Slot numbers are the keys under which the fake files requests. For this one the tests read
// argument 1, the id of the tool being answered.
constexpr int kSubmitSignSlot = 121;
// Argument 0 of this request is the id of the language whose channel is opened.
constexpr int kOpenInterpreterSlot = 188;
// Argument 3 of this request is a text that contains the chosen languageId, with -1 for no
// channel.
constexpr int kLanguageConfigSlot = 163;
const char kMeeting[] = "standin-meeting-90070";

// Builds the state that puts a window into a conference. The number fills both remoteNumber and
// text13.
ZkCallStateInfo connected(const char* number, const char* meetingId)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString(number);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Tools");
    // The meeting id must equal the one toolInfo() puts into texts[3], or the tool information
    // counts as another meeting's and shows nothing.
    info.text9 = ZkString(meetingId);
    info.text13 = ZkString(number);
    return info;
}

// Builds tool information that the window accepts; tests for refusal spoil one field afterwards.
// Kind 1 leads to the sign-in alert and kind 2 to the quiz page. The optional texts are numbered
// wordings, and value1 keeps its default because a value such as 7 there makes the information
// unusable.
ZkInteractiveToolInfo toolInfo(int message, int kind, int typeNumber, bool countdown, int seconds,
                               std::initializer_list<std::pair<int, const char*>> texts = {})
{
    ZkInteractiveToolInfo info;
    info.flag1 = true;
    // The array is sized from the list and filled by the running index, so the two stay in step.
    // An empty list gives an empty array and the loop does not run.
    info.copyWritings = ZkArray<ZkInteractiveToolCopyWritings>(int(texts.size()));
    int at = 0;
    for (const auto& text : texts) {
        info.copyWritings.data[at].value = text.first;
        info.copyWritings.data[at].text = ZkString(text.second);
        ++at;
    }
    info.value2 = message;
    info.value3 = kind;
    info.flag2 = countdown;
    info.value4 = typeNumber;
    // Counted in seconds and shown as minutes and seconds: 3 appears as 00:03.
    info.value5 = seconds;
    info.value6 = 1767225600000;
    info.texts[0] = ZkString("https://meet.mivolane.test/tools/sheet");
    info.texts[1] = ZkString("https://meet.mivolane.test/tools/result");
    // This id comes back as argument 1 of the submit request, which is how a test knows that the
    // right tool was answered.
    info.texts[2] = ZkString("q-9");
    info.texts[3] = ZkString(kMeeting);
    return info;
}

// The more menu's interpretation entry, as the user finds it when the menu opens.
QWidget* translateEntry(MeetingWindow* window)
{
    // The lookup goes by object name, so renaming the entry's widget breaks every test that reads
    // it.
    return window->meetingSettings()->findChild<QWidget*>(QStringLiteral("bt_translate"));
}

// Joins the texts found below a widget with a bar, labels first and buttons after them, so a test
// can search them and print them on failure. A null widget gives an empty string.
QString textsOf(QWidget* widget)
{
    QStringList texts;
    if (!widget)
        return QString();
    // isVisibleTo() asks whether the label would show if the widget itself were shown, so labels
    // hidden inside it are left out even while the widget is not on screen.
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->isVisibleTo(widget) && !label->text().isEmpty())
            texts << label->text();
    // Buttons are not filtered by visibility, so the text of a hidden button is included too.
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            texts << button->text();
    return texts.join(QLatin1Char('|'));
}

// Builds a valid state with two languages and the pair 1 to 2. The translator flag decides whether
// this participant is the interpreter or merely shares the meeting with one. Tests that need no
// pair overwrite both ids with -1.
Translate::TranlationSource interpreterState(bool translator)
{
    Translate::TranlationSource state;
    state.valid = true;
    state.languages = {{1, "中文", "Chinese"}, {2, "英语", "English"}};
    state.originalLanguageId = 1;
    state.translateLanguageId = 2;
    state.isTranslator = translator;
    return state;
}
} // namespace

// The meeting window's side of the interactive tools and of interpretation:
// the alerts, the hint, the tool page window, and the interpreter's and
// listener's widgets.
class TestMeetingTools : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by itself. It runs initTestCase() once, and init() and cleanup()
    // around each test, or around each row when a test has data.
    void initTestCase();
    void init();
    void cleanup();
    void toolInformationBecomesAnAlert();
    void unusableInformationShowsNothing();
    void hintReopensTheSignIn();
    void countdownUpdatesTheShownAlert();
    void quizPageWindowFollowsTheController();
    void acceptingAnotherCallClearsTheTools();
    void interpreterRoad();
    void interpreterWidgetsFollowTheWindowSize();
    void interpreterCountsAmongTheDisplayed();
    void administratorChannelRemovesTheInterpreterWidgets();
    void languagesWithoutPairOfferTheEntry();
    // Qt Test pairs this with the test of the same name without the suffix, so the two must be
    // renamed together.
    void moreMenuReadsTheInterpretationState_data();
    void moreMenuReadsTheInterpretationState();
    void interpretationNeedsTheSignOnEdition();

private:
    MeetingWindow* _connected();
    void _info(const ZkInteractiveToolInfo& info);

    // A member rather than a local, because its address is handed to the adaptor and has to stay
    // valid for the whole run.
    FakeKorvSdk m_sdk;
    // Turns null when the window is destroyed, so cleanup() can delete it whether or not a test
    // has created one or it is already gone.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingTools::initTestCase()
{
    // Comes before getInstance()->init(), so that initialisation already reaches the fake.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkMetaTypes::registerAll();
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkServerConfig config;
            config.webServerHost = ZkString("https://meet.mivolane.test");
            callbacks.onServerConfigChanged(config);
        },
        FakeKorvSdk::Thread::Calling);
    // The tool pages in toolInfo() lie on this host, so no test starts until the adaptor
    // recognises it as a service page.
    QTRY_VERIFY(KorvSdkAdaptor::getInstance()->isServicePage(QUrl(QStringLiteral("https://meet.mivolane.test/x"))));
}

void TestMeetingTools::init()
{
    // The interpretation tests rely on this edition. The one test that wants it absent unsets it
    // again before building its window.
    qputenv("ZK_EDITION", "yolm");
    m_sdk.clearRequests();
}

void TestMeetingTools::cleanup()
{
    // Runs even when a failed check has left the test early, so no window reaches the next test.
    // Deleting a null pointer does nothing.
    delete m_window;
    qunsetenv("ZK_EDITION");
}

// Gives a shown window that is already in the conference. The call is made first, then the
// connected state is emitted on the adaptor directly, without passing through the fake.
MeetingWindow* TestMeetingTools::_connected()
{
    // The cast is unchecked and relies on create() returning a MeetingWindow.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90070"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connected("90070", kMeeting));
    m_window->resize(1280, 808);
    m_window->show();
    // Drops the requests made while connecting, so that the tests count only those they cause
    // themselves.
    m_sdk.clearRequests();
    return m_window;
}

void TestMeetingTools::_info(const ZkInteractiveToolInfo& info)
{
    // The information is captured by value, so the callback does not depend on the caller's
    // temporary. It is fired as from a foreign thread, which is why callers poll with the QTRY
    // macros instead of checking at once.
    m_sdk.fire([info](IKorvSDKCallbacks& callbacks) { callbacks.onInteractiveToolInfoResult(info); },
               FakeKorvSdk::Thread::Foreign);
}

// Follows a sign-in from the server's message through the alert and the submit request to the
// toast and the hint that confirm it.
void TestMeetingTools::toolInformationBecomesAnAlert()
{
    MeetingWindow* window = _connected();
    _info(toolInfo(0, 1, 52, false, 0, {{1, "Sign-in"}, {2, "The host asks:"}, {3, "Press {0} below"}, {4, "Sign"}}));
    QTRY_VERIFY(window->concerns().speaking().meetingControlAlert() && window->concerns().speaking().meetingControlAlert()->isVisible());
    const QString shown = textsOf(window->concerns().speaking().meetingControlAlert());
    // The server's wording, the time clause dropped without a countdown.
    for (const char* text : {"Sign-in", "The host asks:", "below", "Sign"})
        QVERIFY2(shown.contains(QLatin1String(text)), qPrintable(shown));
    QVERIFY(!shown.contains(QLatin1String("{0}")));
    // Shown and left to its buttons: the slot has returned.
    QVERIFY(!window->concerns().speaking().meetingControlAlert()->isModal() || window->concerns().speaking().meetingControlAlert()->windowModality() != Qt::NonModal);
    // The last dialog button in child order is the confirming one, so adding a button after it
    // would change what this click does.
    window->concerns().speaking().meetingControlAlert()->findChildren<ZkDialogButton*>().last()->click();
    QTRY_COMPARE(m_sdk.requests(kSubmitSignSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSubmitSignSlot).first().arguments.at(1).toByteArray(), QByteArray("q-9"));
    // The service answers: a toast, and the hint without a button.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkSubmitSignResult result;
            result.text2 = ZkString("SUCCESS");
            callbacks.onSignInResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY(ZkToast::instance()->currentToast() &&
                textsOf(ZkToast::instance()->currentToast()).contains(QStringLiteral("签到成功")));
    QWidget* hint = NoticeStripView::item(window->notifyWidget(), QStringLiteral("进行中"));
    QVERIFY(hint);
    QVERIFY2(textsOf(hint).contains(QStringLiteral("签到进行中 (已签到)")), qPrintable(textsOf(hint)));
}

// Sends three messages, each unusable for one reason: a non-zero value1, a cleared flag1, and a
// meeting id other than the window's.
void TestMeetingTools::unusableInformationShowsNothing()
{
    MeetingWindow* window = _connected();
    ZkInteractiveToolInfo failed = toolInfo(0, 1, 52, false, 0);
    failed.value1 = 7;
    _info(failed);
    ZkInteractiveToolInfo unsupported = toolInfo(0, 1, 52, false, 0);
    unsupported.flag1 = false;
    _info(unsupported);
    ZkInteractiveToolInfo foreign = toolInfo(0, 2, 3, false, 0);
    foreign.texts[3] = ZkString("another-meeting");
    _info(foreign);
    // Nothing signals that a message was ignored, so a fixed wait gives the callbacks time to
    // arrive before the absence of an alert is checked.
    QTest::qWait(300);
    QVERIFY(!window->concerns().speaking().meetingControlAlert());
    QVERIFY(m_sdk.requests(137).isEmpty());
}

void TestMeetingTools::hintReopensTheSignIn()
{
    MeetingWindow* window = _connected();
    _info(toolInfo(0, 1, 52, false, 0));
    QTRY_VERIFY(window->concerns().speaking().meetingControlAlert());
    // Remembered to tell the reopened alert from this one. If the first has been destroyed the
    // pointer reads null, which also differs from the new alert.
    QPointer<ZkDialog> first = window->concerns().speaking().meetingControlAlert();
    first->clostBtnAction();
    QWidget* hint = NoticeStripView::item(window->notifyWidget(), QStringLiteral("进行中"));
    QVERIFY(hint);
    QVERIFY2(textsOf(hint).contains(QStringLiteral("签到进行中")), qPrintable(textsOf(hint)));
    // Chosen by exact text, since the hint's label contains the same characters in a longer
    // wording.
    QAbstractButton* again = nullptr;
    for (QAbstractButton* button : hint->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("签到"))
            again = button;
    QVERIFY(again);
    again->click();
    QTRY_VERIFY(window->concerns().speaking().meetingControlAlert() && window->concerns().speaking().meetingControlAlert() != first);
    QVERIFY(window->concerns().speaking().meetingControlAlert()->isVisible());
    // The hint stands in for a closed alert, so it must be gone once the alert is back.
    QVERIFY(!NoticeStripView::item(window->notifyWidget(), QStringLiteral("进行中")));
}

// The countdown has to rewrite the alert on screen, not replace it: the same pointer must show
// 00:03, later 00:01, and then turn null when the alert closes by itself.
void TestMeetingTools::countdownUpdatesTheShownAlert()
{
    MeetingWindow* window = _connected();
    _info(toolInfo(0, 1, 53, true, 3));
    QTRY_VERIFY(window->concerns().speaking().meetingControlAlert());
    QPointer<ZkDialog> alert = window->concerns().speaking().meetingControlAlert();
    QVERIFY2(textsOf(alert).contains(QStringLiteral("00:03")), qPrintable(textsOf(alert)));
    QTRY_VERIFY_WITH_TIMEOUT(alert && textsOf(alert).contains(QStringLiteral("00:01")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!alert, 5000);
}

void TestMeetingTools::quizPageWindowFollowsTheController()
{
    MeetingWindow* window = _connected();
    _info(toolInfo(0, 2, 3, false, 0));
    QTRY_VERIFY(window->concerns().speaking().meetingControlAlert());
    window->concerns().speaking().meetingControlAlert()->findChildren<ZkDialogButton*>().last()->click();
    QTRY_VERIFY(window->concerns().speaking().quizWindow());
    QPointer<InteractiveToolH5Window> page = window->concerns().speaking().quizWindow();
    QVERIFY(page->isVisible());
    QCOMPARE(page->getTitle(), QStringLiteral("答题"));
    // The window closed by its button: the hint offers it again.
    page->findChild<QPushButton*>(QStringLiteral("bt_closed"))->click();
    QWidget* hint = NoticeStripView::item(window->notifyWidget(), QStringLiteral("进行中"));
    QVERIFY(hint && textsOf(hint).contains(QStringLiteral("答题进行中")));
    // The page closes without submitting: the window goes with the hint.
    emit page->sigQuizDidSubmitted(2);
    QTRY_VERIFY(!page);
    QVERIFY(!NoticeStripView::item(window->notifyWidget(), QStringLiteral("进行中")));
    QCOMPARE(window->concerns().speaking().meetingControlManager()->quizStatus(), 0);
}

// Takes a tool as far as its page window, then accepts another call and expects page, statuses and
// countdown to be reset.
void TestMeetingTools::acceptingAnotherCallClearsTheTools()
{
    MeetingWindow* window = _connected();
    // Sixty seconds is far longer than the test needs, so a missing countdown at the end means it
    // was stopped and did not just run out.
    _info(toolInfo(0, 3, 0, true, 60));
    QTRY_VERIFY(window->concerns().speaking().meetingControlAlert());
    window->concerns().speaking().meetingControlAlert()->findChildren<ZkDialogButton*>().last()->click();
    QTRY_VERIFY(window->concerns().speaking().quizWindow());
    QPointer<InteractiveToolH5Window> page = window->concerns().speaking().quizWindow();
    window->acceptCall(false, false);
    QTRY_VERIFY(!page);
    QCOMPARE(window->concerns().speaking().meetingControlManager()->voteStatus(), 0);
    QCOMPARE(window->concerns().speaking().meetingControlManager()->quizStatus(), 0);
    QVERIFY(!window->concerns().speaking().meetingControlManager()->hasCountdown());
}

// Walks the interpreter's path: the assignment opens the dialog, confirming it puts the language
// switch in its place, and a click on the switch changes the channel. The results of dealWsMsg()
// are checked without waiting, so it has to act before it returns.
void TestMeetingTools::interpreterRoad()
{
    MeetingWindow* window = _connected();
    Translate::TransLateAdapator* adaptor = Translate::TransLateAdapator::getInstance();
    adaptor->dealWsMsg(interpreterState(true));
    TranslatorDialog* dialog = window->concerns().interpretation().translatorDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->originalText(), QStringLiteral("中文"));
    QVERIFY(!translateEntry(window)->isHidden());
    // For the interpreter the entry is visible but disabled, while a listener gets it enabled.
    QVERIFY(!translateEntry(window)->isEnabled());
    // The second language's channel opens at once.
    QCOMPARE(m_sdk.requests(kOpenInterpreterSlot).last().arguments.at(0).toInt(), 2);
    // The guarded copy turns null when the dialog is destroyed; the plain pointer must not be used
    // after the click.
    QPointer<TranslatorDialog> confirmed = dialog;
    static_cast<QPushButton*>(dialog->sureButton())->click();
    QTRY_VERIFY(!confirmed);
    TranslatePassView* view = window->concerns().translatePassView();
    QVERIFY(view && view->isVisible());
    // QRect::bottom() is one less than top plus height, hence the + 1. In a window 808 high the
    // switch's lower edge lies at 732.
    QCOMPARE(view->geometry().bottom() + 1, window->height() - 76);
    // The left side opens language A.
    m_sdk.clearRequests();
    // The frame's geometry is relative to its parent, so the parent's position is added to reach
    // the switch's coordinates. This holds while that parent is a direct child of the switch.
    const QPoint left = view->leftFrame()->geometry().center() + view->leftFrame()->parentWidget()->pos();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, left);
    QCOMPARE(m_sdk.requests(kOpenInterpreterSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kOpenInterpreterSlot).first().arguments.at(0).toInt(), 1);
}

// With three people shown, the interpreter's own cell makes the count 4; once the role is
// withdrawn the same member information gives 3. The state is handed over before the member signal
// each time.
void TestMeetingTools::interpreterCountsAmongTheDisplayed()
{
    MeetingWindow* window = _connected();
    ZkConfInfo info;
    info.totalEndpoints = 3;
    info.peopleShown = 3;
    Translate::TransLateAdapator::getInstance()->dealWsMsg(interpreterState(true));
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    // The interpreter's own cell is not among the conference's displayed people.
    QCOMPARE(window->confState().displayedCount(), 4);
    Translate::TransLateAdapator::getInstance()->dealWsMsg(interpreterState(false));
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    QCOMPARE(window->confState().displayedCount(), 3);
}

void TestMeetingTools::interpreterWidgetsFollowTheWindowSize()
{
    MeetingWindow* window = _connected();
    Translate::TransLateAdapator::getInstance()->dealWsMsg(interpreterState(true));
    TranslatorDialog* dialog = window->concerns().interpretation().translatorDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Maps to window coordinates first, because the widgets sit in the strip and their own
    // positions are relative to it.
    const auto centreOf = [window](QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).center();
    };
    // One pixel of tolerance covers integer halving. A dialog 400 wide in a window of 760 spans
    // 180 to 579, so its centre is 379, while half the window is 380.
    const auto dialogCentred = [&] {
        return qAbs(centreOf(dialog).x() - window->width() / 2) <= 1
               && qAbs(centreOf(dialog).y() - window->height() / 2) <= 1;
    };
    // Made centred in the strip that holds it; the window's resizes centre it in the window.
    const QWidget* strip = window->notifyWidget();
    // pos() is relative to the strip, and the halves are cut to int: a difference of 401 gives
    // 200.
    QCOMPARE(dialog->pos(), QPoint(int((strip->width() - dialog->width()) * 0.5),
                                   int((strip->height() - dialog->height()) * 0.5)));
    // A window larger than its screen is fitted to it a moment after it opens.
    const QRect available = window->screen()->availableGeometry();
    if (!available.contains(window->geometry()))
        QTRY_COMPARE(window->size(), available.size());
    // Inside the screen again the window may take any size.
    window->setMinimumSize(0, 0);
    // resize() keeps within the minimum and maximum size, so both limits are lifted or the sizes
    // compared below might never be reached.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (const QSize size : {QSize(760, 560), QSize(640, 480)}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        QVERIFY2(dialogCentred(), qPrintable(QStringLiteral("%1,%2").arg(centreOf(dialog).x()).arg(centreOf(dialog).y())));
    }
    QPointer<TranslatorDialog> confirmed = dialog;
    static_cast<QPushButton*>(dialog->sureButton())->click();
    QTRY_VERIFY(!confirmed);
    TranslatePassView* view = window->concerns().translatePassView();
    QVERIFY(view && view->isVisible());
    // The switch keeps its distance to the bottom edge and stays centred over the strip.
    for (const QSize size : {QSize(780, 590), QSize(700, 520)}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        // For the height of 590 the lower edge must lie at 514, and for 520 at 444.
        QCOMPARE(view->geometry().bottom() + 1, size.height() - 76);
        // Hides the outer pointer of the same name: this is the strip's rectangle in window
        // coordinates, taken anew after each resize.
        const QRect strip(window->notifyWidget()->mapTo(window, QPoint(0, 0)), window->notifyWidget()->size());
        QVERIFY(qAbs(centreOf(view).x() - strip.center().x()) <= 1);
    }
}

// Sends a participant who is not the interpreter an assigned channel, and expects the unused
// dialog to be destroyed and a toast to name the language.
void TestMeetingTools::administratorChannelRemovesTheInterpreterWidgets()
{
    MeetingWindow* window = _connected();
    Translate::TransLateAdapator* adaptor = Translate::TransLateAdapator::getInstance();
    adaptor->dealWsMsg(interpreterState(false));
    QPointer<TranslatorDialog> dialog = window->concerns().interpretation().translatorDialog();
    QVERIFY(dialog);
    // Not the interpreter: updated, not shown.
    QVERIFY(!dialog->isVisible());
    Translate::TranlationSource assigned = interpreterState(false);
    // State 2 together with a language id and its name is what makes this message an assignment;
    // interpreterState() leaves these fields at their defaults.
    assigned.state = 2;
    assigned.languageId = 2;
    assigned.languageNameZh = "英语";
    adaptor->dealWsMsg(assigned);
    QTRY_VERIFY(!dialog);
    QTRY_VERIFY(ZkToast::instance()->currentToast());
    // U+2068 and U+2069 are the Unicode marks that isolate the direction of the enclosed text.
    // They surround the language name in the toast, so a comparison without them would fail.
    QVERIFY2(textsOf(ZkToast::instance()->currentToast())
                 .contains(QStringLiteral("管理员已为您指定翻译通道为") + QChar(0x2068) + QStringLiteral("英语") +
                           QChar(0x2069) + QStringLiteral("通道")),
             qPrintable(textsOf(ZkToast::instance()->currentToast())));
}

// Languages without a pair are enough for a listener to choose a channel, so the entry must be
// shown and enabled.
void TestMeetingTools::languagesWithoutPairOfferTheEntry()
{
    MeetingWindow* window = _connected();
    Translate::TranlationSource offered = interpreterState(false);
    offered.originalLanguageId = -1;
    offered.translateLanguageId = -1;
    offered.listenerReset = true;
    Translate::TransLateAdapator::getInstance()->dealWsMsg(offered);
    QVERIFY(!translateEntry(window)->isHidden());
    QVERIFY(translateEntry(window)->isEnabled());
    // A listener reset closes the listener's channel.
    QVERIFY(m_sdk.requests(kLanguageConfigSlot).last().arguments.at(3).toByteArray().contains("\"languageId\":-1"));
    window->showTranlateDialog();
    TranslationDialog* listener = window->concerns().interpretation().translationDialog();
    QVERIFY(listener && listener->isVisible());
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(listener->languageRows().size(), size_t(2));
    // The offer withdrawn: the entry and the dialog go.
    QPointer<TranslationDialog> gone = listener;
    // A default-constructed state offers nothing, which withdraws the languages.
    Translate::TransLateAdapator::getInstance()->dealWsMsg(Translate::TranlationSource());
    QTRY_VERIFY(!gone);
    QVERIFY(translateEntry(window)->isHidden());
}

// The first three columns shape the state and the last two are the expected entry. The rows show
// that the interpreter role disables the entry, while a pair without that role does not.
void TestMeetingTools::moreMenuReadsTheInterpretationState_data()
{
    QTest::addColumn<bool>("translator");
    QTest::addColumn<bool>("pair");
    QTest::addColumn<bool>("languages");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("appointed interpreter") << true << true << true << true << false;
    QTest::newRow("pair of another participant") << false << true << true << true << true;
    QTest::newRow("listener with channels") << false << false << true << true << true;
    // The last value of this row is not compared, because a hidden entry is not checked for being
    // enabled.
    QTest::newRow("no channels") << false << false << false << false << false;
}

void TestMeetingTools::moreMenuReadsTheInterpretationState()
{
    QFETCH(bool, translator);
    QFETCH(bool, pair);
    QFETCH(bool, languages);
    MeetingWindow* window = _connected();
    Translate::TranlationSource state = interpreterState(translator);
    // Both ids become -1, the form in which a state says that no pair is set.
    if (!pair) {
        state.originalLanguageId = -1;
        state.translateLanguageId = -1;
    }
    if (!languages)
        state.languages.clear();
    Translate::TransLateAdapator::getInstance()->dealWsMsg(state);
    // Opening the menu sets the entry from the state the adaptor holds now.
    window->toolBarClickEvent(ZkToolBarButton::ButtonMore);
    // QTEST compares with the current row's column of the given name, so these strings must match
    // the columns declared in the data function.
    QTEST(!translateEntry(window)->isHidden(), "shown");
    if (!translateEntry(window)->isHidden())
        QTEST(translateEntry(window)->isEnabled(), "enabled");
}

// Uses the same state that opens the dialog in interpreterRoad(), so the missing edition is the
// only cause left for its absence. The variable is unset here because init() has just set it, and
// before the window is built.
void TestMeetingTools::interpretationNeedsTheSignOnEdition()
{
    qunsetenv("ZK_EDITION");
    MeetingWindow* window = _connected();
    Translate::TransLateAdapator::getInstance()->dealWsMsg(interpreterState(true));
    QVERIFY(!window->concerns().interpretation().translatorDialog());
    QVERIFY(translateEntry(window)->isHidden());
}

// The test class is defined in a source file and uses Q_OBJECT, so its generated moc code is
// included right after this.
ZK_TEST_MAIN(TestMeetingTools)
#include "tst_meetingtools.moc"
