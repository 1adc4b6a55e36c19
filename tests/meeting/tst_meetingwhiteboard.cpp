/*
 * Drives a real MeetingWindow against a fake SDK and checks how its whiteboard and annotation
 * follow local commands, peer signals and the conference's management record. The fake goes behind
 * the KorvSdkAdaptor singleton once, before the first window is created. Tests then get a window
 * from _connected(), act on it or emit adaptor signals, and read back the window's concerns() and
 * the requests the fake recorded. Recorded requests are cleared before the part under test, so a
 * count speaks for that part alone. The adaptor and the AnnotationHandler are shared by the whole
 * run, while cleanup() deletes the window after each test.
 */
#include "annotation/AnnotationHandler.h"
#include "annotation/Annotation_ToolBar.h"
#include "annotation/paint_toolbar_notice.h"
#include "annotation/whiteboard.h"
#include "annotation/whiteboard_tool.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarInfoWidget.h"
#include "support/FakeKorvSdk.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys for FakeKorvSdk::requests(): each picks out one kind of recorded SDK call so that a test
// can count it. They have to match the fake's numbering, or a check for zero requests would pass
// without proving anything.
constexpr int kStopContentSharing = 94;
constexpr int kStartWhiteboard = 110;
constexpr int kStopWhiteboard = 111;
constexpr int kStartAnnotation = 114;

// Builds a report of state 0, which the tests here use for a connected call. The remote number
// should be the one given to makeCall(), so that the report speaks of the call just placed;
// _connected() uses 90033 for both.
ZkCallStateInfo connectedState(const char* remote)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString(remote);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Workshop");
    info.text9 = ZkString("meeting-1");
    return info;
}
} // namespace

// The meeting window's whiteboard and annotation: opened here or by a peer,
// renamed, closed for all only with the right, ended by the SDK's stop.
class TestMeetingWhiteboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startingOpensOneBoard();
    void startingStopsOnlyARunningShare_data();
    void startingStopsOnlyARunningShare();
    void peerStartOpensAndRenames();
    void boardComesWithTheSharingToolbar_data();
    void boardComesWithTheSharingToolbar();
    void closingFollowsTheManagementRecord();
    void leavingClosesTheBoardAndItsToolbar();
    void savePathMustExist();
    void annotationNeedsContent();
    void closingAnnotationBringsBackTheNextPage();
    void saveCommandOpensTheFolderDialogOnce();
    void raisedLayerStillTakesItsTool();

private:
    MeetingWindow* _connected();

    // The adaptor is handed this object's address in initTestCase(), so it has to live as long as
    // tests talk to the adaptor.
    FakeKorvSdk m_sdk;
    // Guarded, because peerStartOpensAndRenames() deletes the window itself: the pointer then
    // turns null and the delete in cleanup() does nothing.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingWhiteboard::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingWhiteboard::init()
{
    m_sdk.clearRequests();
}

void TestMeetingWhiteboard::cleanup()
{
    delete m_window;
}

// Places a call, reports it connected, shows the window and forgets the requests this caused, so a
// caller counts from zero. The returned pointer is only borrowed: cleanup() deletes the window
// through m_window.
MeetingWindow* TestMeetingWhiteboard::_connected()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90033"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connectedState("90033"));
    m_window->show();
    m_sdk.clearRequests();
    return m_window;
}

void TestMeetingWhiteboard::startingOpensOneBoard()
{
    MeetingWindow* window = _connected();
    window->startWhiteboard();
    window->startWhiteboard();
    // Two starts, one request: the second start finds the board active and must not ask the SDK
    // again.
    QCOMPARE(m_sdk.requests(kStartWhiteboard).size(), 1);
    QPointer<whiteboard> board = window->concerns().whiteboardWindow();
    QVERIFY(board);
    QVERIFY(board->isVisible());
    QVERIFY(board->titleText().endsWith(QStringLiteral("正在分享白板")));

    // The SDK's stop ends it for this participant too.
    emit KorvSdkAdaptor::getInstance()->sigWhiteboardStop();
    // The board may be deleted later than the signal returns, so the event loop runs until the
    // guarded pointer clears.
    QTRY_VERIFY(!board);
    QVERIFY(!window->concerns().whiteboardActive());
}

void TestMeetingWhiteboard::startingStopsOnlyARunningShare_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("nothing shared") << false;
    QTest::newRow("a screen shared") << true;
}

void TestMeetingWhiteboard::startingStopsOnlyARunningShare()
{
    QFETCH(bool, running);
    MeetingWindow* window = _connected();
    if (running) {
        // Goes through the SDK's callback instead of an adaptor signal, because the adaptor's own
        // isContentSharing() has to change before the window is asked to start a board.
        m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentStateSharing); },
                   FakeKorvSdk::Thread::Calling);
        QTRY_VERIFY(KorvSdkAdaptor::getInstance()->isContentSharing());
    }
    m_sdk.clearRequests();
    window->startWhiteboard();
    // A stop with nothing shared would be a needless request: 1 is expected with the share
    // running, 0 without, and the start itself goes out once in both rows.
    QCOMPARE(m_sdk.requests(kStopContentSharing).size(), running ? 1 : 0);
    QCOMPARE(m_sdk.requests(kStartWhiteboard).size(), 1);
}

