/*
 * Builds layout requests and lists of video streams by hand and checks what goes to the SDK and
 * which tile ends up in which place. The request tests look at the values computed from mode, page
 * and page size, and at one request sent through the adaptor to a fake SDK. The tile tests feed
 * streams to MeetingStreamTiles, which finds cells by render id in the pool of ZkRenderManager
 * and, with apply, puts them into a MeetingLayout. That pool is shared by the tests, so cells
 * taken in one test are still taken in the next unless they are given back.
 */
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingStreamTiles.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

namespace {
// Picks the changeLayout calls out of everything the fake has recorded.
const int ChangeLayoutSlot = 133;

// Each tile is half the window wide and starts at position * 0.5, so positions 0 and 1 lie side by
// side at 0 and 0.5; a higher position would start at the right edge or beyond it. The uri also
// serves as the data source id.
ZkVideoStreamInfo streamFor(const char* uri, unsigned long long renderId, const char* windowId, int position,
                            int windowMode = 1)
{
    ZkVideoStreamInfo info;
    info.callUri = ZkString(uri);
    info.dataSourceId = ZkString(uri);
    info.displayName = ZkString("A  B");
    info.videoState = 5;
    info.renderId = renderId;
    info.windowId = ZkString(windowId);
    info.positionIndex = position;
    info.windowLayoutMode = windowMode;
    info.layoutX = position * 0.5f;
    info.layoutWidth = 0.5f;
    info.layoutHeight = 1;
    return info;
}
} // namespace

// The remote cells are told apart by index: 0, 1, 2 and the pair 4 and 5 each belong to one test,
// so a tile left in use by one does not disturb another.
class TestMeetingStreamTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void requests_data();
    void requests();
    void requestKeepsItsWindowText();
    void streamsOfOtherWindowsAreSkipped();
    void unknownTilesAreSkipped();
    void tileShownByAnotherWindowStaysThere();
    void localStreamIsCompleted();
    void swappedPositionsKeepTheirTiles();
    void newRemoteTilesTakeTheOldOnesOut();

private:
    // The adaptor works on this very object, so the requests it sends can be read back here.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestMeetingStreamTiles::initTestCase()
{
    // The fake has to be in place before init, which would otherwise run without it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingStreamTiles::requests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageCells");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<int>("maxCells");
    // The mode expected after fixUp; pageIndex and maxCells are checked before it.
    QTest::addColumn<int>("sentMode");

    QTest::newRow("first page") << 1 << 1 << 16 << 0 << 8 << 1;
    // Pages count from 1 and the index from 0, so page 3 gives 2. Past the first page the page
    // size is the limit and mode 1 goes out as 12, whereas the first page above keeps mode 1 and
    // is limited to 8 in spite of its 16.
    QTest::newRow("page 3, default cells") << 1 << 3 << 16 << 2 << 16 << 12;
    QTest::newRow("page 2, configured cells") << 1 << 2 << 25 << 1 << 25 << 12;
    QTest::newRow("configuration of 0 keeps 16") << 0 << 2 << 0 << 1 << 16 << 0;
    // Page 0 gives index -1, is limited to 8 like the first page, and mode 14 goes out as 0.
    QTest::newRow("no page yet") << 14 << 0 << 16 << -1 << 8 << 0;
    QTest::newRow("speaker view") << 2 << 1 << 16 << 0 << 8 << 2;
}

void TestMeetingStreamTiles::requests()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(int, pageCells);
    QFETCH(int, pageIndex);
    QFETCH(int, maxCells);
    QFETCH(int, sentMode);

    MeetingLayoutRequest request(4242, mode, page, pageCells, false);
    QCOMPARE(request.request().pageIndex, pageIndex);
    QCOMPARE(request.request().maxCells, maxCells);
    QCOMPARE(request.request().lockedPosition, -1);
    request.fixUp();
    QCOMPARE(request.request().layoutMode, sentMode);
    QCOMPARE(QByteArray(request.request().windowId), QByteArray("4242"));
}

