#include "VideoTestFrames.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "video/NativeGLRenderWidget.h"
#include "video/YUVDisplayLabel.h"

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <cmath>

using VideoTest::FrameSdk;

// Tiles drawn by each renderer at the scale factors the client runs at, read
// back from the X screen, within 2 device pixels: OpenGL letterboxes every
// picture to its aspect, centred; the painter spans the tile's height, at the
// keep-aspect width (a portrait box of 9:16 for a quarter turn), centred. Qt takes the scale factor once
// at start, so every scale runs in a process of its own (this program again,
// running `oneScale`).
class TestRenderScale : public QObject
{
    Q_OBJECT

private slots:
    void scales_data();
    void scales();
    void oneScale();
};

namespace {
const char* const kChildVariable = "ZK_RENDERSCALE_CHILD";
const char* const kRendererVariable = "ZK_RENDERSCALE_RENDERER";

struct Tile
{
    const char* source;
    QRect logical; // in the window
    QSize frame;
    int rotation;
    bool mirror;
};

// Like the meeting's speaker view: a large tile and a row of thumbnails,
// with a 4:3 and a portrait (turned, mirrored) picture among them. Gaps keep
// a picture that spills from its tile apart from its neighbour's.
const Tile kTiles[] = {
    {"speaker", QRect(0, 0, 640, 360), QSize(64, 36), 0, false},
    {"four-three", QRect(0, 372, 160, 90), QSize(64, 48), 0, false},
    {"turned", QRect(172, 372, 160, 90), QSize(64, 36), 1, true},
    {"thumb", QRect(344, 372, 160, 90), QSize(64, 36), 0, false},
    {"odd", QRect(517, 373, 157, 89), QSize(64, 36), 2, false},
};
// Small enough for the screen at scale factor 2.
const QRect kWindow(20, 20, 720, 500);

QRect deviceRect(const QRect& logical, double scale)
{
    const auto at = [scale](int value) { return int(std::lround(value * scale)); };
    return QRect(QPoint(at(logical.left()), at(logical.top())),
                 QPoint(at(logical.left() + logical.width()) - 1, at(logical.top() + logical.height()) - 1));
}

// Where the picture belongs in a tile on screen: as large as fits at its
// aspect, centred.
QRect expectedPicture(const QRect& tile, double aspect)
{
    double width = tile.width();
    double height = width / aspect;
    if (height > tile.height()) {
        height = tile.height();
        width = height * aspect;
    }
    return QRect(int(std::lround(tile.x() + (tile.width() - width) / 2)),
                 int(std::lround(tile.y() + (tile.height() - height) / 2)), int(std::lround(width)),
                 int(std::lround(height)));
}

// The bounding box of what is not black around `tile` on the screen.
QRect pictureOnScreen(const QImage& screen, const QRect& tile)
{
    const QRect around = tile.adjusted(-6, -6, 6, 6).intersected(screen.rect());
    QRect found;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            const QColor colour = screen.pixelColor(x, y);
            if (qMax(colour.red(), qMax(colour.green(), colour.blue())) > 40)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}
} // namespace

void TestRenderScale::scales_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<QString>("scale");
    for (const char* renderer : {"painter", "gl"})
        for (const char* scale : {"1", "1.25", "1.5", "2"})
            QTest::addRow("%s at %s", renderer, scale) << QString::fromLatin1(renderer) << QString::fromLatin1(scale);
}

void TestRenderScale::scales()
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        QSKIP("the child runs one scale only");
    QFETCH(QString, renderer);
    QFETCH(QString, scale);
    if (renderer == QLatin1String("gl")) {
        QOpenGLContext context;
        if (!context.create())
            QSKIP("no OpenGL on this display");
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    environment.insert(QString::fromLatin1(kRendererVariable), renderer);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("oneScale")});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

