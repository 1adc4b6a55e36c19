/*
 * Plays the host's side of a meeting and checks what the participant's window makes of it. Orders,
 * room information and notifications enter as signals on the shared adaptor or as callbacks
 * through the fake SDK; results are read from toolbar texts, toasts, dialogs and the requests the
 * fake recorded. Account login is done once, since several tests depend on the user's own address.
 * Each test then connects a fresh window, which cleanup deletes, but the adaptor and other
 * singletons keep their state from one test to the next.
 */
#include "app/ZkCapability.h"
#include "app/ZkServiceBackend.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingNoticeController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/features/MeetingTipsView.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkFECCButton.h"
#include "meeting/features/ZkFECCDialog.h"
#include "meeting/features/ZkFECCOperationWidget.h"
#include "meeting/features/ZkModifyNameDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "video/AudioNameView.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"
#include "web/CompereWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Numbers under which the fake files its recorded calls; requests(slot) returns the calls of one
// kind in order. They must agree with the fake's own numbering, or the checks would count the
// wrong calls.
constexpr int kSpeakingRequestSlot = 118;
constexpr int kSpeakingEndSlot = 119;
constexpr int kSetMicMuteSlot = 130;
constexpr int kStopCameraSlot = 67;
constexpr int kReplyCameraSlot = 181;
constexpr int kSetUserNameSlot = 125;
constexpr int kFeccSlot = 127;
// The signed-in user's own address. Renames and live notifications are compared with it to decide
// whether they concern this user.
const char* const kSelfUri = "100001@mivolane.test";

// Finds the camera question by object name among the visible top-level windows, as the meeting
// window hands out no pointer to it here. Null means no question is on screen, and the tests use
// it in that sense too.
ZkDialog* cameraRequestDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("CameraRequestDialog") && widget->isVisible())
            return qobject_cast<ZkDialog*>(widget);
    return nullptr;
}

// A connected report straight away, with no connecting step before it. The meeting id "meeting-1"
// is the one later permission reports are matched against.
ZkCallStateInfo connectedState(const char* remote)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString(remote);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    info.text9 = ZkString("meeting-1");
    return info;
}

// The two arguments work together: disableMute says whether the user has lost control of the
// microphone, muteMic what the host wants done. The same "unmute" therefore means permission to
// speak when the flag is true and a plain unmute when it is false. The chairman is another account
// than the user's.
ZkConfMgmtInfo order(bool disableMute, const char* muteMic)
{
    ZkConfMgmtInfo info;
    info.chairmanUri = ZkString("200001@mivolane.test");
    info.mutingDisabled = disableMute;
    info.micMuteState = ZkString(muteMic);
    return info;
}

// An empty string stands for no current toast, so a comparison fails with a readable text instead
// of using a null pointer.
QString toastText()
{
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    return toast ? toast->label()->text() : QString();
}
} // namespace

// The host's orders as the meeting window shows them: the participant
// count, the microphone under orders, the raised hand and the title.
class TestMeetingHostControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void participantCountFollowsTheConference_data();
    void participantCountFollowsTheConference();
    void hostOrdersMoveTheMicrophone_data();
    void hostOrdersMoveTheMicrophone();
    void raisedHandRoundTrip();
    void titleFromTheRoomInformation_data();
    void titleFromTheRoomInformation();
    void pointToPointTitleCarriesTheFarEndsNumber();
    void renameReachesOnlyThisAccount();
    void liveButtonNamesWhoBroadcasts();
    void cameraRequestsOfTheHost();
    void cameraForbiddenLeavesAnOpenCameraItsButton();
    void coHostRightComesAndGoes();
    void renameAndCameraEntriesOpenNothing();
    void waitingBubbleOpensTheWaitingList();
    void networkTipIsABubbleUnderTheIndicator();

