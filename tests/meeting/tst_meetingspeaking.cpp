/*
 * Drives a real meeting window through a fake SDK and checks what it shows, what it holds and what
 * it asks the SDK for. Server events enter in two ways: as callbacks fired through the fake, or as
 * the adaptor's own signals emitted directly. The reply is then read from widgets, from the
 * window's concerns or from the requests the fake has recorded. The adaptor and a few other
 * singletons live on from test to test, so what one test changes there must be put back before the
 * next.
 */
#include "app/ZkApplicationObserver.h"
#include "app/ZkCapability.h"
#include "app/ZkServiceBackend.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingCallStateController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/SubtitleBar.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
#include "meeting/features/MeetingControlManager.h"
#include "meeting/features/MeetingSettings.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "support/NoticeStripView.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkLabelTicker.h"
#include "video/CellState.h"
#include "video/VideoCell.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys into the fake's record of requests: requests(slot) returns the calls made under that
// number, in order. They must match the numbering FakeKorvSdk uses, or the lists come back without
// the expected calls.
constexpr int kUnmuteAnswerSlot = 171;
constexpr int kSetMicMuteSlot = 130;
constexpr int kApplySpeakingSlot = 120;
// The login in initTestCase makes this the adaptor's own call URI. ownRequestSetsTheToggle relies
// on the same text to tell the user's requests from those of others.
const char* const kOwnUri = "100001@mivolane.test";

// Builds the state record that the tests send for a connected call, with callState 0. The meeting
// id travels in text9; sending a different id later is what makes the window treat it as a meeting
// switch.
ZkCallStateInfo connected(const char* number, const char* meetingId)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString(number);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("All-hands");
    info.text9 = ZkString(meetingId);
    return info;
}

// Builds a raise or withdraw event. The name goes in as Base64, since the receiver decodes it
// before display: "Carol" is sent as "Q2Fyb2w=". The time is a number in text form and decides the
// order of requests, while the URI identifies the requester.
ZkApplySpeakInfo speaking(const QByteArray& name, const char* kind, const char* uri, const char* time)
{
    ZkApplySpeakInfo info;
    info.text1 = ZkString(name.toBase64().constData());
    info.text2 = ZkString(kind);
    info.text3 = ZkString(uri);
    info.text4 = ZkString(time);
    return info;
}

// Builds a caption event with fixed text and colours, so a test varies just the action, the place
// and the scrolling. The "50" in text5 is a percentage of opacity, which captionFollowsTheService
// checks as an alpha of 127.
ZkConfCaption caption(const char* action, const char* location, bool scroll)
{
    ZkConfCaption record;
    record.text1 = ZkString(action);
    record.text2 = ZkString("<i>Hello</i>");
    record.text3 = ZkString(location);
    record.flag = scroll;
    record.text4 = ZkString("small");
    record.text5 = ZkString("50");
    record.text6 = ZkString("#1E88E5");
    record.text7 = ZkString("#FFFFFF");
    return record;
}

// The raise-hand notice's label ends in this, in the interface language.
QString applySpeakText()
{
    return QCoreApplication::translate("MeetingWindow", "申请发言");
}

// Flattens the raise-hand notice to one string: non-empty label texts first, then button texts,
// joined by '|'. Skipping empty labels lets callers use startsWith on the visible wording. Without
// such a notice the result is an empty string, so those checks fail rather than crash.
QString notifyLabel(MeetingNotifyWidget* strip)
{
    QWidget* item = NoticeStripView::item(strip, applySpeakText());
    if (!item)
        return QString();
    QStringList texts;
    for (QLabel* label : item->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    for (QAbstractButton* button : item->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts.join(QLatin1Char('|'));
}
} // namespace

// The host's unmute request, the raised hands, rename and tool alerts, the
// caption, and the clean-ups of a meeting switch and of the window's end.
class TestMeetingSpeaking : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the tests, init and cleanup
    // run around each test and each data row, and a slot ending in _data supplies the rows for the
    // test it is named after.
    void initTestCase();
    void init();
    void cleanup();
    void unmuteRequestRoundTrip();
    void raisedHandsNotice_data();
    void raisedHandsNotice();
    void raisedHandsNeedTheSwitch();
    void raisedHandsNoticeComesBackInTheSameMeeting();
    void ownRequestSetsTheToggle();
    void renamePermissionOfThisMeeting();
    void toolAlerts();
    void captionFollowsTheService();
    void meetingSwitchCleansUp();
    void alertsAreModalOverTheWindow();
    void leaveAlertEnglishHeight();
    void destructionClearsFlags();
    void connectingHidesTheOwnAvatar();
    void cameraRequestEndsWithTheCall();

private:
    MeetingWindow* _connected(const char* meetingId = "meeting-1");
    void _setRaiseHand(bool on);
    void _setLanguage(const QString& language);

    // One fake serves the whole run, because the adaptor is pointed at it once. Its recorded
    // requests therefore pile up until clearRequests is called.
    FakeKorvSdk m_sdk;
    // Becomes null by itself when the window is destroyed, so a test may delete the window and
    // cleanup can still run its own delete.
    QPointer<MeetingWindow> m_window;
};

