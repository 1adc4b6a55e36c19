/*
 * Drives a real MeetingWindow against a fake SDK and checks the layout requests it sends, the
 * tiles it shows and the notices it raises. Service events are emitted as signals on the shared
 * KorvSdkAdaptor. They reach the window, which updates its layout and controllers and sends its
 * requests to the fake, where the tests read them back by slot number. A typical test connects a
 * window, reports the participants, then reports a stream list, because the page count comes from
 * the participants while tiles, labels and page keys follow the streams. The adaptor, the fake and
 * the pool of video tiles outlive a single test, so a test that changes account or environment
 * data puts it back.
 */
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingVideoController.h"
#include "meeting/ZkToolBarButton.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/NoticeStripView.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "video/AudioNameView.h"
#include "video/VideoCell.h"
#include "video/WaterMark.h"
#include "video/ZkRenderManager.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Slot numbers under which the fake files requests and looks up preset results. They have to match
// the fake's own numbering, otherwise a lookup finds no requests and a check for "nothing was
// sent" passes without proving anything.
constexpr int kChangeLayoutSlot = 133;
constexpr int kSpeakerVolumeSlot = 72;
constexpr int kNeedSpeakerSlot = 108;
constexpr int kWatermarkSlot = 124;

// Builds a call report for conference 90001. The meeting type travels as text in text10, and the
// watermark tests vary it to decide whether a watermark is asked for.
ZkCallStateInfo videoCallState(int state, const char* meetingType = "0")
{
    ZkCallStateInfo info;
    info.text10 = ZkString(meetingType);
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    // Only state 0 carries a meeting id. The muted output test later reports state 0 with another
    // id to move the same window on to a second meeting.
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

// One request as the fake decodes it: window id, mode, page index, cells, locked position.
struct SentLayout
{
    QByteArray windowId;
    // The defaults differ from what a real request holds: -1 is a genuine "no tile locked" and 0 a
    // genuine mode or page index. A test that finds no request therefore fails its comparison
    // instead of matching by accident.
    int mode = -1;
    int pageIndex = -2;
    int maxCells = -2;
    int locked = -2;
};
} // namespace

// The meeting window's video: requests, stream lists on tiles, the layout
// button, pages, the locked tile and the media notices.
class TestMeetingVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstRequestAfterConnecting();
    void streamsBecomeTilesUntilTheEnd();
    void layoutButtonCycles_data();
    void layoutButtonCycles();
    void pageLabels_data();
    void pageLabels();
    void nextPageAsksForTheGallery();
    void pagesTurnBothWays_data();
    void pagesTurnBothWays();
    void fewerPagesMoveToTheLast();
    void pageButtonsStayAwayWhileAnnotating();
    void pageButtonsStayAwayWhileSharing();
    void contentOnlyMeetingNeverPages();
    void ownTileCarriesTheSignedInName();
    void doubleClickLocksAndRestores();
    void lockedModeLeftByTheStreamList();
    void lockedTileSetsAnnotationAsideUntilReleased();
    void lockedTileReleasedWhenAlone();
    void hostBanStopsRunningAnnotation();
    void mutedOutputPromptShowsOnce();
    void watermarkMarksTheContentTile_data();
    void watermarkMarksTheContentTile();
    void emptyWatermarkNamesTheUser();
    void watermarkIgnoredOutsideSignOnEditions();
    void watermarkIsAskedForMarkedMeetings_data();
    void watermarkIsAskedForMarkedMeetings();

private:
    // Leaves m_window set. _streams() and _windowId() read the window through it, so this has to
    // run before either of them.
    MeetingWindow* _connected(bool contentOnly = false);
    void _members(int shown, int content = 0, const char* chairman = "");
    void _streams(int count, int windowMode, int contentIndex = -1);
    SentLayout _lastLayout() const;
    QByteArray _windowId() const { return QByteArray::number(qulonglong(m_window->winId())); }

    // One fake serves the whole run, and the adaptor keeps using it between tests, so it is a
    // member of the test object and not a local of a single test.
    FakeKorvSdk m_sdk;
    // A QPointer because a window can be gone before cleanup(), either after closeWindow() or
    // because a test deleted it. It then reads as null.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingVideo::initTestCase()
{
    // The fake has to be in place before init() so that initialisation already goes to it. If the
    // comparison below fails, Qt Test skips the test functions.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingVideo::init()
{
    // Requests from the previous test, including those sent while its window was torn down, would
    // otherwise upset the exact request counts checked here.
    m_sdk.clearRequests();
}

void TestMeetingVideo::cleanup()
{
    // Deleting a null pointer does nothing, so a test that already destroyed its window needs no
    // special handling.
    delete m_window;
}

// Creates, shows and dials a window, then reports state 2 followed by state 0. When it returns,
// the first layout request has already been sent, so tests that count later requests clear the
// fake first or read just the last one.
MeetingWindow* TestMeetingVideo::_connected(bool contentOnly)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(contentOnly, nullptr));
    // A fixed size gives the tiles and page keys predictable places for the tests that click on
    // tiles or measure positions.
    m_window->resize(1280, 760);
    m_window->show();
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(videoCallState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(videoCallState(0));
    return m_window;
}