// The original is destroyed before the copy is read, so a copy that merely pointed at the
// original's text would read freed memory here.
void TestMeetingStreamTiles::requestKeepsItsWindowText()
{
    std::unique_ptr<MeetingLayoutRequest> first(new MeetingLayoutRequest(77, 8, 1, 16, true));
    first->setLockedPosition(3);
    const MeetingLayoutRequest copy = *first;
    first.reset();
    QCOMPARE(QByteArray(copy.request().windowId), QByteArray("77"));
    QCOMPARE(copy.request().lockedPosition, 3);
    QVERIFY(copy.request().contentOnly);

    // Requests recorded earlier would spoil the count of one below.
    m_sdk.clearRequests();
    KorvSdkAdaptor::getInstance()->changeLayout({copy.request()});
    const QList<ZkTest::FakeKorvSdk::Request> sent = m_sdk.requests(ChangeLayoutSlot);
    QCOMPARE(sent.size(), 1);
}

void TestMeetingStreamTiles::streamsOfOtherWindowsAreSkipped()
{
    QWidget area;
    area.resize(1280, 720);
    auto* layout = new MeetingLayout(&area, 0);
    layout->setGeometry(area.rect());
    ZkRenderManager* pool = ZkRenderManager::instance();
    const auto ids = pool->remoteCells();
    MeetingStreamTiles::apply(layout, {streamFor("301@t", ids.at(0)->videoRenderId(), "11", 0)}, QStringLiteral("11"),
                              {});
    QCOMPARE(layout->count(), 1);

    // The same tile is now listed for window 22 only. Nothing is left for window 11, so the
    // stream's mode 11 is not taken over, the result stays at -1, and the tile placed by the first
    // call is taken out.
    const MeetingStreamTiles::Result result = MeetingStreamTiles::apply(
        layout, {streamFor("301@t", ids.at(0)->videoRenderId(), "22", 0, 11)}, QStringLiteral("11"), {});
    QCOMPARE(result.windowLayoutMode, -1);
    QCOMPARE(layout->count(), 0);
    QVERIFY(ids.at(0)->isRecycled());
    // The display name "A  B" appears without its blanks.
    QCOMPARE(result.names, QStringLiteral("-AB"));
}

void TestMeetingStreamTiles::tileShownByAnotherWindowStaysThere()
{
    QWidget area;
    area.resize(1280, 720);
    auto* layout = new MeetingLayout(&area, 0);
    layout->setGeometry(area.rect());
    VideoCell* tile = ZkRenderManager::instance()->remoteCells().at(1);
    // The floating window shows the participant's tile while the meeting
    // window's list that comes in late still names it.
    QWidget floating;
    floating.resize(240, 135);
    floating.show();
    tile->setRecycle(false);
    tile->setParent(&floating);
    // Qt hides a widget when its parent changes, so the tile must be shown again to count as
    // visible in the floating window.
    tile->show();
    const std::vector<ZkVideoStreamInfo> late{streamFor("301@t", tile->videoRenderId(), "11", 0)};
    MeetingStreamTiles::apply(layout, late, QStringLiteral("11"), {});
    QCOMPARE(layout->count(), 0);
    QCOMPARE(tile->parentWidget(), &floating);
    QVERIFY(tile->isVisible());

    // Once that window is gone, the meeting window takes it.
    floating.hide();
    // Hiding the floating window hides the tile inside it as well, though it is still its child;
    // the unchanged list now moves it over.
    MeetingStreamTiles::apply(layout, late, QStringLiteral("11"), {});
    QCOMPARE(layout->count(), 1);
    QCOMPARE(tile->parentWidget(), &area);
    layout->clearItems();
    QVERIFY(tile->isRecycled());
}

// No tile has render id 987654321, so that stream yields no cell. The second one, with id 0 and an
// IVR address, gets the first local cell and is reported as the call centre.
void TestMeetingStreamTiles::unknownTilesAreSkipped()
{
    const MeetingStreamTiles::Result result = MeetingStreamTiles::map(
        {streamFor("301@t", 987654321, "11", 0, 8), streamFor("302@IVR", 0, "11", 1, 1)}, QStringLiteral("11"), {});
    // The window's mode comes from its first stream, tile or not.
    QCOMPARE(result.windowLayoutMode, 8);
    QCOMPARE(result.cells.size(), 1);
    QCOMPARE(result.callCentreUri, QStringLiteral("302@IVR"));
    QCOMPARE(result.cells.first(), ZkRenderManager::instance()->localCells().first());
    // map puts the cell into no layout that could release it later, so it is given back by hand.
    result.cells.first()->setRecycle(true);
}

