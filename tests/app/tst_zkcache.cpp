/*
 * Tests the key-value cache, which keeps application values in one store and each user's values in
 * a store of their own, chosen by the host in the key. The tests share the ZkCache singleton and
 * its files: initTestCase() deletes the files of earlier runs before the cache is first used, and
 * cleanup() closes the user store after each test, while the app store keeps its values from test
 * to test. Tests that log in use user ids of their own, so values left by another test do not
 * disturb them.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheHost.h"
#include "app/ZkConfig.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <limits>

// Lets the enum travel through the columns of a test table, which hold their values as QVariant
// data.
Q_DECLARE_METATYPE(ZkCacheHost::Store)

namespace {

const QString appKeyA = QStringLiteral("kestro://qt.app.service/test/a");
const QString appKeyB = QStringLiteral("kestro://qt.app.service/test/b");
const QString userKeyA = QStringLiteral("kestro://qt.user.service/test/a");
const QString userKeyB = QStringLiteral("kestro://qt.user.service/test/b");

// The store ids are part of the stored format: these literals must never change.
const QString appStoreId = QStringLiteral("f20c2ca62304844ecdd7d547ea75f28e");
// Written out rather than taken from userStoreId(), so that the check of the stored names does not
// rest on the formula in this test.
const QString user42StoreId = QStringLiteral("5429d2d7a7b36c9f2020f7193b985c16");

QString cacheRoot()
{
    return ZkConfig::appDataDirectory() + QStringLiteral("/Cache/");
}

// The id is the MD5 of a fixed prefix and the decimal user id, as 32 lower-case hex digits; user
// 105 hashes "kestroUserData-105". The cast is needed because QByteArray::number() has no overload
// for long, and the call would be ambiguous.
QString userStoreId(long userId)
{
    const QByteArray text = "kestroUserData-" + QByteArray::number(qlonglong(userId));
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

// A file that cannot be opened looks like an empty one, so callers must check for content before
// they conclude that something is absent from it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The slow reference for ZkCacheHost::storeOf(). QUrl lowers the case of the host and splits off
// user info and port, so two plain comparisons are enough; the scheme plays no part. A key without
// a scheme has no host and ends in NoStore.
ZkCacheHost::Store storeByUrlParse(const QString& key)
{
    const QString host = QUrl(key, QUrl::TolerantMode).host(QUrl::FullyDecoded);
    if (host == QLatin1String("qt.app.service")) {
        return ZkCacheHost::AppStore;
    }
    return host == QLatin1String("qt.user.service") ? ZkCacheHost::UserStore : ZkCacheHost::NoStore;
}

} // namespace

class TestZkCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void storeSelection_data();
    void storeSelection();
    void typedValuesRoundTrip_data();
    void typedValuesRoundTrip();
    void nonAsciiKeys();
    void textEndsAtNul();
    void listsRoundTrip();
    void otherHostsAreIgnored();
    void userKeysWithoutUserReadDefaultsAndDropWrites();
    void usersAreIsolated();
    void repeatedLoginKeepsTheStore();
    void removeSingleAndListedKeys();
    void removeOfEmptyListDoesNothing();
    void storesLayoutIdsAndEncryption();
    void damagedUserStoreOpensEmpty();
    void olderLayoutIsMovedOnFirstLogin();
    void userStoreSwitchingWhileReading();
};

void TestZkCache::initTestCase()
{
    // Must come before the first instance() call, so that the cache does not open files of an
    // earlier run. A missing directory counts as removed.
    QVERIFY(QDir(ZkConfig::appDataDirectory()).removeRecursively());
    QVERIFY(ZkCache::instance());
    QCOMPARE(ZkCache::instance(), ZkCache::instance());
}

void TestZkCache::cleanup()
{
    // Runs after a failed test too, so the next one starts without a user.
    // userKeysWithoutUserReadDefaultsAndDropWrites() depends on this.
    ZkCache::instance()->closeUserCache();
}

void TestZkCache::storeSelection_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<ZkCacheHost::Store>("store");

    QTest::newRow("app") << appKeyA << ZkCacheHost::AppStore;
    QTest::newRow("user") << userKeyA << ZkCacheHost::UserStore;
    QTest::newRow("app, no path") << "kestro://qt.app.service" << ZkCacheHost::AppStore;
    // The host may end at a query as well as at a slash.
    QTest::newRow("user, query") << "kestro://qt.user.service?x=1" << ZkCacheHost::UserStore;
    QTest::newRow("host in capitals") << "kestro://QT.APP.SERVICE/x" << ZkCacheHost::AppStore;
    QTest::newRow("other scheme") << "http://qt.user.service/x" << ZkCacheHost::UserStore;
    // What stands before the "@" is not part of the host.
    QTest::newRow("user info") << "kestro://me@qt.app.service/x" << ZkCacheHost::AppStore;
    QTest::newRow("port") << "kestro://qt.app.service:80/x" << ZkCacheHost::AppStore;
    QTest::newRow("space and fragment") << "kestro://qt.app.service/a b#c?d" << ZkCacheHost::AppStore;
    QTest::newRow("bad escape") << "kestro://qt.app.service/%zz" << ZkCacheHost::AppStore;
    QTest::newRow("non-ASCII path") << QString::fromUtf8("kestro://qt.app.service/é/ü")
                                    << ZkCacheHost::AppStore;
    // The host ends at the first slash, so this "@" belongs to the path. Taking the text after the
    // last "@" would pick the app store by mistake.
    QTest::newRow("at sign in path") << "kestro://qt.user.service/a@qt.app.service" << ZkCacheHost::UserStore;
    // The host must match as a whole; a matching beginning is not enough.
    QTest::newRow("longer host") << "kestro://qt.app.servicex/y" << ZkCacheHost::NoStore;
    QTest::newRow("other host") << "kestro://qt.other.service/x" << ZkCacheHost::NoStore;
    QTest::newRow("no scheme") << "qt.app.service/x" << ZkCacheHost::NoStore;
    QTest::newRow("empty") << "" << ZkCacheHost::NoStore;
}

void TestZkCache::storeSelection()
{
    QFETCH(QString, key);
    QFETCH(ZkCacheHost::Store, store);

    QCOMPARE(ZkCacheHost::storeOf(key), store);
    // The quick path must agree with a full URL parse.
    QCOMPARE(ZkCacheHost::storeOf(key), storeByUrlParse(key));
}

void TestZkCache::typedValuesRoundTrip_data()
{
    QTest::addColumn<QString>("type");

    QTest::newRow("bool") << "bool";
    QTest::newRow("int") << "int";
    QTest::newRow("unsigned int") << "unsigned int";
    QTest::newRow("long") << "long";
    QTest::newRow("unsigned long") << "unsigned long";
    QTest::newRow("float") << "float";
    QTest::newRow("double") << "double";
    QTest::newRow("QString") << "QString";
    QTest::newRow("const char*") << "const char*";
}

void TestZkCache::typedValuesRoundTrip()
{
    QFETCH(QString, type);
    ZkCache* cache = ZkCache::instance();
    // Without a user the writes to userKeyA would be dropped and the second round of the loop
    // would read defaults.
    ZkCache::instance()->initWithUserId(1);

    // Both stores, both ends of each range.
    for (const QString& key : {appKeyA, userKeyA}) {
        if (type == QLatin1String("bool")) {
            cache->set(true, key);
            // The default is the opposite of the stored value, so a lost write cannot pass.
            QCOMPARE(cache->getBool(key, false), true);
            cache->set(false, key);
            QCOMPARE(cache->getBool(key, true), false);
        } else if (type == QLatin1String("int")) {
            cache->set(std::numeric_limits<int>::min(), key);
            QCOMPARE(cache->getInt32(key, 0), std::numeric_limits<int>::min());
            cache->set(-1, key);
            QCOMPARE(cache->getInt32(key, 0), -1);
        } else if (type == QLatin1String("unsigned int")) {
            // A time stamp past 2038, written 32-bit unsigned and read as 64-bit.
            cache->set(4000000000u, key);
            // If the 32 bits were widened as a signed number, this would read 4000000000 -
            // 4294967296 = -294967296.
            QCOMPARE(cache->getInt64(key, 0), 4000000000L);
            QCOMPARE(cache->getUInt32(key, 0), 4000000000u);
            QCOMPARE(cache->getUInt64(key, 0), 4000000000UL);
        } else if (type == QLatin1String("long")) {
            cache->set(std::numeric_limits<long>::min(), key);
            QCOMPARE(cache->getInt64(key, 0), std::numeric_limits<long>::min());
            cache->set(std::numeric_limits<long>::max(), key);
            QCOMPARE(cache->getInt64(key, 0), std::numeric_limits<long>::max());
        } else if (type == QLatin1String("unsigned long")) {
            cache->set(std::numeric_limits<unsigned long>::max(), key);
            QCOMPARE(cache->getUInt64(key, 0), std::numeric_limits<unsigned long>::max());
        } else if (type == QLatin1String("float")) {
            cache->set(-1.5e-20f, key);
            // QCOMPARE compares floats with a relative tolerance, so a value this small still
            // differs from the default 0.
            QCOMPARE(cache->getFloat(key, 0), -1.5e-20f);
        } else if (type == QLatin1String("double")) {
            cache->set(M_PI, key);
            QCOMPARE(cache->getDouble(key, 0), M_PI);
            cache->set(std::numeric_limits<double>::infinity(), key);
            QVERIFY(std::isinf(cache->getDouble(key, 0)));
        } else if (type == QLatin1String("QString")) {
            const QString text = QString::fromUtf8("Grüße, 会议 🎥");
            cache->set(text, key);
            QCOMPARE(cache->getString(key), text);
            cache->set(QString(), key);
            QCOMPARE(cache->getString(key), QString());
            // The stored empty text and the default look alike; only containsKey() shows that the
            // key was written.
            QVERIFY(cache->containsKey(key));
        } else if (type == QLatin1String("const char*")) {
            // The pointer needs an overload of its own: C++ prefers turning it into a bool to
            // building a QString from it.
            cache->set("plain", key);
            QCOMPARE(cache->getString(key), QStringLiteral("plain"));
        }
        QVERIFY(cache->containsKey(key));
        cache->remove(key);
        QVERIFY(!cache->containsKey(key));
    }
}

void TestZkCache::nonAsciiKeys()
{
    // Keys go to the store as UTF-8 wherever the non-ASCII character stands;
    // "š" (U+0161) must not pass for "a", its low byte.
    ZkCache* cache = ZkCache::instance();
    const QStringList keys{QString::fromUtf8("kestro://qt.app.service/š/a longer path after it"),
                           QStringLiteral("kestro://qt.app.service/a/a longer path after it"),
                           QString::fromUtf8("kestro://qt.app.service/test/š"),
                           QStringLiteral("kestro://qt.app.service/test/a")};
    // All keys are written before the first is read, so that two keys falling together show up. If
    // "š" were stored as "a", the second write would replace the first, and key 0 would read 1.
    // The last key is appKeyA, so its value stays in the app store after this test.
    for (int i = 0; i < keys.size(); ++i) {
        cache->set(i, keys.at(i));
    }
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(cache->getInt32(keys.at(i), -1), i);
    }
}

void TestZkCache::textEndsAtNul()
{
    ZkCache::instance()->set(QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), appKeyA);
    QCOMPARE(ZkCache::instance()->getString(appKeyA), QStringLiteral("abc"));
}

void TestZkCache::listsRoundTrip()
{
    ZkCache* cache = ZkCache::instance();
    // Covers an empty entry between others, non-ASCII text, and an entry of 300 bytes, a length
    // that does not fit in one byte.
    const std::vector<std::string> list{"first", "", u8"zweite Ü", std::string(300, 'x')};
    cache->set(list, appKeyA);
    QCOMPARE(cache->getVector(appKeyA), list);
    // The empty list must replace the four entries stored before it.
    cache->set(std::vector<std::string>(), appKeyA);
    QVERIFY(cache->getVector(appKeyA).empty());
    // A key that was never written gives an empty list too. No earlier test may write appKeyB, as
    // the app store outlives them.
    QVERIFY(cache->getVector(appKeyB).empty());
}

void TestZkCache::otherHostsAreIgnored()
{
    ZkCache* cache = ZkCache::instance();
    for (const QString& key :
         {QStringLiteral("kestro://qt.other.service/test/a"), QStringLiteral("no host")}) {
        cache->set(7, key);
        cache->set(QStringLiteral("x"), key);
        // The default 3 comes back, not the 7 written above.
        QCOMPARE(cache->getInt32(key, 3), 3);
        QCOMPARE(cache->getString(key), QString());
        QVERIFY(cache->getVector(key).empty());
        QVERIFY(!cache->containsKey(key));
        cache->remove(key);
        // The first key decides the store, so this list belongs to none, although its second key
        // is an app key.
        cache->remove(QStringList{key, appKeyA});
    }
}

void TestZkCache::userKeysWithoutUserReadDefaultsAndDropWrites()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(true, userKeyB);
    cache->set(QStringLiteral("lost"), userKeyB);
    QCOMPARE(cache->getBool(userKeyB, false), false);
    QCOMPARE(cache->getInt32(userKeyB, 2), 2);
    QCOMPARE(cache->getString(userKeyB), QString());
    QVERIFY(!cache->containsKey(userKeyB));

    // Nothing written before the login turns up after it.
    cache->initWithUserId(2);
    QCOMPARE(cache->getString(userKeyB), QString());
    QVERIFY(!cache->containsKey(userKeyB));
}

void TestZkCache::usersAreIsolated()
{
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(101);
    cache->set(QStringLiteral("value of A"), userKeyA);
    cache->set(11, userKeyB);
    cache->set(QStringLiteral("shared"), appKeyA);
    cache->closeUserCache();

    QCOMPARE(cache->getString(userKeyA), QString());
    // Dropped, as no user store is open: it must turn up neither for user 102 nor for user 101
    // below.
    cache->set(QStringLiteral("nobody"), userKeyA);

    cache->initWithUserId(102);
    QCOMPARE(cache->getString(userKeyA), QString());
    QCOMPARE(cache->getInt32(userKeyB, -1), -1);
    // The app store is independent of the login, so a value written under user 101 is still there.
    QCOMPARE(cache->getString(appKeyA), QStringLiteral("shared"));
    cache->set(QStringLiteral("value of B"), userKeyA);

    // A login report for A without a logout in between switches stores too.
    cache->initWithUserId(101);
    QCOMPARE(cache->getString(userKeyA), QStringLiteral("value of A"));
    QCOMPARE(cache->getInt32(userKeyB, -1), 11);

    cache->initWithUserId(102);
    QCOMPARE(cache->getString(userKeyA), QStringLiteral("value of B"));
}

void TestZkCache::repeatedLoginKeepsTheStore()
{
    ZkCache* cache = ZkCache::instance();
    const QString id = userStoreId(103);
    // The old layout puts the id right behind "Cache" in the folder name, without a slash; the new
    // one has a folder named by the id inside Cache.
    const QString oldLayout = ZkConfig::appDataDirectory() + QStringLiteral("/Cache") + id;

    cache->initWithUserId(103);
    cache->set(5, userKeyA);
    // An old-layout folder that turns up later is not moved again.
    QVERIFY(QDir().mkpath(oldLayout));
    cache->initWithUserId(103);
    // Still 5, so the second login neither emptied the store nor put the old folder in its place.
    QCOMPARE(cache->getInt32(userKeyA, 0), 5);
    QVERIFY(QFileInfo(oldLayout).isDir());
    QVERIFY(QDir(oldLayout).removeRecursively());
}

// Traces how a list is removed from one store. The first list goes to the app store: appKeyA
// disappears, userKeyA keeps its 3. The second starts with a user key and goes to the user store:
// userKeyA disappears, appKeyB keeps its 2.
void TestZkCache::removeSingleAndListedKeys()
{
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(104);
    cache->set(1, appKeyA);
    cache->set(2, appKeyB);
    cache->set(3, userKeyA);

    // The first key picks the store; the user key is looked for in the app store.
    cache->remove(QStringList{appKeyA, userKeyA, QStringLiteral("kestro://qt.app.service/test/absent")});
    QVERIFY(!cache->containsKey(appKeyA));
    QCOMPARE(cache->getInt32(userKeyA, 0), 3);
    QCOMPARE(cache->getInt32(appKeyB, 0), 2);

    cache->remove(QStringList{userKeyA, appKeyB});
    QVERIFY(!cache->containsKey(userKeyA));
    QCOMPARE(cache->getInt32(appKeyB, 0), 2);

    cache->remove(appKeyB);
    QVERIFY(!cache->containsKey(appKeyB));
    // Removing a key that is already gone must do nothing.
    cache->remove(appKeyB);
}

void TestZkCache::removeOfEmptyListDoesNothing()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(9, appKeyA);
    // An empty list has no first key from which a store could be chosen.
    cache->remove(QStringList());
    QCOMPARE(cache->getInt32(appKeyA, 0), 9);
}

void TestZkCache::storesLayoutIdsAndEncryption()
{
    ZkCache* cache = ZkCache::instance();
    const QByteArray secret = "plainly-visible-secret-value";
    cache->set(QString::fromLatin1(secret), appKeyA);
    cache->initWithUserId(42);
    cache->set(QString::fromLatin1(secret), userKeyA);

    const QString appFile = cacheRoot() + appStoreId;
    // The app store's file lies directly in Cache, while a user store has a folder and, inside it,
    // a data file of the same name. Both data files have a .crc file beside them.
    const QString userFile = cacheRoot() + user42StoreId + QLatin1Char('/') + user42StoreId;
    for (const QString& file : {appFile, userFile}) {
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QVERIFY2(QFileInfo::exists(file + QStringLiteral(".crc")), qPrintable(file));
        const QByteArray content = readAll(file);
        // readAll() gives nothing for an unreadable file, and the two searches below would then
        // pass without having looked at anything.
        QVERIFY(!content.isEmpty());
        QVERIFY2(!content.contains(secret), "values are stored in clear");
        // This part of the path is common to appKeyA and userKeyA, so one search serves both
        // files.
        QVERIFY2(!content.contains("test/a"), "keys are stored in clear");
    }
}

void TestZkCache::damagedUserStoreOpensEmpty()
{
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(105);
    cache->set(QStringLiteral("before damage"), userKeyA);
    // The store is closed before its file is changed from outside, and the login below has to open
    // it anew.
    cache->closeUserCache();

    const QString id = userStoreId(105);
    QFile data(cacheRoot() + id + QLatin1Char('/') + id);
    QVERIFY(data.open(QIODevice::ReadWrite));
    // Overwrites bytes 8 to 23 of the data file and leaves the .crc file as it was, so the two no
    // longer agree.
    QVERIFY(data.seek(8));
    QVERIFY(data.write(QByteArray(16, '\x5a')) == 16);
    // Closing writes out the buffered bytes; the login must find the damage on disk.
    data.close();

    cache->initWithUserId(105);
    // The old value is given up rather than returned damaged, and the store then takes new values
    // as usual.
    QCOMPARE(cache->getString(userKeyA), QString());
    cache->set(QStringLiteral("after damage"), userKeyA);
    QCOMPARE(cache->getString(userKeyA), QStringLiteral("after damage"));
}

void TestZkCache::olderLayoutIsMovedOnFirstLogin()
{
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(106);
    cache->set(QStringLiteral("kept across the move"), userKeyA);
    cache->closeUserCache();

    const QString id = userStoreId(106);
    const QString newLayout = cacheRoot() + id;
    const QString oldLayout = ZkConfig::appDataDirectory() + QStringLiteral("/Cache") + id;
    // Makes an old-layout folder with real content by renaming the new one back. The store had to
    // be closed first.
    QVERIFY(QDir().rename(newLayout, oldLayout));

    cache->initWithUserId(106);
    QCOMPARE(cache->getString(userKeyA), QStringLiteral("kept across the move"));
    QVERIFY(QFileInfo::exists(newLayout + QLatin1Char('/') + id));
    QVERIFY(!QFileInfo::exists(oldLayout));
}

void TestZkCache::userStoreSwitchingWhileReading()
{
    // The SDK's callback thread opens and closes the user store while the
    // main thread uses it; a read must never touch a closed store.
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(107);
    cache->set(7, userKeyA);
    cache->initWithUserId(108);
    cache->set(8, userKeyA);

    // Written by the callback thread and read by the loop below, hence atomic.
    std::atomic<bool> done{false};
    QThread* callbacks = QThread::create([cache, &done] {
        for (int i = 0; i < 300; ++i) {
            // Even rounds log in user 107 and odd ones 108. In every third round the store is
            // closed again, so a read may find 7, 8 or, with no store open, the default 0;
            // anything else is an error.
            cache->initWithUserId(107 + i % 2);
            if (i % 3 == 0) {
                cache->closeUserCache();
            }
        }
        done = true;
    });
    callbacks->start();
    int reads = 0;
    while (!done) {
        const int value = cache->getInt32(userKeyA, 0);
        QVERIFY2(value == 0 || value == 7 || value == 8, qPrintable(QString::number(value)));
        // Writes and removals run against the switching store as well. They use another key, so
        // that the 7 and the 8 stay untouched.
        cache->set(true, userKeyB);
        cache->remove(QStringList{userKeyB});
        ++reads;
    }
    // The thread uses this function's local variables and must have ended before its QThread is
    // deleted.
    QVERIFY(callbacks->wait(60000));
    delete callbacks;
    QVERIFY(reads > 0);

    // After all the switching, both stores must still hold their own value.
    cache->initWithUserId(107);
    QCOMPARE(cache->getInt32(userKeyA, 0), 7);
    cache->initWithUserId(108);
    QCOMPARE(cache->getInt32(userKeyA, 0), 8);
}

ZK_TEST_MAIN(TestZkCache)
#include "tst_zkcache.moc"