// The fake must be installed before init, so that the adaptor starts on it and not on the real
// SDK. The simulated login then supplies the own call URI, and raising hands is switched on for
// the tests that follow.
void TestMeetingSpeaking::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkAccountInfo account;
            account.callUri = ZkString(kOwnUri);
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkError(0), account);
        },
        FakeKorvSdk::Thread::Calling);
    // QTRY_COMPARE keeps processing events while it waits, so the check also holds if the adaptor
    // passes the callback on through the event loop.
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getCallUri(), QString::fromLatin1(kOwnUri));
    _setRaiseHand(true);
}

void TestMeetingSpeaking::init()
{
    m_sdk.clearRequests();
}

// Deletes the window before resetting the language, so the dying window has no retranslation to
// handle. Going back to Chinese matters because several tests compare against Chinese texts and do
// not set the language themselves.
void TestMeetingSpeaking::cleanup()
{
    delete m_window;
    _setLanguage(QStringLiteral("zh_CN"));
}

// Sends a client configuration with the raise-hand flag set as asked and waits until the adaptor
// reports it. The setting belongs to the shared adaptor and outlasts the test.
void TestMeetingSpeaking::_setRaiseHand(bool on)
{
    m_sdk.fire(
        [on](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            config.flagsA[ZkClientConfigResult::RaiseHand] = on;
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Calling);
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->isRaiseHandEnabled(), on);
}

// Installs a translator only if the language really changes, then confirms the result. A failing
// check in here returns from this helper alone: the test is marked as failed but its body runs on.
void TestMeetingSpeaking::_setLanguage(const QString& language)
{
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    if (observer->currentLanguage() != language)
        observer->setUpNewTranslator(language, true);
    QCOMPARE(observer->currentLanguage(), language);
}

// Creates a window, starts a call to 90031 and reports it as connected under the given meeting id.
// The requests made on the way are dropped at the end, so a test counts only its own. Cleanup
// deletes just the window stored last, so call this once per test.
MeetingWindow* TestMeetingSpeaking::_connected(const char* meetingId)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90031"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connected("90031", meetingId));
    m_sdk.clearRequests();
    return m_window;
}