// Reports a participant count. The people shown set the number of pages: one first view plus the
// gallery pages of sixteen, so 20 people give 1 + 2 = 3 and 40 give 1 + 3 = 4. A non-zero content
// value switches the layout button to the content layouts.
void TestMeetingVideo::_members(int shown, int content, const char* chairman)
{
    ZkConfInfo info;
    info.peopleShown = shown;
    info.totalPeople = shown;
    info.totalEndpoints = shown;
    info.contentPresent = content;
    info.chairman = ZkString(chairman);
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
}

// Reports a complete stream list, which replaces the previous one. windowMode is the service's
// mode number, where 12 is the gallery that the window keeps as 1. contentIndex picks the stream
// marked as shared content, and -1 marks none.
void TestMeetingVideo::_streams(int count, int windowMode, int contentIndex)
{
    // The render id of a pooled tile is what ties a stream to that tile, so count must not exceed
    // the pool's size, or at(i) asserts.
    const QList<VideoCell*> pool = ZkRenderManager::instance()->remoteCells();
    std::vector<ZkVideoStreamInfo> streams;
    const QByteArray windowId = _windowId();
    for (int i = 0; i < count; ++i) {
        ZkVideoStreamInfo info;
        const QByteArray uri = "30" + QByteArray::number(i) + "@t";
        info.callUri = ZkString(uri.constData());
        info.dataSourceId = ZkString(uri.constData());
        info.displayName = ZkString("Bob");
        info.videoState = 5;
        info.renderId = pool.at(i)->videoRenderId();
        info.windowId = ZkString(windowId.constData());
        info.positionIndex = i;
        info.windowLayoutMode = windowMode;
        // Places the streams in a two by two grid with fractions of the video area. Stream 3 gets
        // x = 0.5 and y = 0.5, the lower right quarter. i / 2 is an integer division, and four
        // streams fill the area.
        info.layoutX = float(i % 2) * 0.5F;
        info.layoutY = float(i / 2) * 0.5F;
        info.layoutWidth = 0.5F;
        info.layoutHeight = 0.5F;
        if (i == contentIndex) {
            info.isContent = true;
            info.streamFlags |= ZkVideoStreamInfo::SharedContent;
        }
        streams.push_back(info);
    }
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged(streams);
}

// Unpacks the first entry of the list in the last request's first argument. value() yields an
// empty QVariant for a missing element, so a short entry turns into zeros here and does not crash.
SentLayout TestMeetingVideo::_lastLayout() const
{
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(kChangeLayoutSlot);
    if (sent.isEmpty())
        return {};
    const QVariantList entry = sent.last().arguments.value(0).toList().value(0).toList();
    return {entry.value(0).toByteArray(), entry.value(1).toInt(), entry.value(2).toInt(), entry.value(3).toInt(),
            entry.value(4).toInt()};
}

void TestMeetingVideo::firstRequestAfterConnecting()
{
    MeetingWindow* window = _connected();
    // Both call reports together cause a single request. It asks for the first view: mode 0, page
    // index 0, at most 8 cells and no locked tile.
    QCOMPARE(m_sdk.requests(kChangeLayoutSlot).size(), 1);
    const SentLayout first = _lastLayout();
    QCOMPARE(first.windowId, _windowId());
    QCOMPARE(first.mode, 0);
    QCOMPARE(first.pageIndex, 0);
    QCOMPARE(first.maxCells, 8);
    QCOMPARE(first.locked, -1);
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), 0);

    // Only the first layout is asked for by connecting.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(videoCallState(0));
    QCOMPARE(m_sdk.requests(kChangeLayoutSlot).size(), 1);
}

void TestMeetingVideo::streamsBecomeTilesUntilTheEnd()
{
    MeetingWindow* window = _connected();
    _streams(4, 0);
    MeetingLayout* layout = window->meetingLayout();
    QCOMPARE(layout->count(), 4);
    QCOMPARE(layout->parentWidget()->objectName(), QStringLiteral("videoWidget"));
    // Keeps the four tile pointers past the second list. The tiles belong to the render manager's
    // pool, so the fourth can still be asked whether it was recycled after leaving the layout.
    const QList<VideoCell*> cells = layout->videoCells(true);
    QCOMPARE(cells.at(1)->dataSourceId(), QStringLiteral("301@t"));
    QVERIFY(cells.at(1)->isVisible());

    _streams(2, 0);
    QCOMPARE(layout->count(), 2);
    QVERIFY(cells.at(3)->isRecycled());

    // The call's end hands every tile back.
    window->closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseByHome);
    // The window may delete itself while closing, so a null m_window counts as success. The check
    // is polled because the closing need not finish within the call.
    QTRY_VERIFY(!m_window || m_window->meetingLayout()->count() == 0);
}

void TestMeetingVideo::layoutButtonCycles_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("content");
    QTest::addColumn<QList<int>>("sentModes");
    QTest::addColumn<QList<int>>("pageIndexes");

    // Without content: gallery (asked as a page request) and back.
    QTest::newRow("gallery and back") << 5 << 0 << QList<int>{12, 0, 12} << QList<int>{1, 0, 1};
    // With content, five modes form the cycle 3, 4, 5, 6, 0, and the sixth press shows that it
    // starts again at 3. The page index stays 0 because none of these is a gallery page.
    QTest::newRow("content layouts") << 5 << 1 << QList<int>{3, 4, 5, 6, 0, 3} << QList<int>{0, 0, 0, 0, 0, 0};
    // With a single participant there is no other layout to change to, so a press must send
    // nothing.
    QTest::newRow("alone: nothing") << 1 << 0 << QList<int>{} << QList<int>{};
}