private:
    void _remoteStream(int feccCapability, int targetId, const char* uri);
    MeetingWindow* _connected(const char* number = "90001");
    QString _micText() const;

    FakeKorvSdk m_sdk;
    // QPointer becomes null by itself when the window is destroyed, so cleanup needs no reset.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingHostControls::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
    // Logs in the way the SDK would, through its callback, so that the adaptor learns the user's
    // own address from the account data. Tests about renaming and live broadcasts rely on that
    // address.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkAccountInfo account;
            account.callUri = ZkString(kSelfUri);
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkError(0), account);
        },
        FakeKorvSdk::Thread::Calling);
    // Waits until the address has arrived, since the adaptor may pass the login on through the
    // event loop.
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getCallUri(), QString::fromLatin1(kSelfUri));
}

void TestMeetingHostControls::init()
{
    m_sdk.clearRequests();
}

void TestMeetingHostControls::cleanup()
{
    delete m_window;
}

// Connects a new window but does not show it; tests that need toasts, dialogs or real visibility
// call show() themselves.
MeetingWindow* TestMeetingHostControls::_connected(const char* number)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QString::fromLatin1(number), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connectedState(number));
    // Drops what connecting itself asked of the SDK, so that tests can count requests from zero
    // and use fixed indexes such as at(0).
    m_sdk.clearRequests();
    return m_window;
}

QString TestMeetingHostControls::_micText() const
{
    return ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic)->text();
}

void TestMeetingHostControls::participantCountFollowsTheConference_data()
{
    QTest::addColumn<int>("endpoints");
    QTest::addColumn<QString>("title");
    // The user is in the meeting too, so a count of zero must still read as one.
    QTest::newRow("none counted shows one") << 0 << QStringLiteral("参会者(1)");
    QTest::newRow("five") << 5 << QStringLiteral("参会者(5)");
    QTest::newRow("large") << 12000 << QStringLiteral("参会者(12000)");
}

void TestMeetingHostControls::participantCountFollowsTheConference()
{
    QFETCH(int, endpoints);
    MeetingWindow* window = _connected();
    ZkConfInfo info;
    info.totalEndpoints = endpoints;
    info.totalPeople = endpoints;
    // Kept at no more than 4, so that in the larger rows it differs from the total: with 5
    // endpoints it is 4, and the expected title says 5. A button reading the wrong field would
    // fail there.
    info.peopleShown = qMin(endpoints, 4);
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    QTEST(ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHost)->text(), "title");
}

void TestMeetingHostControls::hostOrdersMoveTheMicrophone_data()
{
    QTest::addColumn<bool>("disableMute");
    QTest::addColumn<QString>("muteMic");
    QTest::addColumn<QString>("micText");
    QTest::addColumn<int>("sdkRequests");
    QTest::addColumn<QString>("toast");
    // A forced mute expects no microphone request to the SDK from the window, whereas the host's
    // plain mute and unmute expect one each.
    QTest::newRow("forced mute") << true << "forcemute" << QStringLiteral("举手发言") << 0
                                 << QStringLiteral(
                                        "主持人已强制静音，如需发言，请点击\"举手发言\"按钮请求主持人同意");
    QTest::newRow("host mutes") << false << "mute" << QStringLiteral("取消静音") << 1
                                << QStringLiteral("您已被主持人静音");
    QTest::newRow("host unmutes") << false << "unmute" << QStringLiteral("静音") << 1
                                  << QStringLiteral("您已被主持人取消静音");
    QTest::newRow("no order") << false << "" << QStringLiteral("静音") << 0 << QString();
}

void TestMeetingHostControls::hostOrdersMoveTheMicrophone()
{
    QFETCH(bool, disableMute);
    QFETCH(QString, muteMic);
    MeetingWindow* window = _connected();
    window->show();
    // The temporary bytes live until the end of this whole statement, so the pointer stays valid
    // while the order is built and delivered.
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(order(disableMute, muteMic.toUtf8().constData()));
    QTEST(_micText(), "micText");
    QTEST(m_sdk.requests(kSetMicMuteSlot).size(), "sdkRequests");
    QFETCH(QString, toast);
    // A row without a toast text checks nothing here; it does not claim that no toast is up.
    if (!toast.isEmpty())
        QCOMPARE(toastText(), toast);
}

