/*
 * Feeds SDK callbacks into the adaptor through a fake and checks the state it keeps about login,
 * the user store, the connection, the client configuration, meeting rights and sharing. The fake
 * fires the callbacks from a foreign thread, the adaptor updates its state and emits signals, and
 * the requests it sends in return are recorded by the fake under slot numbers. The slots share one
 * adaptor and run in the order they are declared, so the login, user id and name left by one are
 * what the next begins with; moving a slot can break others.
 */
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The number under which the fake files requests to change the server address; requests() takes
// such numbers throughout.
constexpr int kUpdateRestServerSlot = 3;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Only the id and name vary; the call address and key are fixed, so that the login test can
// compare them with what the adaptor returns.
ZkAccountInfo accountOf(long long userId, const char* name)
{
    ZkAccountInfo account;
    account.userId = userId;
    account.displayName = ZkString(name);
    account.callUri = ZkString("100@example.com");
    account.securityKey = ZkString("key-1");
    return account;
}

// A per-user setting written now can be read back only while a user is signed in.
bool userStoreOpen()
{
    // Reading with a default of false means that true can only come from the store. The key is
    // removed again because clientConfigIsStoredAndAsksForHistory() checks the same one.
    const QString key = ZkCacheKey::uiconfigProfileGuidance();
    ZkCache::instance()->set(true, key);
    const bool open = ZkCache::instance()->getBool(key, false);
    ZkCache::instance()->remove(key);
    return open;
}
} // namespace

class TestSdkState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginOpensTheUserStoreBeforeAnnouncingIt();
    void logoutAndKickOutCloseTheUserStore_data();
    void logoutAndKickOutCloseTheUserStore();
    void refusedLoginKeepsTheUserId();
    void logoutRunsThePendingServerUpdate();
    void deviceChangeReachesTheMeeting();
    void firstDisconnectIsSwallowed();
    void onlyTheOwnNameChangeIsKept();
    void clientConfigIsStoredAndAsksForHistory();
    void singleSignOnAnswer_data();
    void singleSignOnAnswer();
    void meetingRightsFollowTheirCallbacks();
    void endedSharingStopsCaptureAndSharing();
    void poorNetworkEndsTheShare();
    void endedCallForgetsTheShare();

private:
    // The callbacks have run when this returns, so callers may pass lambdas that refer to their
    // locals and may check the adaptor's state right away. What a slot polls for with QTRY_ can
    // arrive later.
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }
    void _login(long long userId);

    // The adaptor works on this object from initTestCase() on, so it has to live as long as the
    // slots run.
    FakeKorvSdk m_sdk;
};

void TestSdkState::initTestCase()
{
    // The fake has to be in place before init(), which would otherwise start on another SDK
    // instance.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QCOMPARE(adaptor()->loginState(), ZkLoginStateLoggedOut);
    QVERIFY(!userStoreOpen());
}

// Fires a successful login and returns once the result has been announced, so the callers can go
// straight on to the signed-in state.
void TestSdkState::_login(long long userId)
{
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    _fire([userId](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, accountOf(userId, "Ann"));
    });
    QTRY_COMPARE(results.count(), 1);
}

