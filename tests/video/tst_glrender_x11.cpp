#include "VideoTestFrames.h"
#include "app/ZkSystemInfo.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "video/NativeGLRenderWidget.h"
#include "video/OpenGLDisplay.h"
#include "video/YUVDisplayLabel.h"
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
    void log(const char* line) override { lines << QString::fromUtf8(line); }

    QStringList lines;
};

// The debug lines the tile renderer writes while it paints.
QStringList debugLines;
QtMessageHandler previousHandler = nullptr;
void keepDebugLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg)
        debugLines << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

QImage onScreen(QWidget& widget)
{
    const QPoint at = widget.mapToGlobal(QPoint());
    return widget.screen()
        ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace

class TestGLRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sharedContextComesWithTheFirstTile();
    void pulledPictures_data();
    void pulledPictures();
    void quadExtents_data();
    void quadExtents();
    void pollsOnlyWhileVisible();
    void pushedPictures_data();
    void pushedPictures();
    void rendererFollowsDirectRendering();
    void pushedFramesDoNotReachTiles();
    void tileForAnotherStreamDrawsItsFrames();

private:
    QImage _grab(QOpenGLWidget& widget, const QString& name);
    // A zero aspect factor or a rotation outside 0 to 3 leaves the picture no extent.
    static bool _blank(int rotation, int aspectNum, int aspectDen)
    {
        return rotation < 0 || rotation > 3 || aspectNum == 0 || aspectDen == 0;
    }
    // Whether a paint said it drew a frame of that size.
    static bool _drewFrame(int width, int height)
    {
        const QString size = QStringLiteral(" %1 %2").arg(width).arg(height);
        for (const QString& line : qAsConst(debugLines))
            if (line.startsWith(QLatin1String("paintGL 0x")) && !line.startsWith(QLatin1String("paintGL 0x0 ")) &&
                line.endsWith(size))
                return true;
        return false;
    }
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
    QOpenGLContext context;
    if (!context.create())
        QSKIP("no OpenGL on this display");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QDir().mkpath(ZkTest::binDir() + QStringLiteral("/../test-artefacts"));
    previousHandler = qInstallMessageHandler(keepDebugLines);
}

void TestGLRender::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestGLRender::init()
{
    m_sdk.sources.clear();
    m_sdk.lines.clear();
    m_sdk.pulls = 0;
    debugLines.clear();
}

QImage TestGLRender::_grab(QOpenGLWidget& widget, const QString& name)
{
    const QImage image = widget.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    image.save(ZkTest::binDir() + QStringLiteral("/../test-artefacts/glrender-%1.png").arg(name));
    return image;
}

void TestGLRender::sharedContextComesWithTheFirstTile()
{
    // As in the client, the context the tiles share with the windows waits
    // for the first OpenGL tile.
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared);
    QVERIFY(!shared->isValid());
    NativeGLRenderWidget tile;
    QVERIFY(shared->isValid());
    OpenGLDisplay display;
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
    QTRY_VERIFY(m_sdk.pulls >= 2);

    // Read back from the screen, where the user looks.
    if (_blank(rotation, aspectNum, aspectDen)) {
        QTRY_VERIFY(_drewFrame(64, 36));
        QVERIFY(_allBlack(onScreen(widget)));
        return;
    }
    const QRect picture = ZkVideoGeometry::pictureRect(
        ZkVideoGeometry::displayAspect(64, 36, rotation, aspectNum, aspectDen), widget.size());
    QString problems = QStringLiteral("nothing drawn");
    QTRY_VERIFY2_WITH_TIMEOUT((problems = VideoTest::checkPicture(onScreen(widget), picture, rotation, mirror)).isEmpty(),
                              qPrintable(problems), 20000);
}

void TestGLRender::quadExtents_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("aspectNum");
    QTest::addColumn<int>("aspectDen");
    QTest::addColumn<QString>("extents");
    QTest::newRow("quarter turn: height over width") << QSize(640, 360) << 1 << 1 << 1
                                                    << QStringLiteral("-0.5625 0.5625 -1 1 1 1");
    QTest::newRow("wide: bars above and below") << QSize(1280, 720) << 0 << 1 << 1
                                                << QStringLiteral("-1 1 -0.5625 0.5625 1 1");
    QTest::newRow("4:3 pixels make 16:9") << QSize(640, 480) << 0 << 4 << 3
                                          << QStringLiteral("-1 1 -0.5625 0.5625 4 3");
}

void TestGLRender::quadExtents()
{
    QFETCH(QSize, frame);
    QFETCH(int, rotation);
    QFETCH(int, aspectNum);
    QFETCH(int, aspectDen);
    QFETCH(QString, extents);
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, frame.width(), frame.height(), rotation, false,
                   aspectNum, aspectDen);
    NativeGLRenderWidget widget;
    widget.resize(400, 400);
    widget.setVideoInfo(QStringLiteral("cam"), false, frame.width(), frame.height());
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Every paint of a frame says what it drew and where the quad lies.
    QTRY_VERIFY(debugLines.contains(extents));
    QVERIFY(_drewFrame(frame.width(), frame.height()));
}

