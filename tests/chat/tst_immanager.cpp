/*
 * Takes the chat manager through a meeting's life and checks its display state, unread count,
 * signals and window after each step. Most tests configure a meeting, load the chat and then call
 * the manager as the meeting window, the SDK or the chat page would, with signal spies counting
 * what it sends out. What the page was told is read back by script from its call log. The manager
 * is a singleton that outlives each test, so init() ends the meeting, replaces the permission and
 * waits for the old window to go.
 */
#include "chat/IMManager.h"
#include "chat/IMWebView.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/ChatTestPage.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "ui_IMWindow.h"

#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

// The chat manager on the in-process SDK: the permission test, loading once,
// showing and hiding, the window's feedback, the messages and the window's place.
class TestIMManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void enableIM_data();
    void enableIM();
    void loadWaitsForTheConfigurationAndRunsOnce();
    void permissionChanges();
    void showHideAndTheWindowsFeedback();
    void messagesAndWithdrawals();
    void onHoldClearsThePageAndIgnoresMessages();
    void windowStandsAtTheRightEdge();
    void frontShowsTheShownChatAgain();
    void exitMeetingForgetsTheMeeting();
    void commandMapsApplyUnfiltered();
    void cleanupTestCase();

private:
    static KorvSDK::ZkIMPermission _permission(const char* first, const char* meetingId, const char* third,
                                               const char* fourth = "");
    static QVariantMap _config(const QString& meetingId = QStringLiteral("M1"));
    static QString _calls(IMManager* chat);

    ZkTest::FakeKorvSdk m_sdk;
};

