#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QSysInfo>
#include <QtTest>
#include <cstdlib>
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
        callbacks = receiver;
        return 0;
    }
    void log(const char* line) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines << QString::fromUtf8(line);
    }
    int getVideoFrame(const char*, bool, ZkVideoFrame& frame, ZkVideoFormat) override
    {
        ++pulls;
        if (result != 0) {
            frame = next;
            // Handed over as the SDK does: the caller releases it with free().
            if (next.data) {
                frame.data = static_cast<unsigned char*>(std::malloc(size_t(qMax<int64_t>(next.size, 1))));
                if (next.size > 0)
                    std::memcpy(frame.data, next.data, size_t(next.size));
            }
            lastHanded = frame.data;
        }
        return result;
    }
    ZkArray<ZkAppWindowInfo>* getTopLevelAppList() override { return windowsMissing ? nullptr : &windows; }

    QStringList lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    IKorvSDKCallbacks* callbacks = nullptr;
    ZkVideoFrame next;
    unsigned char* lastHanded = nullptr;
    int result = 1;
    int pulls = 0;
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
    void pulledFrameIsCheckedBeforeUse_data();
    void pulledFrameIsCheckedBeforeUse();
    void unknownFormatIsNotAskedFor();
    void windowTitlesAreCopied();
    void missingWindowListIsEmpty();
    void translucenceIsDecidedWithTheClientConfiguration();

private:
    MediaSdk m_sdk;
    QByteArray m_pixels;
};

void TestSdkMediaRequests::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QVERIFY(m_sdk.callbacks);
    // Room for the largest frame of the table.
    m_pixels = QByteArray(1920 * 1080 * 4, 'p');
}

void TestSdkMediaRequests::pulledFrameIsCheckedBeforeUse_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("withPixels");
    QTest::addColumn<bool>("accepted");

    const int i420 = ZkVideoFormatI420;
    const int argb = ZkVideoFormatArgb;
    QTest::newRow("I420 exact") << i420 << 640 << 360 << qint64(345600) << true << true;
    QTest::newRow("I420 padded") << i420 << 640 << 360 << qint64(345700) << true << true;
    QTest::newRow("I420 one byte short") << i420 << 640 << 360 << qint64(345599) << true << false;
    QTest::newRow("I420 odd sides") << i420 << 641 << 361 << qint64(641 * 361 + 2 * 320 * 180) << true << true;
    QTest::newRow("ARGB exact") << argb << 1920 << 1080 << qint64(1920 * 1080 * 4) << true << true;
    QTest::newRow("ARGB with an I420 buffer") << argb << 640 << 360 << qint64(345600) << true << false;
    QTest::newRow("no width") << i420 << 0 << 360 << qint64(345600) << true << false;
    QTest::newRow("negative height") << i420 << 640 << -360 << qint64(345600) << true << false;
    QTest::newRow("absurd width") << argb << 1 << 0x40000000 << qint64(1920 * 1080 * 4) << true << false;
    QTest::newRow("no pixels") << i420 << 640 << 360 << qint64(345600) << false << false;
}

void TestSdkMediaRequests::pulledFrameIsCheckedBeforeUse()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint64, size);
    QFETCH(bool, withPixels);
    QFETCH(bool, accepted);

    m_sdk.next = ZkVideoFrame();
    m_sdk.next.data = withPixels ? reinterpret_cast<unsigned char*>(m_pixels.data()) : nullptr;
    m_sdk.next.size = size;
    m_sdk.next.width = width;
    m_sdk.next.height = height;
    m_sdk.next.aspectNum = 1;
    m_sdk.next.aspectDen = 1;

    ZkVideoFrame frame;
    const int result = adaptor()->getVideoFrame(QStringLiteral("s"), false, frame, ZkVideoFormat(format));
    QCOMPARE(result != 0, accepted);
    if (accepted) {
        QCOMPARE(frame.data, m_sdk.lastHanded);
        QCOMPARE(frame.width, width);
        std::free(frame.data);
    } else {
        // The caller's frame is left as it was prepared: nothing to read.
        QCOMPARE(frame.data, nullptr);
        QCOMPARE(frame.size, int64_t(0));
        QCOMPARE(frame.width, 0);
    }
}

void TestSdkMediaRequests::unknownFormatIsNotAskedFor()
{
    m_sdk.pulls = 0;
    ZkVideoFrame frame;
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("s"), false, frame, ZkVideoFormat(1)), 0);
    QCOMPARE(m_sdk.pulls, 0);

    m_sdk.result = 0;
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("s"), false, frame, ZkVideoFormatI420), 0);
    QCOMPARE(m_sdk.pulls, 1);
    m_sdk.result = 1;
}

void TestSdkMediaRequests::windowTitlesAreCopied()
{
    char first[] = "会议纪要 - Editor";
    m_sdk.windows = ZkArray<ZkAppWindowInfo>(3);
    m_sdk.windows[0].window = reinterpret_cast<void*>(quintptr(0x4a0001));
    m_sdk.windows[0].title = first;
    m_sdk.windows[0].captureId = 4711;
    m_sdk.windows[1].title = nullptr;
    m_sdk.windows[2].title = "Terminal";

    const QVector<ZkAppWindow> windows = adaptor()->getTopLevelAppList();
    // The SDK reuses its memory for its next list.
    std::memset(first, 'x', sizeof(first) - 1);
    m_sdk.windows = ZkArray<ZkAppWindowInfo>();

    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows.at(0).windowId, quint64(0x4a0001));
    QCOMPARE(windows.at(0).title, QStringLiteral("会议纪要 - Editor"));
    QCOMPARE(windows.at(0).captureId, qint64(4711));
    QCOMPARE(windows.at(1).title, QString());
    QCOMPARE(windows.at(2).title, QStringLiteral("Terminal"));
}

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
    m_sdk.callbacks->onClientConfigResult(config);

    // This desktop reports no CPU model or system version, so no list can exclude it.
    const QString expected = QStringLiteral("disableTrans, , , %1, enableTrans").arg(QSysInfo::machineHostName());
    QVERIFY2(m_sdk.lines().contains(expected), qPrintable(m_sdk.lines().join(QLatin1Char('\n'))));
    QVERIFY(adaptor()->enableTranslucenceVideoWindow());
}

ZK_TEST_MAIN(TestSdkMediaRequests)
#include "tst_sdkmediarequests.moc"
