// The Wayland capture against the test compositor (zk_test_compositor), which
// serves KWin's remote-access protocol from a socket in a temporary runtime
// folder and sends patterned memfds until it is killed.

#include "sharewayland/Kwayland.h"

#include <KWayland/Client/event_queue.h>
#include <KWayland/Client/output.h>
#include <KWayland/Client/registry.h>

#include <QDir>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {
const char kSocketName[] = "zk-test-wayland";
const int kWidth = 64;
const int kHeight = 48;
const int kStride = kWidth * 4 + 16;

// Open descriptors but event descriptors: idle threads of the global pool
// keep theirs for a while after the frames went.
int openDescriptors()
{
    const QDir folder(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString& name : folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (!QFile::symLinkTarget(folder.filePath(name)).endsWith(QLatin1String("anon_inode:[eventfd]")))
            ++count;
    }
    return count;
}

// Mappings of the compositor's frames still held by this process.
int frameMappings()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return maps.readAll().count("zk-test-frame");
}
} // namespace

class KwaylandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void patternFramesReachTheSdkExceptWhilePaused();
    void killedCompositorStaysCapturingUntilStopped();
    void missingCompositorStaysCapturingUntilStopped();

private:
    void _startCompositor();
    KwaylandFrameHandler::Sink _recorder();
    int _frameCount();
    // Which frame of the pattern every received frame is; 0 for a broken one.
    QList<quint32> _frameIndexes();

    QTemporaryDir m_runtime;
    QProcess m_compositor;
    QMutex m_mutex;
    QList<QByteArray> m_frames;
    QList<QSize> m_sizes;
};

void KwaylandTest::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("WAYLAND_DISPLAY", kSocketName);
}

void KwaylandTest::cleanup()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.kill();
        m_compositor.waitForFinished(10000);
    }
    QMutexLocker locker(&m_mutex);
    m_frames.clear();
    m_sizes.clear();
}

void KwaylandTest::_startCompositor()
{
    m_compositor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_compositor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zk_test_compositor"),
                       {QStringLiteral("--socket"), QString::fromLatin1(kSocketName),
                        QStringLiteral("--width"), QString::number(kWidth), QStringLiteral("--height"),
                        QString::number(kHeight), QStringLiteral("--padding"),
                        QString::number(kStride - kWidth * 4), QStringLiteral("--interval-ms"),
                        QStringLiteral("15")});
    QVERIFY(m_compositor.waitForStarted(10000));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += m_compositor.readAll()).contains("ready") ||
                                 m_compositor.state() == QProcess::NotRunning,
                             20000);
    QCOMPARE(m_compositor.state(), QProcess::Running);
}

KwaylandFrameHandler::Sink KwaylandTest::_recorder()
{
    return [this](void* pixels, unsigned long length, int width, int height, int stride) {
        const QByteArray bytes(static_cast<const char*>(pixels), int(length));
        QMutexLocker locker(&m_mutex);
        m_frames << bytes;
        m_sizes << QSize(width, height);
        QCOMPARE(stride, kStride);
    };
}

int KwaylandTest::_frameCount()
{
    QMutexLocker locker(&m_mutex);
    return m_frames.size();
}

QList<quint32> KwaylandTest::_frameIndexes()
{
    QMutexLocker locker(&m_mutex);
    QList<quint32> indexes;
    for (int i = 0; i < m_frames.size(); ++i) {
        const QByteArray& bytes = m_frames.at(i);
        quint32 index = 0;
        if (bytes.size() == kHeight * kStride && m_sizes.at(i) == QSize(kWidth, kHeight)) {
            quint32 first = 0;
            std::memcpy(&first, bytes.constData(), 4);
            index = first >> 20;
            for (int y = 0; y < kHeight && index; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    quint32 pixel = 0;
                    std::memcpy(&pixel, bytes.constData() + y * kStride + x * 4, 4);
                    if (pixel != ((index << 20) ^ (quint32(y) << 10) ^ quint32(x))) {
                        index = 0;
                        break;
                    }
                }
            }
        }
        indexes << index;
    }
    return indexes;
}

