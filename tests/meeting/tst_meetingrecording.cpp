/*
 * Drives a real meeting window against a fake SDK and checks what recording does to its buttons,
 * notices, dialogs and requests. Input takes two paths: the client configuration goes through the
 * SDK's callbacks, while call states, members and recording answers are emitted straight from the
 * adaptor's signals. Results are read from the requests the fake SDK collected per slot number and
 * from widgets found by object name or label. The fake is installed once, before the adaptor is
 * initialised; each test then builds its own window with _connected(), and cleanup() deletes it.
 * The adaptor is one instance shared by the tests, so init() puts the configuration back before
 * each of them.
 */
#include "meeting/MeetingCloudRecording.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/recordFinishNotice.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/RecordingSelectionMenu.h"
#include "share/ShareToolbar.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "support/NoticeStripView.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QPointer>
#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys under which the fake SDK files the requests it receives. They have to match the SDK's
// slots: under a wrong number the list is empty, and a check that nothing was sent would pass
// without testing anything.
constexpr int kStartCloudRecordSlot = 156;
constexpr int kStopCloudRecordSlot = 157;
constexpr int kDropCallSlot = 52;
constexpr int kStartLocalRecordSlot = 158;
constexpr int kStopLocalRecordSlot = 159;
constexpr int kUpdateLocalRecordLayoutSlot = 160;
constexpr int kLogSlot = 138;

// State 0 is what the tests send for a connected call; callEndingWhileAskedTakesTheQuestionAway()
// sends 1 with a reason for one that ended.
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

// Hidden widgets are passed over, so a dialog that was closed but not deleted counts as absent.
// The first visible match by name decides: when it is not a T the result is null, and the search
// does not go on.
template <typename T> T* visibleTopLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<T*>(widget);
    return nullptr;
}

// An empty string means that no notice is on screen, which is how failedLocalRecordingOnlyLogs()
// checks for silence.
QString noticeText()
{
    auto* notice = visibleTopLevel<recordFinishNotice>(QStringLiteral("recordFinishNotice"));
    return notice ? notice->findChild<QLabel*>(QStringLiteral("label_description"))->text() : QString();
}
} // namespace

// Recording from the meeting window: the record button follows the SDK's
// cloud states, the result notices, leaving while the user records, and
// local recording from the sharing toolbar.
class TestMeetingRecording : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around every test function and
    // every data row. A slot ending in _data fills the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void statesSetTheRecordButton_data();
    void statesSetTheRecordButton();
    void endedRecordingShowsItsNotice_data();
    void endedRecordingShowsItsNotice();
    void errorResultsToastAndReleaseTheButton();
    void errorResultKeepsTheLeaveQuestion();
    void configurationWithoutRecordingRefusesClicks();
    void leavingAloneStopsTheOwnRecording();
    void leavingBeforeTheStartIsConfirmedStartsNothing();
    void leavingWithOthersAsksFirst();
    void windowManagerCloseKeepsTheWindowWhileItAsks();
    void callEndingWhileAskedTakesTheQuestionAway();
    void recordButtonRecordsInTheCloudWhileLocalIsOffered();
    void localRecordingFromTheSharingToolbar();
    void answeredInvitationStopsOnlyTheOwnRecording_data();
    void answeredInvitationStopsOnlyTheOwnRecording();
    void localRecordingLeavesTheRecordButtonToTheCloud();
    void failedLocalRecordingOnlyLogs();
    void localRecordingLayoutFollowsTheTiles();

