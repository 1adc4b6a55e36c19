#include "app/ZkCache.h"
#include "app/ZkConfig.h"
#include "app/ZkWriteFailure.h"
#include "support/ScratchMount.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

// The settings stores on a disk that fills up: the client keeps running (the
// store library maps its files, and a page without room on disk used to end
// the process), keeps what it wrote, and tells the user once.
class TestSettingsFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storeFillsUpAndTheUserIsToldOnce();
    void storeWithoutRoomIsNotOpened();

private:
    static QString userKey(int i)
    {
        return QStringLiteral("%1%2/test/value%3").arg(ZkCache::KestroScheme, ZkCache::User_Host).arg(i);
    }

    QScopedPointer<ZkTest::ScratchMount> m_disk;
};

void TestSettingsFullDisk::initTestCase()
{
    // The user's stores live below this folder; the app's store is open already.
    const QString cache = ZkConfig::appDataDirectory() + QStringLiteral("/Cache");
    m_disk.reset(new ZkTest::ScratchMount(cache, 128, false));
    if (!m_disk->mounted())
        QSKIP("no tmpfs can be mounted here (it takes root)");
}

void TestSettingsFullDisk::cleanupTestCase()
{
    ZkCache::instance()->closeUserCache();
    m_disk.reset();
}

void TestSettingsFullDisk::storeFillsUpAndTheUserIsToldOnce()
{
    ZkCache* cache = ZkCache::instance();
    // Room for the user's store as it opens, and a little more.
    QVERIFY(m_disk->fill(24));
    QSignalSpy told(ZkWriteFailure::instance(), &ZkWriteFailure::sigWriteFailed);
    cache->initWithUserId(7);
    QVERIFY2(told.isEmpty(), qPrintable(told.value(0).value(0).toString()));
    const QString value(300, QLatin1Char('v'));
    int written = 0;
    for (int i = 0; i < 400; ++i) {
        cache->set(value + QString::number(i), userKey(i));
        if (!told.isEmpty())
            break;
        ++written;
    }
    QVERIFY2(told.size() == 1, qPrintable(QStringLiteral("%1 written, first reads %2").arg(written).arg(cache->getString(userKey(0)).size())));
    QVERIFY(written > 0);
    const QString notice = told.first().first().toString();
    QVERIFY2(notice.contains(QStringLiteral("设置未能保存")) && notice.contains(QStringLiteral("磁盘空间已满")),
             qPrintable(notice));
    // What was saved before the disk filled is still there.
    for (int i = 0; i < written; ++i)
        QCOMPARE(cache->getString(userKey(i)), value + QString::number(i));
    // Told once: later failures only go into the log.
    cache->set(value, userKey(100));
    cache->set(value, userKey(101));
    QCOMPARE(told.size(), 1);
}

void TestSettingsFullDisk::storeWithoutRoomIsNotOpened()
{
    ZkCache* cache = ZkCache::instance();
    cache->closeUserCache();
    QVERIFY(m_disk->fill(0));
    // Another user signs in on the full disk: the process lives on, the
    // store reads as defaults and writes go nowhere.
    cache->initWithUserId(8);
    QCOMPARE(cache->getString(userKey(0)), QString());
    cache->set(QStringLiteral("lost"), userKey(0));
    QCOMPARE(cache->getString(userKey(0)), QString());
    QCOMPARE(cache->getBool(userKey(1), true), true);
}

ZK_TEST_MAIN(TestSettingsFullDisk)
#include "tst_settingsfulldisk.moc"
