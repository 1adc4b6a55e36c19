/*
 * Drives the drawing layer with mouse events and tool actions, then reads back the requests that
 * reach a fake SDK, the lines the layer still shows and the pixels it paints. The fake is
 * installed once and shared by the tests, so init() empties its request log before each of them.
 * _drag() makes a press, a move and a release, which become one request when a drawing tool is in
 * hand, and _sent() unpacks the recorded requests into maps read by key. Points go out in
 * thousandths of the layer's size, while drags and pictures use the layer's own pixels.
 */
#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

namespace {
// Request numbers under which the fake files the SDK calls; the tests count calls by them.
constexpr int kCleanAnnotation = 116;
constexpr int kSendAnnotationLine = 117;
} // namespace

// The drawing layer over someone else's content: its place over the picture,
// the strokes it sends and shows for a second.
class TestAnnotationLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void geometryFitsTheContent_data();
    void geometryFitsTheContent();
    void strokesGoOutAndFade();
    void eraserIsSentNotDrawn();
    void zeroSizeStillSends();
    void penScaleThinsTheStroke();
    void mouseToolAndRightButtonDrawNothing();
    void cleanAsksTheSdk();

private:
    // Takes positions in the layer's own coordinates, not the tile's.
    void _drag(Annotation& layer, Qt::MouseButton button, const QPoint& from, const QPoint& to);
    QList<QVariantMap> _sent() const;

    // The SDK adaptor keeps a pointer to this object across all tests, so it belongs to the test
    // object and not to a single test.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestAnnotationLayer::initTestCase()
{
    // The fake has to be in place before init() so that the adaptor starts up against it; init()
    // answers 0 on success.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestAnnotationLayer::init()
{
    // Qt Test runs this before every test function and data row. Without it a check such as "one
    // line sent" would also count the strokes of earlier tests.
    m_sdk.clearRequests();
}

QList<QVariantMap> TestAnnotationLayer::_sent() const
{
    QList<QVariantMap> lines;
    // The stroke is the first argument of the request. A request without arguments would still add
    // an empty map, so the size of the list is the number of requests.
    for (const auto& request : m_sdk.requests(kSendAnnotationLine))
        lines << request.arguments.value(0).toMap();
    return lines;
}

void TestAnnotationLayer::_drag(Annotation& layer, Qt::MouseButton button, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(&layer, button, Qt::NoModifier, from);
    // The move is built by hand to carry the held button in its buttons state, with no button as
    // its cause, as in a real drag. Its place is the middle of the drag: (100, 100) to (640, 360)
    // gives (370, 230), a value the tests below rely on.
    QMouseEvent move(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(&layer, &move);
    QTest::mouseRelease(&layer, button, Qt::NoModifier, to);
}

void TestAnnotationLayer::geometryFitsTheContent_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("layer");
    // The content's ratio is 1920 / 800 = 2.4, wider than the cell, so the width is filled: 1280 /
    // 2.4 = 533.3 gives a height of 533, and the 187 rows left over put the top at 93, the half
    // row dropped.
    QTest::newRow("wide") << QSize(1280, 720) << QSize(1920, 800) << QRect(0, 93, 1280, 533);
    // Narrower than the cell, so the height is filled: 720 * 4 / 3 = 960, and (1280 - 960) / 2 =
    // 160 on each side.
    QTest::newRow("four by three") << QSize(1280, 720) << QSize(1440, 1080) << QRect(160, 0, 960, 720);
    QTest::newRow("exactly 16:9") << QSize(960, 540) << QSize(1920, 1080) << QRect(0, 0, 960, 540);
    // A content without a size (0 by 0, no ratio) is laid over the whole cell.
    QTest::newRow("no content size") << QSize(1280, 720) << QSize(0, 0) << QRect(0, 0, 1280, 720);
    QTest::newRow("no cell size") << QSize(0, 0) << QSize(1920, 1080) << QRect(0, 0, 0, 0);
}

void TestAnnotationLayer::geometryFitsTheContent()
{
    QFETCH(QSize, cell);
    QFETCH(QSize, content);
    QFETCH(QRect, layer);
    // Declared before the layer, so that it outlives the layer that is built on it.
    QWidget tile;
    Annotation annotation(nullptr, false, &tile, QPoint());
    annotation.setContentGeometry(cell, content);
    QCOMPARE(annotation.geometry(), layer);
}

void TestAnnotationLayer::strokesGoOutAndFade()
{
    Annotation_ToolBar bar;
    QWidget tile;
    tile.resize(1280, 720);
    // The layer is given the tool bar here, which is why the signals emitted from the bar further
    // down change its tool and colour.
    Annotation layer(&bar, false, &tile, QPoint());
    layer.setContentGeometry(tile.size(), QSize(1280, 720));
    QString source = QStringLiteral("content-uri");
    layer.setVideoCellContentInfo(source, true, false);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));

    _drag(layer, Qt::LeftButton, QPoint(100, 100), QPoint(640, 360));
    // The move and the release both add points, yet the stroke goes out once, when it is finished.
    QCOMPARE(_sent().size(), 1);
    const QVariantMap line = _sent().first();
    // Width 3 and this red are what a new tool bar stands for. The colour is sent with two more
    // digits than the "#ff6666" used for painting.
    QCOMPARE(line.value("width").toInt(), 3);
    QCOMPARE(line.value("colour").toByteArray(), QByteArrayLiteral("#ff6666ff"));
    QCOMPARE(line.value("sourceId").toByteArray(), QByteArrayLiteral("content-uri"));
    QVERIFY(line.value("isEnd").toBool());
    // A flat list in which x and y alternate, so the last two entries are the last point.
    const QVariantList points = line.value("points").toList();
    // 640 of 1280 and 360 of 720, in single precision.
    QCOMPARE(points.mid(points.size() - 2), QVariantList({500, 499}));
    // A press adds no point: the stroke begins at the first move, the
    // middle of the drag (370 of 1280 and 230 of 720), and has two points.
    QCOMPARE(points, QVariantList({289, 319, 500, 499}));
    QCOMPARE(layer.shownLines().size(), 1);

    // Shown red on the layer, then gone about a second later.
    QImage picture(layer.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Has to come before the wait below, since the stroke is only there to be painted for about a
    // second.
    layer.render(&picture);
    QCOMPARE(picture.pixelColor(370, 230).rgb(), QColor(QStringLiteral("#ff6666")).rgb());
    // Nothing is drawn between the press and the first move.
    QVERIFY(picture.pixelColor(200, 148).rgb() != QColor(QStringLiteral("#ff6666")).rgb());
    // The limit is far above the second the stroke lasts, to leave room for a slow machine; the
    // check ends as soon as the line is gone.
    QTRY_VERIFY_WITH_TIMEOUT(layer.shownLines().isEmpty(), 5000);

    // A highlighter stroke in blue, as the tool bar reports them.
    emit bar.sigAnnotationAction(AnnotationHighlighter);
    emit bar.sigAnnotationColor(AnnotationBlue);
    _drag(layer, Qt::LeftButton, QPoint(10, 10), QPoint(20, 20));
    QCOMPARE(_sent().last().value("width").toInt(), 18);
    QCOMPARE(_sent().last().value("colour").toByteArray(), QByteArrayLiteral("#2081bfff"));
}

