#include "chat/IMBubbleView.h"
#include "chat/ZkChatMessage.h"
#include "meeting/MeetingWindow.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// What the meeting window's new-message bubble says of a message.
class TestMeetingChat : public QObject
{
    Q_OBJECT

private slots:
    void previewText_data();
    void previewText();
};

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
    QCOMPARE(MeetingWindow::chatPreviewText(message, bubble.getFaceList()), expected);
}

ZK_TEST_MAIN(TestMeetingChat)
#include "tst_meetingchat.moc"
