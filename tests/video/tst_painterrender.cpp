#include "VideoTestFrames.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "video/YUVDisplayLabel.h"
#include "video/ZkVideoRenderWidget.h"

#include <QtTest>

using VideoTest::FrameSdk;

// The painter renderer: pulled ARGB frames painted across the label's height.
class TestPainterRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void placement_data();
    void placement();
    void pollsOnlyWhileVisible();
    void noFrameLeavesNothingToPaint();
    void nextTickPullsTheNewSource();
    void pushedFramesChangeNothing();
    void renderIdsAreTheHolders();

private:
    // The label painted over black: where its picture lies.
    static QRect _pictureIn(YUVDisplayLabel& label, QImage* shown = nullptr);

    FrameSdk m_sdk;
};

void TestPainterRender::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestPainterRender::init()
{
    m_sdk.sources.clear();
    m_sdk.pulls = 0;
}

QRect TestPainterRender::_pictureIn(YUVDisplayLabel& label, QImage* shown)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (shown)
        *shown = image;
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                found |= QRect(x, y, 1, 1);
    return found;
}

void TestPainterRender::placement_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QRect>("picture");
    // Keep-aspect width 500 x 640 / 480 = 666, centred at (1000 - 666) / 2.
    QTest::newRow("4:3 in a wide label") << QSize(640, 480) << 0 << QSize(1000, 500) << QRect(167, 0, 666, 500);
    // The width fits; the height is stretched to the label's.
    QTest::newRow("16:9 in a square label") << QSize(1280, 720) << 0 << QSize(400, 400) << QRect(0, 0, 400, 400);
    QTest::newRow("upside down is drawn as it is") << QSize(640, 360) << 2 << QSize(320, 180) << QRect(0, 0, 320, 180);
    // A quarter turn: a 9:16 box at full height, whatever the picture's aspect.
    QTest::newRow("quarter turn") << QSize(640, 360) << 1 << QSize(400, 320) << QRect(110, 0, 180, 320);
    QTest::newRow("three quarter turns") << QSize(640, 480) << 3 << QSize(400, 320) << QRect(110, 0, 180, 320);
}

void TestPainterRender::placement()
{
    QFETCH(QSize, frame);
    QFETCH(int, rotation);
    QFETCH(QSize, label);
    QFETCH(QRect, picture);
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatArgb, frame.width(), frame.height(), rotation);
    YUVDisplayLabel renderer;
    renderer.resize(label);
    renderer.setVideoInfo(QStringLiteral("cam"), false, frame.width(), frame.height());
    renderer.onTimeOutEvent();
    QCOMPARE(m_sdk.pulls, 1);
    QImage shown;
    QCOMPARE(_pictureIn(renderer, &shown), picture);
    if (rotation == 0) {
        // Not turned: the source's quarters where they were.
        const QString problems = VideoTest::checkPicture(shown, picture, 0, false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
}

void TestPainterRender::pollsOnlyWhileVisible()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatArgb, 64, 36);
    YUVDisplayLabel renderer;
    renderer.resize(160, 90);
    renderer.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    QVERIFY(!renderer.isPolling());
    renderer.show();
    QVERIFY(renderer.isPolling());
    QTRY_VERIFY(m_sdk.pulls >= 1);
    QTRY_VERIFY(!_pictureIn(renderer).isEmpty());
    // Hidden: no polling, and the frame is let go.
    renderer.hide();
    QVERIFY(!renderer.isPolling());
    QVERIFY(_pictureIn(renderer).isEmpty());
    renderer.show();
    renderer.show();
    QVERIFY(renderer.isPolling());
    const int pulls = m_sdk.pulls;
    QTRY_VERIFY(m_sdk.pulls > pulls);
}

void TestPainterRender::noFrameLeavesNothingToPaint()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatArgb, 64, 36);
    YUVDisplayLabel renderer;
    renderer.resize(160, 90);
    renderer.setVideoInfo(QStringLiteral("cam"), false, 64, 36);
    renderer.onTimeOutEvent();
    QCOMPARE(_pictureIn(renderer), QRect(0, 0, 160, 90));
    // The source has no frame now: the last one was released already, and
    // the next paint paints nothing.
    m_sdk.sources.clear();
    renderer.onTimeOutEvent();
    QCOMPARE(m_sdk.pulls, 2);
    QVERIFY(_pictureIn(renderer).isEmpty());
    // Without a source nothing is asked for.
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatArgb, 64, 36);
    renderer.setVideoInfo(QString(), false, 0, 0);
    renderer.onTimeOutEvent();
    QCOMPARE(m_sdk.pulls, 2);
    QVERIFY(_pictureIn(renderer).isEmpty());
}

void TestPainterRender::nextTickPullsTheNewSource()
{
    m_sdk.setFrame(QStringLiteral("amy"), KorvSDK::ZkVideoFormatArgb, 64, 48);
    m_sdk.setFrame(QStringLiteral("bob"), KorvSDK::ZkVideoFormatArgb, 64, 36);
    YUVDisplayLabel renderer;
    renderer.resize(160, 90);
    renderer.setVideoInfo(QStringLiteral("amy"), false, 64, 48);
    renderer.onTimeOutEvent();
    QCOMPARE(_pictureIn(renderer), QRect(20, 0, 120, 90));
    renderer.setVideoInfo(QStringLiteral("bob"), false, 64, 36);
    renderer.onTimeOutEvent();
    QCOMPARE(_pictureIn(renderer), QRect(0, 0, 160, 90));
}

void TestPainterRender::pushedFramesChangeNothing()
{
    m_sdk.setFrame(QStringLiteral("cam"), KorvSDK::ZkVideoFormatArgb, 64, 48);
    YUVDisplayLabel renderer;
    renderer.resize(160, 90);
    renderer.setVideoInfo(QStringLiteral("cam"), false, 64, 48);
    renderer.onTimeOutEvent();
    const QRect before = _pictureIn(renderer);
    const QByteArray pixels = VideoTest::argbFrame(64, 36);
    QSharedPointer<unsigned char> pushed(new unsigned char[pixels.size()], [](unsigned char* p) { delete[] p; });
    std::memcpy(pushed.data(), pixels.constData(), size_t(pixels.size()));
    ZkVideoRender& render = renderer;
    render.requestRender(pushed, pixels.size(), 64, 36, 1, 1, 0, false);
    QCOMPARE(_pictureIn(renderer), before);
    QCOMPARE(m_sdk.pulls, 1);
}

void TestPainterRender::renderIdsAreTheHolders()
{
    ZkVideoRenderWidget first;
    ZkVideoRenderWidget second;
    QVERIFY(first.renderId() != second.renderId());
    QCOMPARE(first.renderId(), static_cast<unsigned long long>(reinterpret_cast<quintptr>(&first)));
    const unsigned long long id = first.renderId();
    first.resize(300, 200);
    first.setVideoInfo(QStringLiteral("cam"), false, 300, 200);
    QCOMPARE(first.renderId(), id);
}

ZK_TEST_MAIN(TestPainterRender)
#include "tst_painterrender.moc"
