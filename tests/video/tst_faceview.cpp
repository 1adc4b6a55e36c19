/*
 * Checks the path of a face report from the SDK record to the marks drawn over a video tile. Boxes
 * arrive in 1/10000 of the picture and are converted to tile pixels; a FaceView keeps one marker
 * per face id, and identities that arrive separately add names to them. A view needs several
 * reports before it draws, since a report that changes its mode, face type or level is used up
 * recording that change. The last test goes one step back and checks which tiles accept a report
 * at all, using the shared AIFaceManager for the detection switch.
 */
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "video/FaceItem.h"
#include "video/FaceScanItem.h"
#include "video/FaceView.h"
#include "video/NameplateItem.h"
#include "video/TitleView.h"
#include "video/VideoCell.h"
#include "video/ZkVideoCoverProxyWidget.h"

#include <QLabel>
#include <QtTest>

using KorvSDK::ZkFace;
using KorvSDK::ZkFaceDetailInfo;
using KorvSDK::ZkFacePosition;
using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

namespace {
// Corners are in 1/10000, so the largest value in use, 10000, fits the 16-bit fields the casts
// narrow to.
ZkFacePosition box(int faceId, int left, int top, int right, int bottom)
{
    ZkFacePosition position;
    position.faceId = faceId;
    position.left = uint16_t(left);
    position.top = uint16_t(top);
    position.right = uint16_t(right);
    position.bottom = uint16_t(bottom);
    return position;
}

// Each face id is written twice, in the detail and inside its position, so both places agree
// whichever one is read. An empty box list gives a report without faces.
ZkFace report(int type, const QList<ZkFacePosition>& boxes, bool local = false, const char* source = "301@t")
{
    ZkFace face;
    face.isLocal = local;
    face.sourceId = ZkString(source);
    face.faceType = type;
    face.details = KorvSDK::ZkArray<ZkFaceDetailInfo>(boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
        face.details[i].faceId = boxes.at(i).faceId;
        face.details[i].position = boxes.at(i);
    }
    return face;
}

// Only two text slots are filled: 0 is shown as the name and 4 as the enterprise.
FaceInfo identity(int faceId, const QString& name, const QString& enterprise = QString())
{
    FaceInfo info;
    info.faceId = faceId;
    info.texts[0] = name;
    info.texts[4] = enterprise;
    return info;
}

// The first two reports of a view only record its mode and face type.
void primeFaceView(FaceView& view, int type, FaceView::Mode mode)
{
    // LevelSmall is the level a new view starts with, so no third report is used up on a level
    // change and the next one with the same type and mode draws markers. Both reports are empty,
    // so no face is involved yet.
    view.updateFacePositions(report(type, {}), FaceView::LevelSmall, mode);
    view.updateFacePositions(report(type, {}), FaceView::LevelSmall, mode);
}

ZkVideoStreamInfo faceStream(const char* source, const char* callUri, int videoState, bool content)
{
    ZkVideoStreamInfo info;
    info.dataSourceId = ZkString(source);
    info.callUri = ZkString(callUri);
    info.videoState = videoState;
    info.isContent = content;
    info.videoWidth = 1280;
    info.videoHeight = 720;
    info.layoutWidth = 1;
    info.layoutHeight = 1;
    return info;
}
} // namespace

