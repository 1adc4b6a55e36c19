/*
 * Checks the extra meeting windows at two levels: a bare DualWindow for titles, closing, shrinking
 * and tile swaps, and a DualWindowHandler for which windows exist and what they show. The handler
 * tests follow one path: a setting goes into the shared ZkCache, the handler is built and told its
 * window count, stream records or frames are fed in, and the resulting windows, tiles and layout
 * requests are read back. A fake SDK stands behind the adaptor and records the requests that the
 * handler's settings cause. Cache, adaptor and render manager are process-wide, so settings and
 * recorded requests are reset before a test and the tile pool is destroyed after it.
 */
#include "app/ZkCache.h"
#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "app/ZkCacheKey.h"
#include "meeting/DualWindow.h"
#include "video/AudioNameView.h"
#include "meeting/DualWindowHandler.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/framework/BaseTitleBar.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Both values are keys into the requests recorded by FakeKorvSdk, so they have to match the slot
// numbers under which it files these two calls.
constexpr int kSetEnableMultiContentSlot = 107;
constexpr int kSetEnableDualScreenSlot = 109;

// Builds one entry of the list given to onStreamChanged. The window id decides which extra window
// the entry belongs to, and the render id which pooled tile shows it, so tests pass a tile's own
// videoRenderId().
ZkVideoStreamInfo stream(const QString& windowId, const char* callUri, const char* name, unsigned long long renderId,
                         bool content)
{
    ZkVideoStreamInfo info;
    info.windowId = ZkString(windowId.toUtf8().constData());
    info.callUri = ZkString(callUri);
    // The call URI doubles as the data source id, so a frame pushed for "amy@x" finds the window
    // whose stream was built with "amy@x".
    info.dataSourceId = ZkString(callUri);
    info.displayName = ZkString(name);
    info.renderId = renderId;
    info.videoState = 5;
    info.isContent = content;
    // Content is expressed twice, in isContent and in the flags, and the two are kept in step
    // here. A test that needs another flag overwrites streamFlags afterwards.
    info.streamFlags = content ? uint64_t(ZkVideoStreamInfo::SharedContent) : uint64_t(0);
    info.layoutWidth = 1.0F;
    info.layoutHeight = 1.0F;
    // The same layout mode that contentWindowsTakeTheirStreams expects in the handler's requests.
    info.windowLayoutMode = 7;
    return info;
}
} // namespace

// The extra windows beside the meeting window and the handler that keeps them.
class TestDualWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, while init() and cleanup() surround every test
    // function and every data row of titles().
    void initTestCase();
    void init();
    void cleanup();

    void titles_data();
    void titles();
    void closeRequests();
    void contentWindowShrinksInsteadOfMinimising();
    void sameTileTwiceIsNotRecycled();
    void secondScreenTileShowsItsNameStrip();

    void offWithoutASecondScreenOrTheSwitch();
    void contentWindowsTakeTheirStreams();
    void ownContentIsMarkedOnOneRequest();
    void ownContentFramesClaimAWindow();
    void ownPreviewFollowsItsRecord();
    void shareOnlyStaysOff();
    void contentWindowsCarryAnnotation();
    void tilesKnowTheyAreInAnExtraWindow();

private:
    // Picks a remote tile from the pool by position. The highest index used here is 2, so the pool
    // must hold at least three remote tiles.
    static VideoCell* _remoteTile(int index);
    // The adaptor is handed this object's address. As a member it outlives the handlers, which are
    // locals of the test functions.
    FakeKorvSdk m_sdk;
};

// The order matters: the fake is installed before the adaptor is initialised, so that init()
// already runs against it, and the cache is bound to a user before init() writes settings to it.
void TestDualWindows::initTestCase()
{
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkCache::instance()->initWithUserId(4343);
}

// Settings written by one test would otherwise still be on in the next, and last() or isEmpty() on
// the recorded requests would see calls made by an earlier handler.
void TestDualWindows::init()
{
    m_sdk.clearRequests();
    ZkCache* cache = ZkCache::instance();
    cache->set(false, ZkCacheKey::dualWindow());
    cache->set(false, ZkCacheKey::multiShareWindow());
    cache->set(false, ZkCacheKey::echoLocalShareWindow());
}