void TestSdkState::loginOpensTheUserStoreBeforeAnnouncingIt()
{
    // A receiver called at once, on the SDK's thread, already finds the store open.
    bool openWhenAnnounced = false;
    const QMetaObject::Connection connection = connect(
        adaptor(), &KorvSdkAdaptor::sigLoginResult, this,
        [&openWhenAnnounced] { openWhenAnnounced = userStoreOpen(); }, Qt::DirectConnection);
    _login(4242);
    // The lambda refers to a local variable, so the connection must be gone before this function
    // returns.
    disconnect(connection);

    QVERIFY(openWhenAnnounced);
    QVERIFY(userStoreOpen());
    QCOMPARE(adaptor()->loginState(), ZkLoginStateLoggedIn);
    QCOMPARE(adaptor()->getUserId(), 4242LL);
    QCOMPARE(adaptor()->getUserName(), QStringLiteral("Ann"));
    QCOMPARE(adaptor()->getCallUri(), QStringLiteral("100@example.com"));
    QCOMPARE(adaptor()->getSecurityKey(), QStringLiteral("key-1"));

    // The kept account is re-announced on demand.
    QSignalSpy again(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    // Answered from the kept account and emitted within the call, hence the count is compared
    // without waiting.
    adaptor()->getLoginState();
    QCOMPARE(again.count(), 1);
    QCOMPARE(again.at(0).at(0).value<ZkLoginState>(), ZkLoginStateLoggedIn);
    QCOMPARE(again.at(0).at(2).value<ZkAccountInfo>().userId, 4242LL);
}

void TestSdkState::logoutAndKickOutCloseTheUserStore_data()
{
    QTest::addColumn<bool>("kickOut");
    QTest::newRow("logout") << false;
    QTest::newRow("kick-out") << true;
}

void TestSdkState::logoutAndKickOutCloseTheUserStore()
{
    QFETCH(bool, kickOut);
    // Each row signs in anew, since the row before it left the user store closed.
    _login(4242);
    QVERIFY(userStoreOpen());

    // Starts as true, so the check for false further down proves both that the lambda ran and that
    // it found the store already closed.
    bool openWhenAnnounced = true;
    QSignalSpy kickOuts(adaptor(), &KorvSdkAdaptor::sigKickOut);
    const QMetaObject::Connection connection = connect(
        adaptor(), &KorvSdkAdaptor::sigKickOut, this,
        [&openWhenAnnounced] { openWhenAnnounced = userStoreOpen(); }, Qt::DirectConnection);
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    _fire([kickOut](IKorvSDKCallbacks& callbacks) {
        if (kickOut)
            callbacks.onKickOut(ZkKickOutReason(4003));
        else
            callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkErrorNone, ZkAccountInfo());
    });
    disconnect(connection);

    // True for both rows: a kick-out closes the store just as a logout does, without a separate
    // login state report.
    QVERIFY(!userStoreOpen());
    if (kickOut) {
        QCOMPARE(kickOuts.count(), 1);
        QCOMPARE(kickOuts.at(0).at(0).toInt(), 4003);
        QVERIFY(!openWhenAnnounced);
    } else {
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(adaptor()->loginState(), ZkLoginStateLoggedOut);
    }
}

void TestSdkState::logoutRunsThePendingServerUpdate()
{
    UIConfig* server = UIConfig::getInstance();
    // The configuration object is shared by the whole process, so host and port are saved here and
    // put back at the end.
    const QString host = server->serverName();
    const QString port = server->httpsPort();
    _login(4242);
    server->setServerName(QStringLiteral("logout.example"));
    server->setHttpsPort(QStringLiteral("8443"));
    server->setNeedUpdateServer(true);
    // Drops what the login sent, so the count below covers only the logouts.
    m_sdk.clearRequests();

    // Twice: the second logout finds the flag cleared and sends nothing.
    for (int i = 0; i < 2; ++i) {
        // A fresh spy counts one logout per round, while the fake's requests are not cleared in
        // between; their number staying at 1 in the second round shows that nothing more was sent.
        QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
        _fire([](IKorvSDKCallbacks& callbacks) {
            callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkErrorNone, ZkAccountInfo());
        });
        QTRY_COMPARE(results.count(), 1);
        QTRY_COMPARE(m_sdk.requests(kUpdateRestServerSlot).size(), 1);
        QVERIFY(!server->isNeedUpdateServer());
    }
    // The request carries one argument, host and port joined by a colon.
    QCOMPARE(m_sdk.requests(kUpdateRestServerSlot).first().arguments,
             QVariantList{QByteArray("logout.example:8443")});
    server->setServerName(host);
    server->setHttpsPort(port);
}