void TestGLRender::pollsOnlyWhileVisible()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    NativeGLRenderWidget widget;
    widget.resize(160, 120);
    widget.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    QVERIFY(!widget.isPolling());
    widget.show();
    QVERIFY(widget.isPolling());
    QTRY_VERIFY(m_sdk.pulls >= 1);
    widget.hide();
    QVERIFY(!widget.isPolling());
    widget.show();
    QVERIFY(widget.isPolling());
    // A second show while polling does not start the timer again.
    widget.show();
    QVERIFY(widget.isPolling());
    const int pulls = m_sdk.pulls;
    QTRY_VERIFY(m_sdk.pulls > pulls);

    // Without a source nothing is asked for.
    widget.setVideoInfo(QString(), false, 0, 0);
    const int before = m_sdk.pulls;
    widget.onTimeOutEvent();
    QCOMPARE(m_sdk.pulls, before);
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
    QSharedPointer<unsigned char> buffer(new unsigned char[pixels.size()], [](unsigned char* p) { delete[] p; });
    std::memcpy(buffer.data(), pixels.constData(), size_t(pixels.size()));
    OpenGLDisplay display;
    display.resize(320, 240);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    display.requestRender(buffer, pixels.size(), 64, 36, aspectNum, aspectDen, rotation, mirror);
    QVERIFY(display.hasFrame());

    // The frame is kept: every repaint draws it again.
    const QImage image = _grab(display, QStringLiteral("pushed"));
    if (_blank(rotation, aspectNum, aspectDen)) {
        QVERIFY(_allBlack(image));
        return;
    }
    const QRect picture = ZkVideoGeometry::pictureRect(
        ZkVideoGeometry::displayAspect(64, 36, rotation, aspectNum, aspectDen), image.size());
    QString problems = VideoTest::checkPicture(image, picture, rotation, mirror);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    problems = VideoTest::checkPicture(_grab(display, QStringLiteral("pushed-again")), picture, rotation, mirror);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // A frame shorter than its sides is refused; clearing drops the frame.
    display.requestRender(buffer, 100, 64, 36, 1, 1, 0, false);
    QVERIFY2(VideoTest::checkPicture(_grab(display, QStringLiteral("pushed")), picture, rotation, mirror).isEmpty(),
             "the short frame was not drawn");
    display.clearDraw();
    QVERIFY(!display.hasFrame());
}

void TestGLRender::rendererFollowsDirectRendering()
{
    ZkVideoRenderWidget holder;
    const bool direct = ZkSystemInfo::isSupportDirectRendering();
    QCOMPARE(qobject_cast<NativeGLRenderWidget*>(holder.rendererWidget()) != nullptr, direct);
    QCOMPARE(qobject_cast<YUVDisplayLabel*>(holder.rendererWidget()) != nullptr, !direct);
    const QString line = direct ? QStringLiteral("UIRender support direct rendering use glew")
                                : QStringLiteral("UIRender not support direct rendering use painter");
    QCOMPARE(m_sdk.lines.filter(line).size(), 1);
    QVERIFY(debugLines.contains(line));
    // The renderer covers the holder.
    holder.resize(200, 100);
    holder.show();
    QVERIFY(holder.rendererWidget()->isVisible());
    QCOMPARE(holder.rendererWidget()->size(), QSize(200, 100));
    holder.hide();
    QVERIFY(holder.rendererWidget()->isHidden());
}

void TestGLRender::pushedFramesDoNotReachTiles()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    NativeGLRenderWidget widget;
    widget.resize(160, 120);
    widget.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QRect picture =
        ZkVideoGeometry::pictureRect(ZkVideoGeometry::displayAspect(64, 36, 0, 1, 1), widget.size());
    QString problems = QStringLiteral("nothing drawn");
    QTRY_VERIFY2_WITH_TIMEOUT((problems = VideoTest::checkPicture(onScreen(widget), picture, 0, false)).isEmpty(),
                              qPrintable(problems), 20000);

    // A pushed frame turned upside down changes nothing: the pulled ones stay.
    const QByteArray pixels = VideoTest::i420Frame(64, 36);
    QSharedPointer<unsigned char> pushed(new unsigned char[pixels.size()], [](unsigned char* p) { delete[] p; });
    std::memcpy(pushed.data(), pixels.constData(), size_t(pixels.size()));
    ZkVideoRender& render = widget;
    render.requestRender(pushed, pixels.size(), 64, 36, 1, 1, 2, false);
    const int pulls = m_sdk.pulls;
    QTRY_VERIFY(m_sdk.pulls >= pulls + 2);
    problems = VideoTest::checkPicture(onScreen(widget), picture, 0, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestGLRender::tileForAnotherStreamDrawsItsFrames()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatI420, 64, 36);
    m_sdk.setFrame(QStringLiteral("bob"), KorvSDK::ZkVideoFormatI420, 64, 36, 2);
    NativeGLRenderWidget widget;
    widget.resize(320, 240);
    widget.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QRect picture = ZkVideoGeometry::pictureRect(ZkVideoGeometry::displayAspect(64, 36, 0, 1, 1), widget.size());
    QString problems = QStringLiteral("nothing drawn");
    QTRY_VERIFY2_WITH_TIMEOUT((problems = VideoTest::checkPicture(onScreen(widget), picture, 0, false)).isEmpty(),
                              qPrintable(problems), 20000);
    // The next tick pulls from the new source.
    widget.setVideoInfo(QStringLiteral("bob"), false, 64, 36);
    QTRY_VERIFY2_WITH_TIMEOUT((problems = VideoTest::checkPicture(onScreen(widget), picture, 2, false)).isEmpty(),
                              qPrintable(problems), 20000);
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication(ZkWebEngineSetup::SharedContext::Later);
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestGLRender test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_glrender_x11.moc"