// Walks one window through the cycle of a forced mute: muted, hand up, hand withdrawn, hand
// cancelled by the host, allowed to speak, finished speaking, and free again. Each step starts
// from the state the previous one left, so the order cannot be changed.
void TestMeetingHostControls::raisedHandRoundTrip()
{
    MeetingWindow* window = _connected();
    window->show();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZkToolBarButton* mic = ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic);
    emit sdk->sigConfMgmtChanged(order(true, "forcemute"));
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));
    QVERIFY(sdk->isMicMuted());

    mic->click();
    QCOMPARE(m_sdk.requests(kSpeakingRequestSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSpeakingRequestSlot).at(0).arguments.value(0).toBool(), true);
    QCOMPARE(mic->text(), QStringLiteral("取消举手"));
    QCOMPARE(toastText(), QStringLiteral("发言请求已发送，请等待主持人同意"));
    // Asking to speak must not open the microphone; that waits for the host's answer.
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), 0);
    // The duration tick keeps the raised hand on the button.
    const qint64 seconds = window->concerns().notices().durationSeconds();
    // Waits for the meeting clock to advance at least once. The periodic update touches the
    // toolbar's surroundings, and the button text must survive it.
    QTRY_VERIFY_WITH_TIMEOUT(window->concerns().notices().durationSeconds() > seconds, 5000);
    QCOMPARE(mic->text(), QStringLiteral("取消举手"));

    // Withdrawn, and the host's cancel keeps the hand down.
    mic->click();
    // Index 1 is the second request since the window connected: the first, with true, raised the
    // hand, and this one, with false, takes it down.
    QCOMPARE(m_sdk.requests(kSpeakingRequestSlot).at(1).arguments.value(0).toBool(), false);
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));
    mic->click();
    emit sdk->sigConfHandupCancelled();
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));
    // A cancelled hand only ends the request. The forced mute itself remains, so the user can
    // raise the hand again, as the next click does.
    QCOMPARE(window->confState().forceState(), MeetingConfState::MicForceMuted);

    mic->click();
    // The flag stays true while the state says "unmute", so this grants the floor without ending
    // the forced mute.
    emit sdk->sigConfMgmtChanged(order(true, "unmute"));
    QCOMPARE(mic->text(), QStringLiteral("静音"));
    QVERIFY(!sdk->isMicMuted());
    QCOMPARE(toastText(), QStringLiteral("主持人已允许您发言"));
    // Allowed to speak, a cancelled hand changes nothing.
    emit sdk->sigConfHandupCancelled();
    QCOMPARE(mic->text(), QStringLiteral("静音"));

    // While the user speaks by permission, the button hands the floor back instead of muting
    // locally. It sends the end-of-speaking request and returns to offering a raised hand.
    mic->click();
    QCOMPARE(m_sdk.requests(kSpeakingEndSlot).size(), 1);
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));

    // The host lifts the forced mute: the microphone is the user's again.
    emit sdk->sigConfMgmtChanged(order(false, ""));
    QCOMPARE(window->confState().forceState(), MeetingConfState::MicFree);
    // Counted just before the click because the host's orders above may have produced microphone
    // requests of their own; only the increase by one matters.
    const int before = m_sdk.requests(kSetMicMuteSlot).size();
    mic->click();
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), before + 1);
}

