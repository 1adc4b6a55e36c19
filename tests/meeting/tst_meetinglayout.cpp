/*
 * Drives a MeetingLayout against a fake SDK and checks where tiles land, which tile answers a hit
 * test or a face report, and what is logged. Most tests build an Area, describe tiles as TileSpec
 * values and hand them to Area::pass, which turns each into stream info on a reusable tile and
 * gives the list to the layout. Results are read from tile geometry, from signals counted by
 * QSignalSpy, and from log text the fake recorded. The fake is installed once for the whole run
 * and shared, so its recorded requests are cleared before each test and again wherever earlier
 * lines would spoil a comparison.
 */
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingWindow.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/RecordManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "video/AudioNameView.h"
#include "video/FaceView.h"
#include "video/VideoCell.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>
#include <memory>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;
using ZkTest::FakeKorvSdk;

namespace {
// Requests the fake records under this slot carry the log text as their first argument, which is
// what _logLines reads.
const int LogSlot = 138;

// The answer getVideoCellRectProportion gives when it has no proportion to report: four values, in
// the order left, top, width, height.
QVector<float> zeros()
{
    return QVector<float>(4, 0.0f);
}

// Aggregate, so tests can write it as a brace list and leave flags out for a plain remote tile.
// The callUri pointer is stored without a copy and must outlive the spec; the tests pass string
// literals.
struct TileSpec
{
    const char* callUri;
    // Parts of the picture area the layout works out, not of the widget: x 0.5 in a 1777 wide
    // picture starting at 71 lands at 960.
    QRectF fractions;
    // Requested place in the layout's item order, independent of the spec's place in the list;
    // tests also pass values outside the list on purpose.
    int position;
    uint64_t flags = 0;
};

ZkVideoStreamInfo streamOf(const TileSpec& spec)
{
    ZkVideoStreamInfo info;
    info.callUri = ZkString(spec.callUri);
    // A local stream keeps its own callUri but has the shared preview id as its data source, so
    // hit tests on that tile report kLocalPreviewId and not "me@t".
    info.dataSourceId = ZkString(spec.flags & ZkVideoStreamInfo::Local ? VideoCell::kLocalPreviewId : spec.callUri);
    info.displayName = ZkString(spec.callUri);
    info.videoState = 5;
    // The mask result converts to bool, so content is marked here as well as in streamFlags and
    // the two agree.
    info.isContent = spec.flags & ZkVideoStreamInfo::SharedContent;
    info.layoutX = float(spec.fractions.x());
    info.layoutY = float(spec.fractions.y());
    info.layoutWidth = float(spec.fractions.width());
    info.layoutHeight = float(spec.fractions.height());
    info.positionIndex = spec.position;
    info.streamFlags = spec.flags;
    return info;
}

// One video area with its layout and a few tiles of its own.
struct Area
{
    // The default size is exactly 16:9, so the picture fills the widget without bars and expected
    // pixels are plain fractions of 1280 and 720.
    explicit Area(const QSize& size = QSize(1280, 720))
    {
        // This name turns up in the log line that proportions() compares, as the parent of the
        // tile.
        widget.setObjectName(QStringLiteral("videoPanel"));
        widget.resize(size);
        layout = new MeetingLayout(&widget, 0);
        // The geometry is set by hand because the widget is often never shown, and a hidden widget
        // would not have its layout activated by a resize.
        layout->setGeometry(QRect(QPoint(0, 0), size));
    }

    ~Area()
    {
        // Empties the layout while the tiles still exist. The widget, and with it the layout, is
        // destroyed after this body, so without this step the layout would outlive tiles it still
        // lists.
        layout->clearItems();
        qDeleteAll(tiles);
    }

    // Grows the list up to the index, so asking for tile 2 first also creates tiles 0 and 1. The
    // same index gives the same object in later passes, which is how tests tell a reused tile from
    // a new one.
    VideoCell* tile(int index)
    {
        while (tiles.size() <= index)
            tiles.append(new VideoCell(nullptr, false));
        return tiles.at(index);
    }

    // One pass with tile i showing specs[i].
    void pass(const QList<TileSpec>& specs, const QList<int>& tileIndexes = {})
    {
        QList<VideoCell*> cells;
        for (int i = 0; i < specs.size(); ++i) {
            // An empty tileIndexes means spec i goes to tile i. Otherwise it needs at least one
            // entry per spec: {1} with a single spec puts that stream on tile 1 and leaves tile 0
            // out of the pass.
            VideoCell* cell = tile(tileIndexes.isEmpty() ? i : tileIndexes.at(i));
            cell->prepare();
            cell->setVideoInfo(streamOf(specs.at(i)));
            cells.append(cell);
        }
        layout->setVideoCells(cells);
    }