void TestSdkState::deviceChangeReachesTheMeeting()
{
    // A writable array, since the record points at the id as non-const text; it has to outlive the
    // emission below.
    char id[] = "mic-2";
    ZkMediaDevInfo device;
    device.deviceId = id;
    ZkArray<ZkMediaDevInfo> devices;
    int calls = 0;
    const QMetaObject::Connection connection = connect(
        adaptor(), &KorvSdkAdaptor::sigDeviceChangedForMeeting, this,
        [&](const ZkMediaDevType& type, const ZkMediaDevInfo& info, ZkArray<ZkMediaDevInfo>& list) {
            ++calls;
            QCOMPARE(type, ZkMediaDevMicrophone);
            QCOMPARE(QByteArray(info.deviceId), QByteArray("mic-2"));
            // Comparing addresses shows that the receiver gets the caller's own list by reference
            // and not a copy.
            QCOMPARE(&list, &devices);
        });
    adaptor()->deviceChanged(ZkMediaDevMicrophone, device, devices);
    disconnect(connection);
    // The comparisons inside the lambda would pass unnoticed if it never ran, so the call itself
    // is counted too.
    QCOMPARE(calls, 1);
}

void TestSdkState::refusedLoginKeepsTheUserId()
{
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    _fire([](IKorvSDKCallbacks& callbacks) {
        // The refusal carries a foreign account, id 77, to show that it does not replace the kept
        // id 4242.
        callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(10103), accountOf(77, "Bob"));
    });
    QTRY_COMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(1).toInt(), 10103);
    QCOMPARE(adaptor()->getUserId(), 4242LL);
    // The kept id does not mean signed in: the store stays closed after a refusal.
    QVERIFY(!userStoreOpen());
}

void TestSdkState::firstDisconnectIsSwallowed()
{
    QSignalSpy changes(adaptor(), &KorvSdkAdaptor::sigConnectionChanged);
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onNetworkStateChanged(true, "10.0.0.5");
        callbacks.onNetworkStateChanged(false, "");
        callbacks.onNetworkStateChanged(false, "");
    });
    // Connect, drop, drop gives two signals: the connect at once, nothing for the first drop, and
    // the second drop passed on.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0), QVariantList({true, QStringLiteral("10.0.0.5")}));
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    QVERIFY(!adaptor()->isConnected());
    // The connect report also passed the address on and asked for the app report.
    QCOMPARE(m_sdk.requests(175).first().arguments.first().toByteArray(), QByteArray("10.0.0.5"));
    QCOMPARE(m_sdk.requests(174).size(), 1);
}

void TestSdkState::onlyTheOwnNameChangeIsKept()
{
    QSignalSpy changes(adaptor(), &KorvSdkAdaptor::sigUserNameChanged);
    // The adaptor still holds id 4242 from the earlier slots, although the last login was refused.
    // The report for id 1 therefore belongs to somebody else and changes neither the name nor the
    // signal count.
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onUserNameChanged(1, "Mallory");
        callbacks.onUserNameChanged(4242, "Anna");
    });
    QCOMPARE(changes.count(), 1);
    QCOMPARE(adaptor()->getUserName(), QStringLiteral("Anna"));
    // The name the home window's meetings carry follows, as does a rename from the settings page.
    QTRY_COMPARE(adaptor()->signedInAccount().displayName, QStringLiteral("Anna"));
    adaptor()->setUserName(QStringLiteral("Anna Li"));
    QCOMPARE(adaptor()->signedInAccount().displayName, QStringLiteral("Anna Li"));
}

