/*
 * Draws I420 test frames through the OpenGL renderers and compares the pixels read back with the
 * expected picture. A test gives the fake SDK a frame under a source name and lets a tile pull it,
 * or hands the frame to an OpenGLDisplay directly. The framebuffer or the screen is then checked
 * against the rectangle ZkVideoGeometry computes. The tests share the fake SDK, the ZK_RENDERER
 * variable and the renderer choice in ZkRenderSupport, which init() puts back before each test.
 * The test of the shared context has to run before any other test builds a tile.
 */
#include "VideoTestFrames.h"
#include "app/ZkSystemInfo.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "video/NativeGLRenderWidget.h"
#include "video/OpenGLDisplay.h"
#include "video/YUVDisplayLabel.h"
#include "video/ZkRenderSupport.h"
#include "video/ZkRenderTick.h"
#include "video/ZkVideoGeometry.h"
#include "video/ZkVideoRenderWidget.h"

#include <QDir>
#include <QOpenGLContext>
#include <QScreen>
#include <QtTest>

using VideoTest::FrameSdk;

namespace {
// Keeps the log lines the client writes.
class LoggingFrameSdk : public FrameSdk
{
public:
    // fromUtf8 copies the text, so the list does not depend on how long the caller keeps its
    // buffer.
    void log(const char* line) override { lines << QString::fromUtf8(line); }

    // Emptied by init(), so a count of lines in a test covers that test alone.
    QStringList lines;
};
} // namespace

class TestGLRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Must stay first: Qt Test runs the slots in the order they are declared, and the first tile
    // of any test would make the shared context valid before this one looks.
    void sharedContextComesWithTheFirstTile();
    void pulledPictures_data();
    void pulledPictures();
    void pushedPictures_data();
    void pushedPictures();
    void tileUsesOpenGLWithoutAsking();
    void tileForcedToOpenGLDrawsOnScreen();
    void pushedFramesDoNotReachTiles();
    void pushedFramesReachTheirDisplay();
    void tileForAnotherStreamDropsTheOldPicture_data();
    void tileForAnotherStreamDropsTheOldPicture();

private:
    QImage _grab(QOpenGLWidget& widget, const QString& name);
    // A zero aspect factor or a rotation outside 0 to 3 leaves the picture no extent.
    static bool _blank(int rotation, int aspectNum, int aspectDen)
    {
        // Tested before ZkVideoGeometry is asked, because that counts a zero factor as 1 and an
        // unknown rotation as none. For factors 0 and 1 it would return a full rectangle where
        // these renderers leave black.
        return rotation < 0 || rotation > 3 || aspectNum == 0 || aspectDen == 0;
    }
    // Looks at every seventh pixel in both directions, which for 320 x 240 is 46 columns by 35
    // rows, or 1610 samples. An image without pixels counts as black.
    static bool _allBlack(const QImage& image)
    {
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                if (!VideoTest::near(image.pixelColor(x, y), Qt::black))
                    return false;
        return true;
    }

    LoggingFrameSdk m_sdk;
};

void TestGLRender::initTestCase()
{
    // A separate context that shares with nothing, so probing leaves the shared one uncreated for
    // the first test. A skip in initTestCase() skips the whole program's tests.
    QOpenGLContext context;
    if (!context.create())
        QSKIP("no OpenGL on this display");
    // The fake goes in before init() is called, so that the adaptor starts up on it. It is a
    // member of the test object and so outlives every test that pulls from it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Saving an image does not create its directory. mkpath also succeeds when the directory is
    // already there.
    QDir().mkpath(ZkTest::binDir() + QStringLiteral("/../test-artefacts"));
}

// Runs before each test function and before each data row.
void TestGLRender::init()
{
    m_sdk.sources.clear();
    m_sdk.lines.clear();
    // The variable goes before the reset, so that the next choice cannot see a value left by an
    // earlier test. The reset also ends a forceOpenGL() that a test left in place.
    qunsetenv("ZK_RENDERER");
    ZkRenderSupport::reset();
}

QImage TestGLRender::_grab(QOpenGLWidget& widget, const QString& name)
{
    // The conversion drops the alpha channel, so the comparison and the saved file see opaque
    // colours.
    const QImage image = widget.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The file is for looking at after a failure, and its result is not checked. Grabs of the same
    // name overwrite each other, so of the pushed rows the last one remains.
    image.save(ZkTest::binDir() + QStringLiteral("/../test-artefacts/glrender-%1.png").arg(name));
    return image;
}