void TestAnnotationLayer::eraserIsSentNotDrawn()
{
    QWidget tile;
    Annotation layer(nullptr, false, &tile, QPoint());
    layer.setContentGeometry(QSize(1000, 1000), QSize(1000, 1000));
    // Without a tool bar the tool is set by calling the slot directly.
    layer.recvAction(AnnotationEraser);
    _drag(layer, Qt::LeftButton, QPoint(100, 100), QPoint(400, 400));
    QCOMPARE(_sent().size(), 1);
    // The eraser has its own width and an all-zero colour, so receivers can tell it from a pencil
    // stroke.
    QCOMPARE(_sent().first().value("width").toInt(), 30);
    QCOMPARE(_sent().first().value("colour").toByteArray(), QByteArrayLiteral("#00000000"));
    // The stroke is kept among the shown lines like any other; it is the painting that leaves it
    // out.
    QCOMPARE(layer.shownLines().size(), 1);
    QImage picture(layer.size(), QImage::Format_ARGB32);
    // White, so that a mark left by the eraser would differ from the background. The pixel
    // compared below, (250, 250), is the middle of the drag and so the place where the stroke
    // begins.
    picture.fill(Qt::white);
    layer.render(&picture);
    // The stroke's place looks like a place far from it.
    QCOMPARE(picture.pixelColor(250, 250), picture.pixelColor(900, 900));
}