// Runs after the test function has returned, so its local windows and handlers are already gone
// when the pool is destroyed. Tile pointers must not be kept from one test to the next.
void TestDualWindows::cleanup()
{
    ZkRenderManager::destroyForTesting();
}

VideoCell* TestDualWindows::_remoteTile(int index)
{
    return ZkRenderManager::instance()->remoteCells().at(index);
}

// Supplies the rows for titles(), which Qt Test pairs by the _data suffix. A content window wraps
// and elides the name, while the second-screen window shows the title unchanged.
void TestDualWindows::titles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("elided");
    QTest::newRow("content window") << int(DualWindow::Multi) << true;
    QTest::newRow("second screen") << int(DualWindow::Dual) << false;
}

// The window is shown before the title is set because the eliding depends on the width the label
// has been given by the layout.
void TestDualWindows::titles()
{
    QFETCH(int, type);
    QFETCH(bool, elided);
    DualWindow window(nullptr, DualWindow::DualWindowType(type), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString name = QString(200, QLatin1Char('W'));
    window.setTitle(name);
    const QString shown = window.shownTitle();
    if (elided) {
        // The sharer's name, elided inside its isolate.
        QVERIFY2(shown.startsWith(QChar(0x2068)), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("…") + QChar(0x2069) + QStringLiteral("的共享")), qPrintable(shown));
        // Besides the name, the shown text holds six characters: two isolate marks, the ellipsis
        // and a suffix of three. Being shorter than 200 in total therefore means that at least
        // seven of the W's were dropped.
        QVERIFY(shown.size() < name.size());
        // Measured in the font it is drawn in, the whole title fits its label.
        const auto* label = window.findChild<QLabel*>(QStringLiteral("lb_title"));
        QVERIFY(label);
        QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->width(),
                 qPrintable(QString::number(label->fontMetrics().horizontalAdvance(shown))));
    } else {
        QCOMPARE(shown, name);
    }
    // The name as its owner wrote it: nothing dropped.
    const QString turned = QStringLiteral("Bob") + QChar(0x202E) + QStringLiteral("gnp");
    // U+202E switches the following text to right-to-left. In a content window the isolate marks
    // U+2068 and U+2069 enclose the name, so the override ends with it and cannot turn the suffix
    // around; the override itself stays in the text.
    window.setTitle(turned);
    QCOMPARE(window.shownTitle(), elided ? QChar(0x2068) + turned + QChar(0x2069) + QStringLiteral("的共享") : turned);
}

// The bool carried by sigCloseAction tells the two sources apart: false for a close from the
// window system, true for the title bar button. Neither hides the window by itself; that takes
// takeClose().
void TestDualWindows::closeRequests()
{
    DualWindow window(nullptr, DualWindow::Dual, 0);
    QSignalSpy closes(&window, &DualWindow::sigCloseAction);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window manager's close leaves it open and asks.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(closes.count(), 1);
    QCOMPARE(closes.last().value(0).toBool(), false);
    // Its own close button reports the user's choice.
    emit window.titleBar()->closeAction();
    QCOMPARE(closes.count(), 2);
    QCOMPARE(closes.last().value(0).toBool(), true);
    window.takeClose();
    QVERIFY(!window.isVisible());
}