private:
    // The returned window is also held in m_window and is deleted by cleanup(), not by the caller.
    MeetingWindow* _connected();
    // Connected with two others, the record button pressed; `started`: the
    // SDK answered that the cloud recording runs.
    void _recordingWithOthers(bool started);
    // Returns once the adaptor reports both values, or after the wait for them has failed.
    void _setClientConfig(bool cloudRecord, bool localRecord = false);
    ZkToolBarButton* _recordButton() const;

    // The adaptor is given this object's address, so it has to live as long as tests use the
    // adaptor.
    FakeKorvSdk m_sdk;
    // Turns null by itself when the window is destroyed during a test, so that cleanup() then
    // deletes a null pointer, which does nothing.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingRecording::initTestCase()
{
    // Has to come before init(), so that the initialisation already reaches the fake.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingRecording::init()
{
    // The configuration comes first and the clearing second: requests caused by the configuration
    // change are not counted in the test.
    _setClientConfig(true);
    m_sdk.clearRequests();
}

void TestMeetingRecording::cleanup()
{
    delete m_window;
}

void TestMeetingRecording::_setClientConfig(bool cloudRecord, bool localRecord)
{
    // Takes the path of a real configuration answer, through the SDK's callbacks, so the adaptor's
    // own handling of the switches is exercised too.
    m_sdk.fire(
        [cloudRecord, localRecord](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            config.ui.switchesA[ZkUICustomizationInfo::CloudRecord] = cloudRecord;
            // Switch 12 is the one the adaptor reads back as isLocalRecordAllowed(), as the second
            // wait below checks.
            config.ui.switchesA[12] = localRecord;
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Calling);
    // Polled, because the values need not be in place when fire() returns. A failure here leaves
    // only this helper; the calling test is marked failed but runs on.
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->isShowCloudRecord(), cloudRecord);
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->isLocalRecordAllowed(), localRecord);
}

MeetingWindow* TestMeetingRecording::_connected()
{
    // The cast relies on create() building a MeetingWindow when called with these arguments.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    // The window is taken into the meeting by the state signal alone; the fake SDK does not have
    // to answer the call made above.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connectedState("90001"));
    m_window->show();
    // Drops what joining sent, so that the tests count their own requests from zero.
    m_sdk.clearRequests();
    return m_window;
}

// Looked up anew at each call, so a test holds no button pointer across changes of the toolbar.
ZkToolBarButton* TestMeetingRecording::_recordButton() const
{
    return ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonRecord);
}

// With clickFirst the user starts the recording; the states then arrive in the order listed, and
// text and enabled describe the button after the last one. For {2, 3}, state 2 disables the button
// and state 3 releases it, so the row ends with an enabled start button.
void TestMeetingRecording::statesSetTheRecordButton_data()
{
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    const QString start = QStringLiteral("开始录制");
    const QString stop = QStringLiteral("停止录制");
    QTest::newRow("nothing yet") << false << QList<int>() << start << true;
    // No state follows the click: the button offers to stop at once, without waiting for the SDK.
    QTest::newRow("own click") << true << QList<int>() << stop << true;
    QTest::newRow("own confirmed") << true << QList<int>{1} << stop << true;
    QTest::newRow("another records") << false << QList<int>{2} << start << false;
    QTest::newRow("idle") << false << QList<int>{2, 3} << start << true;
    // State 4 does not tell whose recording runs; what came before does. After the user's click
    // and state 1 the button still offers to stop, while after state 2 alone, in the next row, it
    // stays a disabled start button.
    QTest::newRow("running after own start") << true << QList<int>{1, 4} << stop << true;
    QTest::newRow("running after another's start") << false << QList<int>{2, 4} << start << false;
    QTest::newRow("refused") << true << QList<int>{5} << start << false;
    QTest::newRow("ended") << true << QList<int>{1, 0} << start << true;
    // State 2 comes first because it disables the button: ending up enabled shows that the unknown
    // 9 was handled like idle and not ignored.
    QTest::newRow("unknown state") << false << QList<int>{2, 9} << start << true;
}

void TestMeetingRecording::statesSetTheRecordButton()
{
    QFETCH(bool, clickFirst);
    QFETCH(QList<int>, states);
    _connected();
    if (clickFirst) {
        _recordButton()->click();
        QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    }
    // Error 0 and an empty reason leave the state as the only thing that can move the button.
    for (int state : states)
        emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(state), 0,
                                                                       QString());
    QTEST(_recordButton()->text(), "text");
    QTEST(_recordButton()->isEnabled(), "enabled");
}

