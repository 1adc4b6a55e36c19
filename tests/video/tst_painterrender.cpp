/*
 * Tests how tiles are drawn without OpenGL, from the arithmetic up to the pixels on the screen.
 * The fake SDK holds frames by source; a YUVDisplayLabel pulls one, by hand or through the shared
 * ZkRenderTick, and paints it letterboxed. In a VideoCell the overlays are kept as a picture and
 * blended over each frame. Some tests grab a label that was never shown, others show a window and
 * read the screen back. The renderer choice is shared by the whole process and init() leaves it
 * alone, so tests that force it reset it at their end.
 */
#include "VideoTestFrames.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "video/AudioNameView.h"
#include "video/VideoCell.h"
#include "video/YUVDisplayLabel.h"
#include "video/FaceView.h"
#include "video/ZkBlueRectWidget.h"
#include "video/ZkI420Picture.h"
#include "video/ZkOverlayPicture.h"
#include "video/ZkRenderSupport.h"
#include "video/ZkRenderTick.h"
#include "video/ZkTilePaintRoads.h"
#include "video/ZkVideoCoverProxyWidget.h"
#include "video/ZkVideoGeometry.h"
#include "video/ZkVideoRenderWidget.h"

#include <QOpenGLContext>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using VideoTest::FrameSdk;

