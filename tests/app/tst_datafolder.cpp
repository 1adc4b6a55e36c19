/*
 * Puts a data folder, lock folder or home into a known state, runs the ZkDataFolder checks on it
 * and compares the returned text: empty means accepted, otherwise it is the refusal shown to the
 * user. Most cases work below one temporary root that lives as long as the test object, so init
 * and cleanup reset the folder and the owner probe around each data row. Foreign ownership is only
 * simulated, through the paths listed in m_foreign. Cases that change HOME put it back themselves,
 * because it holds for the whole process.
 */
#include "app/ZkConfig.h"
#include "app/ZkDataFolder.h"
#include "app/ZkUserRuntime.h"
#include "support/ScratchMount.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// The client's data folder and lock folder are checked before it writes into
// them: the user's alone, or refused with a reason the user can act on.
class TestDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownFolders_data();
    void ownFolders();
    void foreignFolders_data();
    void foreignFolders();
    void readOnlyDisk();
    void fullDiskRefusesTheLockFolder();
    void startsMakingTheFolderAtOnceAllUseIt();
    void missingHomeIsToldAsMissing();
    void databasePathFitsWhereSqliteOpens();

private:
    QString _folder() const { return m_root.filePath(QStringLiteral("data")); }
    static int modeOf(const QString& path);

    QTemporaryDir m_root;
    // Paths that stand for another user's.
    QStringList m_foreign;
};

// Uses lstat, so a link reports its own bits and not its target's. The mask 07777 drops the file
// type and keeps the permission, set-id and sticky bits. A path that cannot be read gives -1,
// which no real mode equals.
int TestDataFolder::modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

void TestDataFolder::init()
{
    QVERIFY(m_root.isValid());
    // One test object serves all rows, so paths named by an earlier row would still count as
    // foreign.
    m_foreign.clear();
    // Another account cannot be made here: the files the test names are
    // reported as another user's.
    ZkUserRuntime::setProbesForTesting(
        [this](const QString& path, uid_t owner) { return m_foreign.contains(path) ? owner + 1 : owner; }, nullptr);
}

void TestDataFolder::cleanup()
{
    // The probe captures this object, so it must not stay installed after the case.
    ZkUserRuntime::setProbesForTesting(nullptr, nullptr);
    QDir(_folder()).removeRecursively();
    // removeRecursively cannot take away a plain file or a link standing at the path; this call
    // does.
    QFile::remove(_folder());
}

void TestDataFolder::ownFolders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asLink");
    // -1: no folder yet.
    QTest::newRow("missing") << -1 << false;
    QTest::newRow("closed") << 0700 << false;
    QTest::newRow("readable by others") << 0755 << false;
    // The user's own, open to others, with nothing of theirs in it.
    QTest::newRow("open to others, nothing planted") << 0777 << false;
    QTest::newRow("the user's own link to it") << 0700 << true;
}