// The states in before are sent without an error, then state 0 arrives with the row's error and
// reason. The notice depends on all three: what was going on before, the error code, and a reason
// text, which goes ahead of the code.
void TestMeetingRecording::endedRecordingShowsItsNotice_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("notice");
    QTest::newRow("finished") << QList<int>{1} << 0 << QString()
                              << QStringLiteral("录制完成，录制视频已保存到云会议室管理员的文件夹中");
    // Same error and reason as in the row above; only the missing state 1 turns the message from a
    // saved recording into a refused one.
    QTest::newRow("ended while idle")
        << QList<int>() << 0 << QString() << QStringLiteral("云会议室存储空间已满，不能再发起录制");
    QTest::newRow("3903") << QList<int>{3} << 3903 << QString()
                          << QStringLiteral("云会议室不属于任何企业，无法录制");
    QTest::newRow("3904") << QList<int>{3} << 3904 << QString()
                          << QStringLiteral("录制的存储空间已满，您无法开始录制");
    QTest::newRow("unknown") << QList<int>{3} << 77 << QString() << QStringLiteral("未知原因，无法发起录制");
    // The markup is there on purpose: it has to appear letter by letter, which the check for
    // Qt::PlainText in the test backs up.
    QTest::newRow("reason wins") << QList<int>{1} << 3901 << QStringLiteral("<b>service text</b>")
                                 << QStringLiteral("<b>service text</b>");
}

void TestMeetingRecording::endedRecordingShowsItsNotice()
{
    QFETCH(QList<int>, before);
    QFETCH(int, error);
    QFETCH(QString, reason);
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    for (int state : before)
        emit sdk->sigRecvCloudRecordResponse(ZkCloudRecordState(state), 0, QString());
    emit sdk->sigRecvCloudRecordResponse(ZkCloudRecordState(0), error, reason);
    QTEST(noticeText(), "notice");
    // Not null here: every row expects a text, and the check above ends the test when no notice is
    // showing. The QPointer lets the last wait see the notice being deleted.
    QPointer<recordFinishNotice> notice = visibleTopLevel<recordFinishNotice>(QStringLiteral("recordFinishNotice"));
    QCOMPARE(notice->findChild<QLabel*>(QStringLiteral("label_description"))->textFormat(), Qt::PlainText);
    // Centred under the title bar; closed and deleted after three ticks of the duration.
    QVERIFY(qAbs(notice->x() + notice->width() / 2 -
                 window->mapToGlobal(QPoint(window->width() / 2, 0)).x()) <= 1);
    QTRY_VERIFY_WITH_TIMEOUT(!notice, 10000);
}

// Errors arriving by sigRecordErrorResponse show a toast, not the notice of an ended recording,
// and the wording for 3903 differs between the two.
void TestMeetingRecording::errorResultsToastAndReleaseTheButton()
{
    _connected();
    _recordButton()->click();
    ZkBaseResult result;
    result.resultCode = 3903;
    emit KorvSdkAdaptor::getInstance()->sigRecordErrorResponse(result);
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    QCOMPARE(toast->label()->text(), QStringLiteral("云会议室不属于任何单位，无法录制"));
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));

    // The host's ban and a withdrawn permission disable the button.
    ZkConfMgmtInfo order;
    order.recordingDisabled = true;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(order);
    QVERIFY(!_recordButton()->isEnabled());
    // Each ban is lifted before the next one is tried, so that each disabling is shown to come
    // from its own signal.
    order.recordingDisabled = false;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(order);
    QVERIFY(_recordButton()->isEnabled());
    emit KorvSdkAdaptor::getInstance()->sigCloudRecordPermissionChanged(false);
    QVERIFY(!_recordButton()->isEnabled());
    emit KorvSdkAdaptor::getInstance()->sigCloudRecordPermissionChanged(true);
    QVERIFY(_recordButton()->isEnabled());
}