void TestGLRender::sharedContextComesWithTheFirstTile()
{
    // As in the client, the context the tiles share with the windows waits
    // for the first OpenGL tile; the tiles below draw with it on screen.
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    // The context object exists but is not created yet, which is the state that
    // SharedContext::Later in main() asks for.
    QVERIFY(shared);
    QVERIFY(!shared->isValid());
    NativeGLRenderWidget tile;
    QVERIFY(shared->isValid());
    OpenGLDisplay display;
    // Comparing the pointers shows that the same object was created in place and that neither
    // widget put another one in its stead.
    QCOMPARE(QOpenGLContext::globalShareContext(), shared);
}

void TestGLRender::pulledPictures_data()
{
    VideoTest::addPictureRows();
}

void TestGLRender::pulledPictures()
{
    QFETCH(int, rotation);
    QFETCH(bool, mirror);
    QFETCH(int, aspectNum);
    QFETCH(int, aspectDen);

    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36, rotation, mirror, aspectNum, aspectDen);
    NativeGLRenderWidget widget;
    widget.resize(320, 240);
    widget.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The shared tick may have pulled already while the window was coming up, so the count is
    // checked as at least one.
    widget.pullFrame();
    QVERIFY(widget.pulledFrames() >= 1);

    // The row's name becomes part of the file name, so each row keeps its own image.
    const QImage image = _grab(widget, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '-'));
    // These rows pull their frame like the others; it is the drawing that has nothing to show.
    if (_blank(rotation, aspectNum, aspectDen)) {
        QVERIFY(_allBlack(image));
        return;
    }
    // The framebuffer's size is used because it is in device pixels. At 320 x 240 an unturned 64 x
    // 36 frame of square pixels has aspect 1.778 and fills 320 x 180, with bars of 30 above and
    // below. After a quarter turn the aspect is 0.5625 and the picture 135 x 240.
    const QRect picture = ZkVideoGeometry::pictureRect(
        ZkVideoGeometry::displayAspect(64, 36, rotation, aspectNum, aspectDen), image.size());
    const QString problems = VideoTest::checkPicture(image, picture, rotation, mirror);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestGLRender::pushedPictures_data()
{
    VideoTest::addPictureRows();
}

void TestGLRender::pushedPictures()
{
    QFETCH(int, rotation);
    QFETCH(bool, mirror);
    QFETCH(int, aspectNum);
    QFETCH(int, aspectDen);

    const QByteArray pixels = VideoTest::i420Frame(64, 36);
    // Memory from new[] needs delete[], while a QSharedPointer without a deleter would call plain
    // delete.
    QSharedPointer<unsigned char> buffer(new unsigned char[pixels.size()], [](unsigned char* p) { delete[] p; });
    std::memcpy(buffer.data(), pixels.constData(), size_t(pixels.size()));
    OpenGLDisplay display;
    display.resize(320, 240);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    display.requestRender(buffer, pixels.size(), 64, 36, aspectNum, aspectDen, rotation, mirror);
    // A frame counts as held even in the rows whose picture has no extent, so this comes before
    // the blank check.
    QVERIFY(display.hasFrame());

    const QImage image = _grab(display, QStringLiteral("pushed"));
    if (_blank(rotation, aspectNum, aspectDen)) {
        QVERIFY(_allBlack(image));
        return;
    }
    const QRect picture = ZkVideoGeometry::pictureRect(
        ZkVideoGeometry::displayAspect(64, 36, rotation, aspectNum, aspectDen), image.size());
    const QString problems = VideoTest::checkPicture(image, picture, rotation, mirror);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // A frame shorter than its sides is refused; clearing leaves black.
    display.requestRender(buffer, 100, 64, 36, 1, 1, 0, false);
    // At 64 x 36 the frame needs 64 * 36 * 3 / 2 = 3456 bytes, and 100 were announced. The check
    // keeps the row's own rotation and mirroring, since the earlier picture has to stay.
    QVERIFY2(VideoTest::checkPicture(_grab(display, QStringLiteral("pushed")), picture, rotation, mirror).isEmpty(),
             "the short frame was not drawn");
    display.clearDraw();
    // The centre of the widget lies inside the picture whatever the row's aspect, so black here
    // cannot come from a bar.
    QVERIFY(VideoTest::near(_grab(display, QStringLiteral("cleared")).pixelColor(160, 120), Qt::black));
}