namespace {
// A tile as the meeting window shows a speaking participant: name strip with
// its microphone mark and volume, the speaker's frame.
void describeSpeaker(VideoCell& cell, const char* name, const char* source = "301@t")
{
    // The source fills both ids. It has to be the name under which the test gave the fake its
    // frame, or the tile finds nothing to pull.
    KorvSDK::ZkVideoStreamInfo info;
    info.callUri = KorvSDK::ZkString(source);
    info.dataSourceId = KorvSDK::ZkString(source);
    info.displayName = KorvSDK::ZkString(name);
    info.videoState = 5;
    info.isAudioMute = false;
    info.isActiveSpeaker = true;
    info.layoutWidth = 1;
    info.layoutHeight = 1;
    cell.setVideoInfo(info);
    cell.setAudioNameViewVisible(true);
    cell.setFocusActiveSpeaker(true);
    cell.updateVolume(60);
}

// Counts the paint events of a widget and of everything in it.
class PaintCounter : public QObject
{
public:
    // Takes in the widgets that exist at the time of the call, at any depth; children made later
    // are not counted. Watching a widget twice does not count it twice, because Qt keeps a filter
    // object installed once per watched object.
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    // One entry for each paint event, in the order they came: the object name or, without one, the
    // class name. Tests clear it to start a new count.
    QStringList painted;

protected:
    // Notes the event and lets it through, since the base class returns false. The widgets paint
    // as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted << (watched->objectName().isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                                         : watched->objectName());
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

class TestPainterRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void geometry_data();
    void geometry();
    void pictures_data();
    void pictures();
    void pullsOnlyWhileVisible();
    void keepsItsOwnCopyOfThePulledFrame();
    void resizedAfterThePullStillLetterboxes();
    void barsFollowThePictureOnScreen();
    void tileWithOverlaysTakesTheDirectRoad();
    void framesLeaveTheOverlaysUnpainted();
    void overlayPictureFollowsItsWidgets();
    void partOfThePictureMatchesTheWhole_data();
    void partOfThePictureMatchesTheWhole();
    void rendererChoiceFollowsOpenGL();
    void tileForAnotherStreamDropsTheOldPicture_data();
    void tileForAnotherStreamDropsTheOldPicture();

private:
    // The adaptor is pointed at this object for the whole run, so it is emptied between tests and
    // not replaced.
    FrameSdk m_sdk;
};

void TestPainterRender::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestPainterRender::init()
{
    // Runs before each test and each row, so a frame set by one is not found by the next.
    m_sdk.sources.clear();
    m_sdk.pulls = 0;
}

void TestPainterRender::geometry_data()
{
    // The extents are the shares of the viewport's width and height that the picture fills, from 0
    // to 1. The aspect column holds the two factors of the pixel shape.
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("aspect");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QSizeF>("extents");

    // Turned, the frame is 360 wide and 640 high. In a square it takes the full height and 360 /
    // 640 = 0.5625 of the width.
    QTest::newRow("quarter turn in a square") << QSize(640, 360) << 1 << QSize(1, 1) << QSize(400, 400)
                                              << QSizeF(0.5625, 1);
    QTest::newRow("wide in a square") << QSize(1280, 720) << 0 << QSize(1, 1) << QSize(400, 400)
                                      << QSizeF(1, 0.5625);
    // 640 / 480 times 4 / 3 is 1.778, the same as 1600 / 900, so there are no bars.
    QTest::newRow("4:3 pixels drawn 16:9") << QSize(640, 480) << 0 << QSize(4, 3) << QSize(1600, 900)
                                           << QSizeF(1, 1);
    QTest::newRow("rotation out of range is none") << QSize(1280, 720) << 9 << QSize(1, 1) << QSize(400, 400)
                                                   << QSizeF(1, 0.5625);
    QTest::newRow("zero factors count as 1") << QSize(1280, 720) << 0 << QSize(0, 0) << QSize(400, 400)
                                             << QSizeF(1, 0.5625);
    // The factor -3 would make the aspect negative. The half turn does not exchange the sides, so
    // the result is that of the unturned frame.
    QTest::newRow("negative factor counts as 1") << QSize(1280, 720) << 2 << QSize(-3, 1) << QSize(400, 400)
                                                 << QSizeF(1, 0.5625);
    // Zero sides have to give a picture of no extent and not the result of a division by zero.
    QTest::newRow("no sides, no picture") << QSize(0, 0) << 0 << QSize(1, 1) << QSize(400, 400) << QSizeF(0, 0);
}

void TestPainterRender::geometry()
{
    QFETCH(QSize, frame);
    QFETCH(int, rotation);
    QFETCH(QSize, aspect);
    QFETCH(QSize, viewport);
    QFETCH(QSizeF, extents);

    const double display = ZkVideoGeometry::displayAspect(frame.width(), frame.height(), rotation, aspect.width(),
                                                          aspect.height());
    const QSizeF got = ZkVideoGeometry::extents(display, viewport.width(), viewport.height());
    // The extents are quotients of doubles, so they are compared within 0.001; 0.5625 and 1 are
    // far enough apart for that.
    QVERIFY2(qAbs(got.width() - extents.width()) < 1e-3 && qAbs(got.height() - extents.height()) < 1e-3,
             qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
}

void TestPainterRender::pictures_data()
{
    VideoTest::addPictureRows();
}

void TestPainterRender::pictures()
{
    QFETCH(int, rotation);
    QFETCH(bool, mirror);
    QFETCH(int, aspectNum);
    QFETCH(int, aspectDen);

    // A frame smaller than its picture is turned before it is scaled, a
    // larger one after.
    for (const QSize frame : {QSize(64, 36), QSize(640, 360)}) {
        // Both frames have the same shape and so the same rectangle; only the order of turning and
        // scaling differs.
        m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, frame.width(), frame.height(), rotation,
                       mirror, aspectNum, aspectDen);
        YUVDisplayLabel label;
        label.resize(320, 240);
        label.setVideoInfo(QStringLiteral("cam"), false, frame.width(), frame.height());
        // The label is never shown, so the shared tick does not serve it and the frame has to be
        // pulled by hand.
        label.pullFrame();

        // This rectangle comes from the label itself, so its shape is checked against the geometry
        // before it is used to judge the pixels. The tolerance of 0.05 leaves room for sides
        // rounded to whole pixels.
        const QRect picture = label.pictureRect();
        const double aspect =
            ZkVideoGeometry::displayAspect(frame.width(), frame.height(), rotation, aspectNum, aspectDen);
        // Letterboxed, never stretched: the picture keeps its aspect.
        QVERIFY(qAbs(double(picture.width()) / picture.height() - aspect) < 0.05);
        QVERIFY(picture.width() == 320 || picture.height() == 240);
        const QImage image = label.grab().toImage();
        const QString problems = VideoTest::checkPicture(image, picture, rotation, mirror);
        // The message names the frame's size because both sizes run within the same row.
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1x%2: ").arg(frame.width()).arg(frame.height()) +
                                                problems));
    }
}

