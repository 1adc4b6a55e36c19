#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QLabel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kSpeakingRequestSlot = 118;
constexpr int kSpeakingEndSlot = 119;
constexpr int kSetMicMuteSlot = 130;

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

ZkConfMgmtInfo order(bool disableMute, const char* muteMic)
{
    ZkConfMgmtInfo info;
    info.chairmanUri = ZkString("200001@mivolane.test");
    info.mutingDisabled = disableMute;
    info.micMuteState = ZkString(muteMic);
    return info;
}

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

private:
    MeetingWindow* _connected(const char* number = "90001");
    QString _micText() const;

    FakeKorvSdk m_sdk;
    QPointer<MeetingWindow> m_window;
};

void TestMeetingHostControls::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
}

void TestMeetingHostControls::init()
{
    m_sdk.clearRequests();
}

void TestMeetingHostControls::cleanup()
{
    delete m_window;
}

MeetingWindow* TestMeetingHostControls::_connected(const char* number)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QString::fromLatin1(number), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connectedState(number));
    m_sdk.clearRequests();
    return m_window;
}

QString TestMeetingHostControls::_micText() const
{
    return m_window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonMic)->text();
}

void TestMeetingHostControls::participantCountFollowsTheConference_data()
{
    QTest::addColumn<int>("endpoints");
    QTest::addColumn<QString>("title");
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
    info.peopleShown = qMin(endpoints, 4);
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    QTEST(window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonHost)->text(), "title");
}

void TestMeetingHostControls::hostOrdersMoveTheMicrophone_data()
{
    QTest::addColumn<bool>("disableMute");
    QTest::addColumn<QString>("muteMic");
    QTest::addColumn<QString>("micText");
    QTest::addColumn<int>("sdkRequests");
    QTest::addColumn<QString>("toast");
    QTest::newRow("forced mute") << true << "forcemute" << QStringLiteral("举手发言") << 0
                                 << QStringLiteral("主持人已强制静音，如需发言，请点击\"举手发言\"按钮请求主持人同意");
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
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(order(disableMute, muteMic.toUtf8().constData()));
    QTEST(_micText(), "micText");
    QTEST(m_sdk.requests(kSetMicMuteSlot).size(), "sdkRequests");
    QFETCH(QString, toast);
    if (!toast.isEmpty())
        QCOMPARE(toastText(), toast);
}

void TestMeetingHostControls::raisedHandRoundTrip()
{
    MeetingWindow* window = _connected();
    window->show();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZkToolBarButton* mic = window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonMic);
    emit sdk->sigConfMgmtChanged(order(true, "forcemute"));
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));
    QVERIFY(sdk->isMicMuted());

    mic->click();
    QCOMPARE(m_sdk.requests(kSpeakingRequestSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSpeakingRequestSlot).at(0).arguments.value(0).toBool(), true);
    QCOMPARE(mic->text(), QStringLiteral("取消举手"));
    QCOMPARE(toastText(), QStringLiteral("发言请求已发送，请等待主持人同意"));
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), 0);
    // The duration tick keeps the raised hand on the button.
    const qint64 seconds = window->durationSeconds();
    QTRY_VERIFY_WITH_TIMEOUT(window->durationSeconds() > seconds, 5000);
    QCOMPARE(mic->text(), QStringLiteral("取消举手"));

    // Withdrawn, and the host's cancel keeps the hand down.
    mic->click();
    QCOMPARE(m_sdk.requests(kSpeakingRequestSlot).at(1).arguments.value(0).toBool(), false);
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));
    mic->click();
    emit sdk->sigConfHandupCancelled();
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));
    QCOMPARE(window->confState().forceState(), MeetingConfState::MicForceMuted);

    mic->click();
    emit sdk->sigConfMgmtChanged(order(true, "unmute"));
    QCOMPARE(mic->text(), QStringLiteral("静音"));
    QVERIFY(!sdk->isMicMuted());
    QCOMPARE(toastText(), QStringLiteral("主持人已允许您发言"));
    // Allowed to speak, a cancelled hand changes nothing.
    emit sdk->sigConfHandupCancelled();
    QCOMPARE(mic->text(), QStringLiteral("静音"));

    mic->click();
    QCOMPARE(m_sdk.requests(kSpeakingEndSlot).size(), 1);
    QCOMPARE(mic->text(), QStringLiteral("举手发言"));

    // The host lifts the forced mute: the microphone is the user's again.
    emit sdk->sigConfMgmtChanged(order(false, ""));
    QCOMPARE(window->confState().forceState(), MeetingConfState::MicFree);
    const int before = m_sdk.requests(kSetMicMuteSlot).size();
    mic->click();
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), before + 1);
}

void TestMeetingHostControls::titleFromTheRoomInformation_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("meeting name") << "90001" << QByteArray("Weekly sync") << QStringLiteral("Weekly sync");
    QTest::newRow("markup stays text") << "90001" << QByteArray("<b>Board</b>") << QStringLiteral("<b>Board</b>");
    QTest::newRow("no name: display name") << "90001" << QByteArray() << QStringLiteral("Ann");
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
    info.texts[10] = ZkString(name.toBase64().constData());
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(info);
    QTEST(window->meetingTitleText(), "title");
}

ZK_TEST_MAIN(TestMeetingHostControls)
#include "tst_meetinghostcontrols.moc"
