/*
 * Checks the paths ZkConfig hands out, the folders it creates for them with their permissions, the
 * database connections it sets up and a few fixed values. init() removes the data folder before
 * each case and keeps its path in m_appData, so a case sees just what its own calls create and
 * builds its expected paths from there. The database cases hold their QSqlDatabase handles in
 * inner blocks, because a connection may only be removed once the handles to it are gone.
 */
#include "app/ZkConfig.h"
#include "app/ZkWriteFailure.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using PathFunction = QString (*)();
// Test data columns store their values as QVariant, which takes a function pointer type only after
// it is declared as a meta-type.
Q_DECLARE_METATYPE(PathFunction)

class PathsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void appDataIsTheWritableDataLocation();
    void foldersAreCreatedOnFirstCall_data();
    void foldersAreCreatedOnFirstCall();
    void existingFoldersAreClosedToOthers();
    void folderThatCannotBeMadeIsNotTold();
    void userVbgDirectory_data();
    void userVbgDirectory();
    void resourcePaths();
    void databaseUsesTheNamedConnection();
    void databaseIsAddedAnewOnEveryCall();
    void databasePwd();
    void webViewDebugging();
    void fixedValues();

private:
    QString m_appData;
};

void PathsTest::init()
{
    m_appData = ZkConfig::appDataDirectory();
    // Every case starts without the data folder, to see what the functions create.
    QVERIFY(m_appData.contains(QLatin1String(".qttest")));
    // Deletes recursively, so the check above has to come first: on a path outside Qt's test mode
    // QVERIFY leaves init() and the case is not run.
    QDir(m_appData).removeRecursively();
}

