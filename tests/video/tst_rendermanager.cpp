/*
 * Drives the pool of video tiles against a fake SDK and checks both the tiles it holds and the ids
 * it announces. The fake is installed once for the whole run, while the pool is built anew in each
 * test by the first call to instance() and destroyed afterwards. Video counts reach the pool as a
 * device config callback fired by the fake, and the answers are read back from the fake's request
 * log. That log has to be cleared at the right moment, because building a pool already sends
 * requests.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QtTest>

using ZkTest::FakeKorvSdk;

namespace {
// These numbers pick one kind of call out of the fake's request log.
const int SetRenderResourcesSlot = 61;
const int SetVideoRenderConfigSlot = 62;
} // namespace

class TestRenderManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionAnnouncesEveryTile();
    void remoteCounts_data();
    void remoteCounts();
    void sameCountChangesNothing();
    void countChangeSparesHeldTiles();
    void origins_data();
    void origins();
    void idsOfLocalTilesFindNothing();
    void onlyTheContentTileGoesWithThePool();

private:
    void _configure(int videoCount);
    QList<unsigned long long> _announcedRemoteIds() const;

    FakeKorvSdk m_sdk;
};

void TestRenderManager::initTestCase()
{
    // The fake goes in before init(), so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestRenderManager::init()
{
    // The adaptor outlives the single test, so a zero count is reported before each one. Clearing
    // the log comes last, which leaves only the test's own requests in it.
    _configure(0);
    m_sdk.clearRequests();
}

void TestRenderManager::cleanup()
{
    ZkRenderManager::destroyForTesting();
}

void TestRenderManager::_configure(int videoCount)
{
    KorvSDK::ZkDeviceConfigResult config;
    config.value = videoCount;
    m_sdk.fire([config](KorvSDK::IKorvSDKCallbacks& callbacks) { callbacks.onDeviceConfigResult(config); },
               FakeKorvSdk::Thread::Calling);
    // Handles whatever the callback queued, so callers can check the pool as soon as this returns.
    QCoreApplication::processEvents();
}

// Reads the newest announcement only, since one test may cause several. With none logged the list
// is empty.
QList<unsigned long long> TestRenderManager::_announcedRemoteIds() const
{
    QList<unsigned long long> ids;
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(SetRenderResourcesSlot);
    if (requests.isEmpty())
        return ids;
    for (const QVariant& id : requests.last().arguments.value(0).toList())
        ids << id.toULongLong();
    return ids;
}

void TestRenderManager::constructionAnnouncesEveryTile()
{
    ZkRenderManager* pool = ZkRenderManager::instance();
    QCOMPARE(pool->localCells().size(), 5);
    const QList<FakeKorvSdk::Request> config = m_sdk.requests(SetVideoRenderConfigSlot);
    QCOMPARE(config.size(), 1);
    QVariantList localIds;
    for (VideoCell* cell : pool->localCells())
        localIds << qulonglong(cell->videoRenderId());
    QCOMPARE(config.first().arguments.value(0).toBool(), false);
    QCOMPARE(config.first().arguments.value(1).toList(), localIds);
    QCOMPARE(config.first().arguments.value(2).toULongLong(), pool->localContentCell()->videoRenderId());

    QList<unsigned long long> remoteIds;
    for (VideoCell* cell : pool->remoteCells())
        remoteIds << cell->videoRenderId();
    QCOMPARE(remoteIds.size(), 20);
    // Comparing lists also pins the order: ids are announced in the order of remoteCells().
    QCOMPARE(_announcedRemoteIds(), remoteIds);
}

void TestRenderManager::remoteCounts_data()
{
    QTest::addColumn<int>("videoCount");
    QTest::addColumn<int>("tiles");

    // Counts up to 20, zero and negative ones included, give 20 tiles. The rows above that expect
    // four tiles more than videos: 21 gives 25 and 32 gives 36.
    QTest::newRow("none") << 0 << 20;
    QTest::newRow("negative") << -3 << 20;
    QTest::newRow("16") << 16 << 20;
    QTest::newRow("20") << 20 << 20;
    QTest::newRow("21") << 21 << 25;
    QTest::newRow("32") << 32 << 36;
}

void TestRenderManager::remoteCounts()
{
    QFETCH(int, videoCount);
    QFETCH(int, tiles);

    // The pool must exist before the count arrives. In the rows that stay at 20 tiles, the
    // announcement counted below is the one from construction.
    ZkRenderManager* pool = ZkRenderManager::instance();
    _configure(videoCount);
    QCOMPARE(pool->remoteRenderCount(), tiles);
    QCOMPARE(pool->remoteCells().size(), tiles);
    QCOMPARE(_announcedRemoteIds().size(), tiles);
}

void TestRenderManager::sameCountChangesNothing()
{
    ZkRenderManager* pool = ZkRenderManager::instance();
    const QList<VideoCell*> before = pool->remoteCells();
    // Construction has just announced the tiles, so the log is emptied again before the count of
    // 16, which also means 20 tiles.
    m_sdk.clearRequests();
    _configure(16);
    QCOMPARE(pool->remoteCells(), before);
    QVERIFY(m_sdk.requests(SetRenderResourcesSlot).isEmpty());
}

void TestRenderManager::countChangeSparesHeldTiles()
{
    ZkRenderManager* pool = ZkRenderManager::instance();
    _configure(21);
    const QList<VideoCell*> old = pool->remoteCells();
    QCOMPARE(old.size(), 25);

    // One tile stays in a window that does not give it back at once.
    QWidget window;
    QPointer<VideoCell> held = old.at(3);
    held->setParent(&window);
    // Indexes 3 and 4 both lie within the first 20, so this tile's deletion shows that the old set
    // is replaced, not just cut at its end. A QPointer turns null once its tile is deleted.
    QPointer<VideoCell> free = old.at(4);

    _configure(20);
    QCOMPARE(pool->remoteCells().size(), 20);
    const QList<unsigned long long> announced = _announcedRemoteIds();
    QCOMPARE(announced.size(), 20);
    QVERIFY(!announced.contains(held->videoRenderId()));
    QTRY_VERIFY(!free);
    // Carries out any deletion still pending, so a held tile wrongly scheduled for it would be
    // gone by the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(held);
    QCOMPARE(pool->retiredCellCount(), 1);

    // Giving the tile back is what lets the pool delete it and drop it from the retired count.
    held->setRecycle(true);
    QTRY_VERIFY(!held);
    QCOMPARE(pool->retiredCellCount(), 0);
}

void TestRenderManager::origins_data()
{
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("localIndex"); // -1: the content tile

    // Origin and index are not the same number: origin 2 gets tile 3 and origin 3 gets tile 2.
    // Origins 4 and 42 share tile 0 with the meeting.
    QTest::newRow("meeting") << 0 << 0;
    QTest::newRow("share floating window") << 1 << 1;
    QTest::newRow("settings preview") << 2 << 3;
    QTest::newRow("dual window") << 3 << 2;
    QTest::newRow("no requester") << 4 << 0;
    QTest::newRow("video effect") << 5 << 4;
    QTest::newRow("media player") << 6 << -1;
    QTest::newRow("unknown") << 42 << 0;
}

void TestRenderManager::origins()
{
    QFETCH(int, origin);
    QFETCH(int, localIndex);

    ZkRenderManager* pool = ZkRenderManager::instance();
    VideoCell* expected = localIndex < 0 ? static_cast<VideoCell*>(pool->localContentCell())
                                         : pool->localCells().at(localIndex);
    // Marked as free first, so that a cleared flag afterwards proves the request took the tile.
    expected->setRecycle(true);
    ZkVideoCell* cell = pool->getZkVideoCell(0, ZkRenderGetOrigin(origin));
    QCOMPARE(cell, static_cast<ZkVideoCell*>(expected));
    // The content tile is handed out as it is; every other tile is taken.
    QCOMPARE(expected->isRecycled(), localIndex < 0);
    // A local tile already taken is still handed out again for the same origin.
    QCOMPARE(pool->getZkVideoCell(0, ZkRenderGetOrigin(origin)), cell);
}

void TestRenderManager::idsOfLocalTilesFindNothing()
{
    ZkRenderManager* pool = ZkRenderManager::instance();
    // An id other than 0 is looked up among the remote tiles only, and the origin does not stand
    // in for a failed lookup.
    QVERIFY(!pool->getZkVideoCell(pool->localCells().first()->videoRenderId(), ZkRenderOriginMeeting));
    QVERIFY(!pool->getZkVideoCell(pool->localContentCell()->videoRenderId(), ZkRenderOriginMeeting));
    QVERIFY(!pool->getZkVideoCell(12345, ZkRenderOriginMeeting));
    VideoCell* remote = pool->remoteCells().at(7);
    remote->setRecycle(true);
    QCOMPARE(pool->getZkVideoCell(remote->videoRenderId(), ZkRenderOriginNone), static_cast<ZkVideoCell*>(remote));
    QVERIFY(!remote->isRecycled());
}

void TestRenderManager::onlyTheContentTileGoesWithThePool()
{
    ZkRenderManager* pool = ZkRenderManager::instance();
    QPointer<VideoCell> local = pool->localCells().first();
    QPointer<VideoCell> remote = pool->remoteCells().first();
    QPointer<ZkVideoCell> content = pool->localContentCell();
    // Emits the signal without ending the application. The tiles must survive it, and the pool
    // must keep its smallest remote set.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QVERIFY(local && remote && content);
    QCOMPARE(pool->remoteCells().size(), ZkRenderManager::kMinRemoteTiles);

    ZkRenderManager::destroyForTesting();
    // The content tile is deleted later, through the event loop, so it is still there right after
    // the pool is destroyed.
    QVERIFY(content);
    QTRY_VERIFY(!content);
    QVERIFY(local && remote);
    delete local.data();
    delete remote.data();
}

ZK_TEST_MAIN(TestRenderManager)
#include "tst_rendermanager.moc"