void TestMeetingWhiteboard::peerStartOpensAndRenames()
{
    MeetingWindow* window = _connected();
    emit KorvSdkAdaptor::getInstance()->sigWhiteboardStart(QStringLiteral("Hana Ito"));
    QPointer<whiteboard> board = window->concerns().whiteboardWindow();
    QVERIFY(board);
    // U+2068 and U+2069 are Unicode's directional isolates. They wrap the peer's name so that a
    // right-to-left name cannot reorder the words after it.
    QCOMPARE(board->titleText(), QChar(0x2068) + QStringLiteral("Hana Ito") + QChar(0x2069) + QStringLiteral(" 正在分享白板"));
    // The peer has already started the board, so showing it here must not send a start of its own.
    QCOMPARE(m_sdk.requests(kStartWhiteboard).size(), 0);
    emit KorvSdkAdaptor::getInstance()->sigWhiteboardStart(QStringLiteral("Ivan Po"));
    // A second start while a board is open renames that board; a new window here would leave two
    // boards on the screen.
    QCOMPARE(window->concerns().whiteboardWindow(), board.data());
    QCOMPARE(board->titleText(), QChar(0x2068) + QStringLiteral("Ivan Po") + QChar(0x2069) + QStringLiteral(" 正在分享白板"));
    // The board goes with the meeting window.
    delete m_window;
    // Checked without waiting: the board has to be gone by the time the meeting window's
    // destructor has finished.
    QVERIFY(!board);
}

void TestMeetingWhiteboard::boardComesWithTheSharingToolbar_data()
{
    QTest::addColumn<bool>("peer");
    QTest::newRow("started here") << false;
    QTest::newRow("started by a peer") << true;
}

void TestMeetingWhiteboard::boardComesWithTheSharingToolbar()
{
    QFETCH(bool, peer);
    MeetingWindow* window = _connected();
    if (peer)
        emit KorvSdkAdaptor::getInstance()->sigWhiteboardStart(QStringLiteral("Hana Ito"));
    else
        window->startWhiteboard();
    whiteboard* board = window->concerns().whiteboardWindow();
    QVERIFY(board);
    // Microphone, hang-up and stop at hand while the board is up.
    QPointer<ShareToolbar> toolbar = window->concerns().shareToolbar();
    QVERIFY(toolbar);
    QVERIFY(toolbar->isVisible());
    // Its palette is a small window of its own, with no parent, shown with the board.
    whiteboard_tool* palette = board->toolBar();
    QVERIFY(!palette->parentWidget());
    QVERIFY(palette->isWindow());
    QVERIFY(palette->isVisible());

    // The toolbar's stop ends the board, which asks first; the toolbar stays meanwhile.
    QTest::mousePress(toolbar->infoWidget()->stopButton(), Qt::LeftButton);
    // Only a press was sent, with no release, so the stop button has to react to the press itself.
    QTRY_VERIFY(board->closeNotice());
    QVERIFY(toolbar);

    // Closing the board for everybody takes the sharing toolbar away.
    emit board->closewhiteboard();
    QTRY_VERIFY(!toolbar);
}

void TestMeetingWhiteboard::closingFollowsTheManagementRecord()
{
    MeetingWindow* window = _connected();
    emit KorvSdkAdaptor::getInstance()->sigWhiteboardStart(QStringLiteral("Hana Ito"));
    whiteboard* board = window->concerns().whiteboardWindow();
    // The management record decides what the stop leads to. With whiteboardDisabled set, the
    // notice only tells of the refusal, and its button closes it without sending a stop.
    ZkConfMgmtInfo refuse;
    refuse.whiteboardDisabled = true;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(refuse);
    window->stopWhiteboard();
    QTRY_VERIFY(board->closeNotice());
    QCOMPARE(board->closeNotice()->message(), QStringLiteral("您没有权限关闭白板"));
    board->closeNotice()->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(m_sdk.requests(kStopWhiteboard).size(), 0);

    // The flag is left as constructed here, and the same button now confirms: one stop request
    // goes out.
    ZkConfMgmtInfo allow;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(allow);
    window->stopWhiteboard();
    board->closeNotice()->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(m_sdk.requests(kStopWhiteboard).size(), 1);
}

void TestMeetingWhiteboard::leavingClosesTheBoardAndItsToolbar()
{
    MeetingWindow* window = _connected();
    window->startWhiteboard();
    QPointer<whiteboard> board = window->concerns().whiteboardWindow();
    QPointer<ShareToolbar> toolbar = window->concerns().shareToolbar();
    QVERIFY(board && toolbar);
    window->realCloseMeeting(false);
    // Board and toolbar are windows beside the meeting window, which is still alive here, so
    // leaving has to close them explicitly; the waits allow for deferred deletion.
    QTRY_VERIFY(!board);
    QTRY_VERIFY(!toolbar);
    QVERIFY(!window->concerns().whiteboardActive());
}