void TestMeetingRecording::_recordingWithOthers(bool started)
{
    _connected();
    // The member count is what makes leaving ask: leavingAloneStopsTheOwnRecording() sends none
    // and gets no dialog.
    ZkConfInfo info;
    info.totalEndpoints = 3;
    info.totalPeople = 3;
    info.peopleShown = 3;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    // The click marks the recording as the user's own. Without the answer below, the start stays
    // pending.
    _recordButton()->click();
    if (started)
        emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(1), 0, QString());
}

void TestMeetingRecording::errorResultKeepsTheLeaveQuestion()
{
    _recordingWithOthers(false);
    ZkBaseResult result;
    result.resultCode = 639;
    emit KorvSdkAdaptor::getInstance()->sigRecordErrorResponse(result);
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));
    // The error released the button, not the user's own recording: leaving still asks.
    ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    // Polled, since the dialog need not be up when click() returns. The call must still be
    // standing while it asks.
    QTRY_VERIFY(visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog")));
    QVERIFY(m_sdk.requests(kDropCallSlot).isEmpty());
}

void TestMeetingRecording::configurationWithoutRecordingRefusesClicks()
{
    _connected();
    // Checked first, so that the disabling below can be put down to the configuration, which
    // changes here while the window is already open.
    QVERIFY(_recordButton()->isEnabled());
    _setClientConfig(false);
    QTRY_VERIFY(!_recordButton()->isEnabled());
    // Even a click that reaches the window starts nothing.
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonRecord);
    QVERIFY(m_sdk.requests(kStartCloudRecordSlot).isEmpty());
}

void TestMeetingRecording::leavingAloneStopsTheOwnRecording()
{
    _connected();
    _recordButton()->click();
    emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(1), 0, QString());
    ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
    // Still the one start from the click: leaving must send a stop, not press the record button's
    // toggle once more.
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QVERIFY(!visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog")));
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
}

void TestMeetingRecording::leavingBeforeTheStartIsConfirmedStartsNothing()
{
    // The SDK has not answered the start: the last state is still "ended".
    _connected();
    _recordButton()->click();
    ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    // A leave that went by the last state, "ended", would toggle and make this 2. The user's click
    // alone is enough for the stop to be sent.
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
}