void TestSdkState::clientConfigIsStoredAndAsksForHistory()
{
    // The switches go into the per-user store, which is open only while a user is signed in.
    _login(4242);
    ZkCache* cache = ZkCache::instance();
    // Set to true beforehand, so that a later false can only come from a received configuration.
    cache->set(true, ZkCacheKey::uiconfigStartMeetingWx());
    QSignalSpy configs(adaptor(), &KorvSdkAdaptor::sigClientConfigResult);
    m_sdk.clearRequests();

    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkClientConfigResult failed;
        failed.resultCode = 9;
        callbacks.onClientConfigResult(failed);
    });
    // Even a failed result makes the adaptor send request 50, but its contents are not kept.
    QCOMPARE(m_sdk.requests(50).size(), 1);
    QVERIFY(!adaptor()->hasClientConfig());
    QVERIFY(!adaptor()->isMultiShareContentAllowed());

    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkClientConfigResult config;
        config.switches[ZkClientConfigResult::ProfileGuidance] = true;
        config.switches[ZkClientConfigResult::MeetingInvite] = true;
        // This flag is the one isMultiShareContentAllowed() answers from.
        config.flagsA[0] = true;
        config.invitationChannels = ZkArray<ZkString>(1);
        config.invitationChannels[0] = ZkString("wx");
        callbacks.onClientConfigResult(config);
    });
    // Two results have arrived by now but only one signal: the failed one is not announced.
    QTRY_COMPARE(configs.count(), 1);
    QCOMPARE(m_sdk.requests(50).size(), 2);
    QVERIFY(adaptor()->hasClientConfig());
    QVERIFY(adaptor()->isMultiShareContentAllowed());
    QVERIFY(cache->getBool(ZkCacheKey::uiconfigProfileGuidance(), false));
    QVERIFY(cache->getBool(ZkCacheKey::uiconfigMeetingInvite(), false));
    // Read with a default of true, so false must have been stored: a switch left off is written as
    // well, not skipped.
    QVERIFY(!cache->getBool(ZkCacheKey::uiconfig188(), true));
    // Without the start-meeting invitation the channel list is not consulted.
    QVERIFY(cache->getBool(ZkCacheKey::uiconfigStartMeetingWx(), false));

    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkClientConfigResult config;
        // With this switch on, the channel list does count, and the true set at the start of the
        // slot gives way to a stored false.
        config.switches[ZkClientConfigResult::StartMeetingInvite] = true;
        config.invitationChannels = ZkArray<ZkString>(2);
        config.invitationChannels[0] = ZkString("mail");
        config.invitationChannels[1] = ZkString("wx");
        callbacks.onClientConfigResult(config);
    });
    QVERIFY(!cache->getBool(ZkCacheKey::uiconfigStartMeetingWx(), true));
    // Each configuration replaces the last one's switches.
    QVERIFY(!adaptor()->isMultiShareContentAllowed());
}

// Two codes decide. A result code other than 0 emits nothing; with 0, the text "10200" passes the
// sign-on data with an empty error, and another code passes the error with empty data.
void TestSdkState::singleSignOnAnswer_data()
{
    QTest::addColumn<int>("resultCode");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("firstText");

    QTest::newRow("success") << 0 << QByteArray("10200") << 1 << QString() << QStringLiteral("sso");
    QTest::newRow("service refusal") << 0 << QByteArray("10404") << 1 << QStringLiteral("未知") << QString();
    QTest::newRow("failed request") << 1 << QByteArray("10200") << 0 << QString() << QString();
}

void TestSdkState::singleSignOnAnswer()
{
    QFETCH(int, resultCode);
    QFETCH(QByteArray, code);
    QFETCH(int, emitted);
    QFETCH(QString, error);
    QFETCH(QString, firstText);

    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigGetSSOInfo);
    _fire([&](IKorvSDKCallbacks& callbacks) {
        ZkEnterpriseDomainNameResult result;
        result.resultCode = resultCode;
        result.code = ZkString(code.constData());
        // Sent in every row, so the success row also proves that the error text is dropped there.
        result.error = ZkString("未知");
        result.ssoInfo.text1 = ZkString("sso");
        callbacks.onGetEnterpriseDomainNameResult(result);
    });
    QCOMPARE(answers.count(), emitted);
    // The failed request leaves the spy empty, so its entries may only be read when a signal was
    // expected.
    if (emitted) {
        QCOMPARE(QString::fromUtf8(answers.at(0).at(0).value<ZkSSOInfo>().text1.c_str()), firstText);
        QCOMPARE(answers.at(0).at(1).toString(), error);
    }
}