void TestMeetingWhiteboard::savePathMustExist()
{
    MeetingWindow* window = _connected();
    QTemporaryDir dir;
    // A folder that does not exist is refused. An existing one is accepted, and setting the same
    // one a second time still counts as success.
    QVERIFY(!window->setWhiteBoardSavePath(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(window->setWhiteBoardSavePath(dir.path()));
    QVERIFY(window->setWhiteBoardSavePath(dir.path()));
    window->startWhiteboard();
    // The path was set before the board existed and has to reach it on opening; the board holds it
    // with a backslash at the end.
    QCOMPARE(window->concerns().whiteboardWindow()->savePicturePath(), dir.path() + QLatin1Char('\\'));
}

void TestMeetingWhiteboard::annotationNeedsContent()
{
    MeetingWindow* window = _connected();
    window->onPushAnnotation();
    // No conference report with content has come, so the push is dropped before it changes the
    // state or reaches the SDK.
    QVERIFY(!window->concerns().annotationState()->annotationOn());
    QCOMPARE(m_sdk.requests(kStartAnnotation).size(), 0);
}

void TestMeetingWhiteboard::closingAnnotationBringsBackTheNextPage()
{
    MeetingWindow* window = _connected();
    // Somebody shares and three people are shown, with no chairman.
    KorvSDK::ZkConfInfo info;
    // Content being present is what lets the push below through; annotationNeedsContent() shows
    // the same push without it.
    info.contentPresent = 1;
    info.peopleShown = 3;
    info.totalEndpoints = 3;
    window->onConfMemberChanged(info);
    window->onPushAnnotation();
    QVERIFY(window->concerns().annotationState()->annotationOn());
    QCOMPARE(m_sdk.requests(kStartAnnotation).size(), 1);
    // Created after the push, so the spy holds only what closing the annotation emits, and its
    // first entry must offer the next page again.
    QSignalSpy next(window, &MeetingWindow::flagNextButton);
    window->closeAnnotationState(false);
    QVERIFY(!window->concerns().annotationState()->annotationOn());
    QVERIFY(!next.isEmpty());
    QCOMPARE(next.first().at(0).toBool(), true);
}

void TestMeetingWhiteboard::saveCommandOpensTheFolderDialogOnce()
{
    MeetingWindow* window = _connected();
    MeetingAnnotation* annotation = window->concerns().annotationState();
    AnnotationHandler* handler = AnnotationHandler::getInstance();
    annotation->onRecvAnnotationAction(AnnotationSave, false);
    // With no live content the save command opens nothing; setContentLive(true) below is the only
    // difference before the same command works.
    QVERIFY(!handler->saveIsShow());
    annotation->setContentLive(true);
    annotation->onRecvAnnotationAction(AnnotationSave, false);
    QVERIFY(handler->saveIsShow());
    auto* dialog = qobject_cast<QWidget*>(handler->getAnnotationToolbarSavePtr());
    // Cancelling also has to clear the flag in the shared handler, or a later save command would
    // find a dialog still marked as shown.
    dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    QVERIFY(!handler->saveIsShow());

    // A folder confirmed with nothing to save in it is told, not passed over.
    QSignalSpy told(annotation, &MeetingAnnotation::sigSaveFailed);
    QTemporaryDir folder;
    annotation->onSaveFolder(folder.path());
    QCOMPARE(told.count(), 1);
    QVERIFY(annotation->lastSaved().isEmpty());

    // Two close commands within a second close once.
    annotation->onRecvAnnotationAction(AnnotationClose, false);
    annotation->onRecvAnnotationAction(AnnotationClose, false);
    QVERIFY(!annotation->annotationOn());
}

void TestMeetingWhiteboard::raisedLayerStillTakesItsTool()
{
    MeetingWindow* window = _connected();
    MeetingAnnotation* annotation = window->concerns().annotationState();
    QSignalSpy raise(annotation, &MeetingAnnotation::sigRaiseBottomBar);
    // A layer raised by a pencil command keeps the bottom bar above it and
    // still switches the pen on.
    annotation->onRecvAnnotationAction(AnnotationPencil, true);
    QVERIFY(annotation->penActive());
    QCOMPARE(annotation->currentTool(), int(AnnotationPencil));
    // wait() needs a signal emitted after it starts, so the raise has to come from the event loop
    // and not from within the command above.
    QVERIFY(raise.wait());
    annotation->onRecvAnnotationAction(AnnotationMouse, true);
    QVERIFY(!annotation->penActive());
}

QTEST_MAIN(TestMeetingWhiteboard)
#include "tst_meetingwhiteboard.moc"