void TestMeetingSpeaking::unmuteRequestRoundTrip()
{
    MeetingWindow* window = _connected();
    window->show();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->setMicMute(true);
    window->toolBarController()->setMicButtonStatus(ZkMicButtonMuted);
    // Drops the request made by setMicMute above, so that the single microphone request counted
    // later can only be the unmute that follows the OK button.
    m_sdk.clearRequests();
    // The four values come back as the arguments of the answer, in the order meetingId, confUri,
    // uri, encryption.
    const QString request = QStringLiteral(
        "{\"meetingId\":\"m-9\",\"confUri\":\"90031@mivolane.test\",\"uri\":\"100001@mivolane.test\",\"encryption\":\"aes\"}");
    emit sdk->sigMeetingControlMuteChange(request);
    MeetingMuteRequestDialog* dialog = window->concerns().speaking().muteRequestDialog();
    // Shown and left to its buttons: the slot has returned.
    QVERIFY(dialog->isVisible());
    // Looks at direct children only, so that a timer belonging to some nested widget cannot pass
    // for the countdown.
    const QList<QTimer*> timers = dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(std::any_of(timers.begin(), timers.end(), [](const QTimer* timer) { return timer->isActive(); }));
    // Calling the slot directly stands in for 20 seconds of countdown, leaving 40 before the
    // second request arrives.
    for (int i = 0; i < 20; ++i)
        dialog->onChangePrompt();
    // A second request reloads the same dialog.
    emit sdk->sigMeetingControlMuteChange(request);
    // Restarted at 60: the blue count appears only 55 ticks later.
    QLabel* prompt = dialog->findChild<QLabel*>(QStringLiteral("label"));
    // From 60, 54 ticks leave 6 and the prompt has no count in seconds yet; the 55th leaves 5 and
    // brings up "（5s）". Had the countdown gone on from 40, the 5 would have come after 35 ticks
    // and the first check would fail.
    for (int i = 0; i < 54; ++i)
        dialog->onChangePrompt();
    QVERIFY(!prompt->text().contains(QLatin1Char('s')));
    dialog->onChangePrompt();
    QVERIFY(prompt->text().contains(QStringLiteral("（5s）")));
    // Counts the visible top-level dialogs of this name. Two would mean that the second request
    // had opened a dialog of its own instead of reusing the first.
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += widget->objectName() == QLatin1String("MeetingMuteRequestDialog") && widget->isVisible();
    QCOMPARE(shown, 1);

    dialog->findChild<QPushButton*>(QStringLiteral("bt_ok"))->click();
    QVERIFY(dialog->isHidden());
    QVERIFY(!sdk->isMicMuted());
    // The title names what a click will do next, so an open microphone shows the text for muting.
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic), QStringLiteral("静音"));
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), 1);
    const QList<FakeKorvSdk::Request> answers = m_sdk.requests(kUnmuteAnswerSlot);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0).arguments,
             (QVariantList{QByteArray("m-9"), QByteArray("90031@mivolane.test"), QByteArray("100001@mivolane.test"),
                           QByteArray("aes")}));

    // Missing keys are answered as empty texts; an open microphone stays open.
    emit sdk->sigMeetingControlMuteChange(QStringLiteral("not json"));
    dialog->findChild<QPushButton*>(QStringLiteral("bt_ok"))->click();
    // Index 1, because the answer to the first request is still in the record. The microphone
    // count stays at 1 for the same reason: OK on an already open microphone sends no second
    // request.
    QCOMPARE(m_sdk.requests(kUnmuteAnswerSlot).at(1).arguments,
             (QVariantList{QByteArray(), QByteArray(), QByteArray(), QByteArray()}));
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), 1);
}

void TestMeetingSpeaking::raisedHandsNotice_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "zh_CN";
    QTest::newRow("English") << "en_US";
}

// Runs once per language. Requests arrive out of time order on purpose: Carol comes first but has
// the latest time, so once Bob and Dan have joined, the notice must name Bob and count 3.
void TestMeetingSpeaking::raisedHandsNotice()
{
    QFETCH(QString, language);
    _setLanguage(language);
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    MeetingNotifyWidget* strip = window->notifyWidget();
    auto tr = [](const char* text) { return QCoreApplication::translate("MeetingWindow", text); };
    emit sdk->sigOnInformation(0, speaking("Carol", "requestSpeak", "200003@mivolane.test", "1700000300000"));
    QVERIFY(NoticeStripView::shows(strip, applySpeakText()));
    // The first requester's name stands in its isolate.
    const auto isolated = [](const char* name) { return QChar(0x2068) + QString::fromUtf8(name) + QChar(0x2069); };
    QVERIFY(notifyLabel(strip).startsWith(isolated("Carol") + tr("申请发言")));
    emit sdk->sigOnInformation(0, speaking("Bob", "requestSpeak", "200002@mivolane.test", "1700000100000"));
    emit sdk->sigOnInformation(0, speaking("<b>Dan</b>", "requestSpeak", "200004@mivolane.test", "1700000200000"));
    // The Chinese wording puts a word between the name and the count, while the English one has
    // nothing there, so the expected text is built without it.
    const QString middle = language == QLatin1String("en_US") ? QString() : tr("等");
    QVERIFY2(notifyLabel(strip).startsWith(isolated("Bob") + middle + QStringLiteral("3") + tr("人") +
                                           tr("申请发言")),
             qPrintable(notifyLabel(strip)));
    QVERIFY(notifyLabel(strip).contains(tr("详情")));

    // The notice's button opens the list, earliest request first.
    emit strip->sigNotifyBtnClicked(MeetingNotifyWidget::NotifyApplySpeak);
    QVERIFY(window->concerns().applyRequestDialog()->isVisible());
    QCOMPARE(window->concerns().applyRequestDialog()->getApplySpeakTitle(), QStringLiteral("Bob"));

    // The withdrawals carry neither name nor time, which shows that the URI alone is enough to
    // find the request. The third one empties the list, and that takes away both the notice and
    // the open dialog.
    for (const char* uri : {"200002@mivolane.test", "200003@mivolane.test", "200004@mivolane.test"})
        emit sdk->sigOnInformation(0, speaking("", "cancelSpeak", uri, ""));
    QVERIFY(!NoticeStripView::shows(strip, applySpeakText()));
    QVERIFY(window->concerns().applyRequestDialog()->isHidden());
}