void TestMeetingHostControls::titleFromTheRoomInformation_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("title");
    // A name another person chose stands alone, as given.
    QTest::newRow("meeting name") << "90001" << QByteArray("Weekly sync") << QStringLiteral("Weekly sync");
    // Names come from other people, so the title must carry them unchanged, with tags neither
    // interpreted nor removed.
    QTest::newRow("markup stays text") << "90001" << QByteArray("<b>Board</b>") << QStringLiteral("<b>Board</b>");
    QTest::newRow("right-to-left override") << "90001" << QByteArray("Bob\u202Egnp.exe")
                                            << QString::fromUtf8("Bob\u202Egnp.exe");
    // Without a name the call's own name stands, not the name the user joined with ("Ann").
    QTest::newRow("no name: the call's name") << "90001" << QByteArray() << QStringLiteral("Weekly sync");
    // For this number the title is a fixed text followed by the number, and the room's name "Demo"
    // must not appear.
    QTest::newRow("pre-sales number") << "188188" << QByteArray("Demo") << QStringLiteral("云视频演示体验(188188)");
}

void TestMeetingHostControls::titleFromTheRoomInformation()
{
    QFETCH(QString, number);
    QFETCH(QByteArray, name);
    MeetingWindow* window = _connected(number.toLatin1().constData());
    ZkMeetingRoomInfoForInstant info;
    info.value = 1;
    info.texts[1] = ZkString("https://meet.mivolane.test/j/1");
    // The room name travels in base64: "Demo" is sent as "RGVtbw==". The row without a name sends
    // an empty field, and the call's displayName from connectedState() has to take over.
    info.texts[10] = ZkString(name.toBase64().constData());
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(info);
    QTEST(window->concerns().meetingTitleText(), "title");
}

// A call to a person instead of a conference: numberType is "SOFT" and the far end's number comes
// in text8. The report has no meeting id, and the title is put together from the name and that
// number.
void TestMeetingHostControls::pointToPointTitleCarriesTheFarEndsNumber()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("200001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    ZkCallStateInfo info;
    info.callState = 0;
    info.numberType = ZkString("SOFT");
    info.displayName = ZkString("Bob");
    info.text8 = ZkString("200001");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(info);
    QCOMPARE(m_window->concerns().meetingTitleText(), QStringLiteral("Bob(200001)"));
    // isHidden() reports the button's own hidden flag. The window is never shown in this test, so
    // isVisible() would be false in either case and prove nothing.
    QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("bt_info_show"))->isHidden());
    // The number found in the title is the meeting number the sharing toolbar shows.
    QCOMPARE(m_window->toolbarMeetingNumber(), QStringLiteral("200001"));
}

void TestMeetingHostControls::renameReachesOnlyThisAccount()
{
    MeetingWindow* window = _connected();
    QSignalSpy renamed(window, &MeetingWindow::sigVideoLocalNameChanged);
    // Builds a rename order for one address. The rename value is itself JSON carried as a string,
    // so its inner quotes are escaped twice: once for C++ and once for the outer JSON. The name is
    // base64, whose alphabet holds no quotes or backslashes and so needs no escaping.
    auto rename = [](const char* uri) {
        ZkConfMgmtInfo info = order(false, "");
        const QByteArray name = QByteArray("<b>Ann</b>").toBase64();
        const QByteArray inner =
            "{\\\"uri\\\":\\\"" + QByteArray(uri) + "\\\",\\\"tmpName\\\":\\\"" + name + "\\\"}";
        info.commonJson = ZkString(("{\"rename\":\"" + inner + "\"}").constData());
        return info;
    };
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(rename("200001@mivolane.test"));
    // The order for the other account goes first; a window that ignored the address would already
    // have counted one here.
    QCOMPARE(renamed.count(), 0);
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(rename(kSelfUri));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("<b>Ann</b>"));
}