    QWidget widget;
    MeetingLayout* layout = nullptr;
    QList<VideoCell*> tiles;
};
} // namespace

class TestMeetingLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void availableRects_data();
    void availableRects();
    void tilesSitAtTheirFractions();
    void swappedPositionsRecreateNoTile();
    void leavingTilesGoBackToThePool();
    void positionBeyondTheEndNeverListsTwice();
    void tileTakenElsewhereIsNotShownLoose();
    void nameStripsByMode_data();
    void nameStripsByMode();
    void hitTest_data();
    void hitTest();
    void tileShownAlone();
    void proportions_data();
    void proportions();
    void zeroCases_data();
    void zeroCases();
    void meetingWindowLendsItsLayoutToRecording();
    void relayoutPlacesTheTilesAgain();
    void speakerChangeIsAFullPass();
    void faceReportsGoByModeAndPage_data();
    void faceReportsGoByModeAndPage();
    void faceClearingWaitsWhileMinimised_data();
    void faceClearingWaitsWhileMinimised();

private:
    // Declared outside the slots section, so Qt Test does not run it as a test.
    QStringList _logLines() const;

    // The adaptor is given a pointer to this object, so it has to live as long as the tests run; a
    // local in initTestCase would not.
    FakeKorvSdk m_sdk;
};

void TestMeetingLayout::initTestCase()
{
    // The fake has to be in place before getInstance()->init, so that initialisation reaches it
    // and not a real SDK.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingLayout::init()
{
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not see each other's log lines.
    m_sdk.clearRequests();
}

QStringList TestMeetingLayout::_logLines() const
{
    QStringList lines;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(LogSlot))
        lines << QString::fromUtf8(request.arguments.value(0).toByteArray());
    return lines;
}

void TestMeetingLayout::availableRects_data()
{
    // geometry is the size given to the layout, first is the top left fraction of the first tile,
    // and expected is the picture rectangle that should be logged.
    QTest::addColumn<QSize>("geometry");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QRect>("expected");

    // Width limits here: 1000 * 9 / 16 = 562.5, cut to 562, and (1000 - 562) / 2 = 219 centres it.
    // In the next row height limits: 1000 * 16 / 9 is cut to 1777 and the left edge is 71.
    QTest::newRow("square") << QSize(1000, 1000) << QPointF(0, 0) << QRect(0, 219, 1000, 562);
    QTest::newRow("wide") << QSize(1920, 1000) << QPointF(0, 0) << QRect(71, 0, 1777, 1000);
    QTest::newRow("exact 16:9") << QSize(1280, 720) << QPointF(0, 0) << QRect(0, 0, 1280, 720);
    QTest::newRow("tall") << QSize(800, 1200) << QPointF(0, 0) << QRect(0, 375, 800, 450);
    // With the first tile starting lower, the full width is kept even though 562 exceeds the
    // height of 500, so the top becomes (500 - 562) / 2 = -31 and the picture overhangs above and
    // below.
    QTest::newRow("first tile lower") << QSize(1000, 500) << QPointF(0, 0.5) << QRect(0, -31, 1000, 562);
    // With the first tile starting further right, the height leads: 300 * 16 / 9 gives 533, which
    // fits in 700 and is centred at 83. In the next row 533 does not fit in 500, so the picture
    // shrinks to 499 by 280, centred at top 10.
    QTest::newRow("first tile right, fits") << QSize(700, 300) << QPointF(0.5, 0) << QRect(83, 0, 533, 300);
    QTest::newRow("first tile right, too narrow") << QSize(500, 300) << QPointF(0.5, 0) << QRect(0, 10, 499, 280);
}