// With the switch off, a request is not even stored: the count stays at 0, so it cannot turn up in
// a later notice. The switch is turned on again at the end because initTestCase sets it only once
// and later tests need it.
void TestMeetingSpeaking::raisedHandsNeedTheSwitch()
{
    _setRaiseHand(false);
    MeetingWindow* window = _connected();
    emit KorvSdkAdaptor::getInstance()->sigOnInformation(
        0, speaking("Carol", "requestSpeak", "200003@mivolane.test", "1"));
    QVERIFY(!NoticeStripView::shows(window->notifyWidget(), applySpeakText()));
    QCOMPARE(window->concerns().applyRequestDialog()->getApplySpeakCount(), 0);
    _setRaiseHand(true);
}

void TestMeetingSpeaking::raisedHandsNoticeComesBackInTheSameMeeting()
{
    MeetingWindow* window = _connected("meeting-a");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    MeetingNotifyWidget* strip = window->notifyWidget();
    emit sdk->sigOnInformation(0, speaking("Carol", "requestSpeak", "200003@mivolane.test", "1700000300000"));
    QVERIFY(NoticeStripView::shows(strip, applySpeakText()));

    // The call ends and the same meeting connects again: Carol's request is
    // still held, and the next one brings the notice back with both.
    ZkCallStateInfo ended;
    // Ending the call hides the notice but keeps the window and the list of requests. Reconnecting
    // under the same id does not clear that list, so Bob's request makes it 2, whereas
    // meetingSwitchCleansUp shows a new id emptying it.
    ended.callState = 1;
    ended.errorCode = 1005;
    emit sdk->sigConfStateChanged(ended);
    QVERIFY(!NoticeStripView::shows(strip, applySpeakText()));
    emit sdk->sigConfStateChanged(connected("90031", "meeting-a"));
    emit sdk->sigOnInformation(0, speaking("Bob", "requestSpeak", "200002@mivolane.test", "1700000100000"));
    QCOMPARE(window->concerns().applyRequestDialog()->getApplySpeakCount(), 2);
    QVERIFY(NoticeStripView::shows(strip, applySpeakText()));
    QVERIFY2(notifyLabel(strip).contains(QStringLiteral("2")), qPrintable(notifyLabel(strip)));
}

void TestMeetingSpeaking::ownRequestSetsTheToggle()
{
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // What the more menu's next apply-to-speak click asks the SDK for.
    const auto nextClickApplies = [&] {
        m_sdk.clearRequests();
        window->meetingSettings()->ApplySpeakDetails();
        const QList<FakeKorvSdk::Request> sent = m_sdk.requests(kApplySpeakingSlot);
        return sent.size() == 1 && sent.first().arguments.value(0).toList().value(1).toBool();
    };
    // Asked: the next click withdraws.
    emit sdk->sigOnInformation(0, speaking("Ann", "requestSpeak", kOwnUri, "5"));
    QVERIFY(!nextClickApplies());
    // Withdrawn: the next click asks; another participant's request changes nothing.
    emit sdk->sigOnInformation(0, speaking("Ann", "cancelSpeak", kOwnUri, ""));
    // Same display name as the user but a different URI: the user's own requests are recognised by
    // URI, so this one must leave the toggle alone.
    emit sdk->sigOnInformation(0, speaking("Ann", "requestSpeak", "200003@mivolane.test", "6"));
    QVERIFY(nextClickApplies());
}