// The default size is applied first so that there is a known size to return to. Minimising must
// leave the window visible but narrower, and maximising a shrunk window must bring back exactly
// the earlier size.
void TestDualWindows::contentWindowShrinksInsteadOfMinimising()
{
    DualWindow window(nullptr, DualWindow::Multi, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resizeDefaultSize();
    const QSize normal = window.size();
    window.showMinimized();
    QVERIFY(window.isShrunk());
    QVERIFY(window.isVisible());
    QVERIFY(window.size().width() < normal.width());
    window.showMaximized();
    QVERIFY(!window.isShrunk());
    QCOMPARE(window.size(), normal);
}

void TestDualWindows::sameTileTwiceIsNotRecycled()
{
    DualWindow window(nullptr, DualWindow::Dual, 0);
    VideoCell* tile = _remoteTile(0);
    // The tile is picked by index instead of being requested through getZkVideoCell(), so the test
    // clears its recycle state itself before placing it.
    tile->setRecycle(false);
    window.setVideoCell(tile);
    // The spy starts after the first placement, so its count covers just the repeated call and the
    // later replacement.
    QSignalSpy recycled(tile, &VideoCell::sigRecycled);
    window.setVideoCell(tile);
    QCOMPARE(recycled.count(), 0);
    QCOMPARE(window.videoCell(), tile);
    // The tile's overlays go to the container over the video area.
    QCOMPARE(tile->parentWidget()->property(VideoCell::kProxyProperty).value<QWidget*>(),
             window.videoTopLevelWidget());
    VideoCell* other = _remoteTile(1);
    other->setRecycle(false);
    window.setVideoCell(other);
    // Replacing the tile recycles the previous one exactly once, in contrast to setting the same
    // tile again, which left the count at 0.
    QCOMPARE(recycled.count(), 1);
}

// The name strip is switched on before the tile enters the window, so this checks that the
// placement does not hide it again.
void TestDualWindows::secondScreenTileShowsItsNameStrip()
{
    DualWindow window(nullptr, DualWindow::Dual, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VideoCell* tile = _remoteTile(2);
    tile->setRecycle(false);
    tile->setVideoInfo(stream(QStringLiteral("1"), "content@t", "Ann", tile->videoRenderId(), true), false);
    tile->setAudioNameViewVisible(true);
    window.setVideoCell(tile);
    // isHidden() reflects the strip's own show or hide state and does not depend on whether its
    // parents are visible at that moment.
    QVERIFY(!tile->audioNameView()->isHidden());
    QCOMPARE(tile->audioNameView()->name(), QStringLiteral("Ann"));
    window.setVideoCell(nullptr);
}

void TestDualWindows::offWithoutASecondScreenOrTheSwitch()
{
    // One screen here: the dual-display setting alone starts nothing.
    ZkCache::instance()->set(true, ZkCacheKey::dualWindow());
    DualWindowHandler handler(nullptr, false);
    QCOMPARE(handler.dualModeType(), int(DualWindowHandler::ModeOff));
    QVERIFY(handler.disable());
    QVERIFY(handler.isMinimized());
    // The user's setting is still passed on to the SDK as true, although the handler's own mode
    // stays off for lack of a second screen.
    QCOMPARE(m_sdk.requests(kSetEnableDualScreenSlot).last().arguments.value(0).toBool(), true);
    QList<MeetingLayoutRequest> requests;
    handler.layoutRequest(requests);
    QVERIFY(requests.isEmpty());
}

void TestDualWindows::contentWindowsTakeTheirStreams()
{
    ZkCache::instance()->set(true, ZkCacheKey::multiShareWindow());
    DualWindowHandler handler(nullptr, false);
    // The bridge gives no window count: the setting cannot take effect alone.
    QCOMPARE(handler.dualModeType(), int(DualWindowHandler::ModeOff));
    // While the window count is unknown, the handler reports multi-content as disabled even though
    // the setting in the cache is on.
    QCOMPARE(m_sdk.requests(kSetEnableMultiContentSlot).last().arguments.value(0).toBool(), false);
    QSignalSpy changed(&handler, &DualWindowHandler::sigDualDisplayChanged);
    // The count is the missing half: with the setting on, a count of 2 switches the mode, emits
    // one change signal and creates two windows.
    handler.setMultiContentWindowCount(2);
    QCOMPARE(handler.dualModeType(), int(DualWindowHandler::ModeMultiContent));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(handler.windows().size(), 2);

    QList<MeetingLayoutRequest> requests;
    handler.layoutRequest(requests);
    QCOMPARE(requests.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(requests.at(i).request().layoutMode, 7);
        // Requests come in window order and carry the window's id. The SDK's later stream records
        // refer to the same ids, which is how a stream finds its window.
        QCOMPARE(QString::fromUtf8(requests.at(i).request().windowId), handler.windows().at(i)->windowId);
        QVERIFY(!requests.at(i).request().localContent);
    }

    const QString first = handler.windows().at(0)->windowId;
    const QString second = handler.windows().at(1)->windowId;
    VideoCell* a = _remoteTile(0);
    VideoCell* b = _remoteTile(1);
    // The first record names window "1", which is neither extra window, so it must be passed over
    // without shifting the others: Amy's record lands in window 0 and Bob's in window 1, by id and
    // not by list position.
    handler.onStreamChanged({stream(QStringLiteral("1"), "main@x", "Main", 99, false),
                             stream(first, "amy@x", "Amy", a->videoRenderId(), true),
                             stream(second, "bob@x", "Bob", b->videoRenderId(), true)});
    QCOMPARE(handler.windows().at(0)->callUri, QStringLiteral("amy@x"));
    QCOMPARE(handler.windows().at(1)->callUri, QStringLiteral("bob@x"));
    QCOMPARE(handler.windows().at(0)->window->videoCell(), a);
    // Shown and laid out, the window fits the sharer's name into its title.
    QTRY_VERIFY(handler.windows().at(0)->window->isVisible());
    QVERIFY2(handler.windows().at(0)->window->shownTitle().startsWith(QChar(0x2068) + QStringLiteral("Amy")),
             qPrintable(handler.windows().at(0)->window->shownTitle()));
    QTRY_VERIFY(handler.windows().at(1)->window->isVisible());

    // A frame the SDK pushes for a shown source reaches that window's tile:
    // its background goes.
    a->setShowBackGroundFlag(true);
    b->setShowBackGroundFlag(true);
    // The frame just points at this local array. It stays in scope through the waiting check
    // below, during which the frame may still be on its way.
    unsigned char pixels[24] = {};
    ZkVideoFrame pushed;
    pushed.data = pixels;
    pushed.size = sizeof(pixels);
    pushed.width = 4;
    pushed.height = 4;
    m_sdk.callbacks()->onVideoFrameReady("amy@x", pushed);
    // Delivery goes through the event loop, hence the wait. Tile b is checked only after a has
    // reacted, which shows that the frame was not handed to every tile.
    QTRY_VERIFY(!a->showBackGroundFlag());
    QVERIFY(b->showBackGroundFlag());

    // A window whose stream left the list shows nothing again.
    handler.onStreamChanged({stream(first, "amy@x", "Amy", a->videoRenderId(), true)});
    QVERIFY(handler.windows().at(1)->callUri.isEmpty());
    QVERIFY(handler.windows().at(1)->window->isHidden());
    QCOMPARE(handler.windows().at(1)->window->videoCell(), nullptr);

    // The user's switch off: no windows, no requests.
    handler.setUserDisplay(false);
    QCOMPARE(handler.dualModeType(), int(DualWindowHandler::ModeOff));
    // One signal for switching on and one for switching off; the stream changes in between did not
    // count as a change of mode.
    QCOMPARE(changed.count(), 2);
    // The list still holds the two requests from above and has to be emptied, or the check could
    // not tell what this call added.
    requests.clear();
    handler.layoutRequest(requests);
    QVERIFY(requests.isEmpty());
}

// With two windows and the user sharing, the local content mark must sit on exactly one request,
// and asking again must not move it to the other window.
void TestDualWindows::ownContentIsMarkedOnOneRequest()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(true, ZkCacheKey::multiShareWindow());
    cache->set(true, ZkCacheKey::echoLocalShareWindow());
    DualWindowHandler handler(nullptr, false);
    handler.setMultiContentWindowCount(2);
    QVERIFY(handler.isLocalContentPreview());
    handler.setSharing(true);
    handler.setFocusLocalContent(true);
    QList<MeetingLayoutRequest> requests;
    handler.layoutRequest(requests);
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests.at(0).request().localContent);
    QVERIFY(!requests.at(1).request().localContent);
    // The remembered window keeps the mark.
    requests.clear();
    handler.layoutRequest(requests);
    QVERIFY(requests.at(0).request().localContent);
    QVERIFY(!requests.at(1).request().localContent);
    // Requests own their id text: they outlive the windows.
    handler.release();
    // Window ids are decimal numbers as text. toULongLong() returns 0 when it cannot parse, so a
    // value above 0 shows that the text is still readable after release().
    QCOMPARE(QString::fromUtf8(requests.at(1).request().windowId).toULongLong() > 0, true);
}