void TestMeetingLayout::availableRects()
{
    QFETCH(QSize, geometry);
    QFETCH(QPointF, first);
    QFETCH(QRect, expected);

    Area area(geometry);
    // Constructing the Area already gave the layout a geometry; clearing afterwards leaves just
    // what the pass logs.
    m_sdk.clearRequests();
    area.pass({{"301@t", QRectF(first.x(), first.y(), 0.5, 0.5), 0}});
    const QString line = QStringLiteral("[UILayout] updateAvailableRectByCell, layout rect: (0,0,%1,%2), "
                                        "result:(%3,%4,%5,%6)")
                             .arg(geometry.width())
                             .arg(geometry.height())
                             .arg(expected.left())
                             .arg(expected.top())
                             .arg(expected.width())
                             .arg(expected.height());
    // Comparing the whole filtered list also proves the rectangle is worked out once per pass.
    QCOMPARE(_logLines().filter(QStringLiteral("updateAvailableRectByCell")), QStringList{line});
}

void TestMeetingLayout::tilesSitAtTheirFractions()
{
    Area area(QSize(1920, 1000));
    QSignalSpy finished(area.layout, &MeetingLayout::sigDoLayoutFinished);
    QSignalSpy prepared(area.layout, &MeetingLayout::sigPrepareLayoutFinish);
    area.pass({{"301@t", QRectF(0, 0, 0.5, 0.5), 0},
               {"302@t", QRectF(0.5, 0, 0.5, 0.5), 1},
               {"303@t", QRectF(0.25, 0.5, 0.5, 0.5), 2}});
    QCOMPARE(finished.count(), 1);
    QCOMPARE(prepared.count(), 1);
    QCOMPARE(area.layout->count(), 3);
    // The picture is 1777 by 1000 at left 71. Half of 1777 is 888.5, rounded to 889, so the second
    // tile starts at 960; a quarter is 444.25, rounded to 444.
    QCOMPARE(area.tile(0)->geometry(), QRect(71, 0, 889, 500));
    QCOMPARE(area.tile(1)->geometry(), QRect(71 + 889, 0, 889, 500));
    QCOMPARE(area.tile(2)->geometry(), QRect(71 + 444, 500, 889, 500));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(area.tile(i)->parentWidget(), &area.widget);
        QVERIFY(!area.tile(i)->isHidden());
    }

    // A resize of the area moves every tile with it.
    area.layout->setGeometry(QRect(0, 0, 1280, 720));
    QCOMPARE(area.tile(2)->geometry(), QRect(320, 360, 640, 360));
}

void TestMeetingLayout::swappedPositionsRecreateNoTile()
{
    Area area;
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}, {"302@t", QRectF(0.5, 0, 0.5, 1), 1}});
    // Item pointers are kept so the later checks can show that the items themselves changed places
    // and were not built anew.
    QLayoutItem* first = area.layout->itemAt(0);
    QLayoutItem* second = area.layout->itemAt(1);
    QSignalSpy recycledFirst(area.tile(0), &VideoCell::sigRecycled);
    QSignalSpy recycledSecond(area.tile(1), &VideoCell::sigRecycled);

    area.pass({{"301@t", QRectF(0.5, 0, 0.5, 1), 1}, {"302@t", QRectF(0, 0, 0.5, 1), 0}});
    QCOMPARE(area.layout->count(), 2);
    QCOMPARE(area.layout->itemAt(0), second);
    QCOMPARE(area.layout->itemAt(1), first);
    QCOMPARE(area.layout->valueAt(0), area.tile(1));
    QCOMPARE(recycledFirst.count() + recycledSecond.count(), 0);
    QCOMPARE(area.tile(0)->geometry(), QRect(640, 0, 640, 720));
}

void TestMeetingLayout::leavingTilesGoBackToThePool()
{
    Area area;
    QSignalSpy finished(area.layout, &MeetingLayout::sigDoLayoutFinished);
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}, {"302@t", QRectF(0.5, 0, 0.5, 1), 1}});
    // The single spec is mapped to tile 1, so tile 0 is missing from this pass and must leave,
    // while 302 moves from position 1 to 0 on the tile it already had.
    area.pass({{"302@t", QRectF(0, 0, 1, 1), 0}}, {1});
    QCOMPARE(finished.count(), 2);
    QCOMPARE(area.layout->count(), 1);
    QVERIFY(area.tile(0)->isRecycled());
    QVERIFY(!area.tile(0)->parentWidget());
    QVERIFY(!area.tile(1)->isRecycled());

    // An empty list clears the area without a finished signal.
    QList<VideoCell*> none;
    area.layout->setVideoCells(none);
    QCOMPARE(finished.count(), 2);
    QCOMPARE(area.layout->count(), 0);
    QVERIFY(area.tile(1)->isRecycled());
}

