/*
 * Checks the chat preview first as a plain function of a message and the bubble's face list, then
 * in a meeting window running on a fake SDK. The window tests get a connected call from _call and
 * inject events by emitting the signals of IMManager and KorvSdkAdaptor. Both are singletons that
 * outlive a window, so chat state can carry over from one call to the next, which the permission
 * test looks at.
 */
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

#include <QLabel>
#include <QPointer>
#include <QtTest>

// What the meeting window's new-message bubble says of a message, how long it
// stays, and the chat permission each call starts from.
class TestMeetingChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void previewText_data();
    void previewText();
    void bubbleShowsTheLatestMessage();
    void eachCallStartsFromItsOwnPermission();

private:
    // A window connected to the room "90001", shown.
    MeetingWindow* _call();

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
    // Both "/::)" codes and the "/:ok" are replaced, adjacent or not, giving three markers.
    QTest::newRow("emoticons, every occurrence") << 0 << "/::) hi /::)/:ok" << 0 << "[表情] hi [表情][表情]";
    QTest::newRow("three-character codes") << 0 << "/:? /:v" << 0 << "[表情] [表情]";
    QTest::newRow("unknown code stays") << 0 << "/:zzz" << 0 << "/:zzz";
    // The code matched is "/:no", which leaves "pe" behind; no word boundary is required.
    QTest::newRow("a code inside a longer word is still replaced") << 0 << "/:nope" << 0 << "[表情]pe";
    // The text is cut at the <br> tag and "..." marks the cut. The next row shows that a raw line
    // feed does not cut.
    QTest::newRow("first line only") << 0 << "line one<br>line two" << 0 << "line one...";
    QTest::newRow("a line feed is no break") << 0 << "line one\nline two" << 0 << "line one\nline two";
    // Withdrawal wins over the content: the text is still in the message, yet the preview is
    // empty.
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
    // Never shown; it only supplies the face list that the emoticon codes are looked up in.
    IMBubbleView bubble;
    QCOMPARE(MeetingChatController::chatPreviewText(message, bubble.getFaceList()), expected);
}

// The caller owns the returned window and must delete it. The connected state is emitted after
// makeCall, so that it finds a call already placed.
MeetingWindow* TestMeetingChat::_call()
{
    KorvSDK::ZkCallStateInfo connected;
    connected.callState = 0;
    connected.remoteNumber = KorvSDK::ZkString("90001");
    connected.numberType = KorvSDK::ZkString("CONFERENCE");
    connected.displayName = KorvSDK::ZkString("Weekly sync");
    // The room called twice keeps its meeting id.
    connected.text9 = KorvSDK::ZkString("standin-meeting-90001");
    auto* window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                     KorvSDK::ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connected);
    window->show();
    return window;
}

void TestMeetingChat::bubbleShowsTheLatestMessage()
{
    // The scoped pointer deletes the window even when a failed check returns early.
    QScopedPointer<MeetingWindow> window(_call());
    IMManager* chat = IMManager::instance();
    const auto shown = [](const IMBubbleView* bubble, const char* label) {
        QString text = bubble->findChild<QLabel*>(QLatin1String(label))->text();
        // U+2068 and U+2069 are invisible Unicode direction isolates; they are removed so that
        // labels compare equal to plain text.
        return text.remove(QChar(0x2068)).remove(QChar(0x2069));
    };
    ZkChatMessage message;
    message.fromName = QStringLiteral("Bob");
    message.content = QStringLiteral("hi /::)<br>more");
    message.chatType = 1;
    emit chat->sigIMDidRecvChatMessage(message);
    // A QPointer, because the bubble deletes itself and the last check waits for this pointer to
    // turn null.
    QPointer<IMBubbleView> bubble = window->concerns().chat().imBubble();
    QVERIFY(bubble && bubble->isVisible());
    QCOMPARE(shown(bubble, "lb_name"), QStringLiteral("Bob"));
    QCOMPARE(shown(bubble, "lb_desc"), QStringLiteral("对你说："));
    // "hi /::)<br>more" is cut at the break and its code replaced, which gives "hi [表情]...".
    QCOMPARE(shown(bubble, "lb_content"), QStringLiteral("hi [表情]..."));
    // A withdrawal while the bubble shows takes over the same bubble, without text.
    message.withdraw = 1;
    emit chat->sigIMDidWithdrawMsg(message);
    QCOMPARE(window->concerns().chat().imBubble(), bubble.data());
    QCOMPARE(shown(bubble, "lb_desc"), QStringLiteral("撤回了一条消息"));
    QCOMPARE(shown(bubble, "lb_content"), QString());
    // It goes by itself a while after the last message.
    QTRY_VERIFY_WITH_TIMEOUT(!bubble, 6000);
}

// Turns chat off in one call, ends it and calls the same room again. As both calls carry the same
// meeting id, the second must start with chat enabled although the id has not changed.
void TestMeetingChat::eachCallStartsFromItsOwnPermission()
{
    KorvSDK::ZkIMPermission chatOff;
    chatOff.text1 = KorvSDK::ZkString("off");
    chatOff.text2 = KorvSDK::ZkString("standin-meeting-90001");
    // The same id that _call puts in text9, so the report concerns the running meeting.
    chatOff.text3 = KorvSDK::ZkString("off");
    chatOff.text4 = KorvSDK::ZkString("1");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    QPointer<MeetingWindow> first = _call();
    emit sdk->sigIMPermissionDidChanged(chatOff);
    QVERIFY(!IMManager::instance()->enableIM());
    // The first window goes before the second call starts, so only one window at a time reacts to
    // the signals.
    delete first;
    QPointer<MeetingWindow> second = _call();
    QVERIFY(IMManager::instance()->enableIM());
    // This call's own report still closes the chat.
    emit sdk->sigIMPermissionDidChanged(chatOff);
    // The identical report is sent again, showing that a fresh start does not make the call ignore
    // later changes.
    QVERIFY(!IMManager::instance()->enableIM());
    delete second;
}

ZK_TEST_MAIN(TestMeetingChat)
#include "tst_meetingchat.moc"
