/*
 * Tests what a meeting window does in a running call, with input arriving in two ways. SDK
 * callbacks are fired through the fake on a chosen thread and their effects awaited by polling;
 * adaptor signals and direct calls on the window are checked without such waiting. Outgoing
 * effects are read from the request log, which _connected empties once the call is up. The login
 * made at the start serves all tests, while each test connects its own window and cleanup removes
 * it and ends the chat.
 */
#include "meeting/MeetingLayout.h"
#include "chat/IMBubbleView.h"
#include "chat/IMManager.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/AudioModeDialog.h"
#include "meeting/features/DtmfDialog.h"
#include "meeting/features/GroupHandler.h"
#include "meeting/features/InfoShow.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/TransLateAdapator.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <cstring>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kDropCallSlot = 52;
constexpr int kAcceptCallSlot = 54;
constexpr int kRejectCallSlot = 55;
constexpr int kDialDtmfSlot = 126;
constexpr int kEndGroupSlot = 134;
constexpr int kLanguageConfigSlot = 163;
const char* const kOwnUri = "100001@mivolane.test";

// Builds the record of a connected call: state 0, with the meeting id in text9. The end-group and
// language requests are later expected to carry that id.
ZkCallStateInfo connected(const char* number, const char* meetingId)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString(number);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Groups");
    info.text9 = ZkString(meetingId);
    return info;
}
} // namespace

// What the meeting window does with breakout groups, the more menu, the
// audio-only notice, the keypad, the information popup and an invitation.
class TestMeetingFeatures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupNamesAreCopiedOutOfTheCallback();
    void groupAdministratorIsAskedBeforeLeaving();
    void moreMenuToggles();
    void ownRaisedHandSetsTheMenu();
    void audioOnlyNotice();
    void keypadWithoutATileSendsNothing();
    void popupShowsTheInvitationLink();
    void invitationAnswers_data();
    void invitationAnswers();
    void interpretationFollowsTheWindowsCall();

private:
    MeetingWindow* _connected();
    // A management record with one group entry, made on an SDK thread whose
    // name buffer is scribbled over once the callback returns.
    void _group(int type, bool leader, const char* name);

    FakeKorvSdk m_sdk;
    QPointer<MeetingWindow> m_window;
};

void TestMeetingFeatures::initTestCase()
{
    // The edition whose information popup has a link row.
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // The login is reported through the callback, as the SDK does it, and gives the adaptor its
    // own call URI. The raised-hand test depends on this, as it reports a hand under the same URI.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkAccountInfo account;
            account.callUri = ZkString(kOwnUri);
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkError(0), account);
        },
        FakeKorvSdk::Thread::Calling);
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getCallUri(), QString::fromLatin1(kOwnUri));
}

void TestMeetingFeatures::init()
{
    m_sdk.clearRequests();
}

void TestMeetingFeatures::cleanup()
{
    delete m_window;
    // Deleted without closing: the chat ends as the window's close would end it.
    IMManager::instance()->exitMeeting();
    // deleteLater takes effect in an event loop, which a test function does not run by itself.
    // Sending these events last destroys what the two steps above may have scheduled, before the
    // next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MeetingWindow* TestMeetingFeatures::_connected()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    // The call is placed with a password that differs from the room's, so the popup test can tell
    // which of the two is shown.
    m_window->makeCall(QStringLiteral("90080"), QStringLiteral("Ann"), QStringLiteral("8888"), false, false,
                       QString(), QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connected("90080", "meeting-80"));
    m_sdk.clearRequests();
    return m_window;
}

// The lambda captures by reference, so fire has to finish running it before _group returns. The
// name goes in as Base64: the nine UTF-8 bytes of "第一组" become twelve characters, which fit the
// 64-byte buffer with its terminator.
void TestMeetingFeatures::_group(int type, bool leader, const char* name)
{
    const QByteArray encoded = QByteArray(name).toBase64();
    m_sdk.fire(
        [&](IKorvSDKCallbacks& callbacks) {
            char buffer[64] = {};
            std::strncpy(buffer, encoded.constData(), sizeof buffer - 1);
            ZkConfMgmtInfo info;
            info.entries = ZkArray<ZkGroupInfo>(1);
            info.entries[0].type = type;
            info.entries[0].leader = leader;
            info.entries[0].name = buffer;
            callbacks.onConfMgmtChanged(info);
            // A name read after the callback would be a run of '#' and fail the comparison. The
            // last byte stays zero, so the overwritten text is still terminated.
            std::memset(buffer, '#', sizeof buffer - 1);
        },
        FakeKorvSdk::Thread::Foreign);
}