void TestMeetingStreamTiles::localStreamIsCompleted()
{
    ZkVideoStreamInfo local = streamFor("ignored", 0, "11", 0);
    local.streamFlags = ZkVideoStreamInfo::Local;
    const MeetingStreamTiles::Result result =
        MeetingStreamTiles::map({local}, QStringLiteral("11"), [](ZkVideoStreamInfo& info) {
            // The callback runs before the cell gets its data: "ignored" is replaced by "me@t",
            // and the preview id makes the cell count as a local source.
            info.callUri = ZkString("me@t");
            info.dataSourceId = ZkString(VideoCell::kLocalPreviewId);
        });
    QCOMPARE(result.cells.size(), 1);
    VideoCell* cell = result.cells.first();
    QCOMPARE(QString::fromUtf8(cell->getVideoInfo().callUri.c_str()), QStringLiteral("me@t"));
    QVERIFY(cell->isLocalVideoSource());
    cell->updateVideoInfo();
    cell->setRecycle(true);
}

void TestMeetingStreamTiles::swappedPositionsKeepTheirTiles()
{
    QWidget area;
    area.resize(1280, 720);
    auto* layout = new MeetingLayout(&area, 0);
    layout->setGeometry(area.rect());
    const auto remote = ZkRenderManager::instance()->remoteCells();
    const unsigned long long alice = remote.at(4)->videoRenderId();
    const unsigned long long bob = remote.at(5)->videoRenderId();
    MeetingStreamTiles::apply(layout, {streamFor("301@t", alice, "11", 0), streamFor("302@t", bob, "11", 1)},
                              QStringLiteral("11"), {});
    // The spies start after the first placement, so they see only the swap. A tile taken out and
    // put back would end in the right place too, but would be counted here.
    QSignalSpy aliceBack(remote.at(4), &VideoCell::sigRecycled);
    QSignalSpy bobBack(remote.at(5), &VideoCell::sigRecycled);
    MeetingStreamTiles::apply(layout, {streamFor("301@t", alice, "11", 1), streamFor("302@t", bob, "11", 0)},
                              QStringLiteral("11"), {});
    QCOMPARE(layout->valueAt(0), remote.at(5));
    QCOMPARE(layout->valueAt(1), remote.at(4));
    QCOMPARE(aliceBack.count() + bobBack.count(), 0);
    layout->clearItems();
}

void TestMeetingStreamTiles::newRemoteTilesTakeTheOldOnesOut()
{
    QWidget area;
    area.resize(1280, 720);
    auto* layout = new MeetingLayout(&area, 0);
    layout->setGeometry(area.rect());
    ZkRenderManager* pool = ZkRenderManager::instance();
    // A guarded pointer, which turns null when the cell is deleted.
    QPointer<VideoCell> old = pool->remoteCells().at(2);
    // Applying the same list repeatedly must not add the tile twice.
    for (int round = 0; round < 3; ++round)
        MeetingStreamTiles::apply(layout, {streamFor("301@t", old->videoRenderId(), "11", 0)}, QStringLiteral("11"),
                                  {});
    QCOMPARE(layout->count(), 1);
    QSignalSpy recycled(old.data(), &VideoCell::sigRecycled);

    // A new video count replaces the remote tiles: the layout's own stays
    // until the stream list on the new tiles takes it out, and then it goes.
    pool->setRemoteRenderCount(pool->remoteRenderCount() + 4);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(pool->retiredCellCount(), 1);
    // The pool has to be asked again, since index 2 now holds a different cell with its own render
    // id.
    VideoCell* fresh = pool->remoteCells().at(2);
    MeetingStreamTiles::apply(layout, {streamFor("301@t", fresh->videoRenderId(), "11", 0)}, QStringLiteral("11"), {});
    QCOMPARE(recycled.count(), 1);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->valueAt(0), fresh);
    // The old cell need not be gone as soon as apply returns, so the event loop gets time to run
    // before the retired count is checked.
    QTRY_VERIFY(!old);
    QCOMPARE(pool->retiredCellCount(), 0);
}

ZK_TEST_MAIN(TestMeetingStreamTiles)
#include "tst_meetingstreamtiles.moc"