void TestMeetingVideo::layoutButtonCycles()
{
    QFETCH(int, shown);
    QFETCH(int, content);
    QFETCH(QList<int>, sentModes);
    QFETCH(QList<int>, pageIndexes);

    MeetingWindow* window = _connected();
    _members(shown, content);
    m_sdk.clearRequests();
    // An empty expectation would mean no presses and a test that proves nothing, so the button is
    // pressed twice in that case.
    const int presses = sentModes.isEmpty() ? 2 : sentModes.size();
    QList<int> modes;
    QList<int> pages;
    for (int i = 0; i < presses; ++i) {
        window->toolBarClickEvent(ZkToolBarButton::ButtonLayout);
        // A press is recorded only if the running total grew by exactly one. A press that sends
        // nothing, or more than one request, leaves the lists out of step with the expected ones.
        if (m_sdk.requests(kChangeLayoutSlot).size() == i + 1) {
            modes << _lastLayout().mode;
            pages << _lastLayout().pageIndex;
        }
    }
    QCOMPARE(modes, sentModes);
    QCOMPARE(pages, pageIndexes);
}

void TestMeetingVideo::pageLabels_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("nextPresses");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("label");

    // pageCount includes the first view, while the label counts gallery pages only. Twenty people
    // make 1 + 2 = 3 pages, and the gallery's first page is labelled 1/2.
    QTest::newRow("20 on the gallery's first page") << 20 << 0 << 3 << QStringLiteral("1/2");
    // 64 people make 1 + 4 = 5 pages. The layout button opens page 2 and one press of next leads
    // to page 3, which is the gallery's second page out of four.
    QTest::newRow("page 3 of 5") << 64 << 1 << 5 << QStringLiteral("2/4");
    // 32 divides evenly by sixteen, so there must be no extra empty page: 1 + 2 = 3.
    QTest::newRow("32 is exact") << 32 << 0 << 3 << QStringLiteral("1/2");
    QTest::newRow("two participants: no label") << 2 << 0 << 2 << QString();
    // The count stops at 112 people, which is seven gallery pages of sixteen. With the first view
    // that makes 8 pages.
    QTest::newRow("200 capped at 112") << 200 << 0 << 8 << QStringLiteral("1/7");
}

void TestMeetingVideo::pageLabels()
{
    QFETCH(int, shown);
    QFETCH(int, nextPresses);
    QFETCH(int, pageCount);
    QFETCH(QString, label);

    MeetingWindow* window = _connected();
    _members(shown);
    QCOMPARE(window->concerns().video().pageCount(), pageCount);
    // The layout button goes from the first view to the gallery, which is page 2 of the count.
    window->toolBarClickEvent(ZkToolBarButton::ButtonLayout);
    _streams(4, 12);
    // Each page's label comes with the page's streams.
    for (int i = 0; i < nextPresses; ++i) {
        window->onNextPage();
        _streams(4, 12);
    }
    auto* next = window->notifyWidget()->findChild<QToolButton*>(QStringLiteral("bt_next_page"));
    QVERIFY(next);
    QCOMPARE(next->text(), label);
}

void TestMeetingVideo::nextPageAsksForTheGallery()
{
    MeetingWindow* window = _connected();
    _members(40);
    window->toolBarClickEvent(ZkToolBarButton::ButtonLayout);
    _streams(4, 12);
    window->onNextPage();
    // layoutPage() counts from 1 with the first view as page 1, while the request's page index
    // counts from 0. With 40 people the button leads to page 2 and next to page 3, sent as index 2
    // with room for 16 cells.
    QCOMPARE(window->concerns().layoutPage(), 3);
    QCOMPARE(_lastLayout().mode, 12);
    QCOMPARE(_lastLayout().pageIndex, 2);
    QCOMPARE(_lastLayout().maxCells, 16);

    // One page at a time, up to the last.
    window->onNextPage();
    QCOMPARE(window->concerns().layoutPage(), window->concerns().video().pageCount());
    QCOMPARE(_lastLayout().pageIndex, 3);

    // Going home asks for the first view as page index 0 of mode 12, not as mode 0, and the cell
    // limit drops from 16 back to 8.
    window->pageToHome();
    QCOMPARE(window->concerns().layoutPage(), 1);
    QCOMPARE(_lastLayout().mode, 12);
    QCOMPARE(_lastLayout().pageIndex, 0);
    QCOMPARE(_lastLayout().maxCells, 8);
}