void KwaylandTest::patternFramesReachTheSdkExceptWhilePaused()
{
    _startCompositor();
    if (QTest::currentTestFailed())
        return;
    const int descriptorsBefore = openDescriptors();
    auto owned = std::make_unique<Kwayland>(nullptr, _recorder());
    Kwayland& capture = *owned;
    capture.startContentCapture();
    capture.startContentCapture();
    QVERIFY(capture.isCapturing());
    QCOMPARE(capture.findChildren<QThread*>().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(_frameCount() >= 8, 20000);
    QVERIFY(capture.hasRemoteAccess());

    // Paused: frames still arrive and are counted, none is handed on.
    capture.pauseContentCapture();
    capture.frames().drain();
    const int handedBeforePause = _frameCount();
    const quint64 arrivedBeforePause = capture.frames().frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(capture.frames().frameCount() >= arrivedBeforePause + 5, 20000);
    QCOMPARE(_frameCount(), handedBeforePause);
    QCOMPARE(frameMappings(), 0);

    capture.restartContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(_frameCount() >= handedBeforePause + 5, 20000);

    // A stop releases the remote access only: the connection's thread runs on.
    capture.stopContentCapture();
    QVERIFY(!capture.isCapturing());
    QVERIFY(!capture.hasRemoteAccess());
    const QPointer<QThread> firstThread = capture.findChild<QThread*>();
    QVERIFY(firstThread && firstThread->isRunning());
    capture.frames().drain();

    // Whole frames of the pattern; a task hands on the frame that is there
    // when it runs, so the same frame may go twice, an earlier one never
    // after a later one.
    const QList<quint32> indexes = _frameIndexes();
    QVERIFY(!indexes.contains(0u));
    for (int i = 1; i < indexes.size(); ++i)
        QVERIFY2(indexes.at(i) >= indexes.at(i - 1), "frames out of order");
    QVERIFY(frameMappings() <= 1);

    // The next start connects anew, binds its own output and manager, and
    // frames flow again beside the first connection.
    const int handedBeforeRestart = _frameCount();
    capture.startContentCapture();
    QCOMPARE(capture.findChildren<QThread*>().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(_frameCount() >= handedBeforeRestart + 3, 20000);
    capture.stopContentCapture();

    // The object ends both connections and their threads, and releases the
    // last frame's mapping and descriptor.
    owned.reset();
    QVERIFY(firstThread.isNull());
    QCOMPARE(frameMappings(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(openDescriptors() <= descriptorsBefore, 10000);
}

namespace {
// Whether the capture's connection thread has ended (or is gone).
bool threadEnded(const Kwayland& capture)
{
    const auto* thread = capture.findChild<QThread*>();
    return !thread || thread->isFinished();
}
} // namespace

void KwaylandTest::killedCompositorStaysCapturingUntilStopped()
{
    _startCompositor();
    if (QTest::currentTestFailed())
        return;
    Kwayland capture(nullptr, _recorder());
    capture.startContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(_frameCount() >= 3, 20000);

    // The compositor ends and its socket goes: the connection died. Its
    // thread and connection are freed, the capture stays on.
    m_compositor.kill();
    QVERIFY(m_compositor.waitForFinished(10000));
    QFile::remove(m_runtime.filePath(QString::fromLatin1(kSocketName)));
    QTRY_VERIFY_WITH_TIMEOUT(capture.findChildren<QThread*>().isEmpty(), 20000);
    QVERIFY(capture.isCapturing());
    // The event queue goes with it; the registry and the output stay.
    QVERIFY(capture.findChildren<KWayland::Client::EventQueue*>().isEmpty());
    QCOMPARE(capture.findChildren<KWayland::Client::Registry*>().size(), 1);
    QCOMPARE(capture.findChildren<KWayland::Client::Output*>().size(), 1);

    // A start is ignored until the capture is stopped: no second connection.
    _startCompositor();
    if (QTest::currentTestFailed())
        return;
    capture.startContentCapture();
    QVERIFY(capture.findChildren<QThread*>().isEmpty());
    // The stop sends nothing through the dead connection.
    capture.stopContentCapture();
    QVERIFY(!capture.isCapturing());

    const int handedBefore = _frameCount();
    capture.startContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(_frameCount() >= handedBefore + 3, 20000);
    QVERIFY(!_frameIndexes().contains(0u));
}

void KwaylandTest::missingCompositorStaysCapturingUntilStopped()
{
    Kwayland capture(nullptr, _recorder());
    capture.startContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(threadEnded(capture), 20000);
    QVERIFY(capture.isCapturing());
    capture.startContentCapture();
    QVERIFY(threadEnded(capture));
    // The failed connection's thread ended but is kept, and no other started.
    QCOMPARE(capture.findChildren<QThread*>().size(), 1);
    capture.stopContentCapture();
    QVERIFY(!capture.isCapturing());
    QCOMPARE(_frameCount(), 0);
}

QTEST_GUILESS_MAIN(KwaylandTest)

#include "tst_kwayland.moc"