void TestMeetingRecording::leavingWithOthersAsksFirst()
{
    _recordingWithOthers(true);
    ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    ZkDialog* dialog = nullptr;
    // The assignment inside the condition keeps the pointer from the try that succeeded; the extra
    // parentheses mark it as intended.
    QTRY_VERIFY((dialog = visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog"))));
    QVERIFY(m_sdk.requests(kStopCloudRecordSlot).isEmpty());
    QVERIFY(m_sdk.requests(kDropCallSlot).isEmpty());

    // The dialog's buttons are told apart by their labels; null when none carries the text.
    auto buttonNamed = [dialog](const QString& text) -> ZkDialogButton* {
        for (ZkDialogButton* button : dialog->findChildren<ZkDialogButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    };
    buttonNamed(QStringLiteral("暂不退会"))->click();
    // Staying closes the question and sends neither a stop nor a hang-up, so the recording goes
    // on.
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_sdk.requests(kStopCloudRecordSlot).isEmpty());

    ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    // The same pointer is used for the second question, so the dialog has to be hidden by the
    // first answer, not deleted.
    QTRY_VERIFY(dialog->isVisible());
    buttonNamed(QStringLiteral("停止录制并退会"))->click();
    // Only now does the stop go out, once, together with the hang-up, and the start count has not
    // moved.
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
}

void TestMeetingRecording::windowManagerCloseKeepsTheWindowWhileItAsks()
{
    _recordingWithOthers(true);
    // Alt+F4: the window manager's close, no owner asked for it.
    QVERIFY(!m_window->close());
    ZkDialog* dialog = nullptr;
    // close() returned false because the window refused the close event; the question comes up
    // instead, just as it does for the hang-up button.
    QTRY_VERIFY((dialog = visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog"))));
    QVERIFY(m_window->isVisible());
    for (ZkDialogButton* button : dialog->findChildren<ZkDialogButton*>())
        if (button->text() == QStringLiteral("暂不退会"))
            button->click();
    // Staying in the meeting keeps its window, and the window its video area.
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMeetingFinish());
    QVERIFY(m_sdk.requests(kDropCallSlot).isEmpty());
    QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("video_holder"))->isVisible());

    // Asked again, leaving ends the call and lets the window go.
    QVERIFY(!m_window->close());
    QTRY_VERIFY(dialog->isVisible());
    for (ZkDialogButton* button : dialog->findChildren<ZkDialogButton*>())
        if (button->text() == QStringLiteral("停止录制并退会"))
            button->click();
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
    QVERIFY(m_window->isMeetingFinish());
    // The same call that was refused twice above is accepted now that the meeting is finished.
    QVERIFY(m_window->close());
}

void TestMeetingRecording::callEndingWhileAskedTakesTheQuestionAway()
{
    _recordingWithOthers(true);
    ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    // A QPointer, because the dialog is expected to be deleted during the test and a plain pointer
    // would dangle in the checks after the wait.
    QPointer<ZkDialog> dialog;
    QTRY_VERIFY((dialog = visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog"))));
    // The call ends on its own while the user is still asked.
    QSignalSpy finished(m_window.data(), &ZkMeetingWindow::sigMeetingFinished);
    ZkCallStateInfo ended;
    ended.callState = 1;
    ended.disconnectReason = ZkString("SIG:422");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(ended);
    // wait() looks for an emission after this point, so the window has to report the end from the
    // event loop and not within the emit above.
    QVERIFY(finished.wait(3000));
    // First the question must be out of sight, then, a little later at most, deleted.
    QVERIFY(!dialog || !dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
    // The call is already over, so nobody is left to have answered the question and no stop is
    // sent.
    QVERIFY(m_sdk.requests(kStopCloudRecordSlot).isEmpty());
}

void TestMeetingRecording::recordButtonRecordsInTheCloudWhileLocalIsOffered()
{
    _setClientConfig(true, true);
    MeetingWindow* window = _connected();
    ZkToolBar* bar = window->toolBarController()->toolBar();
    // Taken before the press as the reference: an open menu would keep the toolbar from hiding,
    // which the same check after the press would show.
    QVERIFY(ZkTest::toolBarAutoHides(bar));
    // The press starts the cloud recording itself: no menu opens, nothing holds the bar up.
    _recordButton()->click();
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QCOMPARE(_recordButton()->text(), QStringLiteral("停止录制"));
    // Counts visible menus only; one that exists but stays hidden is allowed.
    const auto openMenus = [window] {
        int open = 0;
        for (RecordingSelectionMenu* menu : window->findChildren<RecordingSelectionMenu*>())
            open += menu->isVisible() ? 1 : 0;
        return open;
    };
    QCOMPARE(openMenus(), 0);
    QVERIFY(ZkTest::toolBarAutoHides(bar));
    emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(1), 0, QString());
    _recordButton()->click();
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
    // The label changes with the press, before the SDK has answered the stop.
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));
    QCOMPARE(openMenus(), 0);
    QVERIFY(m_sdk.requests(kStartLocalRecordSlot).isEmpty());
    _setClientConfig(true, false);
}

void TestMeetingRecording::answeredInvitationStopsOnlyTheOwnRecording_data()
{
    // The number of stop requests expected when the window takes another call: 1 for a recording
    // the user started, 0 when there was none to stop.
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("stops");
    QTest::newRow("own recording runs") << true << 1;
    QTest::newRow("nothing records") << false << 0;
}

void TestMeetingRecording::answeredInvitationStopsOnlyTheOwnRecording()
{
    QFETCH(bool, recording);
    MeetingWindow* window = _connected();
    if (recording) {
        _recordButton()->click();
        QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    }
    window->acceptCall(false, false);
    // Cast because QTEST needs the same type as the column, which is int, whatever size() returns.
    QTEST(int(m_sdk.requests(kStopCloudRecordSlot).size()), "stops");
    // The next call starts without the old call's recording.
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));
}