void TestIMManager::initTestCase()
{
    // As the meeting window does.
    qRegisterMetaType<ZkChatMessage>("ZkChatMessage");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestIMManager::init()
{
    IMManager* chat = IMManager::instance();
    // Ends the last test's meeting but keeps its permission, which is why the next call has to
    // replace that as well.
    chat->exitMeeting();
    // A permission of no meeting of these tests: chat allowed.
    chat->updatePermission(_permission("off", "elsewhere", "off", "reset"));
    chat->onHold(false);
    // The window isn't deleted at once. A test that began too early could find the old one.
    QTRY_VERIFY(!chat->chatWindow());
}

// text1 and text3 are the two switches and text2 is the meeting they apply to. The tests use text4
// as a mark that tells which permission the manager holds.
KorvSDK::ZkIMPermission TestIMManager::_permission(const char* first, const char* meetingId, const char* third,
                                                   const char* fourth)
{
    KorvSDK::ZkIMPermission permission;
    permission.text1 = KorvSDK::ZkString(first);
    permission.text2 = KorvSDK::ZkString(meetingId);
    permission.text3 = KorvSDK::ZkString(third);
    permission.text4 = KorvSDK::ZkString(fourth);
    return permission;
}

QVariantMap TestIMManager::_config(const QString& meetingId)
{
    // Flags and numbers are passed as text. Although isHost and isHold say "false" here, the tests
    // expect the page to hear both as true until isHost() and onHold() have been called.
    return {{"url", chatTestPageUrl()}, {"isHost", "false"},        {"id", "windows:42"}, {"meetingNumber", "9001"},
            {"meetingId", meetingId},   {"isHold", "false"},        {"version", "1.0"}};
}

// Uses the window unchecked, so the chat must have been loaded before this is called.
QString TestIMManager::_calls(IMManager* chat)
{
    return ZkTest::runScript(chat->chatWindow()->webView()->page(), QStringLiteral("calls.join('|')")).toString();
}

void TestIMManager::enableIM_data()
{
    // The three texts are the first switch, the permission's meeting and the second switch.
    QTest::addColumn<QStringList>("permission");
    QTest::addColumn<QString>("meetingId");
    QTest::addColumn<bool>("allowed");

    // The permission is for M2 and the chat is in M1, so its switches are not applied and chat
    // stays allowed.
    QTest::newRow("another meeting's permission") << QStringList{"off", "M2", "off"} << "M1" << true;
    // An empty meeting id doesn't match M1 either, so the empty switches forbid nothing.
    QTest::newRow("empty permission, configured meeting") << QStringList{"", "", ""} << "M1" << true;
    QTest::newRow("first switch on") << QStringList{"on", "M1", "off"} << "M1" << true;
    // One switch is enough; it need not be the first.
    QTest::newRow("second switch on") << QStringList{"off", "M1", "on"} << "M1" << true;
    QTest::newRow("both off") << QStringList{"off", "M1", "off"} << "M1" << false;
    // Nothing but lower-case "on" counts as on, so this permission for the right meeting forbids
    // the chat.
    QTest::newRow("switches are case-sensitive") << QStringList{"ON", "M1", "On"} << "M1" << false;
    // Without a configuration the manager's own meeting id is empty and equals the permission's
    // empty one. The permission therefore applies, and both switches are off.
    QTest::newRow("no configuration, permission without meeting") << QStringList{"off", "", "off"} << "" << false;
}

void TestIMManager::enableIM()
{
    QFETCH(QStringList, permission);
    QFETCH(QString, meetingId);
    QFETCH(bool, allowed);
    IMManager* chat = IMManager::instance();
    // An empty id means that no meeting is configured at all; init() has already cleared the last
    // one.
    if (!meetingId.isEmpty())
        chat->configMeeting(_config(meetingId));
    // The temporary byte arrays live until the end of this whole statement, so the pointers stay
    // valid while the permission is built and passed on.
    chat->updatePermission(_permission(permission[0].toUtf8().constData(), permission[1].toUtf8().constData(),
                                       permission[2].toUtf8().constData()));
    QCOMPARE(chat->enableIM(), allowed);
}

void TestIMManager::loadWaitsForTheConfigurationAndRunsOnce()
{
    IMManager* chat = IMManager::instance();
    QSignalSpy loaded(chat, &IMManager::sigIMLoadConfigDidFinished);
    QSignalSpy configured(chat, &IMManager::sigMeetingConfigChanged);
    // Without a configuration there is no page address to load, so the request is remembered and
    // no window is made.
    chat->loadIM();
    QVERIFY(chat->isLoadPending());
    QVERIFY(!chat->chatWindow());
    QCOMPARE(chat->getDisplayState(), IMDisplayClosed);

    chat->configMeeting(_config());
    // configMeeting() carries out the waiting load before it returns, so nothing here has to wait.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(configured.count(), 1);
    QVERIFY(!chat->isLoadPending());
    QCOMPARE(chat->lastMeetingId(), QStringLiteral("M1"));
    QCOMPARE(chat->getDisplayState(), IMDisplayHidden);
    QVERIFY(chat->chatWindow());
    QVERIFY(!chat->chatWindow()->isVisible());
    IMWindow* window = chat->chatWindow();
    // The meeting window's own load right after finds the chat running.
    chat->loadIM();
    chat->loadIM();
    // Still 1 after two more loads: a running chat neither loads nor reports again.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(chat->chatWindow(), window);
    // Once loaded, the page is told the flags it was never given, as set.
    QTRY_COMPARE_WITH_TIMEOUT(_calls(chat), QStringLiteral("isHold true|isHost true"), 20000);
}

void TestIMManager::permissionChanges()
{
    IMManager* chat = IMManager::instance();
    chat->configMeeting(_config());
    chat->loadIM();
    IMWindow* window = chat->chatWindow();
    QVERIFY(window);
    // The spies are made after the load, so the counts below start from a running chat.
    QSignalSpy changed(chat, &IMManager::sigIMPermissionDidChanged);
    QSignalSpy loaded(chat, &IMManager::sigIMLoadConfigDidFinished);

    // Meant for another meeting, so no change is announced.
    chat->updatePermission(_permission("off", "elsewhere", "off", "reset"));
    QCOMPARE(changed.count(), 0);
    // Still allowed, while running: no reload.
    chat->updatePermission(_permission("on", "M1", "off", "1"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(chat->chatWindow(), window);

    // Forbidden while shown: closed, and the meeting window is told to say so.
    chat->show();
    QCOMPARE(chat->getDisplayState(), IMDisplayShown);
    chat->updatePermission(_permission("off", "M1", "off", "2"));
    QCOMPARE(changed.count(), 2);
    // The "show" flag is sent because the chat was on screen when it was forbidden. The hidden
    // case further down gets an empty map.
    QCOMPARE(changed.last().at(0).toMap(), (QVariantMap{{"flag", "show"}}));
    QCOMPARE(chat->getDisplayState(), IMDisplayClosed);
    QVERIFY(!chat->chatWindow());
    // The permission is stored even when it closes the chat.
    QCOMPARE(chat->getPermission().text4.c_str(), "2");

    // Allowed again: loads; forbidden while hidden: an empty map.
    chat->updatePermission(_permission("on", "M1", "off", "3"));
    // The configuration survived the close, so the new permission loads the chat without a call to
    // loadIM().
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(chat->getDisplayState(), IMDisplayHidden);
    chat->updatePermission(_permission("off", "M1", "off", "4"));
    QCOMPARE(changed.last().at(0).toMap(), QVariantMap());
    QCOMPARE(chat->getDisplayState(), IMDisplayClosed);
}

void TestIMManager::showHideAndTheWindowsFeedback()
{
    IMManager* chat = IMManager::instance();
    chat->configMeeting(_config());
    chat->loadIM();
    QSignalSpy status(chat, &IMManager::sigIMStatusDidChanged);
    QSignalSpy unread(chat, &IMManager::sigIMUnreadCountDidChanged);
    chat->show();
    QCOMPARE(chat->getDisplayState(), IMDisplayShown);
    // Showing the chat reports the unread count once, even though nothing was unread.
    QCOMPARE(unread.count(), 1);
    QVERIFY(chat->chatWindow()->isVisible());
    // A shown chat: show applies no command.
    status.clear();
    chat->show();
    QCOMPARE(status.count(), 0);

    // Hiding a window on screen passes through hidden to minimised.
    chat->hide();
    QCOMPARE(chat->getDisplayState(), IMDisplayMinimised);
    // Two signals, one for hidden and one for minimised, so a listener sees both steps.
    QCOMPARE(status.count(), 2);

    // The title bar's close button only hides: minimised, the window kept.
    chat->show();
    IMWindow* window = chat->chatWindow();
    // Separates the two ways of closing: the button must not raise this signal, while a close from
    // the window manager must raise it once.
    QSignalSpy closed(window, &IMWindow::sigIMWindowDidClosed);
    window->form()->bt_close->click();
    QCOMPARE(closed.count(), 0);
    QCOMPARE(chat->getDisplayState(), IMDisplayMinimised);
    QCOMPARE(chat->chatWindow(), window);

    // Closed by the window manager: hidden, then minimised; the chat still runs.
    chat->show();
    window->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(chat->getDisplayState(), IMDisplayMinimised);

    // read() drops the count with a signal while running.
    chat->onMessageFromH5(QStringLiteral("{}"));
    // Minimised is not shown, so the message counts as unread.
    QCOMPARE(chat->getUnreadCount(), 1);
    unread.clear();
    chat->read();
    QCOMPARE(chat->getUnreadCount(), 0);
    QCOMPARE(unread.count(), 1);

    chat->close();
    QCOMPARE(chat->getDisplayState(), IMDisplayClosed);
    status.clear();
    // A closed chat ignores both calls. It has to be loaded again before it can be shown.
    chat->show();
    chat->hide();
    QCOMPARE(status.count(), 0);
}

void TestIMManager::messagesAndWithdrawals()
{
    IMManager* chat = IMManager::instance();
    chat->configMeeting(_config());
    chat->loadIM();
    QSignalSpy received(chat, &IMManager::sigIMDidRecvChatMessage);
    QSignalSpy withdrawn(chat, &IMManager::sigIMDidWithdrawMsg);

    // The two raw strings are joined by the compiler into one JSON object.
    chat->onMessageFromH5(QStringLiteral(
        R"({"sequence":3,"msgType":2,"msgId":"f1","from":"a","to":"b","fromName":"Alice","toName":"Bob",)"
        R"("sendtime":1767225600123,"content":"agenda.pdf","chatType":1,"withdraw":0})"));
    QCOMPARE(chat->getUnreadCount(), 1);
    QCOMPARE(received.count(), 1);
    // The spy stores the message as a QVariant, which is why initTestCase() registers the type.
    const ZkChatMessage message = received.at(0).at(0).value<ZkChatMessage>();
    QCOMPARE(message.sequence, 3);
    QCOMPARE(message.msgType, 2);
    QCOMPARE(message.msgId, QStringLiteral("f1"));
    QCOMPARE(message.fromName, QStringLiteral("Alice"));
    QCOMPARE(message.toName, QStringLiteral("Bob"));
    // Milliseconds since 1970 need more than 32 bits; 2^32 is about 4.3 thousand million, so a
    // narrower field would cut this value.
    QCOMPARE(message.sendtime, Q_UINT64_C(1767225600123));
    QCOMPARE(message.content, QStringLiteral("agenda.pdf"));
    QCOMPARE(message.chatType, 1);

    // No JSON object: still a message, every field empty.
    chat->onMessageFromH5(QStringLiteral("not json"));
    QCOMPARE(received.count(), 2);
    // Broken text isn't dropped. It arrives as an empty message and counts as unread like any
    // other.
    QCOMPARE(received.at(1).at(0).value<ZkChatMessage>().msgId, QString());
    QCOMPARE(chat->getUnreadCount(), 2);

    chat->onWithdrawMsg(QStringLiteral(R"({"msgId":"f1","withdraw":1})"));
    QCOMPARE(withdrawn.count(), 1);
    QCOMPARE(withdrawn.at(0).at(0).value<ZkChatMessage>().withdraw, 1);
    // The count goes from 2 to 1 here, and the two withdrawals below take it to 0 and then -1. The
    // ids are not matched against messages received.
    QCOMPARE(chat->getUnreadCount(), 1);
    // Every withdrawal counts down, below 0 too.
    chat->onWithdrawMsg(QStringLiteral("{}"));
    chat->onWithdrawMsg(QStringLiteral("{}"));
    QCOMPARE(chat->getUnreadCount(), -1);

    // Shown: delivered, not counted.
    chat->show();
    chat->onMessageFromH5(QStringLiteral("{}"));
    QCOMPARE(received.count(), 3);
    // show() has reset the -1 to 0, and a message that arrives while the chat is shown doesn't
    // raise it.
    QCOMPARE(chat->getUnreadCount(), 0);
}

void TestIMManager::onHoldClearsThePageAndIgnoresMessages()
{
    IMManager* chat = IMManager::instance();
    chat->configMeeting(_config());
    chat->loadIM();
    // The page must have finished its first load, or its flags could mix with those of the reload
    // below.
    QTRY_COMPARE_WITH_TIMEOUT(_calls(chat), QStringLiteral("isHold true|isHost true"), 20000);
    chat->isHost(false);
    // Released from hold, also from the unset state: the page reloads and
    // then hears its flags.
    chat->onHold(false);
    // Compared as a whole, not by its end: the page's log starts empty after a reload, so the two
    // earlier entries must be gone.
    QTRY_COMPARE_WITH_TIMEOUT(_calls(chat), QStringLiteral("isHold false|isHost false"), 20000);
    chat->show();
    QSignalSpy received(chat, &IMManager::sigIMDidRecvChatMessage);
    QSignalSpy withdrawn(chat, &IMManager::sigIMDidWithdrawMsg);

    chat->onHold(true);
    chat->onHold(true);
    QVERIFY(chat->isOnHold());
    // Going on hold takes a shown chat off the screen but doesn't close it.
    QCOMPARE(chat->getDisplayState(), IMDisplayMinimised);
    chat->onMessageFromH5(QStringLiteral("{}"));
    chat->onWithdrawMsg(QStringLiteral("{}"));
    QCOMPARE(received.count(), 0);
    // Hold silences new messages, while a withdrawal is still passed on.
    QCOMPARE(withdrawn.count(), 1);
    // The message was not counted; its withdrawal still counts down.
    QCOMPARE(chat->getUnreadCount(), -1);
    // The page heard the hold once.
    QTRY_COMPARE(_calls(chat), QStringLiteral("isHold false|isHost false|closeWs|isHold true"));
    chat->onHold(false);
    QVERIFY(!chat->isOnHold());
}

void TestIMManager::windowStandsAtTheRightEdge()
{
    IMManager* chat = IMManager::instance();
    QWidget meeting;
    meeting.resize(400, 300);
    meeting.move(20, 30);
    meeting.show();
    // The window system may place the window late, and the position read below has to be the final
    // one.
    QVERIFY(QTest::qWaitForWindowExposed(&meeting));
    chat->attachWindow(&meeting);
    chat->configMeeting(_config());
    chat->loadIM();
    IMWindow* window = chat->chatWindow();
    QVERIFY(window);
    const QRect screen = QGuiApplication::screenAt(meeting.pos())->geometry();
    // Flush right and centred in height. On a 1920 by 1080 screen at 0,0, a 400 by 600 window
    // would stand at x = 1920 - 400 = 1520 and y = (1080 - 600) / 2 = 240. The width is added to
    // left() because QRect::right() is one pixel less.
    QCOMPARE(window->pos(), QPoint(screen.left() + screen.width() - window->width(),
                                   screen.top() + (screen.height() - window->height()) / 2));
    // A second meeting window changes nothing.
    QWidget other;
    chat->attachWindow(&other);
    // Moved away by hand so that the check below can pass only if the manager puts the window
    // back.
    window->move(0, 0);
    chat->onIMWindowDidShowNormal();
    QCOMPARE(window->x(), screen.left() + screen.width() - window->width());
}

void TestIMManager::frontShowsTheShownChatAgain()
{
    IMManager* chat = IMManager::instance();
    chat->configMeeting(_config());
    chat->loadIM();
    IMWindow* window = chat->chatWindow();
    // Not shown: front leaves the hidden window alone.
    chat->front();
    QVERIFY(!window->isVisible());
    QCOMPARE(chat->getDisplayState(), IMDisplayHidden);

    // Shown, then hidden without the chat hearing of it: front shows it again.
    chat->show();
    {
        // With the window's signals blocked, the manager doesn't learn of the hide. Its state
        // stays shown while nothing is on screen, which is the mismatch front() has to mend.
        const QSignalBlocker quiet(window);
        window->hide();
    }
    QCOMPARE(chat->getDisplayState(), IMDisplayShown);
    chat->front();
    QVERIFY(window->isVisible());
    QCOMPARE(chat->getDisplayState(), IMDisplayShown);
}

void TestIMManager::exitMeetingForgetsTheMeeting()
{
    IMManager* chat = IMManager::instance();
    chat->updatePermission(_permission("on", "M1", "on", "kept"));
    chat->configMeeting(_config());
    chat->loadIM();
    chat->onMessageFromH5(QStringLiteral("{}"));
    chat->exitMeeting();
    QVERIFY(chat->chatConfig().isEmpty());
    QCOMPARE(chat->lastMeetingId(), QString());
    QCOMPARE(chat->getDisplayState(), IMDisplayClosed);
    QCOMPARE(chat->getUnreadCount(), 0);
    // The permission is the one thing here that outlasts the meeting.
    QCOMPARE(chat->getPermission().text4.c_str(), "kept");
    // The manager gives up its state at once, but the window goes later, hence the wait.
    QTRY_VERIFY(!chat->chatWindow());
    // Counting stops with the chat.
    chat->onMessageFromH5(QStringLiteral("{}"));
    QCOMPARE(chat->getUnreadCount(), 0);
}

void TestIMManager::commandMapsApplyUnfiltered()
{
    IMManager* chat = IMManager::instance();
    // The form of a command map: an inner map under "ActionValue" with the command as a plain int
    // and its content as text.
    auto map = [](IMCommandKey key, const QString& content) {
        return QVariantMap{{"ActionValue", QVariantMap{{"commandKey", int(key)}, {"content", content}}}};
    };
    // Applied although no chat is running, and the text "5" becomes the number 5.
    chat->recvMessage(map(IMCommandCount, QStringLiteral("5")));
    QCOMPARE(chat->getUnreadCount(), 5);
    chat->configMeeting(_config());
    chat->recvMessage(map(IMCommandLoad, QString()));
    QVERIFY(chat->chatWindow());
    QCOMPARE(chat->getDisplayState(), IMDisplayHidden);
    chat->recvMessage(map(IMCommandShow, QString()));
    QCOMPARE(chat->getDisplayState(), IMDisplayShown);
    QVERIFY(chat->chatWindow()->isVisible());
    // A close map stops the chat; as it no longer runs, the window is left as it stands.
    IMWindow* window = chat->chatWindow();
    chat->recvMessage(map(IMCommandClose, QString()));
    QCOMPARE(chat->getDisplayState(), IMDisplayClosed);
    QCOMPARE(chat->getUnreadCount(), 0);
    // Carries out waiting deletions now. If the close had scheduled one for the window, the next
    // check would find it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(chat->chatWindow(), window);
    QVERIFY(window->isVisible());
    // A load map starts it again in the same window.
    chat->recvMessage(map(IMCommandLoad, QString()));
    QCOMPARE(chat->getDisplayState(), IMDisplayHidden);
    // The window that was left open is used again, not replaced by a second one.
    QCOMPARE(chat->chatWindow(), window);
}

void TestIMManager::cleanupTestCase()
{
    // Web views must not outlive the application object.
    IMManager::instance()->exitMeeting();
    // exitMeeting() leaves the window's deletion to the event loop, which no longer runs here, so
    // the waiting deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ZK_TEST_MAIN(TestIMManager)
#include "tst_immanager.moc"