void TestMeetingVideo::pagesTurnBothWays_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("sentMode");
    QTest::addColumn<int>("sentPageIndex");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("home");
    QTest::addColumn<bool>("next");

    // Twenty people, sixteen a page: the first view, then the gallery's two
    // pages. Every step is answered as the service answers: mode 0 for the
    // first view, 12 for a gallery page.
    QTest::newRow("speaker view offers the next page") << QStringList{} << 1 << 0 << 0 << QString() << false << false
                                                       << true;
    QTest::newRow("layout button: 1/2") << QStringList{"layout"} << 2 << 12 << 1 << "1/2" << true << false << true;
    QTest::newRow("next from the speaker view: 1/2") << QStringList{"next"} << 2 << 12 << 1 << "1/2" << true << false
                                                     << true;
    // The home key appears from the gallery's second page on. On the first gallery page the
    // previous key already leads to the first view.
    QTest::newRow("next: 2/2") << QStringList{"layout", "next"} << 3 << 12 << 2 << "2/2" << true << true << false;
    QTest::newRow("previous: back to 1/2") << QStringList{"layout", "next", "previous"} << 2 << 12 << 1 << "1/2"
                                           << true << false << true;
    // Turning back to the first view sends mode 12 with index 0. The layout still ends up in mode
    // 0, since the stream list that answers carries 0.
    QTest::newRow("previous from 1/2: the first view") << QStringList{"layout", "previous"} << 1 << 12 << 0
                                                       << QString() << false << false << true;
    QTest::newRow("home from 2/2: the first view") << QStringList{"layout", "next", "home"} << 1 << 12 << 0
                                                   << QString() << false << false << true;
    // Previous has nowhere to go from page 1, so the last request is still the one sent on
    // connecting, with mode 0 and index 0.
    QTest::newRow("previous on the first view stays") << QStringList{"previous"} << 1 << 0 << 0 << QString() << false
                                                      << false << true;
}

void TestMeetingVideo::pagesTurnBothWays()
{
    QFETCH(QStringList, steps);
    QFETCH(int, page);
    QFETCH(int, sentMode);
    QFETCH(int, sentPageIndex);
    QFETCH(QString, label);
    QFETCH(bool, previous);
    QFETCH(bool, home);
    QFETCH(bool, next);

    MeetingWindow* window = _connected();
    _members(20);
    _streams(4, 0);
    for (const QString& step : qAsConst(steps)) {
        if (step == QLatin1String("layout"))
            window->toolBarClickEvent(ZkToolBarButton::ButtonLayout);
        else if (step == QLatin1String("next"))
            emit window->notifyWidget()->sigNextPageClicked();
        else if (step == QLatin1String("previous"))
            emit window->notifyWidget()->sigPrePageClicked();
        else
            emit window->notifyWidget()->sigPreHomeClicked();
        // Plays the service's answer after each step. Label, page keys and the kept layout mode
        // are checked as they stand after the list, so leaving this out would check a page that
        // was requested but not yet shown.
        _streams(4, window->concerns().layoutPage() == 1 ? 0 : 12);
    }
    QCOMPARE(window->concerns().layoutPage(), page);
    QCOMPARE(window->concerns().video().pageCount(), 3);
    QCOMPARE(_lastLayout().mode, sentMode);
    QCOMPARE(_lastLayout().pageIndex, sentPageIndex);
    QCOMPARE(_lastLayout().maxCells, sentPageIndex > 0 ? 16 : 8);
    // The layout keeps the gallery as 1 although the request and the list call it 12.
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), page == 1 ? 0 : 1);
    MeetingNotifyWidget* strip = window->notifyWidget();
    QCOMPARE(strip->findChild<QToolButton*>(QStringLiteral("bt_next_page"))->text(), label);
    // isHidden() tells whether the key itself was hidden and does not depend on its parents being
    // on screen, which isVisible() would.
    QCOMPARE(!strip->findChild<QToolButton*>(QStringLiteral("bt_pre_page"))->isHidden(), previous);
    QCOMPARE(!strip->findChild<QToolButton*>(QStringLiteral("bt_pre_home"))->isHidden(), home);
    QCOMPARE(!strip->findChild<QToolButton*>(QStringLiteral("bt_next_page"))->isHidden(), next);
    // The page keys sit in the middle third of the video, not over the names below.
    const QWidget* key = strip->findChild<QToolButton*>(QStringLiteral("bt_next_page"));
    // mapTo() needs the strip to be an ancestor of the key, which holds because the key was found
    // as its child. With a strip 600 high the middle has to lie between 200 and 400.
    const int middle = key->mapTo(strip, key->rect().center()).y();
    QVERIFY2(qAbs(middle - strip->height() / 2) < strip->height() / 6, qPrintable(QString::number(middle)));
}

void TestMeetingVideo::fewerPagesMoveToTheLast()
{
    MeetingWindow* window = _connected();
    _members(64);
    window->toolBarClickEvent(ZkToolBarButton::ButtonLayout);
    _streams(4, 12);
    window->onNextPage();
    _streams(4, 12);
    window->onNextPage();
    _streams(4, 12);
    QCOMPARE(window->concerns().layoutPage(), 4);

    // Beyond ten thousand endpoints the pages are not counted again.
    ZkConfInfo huge;
    // Three people would mean two pages and would pull the window from page 4 down to 2. Staying
    // on 4 shows that the count was skipped because of totalEndpoints.
    huge.peopleShown = 3;
    huge.totalPeople = 3;
    huge.totalEndpoints = 20000;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(huge);
    QCOMPARE(window->concerns().layoutPage(), 4);

    // Twenty people, sixteen a page: page 4 went, the gallery shows page 3.
    _members(20);
    QCOMPARE(window->concerns().video().pageCount(), 3);
    QCOMPARE(window->concerns().layoutPage(), 3);
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), 1);
}