// Permission starts as denied and follows only those messages that carry the id of the connected
// meeting, here "meeting-7". A grant for another meeting is ignored, and a later message for this
// one can take the permission back.
void TestMeetingSpeaking::renamePermissionOfThisMeeting()
{
    MeetingWindow* window = _connected("meeting-7");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    QVERIFY(!window->concerns().speaking().isRenameAllowed());
    emit sdk->sigMeetingControlNameModify(QStringLiteral("meeting-other"), true);
    QVERIFY(!window->concerns().speaking().isRenameAllowed());
    emit sdk->sigMeetingControlNameModify(QStringLiteral("meeting-7"), true);
    QVERIFY(window->concerns().speaking().isRenameAllowed());
    emit sdk->sigMeetingControlNameModify(QStringLiteral("meeting-7"), false);
    QVERIFY(!window->concerns().speaking().isRenameAllowed());
}

void TestMeetingSpeaking::toolAlerts()
{
    MeetingWindow* window = _connected();
    window->show();
    // Created before the first alert, so the count of 1 checked further down covers the
    // replacement as well: only closing the second alert leaves a hint, not replacing the first.
    QSignalSpy hinted(window->concerns().speaking().meetingControlManager(), &MeetingControlManager::sigShowCommonHint);
    MeetingControlDialogInfo info;
    info.title = info.alertTitle = QStringLiteral("签到");
    info.subTitle = QStringLiteral("Sign in now");
    info.informativeText = QStringLiteral("60 s left");
    // Three entries go in with the values 0, 5 and 1, and two buttons come out: an entry can be
    // left out without stopping the alert from being shown.
    const QVector<MeetingControlBtn> buttons{{QStringLiteral("Later"), 0}, {QStringLiteral("Odd"), 5},
                                             {QStringLiteral("Sign in"), 1}};
    window->showMeetingControlAlert(info, buttons, MeetingControlAlertSignInStarted);
    QPointer<ZkDialog> first = window->concerns().speaking().meetingControlAlert();
    QVERIFY(first && first->isVisible());
    const QList<ZkDialogButton*> shown = first->findChildren<ZkDialogButton*>();
    QCOMPARE(shown.size(), 2);
    // A newer alert replaces the shown one.
    window->showMeetingControlAlert(info, buttons, MeetingControlAlertQuizStarted);
    // The old alert is destroyed with a delay, so the test waits for the QPointer to become null
    // instead of checking at once.
    QTRY_VERIFY(!first);
    ZkDialog* second = window->concerns().speaking().meetingControlAlert();
    QVERIFY(second->isVisible());
    // Closed, the running tool leaves its hint in the strip.
    second->clostBtnAction();
    QCOMPARE(hinted.count(), 1);
    // The ended tool's alert goes with any of its buttons.
    window->showMeetingControlAlert(info, buttons, MeetingControlAlertSignInEnded);
    QVERIFY(window->concerns().speaking().meetingControlAlert());
    window->concerns().speaking().meetingControlAlert()->findChildren<ZkDialogButton*>().first()->click();
    QTRY_VERIFY(!window->concerns().speaking().meetingControlAlert());

    window->showMeetingControlAlert(info, buttons, MeetingControlAlertVoteStarted);
    QPointer<ZkDialog> third = window->concerns().speaking().meetingControlAlert();
    // The argument is the kind that may stay. Passing the shown alert's own kind leaves it up,
    // while passing another kind removes it.
    window->deleteCloseMeetingControlAlert(MeetingControlAlertVoteStarted);
    QVERIFY(third && third->isVisible());
    window->deleteCloseMeetingControlAlert(MeetingControlAlertQuizStarted);
    QTRY_VERIFY(!third);
}