void TestMeetingHostControls::liveButtonNamesWhoBroadcasts()
{
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Not a live window: nothing to name.
    emit sdk->sigRecvLiveNotification(0, true, QString(), QString::fromLatin1(kSelfUri));
    // The notification alone must not create the button. It appears once the window has a live
    // address, which is why setLiveUrl() follows.
    QVERIFY(!window->concerns().interpretation().liveExitButton());
    window->setLiveUrl(QStringLiteral("https://live.mivolane.test/1"));
    QVERIFY(window->concerns().interpretation().liveExitButton());
    QCOMPARE(window->concerns().interpretation().liveExitButton()->text(), QStringLiteral("退出直播"));
    // The button comes and goes with the toolbar.
    window->toolBarVisible(false);
    QVERIFY(window->concerns().interpretation().liveExitButton()->isHidden());
    window->toolBarVisible(true);
    QVERIFY(!window->concerns().interpretation().liveExitButton()->isHidden());
    emit sdk->sigRecvLiveNotification(0, true, QString(), QString::fromLatin1(kSelfUri));
    // When the notification names the user as the broadcaster, the button offers to end the
    // broadcast; for anyone else it only offers to leave it.
    QCOMPARE(window->concerns().interpretation().liveExitButton()->text(), QStringLiteral("结束直播"));
    emit sdk->sigRecvLiveNotification(0, true, QString(), QStringLiteral("200001@mivolane.test"));
    QCOMPARE(window->concerns().interpretation().liveExitButton()->text(), QStringLiteral("退出直播"));
}

void TestMeetingHostControls::cameraRequestsOfTheHost()
{
    MeetingWindow* window = _connected();
    window->show();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Left at its defaults, the parameter is a request to open the camera. The later one with
    // flag1 set is an order to close it, which is not asked about.
    ZkMeetingControlMuteChangeParam ask;
    // Without the confirmed ability the request is only logged.
    emit ZkServiceBackend::instance()->sigCapabilityResult(0, QString(), 0);
    // The ability is stored when the backend's answer has been handled, so the test waits for the
    // change before sending the request that depends on it.
    QTRY_VERIFY(!ZkCapability::instance()->checkCapabilityState(ZkAbilityMeetingControlVideo));
    emit sdk->sigMeetingControlVideoMuteActionChange(ask);
    QVERIFY(!cameraRequestDialog());

    emit ZkServiceBackend::instance()->sigCapabilityResult(0, QString(),
                                                           qint64(ZkAbilityMeetingControlVideo));
    QTRY_VERIFY(ZkCapability::instance()->checkCapabilityState(ZkAbilityMeetingControlVideo));
    emit sdk->sigMeetingControlVideoMuteActionChange(ask);
    ZkDialog* dialog = cameraRequestDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->height(), 138);
    // A second request while the first is open is ignored; the slot has returned.
    emit sdk->sigMeetingControlVideoMuteActionChange(ask);
    // The answer is sent only after the user chooses, so an open dialog, or a second request
    // during it, must not have replied yet.
    QCOMPARE(m_sdk.requests(kReplyCameraSlot).size(), 0);
    QList<ZkDialogButton*> buttons = dialog->findChildren<ZkDialogButton*>();
    QVERIFY(!buttons.isEmpty());
    // The first button is the refusal, as the reply below shows: false together with the reject
    // reason.
    buttons.first()->click();
    QCOMPARE(m_sdk.requests(kReplyCameraSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kReplyCameraSlot).at(0).arguments.value(0).toBool(), false);
    QCOMPARE(m_sdk.requests(kReplyCameraSlot).at(0).arguments.value(1).toByteArray(),
             QByteArray("reject.unmute.video"));
    QTRY_VERIFY(!cameraRequestDialog());

    ZkMeetingControlMuteChangeParam forcedOff;
    forcedOff.flag1 = true;
    emit sdk->sigMeetingControlVideoMuteActionChange(forcedOff);
    // A forced close goes to the SDK at once and tells the user by toast; the toolbar then offers
    // to open the camera again.
    QCOMPARE(m_sdk.requests(kStopCameraSlot).size(), 1);
    QCOMPARE(toastText(), QStringLiteral("主持人已强制关闭您的摄像头"));
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera), QStringLiteral("打开摄像头"));
}