class TestFaceView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void boxesFromTenThousandths_data();
    void boxesFromTenThousandths();
    void markersAppearAfterModeTypeAndLevel();
    void markersFollowTheirFaces();
    void modeChangeKeepsTheBroadcastNameplate();
    void nameCardSizeFollowsTheFace_data();
    void nameCardSizeFollowsTheFace();
    void broadcastNameplateSitsBottomLeft();
    void namesArePlainText();
    void tilesTakeOnlyTheirOwnFaces_data();
    void tilesTakeOnlyTheirOwnFaces();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestFaceView::initTestCase()
{
    // The fake has to be in place before init(), which then runs against it. It is handed over by
    // address, so it is a member and lives through all the tests.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestFaceView::boxesFromTenThousandths_data()
{
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<QSize>("picture");
    // A QRect made from two points includes both, and right() and bottom() return the second point
    // unchanged, so the four units come out exactly as written.
    QTest::addColumn<QRect>("boxUnits");
    QTest::addColumn<QRect>("expected");

    // Left, top, right, bottom in 1/10000 go in as a rectangle's corners.
    QTest::newRow("wide picture in a square tile")
        << QSize(400, 400) << QSize(1280, 720) << QRect(QPoint(2500, 5000), QPoint(5000, 7500))
        << QRect(QPoint(100, 199), QPoint(199, 254));
    // The picture fits the height: 300 * 1280 / 720 gives 533 px of width and bars of (800 - 533)
    // / 2 = 133 px. The last column is 133 + 533 - 1 = 665, as the corner is inclusive.
    QTest::newRow("pillarboxed in a wide tile")
        << QSize(800, 300) << QSize(1280, 720) << QRect(QPoint(0, 0), QPoint(10000, 10000))
        << QRect(QPoint(133, 0), QPoint(665, 299));
    // A picture smaller than the tile is enlarged to fit: 320x180 becomes 640x360, which leaves
    // 140 px above it and puts the last row at 140 + 360 - 1 = 499.
    QTest::newRow("small picture scaled up")
        << QSize(640, 640) << QSize(320, 180) << QRect(QPoint(0, 0), QPoint(10000, 10000))
        << QRect(QPoint(0, 140), QPoint(639, 499));
    QTest::newRow("no picture size: the whole tile")
        << QSize(400, 300) << QSize(0, 0) << QRect(QPoint(5000, 5000), QPoint(10000, 10000))
        << QRect(QPoint(200, 150), QPoint(399, 299));
}

void TestFaceView::boxesFromTenThousandths()
{
    QFETCH(QSize, parent);
    QFETCH(QSize, picture);
    QFETCH(QRect, boxUnits);
    QFETCH(QRect, expected);

    // For the first row the picture is 400x225 with 87 px above it. The top is 87 + 112 = 199 and
    // the bottom 87 + 168 - 1 = 254, with fractions dropped at each step.
    const ZkFacePosition position =
        box(1, boxUnits.left(), boxUnits.top(), boxUnits.right(), boxUnits.bottom());
    QCOMPARE(FaceItem::convertFace(position, parent, picture.width(), picture.height()), expected);

    // A scan box in a view of that size lands on the same rectangle.
    FaceView view;
    view.resize(parent);
    view.setVideoWidth(picture.width());
    view.setVideoHeight(picture.height());
    primeFaceView(view, 0, FaceView::ScanMode);
    view.updateFacePositions(report(0, {position}), FaceView::LevelSmall, FaceView::ScanMode);
    QCOMPARE(view.faceItems().size(), 1);
    QCOMPARE(view.faceItems().first()->geometry(), expected);
}

void TestFaceView::markersAppearAfterModeTypeAndLevel()
{
    FaceView view;
    view.resize(400, 400);
    // The same report is sent four times below: the first three record mode, face type and level
    // in turn, and only the fourth draws.
    const ZkFace face = report(0, {box(7, 1000, 1000, 3000, 3000)});

    view.updateFacePositions(face, FaceView::LevelMain, FaceView::ScanMode);
    // The view is already shown after the first report, although it holds no marker yet.
    QVERIFY(view.isVisible() || !view.isHidden());
    QVERIFY(view.faceItems().isEmpty());
    view.updateFacePositions(face, FaceView::LevelMain, FaceView::ScanMode);
    QVERIFY(view.faceItems().isEmpty());
    // The stored level starts small: a main-level report records it first.
    view.updateFacePositions(face, FaceView::LevelMain, FaceView::ScanMode);
    QVERIFY(view.faceItems().isEmpty());
    QCOMPARE(view.level(), int(FaceView::LevelMain));
    QVERIFY(!view.isClearTimerRunning());
    view.updateFacePositions(face, FaceView::LevelMain, FaceView::ScanMode);
    QCOMPARE(view.faceItems().size(), 1);
    QVERIFY(qobject_cast<FaceScanItem*>(view.faceItems().first()));
    QVERIFY(view.isClearTimerRunning());

    // Three seconds without a report take the marks away.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isClearTimerRunning(), 5000);
    // The list is polled as well, since the markers may only leave it once the event loop has run
    // after the timer stopped.
    QTRY_VERIFY(view.faceItems().isEmpty());
}

void TestFaceView::markersFollowTheirFaces()
{
    FaceView view;
    view.resize(1000, 1000);
    // No video size is set here, so boxes are measured against the whole 1000x1000 view and 1000
    // units are 100 px.
    primeFaceView(view, 0, FaceView::ScanMode);
    view.updateFacePositions(report(0, {box(1, 0, 0, 1000, 1000), box(2, 5000, 5000, 6000, 6000)}),
                             FaceView::LevelSmall, FaceView::ScanMode);
    QCOMPARE(view.faceItems().size(), 2);
    FaceItem* first = nullptr;
    // Looks the marker up by face id so that the test does not depend on the order of faceItems().
    for (FaceItem* item : view.faceItems())
        first = item->faceId() == 1 ? item : first;
    QVERIFY(first);

    // Face 1 moved, face 2 left: the same marker moves, the other goes.
    view.updateFacePositions(report(0, {box(1, 2000, 2000, 3000, 3000)}), FaceView::LevelSmall,
                             FaceView::ScanMode);
    QTRY_COMPARE(view.faceItems().size(), 1);
    // Comparing pointers proves that the marker was moved and not replaced; a name attached to it
    // would be lost with a new one.
    QCOMPARE(view.faceItems().first(), first);
    QCOMPARE(first->pos(), QPoint(200, 200));

    // Identities name the known face; unknown identities are ignored.
    view.show();
    view.updateFaceInfos({identity(1, QStringLiteral("Alice Chen"), QStringLiteral("Mivolane")),
                          identity(5, QStringLiteral("Nobody"))});
    auto* scan = qobject_cast<FaceScanItem*>(first);
    QVERIFY(scan && scan->titleView());
    QCOMPARE(scan->titleView()->nameLabel()->text(), QStringLiteral("Alice Chen"));
    QVERIFY(!scan->titleView()->secondLabel()->isHidden());

    // A report without faces takes every marker away.
    view.updateFacePositions(report(0, {}), FaceView::LevelSmall, FaceView::ScanMode);
    QTRY_VERIFY(view.faceItems().isEmpty());
    // The name card is searched for in the whole widget tree, because an empty marker list alone
    // would not reveal a card left behind.
    QTRY_VERIFY(view.findChildren<TitleView*>().isEmpty());
}

void TestFaceView::modeChangeKeepsTheBroadcastNameplate()
{
    FaceView view;
    view.resize(640, 360);
    primeFaceView(view, 2, FaceView::NameplateMode);
    // Face type 2 with id 200 gives the broadcast nameplate, which the steps below expect to
    // outlive a change of mode but not one of level.
    view.updateFacePositions(report(2, {box(200, 1000, 7000, 2500, 9000)}), FaceView::LevelSmall,
                             FaceView::NameplateMode);
    QCOMPARE(view.findChildren<NameplateItem*>(QStringLiteral("nameplate")).size(), 1);

    // Switching to scan boxes keeps the broadcast nameplate.
    view.updateFacePositions(report(2, {box(200, 1000, 7000, 2500, 9000)}), FaceView::LevelSmall,
                             FaceView::ScanMode);
    QCOMPARE(view.faceItems().size(), 1);
    QCOMPARE(view.faceItems().first()->objectName(), QStringLiteral("nameplate"));
    // With no clear timer running, the nameplate that was kept is not removed three seconds later.
    QVERIFY(!view.isClearTimerRunning());

    // A level change takes every marker, the broadcast one too.
    view.updateFacePositions(report(2, {box(200, 1000, 7000, 2500, 9000)}), FaceView::LevelMain,
                             FaceView::ScanMode);
    // The level changes again, so this report too is used up recording it. Repeating LevelMain
    // here would let the report draw its face, and the list would not become empty.
    view.updateFacePositions(report(2, {box(200, 1000, 7000, 2500, 9000)}), FaceView::LevelFull,
                             FaceView::ScanMode);
    QTRY_VERIFY(view.faceItems().isEmpty());
}

void TestFaceView::nameCardSizeFollowsTheFace_data()
{
    QTest::addColumn<int>("faceWidth");
    QTest::addColumn<QSize>("cardSize");

    QTest::newRow("wide face") << 301 << QSize(334, 156);
    // 121 and 120 lie on either side of a size limit: one pixel less of face width selects the
    // smallest card.
    QTest::newRow("middle face") << 121 << QSize(248, 120);
    QTest::newRow("narrow face") << 120 << QSize(182, 90);
}

void TestFaceView::nameCardSizeFollowsTheFace()
{
    QFETCH(int, faceWidth);
    QFETCH(QSize, cardSize);

    // The parent is declared before the card so that it is destroyed after it. The other way
    // round, the parent would delete a child that lives on the stack.
    QWidget parent;
    TitleView card(&parent);
    const QRect face(400, 300, faceWidth, 200);
    card.updatePos(face);
    QCOMPARE(card.size(), cardSize);
    // The card is centred over the face with a 10 px gap. A 301 px face gets a 334 px card at x =
    // 400 + (-33) / 2 = 384, as integer division drops the half, and at y = 300 - 156 - 10 = 134.
    QCOMPARE(card.pos(), QPoint(400 + (faceWidth - cardSize.width()) / 2, 300 - cardSize.height() - 10));
}

void TestFaceView::broadcastNameplateSitsBottomLeft()
{
    QWidget tile;
    tile.resize(1000, 500);
    NameplateItem nameplate(true, &tile);
    // A broadcast nameplate at the main level is drawn one size up.
    nameplate.updateFace(box(200, 0, 0, 100, 100), FaceView::LevelMain);
    QCOMPARE(nameplate.size(), QSize(196, 76));
    QCOMPARE(nameplate.textWidth(), 196 - 24);
    // The place comes from the tile and not from the face box: the lower edge is at 88% of the
    // height, 440 px, so the top is at 440 - 76 = 364.
    QCOMPARE(nameplate.pos(), QPoint(200, int(500 * 0.88 - 76)));

    NameplateItem under(false, &tile);
    under.setVideoWidth(1000);
    under.setVideoHeight(500);
    under.updateFace(box(3, 1000, 1000, 2000, 3000), FaceView::LevelSmall);
    QCOMPARE(under.size(), QSize(120, 46));
    // An ordinary nameplate hangs below its face. The box starts at x = 100 and its last row is
    // 150 - 1 = 149, and the plate is 20 px under that, aligned with the left edge instead of
    // centred.
    QCOMPARE(under.pos(), QPoint(100, 149 + 20));
}

void TestFaceView::namesArePlainText()
{
    const QString markup = QStringLiteral("<b>Eve</b>");
    QWidget tile;
    tile.resize(1000, 500);
    NameplateItem nameplate(false, &tile);
    nameplate.updateFace(box(3, 1000, 1000, 5000, 5000), FaceView::LevelFull);
    nameplate.updateFaceInfo(identity(3, markup, markup));
    // The format has to be checked as well as the text: QLabel::text() returns the markup
    // unchanged even when the label renders it as rich text.
    QCOMPARE(nameplate.nameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(nameplate.enterpriseLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(nameplate.nameLabel()->text(), markup);

    TitleView card(&tile);
    card.updatePos(QRect(0, 200, 400, 200));
    card.updateFaceInfo(identity(3, markup, markup));
    // Goes through every label of the card, so one added later is covered without changing this
    // test.
    for (QLabel* label : card.findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(card.nameLabel()->text(), markup);
}

void TestFaceView::tilesTakeOnlyTheirOwnFaces_data()
{
    QTest::addColumn<int>("faceType");
    QTest::addColumn<bool>("detecting");
    QTest::addColumn<bool>("localRecord");
    QTest::addColumn<QString>("tileSource");
    QTest::addColumn<int>("videoState");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("forwarded");

    // Type 0 needs detection to be on, whereas type 2 in the nameplate row passes without it.
    QTest::newRow("detection off, type 0") << 0 << false << false << "301@t" << 5 << false << false;
    QTest::newRow("detection on, own participant") << 0 << true << false << "301@t" << 5 << false << true;
    QTest::newRow("nameplate without detection") << 2 << false << false << "301@t" << 5 << false << true;
    QTest::newRow("another participant") << 0 << true << false << "302@t" << 5 << false << false;
    // A local record is matched by its flag and not by its source: it carries 301@t, yet the
    // preview tile takes it and the tile of 301@t in the next row does not.
    QTest::newRow("local record, preview tile")
        << 0 << true << true << "LocalPreviewID" << 5 << false << true;
    QTest::newRow("local record, remote tile") << 0 << true << true << "301@t" << 5 << false << false;
    QTest::newRow("remote record, preview tile")
        << 0 << true << false << "LocalPreviewID" << 5 << false << false;
    QTest::newRow("content tile") << 2 << true << false << "301@t" << 5 << true << false;
    // The source matches in this row and the next, so only the video state keeps the report out:
    // the forwarded rows use 5, these use 1 and 2.
    QTest::newRow("video muted") << 2 << true << false << "301@t" << 1 << false << false;
    QTest::newRow("video requested") << 0 << true << false << "301@t" << 2 << false << false;
}

void TestFaceView::tilesTakeOnlyTheirOwnFaces()
{
    QFETCH(int, faceType);
    QFETCH(bool, detecting);
    QFETCH(bool, localRecord);
    QFETCH(QString, tileSource);
    QFETCH(int, videoState);
    QFETCH(bool, content);
    QFETCH(bool, forwarded);

    AIFaceManager* faces = AIFaceManager::instance();
    faces->onCanUseFaceRecognition(true, QString());
    faces->lfdChecked(detecting);
    // Makes sure the switch really has the row's value; otherwise a tile could refuse the report
    // for the wrong reason.
    QCOMPARE(faces->isDetectingFace(), detecting);

    QWidget window;
    window.resize(640, 360);
    // The cell comes after its window so that it is destroyed first.
    VideoCell cell(&window, false);
    const QByteArray source = tileSource.toUtf8();
    // The preview tile's call URI is the user's: never a remote record's.
    cell.setVideoInfo(faceStream(source.constData(),
                                 tileSource == QLatin1String("LocalPreviewID") ? "100@t" : source.constData(),
                                 videoState, content));
    cell.setVideoGeometry(QRect(0, 0, 640, 360));
    window.show();

    cell.updateFacePositions(report(faceType, {box(1, 0, 0, 5000, 5000)}, localRecord, "301@t"),
                             FaceView::LevelSmall, FaceView::ScanMode);
    // One report is enough here, because the question is whether the tile made a face view and not
    // whether that view has drawn markers.
    QCOMPARE(cell.hasFaceView(), forwarded);
    if (forwarded) {
        QVERIFY(!cell.faceView()->isHidden());
        // Boxes are scaled to the size of the face view, so it has to cover the overlay exactly
        // for marks to land on the picture.
        QCOMPARE(cell.faceView()->size(), cell.overlay()->size());
    }
    // The manager is shared by the whole process, so detection is switched off again for whatever
    // runs next.
    faces->lfdChecked(false);
}

ZK_TEST_MAIN(TestFaceView)
#include "tst_faceview.moc"