void TestRenderScale::oneScale()
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        QSKIP("run by `scales` at one scale factor");
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    const bool openGL = qEnvironmentVariable(kRendererVariable) == QLatin1String("gl");
    FrameSdk sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);

    // No window manager in the way: the window sits exactly where it is put.
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setGeometry(kWindow);
    for (const Tile& tile : kTiles) {
        sdk.setFrame(QString::fromLatin1(tile.source), openGL ? KorvSDK::ZkVideoFormatI420 : KorvSDK::ZkVideoFormatArgb,
                     tile.frame.width(), tile.frame.height(), tile.rotation, tile.mirror);
        QWidget* renderer = nullptr;
        if (openGL) {
            auto* gl = new NativeGLRenderWidget(&window);
            gl->setVideoInfo(QString::fromLatin1(tile.source), false, tile.frame.width(), tile.frame.height());
            renderer = gl;
        } else {
            auto* painter = new YUVDisplayLabel(&window);
            painter->setVideoInfo(QString::fromLatin1(tile.source), false, tile.frame.width(), tile.frame.height());
            renderer = painter;
        }
        renderer->setGeometry(tile.logical);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto check = [&]() {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
        QStringList problems;
        if (screen.size() != QSize(1920, 1080))
            return QStringLiteral("screen of %1x%2").arg(screen.width()).arg(screen.height());
        const QString folder = ZkTest::binDir() + QStringLiteral("/../test-artefacts");
        QDir().mkpath(folder);
        screen.save(QStringLiteral("%1/renderscale-%2-%3.png")
                        .arg(folder, openGL ? QStringLiteral("gl") : QStringLiteral("painter"),
                             qEnvironmentVariable("QT_SCALE_FACTOR")));
        for (const Tile& tile : kTiles) {
            const QRect logical = tile.logical.translated(kWindow.topLeft());
            const QRect onScreen = deviceRect(logical, scale);
            const bool sideways = tile.rotation % 2 == 1;
            QRect wanted;
            if (openGL) {
                const double aspect = sideways ? double(tile.frame.height()) / tile.frame.width()
                                               : double(tile.frame.width()) / tile.frame.height();
                wanted = expectedPicture(onScreen, aspect);
            } else {
                const QSize image = sideways ? tile.frame.transposed() : tile.frame;
                const int width = sideways ? logical.height() * 9 / 16
                                           : image.scaled(logical.size(), Qt::KeepAspectRatio).width();
                wanted = deviceRect(QRect(logical.x() + (logical.width() - width) / 2, logical.y(), width,
                                          logical.height()),
                                    scale);
            }
            const QRect seen = pictureOnScreen(screen, onScreen);
            const int off = qMax(qMax(qAbs(seen.left() - wanted.left()), qAbs(seen.right() - wanted.right())),
                                 qMax(qAbs(seen.top() - wanted.top()), qAbs(seen.bottom() - wanted.bottom())));
            if (off > 2) {
                problems << QStringLiteral("%1: picture at (%2,%3 %4x%5), not (%6,%7 %8x%9)")
                                .arg(QString::fromLatin1(tile.source))
                                .arg(seen.x())
                                .arg(seen.y())
                                .arg(seen.width())
                                .arg(seen.height())
                                .arg(wanted.x())
                                .arg(wanted.y())
                                .arg(wanted.width())
                                .arg(wanted.height());
                continue;
            }
            // The painter neither turns nor mirrors: only an upright picture
            // is checked quarter by quarter.
            if (!openGL && (tile.rotation != 0 || tile.mirror))
                continue;
            const QString turned = VideoTest::checkPicture(screen, wanted, tile.rotation, tile.mirror);
            if (!turned.isEmpty())
                problems << QString::fromLatin1(tile.source) + QStringLiteral(": ") + turned;
        }
        return problems.join(QStringLiteral("\n"));
    };
    QString problems = QStringLiteral("not checked");
    QTRY_VERIFY2_WITH_TIMEOUT((problems = check()).isEmpty(), qPrintable(problems), 20000);
}

ZK_TEST_MAIN(TestRenderScale)
#include "tst_renderscale_x11.moc"