void TestMeetingHostControls::cameraForbiddenLeavesAnOpenCameraItsButton()
{
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZkToolBarButton* camera = ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera);
    ZkConfProperty forbidden;
    forbidden.cameraForbidden = true;
    // The camera state lives in the shared adaptor and can be left over from an earlier test.
    // Opening the camera only when it is closed gives the same starting point in whatever order
    // the tests run.
    if (sdk->isCameraClosed())
        camera->click();
    QVERIFY(!sdk->isCameraClosed());
    // The ban arrives while the camera runs: the user can still stop it.
    emit sdk->sigConfPropertyChanged(forbidden);
    // Disabling the button as soon as the ban arrives would leave the user with a running camera
    // and no way to stop it.
    QVERIFY(camera->isEnabled());
    camera->click();
    QVERIFY(sdk->isCameraClosed());
    // Turned on again under the ban, it can be stopped again.
    camera->click();
    QVERIFY(!sdk->isCameraClosed());
    QVERIFY(camera->isEnabled());
    camera->click();
    QVERIFY(sdk->isCameraClosed());
}

// A co-host right granted in the meeting shows on the toolbar with the
// waiting count and names the console; withdrawn, all of it goes again.
void TestMeetingHostControls::coHostRightComesAndGoes()
{
    MeetingWindow* window = _connected();
    ZkConfInfo info;
    info.totalEndpoints = 4;
    // Reported before the user has any host right. The count has to be remembered, because no new
    // report comes when the right is granted and the toolbar must still show 3.
    info.participantsOnHold = 3;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    CompereWindow* console = nullptr;
    // The console is a window of its own, not a child of the meeting window, so it is searched
    // among the top-level widgets. It has to exist already, before the right is granted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CompereWindow*>(widget))
            console = found;
    QVERIFY(console);
    ZkToolBarController* controller = window->toolBarController();

    // Called straight on the callback interface the adaptor registered, and the results are read
    // in the next lines without waiting.
    m_sdk.callbacks()->onCoChairAuthorityChanged(true);
    QVERIFY(window->confState().isHost());
    QCOMPARE(controller->getHostWaitingNumber(), 3);
    QCOMPARE(console->windowTitle(), QStringLiteral("主持会议"));

    m_sdk.callbacks()->onCoChairAuthorityChanged(false);
    QVERIFY(!window->confState().isHost());
    // The waiting count is shown to hosts only, so it falls to 0 although three people are still
    // on hold.
    QCOMPARE(controller->getHostWaitingNumber(), 0);
    QCOMPARE(console->windowTitle(), QStringLiteral("参会者"));
}

void TestMeetingHostControls::renameAndCameraEntriesOpenNothing()
{
    MeetingWindow* window = _connected();
    window->show();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Records name changes during the whole test, so the check near the end covers the clicks as
    // well as the unasked answer.
    QSignalSpy named(window, &MeetingWindow::sigVideoLocalNameChanged);
    QToolButton* rename = window->meetingSettings()->button(MeetingSettings::ModifyName);
    // Another meeting's permission changes nothing here; this meeting's enables the
    // entry, which stays hidden: the menu offers no rename.
    rename->setEnabled(false);
    emit sdk->sigMeetingControlNameModify(QStringLiteral("meeting-2"), true);
    QVERIFY(!rename->isEnabled());
    emit sdk->sigMeetingControlNameModify(QStringLiteral("meeting-1"), true);
    QVERIFY(rename->isEnabled());
    QVERIFY(rename->isHidden());
    // Puts a remote stream with a camera-control capability and a target in place before the menu
    // opens, so the menu is checked while there is a far camera to offer.
    _remoteStream(0x16, 3, "200046@t");
    ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMore)->click();
    QVERIFY(window->meetingSettings()->isVisible());
    QVERIFY(rename->isHidden());
    QCOMPARE(window->meetingSettings()->height(), 90);
    // Neither entry is wired to anything: no dialog, no request.
    rename->click();
    window->meetingSettings()->button(MeetingSettings::RemoteCamera)->click();
    // Lets anything the clicks may have queued run first; a dialog opened a moment later would
    // otherwise be missed.
    QCoreApplication::processEvents();
    QVERIFY(!window->concerns().speaking().modifyNameDialog());
    QVERIFY(m_sdk.requests(kSetUserNameSlot).isEmpty());
    QVERIFY(m_sdk.requests(kFeccSlot).isEmpty());
    // Looks through all top-level windows, because a dialog opened by mistake need not be
    // reachable from the meeting window. Hidden ones are allowed, and a failure prints the class
    // name of the window found.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() || (!qobject_cast<ZkModifyNameDialog*>(widget) &&
                                          !qobject_cast<ZkFECCDialog*>(widget)),
                 widget->metaObject()->className());
    // An answer to a rename nobody asked for renames nobody.
    emit sdk->sigModifyUserNameInMeetingResult(ZkBaseResult());
    QCOMPARE(named.size(), 0);
    emit sdk->sigMeetingControlNameModify(QStringLiteral("meeting-1"), false);
    QVERIFY(rename->isHidden());
}