void TestDataFolder::ownFolders()
{
    QFETCH(int, mode);
    QFETCH(bool, asLink);
    // The folder that holds the files. The check is still given _folder(), which in the link row
    // is only a link to this one.
    const QString real = asLink ? m_root.filePath(QStringLiteral("elsewhere")) : _folder();
    if (mode >= 0) {
        QVERIFY(QDir().mkpath(real + QStringLiteral("/log")));
        QFile log(real + QStringLiteral("/log/rtcsdk.log"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        // The mode mkpath gives depends on the umask, so the wanted one is set explicitly.
        QVERIFY(::chmod(QFile::encodeName(real).constData(), mode_t(mode)) == 0);
    }
    if (asLink)
        QVERIFY(QFile::link(real, _folder()));
    QCOMPARE(ZkDataFolder::check(_folder()), QString());
    // Closed to others from now on, links included.
    QCOMPARE(modeOf(real), 0700);
    // A second start has to accept what the first one left behind.
    QCOMPARE(ZkDataFolder::check(_folder()), QString());
}

void TestDataFolder::foreignFolders_data()
{
    // An empty plant makes the folder itself foreign, "=file" and "=link" put something else in
    // its place, and other values are paths inside the folder where a foreign link is planted.
    QTest::addColumn<QString>("plant");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("said");
    QTest::newRow("another user's folder") << "" << 0700 << "属于其他用户";
    QTest::newRow("another user's folder, open") << "" << 0777 << "属于其他用户";
    QTest::newRow("open, another user's link for the log") << "log/rtcsdk.log" << 0777 << "log/rtcsdk.log 不是您的文件";
    QTest::newRow("group-writable, another user's store") << "Cache/store" << 0770 << "Cache/store 不是您的文件";
    QTest::newRow("a file in its place") << "=file" << 0600 << "不是文件夹";
    QTest::newRow("another user's link in its place") << "=link" << 0777 << "其他用户设置的链接";
}

void TestDataFolder::foreignFolders()
{
    QFETCH(QString, plant);
    QFETCH(int, mode);
    QTemporaryDir victimFolder;
    const QString victim = victimFolder.filePath(QStringLiteral("victim"));
    QFile victimFile(victim);
    QVERIFY(victimFile.open(QIODevice::WriteOnly));
    // Known content behind the planted links: a check that wrote through one of them would change
    // it.
    victimFile.write("untouched\n");
    victimFile.close();

    if (plant == QLatin1String("=file")) {
        QFile file(_folder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (plant == QLatin1String("=link")) {
        QVERIFY(QDir().mkpath(victimFolder.filePath(QStringLiteral("theirs"))));
        QVERIFY(QFile::link(victimFolder.filePath(QStringLiteral("theirs")), _folder()));
        // The probe compares whole path strings, so this marks the link itself as foreign and not
        // the folder it leads to.
        m_foreign << _folder();
    } else {
        QVERIFY(QDir().mkpath(_folder() + QStringLiteral("/log")));
        QVERIFY(QDir().mkpath(_folder() + QStringLiteral("/Cache")));
        if (plant.isEmpty()) {
            m_foreign << _folder();
        } else {
            const QString planted = QDir(_folder()).filePath(plant);
            QVERIFY(QFile::link(victim, planted));
            m_foreign << planted;
        }
    }
    // Done after planting, so that the folder is writable while it is being filled. The "=link"
    // row is left out because chmod follows links and would change the target instead.
    if (!plant.startsWith(QLatin1Char('=')))
        QVERIFY(::chmod(QFile::encodeName(_folder()).constData(), mode_t(mode)) == 0);

    const QString refusal = ZkDataFolder::check(_folder());
    QVERIFY(!refusal.isEmpty());
    QFETCH(QString, said);
    QVERIFY2(refusal.contains(said), qPrintable(refusal));
    // The refusal must also name the folder, or the user could not tell which one to put right.
    QVERIFY2(refusal.contains(QDir::toNativeSeparators(_folder())), qPrintable(refusal));
    // Left as it was, so that the next start refuses it as well.
    if (!plant.startsWith(QLatin1Char('='))) {
        QCOMPARE(modeOf(_folder()), mode);
        QVERIFY(!ZkDataFolder::check(_folder()).isEmpty());
    }
    QVERIFY(victimFile.open(QIODevice::ReadOnly));
    QCOMPARE(victimFile.readAll(), QByteArray("untouched\n"));
}

void TestDataFolder::readOnlyDisk()
{
    const QString home = m_root.filePath(QStringLiteral("readonly-home"));
    ZkTest::ScratchMount disk(home, 64, true);
    if (!disk.mounted()) {
        // Root is not held back by permission bits, so the substitute folder below would refuse it
        // nothing and the case is skipped.
        if (::geteuid() == 0)
            QSKIP("no tmpfs can be mounted here");
        // Without root, a folder the user cannot write stands in for the disk.
        QVERIFY(QDir().mkpath(home));
        // 0500 lets the user enter and list the folder but create nothing in it.
        QVERIFY(::chmod(QFile::encodeName(home).constData(), 0500) == 0);
    }
    // None of these levels exists yet, so the check has to create them and meets the obstacle at
    // the first one.
    const QString folder = home + QStringLiteral("/.local/share/mivolane");
    const QString refusal = ZkDataFolder::check(folder);
    QVERIFY2(refusal.contains(QStringLiteral("无法创建客户端的文件夹")), qPrintable(refusal));
    // The two setups fail for different reasons, and the text has to give the one that applies.
    QVERIFY2(refusal.contains(disk.mounted() ? QStringLiteral("磁盘为只读") : QStringLiteral("没有写入权限")),
             qPrintable(refusal));
    // Write permission is restored so that the temporary root can be removed with its content.
    if (!disk.mounted())
        ::chmod(QFile::encodeName(home).constData(), 0700);
}

void TestDataFolder::fullDiskRefusesTheLockFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QVERIFY(!cache.isEmpty());
    QDir(ZkUserRuntime::privateFolderPath()).removeRecursively();
    ZkTest::ScratchMount disk(cache, 64, false);
    if (!disk.mounted())
        QSKIP("no tmpfs can be mounted here");
    // Passing once while there is room shows that the later refusal comes from the full disk and
    // not from the mount.
    QCOMPARE(ZkDataFolder::checkLockFolder(), QString());
    QVERIFY(disk.fill(0));
    const QString refusal = ZkDataFolder::checkLockFolder();
    QVERIFY2(refusal.contains(QStringLiteral("磁盘空间已满")), qPrintable(refusal));
    // Nothing of the probe is left behind.
    QCOMPARE(QDir(ZkUserRuntime::privateFolderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestDataFolder::startsMakingTheFolderAtOnceAllUseIt()
{
    // Two first starts at the same moment: whoever makes the folder, the
    // others find it made between their look and their own attempt.
    for (int round = 0; round < 100; ++round) {
        QDir(_folder()).removeRecursively();
        const QString folder = _folder();
        // Each thread writes only its own element, so no lock is needed. The array outlives the
        // threads because they are joined within the same round.
        QString refusals[4];
        std::vector<std::thread> starts;
        for (QString& refusal : refusals)
            starts.emplace_back([&refusal, folder] { refusal = ZkDataFolder::check(folder); });
        for (std::thread& start : starts)
            start.join();
        // Compared on the main thread after the joins, when no thread writes to the results any
        // more.
        for (const QString& refusal : refusals)
            QCOMPARE(refusal, QString());
    }
    QCOMPARE(modeOf(_folder()), 0700);
}

void TestDataFolder::missingHomeIsToldAsMissing()
{
    // A HOME that names no folder, where none can be made (here: behind a
    // link to a place that cannot hold one).
    const QString gone = m_root.filePath(QStringLiteral("gone"));
    // A link may point to nothing. Creating a folder through this one fails, because /proc takes
    // no new entries.
    QVERIFY(QFile::link(QStringLiteral("/proc/zk-no-such-folder"), gone));
    const QByteArray realHome = qgetenv("HOME");
    const QString home = gone + QStringLiteral("/home");
    qputenv("HOME", QFile::encodeName(home));
    const QString refusal = ZkDataFolder::check(home + QStringLiteral("/.local/share/mivolane"));
    // Put back before the first check that could leave the function early.
    qputenv("HOME", realHome);
    QVERIFY2(refusal.contains(QStringLiteral("不存在")) && refusal.contains(home), qPrintable(refusal));
    // A missing home must not be described as a permission problem, which would send the user
    // after the wrong cause.
    QVERIFY(!refusal.contains(QStringLiteral("没有写入权限")));
    QFile::remove(gone);
}

void TestDataFolder::databasePathFitsWhereSqliteOpens()
{
    // Homes whose database path is as long as SQLite takes, and one byte
    // longer, reached directly and through a short link: the path fits
    // exactly where the file opens.
    const QByteArray realHome = qgetenv("HOME");
    // The checks below return from the function on failure, so the guard restores HOME on those
    // paths too.
    const auto restoreHome = qScopeGuard([&realHome] { qputenv("HOME", realHome); });
    // The part of the database path below the home folder. It is taken while HOME is still the
    // real one and stays the same for each made-up home.
    const QString suffix = ZkConfig::databasePath().mid(QDir::homePath().size());
    for (const bool throughLink : {false, true}) {
        for (const int extra : {0, 1}) {
            QTemporaryDir root;
            QString home = root.path();
            // The journal name is the database path plus "-journal", 8 bytes, and has to fit into
            // 512. With a suffix of 40 bytes the home gets 512 - 8 - 40 = 464 bytes, making a path
            // of 504; extra turns that into 505.
            const int wanted = 512 - int(QStringLiteral("-journal").size()) - suffix.size() + extra;
            // Each turn adds 101 bytes, a slash and 100 letters, which keeps the single names well
            // below what file systems allow. From 30 bytes towards 464 the length goes 131, 232,
            // 333, 434; the line after the loop then adds a slash and 29 letters.
            while (home.size() + 101 < wanted)
                home += QLatin1Char('/') + QString(100, QLatin1Char('h'));
            home += QLatin1Char('/') + QString(wanted - home.size() - 1, QLatin1Char('e'));
            QVERIFY(QDir().mkpath(home));
            if (throughLink) {
                const QString link = root.filePath(QStringLiteral("l"));
                QVERIFY(QFile::link(home, link));
                // HOME now reads short while the real folder keeps its length, so counting the
                // bytes of the given path alone would give the wrong answer for the longer home.
                home = link;
            }
            qputenv("HOME", QFile::encodeName(home));
            const QString path = ZkConfig::databasePath();
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            // The inner block ends the life of the connection object before removeDatabase, which
            // warns while a connection is still in use.
            bool opened = false;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reach"));
                db.setDatabaseName(path);
                // Creating a table makes SQLite write and use its journal, so the whole length is
                // tried and not just the opening of a handle.
                opened = db.open() && QSqlQuery(db).exec(QStringLiteral("create table t(a)"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reach"));
            QCOMPARE(opened, extra == 0);
            // The prediction is compared with what SQLite just did, so the two cannot drift apart
            // unnoticed.
            QCOMPARE(ZkDataFolder::databasePathFits(path), opened);
            // Only the remembered accounts are lost there: the start goes on.
            QCOMPARE(ZkDataFolder::check(), QString());
        }
    }
}

ZK_TEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