void TestMeetingSpeaking::captionFollowsTheService()
{
    MeetingWindow* window = _connected();
    window->resize(1280, 808);
    window->show();
    // The positions below are compared with the size of the video area, which is final only once
    // the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(window->notifyWidget()->isVisible());
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    SubtitleBar* bar = window->concerns().interpretation().subtitleBar();
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    QWidget* area = bar->parentWidget();
    emit sdk->sigConfCaptionChanged(caption("add", "bottom", false));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->width(), area->width());
    // The band is placed 50 pixels above the lower edge. In the middle position it starts 25
    // pixels above the centre line, half of that 50, so it is centred.
    QCOMPARE(bar->y(), area->height() - 50);
    QLabel* label = nullptr;
    // The band holds a plain label and a scrolling one, and the search for QLabel can return both.
    // Leaving out the ticker gives the label used for captions that do not scroll.
    for (QLabel* child : bar->findChildren<QLabel*>()) {
        if (!qobject_cast<ZkLabelTicker*>(child))
            label = child;
    }
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("<i>Hello</i>"));
    // 50 percent of 255 is 127.5, cut down to 127.
    QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("trueWidget"))->palette().color(QPalette::Window).alpha(), 127);
    emit sdk->sigConfCaptionChanged(caption("add", "middle", true));
    QCOMPARE(bar->y(), area->height() / 2 - 25);
    QVERIFY(bar->findChild<ZkLabelTicker*>()->isVisible());
    // The window grows: the band follows the video area.
    window->resize(1400, 900);
    // The band gets its new width when the resize has been handled, so the first check waits. The
    // position can be compared directly after that.
    QTRY_COMPARE(bar->width(), area->width());
    QCOMPARE(bar->y(), area->height() / 2 - 25);
    // Cancelling must hide the band and also clear the stored caption, since the stored state
    // could otherwise bring the old text back.
    emit sdk->sigConfCaptionChanged(caption("cancel", "", false));
    QVERIFY(bar->isHidden());
    QVERIFY(!window->concerns().interpretation().caption().shown);
    QVERIFY(window->concerns().interpretation().caption().content.isEmpty());
}

void TestMeetingSpeaking::meetingSwitchCleansUp()
{
    MeetingWindow* window = _connected("meeting-a");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    emit sdk->sigOnInformation(0, speaking("Carol", "requestSpeak", "200003@mivolane.test", "1"));
    QCOMPARE(window->concerns().applyRequestDialog()->getApplySpeakCount(), 1);
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onHostAuthorityChanged(true); }, FakeKorvSdk::Thread::Calling);
    QTRY_VERIFY(sdk->isMeetingHost());
    // The same meeting reported again changes nothing.
    emit sdk->sigConfStateChanged(connected("90031", "meeting-a"));
    QCOMPARE(window->concerns().applyRequestDialog()->getApplySpeakCount(), 1);
    QVERIFY(sdk->isMeetingHost());
    // A new meeting id drops what belonged to the old meeting: the raised hands, the host role
    // held in the adaptor, and the face detection mode, which must read -1 afterwards.
    emit sdk->sigConfStateChanged(connected("90032", "meeting-b"));
    QCOMPARE(window->concerns().applyRequestDialog()->getApplySpeakCount(), 0);
    QVERIFY(!sdk->isMeetingHost());
    QCOMPARE(AIFaceManager::instance()->getFdMode(), -1);
}