void TestMeetingRecording::localRecordingFromTheSharingToolbar()
{
    _setClientConfig(true, true);
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Puts the toolbar up directly, without a share having to be started first.
    window->_showShareToolbar(0);
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    QVERIFY(toolbar);
    // Local recording is offered as well, so both halves must read idle; comparing the whole value
    // also rules out further flags.
    QCOMPARE(int(toolbar->pendingRecordingStates()),
             int(RecordingSelectionMenu::CloudRecordingIdle | RecordingSelectionMenu::LocalRecordingIdle));

    emit toolbar->eventReport(ShareEventStartLocalRecord);
    // Asking is not yet recording: the strip must stay empty until the SDK confirms.
    QCOMPARE(m_sdk.requests(kStartLocalRecordSlot).size(), 1);
    QVERIFY(!NoticeStripView::shows(window->notifyWidget(), QStringLiteral("本地录制")));
    // The SDK confirms: the strip counts the recording and the layout follows the tiles.
    m_sdk.clearRequests();
    emit sdk->sigLocalRecordStatusChanged(true, QStringLiteral("biz-1"));
    QVERIFY(NoticeStripView::shows(window->notifyWidget(), QStringLiteral("本地录制")));
    // Exactly one layout, sent by the confirmation itself: no tile has changed since the requests
    // were cleared.
    QCOMPARE(m_sdk.requests(kUpdateLocalRecordLayoutSlot).size(), 1);
    QVERIFY(toolbar->pendingRecordingStates().testFlag(RecordingSelectionMenu::LocalRecordingOn));

    emit toolbar->eventReport(ShareEventStopLocalRecord);
    QCOMPARE(m_sdk.requests(kStopLocalRecordSlot).size(), 1);
    // The stop has to name the recording by the id the SDK gave when it confirmed the start.
    QCOMPARE(m_sdk.requests(kStopLocalRecordSlot).first().arguments.value(0).toString(),
             QStringLiteral("biz-1"));
    emit sdk->sigLocalRecordStatusChanged(false, QStringLiteral("biz-1"));
    QVERIFY(!NoticeStripView::shows(window->notifyWidget(), QStringLiteral("本地录制")));
    QVERIFY(toolbar->pendingRecordingStates().testFlag(RecordingSelectionMenu::LocalRecordingIdle));
    // Status and result are separate signals: the status takes the strip away, and the result,
    // with the file's path, brings the notice.
    emit sdk->sigLocalRecordResult(true, ZkLocalRecordErrorType(0), QStringLiteral("/tmp/r.mp4"),
                                   QStringLiteral("biz-1"));
    QCOMPARE(noticeText(), QStringLiteral("本地录制视频已保存指定文件夹"));

    // The host forbids cloud recording: the cloud's state says so.
    ZkConfMgmtInfo noRecording;
    noRecording.recordingDisabled = true;
    emit sdk->sigConfMgmtChanged(noRecording);
    QVERIFY(toolbar->pendingRecordingStates().testFlag(RecordingSelectionMenu::CloudRecordingUnavailable));
    // A default-constructed order carries no ban, so this lifts the one above and the cloud's flag
    // returns to idle.
    emit sdk->sigConfMgmtChanged(ZkConfMgmtInfo());
    QVERIFY(toolbar->pendingRecordingStates().testFlag(RecordingSelectionMenu::CloudRecordingIdle));
    _setClientConfig(true, false);
}

void TestMeetingRecording::localRecordingLeavesTheRecordButtonToTheCloud()
{
    _setClientConfig(true, true);
    _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));
    // The bottom toolbar's button speaks for the cloud recording alone.
    emit sdk->sigLocalRecordStatusChanged(true, QStringLiteral("biz-4"));
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));
    QVERIFY(_recordButton()->isEnabled());
    // State 2 is another user's recording, which disables the button but keeps its text.
    emit sdk->sigRecvCloudRecordResponse(ZkCloudRecordState(2), 0, QString());
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));
    QVERIFY(!_recordButton()->isEnabled());
    emit sdk->sigLocalRecordStatusChanged(false, QStringLiteral("biz-4"));
    // The cloud state disabled the button, so the end of a local recording must not enable it;
    // state 3 below does.
    QVERIFY(!_recordButton()->isEnabled());
    emit sdk->sigRecvCloudRecordResponse(ZkCloudRecordState(3), 0, QString());
    QVERIFY(_recordButton()->isEnabled());
    _setClientConfig(true, false);
}