void TestPainterRender::pullsOnlyWhileVisible()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    ZkRenderTick* tick = ZkRenderTick::instance();
    YUVDisplayLabel first;
    YUVDisplayLabel second;
    first.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    second.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    // Having a source is not enough; a label is served from the moment it is shown.
    QVERIFY(!tick->isServing(&first));

    first.show();
    second.show();
    QVERIFY(tick->isActive());
    // Ticked by hand, with no turn of the event loop since the labels were shown. The timer cannot
    // add a pull of its own, so the counts can be compared exactly.
    tick->tick();
    QCOMPARE(first.pulledFrames(), 1);
    QCOMPARE(second.pulledFrames(), 1);

    second.hide();
    tick->tick();
    QCOMPARE(first.pulledFrames(), 2);
    // The hidden label stays at 1 although it still has its source.
    QCOMPARE(second.pulledFrames(), 1);

    // The shared timer really ticks every 40 ms.
    QTRY_VERIFY_WITH_TIMEOUT(first.pulledFrames() >= 4, 2000);
    first.hide();
    // The last label to go stops the timer.
    QVERIFY(!tick->isActive());
}

void TestPainterRender::keepsItsOwnCopyOfThePulledFrame()
{
    // Another tile pulling the same source may leave the SDK's buffer replaced.
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    YUVDisplayLabel label;
    label.resize(64, 36);
    label.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    label.pullFrame();
    // The buffer is overwritten between the pull and the first paint. A label that had kept a
    // pointer into it would now paint zeros.
    m_sdk.sources[FrameSdk::key(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420)].pixels.fill('\0');

    const QString problems = VideoTest::checkPicture(label.grab().toImage(), label.pictureRect(), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPainterRender::resizedAfterThePullStillLetterboxes()
{
    // The picture is made at the size of the pull; a resize before the next
    // frame must not leave it cut or stretched.
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36, 1, true);
    YUVDisplayLabel label;
    label.resize(320, 240);
    label.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    label.pullFrame();
    // No pull follows, so the picture on hand has to serve the new size. With aspect 0.5625 it was
    // 135 x 240 and is now about 169 x 300.
    label.resize(200, 300);
    const QRect picture = label.pictureRect();
    QVERIFY(qAbs(double(picture.width()) / picture.height() - 36.0 / 64.0) < 0.05);
    const QString problems = VideoTest::checkPicture(label.grab().toImage(), picture, 1, true);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPainterRender::barsFollowThePictureOnScreen()
{
    // Frames are converted into the window's pixels, and while the picture
    // keeps its place only it is repainted: a picture of another aspect must
    // still leave black bars, not the last frame, in the window itself.
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 48);
    // The window is 16:9. A 64 x 36 frame fills it, while a 64 x 48 frame leaves bars left and
    // right.
    QWidget window;
    window.resize(320, 180);
    auto* label = new YUVDisplayLabel(&window);
    label->setGeometry(window.rect());
    label->setVideoInfo(QStringLiteral("cam"), false, 64, 48);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The shared tick pulls as well; a few frames painted, whoever pulled them.
    const auto screenAfterFrames = [&](int frames) {
        // Pulls one frame itself and leaves the others to the tick, which runs while qWait turns
        // the event loop. It gives up after 100 waits of 20 ms, about 2 seconds, and then returns
        // a null image that the callers check for.
        const int wanted = label->paintedFrames() + frames;
        label->pullFrame();
        for (int wait = 0; wait < 100 && label->paintedFrames() < wanted; ++wait)
            QTest::qWait(20);
        // The window is read from the screen and not grabbed as a widget: a grab would paint
        // everything anew and hide what a partial repaint left behind.
        return label->paintedFrames() >= wanted
            ? window.windowHandle()->screen()->grabWindow(window.winId()).toImage()
            : QImage();
    };

    QImage screen = screenAfterFrames(3);
    QVERIFY(!screen.isNull());
    // 180 * 64 / 48 = 240 wide, which leaves 80, or 40 on each side.
    QCOMPARE(label->pictureRect(), QRect(40, 0, 240, 180));
    QString problems = VideoTest::checkPicture(screen, label->pictureRect(), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // Wider: it covers the former bars.
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    screen = screenAfterFrames(2);
    QVERIFY(!screen.isNull());
    QCOMPARE(label->pictureRect(), QRect(0, 0, 320, 180));
    problems = VideoTest::checkPicture(screen, label->pictureRect(), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // Narrower again: the bars are black once more on both sides.
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 48);
    screen = screenAfterFrames(2);
    QVERIFY(!screen.isNull());
    problems = VideoTest::checkPicture(screen, label->pictureRect(), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // The bars cover x 0 to 39 and 280 to 319. One point is in the left bar, the others near the
    // top and the bottom of the right one, where the wider picture was a moment ago.
    for (const QPoint& bar : {QPoint(5, 90), QPoint(314, 10), QPoint(314, 170)})
        QVERIFY2(VideoTest::near(screen.pixelColor(bar), Qt::black), qPrintable(screen.pixelColor(bar).name()));
}

void TestPainterRender::tileWithOverlaysTakesTheDirectRoad()
{
    // A tile as the meeting window shows it: name strip with its microphone
    // mark and the speaker's frame over the picture. Its frames still go
    // straight into the window's pixels, and the strip stays drawn over them.
    ZkRenderSupport::forceOpenGL(false);
    m_sdk.setFrame(QStringLiteral("301@t"), KorvSDK::ZkVideoFormatI420, 64, 36);
    QWidget window;
    window.resize(660, 380);
    // Declared after its parent window, so it is destroyed first and the window does not delete an
    // object on the stack.
    VideoCell cell(&window, false);
    cell.setGeometry(10, 10, 640, 360);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    describeSpeaker(cell, "Alice");
    auto* label = qobject_cast<YUVDisplayLabel*>(cell.renderWidget()->rendererWidget());
    QVERIFY(label);
    // Lets the first paints pass, so that they do not count in the differences taken below.
    QTRY_VERIFY(label->paintedFrames() >= 2);

    // The counters belong to the process and go on from earlier tests, so the test works with
    // differences.
    const int directBefore = ZkTilePaintRoads::direct();
    const int drawnBefore = ZkTilePaintRoads::drawn();
    const int paintedBefore = label->paintedFrames();
    for (int frame = 0; frame < 5; ++frame) {
        label->pullFrame();
        // Turns the event loop so that each pulled frame can be painted; pulls without a pause
        // could merge into one paint event.
        QTest::qWait(30);
    }
    QTRY_VERIFY(label->paintedFrames() >= paintedBefore + 5);
    // Something above repaints a small part of the tile, at odd places.
    const int partialBefore = label->paintedFrames();
    // Odd edges matter because in I420 two columns and two rows share one chroma sample. The part
    // therefore starts in the middle of a shared block.
    label->update(QRect(101, 51, 33, 17));
    QTRY_VERIFY(label->paintedFrames() > partialBefore);
    QCOMPARE(ZkTilePaintRoads::drawn() - drawnBefore, 0);
    // Each paint since the start went the direct way, the partial one included. The event loop
    // does not turn between these lines, so the counts cannot move apart.
    QCOMPARE(ZkTilePaintRoads::direct() - directBefore, label->paintedFrames() - paintedBefore);

    const QImage screen = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    // The screen image has the window's coordinates and the label's rectangle those of the tile,
    // so the tile is cut out first.
    const QString problems = VideoTest::checkPicture(screen.copy(cell.geometry()), label->pictureRect(), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // The strip's dark background is still blended over the picture's bottom
    // left quarter.
    const QRect strip = cell.audioNameView()->geometry().translated(cell.pos());
    // Both points are in the same row, one 2 pixels inside the strip's right end and one 20 beyond
    // it. Over the same colour, the one under the strip has to be darker.
    const QColor under = screen.pixelColor(strip.right() - 2, strip.center().y());
    const QColor beside = screen.pixelColor(strip.right() + 20, strip.center().y());
    QVERIFY2(under.value() < beside.value(), qPrintable(under.name() + QLatin1Char(' ') + beside.name()));
    ZkRenderSupport::reset();
}

void TestPainterRender::framesLeaveTheOverlaysUnpainted()
{
    // A frame repaints the picture alone: the name strip, its microphone
    // mark, the speaker's frame and the layer holding them are blended in by
    // the renderer and paint only when they change, yet show over every frame.
    ZkRenderSupport::forceOpenGL(false);
    m_sdk.setFrame(QStringLiteral("301@t"), KorvSDK::ZkVideoFormatI420, 64, 36);
    QWidget window;
    window.resize(660, 380);
    VideoCell cell(&window, false);
    cell.setGeometry(10, 10, 640, 360);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    describeSpeaker(cell, "Alice");
    auto* label = qobject_cast<YUVDisplayLabel*>(cell.renderWidget()->rendererWidget());
    QVERIFY(label);
    QTRY_VERIFY(label->paintedFrames() >= 2);
    QVERIFY(cell.overlayPicture()->isActive());

    PaintCounter counter;
    counter.watch(&cell);
    // Paints still waiting from the setup are let through and then forgotten, so that the list
    // starts with the frames below.
    QTest::qWait(100);
    counter.painted.clear();
    for (int frame = 0; frame < 8; ++frame) {
        const int paintedBefore = label->paintedFrames();
        label->pullFrame();
        // Waiting for each frame's paint keeps the eight pulls from merging into fewer paint
        // events.
        QTRY_VERIFY(label->paintedFrames() > paintedBefore);
    }
    // The pattern drops the entries that are exactly YUVDisplayLabel. Whatever is left is an
    // overlay or container that painted because of a frame.
    const QStringList painted = counter.painted.filter(QRegularExpression(QStringLiteral("^(?!YUVDisplayLabel$)")));
    QVERIFY2(painted.isEmpty(), qPrintable(painted.join(QLatin1Char(' '))));

    const auto screen = [&window]() {
        return window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    };
    QImage shown = screen();
    const QString problems = VideoTest::checkPicture(shown.copy(cell.geometry()), label->pictureRect(), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // Worked out anew at each use, because the strip changes its width with the name.
    const auto stripRect = [&cell]() { return cell.audioNameView()->geometry().translated(cell.pos()); };
    // The strip's dark background in its left margin (clear of the speaker's
    // frame), against the picture just above it.
    const auto stripDarkened = [&stripRect](const QImage& image) {
        // Two points in the same column, one in the strip and one 6 pixels above it. The
        // difference must exceed 20, so that small deviations in colour do not pass for the dark
        // background.
        const QRect strip = stripRect();
        const QColor under = image.pixelColor(strip.left() + 5, strip.center().y());
        const QColor above = image.pixelColor(strip.left() + 5, strip.top() - 6);
        return under.value() + 20 < above.value();
    };
    QVERIFY(stripDarkened(shown));
    // The middle of the tile's top side, one pixel down: (330, 11) in the window, on the line of
    // the speaker's frame.
    const QPoint frameEdge = cell.geometry().topLeft() + QPoint(320, 1);
    QVERIFY2(VideoTest::near(shown.pixelColor(frameEdge), QColor(35, 148, 220)),
             qPrintable(shown.pixelColor(frameEdge).name()));

    // A change shows at once, painting the strip once into the picture.
    const QRect named = stripRect().united(stripRect().translated(stripRect().width(), 0));
    const QImage stripBefore = shown.copy(named);
    cell.setCellName(QStringLiteral("Bartholomew"));
    QTRY_VERIFY(screen().copy(named) != stripBefore);
    // The list was last cleared before the frames, which added none of these, so this entry comes
    // from the change of name.
    QVERIFY(counter.painted.contains(QStringLiteral("lb_name")));
    QVERIFY(stripDarkened(screen()));

    // Speaker's frame off: gone from the screen without a trace.
    cell.setFocusActiveSpeaker(false);
    QTRY_VERIFY(!VideoTest::near(screen().pixelColor(frameEdge), QColor(35, 148, 220)));

    // Face marks move with every report: the overlays paint themselves
    // again while they show, and stay on the screen.
    cell.faceView()->show();
    QTRY_VERIFY(!cell.overlayPicture()->isActive());
    // An empty region means that no mask is set, so the layer's widgets can reach the screen by
    // themselves again.
    QVERIFY(cell.overlay()->mask().isEmpty());
    label->pullFrame();
    QTRY_VERIFY(stripDarkened(screen()));
    cell.faceView()->hide();
    // Once the marks are hidden, the kept picture takes over again without further calls.
    QTRY_VERIFY(cell.overlayPicture()->isActive());
    ZkRenderSupport::reset();
}

void TestPainterRender::overlayPictureFollowsItsWidgets()
{
    // The kept picture matches the layer painted afresh through its changes:
    // what a widget left behind as it moved or hid is gone, what it paints
    // in its new place is there.
    QWidget window;
    window.resize(400, 240);
    auto* layer = new ZkVideoCoverProxyWidget(&window);
    layer->setGeometry(0, 0, 400, 240);
    auto* frame = new ZkBlueRectWidget(layer);
    frame->setGeometry(layer->rect());
    frame->setPaintFlag(true);
    auto* strip = new QLabel(QStringLiteral("Alice"), layer);
    strip->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 128); color: white;"));
    strip->setGeometry(7, 200, 90, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Declared after the window, so it goes before the layer it was built on.
    ZkOverlayPicture picture(layer);
    QSignalSpy changed(&picture, &ZkOverlayPicture::sigChanged);
    picture.setActive(true);

    const auto matchesFreshPaint = [&]() -> QString {
        // Paints the layer's widgets into a clear image as the reference. The image is in device
        // pixels, and its ratio makes the painter scale to them.
        const qreal ratio = layer->devicePixelRatioF();
        const QSize size = ZkVideoGeometry::deviceSize(layer->size(), ratio);
        QImage fresh(size, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        fresh.setDevicePixelRatio(ratio);
        {
            // The block ends the painter before the image is used again.
            QPainter painter(&fresh);
            // The mask is ignored because the layer may be masked while the picture stands in for
            // it. Without DrawWindowBackground the layer's own background stays out.
            layer->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
        }
        fresh.setDevicePixelRatio(1);
        QImage kept(size, QImage::Format_ARGB32_Premultiplied);
        kept.fill(Qt::transparent);
        // Blending premultiplied colours over full transparency leaves them as they are, so the
        // two images can be compared bit by bit.
        picture.blendOnto(kept, QPoint(), QRegion(kept.rect()));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (kept.pixel(x, y) != fresh.pixel(x, y))
                    return QStringLiteral("(%1,%2): %3 against %4")
                        .arg(x)
                        .arg(y)
                        .arg(kept.pixel(x, y), 8, 16)
                        .arg(fresh.pixel(x, y), 8, 16);
        return QString();
    };
    const auto waitForRefresh = [&]() {
        // Earlier signals are dropped first, so this has to be called right after a change. It
        // relies on the refresh coming from the event loop and not from within the changing call.
        changed.clear();
        return QTest::qWaitFor([&]() { return !changed.isEmpty(); });
    };

    QVERIFY(waitForRefresh());
    QVERIFY(!picture.isEmpty());
    QString problem = matchesFreshPaint();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The new place does not overlap the old one, so anything left at the old place would be found
    // by the comparison.
    strip->move(150, 100);
    QVERIFY(waitForRefresh());
    problem = matchesFreshPaint();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    frame->hide();
    QVERIFY(waitForRefresh());
    problem = matchesFreshPaint();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // A new size makes a new picture; nothing of the old one stays.
    strip->setText(QStringLiteral("Bartholomew"));
    layer->resize(300, 200);
    QVERIFY(waitForRefresh());
    problem = matchesFreshPaint();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    strip->hide();
    QVERIFY(waitForRefresh());
    // The frame was hidden before and the strip is hidden now, so nothing is left to blend.
    QVERIFY(picture.isEmpty());
}

void TestPainterRender::partOfThePictureMatchesTheWhole_data()
{
    QTest::addColumn<QRect>("part");
    QTest::newRow("even corner") << QRect(4, 6, 20, 10);
    // Begins in the second column and row of a chroma block, so the samples at its edge are shared
    // with pixels outside the part.
    QTest::newRow("odd column and row") << QRect(3, 5, 17, 9);
    QTest::newRow("one pixel") << QRect(7, 7, 1, 1);
    // Reaches to x 69 and y 49 in a picture of 48 x 30, so 8 x 10 pixels are left to write.
    QTest::newRow("past the picture") << QRect(40, 20, 30, 30);
}

void TestPainterRender::partOfThePictureMatchesTheWhole()
{
    // A partial repaint writes only its part, with the colours the whole
    // picture has there, chroma shared across an odd edge included.
    QFETCH(QRect, part);
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    // init() emptied the sources, so the first one is the frame just set.
    const auto& source = m_sdk.sources.first();
    ZkI420Picture picture;
    // The picture is made at 48 x 30, smaller than the frame and of another shape, so its pixels
    // are scaled ones.
    QVERIFY(picture.take(reinterpret_cast<const unsigned char*>(source.pixels.constData()), 64, 36, 0, false,
                         QSize(48, 30)));
    QImage whole(48, 30, QImage::Format_RGB32);
    picture.convertInto(whole.bits(), int(whole.bytesPerLine()));
    QImage partial(48, 30, QImage::Format_RGB32);
    // Magenta marks what was not written. A pixel outside the part that has changed colour shows
    // that the conversion went too far.
    partial.fill(Qt::magenta);
    picture.convertPartInto(partial.bits(), int(partial.bytesPerLine()), part);
    // The conversion is handed the uncut part and has to stop at the picture's edge by itself.
    const QRect written = part.intersected(whole.rect());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb wanted = written.contains(x, y) ? whole.pixel(x, y) : QColor(Qt::magenta).rgb();
            QVERIFY2(partial.pixel(x, y) == wanted, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
}

void TestPainterRender::rendererChoiceFollowsOpenGL()
{
    ZkRenderSupport::forceOpenGL(false);
    ZkVideoRenderWidget painted;
    QVERIFY(!painted.usesOpenGL());
    QVERIFY(qobject_cast<YUVDisplayLabel*>(painted.rendererWidget()));
    // The choice is kept once it is made, so each change of the variable needs a reset before the
    // next question.
    ZkRenderSupport::reset();
    // The environment picks the renderer for tests and users.
    qputenv("ZK_RENDERER", "painter");
    QVERIFY(!ZkRenderSupport::useOpenGL());
    QCOMPARE(ZkRenderSupport::reason(), QStringLiteral("ZK_RENDERER=painter asks for it"));
    ZkRenderSupport::reset();
    // Capital letters are accepted too.
    qputenv("ZK_RENDERER", "GL");
    QVERIFY(ZkRenderSupport::useOpenGL());
    ZkRenderSupport::reset();
    // Without it, OpenGL: the platform always supports direct rendering.
    qputenv("ZK_RENDERER", "vulkan");
    // An unknown value does not choose anything; the default applies, and the reason names the
    // value that was passed over.
    QVERIFY(ZkRenderSupport::useOpenGL());
    QCOMPARE(ZkRenderSupport::reason(),
             QStringLiteral("the platform supports direct rendering; ZK_RENDERER=vulkan is not gl or painter"));
    // Removed before the last reset, so that later tests choose without it.
    qunsetenv("ZK_RENDERER");
    ZkRenderSupport::reset();
}

void TestPainterRender::tileForAnotherStreamDropsTheOldPicture_data()
{
    QTest::addColumn<bool>("recycled");
    QTest::addColumn<QString>("nextSource");
    QTest::newRow("another participant") << false << QStringLiteral("302@t");
    // The suffix is a mark for this test and not part of a real source name; below it is turned
    // into the content flag of the same source.
    QTest::newRow("another content of the same one") << false << QStringLiteral("301@t/content");
    QTest::newRow("given back, then the same source") << true << QStringLiteral("301@t");
    QTest::newRow("given back, then another participant") << true << QStringLiteral("302@t");
}

void TestPainterRender::tileForAnotherStreamDropsTheOldPicture()
{
    // Until the next stream's first frame, the tile must not show the last
    // one's picture under the new name.
    QFETCH(bool, recycled);
    QFETCH(QString, nextSource);
    ZkRenderSupport::forceOpenGL(false);
    m_sdk.setFrame(QStringLiteral("301@t"), KorvSDK::ZkVideoFormatI420, 64, 36);
    QWidget window;
    window.resize(660, 380);
    VideoCell cell(&window, false);
    cell.setGeometry(10, 10, 640, 360);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    describeSpeaker(cell, "Alice");
    auto* label = qobject_cast<YUVDisplayLabel*>(cell.renderWidget()->rendererWidget());
    QVERIFY(label);
    QTRY_VERIFY(label->paintedFrames() >= 1);
    // Kept for the later checks: the next stream's frame has the same size, and its half turn
    // leaves the rectangle as it is.
    const QRect picture = label->pictureRect();
    const auto screen = [&window, &cell]() {
        return window.windowHandle()->screen()->grabWindow(window.winId()).toImage().copy(cell.geometry());
    };
    QTRY_VERIFY(VideoTest::checkPicture(screen(), picture, 0, false).isEmpty());

    // The next stream has no frame yet.
    m_sdk.sources.clear();
    if (recycled) {
        // Giving the tile back and taking it again is followed by parent, place and show(),
        // because setParent() hides a widget.
        cell.setRecycle(true);
        cell.setRecycle(false);
        cell.setParent(&window);
        cell.setGeometry(10, 10, 640, 360);
        cell.show();
    }
    const bool content = nextSource.endsWith(QLatin1String("/content"));
    KorvSDK::ZkVideoStreamInfo info = cell.getVideoInfo();
    // For content the speaker stays the same and the flag alone changes. Otherwise the tile is
    // described anew, with another name and the next source.
    if (content) {
        info.isContent = true;
    } else {
        describeSpeaker(cell, "Bob", qPrintable(nextSource));
        info = cell.getVideoInfo();
    }
    info.videoState = 5;
    cell.setVideoInfo(info);
    ZkRenderTick::instance()->tick();
    PaintCounter counter;
    counter.watch(label);
    label->update();
    // Waits for a paint that comes after the change of stream; the screen read before it could
    // still show the earlier state.
    QTRY_VERIFY(!counter.painted.isEmpty());
    const QImage shown = screen();
    // The points keep clear of the overlays: 8 pixels in from two corners is inside the speaker's
    // frame, and the bottom-left corner, where the name strip lies, is left out.
    for (const QPoint& at : {picture.center(), picture.topLeft() + QPoint(8, 8), picture.bottomRight() - QPoint(8, 8)})
        QVERIFY2(VideoTest::near(shown.pixelColor(at), Qt::black),
                 qPrintable(QStringLiteral("(%1,%2) %3").arg(at.x()).arg(at.y()).arg(shown.pixelColor(at).name())));

    // Its first frame shows at once.
    m_sdk.setFrame(content ? QStringLiteral("301@t") : nextSource, KorvSDK::ZkVideoFormatI420, 64, 36, 2);
    ZkRenderTick::instance()->tick();
    QTRY_VERIFY(VideoTest::checkPicture(screen(), picture, 2, false).isEmpty());
    ZkRenderSupport::reset();
}

ZK_TEST_MAIN(TestPainterRender)
#include "tst_painterrender.moc"