void TestMeetingLayout::tileTakenElsewhereIsNotShownLoose()
{
    Area area;
    area.widget.show();
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}, {"302@t", QRectF(0.5, 0, 0.5, 1), 1}});
    QVERIFY(area.tile(0)->isVisible());
    // Another window takes the tile back to the pool while it is still listed here.
    area.tile(0)->setRecycle(true);
    QVERIFY(!area.tile(0)->parentWidget());
    area.layout->setGeometry(QRect(0, 0, 1000, 600));
    // A widget without a parent becomes a top-level window when shown, so a layout that still
    // lists this tile must skip it when placing.
    QVERIFY(!area.tile(0)->isVisible());
    QVERIFY(area.tile(1)->isVisible());
    // 1000 by 600 is taller than 16:9, so the picture keeps the full width of 1000 and the right
    // half starts at 500.
    QCOMPARE(area.tile(1)->geometry().x(), 500);

    // A pass that still names it shows the others, never it as a window of its own.
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}, {"302@t", QRectF(0.5, 0, 0.5, 1), 1}});
    QVERIFY(!area.tile(0)->isVisible());
    QVERIFY(area.tile(1)->isVisible());
}

void TestMeetingLayout::positionBeyondTheEndNeverListsTwice()
{
    Area area;
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}, {"302@t", QRectF(0.5, 0, 0.5, 1), 1}});
    // Positions 7 and -1 both lie outside a list of two. Neither may lose a tile or list one
    // twice, which the set size below would reveal.
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 7}, {"302@t", QRectF(0.5, 0, 0.5, 1), -1}});
    QCOMPARE(area.layout->count(), 2);
    const QList<VideoCell*> cells = area.layout->videoCells(true);
    QCOMPARE(QSet<VideoCell*>(cells.begin(), cells.end()).size(), 2);
}

void TestMeetingLayout::nameStripsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contentStrip");
    QTest::addColumn<bool>("peopleStrip");

    // Tile 0 is shared content and tile 1 a person. Mode 4 hides the strip on the content alone,
    // mode 1 shows both, and mode 14 shows neither.
    QTest::newRow("before the first layout") << 14 << false << false;
    QTest::newRow("gallery") << 1 << true << true;
    QTest::newRow("people over content") << 4 << false << true;
}

void TestMeetingLayout::nameStripsByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, contentStrip);
    QFETCH(bool, peopleStrip);

    Area area;
    area.widget.show();
    area.layout->setLayoutMode(mode);
    area.pass({{"301@t", QRectF(0, 0, 1, 1), 0, ZkVideoStreamInfo::SharedContent},
               {"302@t", QRectF(0.75, 0, 0.25, 0.25), 1}});
    // isHidden reflects the strip's own hidden state, so the result does not depend on whether its
    // parents are on screen.
    QCOMPARE(!area.tile(0)->audioNameView()->isHidden(), contentStrip);
    QCOMPARE(!area.tile(1)->audioNameView()->isHidden(), peopleStrip);
    QCOMPARE(area.layout->contentVideoCell(), area.tile(0));
}

void TestMeetingLayout::hitTest_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("found");

    QTest::newRow("gallery: first") << 0 << "301@t";
    QTest::newRow("mode 6: topmost") << 6 << "302@t";
    QTest::newRow("mode 4: topmost") << 4 << "302@t";
}

void TestMeetingLayout::hitTest()
{
    QFETCH(int, mode);
    QFETCH(QString, found);

    Area area;
    area.widget.show();
    area.layout->setLayoutMode(mode);
    // The second tile covers 640 to 1279 across and 360 to 719 down, on top of the full-size first
    // one, so the point (1000, 600) lies in both and the mode decides which is found.
    area.pass({{"301@t", QRectF(0, 0, 1, 1), 0}, {"302@t", QRectF(0.5, 0.5, 0.5, 0.5), 1}});
    QString source;
    // Starts as the opposite of the expected value, so the check below fails if findRegionParam
    // does not write it.
    bool content = true;
    int position = -1;
    area.layout->findRegionParam(area.widget.mapToGlobal(QPoint(1000, 600)), source, content, position);
    QCOMPARE(source, found);
    QCOMPARE(content, false);
    QCOMPARE(position, found == QLatin1String("301@t") ? 0 : 1);

    source.clear();
    position = -1;
    // A point outside every tile must leave the arguments as they were.
    area.layout->findRegionParam(area.widget.mapToGlobal(QPoint(5000, 5000)), source, content, position);
    QVERIFY(source.isEmpty());
    QCOMPARE(position, -1);
}