namespace {
// The breakout-group notice on screen, if any.
ZkDialog* groupNotice()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<ZkDialog*>(widget);
        // The title tells the group notice from other dialogs of the same class, and a hidden
        // notice does not count.
        if (dialog && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("分组讨论"))
            return dialog;
    }
    return nullptr;
}
} // namespace

void TestMeetingFeatures::groupNamesAreCopiedOutOfTheCallback()
{
    MeetingWindow* window = _connected();
    window->show();
    // Type 2 puts the user in a group, as type 1 does in the next test; type 0 further down
    // returns them to the main meeting.
    _group(2, false, "第一组");
    // The callback ran on another thread, so its effect may need the event loop before it shows;
    // QTRY_VERIFY keeps the loop running while it polls.
    QTRY_VERIFY(window->groupHandler());
    GroupHandler* handler = window->groupHandler();
    QTRY_VERIFY(handler->inGroup());
    QCOMPARE(handler->getGroupName(), QStringLiteral("第一组"));
    QCOMPARE(window->concerns().meetingTitleText(), QStringLiteral("第一组"));
    // The group's title still feeds the sensitive-word check.
    const QString ident = window->concerns().windowIdentText();
    // Passing an empty title must make the identification text longer than it was. The earlier
    // text goes into the failure message.
    window->_updateMeetingTitle(QString());
    QVERIFY2(window->concerns().windowIdentText().size() > ident.size(), qPrintable(ident));
    QTRY_VERIFY_WITH_TIMEOUT(groupNotice(), 5000);
    // U+2068 and U+2069 isolate the inserted name, so that a name in a right-to-left script cannot
    // reorder the quotation marks around it.
    QCOMPARE(groupNotice()->form()->lb_msg_p1->text(),
             QStringLiteral("您已加入“") + QChar(0x2068) + QStringLiteral("第一组") + QChar(0x2069) + QStringLiteral("”"));
    _group(0, false, "");
    QTRY_VERIFY(!handler->inGroup());
    QCOMPARE(groupNotice()->form()->lb_subTitle_p1->text(), QStringLiteral("返回主会议"));
    QVERIFY(window->concerns().meetingTitleText() != QStringLiteral("第一组"));
}

void TestMeetingFeatures::groupAdministratorIsAskedBeforeLeaving()
{
    MeetingWindow* window = _connected();
    window->show();
    _group(1, true, "第二组");
    QTRY_VERIFY(window->groupHandler() && window->groupHandler()->inGroup());
    window->toolBarClickEvent(ZkToolBarButton::ButtonHangup);
    ZkDialog* notice = groupNotice();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->form()->lb_subTitle_p1->text(), QStringLiteral("结束分组讨论"));
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 0);
    // The second button ends the group and not the call: one request with the meeting id and then
    // the number, and the window's meeting goes on. The button is picked by its position among the
    // children, so a change of their order affects this line.
    QTest::mouseClick(notice->findChildren<ZkDialogButton*>().at(1), Qt::LeftButton);
    const QList<FakeKorvSdk::Request> ends = m_sdk.requests(kEndGroupSlot);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.at(0).arguments, (QVariantList{QByteArray("meeting-80"), QByteArray("90080")}));
    QVERIFY(!window->isMeetingFinish());
}

void TestMeetingFeatures::moreMenuToggles()
{
    MeetingWindow* window = _connected();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MeetingSettings* menu = window->meetingSettings();
    QVERIFY(menu && menu->isHidden());
    window->toolBarClickEvent(ZkToolBarButton::ButtonMore);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->height(), 90);
    QCOMPARE(menu->width(), 108);
    // QRect::bottom() is top + height - 1, so a menu ending on the window's last row still passes:
    // in a window 700 high that row is 699.
    QVERIFY(menu->geometry().bottom() < window->height());
    // The chat entry follows the host's permission; interpretation is only
    // offered once the service reports it.
    QCOMPARE(menu->button(MeetingSettings::Chat)->isEnabled(), IMManager::instance()->enableIM());
    QVERIFY(menu->button(MeetingSettings::Translate)->isHidden());
    window->toolBarClickEvent(ZkToolBarButton::ButtonMore);
    QVERIFY(menu->isHidden());
    // Opened once more so that the layout button has something to close: the menu must also go
    // when another tool bar button is used.
    window->toolBarClickEvent(ZkToolBarButton::ButtonMore);
    window->toolBarClickEvent(ZkToolBarButton::ButtonLayout);
    QVERIFY(menu->isHidden());
}