void TestAnnotationLayer::zeroSizeStillSends()
{
    QWidget tile;
    Annotation layer(nullptr, false, &tile, QPoint());
    layer.setFixedSize(0, 0);
    // Press and release without a move between them: the only point of the stroke is the one the
    // release adds.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&layer, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&layer, &release);
    // A released stroke always goes out; its point, with no size to scale
    // against, stays at the origin.
    QCOMPARE(_sent().size(), 1);
    QCOMPARE(_sent().first().value("points").toList(), QVariantList({0, 0}));
}

void TestAnnotationLayer::penScaleThinsTheStroke()
{
    QWidget tile;
    Annotation layer(nullptr, false, &tile, QPoint());
    // The layer is half as wide as the content, 960 against 1920, so the scale is 1920 / 960 = 2
    // and pens are divided by it: 3 becomes 1.5 and 18 becomes 9.
    layer.setRect(QRect(0, 0, 960, 540), QRect(0, 0, 1920, 1080));
    QCOMPARE(layer.penScale(), 2.0f);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    ZkUI::UILine pencil;
    pencil.type = AnnotationPencil;
    pencil.width = 3;
    pencil.color = QStringLiteral("#ff6666");
    pencil.points = {QPoint(1, 1)};
    QVERIFY(layer.preparePainter(painter, pencil));
    QCOMPARE(painter.pen().widthF(), 1.5);
    pencil.type = AnnotationHighlighter;
    pencil.width = 18;
    QVERIFY(layer.preparePainter(painter, pencil));
    QCOMPARE(painter.pen().widthF(), 9.0);
    // Source replaces the pixels below instead of blending with them, so a translucent stroke does
    // not get darker where it crosses itself.
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_Source);
}

void TestAnnotationLayer::mouseToolAndRightButtonDrawNothing()
{
    QWidget tile;
    Annotation layer(nullptr, false, &tile, QPoint());
    layer.setContentGeometry(QSize(640, 360), QSize(1280, 720));
    // The right button is tried while a drawing tool is still in hand, so it is the button alone
    // that keeps the stroke away; the second drag then tests the tool with the left button.
    _drag(layer, Qt::RightButton, QPoint(10, 10), QPoint(200, 200));
    layer.recvAction(AnnotationMouse);
    _drag(layer, Qt::LeftButton, QPoint(10, 10), QPoint(200, 200));
    QCOMPARE(_sent().size(), 0);
    QVERIFY(layer.shownLines().isEmpty());
}

void TestAnnotationLayer::cleanAsksTheSdk()
{
    QWidget tile;
    Annotation layer(nullptr, false, &tile, QPoint());
    QSignalSpy actions(&layer, &Annotation::sigAnnotationRecvContentAction);
    // Cleaning goes straight to the SDK and is not passed on as a signal, while saving, below, is
    // left to whoever listens to the signal.
    layer.recvAction(AnnotationCleanAll);
    QCOMPARE(m_sdk.requests(kCleanAnnotation).size(), 1);
    QCOMPARE(actions.count(), 0);
    layer.recvAction(AnnotationSave);
    QCOMPARE(actions.count(), 1);
}

QTEST_MAIN(TestAnnotationLayer)
#include "tst_annotationlayer.moc"
