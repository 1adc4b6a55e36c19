#include "app/ZkStartWarmup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QtTest>

// The work started beside the main thread at start-up: done once wait()
// returns, so that the main thread finds the image plugins loaded, and a
// wait with nothing started does not block.
class TestStartWarmup : public QObject
{
    Q_OBJECT

private slots:
    void waitWithoutStartReturns();
    void waitReturnsWithThePluginsLoaded();
};

namespace {

// Image format plugins mapped into this process.
int imagePluginsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/") && line.contains(" r-xp "))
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
    QCOMPARE(imagePluginsMapped(), 0);
}

void TestStartWarmup::waitReturnsWithThePluginsLoaded()
{
    ZkStartWarmup::start();
    // A second start adds no work.
    ZkStartWarmup::start();
    ZkStartWarmup::wait();
    const int mapped = imagePluginsMapped();
    QVERIFY2(mapped > 0, "no image format plugin loaded");
    // The main thread reads with the plugins the warm-up loaded: none loads again.
    QVERIFY(QImageReader::supportedImageFormats().contains("gif"));
    QCOMPARE(imagePluginsMapped(), mapped);
}

QTEST_GUILESS_MAIN(TestStartWarmup)
#include "tst_startwarmup.moc"
