#include "chat/IMBubbleView.h"
#include "chat/IMManager.h"
#include "chat/ZkChatMessage.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QtTest>

// What the meeting window's new-message bubble says of a message, and the
// chat permission each call starts from.
class TestMeetingChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void previewText_data();
    void previewText();
    void eachCallStartsFromItsOwnPermission();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestMeetingChat::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingChat::previewText_data()
{
    QTest::addColumn<int>("msgType");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("withdraw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << 0 << "hello" << 0 << "hello";
    QTest::newRow("picture") << 1 << "a.png" << 0 << "[图片]";
    QTest::newRow("file") << 2 << "agenda.pdf" << 0 << "[文件]";
    QTest::newRow("emoticons, every occurrence") << 0 << "/::) hi /::)/:ok" << 0 << "[表情] hi [表情][表情]";
    QTest::newRow("three-character codes") << 0 << "/:? /:v" << 0 << "[表情] [表情]";
    QTest::newRow("unknown code stays") << 0 << "/:zzz" << 0 << "/:zzz";
    QTest::newRow("a code inside a longer word is still replaced") << 0 << "/:nope" << 0 << "[表情]pe";
    QTest::newRow("first line only") << 0 << "line one<br>line two" << 0 << "line one...";
    QTest::newRow("a line feed is no break") << 0 << "line one\nline two" << 0 << "line one\nline two";
    QTest::newRow("withdrawn") << 0 << "secret" << 1 << "";
}

void TestMeetingChat::previewText()
{
    QFETCH(int, msgType);
    QFETCH(QString, content);
    QFETCH(int, withdraw);
    QFETCH(QString, expected);
    ZkChatMessage message;
    message.msgType = msgType;
    message.content = content;
    message.withdraw = withdraw;
    IMBubbleView bubble;
    QCOMPARE(MeetingChatController::chatPreviewText(message, bubble.getFaceList()), expected);
}

void TestMeetingChat::eachCallStartsFromItsOwnPermission()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    KorvSDK::ZkCallStateInfo connected;
    connected.callState = 0;
    connected.remoteNumber = KorvSDK::ZkString("90001");
    connected.numberType = KorvSDK::ZkString("CONFERENCE");
    connected.displayName = KorvSDK::ZkString("Weekly sync");
    // The room called twice keeps its meeting id.
    connected.text9 = KorvSDK::ZkString("standin-meeting-90001");
    KorvSDK::ZkIMPermission chatOff;
    chatOff.text1 = KorvSDK::ZkString("off");
    chatOff.text2 = KorvSDK::ZkString("standin-meeting-90001");
    chatOff.text3 = KorvSDK::ZkString("off");
    chatOff.text4 = KorvSDK::ZkString("1");
    const auto call = [&] {
        auto* window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
        window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                         KorvSDK::ZkCallMode(0));
        emit sdk->sigConfStateChanged(connected);
        window->show();
        return window;
    };
    QPointer<MeetingWindow> first = call();
    emit sdk->sigIMPermissionDidChanged(chatOff);
    QVERIFY(!IMManager::instance()->enableIM());
    delete first;
    QPointer<MeetingWindow> second = call();
    QVERIFY(IMManager::instance()->enableIM());
    // This call's own report still closes the chat.
    emit sdk->sigIMPermissionDidChanged(chatOff);
    QVERIFY(!IMManager::instance()->enableIM());
    delete second;
}

ZK_TEST_MAIN(TestMeetingChat)
#include "tst_meetingchat.moc"