// Reports a single remote stream that fills the layout and is drawn in the first remote cell. It
// needs a connected window, whose native id goes into the report as decimal text, and at least one
// remote cell in the render manager.
void TestMeetingHostControls::_remoteStream(int feccCapability, int targetId, const char* uri)
{
    const QByteArray windowId = QByteArray::number(qulonglong(m_window->winId()));
    ZkVideoStreamInfo info;
    info.callUri = ZkString(uri);
    info.dataSourceId = ZkString(uri);
    info.displayName = ZkString("Room");
    info.videoState = 5;
    info.renderId = ZkRenderManager::instance()->remoteCells().at(0)->videoRenderId();
    info.windowId = ZkString(windowId.constData());
    info.layoutWidth = 1.0F;
    info.layoutHeight = 1.0F;
    info.isActiveSpeaker = true;
    info.streamFlags = 0x1;
    info.feccCapability = feccCapability;
    info.feccTargetId = targetId;
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged({info});
}

// The host hears of people in the waiting room from a bubble over the
// tool bar; its view button opens the console's waiting list and the
// bubble goes.
void TestMeetingHostControls::waitingBubbleOpensTheWaitingList()
{
    MeetingWindow* window = _connected();
    window->show();
    // The host right comes first, then the management address and the people on hold: the bubble
    // is meant for hosts, and its button needs an address to open.
    m_sdk.callbacks()->onCoChairAuthorityChanged(true);
    QVERIFY(window->confState().isHost());
    ZkConfMgmtInfo management = order(false, "");
    // The address deliberately has a query already, so that adding the tab is tested in the harder
    // case, where another question mark would break it.
    management.managementUrl = ZkString("http://127.0.0.1:9/console?conferenceNo=90001");
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(management);
    ZkConfInfo info;
    info.totalEndpoints = 4;
    info.participantsOnHold = 2;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    WaitingRoomBubbleView* bubble = window->concerns().waitingRoomBubble();
    QVERIFY(bubble);
    QVERIFY(bubble->isVisible());
    // Number and words sit in two labels, so they are joined to compare the sentence the user
    // reads.
    QCOMPARE(bubble->findChild<QLabel*>(QStringLiteral("lb_num"))->text() + bubble->findChild<QLabel*>(QStringLiteral("lb_tips"))->text(),
             QStringLiteral("2人正在等候室"));
    // Over the tool bar, inside the window.
    QVERIFY(window->rect().contains(QRect(bubble->pos(), bubble->size())));
    auto* view = bubble->findChild<QPushButton*>(QStringLiteral("btn_view"));
    QCOMPARE(view->text(), QStringLiteral("查看等候室"));
    CompereWindow* console = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CompereWindow*>(widget))
            console = found;
    QVERIFY(console);
    // Hidden beforehand so that its being visible after the click can only come from the click.
    console->hide();

    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(!bubble->isVisible());
    QVERIFY(console->isVisible());
    // The address already holds a query: the tab is one more key of it.
    QVERIFY2(console->compereUrl().contains(QStringLiteral("&tab=waited")), qPrintable(console->compereUrl()));
    // A second question mark would make the tab part of the conference number's value instead of a
    // key of its own.
    QCOMPARE(console->compereUrl().count(QLatin1Char('?')), 1);

    // "不再提醒": more people waiting bring no bubble back in this window.
    console->hide();
    // Viewing the list only closes the bubble for now: with the count going from 2 to 3 it appears
    // again. After the never-prompt button, the step from 3 to 6 must leave it hidden.
    info.participantsOnHold = 3;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    QVERIFY(bubble->isVisible());
    QTest::mouseClick(bubble->findChild<QPushButton*>(QStringLiteral("btn_never_prompt")), Qt::LeftButton);
    QVERIFY(!bubble->isVisible());
    info.participantsOnHold = 6;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    QVERIFY(!bubble->isVisible());
}

