// How the adaptor drives the Wayland screen capture that the shell hands in:
// the capture is made at init on a Wayland session (a later init replaces
// it), every content capture starts it before the SDK's, and shutting the SDK
// down leaves the capture to the adaptor.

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
// One list for both recorders below, so the order of calls between capture and SDK can be
// compared. It is set only from initTestCase to cleanupTestCase, and apart from the capture's
// destructor the recorders write to it without a null check.
QStringList* g_calls = nullptr;

// Takes the SDK's place and logs each call under an "sdk" prefix. The start entry carries the
// capture type as a number; the content info and the flag are not recorded.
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

// Logs under a "capture" prefix, so an entry tells which side was called. Its destructor logs as
// well, which makes the moment of deletion part of the compared order.
class RecordingCapture : public ZkWaylandCapture
{
    Q_OBJECT

public:
    using ZkWaylandCapture::ZkWaylandCapture;
    ~RecordingCapture() override
    {
        // The adaptor deletes the last one at exit, after the test's list.
        if (g_calls)
            *g_calls << QStringLiteral("capture gone");
    }

    void startContentCapture() override { *g_calls << QStringLiteral("capture start"); }
    void stopContentCapture() override { *g_calls << QStringLiteral("capture stop"); }
    void pauseContentCapture() override { *g_calls << QStringLiteral("capture pause"); }
    void restartContentCapture() override { *g_calls << QStringLiteral("capture restart"); }
};
} // namespace

// The tests share one adaptor through getInstance, so a capture made in one test can still be
// there in the next. Each test therefore sets the session variables before its own init and clears
// the call list just before the part it checks.
class SdkWaylandCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void captureIsMadeAtInitAndReplacedByTheNext();
    void everyCaptureGoesThroughTheCompositor();
    void captureOutlivesTheSdkShutdown();
    void notWaylandMakesNoCapture();

private:
    QStringList m_calls;
    RecordingSdk m_sdk;
    // Becomes null by itself when the capture is deleted, so a test can ask whether it still
    // exists without touching freed memory.
    QPointer<ZkWaylandCapture> m_capture;
};

void SdkWaylandCaptureTest::initTestCase()
{
    g_calls = &m_calls;
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    // Installed before any test calls init, because init is what asks the factory for a capture.
    // The lambda holds this test object, so it must not stay installed once the object is gone.
    KorvSdkAdaptor::setWaylandCaptureFactory([this](QObject* parent) {
        *g_calls << QStringLiteral("capture made");
        auto* capture = new RecordingCapture(parent);
        m_capture = capture;
        return capture;
    });
}

void SdkWaylandCaptureTest::cleanupTestCase()
{
    // From here on a capture that is deleted logs nothing, as the list goes away with the test
    // object. The factory set below likewise replaces the one that refers to this object.
    g_calls = nullptr;
    qunsetenv("XDG_SESSION_TYPE");
    KorvSdkAdaptor::setWaylandCaptureFactory([](QObject* parent) { return new Kwayland(parent); });
}

void SdkWaylandCaptureTest::captureIsMadeAtInitAndReplacedByTheNext()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    m_calls.clear();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    QCOMPARE(m_calls, QStringList({QStringLiteral("capture made")}));
    // Keeps hold of the first capture, because the factory overwrites m_capture on the next init.
    const QPointer<ZkWaylandCapture> first = m_capture;
    QVERIFY(first);
    QCOMPARE(first->parent(), static_cast<QObject*>(adaptor));

    // A second init makes the new capture, then deletes the one it had.
    m_calls.clear();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    QCOMPARE(m_calls, QStringList({QStringLiteral("capture made"), QStringLiteral("capture gone")}));
    // Already null without any event loop having run: the old capture is deleted inside init, not
    // later.
    QVERIFY(!first);
    QVERIFY(m_capture);
    adaptor->shutdown();
}

void SdkWaylandCaptureTest::everyCaptureGoesThroughTheCompositor()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    // Cleared after init here, since init itself logs the making of a capture and the deletion of
    // an earlier one.
    m_calls.clear();

    const KorvSDK::ZkContentInfo info{};
    // Five starts in a row with no stop between them; each must still reach the capture first and
    // then the SDK, giving ten entries before the pause.
    for (int type = 0; type <= 4; ++type)
        adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(type), info, false);
    adaptor->pauseContentCapture();
    adaptor->resumeContentCapture();
    adaptor->stopContentCapture();
    QStringList expected;
    for (int type = 0; type <= 4; ++type)
        expected << QStringLiteral("capture start") << QStringLiteral("sdk start %1").arg(type);
    // The adaptor's resume arrives at the capture as restartContentCapture, hence "capture
    // restart" beside "sdk resume".
    expected << QStringLiteral("capture pause") << QStringLiteral("sdk pause") << QStringLiteral("capture restart")
             << QStringLiteral("sdk resume") << QStringLiteral("capture stop") << QStringLiteral("sdk stop");
    QCOMPARE(m_calls, expected);
    adaptor->shutdown();
}

void SdkWaylandCaptureTest::captureOutlivesTheSdkShutdown()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    QVERIFY(m_capture);
    m_calls.clear();
    adaptor->shutdown();
    // The exact list also rules out "capture stop" and "capture gone" during shutdown.
    QCOMPARE(m_calls, QStringList({QStringLiteral("sdk shutdown")}));
    QVERIFY(m_capture);

    // Requests after shutdown still reach the capture and the SDK.
    m_calls.clear();
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(0), KorvSDK::ZkContentInfo{}, false);
    QCOMPARE(m_calls, QStringList({QStringLiteral("capture start"), QStringLiteral("sdk start 0")}));
    adaptor->stopContentCapture();
}

void SdkWaylandCaptureTest::notWaylandMakesNoCapture()
{
    // Both variables are removed so that the desktop the test happens to run on can't make the
    // session look like Wayland.
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    m_calls.clear();
    adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    adaptor->startContentCapture(KorvSDK::ZkContentCaptureType(0), KorvSDK::ZkContentInfo{}, false);
    adaptor->stopContentCapture();
    // With the list cleared before init, this also excludes "capture made" and "capture gone":
    // init neither makes a capture nor deletes one left by an earlier test, and no capture request
    // goes to it.
    QCOMPARE(m_calls, QStringList({QStringLiteral("sdk start 0"), QStringLiteral("sdk stop")}));
    adaptor->shutdown();
}

ZK_TEST_MAIN(SdkWaylandCaptureTest)
#include "tst_sdkwaylandcapture.moc"
