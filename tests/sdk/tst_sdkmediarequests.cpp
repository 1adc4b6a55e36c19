/*
 * Checks the calls in which the adaptor asks the SDK for media data: pulled video frames, the list
 * of application windows and, through a configuration callback, the choice for translucent video
 * windows. A small SDK double returns what a test has put into its fields and records what it was
 * asked. initTestCase() installs it and lets the adaptor register its callbacks, which the last
 * test calls directly. The double is shared, so tests put changed fields back when they finish.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QSysInfo>
#include <QtTest>
#include <cstring>
#include <mutex>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// An SDK whose pulled frames and window list a test sets, and which keeps its log.
class MediaSdk : public NeutralKorvSDK
{
public:
    int init(IKorvSDKCallbacks* receiver, ZkSdkStartupSettings*) override
    {
        // Kept so that a test can play the SDK's part and call the adaptor itself.
        callbacks = receiver;
        return 0;
    }
    void log(const char* line) override
    {
        // Guards the lines because log() may be called from a thread other than the one reading
        // them; lines() hands out a copy for the same reason.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines << QString::fromUtf8(line);
    }
    int getVideoFrame(const char* sourceId, bool flag, ZkVideoFrame& frame, ZkVideoFormat format) override
    {
        // Copies the text, since the pointer is only known to be good during the call.
        askedSource = QByteArray(sourceId);
        askedFlag = flag;
        askedFormat = int(format);
        // With result 0 the caller's frame is left untouched, which is how the \"no frame\" row
        // can expect a null data pointer and width 0.
        if (result != 0)
            frame = next;
        return result;
    }
    // Hands out the address of its own member, so the adaptor must copy the entries and must not
    // free the array.
    ZkArray<ZkAppWindowInfo>* getTopLevelAppList() override { return windowsMissing ? nullptr : &windows; }

    QStringList lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    IKorvSDKCallbacks* callbacks = nullptr;
    ZkVideoFrame next;
    int result = 1;
    QByteArray askedSource;
    bool askedFlag = false;
    int askedFormat = -1;
    ZkArray<ZkAppWindowInfo> windows;
    bool windowsMissing = false;

private:
    std::mutex m_mutex;
    QStringList m_lines;
};
} // namespace

class TestSdkMediaRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pulledFrameIsTheSdksAnswer_data();
    void pulledFrameIsTheSdksAnswer();
    void windowEntriesAreCopiedUnchanged();
    void missingWindowListIsEmpty();
    void translucenceIsDecidedWithTheClientConfiguration();

private:
    MediaSdk m_sdk;
};

void TestSdkMediaRequests::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QVERIFY(m_sdk.callbacks);
}

void TestSdkMediaRequests::pulledFrameIsTheSdksAnswer_data()
{
    QTest::addColumn<bool>("content");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("result");

    // Result codes 1 and 7 both have to come back unchanged with a frame, so the adaptor may not
    // reduce them to a yes or no.
    QTest::newRow("I420 tile") << false << int(ZkVideoFormatI420) << 1;
    QTest::newRow("ARGB content") << true << int(ZkVideoFormatArgb) << 1;
    // A value the client never asks for still goes to the SDK, which decides.
    QTest::newRow("format 1") << false << 1 << 1;
    QTest::newRow("another result code") << false << int(ZkVideoFormatI420) << 7;
    QTest::newRow("no frame") << true << int(ZkVideoFormatArgb) << 0;
}

// The frame, its description and the result are the SDK's, whatever they hold.
void TestSdkMediaRequests::pulledFrameIsTheSdksAnswer()
{
    QFETCH(bool, content);
    QFETCH(int, format);
    QFETCH(int, result);

    unsigned char pixels[3] = {1, 2, 3};
    m_sdk.result = result;
    m_sdk.next = ZkVideoFrame();
    m_sdk.next.data = pixels;
    // This is 640 * 360 * 3 / 2, the size of an I420 picture, yet the buffer really holds three
    // bytes. The adaptor has to pass the description on without reading pixels by it.
    m_sdk.next.size = 345600;
    m_sdk.next.width = 640;
    m_sdk.next.height = 360;
    m_sdk.next.aspectNum = 16;
    m_sdk.next.aspectDen = 9;
    m_sdk.next.rotation = 1;
    m_sdk.next.mirror = true;

    ZkVideoFrame frame;
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("张三@x"), content, frame, ZkVideoFormat(format)), result);
    // The source id must reach the SDK as UTF-8; the non-ASCII name would expose any other
    // encoding.
    QCOMPARE(m_sdk.askedSource, QStringLiteral("张三@x").toUtf8());
    QCOMPARE(m_sdk.askedFlag, content);
    QCOMPARE(m_sdk.askedFormat, format);
    if (result != 0) {
        // Compares addresses: a pulled frame still points at the SDK's pixels, unlike a pushed
        // one, which is copied.
        QCOMPARE(frame.data, pixels);
        QCOMPARE(frame.size, int64_t(345600));
        QCOMPARE(frame.width, 640);
        QCOMPARE(frame.height, 360);
        QCOMPARE(frame.aspectNum, 16);
        QCOMPARE(frame.aspectDen, 9);
        QCOMPARE(frame.rotation, 1);
        QVERIFY(frame.mirror);
    } else {
        QCOMPARE(frame.data, nullptr);
        QCOMPARE(frame.width, 0);
    }
    m_sdk.result = 1;
}

void TestSdkMediaRequests::windowEntriesAreCopiedUnchanged()
{
    const char* first = "会议纪要 - Editor";
    m_sdk.windows = ZkArray<ZkAppWindowInfo>(3);
    // An arbitrary number dressed up as a window handle; it is only compared, never dereferenced.
    m_sdk.windows[0].window = reinterpret_cast<void*>(quintptr(0x4a0001));
    m_sdk.windows[0].title = first;
    m_sdk.windows[0].captureId = 4711;
    m_sdk.windows[1].title = nullptr;
    m_sdk.windows[2].title = "Terminal";

    const ZkArray<ZkAppWindowInfo> windows = adaptor()->getTopLevelAppList();
    // A new array of the caller's, whose entries are the SDK's as they stand.
    QVERIFY(windows.data != m_sdk.windows.data);
    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows[0].window, reinterpret_cast<void*>(quintptr(0x4a0001)));
    QCOMPARE(windows[0].title, first);
    QCOMPARE(windows[0].captureId, int64_t(4711));
    // QCOMPARE compares C strings by their text, and null equals only null, so a title turned into
    // an empty string would fail. The untitled entry must also keep its place in the list.
    QCOMPARE(windows[1].title, static_cast<const char*>(nullptr));
    QCOMPARE(windows[2].title, m_sdk.windows[2].title);
    m_sdk.windows = ZkArray<ZkAppWindowInfo>();
}

// Two cases with one outcome: a null list from the SDK and a list without entries both reach the
// caller as an empty array.
void TestSdkMediaRequests::missingWindowListIsEmpty()
{
    m_sdk.windowsMissing = true;
    QVERIFY(adaptor()->getTopLevelAppList().isEmpty());
    m_sdk.windowsMissing = false;
    m_sdk.windows = ZkArray<ZkAppWindowInfo>();
    QVERIFY(adaptor()->getTopLevelAppList().isEmpty());
}

void TestSdkMediaRequests::translucenceIsDecidedWithTheClientConfiguration()
{
    ZkClientConfigResult config;
    config.ui.cpuModels = ZkArray<ZkString>(1);
    config.ui.cpuModels[0] = ZkString("Some CPU");
    // Called directly on the test's thread, so the decision and its log line are expected as soon
    // as this returns.
    m_sdk.callbacks->onClientConfigResult(config);

    // This desktop reports no CPU model or system version, so no list can exclude it.
    const QString expected = QStringLiteral("disableTrans, , , %1, enableTrans").arg(QSysInfo::machineHostName());
    QVERIFY2(m_sdk.lines().contains(expected), qPrintable(m_sdk.lines().join(QLatin1Char('\n'))));
    QVERIFY(adaptor()->enableTranslucenceVideoWindow());
}

ZK_TEST_MAIN(TestSdkMediaRequests)
#include "tst_sdkmediarequests.moc"
