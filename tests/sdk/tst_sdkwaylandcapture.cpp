// How the adaptor drives the Wayland screen capture that the sharing layer
// hands in: the capture is made at the first screen, region or window
// capture (the sharing layer loads after init), only those captures come
// from the compositor, and the capture is gone before the SDK shuts down.

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkWaylandCapture.h"
#include "sharewayland/Kwayland.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QtTest>

namespace {
QStringList* g_calls = nullptr;

class RecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    void startContentCapture(KorvSDK::ZkContentCaptureType type, KorvSDK::ZkContentInfo*, bool) override
    {
        *g_calls << QStringLiteral("sdk start %1").arg(int(type));
    }
    void pauseContentCapture() override { *g_calls << QStringLiteral("sdk pause"); }
    void resumeContentCapture() override { *g_calls << QStringLiteral("sdk resume"); }
    void stopContentCapture() override { *g_calls << QStringLiteral("sdk stop"); }
    void shutdown() override { *g_calls << QStringLiteral("sdk shutdown"); }
};

class RecordingCapture : public ZkWaylandCapture
{
    Q_OBJECT

public:
    using ZkWaylandCapture::ZkWaylandCapture;
    ~RecordingCapture() override { *g_calls << QStringLiteral("capture gone"); }

    void startContentCapture() override { *g_calls << QStringLiteral("capture start"); }
    void stopContentCapture() override { *g_calls << QStringLiteral("capture stop"); }
    void pauseContentCapture() override { *g_calls << QStringLiteral("capture pause"); }
    void restartContentCapture() override { *g_calls << QStringLiteral("capture restart"); }
};
} // namespace

class SdkWaylandCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void captureIsMadeAtTheFirstCaptureAfterTheSharingLayerLoads();
    void compositorCapturesOnlyScreensRegionsAndWindows();
    void captureIsGoneBeforeTheSdkShutsDown();
    void notWaylandDrivesNoCapture();

private:
    void _installFactory();

    QStringList m_calls;
    RecordingSdk m_sdk;
    QPointer<ZkWaylandCapture> m_capture;
};

void SdkWaylandCaptureTest::initTestCase()
{
    g_calls = &m_calls;
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
}

void SdkWaylandCaptureTest::_installFactory()
{
    KorvSdkAdaptor::setWaylandCaptureFactory([this](QObject* parent) {
        *g_calls << QStringLiteral("capture made");
        auto* capture = new RecordingCapture(parent);
        m_capture = capture;
        return capture;
    });
}

void SdkWaylandCaptureTest::captureIsMadeAtTheFirstCaptureAfterTheSharingLayerLoads()
{
    // The client's order: init at start-up, the sharing layer with the first
    // meeting window, then a share.
    qputenv("XDG_SESSION_TYPE", "wayland");
    KorvSdkAdaptor::setWaylandCaptureFactory(nullptr);
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    _installFactory();
    QVERIFY(!m_capture);
    m_calls.clear();

    // Neither a capture the compositor does not serve nor pausing makes one.
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(3), KorvSDK::ZkContentInfo{}, false);
    adaptor->pauseContentCapture();
    adaptor->stopContentCapture();
    QVERIFY(!m_capture);

    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(0), KorvSDK::ZkContentInfo{}, false);
    adaptor->stopContentCapture();
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(1), KorvSDK::ZkContentInfo{}, false);
    const QStringList expected{
        QStringLiteral("sdk start 3"),   QStringLiteral("sdk pause"),     QStringLiteral("sdk stop"),
        QStringLiteral("capture made"),  QStringLiteral("capture start"), QStringLiteral("sdk start 0"),
        QStringLiteral("capture stop"),  QStringLiteral("sdk stop"),      QStringLiteral("capture start"),
        QStringLiteral("sdk start 1")};
    QCOMPARE(m_calls, expected);
    QVERIFY(m_capture);
    adaptor->shutdown();
    QVERIFY(!m_capture);
}

void SdkWaylandCaptureTest::cleanupTestCase()
{
    qunsetenv("XDG_SESSION_TYPE");
    KorvSdkAdaptor::setWaylandCaptureFactory([](QObject* parent) { return new Kwayland(parent); });
}

void SdkWaylandCaptureTest::compositorCapturesOnlyScreensRegionsAndWindows()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    m_calls.clear();

    const KorvSDK::ZkContentInfo info{};
    for (int type = 0; type <= 4; ++type)
        adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(type), info, false);
    adaptor->pauseContentCapture();
    adaptor->resumeContentCapture();
    adaptor->stopContentCapture();
    const QStringList expected{
        QStringLiteral("capture made"),    QStringLiteral("capture start"), QStringLiteral("sdk start 0"),
        QStringLiteral("capture start"),
        QStringLiteral("sdk start 1"),     QStringLiteral("sdk start 2"),   QStringLiteral("sdk start 3"),
        QStringLiteral("sdk start 4"),     QStringLiteral("capture pause"), QStringLiteral("sdk pause"),
        QStringLiteral("capture restart"), QStringLiteral("sdk resume"),    QStringLiteral("capture stop"),
        QStringLiteral("sdk stop")};
    QCOMPARE(m_calls, expected);
    adaptor->shutdown();
}

void SdkWaylandCaptureTest::captureIsGoneBeforeTheSdkShutsDown()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(0), KorvSDK::ZkContentInfo{}, false);
    QVERIFY(m_capture);
    m_calls.clear();
    adaptor->shutdown();
    QCOMPARE(m_calls, QStringList({QStringLiteral("capture gone"), QStringLiteral("sdk shutdown")}));
    QVERIFY(!m_capture);

    // After the next init the next capture makes one again.
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    QVERIFY(!m_capture);
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(0), KorvSDK::ZkContentInfo{}, false);
    QVERIFY(m_capture);
    adaptor->shutdown();
}

void SdkWaylandCaptureTest::notWaylandDrivesNoCapture()
{
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    m_calls.clear();
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(0), KorvSDK::ZkContentInfo{}, false);
    adaptor->stopContentCapture();
    QCOMPARE(m_calls, QStringList({QStringLiteral("sdk start 0"), QStringLiteral("sdk stop")}));
    QVERIFY(!m_capture);
    adaptor->shutdown();
}

ZK_TEST_MAIN(SdkWaylandCaptureTest)
#include "tst_sdkwaylandcapture.moc"