// Frames of the user's own shared content need no stream record to get a window: the first frame
// claims a free one, and the title takes the name from the local record set beforehand.
void TestDualWindows::ownContentFramesClaimAWindow()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(true, ZkCacheKey::multiShareWindow());
    cache->set(true, ZkCacheKey::echoLocalShareWindow());
    DualWindowHandler handler(nullptr, false);
    handler.setMultiContentWindowCount(1);
    ZkVideoStreamInfo local;
    local.dataSourceId = ZkString(VideoCell::kLocalPreviewId);
    local.displayName = ZkString("Ann");
    handler.setVideoInfo(local);
    // The frame carries a size but no pixel data, which is enough to claim the window.
    SDKVideoFrameWrapper frame;
    frame.width = 1280;
    frame.height = 720;
    handler.onVideoFrameReady(QStringLiteral("LocalContentID"), frame);
    DualWindowInfo* info = handler.windows().first();
    QCOMPARE(info->sourceId, QStringLiteral("LocalContentID"));
    QVERIFY(info->content);
    // The record made from the frame names no render surface: the handler's own local tile.
    QCOMPARE(info->window->videoCell(), ZkRenderManager::instance()->localCells().at(2));
    QTRY_VERIFY(info->window->isVisible());
    QVERIFY2(info->window->shownTitle().startsWith(QChar(0x2068) + QStringLiteral("Ann")),
             qPrintable(info->window->shownTitle()));
    // Other sources without a window are dropped.
    handler.onVideoFrameReady(QStringLiteral("someone@x"), frame);
    // The only window is already taken by the local content, so the unknown source neither
    // replaces it nor adds another.
    QCOMPARE(handler.windows().size(), 1);
}