void TestMeetingVideo::pageButtonsStayAwayWhileAnnotating()
{
    MeetingWindow* window = _connected();
    _members(20, 1);
    _streams(4, 0, 0);
    QToolButton* next = window->notifyWidget()->findChild<QToolButton*>(QStringLiteral("bt_next_page"));
    QVERIFY(!next->isHidden());
    // The half-second tick runs from the connection on.
    QTimer* tick = window->concerns().annotationTimer();
    QVERIFY(tick->isActive());

    // Annotating over the content: the half-second tick keeps the page keys away.
    window->onPushAnnotation();
    QVERIFY(window->concerns().annotationState()->annotationOn());
    QTRY_VERIFY(next->isHidden());
    // Shown again by a layout change, they go at the next tick.
    emit window->flagNextButton(true);
    QVERIFY(!next->isHidden());
    QTRY_VERIFY(next->isHidden());
    // A pass of the layout does not bring them back while annotating.
    window->refreshPageButtonState();
    QVERIFY(next->isHidden());
    window->updatePageButtonStatus();
    QVERIFY(next->isHidden());

    // Annotation off: the tick leaves the page keys alone.
    window->closeAnnotationState(false);
    emit window->flagNextButton(true);
    // Waits for two timeouts so that the tick has run with annotation off before the key is
    // checked. Checking at once would pass even if the next tick hid it.
    QSignalSpy ticked(tick, &QTimer::timeout);
    QVERIFY(ticked.wait());
    QVERIFY(ticked.wait());
    QVERIFY(!next->isHidden());
}

void TestMeetingVideo::pageButtonsStayAwayWhileSharing()
{
    MeetingWindow* window = _connected();
    _members(20, 1);
    _streams(4, 0, 0);
    QToolButton* next = window->notifyWidget()->findChild<QToolButton*>(QStringLiteral("bt_next_page"));
    QVERIFY(!next->isHidden());
    // Content state 1 stands for the user's own share running and 0 for its end.
    emit KorvSdkAdaptor::getInstance()->sigContentStateChanged(ZkContentState(1));
    QTRY_VERIFY(next->isHidden());
    // Brought back over the share, the window still offers no pages.
    window->recoveryMeetingwindowShow();
    window->showNormal();
    QTRY_VERIFY(window->isVisible() && !window->isMinimized());
    // Showing the window again is not the end of the share. The refresh must still find the share
    // running and keep the key hidden.
    window->refreshPageButtonState();
    QVERIFY(next->isHidden());
    // The share over, the pages come back.
    emit KorvSdkAdaptor::getInstance()->sigContentStateChanged(ZkContentState(0));
    QTRY_VERIFY(!next->isHidden());
}

void TestMeetingVideo::contentOnlyMeetingNeverPages()
{
    MeetingWindow* window = _connected(true);
    // A window created for content only asks for mode 5 on connecting, where an ordinary one asks
    // for mode 0.
    QCOMPARE(_lastLayout().mode, 5);
    _members(40);
    _streams(4, 5);
    // There are pages to turn, 1 + 3 = 4 for 40 people. The keys therefore stay hidden because of
    // the kind of window, even when both signals ask for them to be shown.
    QCOMPARE(window->concerns().video().pageCount(), 4);
    QToolButton* next = window->notifyWidget()->findChild<QToolButton*>(QStringLiteral("bt_next_page"));
    QToolButton* previous = window->notifyWidget()->findChild<QToolButton*>(QStringLiteral("bt_pre_page"));
    emit window->flagNextButton(true);
    emit window->flagPreButton(true);
    window->refreshPageButtonState();
    QVERIFY(next->isHidden());
    QVERIFY(previous->isHidden());
}

void TestMeetingVideo::ownTileCarriesTheSignedInName()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    ZkAccountInfo account;
    account.displayName = ZkString("Ann Lee");
    account.callUri = ZkString("100001@t");
    // The sign-in comes through the SDK callback, and the name is polled because it need not have
    // reached the adaptor when the callback returns.
    m_sdk.callbacks()->onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
    QTRY_COMPARE(adaptor->getUserName(), QStringLiteral("Ann Lee"));
    // The account data is set apart from the user name above. It belongs to the shared adaptor, so
    // the name is cleared again at the end to keep it out of later tests.
    adaptor->signedInAccount().displayName = QStringLiteral("Ann Lee");
    MeetingWindow* window = _connected();

    // The service's list names the user's own stream; the window fills it in.
    std::vector<ZkVideoStreamInfo> streams(2);
    const QByteArray windowId = _windowId();
    // The local stream is given no display name, call address or render id. The name found on the
    // tile can therefore come only from the signed-in account.
    streams[0].dataSourceId = ZkString(VideoCell::kLocalPreviewId);
    streams[0].streamFlags = ZkVideoStreamInfo::Local;
    streams[1].dataSourceId = ZkString("301@t");
    streams[1].callUri = ZkString("301@t");
    streams[1].displayName = ZkString("Bob");
    streams[1].renderId = ZkRenderManager::instance()->remoteCells().at(0)->videoRenderId();
    for (int i = 0; i < 2; ++i) {
        streams[size_t(i)].videoState = 5;
        streams[size_t(i)].positionIndex = i;
        streams[size_t(i)].windowId = ZkString(windowId.constData());
        streams[size_t(i)].layoutX = 0.5F * float(i);
        streams[size_t(i)].layoutWidth = 0.5F;
        streams[size_t(i)].layoutHeight = 1.0F;
    }
    emit adaptor->sigStreamChanged(streams);
    VideoCell* own = window->meetingLayout()->localVideoCell();
    QVERIFY(own);
    QCOMPARE(own->audioNameView()->name(), QStringLiteral("Ann Lee"));
    QVERIFY(!own->audioNameView()->isHidden());
    auto* shown = own->audioNameView()->findChild<QLabel*>(QStringLiteral("lb_name"));
    QVERIFY(shown);
    QCOMPARE(shown->text(), QStringLiteral("Ann Lee"));
    adaptor->signedInAccount().displayName.clear();
}