void TestMeetingFeatures::ownRaisedHandSetsTheMenu()
{
    MeetingWindow* window = _connected();
    ZkApplySpeakInfo info;
    info.text1 = ZkString(QByteArray("Ann").toBase64().constData());
    info.text2 = ZkString("requestSpeak");
    info.text3 = ZkString(kOwnUri);
    info.text4 = ZkString("1700000000000");
    window->onInformationResult(0, info);
    // The state reads false once the request to speak is in and true after it is cancelled; keep
    // this sense in mind when using the method.
    QVERIFY(!window->meetingSettings()->returnApplySpeakState());
    info.text2 = ZkString("cancelSpeak");
    window->onInformationResult(0, info);
    QVERIFY(window->meetingSettings()->returnApplySpeakState());
}

void TestMeetingFeatures::audioOnlyNotice()
{
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    emit sdk->sigNeedChangeCallMode(0, ZkCallMode(1), std::string("SIG::717"));
    AudioModeDialog* notice = window->audioModeDialog();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->getCurrentTitle(), QStringLiteral("提示"));
    notice->close();
    emit sdk->sigNeedChangeCallMode(0, ZkCallMode(0), std::string("SIG::718"));
    // The same dialog is shown again with another title, so the pointer taken earlier stays valid.
    // The last signal below has the first one's mode but an unknown code, and must leave the
    // dialog closed.
    QCOMPARE(window->audioModeDialog(), notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->getCurrentTitle(), QStringLiteral("退出语音模式"));
    notice->close();
    emit sdk->sigNeedChangeCallMode(0, ZkCallMode(1), std::string("SIG::999"));
    QVERIFY(!notice->isVisible());
}

void TestMeetingFeatures::keypadWithoutATileSendsNothing()
{
    MeetingWindow* window = _connected();
    // No stream has been reported for this call, so the layout has no tile; a key press must then
    // be dropped instead of sent.
    QVERIFY(!window->meetingLayout()->firstVideoCell());
    window->showDtmfDialog();
    DtmfDialog* keypad = window->dtmfDialog();
    QVERIFY(keypad && keypad->isVisible());
    keypad->findChild<QPushButton*>(QStringLiteral("bt_key1"))->click();
    QCOMPARE(m_sdk.requests(kDialDtmfSlot).size(), 0);
    // Opening it again shows an empty display.
    window->showDtmfDialog();
    QVERIFY(keypad->findChild<QLabel*>(QStringLiteral("lb_value"))->text().isEmpty());
}