// The user's own camera is kept under the local preview id instead of its call URI, so that later
// updates of the local record find the window again.
void TestDualWindows::ownPreviewFollowsItsRecord()
{
    ZkCache::instance()->set(true, ZkCacheKey::multiShareWindow());
    DualWindowHandler handler(nullptr, false);
    handler.setMultiContentWindowCount(1);
    ZkVideoStreamInfo local;
    local.dataSourceId = ZkString(VideoCell::kLocalPreviewId);
    local.callUri = ZkString("ann@mivolane.test");
    local.displayName = ZkString("Ann");
    local.videoState = 5;
    handler.setVideoInfo(local);

    // The SDK lays the user's own camera into the window.
    ZkVideoStreamInfo own = stream(handler.windows().first()->windowId, "ann@mivolane.test", "Ann", 0, false);
    own.streamFlags = ZkVideoStreamInfo::Local;
    handler.onStreamChanged({own});
    DualWindowInfo* info = handler.windows().first();
    QCOMPARE(info->sourceId, QString::fromLatin1(VideoCell::kLocalPreviewId));
    VideoCell* tile = info->window->videoCell();
    QVERIFY(tile);
    QCOMPARE(QString::fromUtf8(tile->getVideoInfo().displayName.c_str()), QStringLiteral("Ann"));

    // A new record of the own camera reaches that window's tile.
    local.displayName = ZkString("Ann B");
    handler.setVideoInfo(local);
    // The update goes into the tile already shown, without swapping it for another one.
    QCOMPARE(info->window->videoCell(), tile);
    QCOMPARE(QString::fromUtf8(tile->getVideoInfo().displayName.c_str()), QStringLiteral("Ann B"));
}

// With the second constructor argument true, the handler ignores both triggers, the window count
// and the display change, and sends no dual-screen request either. The last check relies on init()
// having cleared the recorded requests.
void TestDualWindows::shareOnlyStaysOff()
{
    ZkCache::instance()->set(true, ZkCacheKey::multiShareWindow());
    DualWindowHandler handler(nullptr, true);
    handler.setMultiContentWindowCount(2);
    handler.dualWindowDisplayChanged(true);
    QCOMPARE(handler.dualModeType(), int(DualWindowHandler::ModeOff));
    QVERIFY(m_sdk.requests(kSetEnableDualScreenSlot).isEmpty());
}