void TestMeetingVideo::doubleClickLocksAndRestores()
{
    MeetingWindow* window = _connected();
    _members(4);
    _streams(4, 0);
    MeetingLayout* layout = window->meetingLayout();
    // The tiles need their final places on screen before a click point can be worked out from
    // them.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VideoCell* target = layout->videoCells(true).at(3);
    // The double click is sent to the window, not to the tile, so the tile's centre is converted
    // to window coordinates. The window has to find the tile under that point itself.
    const QPoint inTarget = window->mapFromGlobal(target->mapToGlobal(target->rect().center()));

    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inTarget);
    // Mode 8 is the locked layout, and the locked position 3 is the fourth tile's. The mode in use
    // before, here 0, is kept as the one to restore.
    QCOMPARE(_lastLayout().mode, 8);
    QCOMPARE(_lastLayout().locked, 3);
    QCOMPARE(window->concerns().video().restoreMode(), 0);
    QVERIFY(NoticeStripView::shows(window->notifyWidget(), QStringLiteral("主屏已锁定")));

    // Double-clicking again restores the mode the lock came from.
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inTarget);
    QCOMPARE(_lastLayout().mode, 0);
    QCOMPARE(_lastLayout().locked, -1);
    QVERIFY(!NoticeStripView::shows(window->notifyWidget(), QStringLiteral("主屏已锁定")));

    // The right button and the title bar lock nothing.
    m_sdk.clearRequests();
    QTest::mouseDClick(window, Qt::RightButton, Qt::NoModifier, inTarget);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QCOMPARE(m_sdk.requests(kChangeLayoutSlot).size(), 0);
}

void TestMeetingVideo::lockedModeLeftByTheStreamList()
{
    MeetingWindow* window = _connected();
    _members(4);
    _streams(4, 0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VideoCell* target = window->meetingLayout()->videoCells(true).at(0);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier,
                       window->mapFromGlobal(target->mapToGlobal(target->rect().center())));
    // The service confirms the lock with a single stream in mode 8, and both the mode and the
    // notice stay.
    _streams(1, 8);
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), 8);
    QVERIFY(NoticeStripView::shows(window->notifyWidget(), QStringLiteral("主屏已锁定")));

    // A list placed in the gallery (12) unlocks and is kept as 1.
    m_sdk.clearRequests();
    _streams(4, 12);
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), 1);
    QVERIFY(!NoticeStripView::shows(window->notifyWidget(), QStringLiteral("主屏已锁定")));
    // The window follows the service's list without answering it. Sending a layout request here
    // would contest the change the service has just made.
    QCOMPARE(m_sdk.requests(kChangeLayoutSlot).size(), 0);
}

void TestMeetingVideo::lockedTileSetsAnnotationAsideUntilReleased()
{
    MeetingWindow* window = _connected();
    _members(4, 1);
    _streams(4, 0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MeetingAnnotation* annotation = window->concerns().annotationState();
    // Stream 0 is the content, which annotation needs. Stream 3 is a plain camera tile and is the
    // one locked below.
    window->onPushAnnotation();
    QVERIFY(annotation->annotationOn());

    // A camera tile locked over the content: annotation closes with the lock.
    VideoCell* camera = window->meetingLayout()->videoCells(true).at(3);
    QVERIFY(!camera->getVideoInfo().isContent);
    const QPoint inCamera = window->mapFromGlobal(camera->mapToGlobal(camera->rect().center()));
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inCamera);
    QCOMPARE(_lastLayout().mode, 8);
    QVERIFY(!annotation->annotationOn());

    // Released, it comes back on the content tile of the next stream list.
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inCamera);
    // Releasing the lock is not enough. Annotation returns once a stream list brings a content
    // tile to draw on.
    QVERIFY(!annotation->annotationOn());
    _streams(4, 0, 0);
    QVERIFY(annotation->annotationOn());
    // Once: a later list leaves a closed annotation closed.
    window->closeAnnotationState(false);
    // The wish to resume is used up by the first list after the release. Without that, every list
    // would reopen an annotation the user has closed.
    _streams(4, 0, 0);
    QVERIFY(!annotation->annotationOn());
}