void TestGLRender::tileUsesOpenGLWithoutAsking()
{
    // The test server has no graphics card, Mesa rasterises on the
    // processor: the tiles draw with OpenGL all the same.
    ZkVideoRenderWidget holder;
    QVERIFY(holder.usesOpenGL());
    QVERIFY(qobject_cast<NativeGLRenderWidget*>(holder.rendererWidget()));
    const QStringList choice = m_sdk.lines.filter(QStringLiteral("UIRender tiles use"));
    // The size is checked first because first() needs a list that is not empty; a failed QCOMPARE
    // leaves the test.
    QCOMPARE(choice.size(), 1);
    QVERIFY2(choice.first().endsWith(QStringLiteral("UIRender tiles use OpenGL: the platform supports direct rendering")),
             qPrintable(choice.first()));
    // Chosen once: later tiles do not log again.
    ZkVideoRenderWidget second;
    QVERIFY(second.usesOpenGL());
    QCOMPARE(m_sdk.lines.filter(QStringLiteral("UIRender tiles use")).size(), 1);
}

void TestGLRender::tileForcedToOpenGLDrawsOnScreen()
{
    // Set before the holder is built, since the holder already has its renderer when the
    // constructor returns.
    qputenv("ZK_RENDERER", "gl");
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    ZkVideoRenderWidget holder;
    QVERIFY(holder.usesOpenGL());
    QVERIFY(m_sdk.lines.filter(QStringLiteral("UIRender tiles use OpenGL: ZK_RENDERER=gl")).size() == 1);
    // The cast gives null for a renderer of another class, hence the check before it is used.
    auto* renderer = qobject_cast<NativeGLRenderWidget*>(holder.rendererWidget());
    QVERIFY(renderer);
    holder.resize(320, 240);
    holder.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    renderer->pullFrame();

    // Read back from the screen, where the user looks.
    const QRect picture = ZkVideoGeometry::pictureRect(ZkVideoGeometry::displayAspect(64, 36, 0, 1, 1), holder.size());
    QString problems = QStringLiteral("nothing drawn");
    // The macro evaluates the expression again until it holds or 20 seconds have passed, because a
    // drawn frame reaches the screen later than the framebuffer. The assignment inside keeps the
    // latest mismatch for the message. Window 0 means the whole desktop, so the holder's corner is
    // given in global coordinates.
    QTRY_VERIFY2_WITH_TIMEOUT(
        (problems = VideoTest::checkPicture(
             holder.screen()->grabWindow(0, holder.mapToGlobal(QPoint()).x(), holder.mapToGlobal(QPoint()).y(),
                                         holder.width(), holder.height()).toImage().convertToFormat(QImage::Format_RGB32),
             picture, 0, false))
            .isEmpty(),
        qPrintable(problems), 20000);
}