void TestMeetingFeatures::popupShowsTheInvitationLink()
{
    MeetingWindow* window = _connected();
    window->show();
    window->setInviteLink(QStringLiteral("https://invite.mivolane.test/j?code=1"));
    // The room's own password, Base64 of its bytes up to the first zero byte,
    // shows: not the one the call was placed with.
    ZkMeetingRoomInfoForInstant room;
    room.value = 1;
    room.texts[1] = ZkString("https://meet.mivolane.test/j/90080");
    // The length 9 is given because the text contains a zero byte. Without it QByteArray would
    // stop after "9a8b", and the cut at the zero would go untested.
    room.texts[2] = ZkString(QByteArray("9a8b\0tail", 9).toBase64().constData());
    room.texts[10] = ZkString(QByteArray("Weekly").toBase64().constData());
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(room);
    window->setMeetingInfoWidgetVisible(true);
    InfoShow* popup = window->infoPopup();
    QVERIFY(popup && popup->isVisible());
    const MeetingInfo info = popup->meetingInfo();
    // Two links compete, the one from setInviteLink and the room's in texts[1]. The first wins and
    // is marked final, although the room record came later.
    QVERIFY(info.linkIsFinal);
    QCOMPARE(info.link, QStringLiteral("https://invite.mivolane.test/j?code=1"));
    QCOMPARE(info.number, QStringLiteral("90080"));
    QCOMPARE(info.password, QStringLiteral("9a8b"));
    QVERIFY(!popup->findChild<QWidget*>(QStringLiteral("pwdWidget"))->isHidden());
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_CodenumInfo"))->text(), QStringLiteral("9a8b"));
    QVERIFY(!popup->findChild<QWidget*>(QStringLiteral("linkWidget"))->isHidden());
    window->setMeetingInfoWidgetVisible(false);
    // infoPopup() is null once the popup is hidden, so the local pointer must not be used past
    // this point; after the next showing the window is asked again.
    QVERIFY(!window->infoPopup());

    window->setLinkVisible(false);
    window->setMeetingInfoWidgetVisible(true);
    QVERIFY(window->infoPopup()->findChild<QWidget*>(QStringLiteral("linkWidget"))->isHidden());
    window->setMeetingInfoWidgetVisible(false);

    // A room without a password: no password row, whatever the call was placed with.
    room.texts[2] = ZkString("");
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(room);
    window->setMeetingInfoWidgetVisible(true);
    QVERIFY(window->infoPopup()->meetingInfo().password.isEmpty());
    QVERIFY(window->infoPopup()->findChild<QWidget*>(QStringLiteral("pwdWidget"))->isHidden());
}

void TestMeetingFeatures::invitationAnswers_data()
{
    // Holds the object name of the button to click; when empty, no button is clicked and the
    // caller's cancellation is signalled instead.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("accepts");
    QTest::addColumn<int>("rejects");
    QTest::newRow("accept") << QStringLiteral("btInviteAccept") << 1 << 0;
    QTest::newRow("decline") << QStringLiteral("btInviteDrop") << 0 << 1;
    QTest::newRow("caller cancels") << QString() << 0 << 0;
}

void TestMeetingFeatures::invitationAnswers()
{
    QFETCH(QString, answer);
    MeetingWindow* window = _connected();
    ZkCallInfo info;
    info.callerNumber = ZkString("200002");
    // The name contains tags, and the label's text must keep them as they are, neither stripped
    // nor escaped.
    info.callerName = ZkString(QByteArray("Bob <i>Li</i>").toBase64().constData());
    window->onMeetingInvited(QStringLiteral("Ann"), info, false, false);
    QPointer<InvitedCallingDialog> dialog = window->concerns().calls().invitedDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("invitedCallName"))->text(), QStringLiteral("Bob <i>Li</i>"));
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    if (answer.isEmpty())
        emit KorvSdkAdaptor::getInstance()->sigInvitedCanceled();
    else
        dialog->findChild<QPushButton*>(answer)->click();
    // The dialog is deleted through the event queue, so pending deletions are carried out here;
    // until then the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    QTEST(m_sdk.requests(kAcceptCallSlot).size(), "accepts");
    QTEST(m_sdk.requests(kRejectCallSlot).size(), "rejects");
}

ZK_TEST_MAIN(TestMeetingFeatures)
void TestMeetingFeatures::interpretationFollowsTheWindowsCall()
{
    // The adaptor is reached through getInstance and outlives the window, so state left in it
    // would carry over into the next meeting.
    Translate::TransLateAdapator* adaptor = Translate::TransLateAdapator::getInstance();
    _connected();
    // A listener's choice names the call the window connected.
    adaptor->confirmTranslateSetting(2, false, false);
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(kLanguageConfigSlot);
    QCOMPARE(sent.size(), 1);
    // The third argument is the id from the state record that _connected sent, so the choice is
    // tied to this window's call without the test passing the id.
    QCOMPARE(sent.first().arguments.mid(0, 3),
             (QVariantList{QByteArray(""), QByteArray(""), QByteArray("meeting-80")}));

    // The window gone, no interpretation state is left for the next meeting.
    adaptor->dealWsMsg(Translate::TranlationSource());
    // The state has to be valid first, or finding it invalid after the window's deletion would
    // prove nothing.
    QVERIFY(adaptor->getTranslation().valid);
    delete m_window;
    QVERIFY(!adaptor->getTranslation().valid);
}

#include "tst_meetingfeatures.moc"