void TestMeetingLayout::tileShownAlone()
{
    Area area;
    area.widget.show();
    area.pass({{"301@t", QRectF(0, 0, 1, 1), 0}});
    QCOMPARE(area.layout->fullScreen(), area.tile(0));

    area.layout->setLayoutMode(8);
    // The local stream goes on tile 2 and 301 stays on tile 0. In mode 8 the hit test also
    // selects: after each findRegionParam call, fullScreen returns the tile under that point.
    area.pass({{"me@t", QRectF(0, 0, 0.5, 1), 0, ZkVideoStreamInfo::Local}, {"301@t", QRectF(0.5, 0, 0.5, 1), 1}},
              {2, 0});
    QString source;
    bool content = false;
    int position = -1;
    area.layout->findRegionParam(area.widget.mapToGlobal(QPoint(100, 100)), source, content, position);
    QCOMPARE(source, QString::fromLatin1(VideoCell::kLocalPreviewId));
    QCOMPARE(area.layout->fullScreen(), area.tile(2));
    area.layout->findRegionParam(area.widget.mapToGlobal(QPoint(1000, 300)), source, content, position);
    QCOMPARE(source, QStringLiteral("301@t"));
    QCOMPARE(area.layout->fullScreen(), area.tile(0));

    // Leaving mode 8 drops the selection, and with two tiles listed none counts as shown alone.
    area.layout->setLayoutMode(0);
    QVERIFY(!area.layout->fullScreen());
}

void TestMeetingLayout::proportions_data()
{
    QTest::addColumn<QRectF>("fractions");
    QTest::addColumn<QVector<float>>("expected");

    // The fractions are quarters, exact in float, and the area is 16:9, so the layout hands back
    // the same values and the exact comparison holds.
    QTest::newRow("lower middle") << QRectF(0.25, 0.5, 0.5, 0.5) << QVector<float>{0.25f, 0.5f, 0.5f, 0.5f};
    QTest::newRow("whole") << QRectF(0, 0, 1, 1) << QVector<float>{0.0f, 0.0f, 1.0f, 1.0f};
    QTest::newRow("bottom right") << QRectF(0.75, 0.75, 0.25, 0.25) << QVector<float>{0.75f, 0.75f, 0.25f, 0.25f};
}

void TestMeetingLayout::proportions()
{
    QFETCH(QRectF, fractions);
    QFETCH(QVector<float>, expected);

    Area area(QSize(1280, 720));
    area.pass({{"301@t", fractions, 0}});
    m_sdk.clearRequests();
    QCOMPARE(area.layout->getVideoCellRectProportion(QStringLiteral("301@t"), false), expected);
    const QString line =
        QStringLiteral("UI getVideoCellRectProportion videoCell's rect proportion = { left: %1, top: %2, width: "
                       "%3, height: %4 }, videoCell's parentWidget is videoPanel")
            .arg(expected[0], 0, 'f', 6)
            .arg(expected[1], 0, 'f', 6)
            .arg(expected[2], 0, 'f', 6)
            .arg(expected[3], 0, 'f', 6);
    QCOMPARE(_logLines(), QStringList{line});
}

void TestMeetingLayout::zeroCases_data()
{
    QTest::addColumn<QString>("callUri");
    QTest::addColumn<bool>("content");
    QTest::addColumn<QSize>("areaSize");
    QTest::addColumn<QString>("line");

    QTest::newRow("empty uri") << QString() << false << QSize(400, 200)
                               << "UI getVideoCellRectProportion callUri is empty";
    QTest::newRow("no tile") << "999@t" << false << QSize(400, 200)
                             << "UI getVideoCellRectProportion can't find targetCell with callUri:999@t";
    // The uri matches a tile but the content flag does not; both have to match for a tile to be
    // found.
    QTest::newRow("other content flag") << "301@t" << true << QSize(400, 200)
                                        << "UI getVideoCellRectProportion can't find targetCell with callUri:301@t";
    // A parent not laid out yet gives zeros without a line of its own.
    QTest::newRow("area without size") << "301@t" << false << QSize(0, 0) << QString();
}