void TestMeetingVideo::hostBanStopsRunningAnnotation()
{
    MeetingWindow* window = _connected();
    _members(4, 1);
    _streams(4, 0, 0);
    MeetingAnnotation* annotation = window->concerns().annotationState();
    window->onPushAnnotation();
    QVERIFY(annotation->annotationOn());
    ZkConfMgmtInfo ban;
    ban.annotationDisabled = true;
    // The ban both closes the annotation that is running and leaves it marked as disabled.
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(ban);
    QVERIFY(!annotation->annotationOn());
    QVERIFY(annotation->disabled());
}

void TestMeetingVideo::lockedTileReleasedWhenAlone()
{
    MeetingWindow* window = _connected();
    _members(4);
    _streams(4, 0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VideoCell* target = window->meetingLayout()->videoCells(true).at(2);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier,
                       window->mapFromGlobal(target->mapToGlobal(target->rect().center())));
    // The window enters mode 8 with the double click itself, as no stream list has confirmed the
    // lock yet.
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), 8);

    // Everybody else left: nothing is left to lock on.
    m_sdk.clearRequests();
    _members(1);
    QVERIFY(window->meetingLayout()->currentLayoutMode() != 8);
    QVERIFY(!NoticeStripView::shows(window->notifyWidget(), QStringLiteral("主屏已锁定")));
    // The release has to reach the service as well: besides dropping the mode and the notice, the
    // window asks for mode 0.
    QVERIFY(!m_sdk.requests(kChangeLayoutSlot).isEmpty());
    QCOMPARE(_lastLayout().mode, 0);
}

void TestMeetingVideo::mutedOutputPromptShowsOnce()
{
    MeetingWindow* window = _connected();
    // The fake reports an output volume of 0, so the user would not hear the others speaking.
    m_sdk.setIntResult(kSpeakerVolumeSlot, 0);
    auto report = [](int energy) {
        ZkSpeakersInfoPut entry;
        entry.value1 = energy;
        entry.text1 = ZkString("305@t");
        emit KorvSdkAdaptor::getInstance()->sigSpeakerChanged({entry});
    };
    auto promptShown = [] {
        ZkToastDialog* toast = ZkToast::instance()->currentToast();
        return toast && toast->isVisible();
    };
    // The prompt needs two reports of at least 60. Two of 59 do not count, the first 60 is not
    // enough, and the second one shows the toast.
    report(59);
    report(59);
    QVERIFY(!promptShown());
    report(60);
    QVERIFY(!promptShown());
    report(60);
    QVERIFY(promptShown());
    QCOMPARE(m_sdk.requests(kNeedSpeakerSlot).last().arguments, QVariantList{false});

    // Once per window: later loud reports ask nothing more, also after the
    // window moved on to another meeting.
    const int asked = m_sdk.requests(kNeedSpeakerSlot).size();
    report(80);
    report(80);
    QCOMPARE(m_sdk.requests(kNeedSpeakerSlot).size(), asked);
    // A different meeting id in the same window turns the speaker reports on again, seen as a
    // request with true. The reports that follow must not turn them off, which would mean the
    // prompt had come a second time.
    ZkCallStateInfo other = videoCallState(0);
    other.text9 = ZkString("meeting-2");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(other);
    QCOMPARE(m_sdk.requests(kNeedSpeakerSlot).last().arguments, QVariantList{true});
    report(80);
    report(80);
    QCOMPARE(m_sdk.requests(kNeedSpeakerSlot).last().arguments, QVariantList{true});
    Q_UNUSED(window)
}

namespace {
// The watermark is a sign-on edition feature; the window decides when it is built.
struct SignOnEdition
{
    // Sets the edition for the current scope and puts the old value back in the destructor, which
    // also runs when a failed check returns early. It has to be created before the window, because
    // the window reads the edition while it is built.
    explicit SignOnEdition(const QByteArray& edition = "yolm") : saved(qgetenv("ZK_EDITION"))
    {
        qputenv("ZK_EDITION", edition);
    }
    ~SignOnEdition() { qputenv("ZK_EDITION", saved); }
    QByteArray saved;
};

// Delivers a watermark text for meeting 90001, the number the windows here have dialled.
void reportWatermark(const char* text)
{
    ZkWatermarkInfo info;
    info.text1 = ZkString("90001");
    info.text2 = ZkString(text);
    emit KorvSdkAdaptor::getInstance()->sigWatermarkInformationg(info);
}
} // namespace

void TestMeetingVideo::watermarkMarksTheContentTile_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("shown");
    // A plus sign, one to four digits and a hyphen are cut from the text, wherever they occur.
    // "+86-13912345678 Ann" loses "+86-", while "+12345-678" has five digits and "+86 139" has no
    // hyphen, so both stay whole.
    QTest::newRow("country code") << QStringLiteral("+86-13912345678 Ann") << QStringLiteral("13912345678 Ann");
    QTest::newRow("every code") << QStringLiteral("Ann +1-555 / +4420-777") << QStringLiteral("Ann 555 / 777");
    QTest::newRow("five digits kept") << QStringLiteral("+12345-678") << QStringLiteral("+12345-678");
    QTest::newRow("no hyphen kept") << QStringLiteral("+86 139") << QStringLiteral("+86 139");
}

