#include "app/ZkStartWarmup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

// Fontconfig's start beside the main thread: done once wait() returns, so
// that the main thread finds the configuration and its caches loaded, and a
// wait with nothing started does not block.
class TestStartWarmup : public QObject
{
    Q_OBJECT

private slots:
    void waitWithoutStartReturns();
    void waitReturnsWithTheCachesLoaded();
};

namespace {

// Fontconfig cache files mapped into this process.
int fontCachesMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("fontconfig/") && line.contains(".cache-"))
            ++count;
    }
    return count;
}

} // namespace

void TestStartWarmup::waitWithoutStartReturns()
{
    QElapsedTimer timer;
    timer.start();
    ZkStartWarmup::wait();
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(fontCachesMapped(), 0);
}

void TestStartWarmup::waitReturnsWithTheCachesLoaded()
{
    if (QDir(QStringLiteral("/var/cache/fontconfig")).entryList({QStringLiteral("*.cache-*")}).isEmpty())
        QSKIP("this machine has no system fontconfig caches");
    ZkStartWarmup::start();
    // A second start adds no work.
    ZkStartWarmup::start();
    ZkStartWarmup::wait();
    QVERIFY2(fontCachesMapped() > 0, "fontconfig's caches are not loaded");
}

QTEST_GUILESS_MAIN(TestStartWarmup)
#include "tst_startwarmup.moc"