// The title bar's network indicator shows its tip in a bubble under it
// while the pointer rests on it; the lock shows none for a plain call.
void TestMeetingHostControls::networkTipIsABubbleUnderTheIndicator()
{
    MeetingWindow* window = _connected();
    window->show();
    auto* indicator = window->findChild<QWidget*>(QStringLiteral("bt_net_level"));
    auto* lock = window->findChild<QWidget*>(QStringLiteral("bt_lock"));
    QVERIFY(indicator && lock);
    // Collects only visible tips, since a tip that has gone may still exist as a hidden child. The
    // checks for exactly one also catch a second bubble opened over the first.
    const auto tips = [window] {
        QList<MeetingTipsView*> shown;
        for (MeetingTipsView* tip : window->findChildren<MeetingTipsView*>())
            if (tip->isVisible())
                shown << tip;
        return shown;
    };
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(indicator, &enter);
    QCOMPARE(tips().size(), 1);
    MeetingTipsView* tip = tips().first();
    QCOMPARE(tip->findChild<QLabel*>(QStringLiteral("lb_tips"))->text(), QStringLiteral("网络连接正常"));
    // An ordinary tooltip on the same widget would appear beside the bubble and say things twice.
    QVERIFY(indicator->toolTip().isEmpty());
    // Right under the indicator, the arrow's tip over its centre.
    const QRect button(indicator->mapTo(window, QPoint()), indicator->size());
    // bottom() is the last row inside the button, so the bubble starts on the row below it: a
    // button at y 10 that is 20 high has bottom 29, and the bubble sits at 30.
    QCOMPARE(tip->y(), button.bottom() + 1);
    // The arrow's tip lies 18 pixels from the bubble's left edge. With the indicator's centre at x
    // 200, a bubble from x 177 to 187 passes.
    QVERIFY(qAbs(tip->x() + 18 - button.center().x()) <= 5);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(indicator, &leave);
    // The bubble may go with a delay after the pointer leaves, so its absence is waited for. The
    // next part needs it gone, as it counts tips from zero.
    QTRY_VERIFY(tips().isEmpty());
    // After a worse network the next tip says so.
    emit KorvSdkAdaptor::getInstance()->sigNetworkIndicatorLevel(2);
    // The level was reported while no tip was open, so the new text has to come from remembered
    // state when the pointer enters again.
    QApplication::sendEvent(indicator, &enter);
    QCOMPARE(tips().size(), 1);
    QCOMPARE(tips().first()->findChild<QLabel*>(QStringLiteral("lb_tips"))->text(), QStringLiteral("网络质量不佳"));
    QApplication::sendEvent(indicator, &leave);
    QTRY_VERIFY(tips().isEmpty());

    // An unencrypted call has nothing to say under the lock.
    QApplication::sendEvent(lock, &enter);
    QVERIFY(tips().isEmpty());
    QApplication::sendEvent(lock, &leave);
}

// Supplies main() for this test program. The generated file included after it is needed because
// the class with Q_OBJECT is defined in a source file, not in a header.
ZK_TEST_MAIN(TestMeetingHostControls)
#include "tst_meetinghostcontrols.moc"