void TestMeetingLayout::zeroCases()
{
    QFETCH(QString, callUri);
    QFETCH(bool, content);
    QFETCH(QSize, areaSize);
    QFETCH(QString, line);

    Area area(areaSize);
    area.pass({{"301@t", QRectF(0, 0, 0.5, 0.5), 0}});
    // The pass logs lines of its own, and the comparison below takes every line, unfiltered.
    m_sdk.clearRequests();
    QCOMPARE(area.layout->getVideoCellRectProportion(callUri, content), zeros());
    QCOMPARE(_logLines(), line.isEmpty() ? QStringList() : QStringList{line});
}

void TestMeetingLayout::meetingWindowLendsItsLayoutToRecording()
{
    RecordManager* recorder = RecordManager::instance();
    std::unique_ptr<MeetingWindow> first(static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr)));
    QVERIFY(first->meetingLayout());
    QCOMPARE(recorder->meetingLayout(), static_cast<const QObject*>(first->meetingLayout()));

    // The window of the next meeting may come before the last one is deleted.
    std::unique_ptr<MeetingWindow> second(static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr)));
    QCOMPARE(recorder->meetingLayout(), static_cast<const QObject*>(second->meetingLayout()));
    // Deleting the older window must not take away the layout the newer one has registered; only
    // the window whose layout is in use clears it, as the last check shows.
    first.reset();
    QCOMPARE(recorder->meetingLayout(), static_cast<const QObject*>(second->meetingLayout()));
    second.reset();
    QVERIFY(!recorder->meetingLayout());
}

void TestMeetingLayout::relayoutPlacesTheTilesAgain()
{
    // Every geometry the layout is given places the shown tiles afresh.
    Area area;
    area.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.widget));
    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}});
    // Delivers the layout request left by the first pass before the spy exists, so it cannot be
    // counted with the second pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSignalSpy finished(area.layout, &MeetingLayout::sigDoLayoutFinished);

    area.pass({{"301@t", QRectF(0, 0, 0.5, 1), 0}, {"302@t", QRectF(0.5, 0, 0.5, 1), 1}});
    QCOMPARE(finished.count(), 1);
    m_sdk.clearRequests();
    // The pass itself finished once; the request it posted, delivered here, makes the layout place
    // both tiles a second time and log the count again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(finished.count(), 2);
    QCOMPARE(_logLines().filter(QStringLiteral("updateLayout, count:2")).size(), 1);
    QCOMPARE(area.tile(1)->geometry(), QRect(640, 0, 640, 720));

    area.widget.resize(1920, 1080);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The new size is still 16:9, so the right half starts at 960. The comparison retries because
    // the resize may reach the layout through later events.
    QTRY_COMPARE(area.tile(1)->geometry(), QRect(960, 0, 960, 1080));
}

void TestMeetingLayout::speakerChangeIsAFullPass()
{
    // A list that only moves the speaker's flag is a pass like any other.
    Area area;
    area.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area.widget));
    const QRectF left(0, 0, 0.5, 1);
    const QRectF right(0.5, 0, 0.5, 1);
    const uint64_t speaker = ZkVideoStreamInfo::ActiveSpeaker;
    area.pass({{"301@t", left, 0, speaker}, {"302@t", right, 1}});
    // Flushes the pending layout request, so the finished count below belongs to the speaker
    // change alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(area.layout->asVideoCell(), area.tile(0));
    m_sdk.clearRequests();
    QSignalSpy finished(area.layout, &MeetingLayout::sigDoLayoutFinished);

    area.pass({{"301@t", left, 0}, {"302@t", right, 1, speaker}});
    QCOMPARE(finished.count(), 1);
    QCOMPARE(area.layout->asVideoCell(), area.tile(1));
    QCOMPARE(_logLines().filter(QStringLiteral("videoCells:2, layoutCount:2")).size(), 1);
    QCOMPARE(area.tile(1)->geometry(), QRect(640, 0, 640, 720));
    QVERIFY(area.tile(0)->isVisible());
}

