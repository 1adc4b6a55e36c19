/*
 * Runs one meeting through the SDK adaptor and checks that its stream lists end up as moving
 * pictures in a real window. initTestCase signs in and ties sigStreamChanged to
 * MeetingStreamTiles::apply, so the test itself places no tiles: it calls, asks for a layout, then
 * polls the tile count and grabbed pictures. The adaptor is one shared instance, so sign-in, call,
 * hang-up and shutdown have to come in that order.
 */
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingStreamTiles.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QDir>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;

namespace {
const int kStreamTilesTimeout = 15000;

// Distinct colours inside a rectangle of the picture (a moving picture has many).
int colourCount(const QImage& image, const QRect& rect)
{
    // Samples every third pixel and stays 2 px inside the edges, so a thin frame around the tile
    // adds no colours. The rectangle must lie within the image.
    QSet<QRgb> colours;
    for (int y = rect.top() + 2; y < rect.bottom() - 2; y += 3)
        for (int x = rect.left() + 2; x < rect.right() - 2; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}
} // namespace

// The road from the stand-in's stream lists to tiles on screen: a window
// that asks for a layout, maps every answer onto pooled tiles and lets them
// draw what they pull.
class TestStreamTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tilesShowTheMeeting();

private:
    QImage _shot(const QString& name);

    QWidget* m_window = nullptr;
    MeetingLayout* m_layout = nullptr;
    int m_lists = 0;
};

void TestStreamTiles::initTestCase()
{
    // Tried before the SDK is started or a window exists, so a display without OpenGL skips with
    // nothing to undo.
    QOpenGLContext context;
    if (!context.create())
        QSKIP("no OpenGL on this display");
    qputenv("ZK_RTCSDK_SCENARIO", QFile::encodeName(ZkTest::sourceDir() + QStringLiteral("/rtcsdk/rtcsdk-scenario.json")));
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = QDir::tempPath();
    QCOMPARE(adaptor->init(configs), 0);
    QSignalSpy login(adaptor, &KorvSdkAdaptor::sigLoginResult);
    adaptor->login("demo@mivolane.test", "Demo-2024!", false);
    QTRY_VERIFY_WITH_TIMEOUT(!login.isEmpty(), kStreamTilesTimeout); // emitted on the SDK's thread
    QSignalSpy config(adaptor, &KorvSdkAdaptor::sigDeviceConfig);
    QTRY_COMPARE_WITH_TIMEOUT(adaptor->getDeviceConfig().value, 16, kStreamTilesTimeout);

    m_window = new QWidget;
    m_window->setObjectName(QStringLiteral("videoWidget"));
    m_window->resize(1280, 720);
    m_window->setStyleSheet(QStringLiteral("QWidget#videoWidget{background:#1F2129;}"));
    m_layout = new MeetingLayout(m_window, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const QString windowId = QString::number(m_window->winId());
    // With this as the context object, a signal emitted on another thread is queued to the test's
    // thread, where widgets may be touched; the QTRY waits run the event loop that delivers it.
    // windowId is captured by value because the lambda outlives this function.
    connect(adaptor, &KorvSdkAdaptor::sigStreamChanged, this,
            [this, windowId](const std::vector<ZkVideoStreamInfo>& streams) {
                m_layout->setLayoutMode(1);
                MeetingStreamTiles::apply(m_layout, streams, windowId, [](ZkVideoStreamInfo& info) {
                    info.dataSourceId = ZkString(VideoCell::kLocalPreviewId);
                });
                ++m_lists;
            });
    ZkRenderManager::instance();
}

void TestStreamTiles::cleanupTestCase()
{
    // Still null when initTestCase skipped, as this slot runs even then. The tiles are cleared
    // while their window still exists.
    if (m_layout)
        m_layout->clearItems();
    delete m_window;
    KorvSdkAdaptor::getInstance()->shutdown();
}

QImage TestStreamTiles::_shot(const QString& name)
{
    const QImage image = m_window->grab().toImage();
    const QString folder = ZkTest::binDir() + QStringLiteral("/../test-artefacts");
    QDir().mkpath(folder);
    // Polling overwrites the same file, so the picture left behind is the last one taken.
    image.save(folder + QStringLiteral("/streamtiles-%1.png").arg(name));
    return image;
}

void TestStreamTiles::tilesShowTheMeeting()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->startCamera();
    QSignalSpy states(adaptor, &KorvSdkAdaptor::sigConfStateChanged);
    adaptor->makeCall("90001", "", ZkCallMode(0), "Demo User", "", "", false, false);
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().value(0).value<ZkCallStateInfo>().callState == 0,
                             kStreamTilesTimeout);

    MeetingLayoutRequest request(m_window->winId(), 1, 1, 16, false);
    adaptor->changeLayout({request.request()});
    // The user, Alice and Bob at first.
    QTRY_COMPARE_WITH_TIMEOUT(m_layout->count(), 3, kStreamTilesTimeout);
    const QList<VideoCell*> first = m_layout->videoCells(true);
    // Asks for more than 8 sampled colours in every tile; one painted in a single flat colour
    // yields 1 and fails.
    const auto allMoving = [this, &first](const QImage& image) {
        for (VideoCell* cell : first) {
            if (colourCount(image, cell->geometry()) <= 8)
                return false;
        }
        return true;
    };
    QImage before;
    // The assignment inside the condition takes a fresh picture per try and leaves the last one
    // for the comparison below.
    QTRY_VERIFY_WITH_TIMEOUT(allMoving(before = _shot(QStringLiteral("three"))), kStreamTilesTimeout);

    // Later every picture has moved on.
    const auto allChanged = [this, &first, &before]() {
        const QImage later = _shot(QStringLiteral("three-later"));
        // Every tile must differ from its own earlier picture in the same grab, so one frozen tile
        // fails the try even if the others move.
        for (VideoCell* cell : first) {
            if (before.copy(cell->geometry()) == later.copy(cell->geometry()))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allChanged(), kStreamTilesTimeout);

    // Carol joins: one tile more; the tiles already there stay.
    QSignalSpy recycled(first.first(), &VideoCell::sigRecycled);
    QTRY_COMPARE_WITH_TIMEOUT(m_layout->count(), 4, kStreamTilesTimeout);
    QCOMPARE(recycled.count(), 0);
    // Compared by pointer: a tile replaced by a new one for the same person would fail here.
    for (VideoCell* cell : first)
        QVERIFY(m_layout->videoCells(true).contains(cell));
    _shot(QStringLiteral("four"));

    adaptor->dropCall();
}

ZK_TEST_MAIN(TestStreamTiles)
#include "tst_streamtiles_x11.moc"