// Host rights can come from the meeting control configuration, the co-chair role or the host role,
// and isMeetingHost() is true for each of them. The steps build on each other, so every block
// starts from the rights the previous one left.
void TestSdkState::meetingRightsFollowTheirCallbacks()
{
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkMeetingControlConfigInfo info;
        info.canControlMeeting = true;
        callbacks.onGetMeetingControlConfigResult(info);
    });
    QVERIFY(adaptor()->isMeetingHost());
    QVERIFY(!adaptor()->isChairHost());

    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkMeetingControlConfigInfo failed;
        // A failed result withdraws the right even though its flag says true.
        failed.resultCode = 3;
        failed.canControlMeeting = true;
        callbacks.onGetMeetingControlConfigResult(failed);
    });
    QVERIFY(!adaptor()->isMeetingHost());

    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCoChairAuthorityChanged(true); });
    QVERIFY(adaptor()->isMeetingHost());
    QVERIFY(adaptor()->isChairHost());
    // The co-chair role is taken away and the host role given in one go, so the right that remains
    // must come from the host role.
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onCoChairAuthorityChanged(false);
        callbacks.onHostAuthorityChanged(true);
    });
    QVERIFY(adaptor()->isMeetingHost());
    // Accepting a call forgets the rights held until then, so they do not carry over into the next
    // meeting.
    adaptor()->acceptCall();
    QVERIFY(!adaptor()->isMeetingHost());

    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkCloudMeetingRoomResult room;
        room.meetingNumber = ZkString("880001");
        callbacks.onMeetingRoomConfigResult(room);
    });
    QVERIFY(adaptor()->isMyMeetingRoom(QStringLiteral("880001")));
    QVERIFY(!adaptor()->isMyMeetingRoom(QStringLiteral("880002")));
}

// Request 98 stops the capture and request 94 stops the sharing; the slot checks which state
// changes cause them.
void TestSdkState::endedSharingStopsCaptureAndSharing()
{
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigContentStateChanged);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentStateSharing); });
    QVERIFY(adaptor()->isContentSharing());

    m_sdk.clearRequests();
    // This state ends isContentSharing() but leaves the capture running, so no stop request may
    // follow.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentStateKeepsSharing); });
    QVERIFY(!adaptor()->isContentSharing());
    QVERIFY(m_sdk.requests(98).isEmpty());

    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onContentStateChanged(ZkContentStateSharing);
        callbacks.onContentStateChanged(ZkContentState(0));
    });
    QCOMPARE(m_sdk.requests(98).size(), 1);
    QCOMPARE(m_sdk.requests(94).size(), 1);
    // Four callbacks were fired and each one is passed on as a signal, including those that
    // triggered no request.
    QCOMPARE(states.count(), 4);
}

void TestSdkState::poorNetworkEndsTheShare()
{
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigContentStateChanged);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentStateSharing); });
    // The requests are counted from here to the end of the slot without another clearing.
    m_sdk.clearRequests();

    // Every state but 1 and 2 means sharing ended: capture, then sharing, stop once.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(3)); });
    QTRY_COMPARE(states.count(), 2);
    QVERIFY(!adaptor()->isContentSharing());
    QCOMPARE(m_sdk.requests(98).size(), 1);
    QCOMPARE(m_sdk.requests(94).size(), 1);

    // A further ended state finds no share left, so both counts stay at 1 instead of rising to 2.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(0)); });
    QCOMPARE(m_sdk.requests(98).size(), 1);
    QCOMPARE(m_sdk.requests(94).size(), 1);
}

void TestSdkState::endedCallForgetsTheShare()
{
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentStateSharing); });
    QVERIFY(adaptor()->isContentSharing());

    // A connected report changes nothing; the end of the call drops the share
    // without asking the SDK to stop a share it no longer has.
    ZkCallStateInfo call;
    // By the checks below, 0 stands for the connected report and 1 for the end of the call.
    call.callState = 0;
    _fire([&call](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(call); });
    QVERIFY(adaptor()->isContentSharing());
    // Cleared so that the last check sees only what the end of the call causes.
    m_sdk.clearRequests();
    call.callState = 1;
    _fire([&call](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(call); });
    QVERIFY(!adaptor()->isContentSharing());
    QVERIFY(m_sdk.requests(94).isEmpty());
}

ZK_TEST_MAIN(TestSdkState)
#include "tst_sdkstate.moc"