void PathsTest::appDataIsTheWritableDataLocation()
{
    QCOMPARE(ZkConfig::appDataDirectory(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Asking for the path must not create the folder that init() has just removed.
    QVERIFY(!QDir(m_appData).exists());
}

void PathsTest::foldersAreCreatedOnFirstCall_data()
{
    QTest::addColumn<PathFunction>("function");
    QTest::addColumn<QString>("relative");

    QTest::newRow("log") << PathFunction(&ZkConfig::logDirectory) << "log";
    QTest::newRow("cache") << PathFunction(&ZkConfig::cacheDirectory) << "Cache";
    // Starts two levels below a missing data folder, so the one call has to make log as well as
    // crash.
    QTest::newRow("crash, both levels") << PathFunction(&ZkConfig::crashDirectory) << "log/crash";
    QTest::newRow("avatar") << PathFunction(&ZkConfig::avatarDirectory) << "Images";
    QTest::newRow("error code") << PathFunction(&ZkConfig::errorCodeDirectory) << "errorCode";
    QTest::newRow("packages") << PathFunction(&ZkConfig::appPkgDirectory) << "app";
    QTest::newRow("profile") << PathFunction(&ZkConfig::profileDirectory) << "zkprofile";
    QTest::newRow("virtual backgrounds") << PathFunction(&ZkConfig::vbgDirectory) << "vbg";
    QTest::newRow("recordings") << PathFunction(&ZkConfig::recordDirectory) << "LocalRecord";
    QTest::newRow("audio dumps") << PathFunction(&ZkConfig::AEDumperDirectory) << "AEDumper";
}

void PathsTest::foldersAreCreatedOnFirstCall()
{
    QFETCH(PathFunction, function);
    QFETCH(QString, relative);

    // cleanPath drops doubled and trailing separators, so the comparison also requires the
    // returned path to be in its plain form.
    const QString expected = QDir::cleanPath(m_appData + QLatin1Char('/') + relative);
    const QString folder = function();
    QCOMPARE(folder, expected);
    QVERIFY(!folder.endsWith(QLatin1Char('/')));
    QVERIFY(QFileInfo(folder).isDir());

    // A second call finds the folder and its content in place.
    QFile file(folder + QLatin1String("/kept"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(function(), expected);
    QVERIFY(QFile::exists(folder + QLatin1String("/kept")));
}

void PathsTest::existingFoldersAreClosedToOthers()
{
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Group and others get read and execute but not write, which is what the common umask 022
    // leaves on a new folder.
    const QFile::Permissions others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Folders an older run left open: the data folder, the log folder, and a
    // crash folder below it.
    const QString log = m_appData + QLatin1String("/log");
    const QStringList clientFolders = {m_appData, log, log + QLatin1String("/crash")};
    // Making the deepest folder makes the two above it on the way, so all three in the list exist
    // before their permissions are set.
    QVERIFY(QDir().mkpath(clientFolders.last()));
    for (const QString& folder : clientFolders)
        QVERIFY(QFile::setPermissions(folder, owner | others));
    // The folder above the data folder is not the client's, nor is a folder
    // that one of its paths links to.
    const QString above = QFileInfo(m_appData).absolutePath();
    QVERIFY(QFile::setPermissions(above, owner | others));
    QTemporaryDir elsewhere;
    QVERIFY(QFile::setPermissions(elsewhere.path(), owner | others));
    // LocalRecord is now a link to a folder outside the data folder, so recordDirectory() finds a
    // folder already in place and has nothing to create.
    QVERIFY(QFile::link(elsewhere.path(), m_appData + QLatin1String("/LocalRecord")));

    // The call names just the crash folder, yet the loop below expects the log and data folders
    // above it to be closed too.
    QCOMPARE(ZkConfig::crashDirectory(), clientFolders.last());
    QCOMPARE(ZkConfig::recordDirectory(), m_appData + QLatin1String("/LocalRecord"));

    for (const QString& folder : clientFolders) {
        const QFile::Permissions permissions = QFileInfo(folder).permissions();
        // All three owner bits must be set and none of the others. The value is masked because
        // permissions() can also report bits for the current user, which would upset a plain
        // comparison.
        QVERIFY2((permissions & owner) == owner && !(permissions & others), qPrintable(folder));
    }
    QCOMPARE(QFileInfo(above).permissions() & others, others);
    QCOMPARE(QFileInfo(elsewhere.path()).permissions() & others, others);
}

// Nothing has been written into a folder that could not be made: its path
// is returned, and only a write into it tells the user.
void PathsTest::folderThatCannotBeMadeIsNotTold()
{
    // A plain file sits where the folder should go, so creating the folder fails even for a user
    // whom permissions do not stop.
    QFile blocker(m_appData + QLatin1String("/Images"));
    QVERIFY(QDir().mkpath(m_appData));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy told(ZkWriteFailure::instance(), &ZkWriteFailure::sigWriteFailed);
    QCOMPARE(ZkConfig::avatarDirectory(), QDir::cleanPath(m_appData + QLatin1String("/Images")));
    QVERIFY(!QFileInfo(ZkConfig::avatarDirectory()).isDir());
    QCOMPARE(told.count(), 0);
    // The failure must not be waiting in the untold list either, where it could surface later
    // without a signal now.
    QCOMPARE(ZkWriteFailure::instance()->takeUntold(), QStringList());
    QVERIFY(blocker.remove());
}

void PathsTest::userVbgDirectory_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("relative");

    QTest::newRow("plain user") << "alice"
                                << "vbg/alice";
    QTest::newRow("e-mail user") << "bob@example.com"
                                 << "vbg/bob@example.com";
    // With no user name the path must not keep a separator at its end: vbg is expected, not vbg/.
    QTest::newRow("empty user is the vbg folder itself") << ""
                                                         << "vbg";
    QTest::newRow("user number") << "100234"
                                 << "vbg/100234";
}

void PathsTest::userVbgDirectory()
{
    QFETCH(QString, user);
    QFETCH(QString, relative);

    const QString folder = ZkConfig::userVbgDirectory(user);
    QCOMPARE(folder, m_appData + QLatin1Char('/') + relative);
    QVERIFY(QFileInfo(folder).isDir());
}

void PathsTest::resourcePaths()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    // Kept as built, with ".." and the trailing separator: callers append file names.
    QCOMPARE(ZkConfig::resPath(), appDir + QLatin1String("/../resources/"));
    // Unlike resPath(), the two sound paths are cleaned: with the program in /opt/x/bin,
    // /opt/x/bin/../resources becomes /opt/x/resources.
    const QString resources = QDir::cleanPath(appDir + QLatin1String("/../resources"));
    QCOMPARE(ZkConfig::ringResPath(), resources + QLatin1String("/ring.wav"));
    QCOMPARE(ZkConfig::alertResPath(), resources + QLatin1String("/enter.wav"));
}

void PathsTest::databaseUsesTheNamedConnection()
{
    QCOMPARE(ZkConfig::databasePath(), QDir::cleanPath(m_appData) + QLatin1String("/linux_pc_client.db"));

    {
        QSqlDatabase db = ZkConfig::database();
        QCOMPARE(db.connectionName(), QLatin1String(QSqlDatabase::defaultConnection));
        QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));
        QCOMPARE(db.databaseName(), ZkConfig::databasePath());
        // database() sets the connection up but leaves opening to its caller, so it works even
        // while the data folder is missing.
        QVERIFY(!db.isOpen());
    }
    // Comes after the block has destroyed db. Removing a connection while a handle to it is alive
    // makes Qt warn that it is still in use and breaks the queries on it.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));

    // SQLite creates the database file but not the folder it lies in, so open() would fail without
    // this.
    QDir().mkpath(m_appData);
    {
        QSqlDatabase db = ZkConfig::database(QStringLiteral("paths-test"));
        QCOMPARE(db.connectionName(), QStringLiteral("paths-test"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // The query refers to the connection as well, so it too has to be gone before the
        // connection is removed.
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("create table login_info (name text)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("paths-test"));
    QVERIFY(QFile::exists(ZkConfig::databasePath()));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("paths-test")));
}

// Each call replaces the connection of that name with a new, unopened one.
void PathsTest::databaseIsAddedAnewOnEveryCall()
{
    QDir().mkpath(m_appData);
    {
        QSqlDatabase first = ZkConfig::database();
        QVERIFY(first.open());
        // Cuts first off from its connection, as Qt removes the old connection when one of the
        // same name is added. From here on first must not be used for queries.
        QSqlDatabase second = ZkConfig::database();
        QVERIFY(!second.isOpen());
        QCOMPARE(second.connectionName(), QLatin1String(QSqlDatabase::defaultConnection));
        QCOMPARE(second.databaseName(), ZkConfig::databasePath());
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

void PathsTest::databasePwd()
{
    // A fixed text: nothing in the environment changes it.
    const QString builtIn = ZkConfig::databasePwd();
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z]{6}-[a-z]{2}$")).match(builtIn).hasMatch());
    qputenv("ZK_DATABASE_PWD", "from-the-setting");
    QCOMPARE(ZkConfig::databasePwd(), builtIn);
    // The environment belongs to the whole process, so the variable is taken out again for the
    // cases that follow.
    qunsetenv("ZK_DATABASE_PWD");
}

void PathsTest::webViewDebugging()
{
    QCOMPARE(ZkConfig::webViewDebuggingPort(), QStringLiteral("8000"));
    QCOMPARE(ZkConfig::webViewDebuggingUrl(), QStringLiteral("http://localhost:8000/"));

    // The switch is off at the start and nothing here turns it off again, so other cases in this
    // program must not count on its initial value once this one has run.
    QVERIFY(!ZkConfig::isWebViewDebuggingEnabled());
    ZkConfig::enableWebViewDebugging();
    QVERIFY(ZkConfig::isWebViewDebuggingEnabled());
    // A second call must leave debugging on rather than toggle it.
    ZkConfig::enableWebViewDebugging();
    QVERIFY(ZkConfig::isWebViewDebuggingEnabled());
}

void PathsTest::fixedValues()
{
    // Only the form of the two numbers and the difference between them are held fixed; the numbers
    // themselves may change without touching this case.
    const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    QVERIFY(sixDigits.match(ZkConfig::preSaleCustomerService()).hasMatch());
    QVERIFY(sixDigits.match(ZkConfig::afterSaleCustomerService()).hasMatch());
    QVERIFY(ZkConfig::preSaleCustomerService() != ZkConfig::afterSaleCustomerService());
    QCOMPARE(ZkConfig::langKey(), QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\kestro-private"));
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
ZK_TEST_MAIN(PathsTest)
#include "tst_paths.moc"