void TestMeetingRecording::failedLocalRecordingOnlyLogs()
{
    _connected();
    emit KorvSdkAdaptor::getInstance()->sigLocalRecordResult(false, ZkLocalRecordErrorType(3), QString(),
                                                             QStringLiteral("biz-2"));
    // Empty means no notice, although a successful result of the same signal shows one.
    QCOMPARE(noticeText(), QString());
}

void TestMeetingRecording::localRecordingLayoutFollowsTheTiles()
{
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Builds the stream list the SDK would report for count people. Stream i is shown by the i-th
    // cell of the render manager's pool, so count must not exceed the pool's size.
    const auto streams = [window](int count) {
        const QByteArray windowId = QByteArray::number(qulonglong(window->winId()));
        const QList<VideoCell*> pool = ZkRenderManager::instance()->remoteCells();
        std::vector<ZkVideoStreamInfo> list;
        for (int i = 0; i < count; ++i) {
            ZkVideoStreamInfo info;
            // Gives each stream its own address: for i = 1 it is "301@t", used as both call and
            // data source.
            const QByteArray uri = "30" + QByteArray::number(i) + "@t";
            info.callUri = ZkString(uri.constData());
            info.dataSourceId = ZkString(uri.constData());
            info.displayName = ZkString("Bob");
            info.videoState = 5;
            info.renderId = pool.at(i)->videoRenderId();
            info.windowId = ZkString(windowId.constData());
            info.positionIndex = i;
            // Runs 0, 0.5, 1.0 for i = 0, 1, 2. The checks go by the number of elements, not by
            // their places.
            info.layoutX = float(i) * 0.5F;
            info.layoutWidth = 0.5F;
            info.layoutHeight = 0.5F;
            list.push_back(info);
        }
        return list;
    };
    // Reads the layout from the adaptor's log lines, which carry its text. Later matches overwrite
    // earlier ones, so the newest layout is returned, or an empty string when there is none.
    const auto lastLayout = [this] {
        QString last;
        for (const FakeKorvSdk::Request& line : m_sdk.requests(kLogSlot))
            if (line.arguments.value(0).toString().contains(QLatin1String("updateLocalRecordLayout layout")))
                last = line.arguments.value(0).toString();
        return last;
    };
    // Nothing is sent while no recording runs.
    emit sdk->sigStreamChanged(streams(2));
    // Waits until the window has tiles for both streams; checking earlier could find no request
    // simply because nothing had been laid out yet.
    QTRY_COMPARE(window->findChildren<VideoCell*>().size() >= 2, true);
    QCOMPARE(m_sdk.requests(kUpdateLocalRecordLayoutSlot).size(), 0);
    emit sdk->sigLocalRecordStatusChanged(true, QStringLiteral("biz-3"));
    // Starting sends the layout already on screen, two tiles, without waiting for the next change.
    QVERIFY(lastLayout().contains(QLatin1String("\"elementsLength\": 2")));
    // Every new layout of the tiles goes to the recording.
    emit sdk->sigStreamChanged(streams(3));
    QTRY_VERIFY(lastLayout().contains(QLatin1String("\"elementsLength\": 3")));
    emit sdk->sigLocalRecordStatusChanged(false, QStringLiteral("biz-3"));
    // Cleared after the stop, so that only layouts sent from now on would count.
    m_sdk.clearRequests();
    emit sdk->sigStreamChanged(streams(1));
    // A fixed wait, as there is nothing to poll for when the point is that no request comes.
    QTest::qWait(200);
    QCOMPARE(m_sdk.requests(kUpdateLocalRecordLayoutSlot).size(), 0);
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
ZK_TEST_MAIN(TestMeetingRecording)
#include "tst_meetingrecording.moc"