void TestGLRender::pushedFramesDoNotReachTiles()
{
    ZkRenderSupport::forceOpenGL(true);
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    ZkVideoRenderWidget holder;
    holder.resize(160, 120);
    holder.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    auto* renderer = qobject_cast<NativeGLRenderWidget*>(holder.rendererWidget());
    QVERIFY(renderer);
    // Pulls at once without waiting for the timer, which may have pulled too.
    ZkRenderTick::instance()->tick();
    QVERIFY(renderer->pulledFrames() >= 1);

    SDKVideoFrameWrapper pushed;
    // The empty parentheses fill the 3456 bytes with zeros. That is a valid size but not the test
    // pattern, so the check below would notice if this frame were drawn.
    pushed.data = QSharedPointer<unsigned char>(new unsigned char[64 * 36 * 3 / 2](), [](unsigned char* p) { delete[] p; });
    pushed.size = 64 * 36 * 3 / 2;
    pushed.width = 64;
    pushed.height = 36;
    holder.requestRender(pushed, false);
    // Grabbing renders the tile again, which has to give the pulled picture and not the pushed
    // one.
    const QImage image = renderer->grabFramebuffer();
    const QString problems = VideoTest::checkPicture(
        image, ZkVideoGeometry::pictureRect(ZkVideoGeometry::displayAspect(64, 36, 0, 1, 1), image.size()), 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestGLRender::pushedFramesReachTheirDisplay()
{
    OpenGLDisplay display;
    display.resize(320, 240);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    display.showPushedFrames(QStringLiteral("MediaFileLocalPreviewID"));
    const auto push = [this](const char* source, int rotation) {
        m_sdk.fire(
            [source, rotation](KorvSDK::IKorvSDKCallbacks& callbacks) {
                // The frame points into this local array, which ends with the callback. Pixels
                // that are to be drawn later have to be copied before the callback returns.
                QByteArray pixels = VideoTest::i420Frame(64, 36);
                KorvSDK::ZkVideoFrame frame;
                frame.data = reinterpret_cast<unsigned char*>(pixels.data());
                frame.size = pixels.size();
                frame.width = 64;
                frame.height = 36;
                frame.aspectNum = 1;
                frame.aspectDen = 1;
                frame.rotation = rotation;
                callbacks.onVideoFrameReady(source, frame);
            },
            ZkTest::FakeKorvSdk::Thread::Foreign);
    };
    // Another source's frame is not for this display.
    push("LocalPreviewID", 0);
    // Gives a delivery that is waiting in the event loop its chance, so that the missing frame
    // means it was refused and not merely late.
    QCoreApplication::processEvents();
    QVERIFY(!display.hasFrame());

    // The half turn keeps the shape but not the place of the colours, so the rotation must have
    // travelled with the frame.
    push("MediaFileLocalPreviewID", 2);
    QTRY_VERIFY(display.hasFrame());
    const QImage image = _grab(display, QStringLiteral("pushed-source"));
    const QRect picture =
        ZkVideoGeometry::pictureRect(ZkVideoGeometry::displayAspect(64, 36, 2, 1, 1), image.size());
    const QString problems = VideoTest::checkPicture(image, picture, 2, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    display.showPushedFrames(QString());
    // Cleared before the last push, so hasFrame() could turn true again only through a frame taken
    // after the display stopped listening.
    display.clearDraw();
    push("MediaFileLocalPreviewID", 0);
    QCoreApplication::processEvents();
    QVERIFY(!display.hasFrame());
}

void TestGLRender::tileForAnotherStreamDropsTheOldPicture_data()
{
    QTest::addColumn<bool>("givenBack");
    QTest::addColumn<QString>("nextSource");
    QTest::addColumn<bool>("nextContent");
    QTest::newRow("another participant") << false << QStringLiteral("bob") << false;
    QTest::newRow("the content of the same one") << false << QStringLiteral("cam") << true;
    // Source and content flag are the same as before, so here clearDraw() alone has to make the
    // tile forget its picture.
    QTest::newRow("given back, then the same source") << true << QStringLiteral("cam") << false;
}

void TestGLRender::tileForAnotherStreamDropsTheOldPicture()
{
    // Until the next stream's first frame, a repaint must not bring back the
    // last one's picture under the new name.
    QFETCH(bool, givenBack);
    QFETCH(QString, nextSource);
    QFETCH(bool, nextContent);
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    ZkRenderSupport::forceOpenGL(true);
    ZkVideoRenderWidget holder;
    holder.resize(320, 240);
    holder.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    auto* renderer = qobject_cast<NativeGLRenderWidget*>(holder.rendererWidget());
    QVERIFY(renderer);
    renderer->pullFrame();
    // Gives x 0, y 30, 320 x 180, and serves for both streams because a half turn keeps the
    // aspect.
    const QRect picture = ZkVideoGeometry::pictureRect(ZkVideoGeometry::displayAspect(64, 36, 0, 1, 1), QSize(320, 240));
    QString problems = VideoTest::checkPicture(_grab(*renderer, QStringLiteral("old-stream")), picture, 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // With no source left the pull below finds no frame, so a picture seen after it could only be
    // the old one.
    m_sdk.sources.clear();
    if (givenBack)
        holder.clearDraw();
    holder.setVideoInfo(nextSource, nextContent, 64, 36);
    renderer->pullFrame();
    const QImage image = _grab(*renderer, QStringLiteral("next-stream"));
    // The centre and two points 8 pixels inside opposite corners, (8, 38) and (311, 201). All lie
    // within the old picture and not in its bars, which are black anyway.
    for (const QPoint& at : {picture.center(), picture.topLeft() + QPoint(8, 8), picture.bottomRight() - QPoint(8, 8)})
        QVERIFY2(VideoTest::near(image.pixelColor(at), Qt::black), qPrintable(image.pixelColor(at).name()));

    // Turned by half, unlike the first stream's frame, so that the old picture cannot pass for the
    // new one.
    m_sdk.setFrame(nextSource, KorvSDK::ZkVideoFormatI420, 64, 36, 2);
    renderer->pullFrame();
    problems = VideoTest::checkPicture(_grab(*renderer, QStringLiteral("next-frame")), picture, 2, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    // Settings for shared OpenGL contexts take effect only when they are made before the
    // application object exists.
    ZkWebEngineSetup::prepareBeforeApplication(ZkWebEngineSetup::SharedContext::Later);
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    // Declared after the application, so it is destroyed first. The result of qExec is the number
    // of failed tests and becomes the exit code.
    TestGLRender test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_glrender_x11.moc"
