/*
 * Drives a MeetingWindow over a fake SDK and checks both directions of content sharing: the
 * requests a choice in the share chooser sends out, and what the window does with the states the
 * SDK reports back. A test usually calls _connected() for a window in a running call, then
 * _openChooser(), emits the chooser's onStartCapture as a user's choice would, and plays the SDK's
 * answer with _content(). The fake records requests by slot number, and the checks count them and
 * look into their arguments. The fake SDK, the adaptor and the cache are shared by all tests, so
 * init() clears the recorded requests and the stored options, and cleanup() ends the share before
 * it deletes the window.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/ZkToolBarButton.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/RecordingSelectionMenu.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarInfoWidget.h"
#include "share/ShareConfidentialityTipsWidget.h"
#include "share/ZkShareSelectionCell.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Slot numbers under which the fake SDK files requests and looks up prepared results. They have to
// match the fake's own numbering: with a wrong number, a check that expects no request would pass
// without testing anything.
constexpr int kStartContentSharingSlot = 93;
constexpr int kStopContentSharingSlot = 94;
constexpr int kStartContentCaptureSlot = 95;
constexpr int kStopContentCaptureSlot = 98;
constexpr int kTopLevelAppListSlot = 100;
constexpr int kChangeLayoutSlot = 133;
constexpr int kStartWhiteboardSlot = 110;

// Builds the call state the tests report: 2 and then 0 bring a call up, 1 ends it.
ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    // The meeting's id comes with the connected state alone; the test that moves to another
    // meeting replaces it with a different one.
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

// Returns the first source of the given type. If there is none, the caller gets a default source
// and fails later, at its check of the request that should have followed.
ShareSource sourceOfType(const QVector<ShareSource>& sources, int type)
{
    for (const ShareSource& source : sources) {
        if (source.type == type)
            return source;
    }
    return ShareSource();
}

// A kind the window does not offer itself, as a chooser that offers it reports it.
ShareSource fixedSource(int type)
{
    // The type alone is set. The other fields keep their defaults, which is why the region test
    // can expect an empty name in its request.
    ShareSource source;
    source.type = type;
    return source;
}
} // namespace

// Sharing from the meeting window: what the chooser offers, the requests a
// choice makes, the SDK's content states, restarting and the anti-fraud reminder.
class TestMeetingShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void offersFollowTheHostsSwitches();
    void contentOnlyJoinOpensTheChooserUnlessAllIsBanned_data();
    void contentOnlyJoinOpensTheChooserUnlessAllIsBanned();
    void windowsComeFromTheSdk();
    void minimisedWindowPausesTheStrip();
    void desktopWindowChangesReloadTheChooser();
    void screenShareMinimisesAndStopRestores();
    void sharedBoardLeavesThePageButtons();
    void answeredInvitationAsksForTheFirstPageWhileHidden();
    void ownShareReachesTheContentWindows();
    void optionsReachTheRequestAndTheCache();
    void storedOptionsSurviveAMeetingWithoutGroups();
    void regionIsScaledToDevicePixels();
    void regionDragKeepsTheUsersPause_data();
    void regionDragKeepsTheUsersPause();
    void newSourceWaitsForTheRunningShareToStop();
    void refusedOrPoorSharesAreNotRetried_data();
    void refusedOrPoorSharesAreNotRetried();
    void sensitiveTitleAsksUntilConfirmed();
    void sensitiveTitleAsksAgainInTheNextMeeting();
    void recordingStatesOpenNoMenu();
    void shareStartsInTheMeetingAfterADroppedOne();

private:
    // Gives a shown window with its call connected. The window is also kept in m_window, which
    // cleanup() deletes, so a test must not create a second one without deleting the first.
    MeetingWindow* _connected(const QString& title = QString());
    // Reports a content state as the SDK would: 1 for a running share, 0 for a stopped one, 3 to 5
    // for the poor or refused ones.
    void _content(int state);
    // Needs the window from _connected(). The result can be null, so tests that depend on it check
    // it first.
    ZkShareSelectionWidget* _openChooser();

    // Stands behind the adaptor for the whole run, so requests pile up across tests until
    // clearRequests().
    FakeKorvSdk m_sdk;
    // Owned by the test; null between tests.
    MeetingWindow* m_window = nullptr;
    // The fake is given this array's address, not a copy, so it has to outlive the test function's
    // locals. It also lets a test fill in entries after it has registered the array.
    ZkArray<ZkAppWindowInfo> m_windows;
};

void TestMeetingShare::initTestCase()
{
    // The fake has to be in place before the adaptor's init(), so that the initialisation already
    // goes to it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // The options live in the signed-in user's store.
    ZkCache::instance()->initWithUserId(31);
}

void TestMeetingShare::init()
{
    // Runs before each test and removes what the one before it left in the shared objects.
    m_sdk.clearRequests();
    // Takes back the pointer to m_windows, so app windows are listed just in the tests that
    // register them.
    m_sdk.setPointerResult(kTopLevelAppListSlot, nullptr);
    // The chooser's options are stored per user and would otherwise carry over from the tests that
    // change them.
    ZkCache::instance()->set(0, ZkCacheKey::shareContentOptions());
}

void TestMeetingShare::cleanup()
{
    // The SDK forgets the share with the meeting.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(0)); },
               FakeKorvSdk::Thread::Calling);
    delete m_window;
    // cleanup() deletes whatever this points to, so it must not be left dangling.
    m_window = nullptr;
}

// Takes a new window through makeCall() and the states 2 and 0. The signals are emitted on the
// adaptor itself, not fired through the fake's callbacks, so the window sees a connected call
// without any answer from the SDK.
MeetingWindow* TestMeetingShare::_connected(const QString& title)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    // Given by the sensitive-title tests, whose title must contain the listed word.
    if (!title.isEmpty())
        m_window->setMeetingTitle(title);
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    // The order matters: 2 comes before 0, as in a call that is first set up and then connected.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged({});
    m_window->show();
    return m_window;
}

// Fires the callback and then runs the event loop once, so that handlers queued by the report have
// run before the caller's next check.
void TestMeetingShare::_content(int state)
{
    m_sdk.fire([state](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(state)); },
               FakeKorvSdk::Thread::Calling);
    QCoreApplication::processEvents();
}

// Goes through the toolbar's share button, as a user would, so the host's bans and the title check
// apply as they do in a real click.
ZkShareSelectionWidget* TestMeetingShare::_openChooser()
{
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    return m_window->concerns().share().chooser().shareSelectionWidget();
}

void TestMeetingShare::offersFollowTheHostsSwitches()
{
    // Follows the offers through three settings of the host: nothing banned, content banned, and
    // content and whiteboard banned. The chooser stays open throughout, so the item counts also
    // show that it reloads by itself when the settings change.
    MeetingWindow* window = _connected();
    ZkShareSelectionWidget* chooser = _openChooser();
    QVERIFY(chooser && chooser->isVisible());
    const QVector<ShareSource> screens = window->shareItemsMonitorDataSource();
    QCOMPARE(screens.size(), 1);
    QCOMPARE(screens.first().title, QStringLiteral("当前屏幕"));
    // The window's own id stands for the screen it is on.
    QCOMPARE(screens.first().value, quint64(window->winId()));
    QVector<int> fixed;
    for (const ShareSource& item : window->shareItemsMediaDataSource())
        fixed.append(item.type);
    // The order is checked too, since the chooser shows the items in the order the window lists
    // them.
    QCOMPARE(fixed, (QVector<int>{3, 2, 4, 6}));
    // One screen and four fixed kinds make five; init() left no app windows to list.
    QCOMPARE(chooser->itemCount(), 5);

    ZkConfMgmtInfo noContent;
    noContent.contentSharingDisabled = true;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(noContent);
    QVERIFY(window->shareItemsMonitorDataSource().isEmpty());
    // The ban on content removes the screen and three of the fixed kinds; the whiteboard has a
    // switch of its own and stays.
    QCOMPARE(chooser->itemCount(), 1);
    QCOMPARE(chooser->item(0, 0)->source().type, int(ShareSource::Whiteboard));

    ZkConfMgmtInfo nothing;
    nothing.contentSharingDisabled = true;
    nothing.whiteboardDisabled = true;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(nothing);
    QCOMPARE(chooser->itemCount(), 0);
    // With nothing left to offer the chooser closes instead of staying open empty.
    QVERIFY(!chooser->isVisible());
}

void TestMeetingShare::contentOnlyJoinOpensTheChooserUnlessAllIsBanned_data()
{
    // Both switches must be on before the chooser stays closed; either kind of content left is
    // reason enough to open it.
    QTest::addColumn<bool>("contentBanned");
    QTest::addColumn<bool>("whiteboardBanned");
    QTest::addColumn<bool>("opens");
    QTest::newRow("nothing banned") << false << false << true;
    QTest::newRow("content banned, the whiteboard left") << true << false << true;
    QTest::newRow("both banned") << true << true << false;
}

void TestMeetingShare::contentOnlyJoinOpensTheChooserUnlessAllIsBanned()
{
    QFETCH(bool, contentBanned);
    QFETCH(bool, whiteboardBanned);
    QFETCH(bool, opens);
    // Created with true and called with mode 6, where _connected() uses false and 0: this is the
    // join made just to share.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(true, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(6));
    ZkConfMgmtInfo bans;
    // The bans are reported before the call connects, so they are already known when the window
    // decides whether to open the chooser.
    bans.contentSharingDisabled = contentBanned;
    bans.whiteboardDisabled = whiteboardBanned;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(bans);
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_window->show();
    // Started after the connection, this timer fires after the window's own.
    QTimer after;
    after.setSingleShot(true);
    after.setTimerType(Qt::PreciseTimer);
    QSignalSpy passed(&after, &QTimer::timeout);
    // The wait is needed most for the row that expects no chooser: a check made right after
    // connecting would pass there even if the chooser opened a moment later.
    after.start(1000);
    QVERIFY(passed.wait(5000));
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    // A chooser that was never made counts as not open, so the null test is part of the compared
    // value.
    QCOMPARE(chooser && chooser->isVisible(), opens);
}

void TestMeetingShare::windowsComeFromTheSdk()
{
    // Four entries, two of them filled in after the window exists, because the last one needs the
    // window's own id.
    m_windows = ZkArray<ZkAppWindowInfo>(4);
    m_windows.data[0].window = reinterpret_cast<void*>(quintptr(0x1400007));
    m_windows.data[0].title = "notes.txt - Editor";
    m_windows.data[1].window = reinterpret_cast<void*>(quintptr(0x1600003));
    m_windows.data[1].title = "<i>Terminal</i>";
    // Differs from the handle on purpose, so a mix-up of the two ids would show in the checks
    // below.
    m_windows.data[1].captureId = 4242;
    m_sdk.setPointerResult(kTopLevelAppListSlot, &m_windows);
    MeetingWindow* window = _connected();
    // Every entry is offered in the SDK's order, the client's own windows too.
    m_windows.data[2].window = reinterpret_cast<void*>(quintptr(0x1800001));
    m_windows.data[2].title = "Own process";
    m_windows.data[2].captureId = 0x1800001;
    m_windows.data[3].window = reinterpret_cast<void*>(quintptr(window->winId()));
    m_windows.data[3].title = "Meeting";
    const QVector<ShareSource> windows = window->shareItemsAppDataSource();
    QCOMPARE(windows.size(), 4);
    QCOMPARE(windows.at(0).name, QStringLiteral("notes.txt - Editor"));
    QCOMPARE(windows.at(2).name, QStringLiteral("Own process"));
    QCOMPARE(windows.at(3).handle, quint64(window->winId()));
    // The handle is the window, the value the id its capture is asked for.
    QCOMPARE(windows.at(1).handle, quint64(0x1600003));
    QCOMPARE(windows.at(1).value, quint64(4242));

    ZkShareSelectionWidget* chooser = _openChooser();
    // The choice is made with the entry whose two ids differ.
    emit chooser->onStartCapture(windows.at(1));
    const QList<FakeKorvSdk::Request> captures = m_sdk.requests(kStartContentCaptureSlot);
    QCOMPARE(captures.size(), 1);
    // The first argument is the kind of capture: 1 for an app window here, 0 for a screen in the
    // screen test. The second is a list that describes the source, with the capture id in field 1.
    QCOMPARE(captures.first().arguments.at(0).toInt(), 1);
    QCOMPARE(captures.first().arguments.at(1).toList().at(1).toULongLong(), quint64(4242));
}

// Checks who owns the pause shown on the sharing strip: the SDK may set and clear its own pause,
// but it may not clear the user's.
void TestMeetingShare::minimisedWindowPausesTheStrip()
{
    m_windows = ZkArray<ZkAppWindowInfo>(1);
    m_windows.data[0].window = reinterpret_cast<void*>(quintptr(0x1400007));
    m_windows.data[0].title = "notes.txt - Editor";
    m_sdk.setPointerResult(kTopLevelAppListSlot, &m_windows);
    MeetingWindow* window = _connected();
    emit _openChooser()->onStartCapture(window->shareItemsAppDataSource().first());
    _content(1);
    QVERIFY(window->isSharing());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    QVERIFY(toolbar);
    // The button shows the action it offers, not the state: OperationPause means that the share is
    // running. The pointer belongs to the toolbar and must not be used after the share has ended.
    ShareOperationButton* pause = toolbar->infoWidget()->pauseButton();
    QCOMPARE(pause->operationType(), OperationPause);
    // Reports the state of the captured window. The callback's middle argument stays false in all
    // these reports.
    const auto windowState = [this](bool closed, bool paused) {
        m_sdk.fire([closed, paused](IKorvSDKCallbacks& callbacks) {
            callbacks.onAppWindowCaptureStateChanged(closed, false, paused);
        }, FakeKorvSdk::Thread::Calling);
        QCoreApplication::processEvents();
    };

    // The SDK pauses the capture of a minimised window: the strip offers to resume.
    windowState(false, true);
    QCOMPARE(pause->operationType(), OperationResume);
    windowState(false, false);
    QCOMPARE(pause->operationType(), OperationPause);

    // A pause the user chose stays whatever the window does.
    QTest::mousePress(pause, Qt::LeftButton);
    QCOMPARE(pause->operationType(), OperationResume);
    // The same report brought the strip back to pause a few lines above; now the user's own pause
    // outranks it.
    windowState(false, false);
    QCOMPARE(pause->operationType(), OperationResume);

    // A closed window ends the share.
    windowState(true, false);
    // The toolbar goes at once, without waiting for the SDK to report state 0, and the SDK is
    // asked exactly once to stop.
    QVERIFY(!window->concerns().shareToolbar());
    QCOMPARE(m_sdk.requests(kStopContentSharingSlot).size(), 1);
}

void TestMeetingShare::desktopWindowChangesReloadTheChooser()
{
    m_windows = ZkArray<ZkAppWindowInfo>(1);
    m_windows.data[0].window = reinterpret_cast<void*>(quintptr(0x1400007));
    m_windows.data[0].title = "notes.txt - Editor";
    m_sdk.setPointerResult(kTopLevelAppListSlot, &m_windows);
    MeetingWindow* window = _connected();
    // A reload asks the SDK for its window list, so the number of those requests tells whether the
    // chooser reloaded.
    const auto listings = [this] { return m_sdk.requests(kTopLevelAppListSlot).size(); };
    // Without a chooser there is nothing to reload.
    window->widgetCreatedOrDestroyed();
    window->widgetStateChanged();
    QCOMPARE(listings(), 0);

    ZkShareSelectionWidget* chooser = _openChooser();
    QVERIFY(chooser);
    // Opening the chooser has already asked for the list, so the count starts from here. The
    // ++asked below expects exactly one more request and moves the starting point along with it.
    int asked = listings();
    window->widgetCreatedOrDestroyed();
    QCOMPARE(listings(), ++asked);
    window->widgetStateChanged();
    QCOMPARE(listings(), ++asked);

    // The shared window renames itself while its capture is paused: the
    // chooser keeps its items; made or gone windows still reload it.
    emit chooser->onStartCapture(window->shareItemsAppDataSource().first());
    _content(1);
    // Read again, since picking the source may itself have asked for the list.
    asked = listings();
    // Not closed, but paused: from here on a mere state change of a window must not reload the
    // chooser.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onAppWindowCaptureStateChanged(false, false, true); },
               FakeKorvSdk::Thread::Calling);
    QCoreApplication::processEvents();
    window->widgetStateChanged();
    QCOMPARE(listings(), asked);
    window->widgetCreatedOrDestroyed();
    QCOMPARE(listings(), ++asked);
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onAppWindowCaptureStateChanged(false, false, false); },
               FakeKorvSdk::Thread::Calling);
    QCoreApplication::processEvents();
    // With the capture running again, state changes reload the chooser as before.
    window->widgetStateChanged();
    QCOMPARE(listings(), ++asked);
}

void TestMeetingShare::screenShareMinimisesAndStopRestores()
{
    MeetingWindow* window = _connected();
    // The window has to be on screen first, or the later checks on minimising and coming back
    // would say little.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ZkShareSelectionWidget* chooser = _openChooser();
    const ShareSource screen = window->shareItemsMonitorDataSource().first();
    emit chooser->onStartCapture(screen);
    // The chooser closes on the choice itself, before the SDK has answered.
    QVERIFY(!chooser->isVisible());
    QCOMPARE(m_sdk.requests(kStartContentSharingSlot).size(), 1);
    // 2 is sent for a share without options; the options test gets 3 here.
    QCOMPARE(m_sdk.requests(kStartContentSharingSlot).first().arguments.at(0).toInt(), 2);
    const QList<FakeKorvSdk::Request> captures = m_sdk.requests(kStartContentCaptureSlot);
    QCOMPARE(captures.size(), 1);
    QCOMPARE(captures.first().arguments.at(0).toInt(), 0);
    // A screen is named to the SDK by its name in UTF-8, in field 0 of the source description.
    QCOMPARE(captures.first().arguments.at(1).toList().at(0).toByteArray(), screen.name.toUtf8());
    QCOMPARE(window->shareScreenName(), screen.name);

    // The window steps aside when the SDK reports the share as running, not already when the
    // request is sent.
    _content(1);
    QVERIFY(window->isSharing());
    QVERIFY(window->concerns().isHiddenForSharing());
    // Retried, because the window system may apply the minimising later than the call that asks
    // for it. The hidden flag above is set at once and needs no retry.
    QTRY_VERIFY(window->isMinimized());

    _content(0);
    QVERIFY(!window->isSharing());
    QVERIFY(!window->concerns().isHiddenForSharing());
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
}

// The board is shared inside the meeting window: its pages stay as they were,
// the buttons are not recomputed for a window that shares.
void TestMeetingShare::sharedBoardLeavesThePageButtons()
{
    MeetingWindow* window = _connected();
    KorvSDK::ZkConfInfo counts;
    counts.totalEndpoints = 20;
    counts.totalPeople = 20;
    counts.peopleShown = 20;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(counts);
    QCoreApplication::processEvents();
    // The spies are made after the member counts have been handled, so the button signals those
    // counts may cause are not mistaken for signals caused by the board.
    QSignalSpy next(window, &MeetingWindow::flagNextButton);
    QSignalSpy previous(window, &MeetingWindow::flagPreButton);
    emit _openChooser()->onStartCapture(sourceOfType(window->shareItemsMediaDataSource(), ShareSource::Whiteboard));
    QCOMPARE(m_sdk.requests(kStartWhiteboardSlot).size(), 1);
    // The board counts as active as soon as it is requested; no state from the SDK is needed.
    QVERIFY(window->concerns().whiteboardActive());
    QCOMPARE(next.size(), 0);
    QCOMPARE(previous.size(), 0);
}

void TestMeetingShare::answeredInvitationAsksForTheFirstPageWhileHidden()
{
    // An accepted invitation leaves a flag on the call that the next member counts use up. Here
    // the counts arrive while the window is hidden for a share, and the first page must be asked
    // for all the same.
    MeetingWindow* window = _connected();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ZkCallInfo info;
    info.callerNumber = ZkString("200002");
    info.callerName = ZkString("Qm9i");
    info.text3 = ZkString("90002");
    window->onMeetingInvited(QStringLiteral("Ann"), info, false, false);
    QDialog* dialog = nullptr;
    // The window hands out no pointer to the dialog in this test, so it is found among the visible
    // top-level widgets by its object name.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("InvitedCallingDialog") && widget->isVisible())
            dialog = qobject_cast<QDialog*>(widget);
    QVERIFY(dialog);
    dialog->accept();
    QVERIFY(window->isVisible() || window->isMinimized());

    emit _openChooser()->onStartCapture(window->shareItemsMonitorDataSource().first());
    _content(1);
    QVERIFY(window->concerns().isHiddenForSharing());
    // Layout requests name a window by its id written as decimal digits, so the id is compared as
    // text.
    const QByteArray ownId = QByteArray::number(static_cast<qulonglong>(window->winId()));
    // Counts the layout entries for the first page of this window. One request can hold entries
    // for several windows, so an entry counts when it names this window and has 0, -1 and 8 in the
    // next three fields.
    const auto firstPageAsked = [this, ownId] {
        int count = 0;
        for (const FakeKorvSdk::Request& sent : m_sdk.requests(kChangeLayoutSlot)) {
            for (const QVariant& entry : sent.arguments.value(0).toList()) {
                const QVariantList request = entry.toList();
                if (request.value(0).toByteArray() == ownId && request.value(1).toInt() == 0 &&
                    request.value(2).toInt() == -1 && request.value(3).toInt() == 8)
                    ++count;
            }
        }
        return count;
    };
    // Drops the layout requests made while connecting and starting the share, which could match as
    // well.
    m_sdk.clearRequests();
    // The counts that come while the window is hidden ask once for the first page.
    KorvSDK::ZkConfInfo counts;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(counts);
    // The flag is used up while the signal is handled, whereas the layout request may follow later
    // and is retried for.
    QVERIFY(!window->call().invitationAccepted);
    QTRY_COMPARE(firstPageAsked(), 1);
}

void TestMeetingShare::ownShareReachesTheContentWindows()
{
    // One window per more content, echoing one's own share in one of them.
    ZkCache* cache = ZkCache::instance();
    cache->set(true, ZkCacheKey::multiShareWindow());
    cache->set(true, ZkCacheKey::echoLocalShareWindow());
    // The window is made while both cache switches are on. They are switched off again below
    // because init() does not reset them and later tests would get the same mode.
    MeetingWindow* window = _connected();
    window->concerns().dualHandler()->setMultiContentWindowCount(2);
    cache->set(false, ZkCacheKey::multiShareWindow());
    cache->set(false, ZkCacheKey::echoLocalShareWindow());
    // Checked after the switches are off again: the mode holds for this window and does not follow
    // the cache.
    QCOMPARE(window->concerns().dualHandler()->dualModeType(), int(DualWindowHandler::ModeMultiContent));
    // Field 5 of a layout entry marks the window that shows the user's own share. The count runs
    // over all entries of the recorded requests.
    const auto marked = [this] {
        int count = 0;
        for (const FakeKorvSdk::Request& sent : m_sdk.requests(kChangeLayoutSlot)) {
            for (const QVariant& entry : sent.arguments.value(0).toList())
                count += entry.toList().value(5).toBool() ? 1 : 0;
        }
        return count;
    };

    emit _openChooser()->onStartCapture(window->shareItemsMonitorDataSource().first());
    // The capture is asked to echo the share locally.
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).first().arguments.at(2).toBool(), true);
    // Leaves just the layout requests that the start of the share causes.
    m_sdk.clearRequests();
    _content(1);
    QVERIFY(!m_sdk.requests(kChangeLayoutSlot).isEmpty());
    QVERIFY(marked() >= 1);

    // Once the share stops no request marks a window for it.
    m_sdk.clearRequests();
    _content(0);
    // Without this check the zero below would also pass if no layout had been requested at all.
    QVERIFY(!m_sdk.requests(kChangeLayoutSlot).isEmpty());
    QCOMPARE(marked(), 0);
}

void TestMeetingShare::optionsReachTheRequestAndTheCache()
{
    MeetingWindow* window = _connected();
    ZkShareSelectionWidget* chooser = _openChooser();
    emit chooser->onShareOptionChanged(ShareOption::ComputerSound | ShareOption::NoAnnotationByOthers);
    // The two options are bits that add up to 5. The change is stored at once, before any share
    // starts, and the window reads the same value back.
    QCOMPARE(ZkCache::instance()->getInt32(ZkCacheKey::shareContentOptions(), 0), 5);
    QCOMPARE(window->shareItemsDefaultOptions(), 5);
    emit chooser->onStartCapture(window->shareItemsMonitorDataSource().first());
    const QVariantList sharing = m_sdk.requests(kStartContentSharingSlot).first().arguments;
    // 3 instead of the 2 of a share without options. The options also turn the third argument off
    // and set field 2 of the source description.
    QCOMPARE(sharing.at(0).toInt(), 3);
    QCOMPARE(sharing.at(2).toBool(), false);
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).first().arguments.at(1).toList().at(2).toBool(), true);
}

void TestMeetingShare::storedOptionsSurviveAMeetingWithoutGroups()
{
    ZkCache::instance()->set(ShareOption::ComputerSound | ShareOption::NoFloatingWindow,
                             ZkCacheKey::shareContentOptions());
    MeetingWindow* window = _connected();
    // No breakout-group record comes: the chooser still offers what is stored.
    QCOMPARE(window->shareItemsDefaultOptions(), ShareOption::ComputerSound | ShareOption::NoFloatingWindow);
    // The device dialog's sound switch changes its own bit and keeps the others.
    window->showAudioDialog();
    // Found by its type among the top-level widgets, as showAudioDialog() hands nothing back here.
    AudioPageDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<AudioPageDialog*>(top))
            dialog = found;
    QVERIFY(dialog);
    emit dialog->sigAudioCaptureWhenShare(false);
    // Only the sound bit is cleared. Writing the switch's value over the whole entry would lose
    // the option for the floating window.
    QCOMPARE(ZkCache::instance()->getInt32(ZkCacheKey::shareContentOptions(), 0), int(ShareOption::NoFloatingWindow));
    dialog->close();
}

void TestMeetingShare::regionIsScaledToDevicePixels()
{
    MeetingWindow* window = _connected();
    ZkShareSelectionWidget* chooser = _openChooser();
    emit chooser->onStartCapture(fixedSource(ShareSource::Region));
    const QVariantList info = m_sdk.requests(kStartContentCaptureSlot).first().arguments.at(1).toList();
    const qreal ratio = window->devicePixelRatioF();
    // The default region is 808 by 430 in logical pixels and is rounded up after scaling. At a
    // ratio of 1.25 that gives 1010 by 538, since 537.5 goes up.
    QCOMPARE(info.at(5).toInt(), int(std::ceil(808 * ratio)));
    QCOMPARE(info.at(6).toInt(), int(std::ceil(430 * ratio)));
    // The controller keeps the scaled size as well, so its region and the one sent to the SDK
    // agree.
    QCOMPARE(window->concerns().share().shareRegion().width(), info.at(5).toInt());
    QVERIFY(info.at(0).toByteArray().isEmpty());
}

void TestMeetingShare::regionDragKeepsTheUsersPause_data()
{
    QTest::addColumn<bool>("pausedByUser");
    // The columns hold the number of pause and resume requests expected during the drag itself.
    QTest::addColumn<int>("pauses");
    QTest::addColumn<int>("resumes");
    QTest::newRow("running: paused for the drag, resumed after") << false << 1 << 1;
    // The drag still sends its own pause, but no resume, which would undo the user's choice.
    QTest::newRow("paused on the toolbar: stays paused") << true << 1 << 0;
}

void TestMeetingShare::regionDragKeepsTheUsersPause()
{
    QFETCH(bool, pausedByUser);
    MeetingWindow* window = _connected();
    emit _openChooser()->onStartCapture(fixedSource(ShareSource::Region));
    _content(1);
    if (pausedByUser)
        window->onRecvPauseFlag(true);
    // Comes after the user's pause, so a request made by that pause is not counted as the drag's.
    m_sdk.clearRequests();
    // Counts by the request's name, unlike the slot constants used elsewhere.
    const auto count = [this](const char* name) {
        int n = 0;
        for (const FakeKorvSdk::Request& request : m_sdk.requests())
            n += request.name == name ? 1 : 0;
        return n;
    };
    MeetingShareController& share = window->concerns().share();
    // The two calls form one drag: the first pauses the capture, the second sends the new region
    // and resumes if the user had not paused.
    share.onShareRegionWillMove();
    share.onShareRegionChanged(QStringLiteral("screen-0"), QRect(40, 50, 300, 200));
    QTEST(count("pauseContentCapture"), "pauses");
    QTEST(count("resumeContentCapture"), "resumes");
    QCOMPARE(count("updateContentCaptureRegion"), 1);
    // The dragged region is kept exactly as given, without the scaling the default region gets.
    QCOMPARE(share.shareRegion(), QRect(40, 50, 300, 200));
}

void TestMeetingShare::newSourceWaitsForTheRunningShareToStop()
{
    MeetingWindow* window = _connected();
    ZkShareSelectionWidget* chooser = _openChooser();
    // Two shares must not overlap: a new choice first stops the running share, and the new source
    // starts when the SDK reports the stop.
    const ShareSource screen = window->shareItemsMonitorDataSource().first();
    emit chooser->onStartCapture(screen);
    _content(1);
    m_sdk.clearRequests();

    const ShareSource region = fixedSource(ShareSource::Region);
    window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    // The chooser from the first opening is used again; the click above shows the same widget.
    emit chooser->onStartCapture(region);
    QCOMPARE(m_sdk.requests(kStopContentCaptureSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStopContentSharingSlot).size(), 1);
    // Both stop requests are out, yet nothing is started until the SDK answers. The flag below
    // remembers that a start is due.
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 0);
    QVERIFY(window->concerns().share().isRestartAfterStop());

    _content(0);
    // State 0 alone sets off the pending start, now with the region as the source.
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 1);
    QCOMPARE(window->concerns().shareSource().type, int(ShareSource::Region));
    _content(1);
    // Cleared once the new share runs; if it stayed set, the next stop would start the share
    // again.
    QVERIFY(!window->concerns().share().isRestartAfterStop());
}

void TestMeetingShare::refusedOrPoorSharesAreNotRetried_data()
{
    // An empty toast means that the row does not check the message.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("toast");
    QTest::newRow("poor network") << 3 << QStringLiteral("当前网络状况差，共享屏幕质量不佳");
    QTest::newRow("refused") << 4 << QString();
    QTest::newRow("too many shares")
        << 5 << QStringLiteral("共享内容路数已达上限，无法发起更多的共享。请等待其他参会者停止共享后再重试");
}

void TestMeetingShare::refusedOrPoorSharesAreNotRetried()
{
    QFETCH(int, state);
    QFETCH(QString, toast);
    MeetingWindow* window = _connected();
    ZkShareSelectionWidget* chooser = _openChooser();
    emit chooser->onStartCapture(window->shareItemsMonitorDataSource().first());
    _content(1);
    // A second choice during a running share sets the restart flag, which the reported state must
    // then clear.
    emit chooser->onStartCapture(window->shareItemsMonitorDataSource().first());
    QVERIFY(window->concerns().share().isRestartAfterStop());
    // Fired without _content(), so no events are processed between the report and the checks.
    m_sdk.fire([state](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(state)); },
               FakeKorvSdk::Thread::Calling);
    QVERIFY(!window->concerns().share().isRestartAfterStop());
    // Spaces and line breaks are removed first, so the way the toast wraps its text does not
    // matter.
    if (!toast.isEmpty())
        QCOMPARE(ZkTest::currentToastText().simplified().remove(QLatin1Char(' ')), toast);
}

void TestMeetingShare::sensitiveTitleAsksUntilConfirmed()
{
    MeetingWindow* window = _connected(QStringLiteral("财务转账说明会"));
    // The word list comes from the service after the join; the title contains this word.
    emit KorvSdkAdaptor::getInstance()->sigSensitiveWords({QStringLiteral("转账")});
    QCoreApplication::processEvents();
    ZkShareSelectionWidget* chooser = _openChooser();
    // 1 means that the title matched and the user has yet to confirm, 2 that the user has
    // confirmed.
    QCOMPARE(window->concerns().share().chooser().sensitiveTitleState(), 1);

    // The whiteboard never asks.
    emit chooser->onStartCapture(sourceOfType(window->shareItemsMediaDataSource(), ShareSource::Whiteboard));
    QVERIFY(!window->concerns().share().chooser().confidentialityTipsWidget());
    QCOMPARE(m_sdk.requests(kStartWhiteboardSlot).size(), 1);
    m_sdk.clearRequests();

    const ShareSource screen = window->shareItemsMonitorDataSource().first();
    emit chooser->onStartCapture(screen);
    // Guarded pointers, because the dialogs are deleted through the event loop while the test
    // still refers to them.
    QPointer<ShareConfidentialityTipsWidget> first = window->concerns().share().chooser().confidentialityTipsWidget();
    QVERIFY(first && first->isVisible());
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 0);
    auto* confirm = first->findChild<QPushButton*>(QStringLiteral("confirmBtn"));
    confirm->click();
    // This click comes too early: the button does not accept a confirmation until its text has
    // changed, so nothing is sent.
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 0);

    // Escape is no confirmation: the next choice asks again.
    first->reject();
    QCOMPARE(window->concerns().share().chooser().sensitiveTitleState(), 1);
    emit chooser->onStartCapture(screen);
    QPointer<ShareConfidentialityTipsWidget> second = window->concerns().share().chooser().confidentialityTipsWidget();
    // The second choice gets a dialog of its own, not the rejected one shown again.
    QVERIFY(second && second != first);
    QTRY_VERIFY(!first);
    confirm = second->findChild<QPushButton*>(QStringLiteral("confirmBtn"));
    // Waits for the text that shows the button is ready to confirm, for up to 15 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(confirm->text(), QStringLiteral("知道了"), 15000);
    confirm->click();
    // The confirmation also starts the capture that was waiting for it; the user need not choose
    // the screen again.
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 1);
    QCOMPARE(window->concerns().share().chooser().sensitiveTitleState(), 2);
    QTRY_VERIFY(!second);
}

void TestMeetingShare::sensitiveTitleAsksAgainInTheNextMeeting()
{
    // Confirms in a first meeting, then moves the same window to a second one whose title contains
    // the same word.
    MeetingWindow* window = _connected(QStringLiteral("财务转账说明会"));
    emit KorvSdkAdaptor::getInstance()->sigSensitiveWords({QStringLiteral("转账")});
    QCoreApplication::processEvents();
    ZkShareSelectionWidget* chooser = _openChooser();
    const ShareSource screen = window->shareItemsMonitorDataSource().first();
    emit chooser->onStartCapture(screen);
    QPointer<ShareConfidentialityTipsWidget> tips = window->concerns().share().chooser().confidentialityTipsWidget();
    QVERIFY(tips);
    auto* confirm = tips->findChild<QPushButton*>(QStringLiteral("confirmBtn"));
    QTRY_COMPARE_WITH_TIMEOUT(confirm->text(), QStringLiteral("知道了"), 15000);
    confirm->click();
    QCOMPARE(window->concerns().share().chooser().sensitiveTitleState(), 2);
    _content(0);
    // The confirmed share of the first meeting has sent a capture request, which would spoil the
    // count of zero at the end.
    m_sdk.clearRequests();

    // A link moves the user to another meeting with a sensitive title: the
    // confirmation given in the first one does not carry over.
    window->makeCall(QStringLiteral("90032"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                     ZkCallMode(0));
    // Same state as before, but with a new number, title and meeting id. The window is not
    // recreated, so whatever it remembers about the confirmation has to be reset by the change of
    // meeting.
    ZkCallStateInfo next = callState(0);
    next.remoteNumber = ZkString("90032");
    next.displayName = ZkString("财务转账流程说明会");
    next.text9 = ZkString("meeting-2");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(next);
    // Back to 0, not yet checked: the new title is matched when the chooser opens, which makes it
    // 1 below. The word list is not sent again.
    QCOMPARE(window->concerns().share().chooser().sensitiveTitleState(), 0);
    chooser = _openChooser();
    QVERIFY(chooser);
    QCOMPARE(window->concerns().share().chooser().sensitiveTitleState(), 1);
    emit chooser->onStartCapture(screen);
    QVERIFY(window->concerns().share().chooser().confidentialityTipsWidget());
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 0);
}

void TestMeetingShare::recordingStatesOpenNoMenu()
{
    _connected();
    // Looks through all widgets, not just the top-level ones, so a menu that is hidden or sits
    // inside another widget is found too.
    const auto menus = [] {
        int found = 0;
        for (QWidget* widget : QApplication::allWidgets())
            found += qobject_cast<RecordingSelectionMenu*>(widget) ? 1 : 0;
        return found;
    };
    ZkConfMgmtInfo noRecording;
    noRecording.recordingDisabled = true;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(noRecording);
    // Recording states reach the sharing toolbar, if any, and make no menu.
    QCOMPARE(menus(), 0);
    // A default record lifts the ban again; neither direction of the change may create the menu.
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(ZkConfMgmtInfo());
    QCOMPARE(menus(), 0);
}

void TestMeetingShare::shareStartsInTheMeetingAfterADroppedOne()
{
    MeetingWindow* window = _connected();
    ZkShareSelectionWidget* chooser = _openChooser();
    const ShareSource screen = window->shareItemsMonitorDataSource().first();
    emit chooser->onStartCapture(screen);
    _content(1);
    QVERIFY(window->isSharing());

    // The call drops while sharing: the SDK reports the end of the call, no content state.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(callState(1)); },
               FakeKorvSdk::Thread::Calling);
    QCoreApplication::processEvents();
    // Deleted here because _connected() overwrites m_window. No content state 0 is sent first, so
    // whatever the adaptor remembers about the share has to go with the end of the call.
    delete m_window;
    m_window = nullptr;
    m_sdk.clearRequests();

    window = _connected();
    chooser = _openChooser();
    emit chooser->onStartCapture(window->shareItemsMonitorDataSource().first());
    // If the dropped share still counted as running, this choice would send a stop and wait for a
    // state that never comes. No stop and one start show that the new meeting begins without it.
    QCOMPARE(m_sdk.requests(kStopContentSharingSlot).size(), 0);
    QCOMPARE(m_sdk.requests(kStartContentSharingSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 1);
    QVERIFY(!window->concerns().share().isRestartAfterStop());
}

ZK_TEST_MAIN(TestMeetingShare)

#include "tst_meetingshare.moc"