void TestMeetingLayout::faceReportsGoByModeAndPage_data()
{
    // target indexes both the uris and the tiles, so it must be below tiles, and tiles may be at
    // most six, the number of uris in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<int>("level");

    // level -1: the target tile gets nothing.
    QTest::newRow("speaker view, first tile") << 0 << 1 << 3 << 0 << false << int(FaceView::LevelMain);
    QTest::newRow("speaker view, other tile") << 0 << 1 << 3 << 2 << false << -1;
    QTest::newRow("gallery first page, any tile") << 1 << 1 << 6 << 5 << false << int(FaceView::LevelSmall);
    // On page 2 of mode 1, four tiles still get small marks and five get none. On page 3 even
    // three tiles leave marks to the first one alone, at the main level.
    QTest::newRow("gallery page 2, four tiles") << 1 << 2 << 4 << 3 << false << int(FaceView::LevelSmall);
    QTest::newRow("gallery page 2, crowded") << 1 << 2 << 5 << 0 << false << -1;
    QTest::newRow("gallery page 3, few tiles: first tile") << 1 << 3 << 3 << 0 << false << int(FaceView::LevelMain);
    QTest::newRow("gallery page 3, few tiles: other tile") << 1 << 3 << 3 << 1 << false << -1;
    QTest::newRow("gallery page 3, crowded") << 1 << 3 << 5 << 0 << false << -1;
    QTest::newRow("one tile alone") << 0 << 1 << 1 << 0 << false << int(FaceView::LevelFull);
    QTest::newRow("window minimised") << 0 << 1 << 3 << 0 << true << -1;
}

void TestMeetingLayout::faceReportsGoByModeAndPage()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(int, tiles);
    QFETCH(int, target);
    QFETCH(bool, minimised);
    QFETCH(int, level);

    Area area;
    area.widget.show();
    area.layout->setLayoutMode(mode);
    area.layout->setLayoutPageNum(page);
    // Set before any report arrives: while minimised, reports create no face view, which the last
    // row expects.
    area.layout->setMeetingwindowMin(minimised);
    static const char* const uris[] = {"301@t", "302@t", "303@t", "304@t", "305@t", "306@t"};
    QList<TileSpec> specs;
    for (int i = 0; i < tiles; ++i)
        specs.append({uris[i], QRectF(0, 0, 1.0 / tiles, 1), i});
    area.pass(specs);

    // A broadcast nameplate of the target's participant: three reports set
    // the view's mode, face type and level.
    KorvSDK::ZkFace face;
    face.sourceId = ZkString(uris[target]);
    face.faceType = 2;
    face.details = KorvSDK::ZkArray<KorvSDK::ZkFaceDetailInfo>(1);
    for (int i = 0; i < 3; ++i)
        area.layout->onFaceChanged(face);
    VideoCell* cell = area.tile(target);
    QCOMPARE(cell->hasFaceView(), level >= 0);
    if (level >= 0)
        QCOMPARE(cell->faceView()->level(), level);
    for (int i = 0; i < tiles; ++i) {
        // The reports name one participant, so a view on another tile would mean they were sent to
        // the wrong one.
        if (i != target)
            QVERIFY(!area.tile(i)->hasFaceView());
    }
}

void TestMeetingLayout::faceClearingWaitsWhileMinimised_data()
{
    QTest::addColumn<bool>("nameplates");
    QTest::addColumn<bool>("minimised");

    QTest::newRow("detection off") << false << false;
    QTest::newRow("detection off, minimised") << false << true;
    QTest::newRow("nameplates switched") << true << false;
    QTest::newRow("nameplates switched, minimised") << true << true;
}

void TestMeetingLayout::faceClearingWaitsWhileMinimised()
{
    QFETCH(bool, nameplates);
    QFETCH(bool, minimised);

    Area area;
    area.widget.show();
    area.pass({{"301@t", QRectF(0, 0, 1, 1), 0}});
    KorvSDK::ZkFace face;
    face.sourceId = ZkString("301@t");
    face.faceType = FaceView::kBroadcastFaceType;
    face.details = KorvSDK::ZkArray<KorvSDK::ZkFaceDetailInfo>(1);
    // The first reports set the view's mode, face type and level; the fourth
    // shows the nameplate.
    for (int i = 0; i < 4; ++i)
        area.layout->onFaceChanged(face);
    FaceView* view = area.tile(0)->faceView();
    QVERIFY(view && view->isClearTimerRunning());

    // Clearing the marks stops the view's own clearing timer.
    area.layout->setMeetingwindowMin(minimised);
    if (nameplates)
        area.layout->onEBChanged(false);
    else
        area.layout->onFDChanged(false);
    // The timer still running means the marks were not cleared: when minimised, the clearing is
    // held back; otherwise it happens within the call.
    QCOMPARE(view->isClearTimerRunning(), minimised);
}

// The test class is declared in this source file, so its generated meta-object code is included
// below, after the class is complete.
ZK_TEST_MAIN(TestMeetingLayout)
#include "tst_meetinglayout.moc"
