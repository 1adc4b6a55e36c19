/*
 * Tests how the meeting window reacts to its extra windows. Signals of the handler and the adaptor
 * are emitted by hand, and the outcome is read from the window's state and the fake SDK's request
 * log. _connected brings a fresh window into a call and then clears the log, so later counts start
 * from zero. Content arrives as a stream record whose window id selects the meeting window or an
 * extra one. The cache, the signed-in account and the environment are shared between tests, so
 * changes there are put back.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/DualWindow.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/DualWindowInfo.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "annotation/Annotation.h"
#include "video/VideoCell.h"
#include "video/WaterMark.h"
#include "video/ZkRenderManager.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kDropCallSlot = 52;
constexpr int kChangeLayoutSlot = 133;

// State 0 alone carries text9. _connected sends state 2 and then 0, with the same number that
// makeCall dials.
ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}
} // namespace

// What the meeting window does when its extra windows change: the layout is
// asked for again (first page, tile unlocked), annotation goes back on the
// content, and an extra window closed or minimised acts for the meeting window.
class TestMeetingDualWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void displayChangeAsksForTheLayoutAgain_data();
    void displayChangeAsksForTheLayoutAgain();
    void displayChangePutsAnnotationBack();
    void closedExtraWindowLeaves();
    void minimisedExtraWindowsFollowTheMeetingWindow();
    void emptyWatermarkReachesTheExtraWindows();

private:
    MeetingWindow* _connected(bool extraWindows);
    void _contentStream();

    FakeKorvSdk m_sdk;
    QPointer<MeetingWindow> m_window;
};

void TestMeetingDualWindows::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkCache::instance()->initWithUserId(4344);
}

void TestMeetingDualWindows::init()
{
    m_sdk.clearRequests();
}

void TestMeetingDualWindows::cleanup()
{
    // m_window is a QPointer, so it is null if the window is already gone, and deleting null does
    // nothing.
    delete m_window;
    ZkCache::instance()->set(false, ZkCacheKey::multiShareWindow());
}

// The order matters: the cache setting is written before the window is created, and the count of
// two content windows is set before it is shown and the call is placed. m_window keeps the window
// for cleanup to delete.
MeetingWindow* TestMeetingDualWindows::_connected(bool extraWindows)
{
    // With one screen the extra windows come only as content windows.
    ZkCache::instance()->set(extraWindows, ZkCacheKey::multiShareWindow());
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    if (extraWindows)
        m_window->concerns().dualHandler()->setMultiContentWindowCount(2);
    m_window->resize(1280, 760);
    m_window->show();
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_sdk.clearRequests();
    return m_window;
}

// Reports one shared-content stream at full size for the meeting window. The render id is taken
// from the first remote cell, so ZkRenderManager must hold at least one by then.
void TestMeetingDualWindows::_contentStream()
{
    ZkVideoStreamInfo info;
    info.callUri = ZkString("301@t");
    info.dataSourceId = ZkString("301@t");
    info.displayName = ZkString("Bob");
    info.videoState = 5;
    info.renderId = ZkRenderManager::instance()->remoteCells().at(0)->videoRenderId();
    // Naming the array keeps its bytes valid until the signal has been handled; a pointer into a
    // temporary would dangle after its own statement.
    const QByteArray windowId = QByteArray::number(qulonglong(m_window->winId()));
    info.windowId = ZkString(windowId.constData());
    info.layoutWidth = 1.0F;
    info.layoutHeight = 1.0F;
    info.isContent = true;
    info.streamFlags |= ZkVideoStreamInfo::SharedContent;
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged({info});
}

void TestMeetingDualWindows::displayChangeAsksForTheLayoutAgain_data()
{
    QTest::addColumn<bool>("extraWindows");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("unlocks");   // the unlock signal's argument, -1 for none
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<int>("pageAfter");
    // Without extra windows the page stays at 2 in each row. The mode is what differs: 0 and 3 are
    // kept, while the locked mode falls back to 0.
    QTest::newRow("gallery") << false << 0 << -1 << 0 << 2;
    QTest::newRow("locked tile is released") << false << MeetingLayout::kLockedLayoutMode << 1 << 0 << 2;
    QTest::newRow("speaker layout asked again") << false << 3 << -1 << 3 << 2;
    // Mode 3 and page 2 fall back to 0 and 1, and the unlock signal carries 0 where the locked
    // tile's row expects 1.
    QTest::newRow("extra windows: back to the first page") << true << 3 << 0 << 0 << 1;
}

void TestMeetingDualWindows::displayChangeAsksForTheLayoutAgain()
{
    QFETCH(bool, extraWindows);
    QFETCH(int, mode);
    QFETCH(int, unlocks);
    QFETCH(int, modeAfter);
    QFETCH(int, pageAfter);
    MeetingWindow* window = _connected(extraWindows);
    QCOMPARE(window->concerns().dualHandler()->disable(), !extraWindows);
    // On the second page: a speaker layout turns to it whatever the count.
    window->meetingLayout()->setLayoutMode(3);
    window->onNextPage();
    QCOMPARE(window->concerns().layoutPage(), 2);
    // The log is cleared and the spy made after this switch, so that they record what the display
    // change causes and not the preparation.
    window->meetingLayout()->setLayoutMode(mode);
    m_sdk.clearRequests();
    QSignalSpy unlocked(window, &MeetingWindow::sigUnlockCell);

    emit window->concerns().dualHandler()->sigDualDisplayChanged();
    // Without an unlock there must be exactly one layout request. Otherwise the first unlock's
    // argument is checked, after the count, because first() needs a non-empty list.
    if (unlocks < 0) {
        QCOMPARE(unlocked.count(), 0);
        QCOMPARE(m_sdk.requests(kChangeLayoutSlot).size(), 1);
    } else {
        QVERIFY(unlocked.count() >= 1);
        QCOMPARE(unlocked.first().first().toInt(), unlocks);
    }
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), modeAfter);
    QCOMPARE(window->concerns().layoutPage(), pageAfter);
}

void TestMeetingDualWindows::displayChangePutsAnnotationBack()
{
    MeetingWindow* window = _connected(false);
    _contentStream();
    VideoCell* content = window->meetingLayout()->contentVideoCell();
    QVERIFY(content);
    // The conference reports the content: annotation needs it.
    ZkConfInfo conf;
    conf.contentPresent = 1;
    conf.totalEndpoints = 2;
    conf.peopleShown = 2;
    window->onConfMemberChanged(conf);
    window->onPushAnnotation();
    QVERIFY(window->concerns().annotationState()->annotationOn());
    QVERIFY(content->annotationLayer());

    // Rebuilt tiles come without their layer; the change puts it back a moment later.
    content->setAnnotationState(nullptr, false, false);
    // No layer and a hidden layer both count as no annotation on screen.
    QVERIFY(!content->annotationLayer() || content->annotationLayer()->isHidden());
    emit window->concerns().dualHandler()->sigDualDisplayChanged();
    QTRY_VERIFY(content->annotationLayer() && !content->annotationLayer()->isHidden());

    // With annotation off nothing is put back.
    window->closeAnnotationState(false);
    emit window->concerns().dualHandler()->sigDualDisplayChanged();
    // The absence of an event cannot be polled for, so a fixed 600 ms gives a delayed restore time
    // to show itself before the check.
    QTest::qWait(600);
    QVERIFY(!content->annotationLayer() || content->annotationLayer()->isHidden());
}

void TestMeetingDualWindows::closedExtraWindowLeaves()
{
    // Its own close button asks as the meeting window's does.
    MeetingWindow* window = _connected(true);
    // The argument tells the two ways of closing apart: true raises the alert and sends no drop
    // request yet, false sends one drop request and raises no alert.
    emit window->concerns().dualHandler()->sigDualWindowClosed(true);
    QVERIFY(window->closeAlert());
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 0);
    // _connected overwrites m_window without deleting the old window, which would then live on
    // beside the new one. The local pointer dangles until it is assigned again just below.
    delete m_window;

    // Closed by the window manager, the meeting is left without asking.
    window = _connected(true);
    emit window->concerns().dualHandler()->sigDualWindowClosed(false);
    QVERIFY(!window->closeAlert());
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
}

void TestMeetingDualWindows::minimisedExtraWindowsFollowTheMeetingWindow()
{
    // While the meeting window is up, the extra windows' minimising changes nothing.
    MeetingWindow* window = _connected(false);
    // The signal carries no state, so the meeting window's own state decides: the signal is
    // ignored while the window is up and acted on while it is minimised.
    emit window->concerns().dualHandler()->sigMinimizedChanged();
    QVERIFY(!window->concerns().isMinimizedToFloating());
    QVERIFY(!window->concerns().floatingShareWindow()->isVisible());

    // Minimised, it hands over to the floating window once the extra windows report their minimising.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    QVERIFY(window->isMinimized());
    QVERIFY(!window->concerns().isMinimizedToFloating());
    emit window->concerns().dualHandler()->sigMinimizedChanged();
    QVERIFY(window->concerns().isMinimizedToFloating());
}

// With no text from the service the content in the extra windows is marked
// with who watches it, as the meeting window's own content tile is.
void TestMeetingDualWindows::emptyWatermarkReachesTheExtraWindows()
{
    const QByteArray edition = qgetenv("ZK_EDITION");
    qputenv("ZK_EDITION", "yolm");
    KorvSdkSignedInAccount& account = KorvSdkAdaptor::getInstance()->signedInAccount();
    // This is a copy, while account refers to the adaptor's own record, so the writes below leave
    // it unchanged.
    const KorvSdkSignedInAccount saved = account;
    // The guard runs on each way out, including the return inside a failed check, so neither the
    // edition nor the account carries over into another test.
    const auto restore = qScopeGuard([&account, saved, edition] {
        account = saved;
        qputenv("ZK_EDITION", edition);
    });
    account.displayName = QStringLiteral("Ann Lee");
    account.account = QStringLiteral("ann@mivolane.test");
    MeetingWindow* window = _connected(true);
    DualWindowHandler* extra = window->concerns().dualHandler();
    QVERIFY(!extra->windows().isEmpty());
    DualWindowInfo* first = extra->windows().first();
    ZkVideoStreamInfo info;
    info.callUri = ZkString("301@t");
    info.dataSourceId = ZkString("301@t");
    info.displayName = ZkString("Bob");
    info.videoState = 5;
    const QByteArray windowId = first->windowId.toUtf8();
    // The extra window's own id routes the content there; unlike in _contentStream, no render id
    // is given.
    info.windowId = ZkString(windowId.constData());
    info.layoutWidth = 1.0F;
    info.layoutHeight = 1.0F;
    info.isContent = true;
    info.streamFlags |= ZkVideoStreamInfo::SharedContent;
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged({info});
    // Each pointer is tested before it is followed, and polling gives the extra window time to
    // take the stream.
    QTRY_VERIFY(first->content && first->window && first->window->videoCell());

    ZkWatermarkInfo empty;
    // Just the call's number is set. With the other fields at their defaults the mark must come
    // from the account: display name, a space, then the account name.
    empty.text1 = ZkString("90001");
    emit KorvSdkAdaptor::getInstance()->sigWatermarkInformationg(empty);
    QCOMPARE(first->window->videoCell()->waterMark()->waterMask(), QStringLiteral("Ann Lee ann@mivolane.test"));
}

ZK_TEST_MAIN(TestMeetingDualWindows)
#include "tst_meetingdualwindows.moc"