void TestMeetingSpeaking::alertsAreModalOverTheWindow()
{
    MeetingWindow* window = _connected();
    window->show();
    ZkCallStateInfo ended;
    ended.callState = 1;
    ended.disconnectReason = ZkString("CHARGE:671");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(ended);
    // The slot returned with the alert up: no nested event loop.
    ZkDialog* alert = window->concerns().callStates().pendingDialog();
    QVERIFY(alert);
    QCOMPARE(alert->windowModality(), Qt::ApplicationModal);
    // Without a parent the alert is not tied to the window by Qt, so being modal and being centred
    // both have to be arranged explicitly, and both are checked here.
    QCOMPARE(alert->parentWidget(), nullptr);
    QVERIFY(alert->isVisible());
    // Centred over the window.
    const QPoint offset = alert->geometry().center() - window->geometry().center();
    // Centres are whole pixels, so odd and even sizes can differ slightly by rounding. The
    // horizontal and vertical offsets together may reach 4 pixels.
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestMeetingSpeaking::leaveAlertEnglishHeight()
{
    // Set before the window is created, so that the window and its alert are built with the
    // English texts whose height is being checked.
    _setLanguage(QStringLiteral("en_US"));
    MeetingWindow* window = _connected();
    window->show();
    window->onCloseAction();
    QTRY_VERIFY(window->closeAlert());
    QCOMPARE(window->closeAlert()->height(), 188);
}

void TestMeetingSpeaking::destructionClearsFlags()
{
    _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // The co-chair role is enough for isMeetingHost to report true, so this also covers clearing a
    // host state that did not come from the host callback.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCoChairAuthorityChanged(true); },
               FakeKorvSdk::Thread::Calling);
    QTRY_VERIFY(sdk->isMeetingHost());
    AIFaceManager::instance()->lfdChecked(true);
    QVERIFY(AIFaceManager::instance()->isFaceDetectionChecked());
    // Both flags live in singletons that outlast the window. If its destructor left them set, the
    // next meeting would start with host rights and face detection switched on.
    delete m_window;
    QVERIFY(!sdk->isMeetingHost());
    QVERIFY(!AIFaceManager::instance()->isFaceDetectionChecked());
}

void TestMeetingSpeaking::connectingHidesTheOwnAvatar()
{
    MeetingWindow* window = _connected();
    window->show();
    std::vector<ZkVideoStreamInfo> streams(1);
    // Describes the user's own preview as a stream of this window: the local source id, the Local
    // flag and the window's native handle written as decimal text. The layout then has a local
    // cell to return.
    streams[0].dataSourceId = ZkString(VideoCell::kLocalPreviewId);
    streams[0].streamFlags = ZkVideoStreamInfo::Local;
    streams[0].videoState = 1;
    streams[0].windowId = ZkString(QByteArray::number(qulonglong(window->winId())).constData());
    streams[0].layoutWidth = 1.0F;
    streams[0].layoutHeight = 1.0F;
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged(streams);
    VideoCell* own = window->meetingLayout()->localVideoCell();
    QVERIFY(own);
    CellState* state = own->findChild<CellState*>();
    // Shown by hand first, so that the final check sees the connecting state hide the avatar and
    // not just a cell that never had one.
    own->setAvatarVisible(true);
    QVERIFY(state->isAvatarVisible());
    ZkCallStateInfo connecting;
    connecting.callState = 2;
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connecting);
    QVERIFY(!state->isAvatarVisible());
}

void TestMeetingSpeaking::cameraRequestEndsWithTheCall()
{
    // Made before the answer, so that it hears it.
    ZkCapability::instance();
    // The answer with this ability bit must be in place before the request is made; the test waits
    // for the capability object to report it.
    emit ZkServiceBackend::instance()->sigCapabilityResult(0, QString(), qint64(ZkAbilityMeetingControlVideo));
    QTRY_VERIFY(ZkCapability::instance()->checkCapabilityState(ZkAbilityMeetingControlVideo));
    // Searches the top-level widgets by object name, so the test sees what is really on screen and
    // would also notice an old dialog left behind.
    auto requestShown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("CameraRequestDialog") && widget->isVisible())
                return true;
        return false;
    };
    MeetingWindow* window = _connected();
    window->show();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    emit sdk->sigMeetingControlVideoMuteActionChange(ZkMeetingControlMuteChangeParam());
    QVERIFY(requestShown());
    ZkCallStateInfo ended;
    ended.callState = 1;
    // An end the user answers: the window stays for the next call.
    ended.disconnectReason = ZkString("CHARGE:671");
    emit sdk->sigConfStateChanged(ended);
    QVERIFY(!requestShown());
    // Closes the alert for the ended call first, because it is modal for the whole application and
    // would otherwise still be up when the next request arrives.
    window->concerns().callStates().pendingDialog()->close();
    // The next request is not held back by the old one.
    emit sdk->sigMeetingControlVideoMuteActionChange(ZkMeetingControlMuteChangeParam());
    QVERIFY(requestShown());
}

// The .moc include has to follow the class: it holds the generated code for a Q_OBJECT class
// declared in a source file, and that code needs the full declaration.
ZK_TEST_MAIN(TestMeetingSpeaking)
#include "tst_meetingspeaking.moc"