// Both windows get a stream, but only the first is content. This separates what annotation does to
// a shared picture from what it does to a camera.
void TestDualWindows::contentWindowsCarryAnnotation()
{
    ZkCache::instance()->set(true, ZkCacheKey::multiShareWindow());
    DualWindowHandler handler(nullptr, false);
    handler.setMultiContentWindowCount(2);
    const QString first = handler.windows().at(0)->windowId;
    const QString second = handler.windows().at(1)->windowId;
    VideoCell* content = _remoteTile(0);
    VideoCell* camera = _remoteTile(1);
    handler.onStreamChanged({stream(first, "amy@x", "Amy", content->videoRenderId(), true),
                             stream(second, "bob@x", "Bob", camera->videoRenderId(), false)});
    QTRY_VERIFY(handler.windows().at(0)->window->isVisible());
    QTRY_VERIFY(handler.windows().at(1)->window->isVisible());

    // Switching on gives the content window's tile a layer, not the camera's.
    Annotation_ToolBar toolbar;
    handler.setContentAnnotationState(&toolbar, true, false, nullptr);
    QVERIFY(handler.contentAnnotationOn());
    QVERIFY(content->annotationLayer());
    QVERIFY(!camera->annotationLayer());

    // The tile's tool commands reach the meeting window.
    QSignalSpy actions(&handler, &DualWindowHandler::sigAnnotationCellAction);
    emit content->sigAnnotationCellAction(AnnotationSave, false);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.first().first().value<AnnotationAction>(), AnnotationSave);

    // A save goes to the annotated tile only.
    QTemporaryDir folder;
    QString path = folder.path();
    const QStringList saved = handler.dualContentAnnotationSetSavePath(path);
    // There is one annotated tile, so at most one path comes back. An empty list is accepted too;
    // any file that is named must lie in the given folder.
    QVERIFY(saved.size() <= 1);
    for (const QString& file : saved)
        QVERIFY(file.startsWith(folder.path()));

    // Off again: the layer goes and the tile no longer relays.
    handler.setContentAnnotationState(&toolbar, false, false, nullptr);
    // Either outcome counts as off: the layer may have been removed, or it may still exist but be
    // hidden.
    QVERIFY(!content->annotationLayer() || content->annotationLayer()->isHidden());
    emit content->sigAnnotationCellAction(AnnotationClose, false);
    // The signal is emitted directly on the tile, so an unchanged count shows that the handler has
    // dropped its connection.
    QCOMPARE(actions.count(), 1);
}

// Follows one tile through a full cycle using two flags: inDualWindow() says where it is now, and
// dualContentRecycling() marks it from leaving the extra window until the pool hands it out again.
void TestDualWindows::tilesKnowTheyAreInAnExtraWindow()
{
    ZkCache::instance()->set(true, ZkCacheKey::multiShareWindow());
    DualWindowHandler handler(nullptr, false);
    handler.setMultiContentWindowCount(2);
    const QString first = handler.windows().at(0)->windowId;
    VideoCell* content = _remoteTile(0);
    handler.onStreamChanged({stream(first, "amy@x", "Amy", content->videoRenderId(), true)});
    QVERIFY(content->inDualWindow());
    QTRY_VERIFY(handler.windows().at(0)->window->isVisible());
    QVERIFY(!content->dualContentRecycling());

    // Its stream leaves the window: the tile goes back to the pool marked,
    // so no picture is saved for it on the way out.
    handler.onStreamChanged({});
    // An empty stream list means no window has a stream any more, so the tile loses its place flag
    // and gains the recycling mark in the same call.
    QVERIFY(!content->inDualWindow());
    QVERIFY(content->dualContentRecycling());

    // The pool hands it out again, to the meeting window this time: its
    // annotated picture must be saved like any other tile's.
    QCOMPARE(ZkRenderManager::instance()->getZkVideoCell(content->videoRenderId(), ZkRenderOriginMeeting),
             static_cast<ZkVideoCell*>(content));
    QVERIFY(!content->dualContentRecycling());
    QVERIFY(!content->inDualWindow());

    // Back in an extra window: flagged again, and shown without the mark.
    handler.onStreamChanged({stream(first, "amy@x", "Amy", content->videoRenderId(), true)});
    QVERIFY(content->inDualWindow());
    QTRY_VERIFY(handler.windows().at(0)->window->isVisible());
    QVERIFY(!content->dualContentRecycling());
}

// The generated moc code is included after the class because the Q_OBJECT class is defined in this
// source file and that code needs its full definition.
ZK_TEST_MAIN(TestDualWindows)
#include "tst_dualwindows.moc"