void TestMeetingVideo::watermarkMarksTheContentTile()
{
    QFETCH(QString, reported);
    QFETCH(QString, shown);
    SignOnEdition edition;
    MeetingWindow* window = _connected();
    _streams(3, 3, 1);
    VideoCell* content = window->meetingLayout()->contentVideoCell();
    QVERIFY(content);
    // A content tile alone shows no watermark before a text has been reported.
    QVERIFY(!content->waterMark()->isVisible());

    // A text that is not empty goes to the present content tile at once, without waiting for
    // another stream list.
    reportWatermark(reported.toUtf8().constData());
    QCOMPARE(window->concerns().video().watermarkText(), shown);
    QCOMPARE(content->waterMark()->waterMask(), shown);
    QVERIFY(content->waterMark()->isVisible());
    for (VideoCell* cell : window->meetingLayout()->videoCells(true)) {
        if (cell != content)
            QVERIFY(!cell->waterMark()->isVisible());
    }

    // A content tile of a later list gets the stored text too.
    _streams(3, 3, 2);
    VideoCell* moved = window->meetingLayout()->contentVideoCell();
    QVERIFY(moved && moved != content);
    QCOMPARE(moved->waterMark()->waterMask(), shown);
    QVERIFY(moved->waterMark()->isVisible());
    QVERIFY(!content->waterMark()->isVisible());

    // Tiles go back to the pool without the meeting's text.
    delete m_window;
    QVERIFY(moved->waterMark()->waterMask().isEmpty());
    QVERIFY(!moved->waterMark()->isVisible());
}

void TestMeetingVideo::emptyWatermarkNamesTheUser()
{
    SignOnEdition edition;
    KorvSdkSignedInAccount& account = KorvSdkAdaptor::getInstance()->signedInAccount();
    // account is a reference into the shared adaptor, so a copy is kept and written back at the
    // end.
    const KorvSdkSignedInAccount saved = account;
    account.displayName = QStringLiteral("Ann Lee");
    account.account = QStringLiteral("ann@mivolane.test");
    MeetingWindow* window = _connected();
    _streams(2, 3, 1);
    VideoCell* content = window->meetingLayout()->contentVideoCell();
    QVERIFY(content);

    reportWatermark("");
    // An empty report is replaced by the display name and the account, joined by a space. The text
    // is stored at once, but the tile gets it with the next stream list, unlike a reported text.
    QCOMPARE(window->concerns().video().watermarkText(), QStringLiteral("Ann Lee ann@mivolane.test"));
    // No tile changes until the next stream list.
    QVERIFY(content->waterMark()->waterMask().isEmpty());
    QVERIFY(!content->waterMark()->isVisible());
    _streams(2, 3, 1);
    QCOMPARE(content->waterMark()->waterMask(), QStringLiteral("Ann Lee ann@mivolane.test"));
    QVERIFY(content->waterMark()->isVisible());
    account = saved;
}

void TestMeetingVideo::watermarkIgnoredOutsideSignOnEditions()
{
    SignOnEdition edition("standard");
    MeetingWindow* window = _connected();
    _streams(2, 3, 1);
    reportWatermark("Ann");
    // In another edition the report is dropped before it is stored, so no later stream list can
    // bring it onto a tile either.
    QVERIFY(window->concerns().video().watermarkText().isEmpty());
    QVERIFY(!window->meetingLayout()->contentVideoCell()->waterMark()->isVisible());
}

void TestMeetingVideo::watermarkIsAskedForMarkedMeetings_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QByteArray>("meetingType");
    QTest::addColumn<bool>("asked");
    // Types 1 and 3 ask for a watermark, types 0 and 2 do not, and outside the sign-on edition
    // even type 1 asks for nothing.
    QTest::newRow("sign-on edition, type 1") << QStringLiteral("yolm") << QByteArray("1") << true;
    QTest::newRow("sign-on edition, type 3") << QStringLiteral("yolm") << QByteArray("3") << true;
    QTest::newRow("sign-on edition, type 0") << QStringLiteral("yolm") << QByteArray("0") << false;
    QTest::newRow("sign-on edition, type 2") << QStringLiteral("yolm") << QByteArray("2") << false;
    QTest::newRow("other edition, type 1") << QStringLiteral("standard") << QByteArray("1") << false;
}

void TestMeetingVideo::watermarkIsAskedForMarkedMeetings()
{
    QFETCH(QString, edition);
    QFETCH(QByteArray, meetingType);
    QFETCH(bool, asked);
    SignOnEdition signOn(edition.toUtf8().constData());
    // Built here and not through _connected(), which reports type 0. The single state 0 report
    // with the row's type is enough to trigger the request.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(videoCallState(0, meetingType.constData()));
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kWatermarkSlot);
    QCOMPARE(requests.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(requests.at(0).arguments.at(0).toByteArray(), QByteArray("90001"));
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file.
// Without it the class has no meta-object code and the program does not link.
ZK_TEST_MAIN(TestMeetingVideo)
#include "tst_meetingvideo.moc"
