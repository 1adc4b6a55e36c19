/*
 * Writes SQLite files in the older table layout, runs the migration on them and checks what
 * arrives in ZkCache, what is logged and which language events are posted. The path runs from
 * writeFixture through _migrate to the cache; log lines are caught by a recording SDK, events by a
 * filter on the application and warnings by a message handler. The sync flag in the cache makes a
 * migration happen once, so init clears it with the migrated keys and the database file before
 * each data row. Cleanup then closes the connection the migration leaves open.
 */
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkDataMigrationManager.h"
#include "app/ZkEvent.h"
#include "app/ZkLangEvent.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Takes the place of the SDK behind the adaptor, so that lines logged through it can be compared
// as text. Each line is copied into a QString, so nothing depends on the caller's buffer
// afterwards.
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    void log(const char* line) override { lines << QString::fromUtf8(line); }

    QStringList lines;
};

// Counts the language events posted to the application object.
class LanguageEventCounter : public QObject
{
public:
    // Only watches: the base class returns false, so the event still reaches its receiver. The
    // cast is valid because the type number has been compared first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Type(ZkEventTypeLang))
            languages << static_cast<ZkLangEvent*>(event)->language();
        return QObject::eventFilter(watched, event);
    }

    QStringList languages;
};

// A name of its own keeps the fixture's connection apart from the default one, whose state the
// tests check after a migration.
const char kFixtureConnection[] = "fixture";

// One older table: its name and the rows to put in it.
struct FixtureTable
{
    QString name;
    // The first row decides the number of columns, so the rows of one table must be equally long.
    // With no rows the table is still created, with a single column.
    QList<QVariantList> rows;
};

QString databasePath()
{
    return ZkConfig::databasePath();
}

// Writes a database file of the older layout, values bound as given (so numbers
// stay numbers and NULL stays NULL).
bool writeFixture(const QList<FixtureTable>& tables)
{
    // Tables left from an earlier fixture would make "create table" fail.
    QFile::remove(databasePath());
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    bool written = true;
    {
        // The connection and the query live in this block only, because removeDatabase below must
        // not find them in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kFixtureConnection));
        db.setDatabaseName(databasePath());
        written = db.open();
        QSqlQuery query(db);
        for (const FixtureTable& table : tables) {
            const int columns = table.rows.isEmpty() ? 1 : table.rows.first().size();
            QStringList names;
            QStringList marks;
            for (int column = 0; column < columns; ++column) {
                // Three values give "create table audio_video_device (c0,c1,c2)". The columns have
                // no declared type, so SQLite does not convert what is stored, and names like c0
                // leave a reader only the position to go by.
                names << QStringLiteral("c%1").arg(column);
                marks << QStringLiteral("?");
            }
            // Once a step has failed, the && chain skips the remaining statements and the function
            // returns false.
            written = written &&
                      query.exec(QStringLiteral("create table %1 (%2)").arg(table.name, names.join(',')));
            for (const QVariantList& row : table.rows) {
                written = written &&
                          query.prepare(
                              QStringLiteral("insert into %1 values (%2)").arg(table.name, marks.join(',')));
                // Values are bound in order to the question marks, so quotes in a text need no
                // escaping.
                for (const QVariant& value : row)
                    query.addBindValue(value);
                written = written && query.exec();
            }
        }
        // Releases the statement, which would otherwise still be active when the connection
        // closes.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kFixtureConnection));
    return written;
}

// One database with all seven older tables. The device table has two rows on purpose: only the
// first is expected in the cache, as fullFixtureValues shows.
QList<FixtureTable> fullFixture()
{
    return {
        {QStringLiteral("audio_video_device"),
         {{QStringLiteral("Speaker A"), QStringLiteral("Microphone A"), QStringLiteral("Camera A")},
          {QStringLiteral("Speaker B"), QStringLiteral("Microphone B"), QStringLiteral("Camera B")}}},
        {QStringLiteral("login_auto"), {{QStringLiteral("TRUE")}}},
        {QStringLiteral("server_ports"), {{QStringLiteral("198.51.100.7"), 80, 443}}},
        {QStringLiteral("common_info"), {{QStringLiteral("Older App"), QStringLiteral("Older Firm")}}},
        {QStringLiteral("privacy"), {{QStringLiteral("0")}}},
        {QStringLiteral("ssologin_info"), {{QStringLiteral("1")}}},
        {QStringLiteral("ssologinCompany_info"), {{QStringLiteral("corp.example")}}},
    };
}

// The keys the migration writes, the table each comes from, and what
// fullFixture() leaves in them.
struct MigratedValue
{
    QString table;
    QString key;
    QString value;
};

// The ports are stored as numbers in the fixture but expected as text, so 80 becomes "80".
QList<MigratedValue> fullFixtureValues()
{
    const QString device = QStringLiteral("audio_video_device");
    const QString server = QStringLiteral("server_ports");
    const QString common = QStringLiteral("common_info");
    return {
        {device, ZkCacheKey::audioPlayName(), QStringLiteral("Speaker A")},
        {device, ZkCacheKey::audioCaptureName(), QStringLiteral("Microphone A")},
        {device, ZkCacheKey::videoDeviceName(), QStringLiteral("Camera A")},
        {QStringLiteral("login_auto"), ZkCacheKey::autoLoginStatus(), QStringLiteral("TRUE")},
        {server, ZkCacheKey::serverName(), QStringLiteral("198.51.100.7")},
        {server, ZkCacheKey::serverHttpPort(), QStringLiteral("80")},
        {server, ZkCacheKey::serverHttpsPort(), QStringLiteral("443")},
        {common, ZkCacheKey::globalinfoAppname(), QStringLiteral("Older App")},
        {common, ZkCacheKey::globalinfoFirmName(), QStringLiteral("Older Firm")},
        {QStringLiteral("privacy"), ZkCacheKey::privacyDisplayed(), QStringLiteral("0")},
        {QStringLiteral("ssologin_info"), ZkCacheKey::ssoRememberDomain(), QStringLiteral("1")},
        {QStringLiteral("ssologinCompany_info"), ZkCacheKey::ssoLoginDomain(),
         QStringLiteral("corp.example")},
    };
}

// Derived from the expected values, so a key added there is also cleared by init and covered by
// the checks for absent keys.
QStringList migratedKeys()
{
    QStringList keys;
    for (const MigratedValue& migrated : fullFixtureValues())
        keys << migrated.key;
    return keys;
}

// The log line is compared as a whole, including the two spaces after the colon.
QString selectError(const char* table)
{
    return QStringLiteral("UI SynDataBaseToMMKV:  select %1 error").arg(QLatin1String(table));
}

// The order counts: expected log lines are built by walking this array and compared as a list, so
// it has to match the order in which the migration reads the tables.
const char* const kAllTables[] = {"audio_video_device",  "login_auto", "server_ports",
                                  "common_info",         "privacy",    "ssologin_info",
                                  "ssologinCompany_info"};

// Global because a Qt message handler is a plain function and cannot carry an object.
QStringList g_warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info output is dropped; anything more serious is kept and makes cleanup fail.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

ZkCache* cache()
{
    return ZkCache::instance();
}

} // namespace

class TestDataMigration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copiesEveryTableOnceAndNeverAgain();
    void quotesAndNonAsciiTextRoundTrip();
    void missingTablesAreLoggedAndTheOthersCopied_data();
    void missingTablesAreLoggedAndTheOthersCopied();
    void privacyTextReadsAsFlag_data();
    void privacyTextReadsAsFlag();
    void serverPortsReachTheServerSettings();
    void storedLanguageIsReplayedOnce_data();
    void storedLanguageIsReplayedOnce();
    void missingDatabaseIsCreatedEmpty();
    void unreadableFileIsLeftAsItIs();
    void shareOptionsWriteTheWholeSet();
    void userInfoLookupGivesTheEmptyRecord_data();
    void userInfoLookupGivesTheEmptyRecord();

private:
    // Runs the migration with the log, warnings and language events recorded.
    void _migrate();
    QStringList _migrationLines() const;

    LogRecordingSdk m_sdk;
    QTemporaryDir m_logFolder;
    LanguageEventCounter m_languages;
};

void TestDataMigration::initTestCase()
{
    // Has to come before init, so that the adaptor starts up on the recorder.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logFolder.path();
    // Names under .invalid are reserved and never resolve, so no real server can be reached by
    // this address.
    configs.server = QStringLiteral("init.invalid:1");
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
    // The filter stays for the whole run; init and _migrate empty its list instead of removing it.
    qApp->installEventFilter(&m_languages);
}

void TestDataMigration::init()
{
    // Earlier runs leave their store and database in the test home.
    cache()->remove(migratedKeys());
    // With the sync flag still set the migration would do nothing, and a leftover language would
    // be replayed in a case that does not expect it.
    cache()->remove(QStringList{ZkCacheKey::syncDBToMMKV(), ZkCacheKey::currentAppLanguage()});
    QFile::remove(databasePath());
    m_sdk.lines.clear();
    m_languages.languages.clear();
    g_warnings.clear();
}

void TestDataMigration::cleanup()
{
    // A run that opened the database leaves the default connection open, and
    // says nothing about it; the next case starts from a new file.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty()
            || QSqlDatabase::connectionNames() == QStringList{QLatin1String(QSqlDatabase::defaultConnection)});
    // The argument false looks the connection up without opening it. The temporary handle is gone
    // at the end of the statement, so removeDatabase finds no user, and if there was no connection
    // at all both calls do nothing.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    // The recorder is installed only during _migrate, so this covers warnings from the migration
    // and not from the test's own clean-up.
    QCOMPARE(g_warnings, QStringList());
}

void TestDataMigration::_migrate()
{
    // Emptied on each call, so a case that migrates twice sees only the second run's lines and
    // events. Warnings are not emptied here and add up until cleanup.
    m_sdk.lines.clear();
    m_languages.languages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    ZkDataMigrationManager::instance()->synchronousDataBaseToMMKV();
    // The language event is posted, not sent, so without this it would still be queued when the
    // caller looks at the list.
    QCoreApplication::sendPostedEvents(qApp, 0);
    qInstallMessageHandler(previous);
}

QStringList TestDataMigration::_migrationLines() const
{
    // Startup and other lines also go through the recorder; only those with the migration's tag
    // are of interest here.
    return m_sdk.lines.filter(QStringLiteral("SynDataBaseToMMKV"));
}

void TestDataMigration::copiesEveryTableOnceAndNeverAgain()
{
    QVERIFY(writeFixture(fullFixture()));
    _migrate();

    for (const MigratedValue& migrated : fullFixtureValues())
        QCOMPARE(cache()->getString(migrated.key), migrated.value);
    QVERIFY(cache()->getBool(ZkCacheKey::syncDBToMMKV(), false));
    QCOMPARE(_migrationLines(), QStringList());

    // The next start: other values in the file, a language to replay, and a
    // file that no longer is a database. None of it is looked at.
    QList<FixtureTable> changed = fullFixture();
    // Each value differs from the first fixture, so copying even one of them again would show in
    // the comparison below.
    for (FixtureTable& table : changed) {
        for (QVariantList& row : table.rows) {
            for (QVariant& value : row)
                value = QStringLiteral("changed");
        }
    }
    QVERIFY(writeFixture(changed));
    cache()->set(QStringLiteral("en_US"), ZkCacheKey::currentAppLanguage());
    _migrate();

    for (const MigratedValue& migrated : fullFixtureValues())
        QCOMPARE(cache()->getString(migrated.key), migrated.value);
    // The whole log is compared here, not just the tagged lines: a finished migration must stay
    // silent.
    QCOMPARE(m_sdk.lines, QStringList());
    QCOMPARE(m_languages.languages, QStringList());

    // Opening this file would give a select error for each table, as unreadableFileIsLeftAsItIs
    // shows, so an empty log means it was not read.
    QFile garbage(databasePath());
    QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("not a database");
    garbage.close();
    _migrate();
    QCOMPARE(m_sdk.lines, QStringList());
}

// Texts that would break or alter an SQL statement if pasted into it, along with several scripts,
// must arrive in the cache unchanged.
void TestDataMigration::quotesAndNonAsciiTextRoundTrip()
{
    const QString speaker = QStringLiteral("O'Brien's \"扬声器\" – Überall");
    const QString microphone = QStringLiteral("麦克风'); drop table privacy; --");
    const QString domain = QStringLiteral("企业.example");
    QVERIFY(writeFixture({
        {QStringLiteral("audio_video_device"), {{speaker, microphone, QStringLiteral("カメラ")}}},
        {QStringLiteral("ssologinCompany_info"), {{domain}}},
    }));
    _migrate();

    QCOMPARE(cache()->getString(ZkCacheKey::audioPlayName()), speaker);
    QCOMPARE(cache()->getString(ZkCacheKey::audioCaptureName()), microphone);
    QCOMPARE(cache()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("カメラ"));
    QCOMPARE(cache()->getString(ZkCacheKey::ssoLoginDomain()), domain);
}

void TestDataMigration::missingTablesAreLoggedAndTheOthersCopied_data()
{
    QTest::addColumn<QStringList>("present");

    QTest::newRow("no tables") << QStringList();
    QTest::newRow("server and privacy only")
        << QStringList{QStringLiteral("server_ports"), QStringLiteral("privacy")};
    // Leaves a gap at both ends of the order, so a failed first table must not stop the later ones
    // and a failed last one must not undo them.
    QTest::newRow("all but the first and the last") << QStringList{
        QStringLiteral("login_auto"), QStringLiteral("server_ports"), QStringLiteral("common_info"),
        QStringLiteral("privacy"), QStringLiteral("ssologin_info")};
}

void TestDataMigration::missingTablesAreLoggedAndTheOthersCopied()
{
    QFETCH(QStringList, present);
    QList<FixtureTable> tables;
    for (const FixtureTable& table : fullFixture()) {
        if (present.contains(table.name))
            tables << table;
    }
    QVERIFY(writeFixture(tables));
    _migrate();

    QStringList expectedLines;
    for (const char* table : kAllTables) {
        if (!present.contains(QLatin1String(table)))
            expectedLines << selectError(table);
    }
    // Compared as a list, so a missing line, a repeated one or a changed order fails as well.
    QCOMPARE(_migrationLines(), expectedLines);

    for (const MigratedValue& migrated : fullFixtureValues()) {
        if (present.contains(migrated.table))
            QCOMPARE(cache()->getString(migrated.key), migrated.value);
        else
            QVERIFY2(!cache()->containsKey(migrated.key), qPrintable(migrated.key));
    }
    // A database without the older tables is done with too.
    QVERIFY(cache()->getBool(ZkCacheKey::syncDBToMMKV(), false));
}

void TestDataMigration::privacyTextReadsAsFlag_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("displayed");

    // The stored text is not read as a number: "0" counts as displayed just like "1", and only
    // empty text and NULL give false.
    QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << true;
    QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
    // Built from a literal, the string is empty but not null, so it is stored as text and stays
    // distinct from the NULL row.
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << false;
    QTest::newRow("NULL") << QVariant(QMetaType::QString, nullptr) << false;
}

void TestDataMigration::privacyTextReadsAsFlag()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, displayed);
    QVERIFY(writeFixture({{QStringLiteral("privacy"), {{stored}}}}));
    _migrate();

    // Even NULL has to leave a key in the cache; a missing one would suggest that the table was
    // not read.
    QVERIFY(cache()->containsKey(ZkCacheKey::privacyDisplayed()));
    // The fallback is the opposite of the expected value, so a key that cannot be read as a flag
    // fails the comparison instead of passing by chance.
    QCOMPARE(cache()->getBool(ZkCacheKey::privacyDisplayed(), !displayed), displayed);
}

void TestDataMigration::serverPortsReachTheServerSettings()
{
    QVERIFY(writeFixture({{QStringLiteral("server_ports"), {{QStringLiteral("198.51.100.7"), 80, 443}}}}));
    _migrate();

    QCOMPARE(cache()->getString(ZkCacheKey::serverName()), QStringLiteral("198.51.100.7"));
    QCOMPARE(cache()->getString(ZkCacheKey::serverHttpPort()), QStringLiteral("80"));
    QCOMPARE(cache()->getString(ZkCacheKey::serverHttpsPort()), QStringLiteral("443"));

    // The second load at start-up sees them.
    UIConfig* settings = UIConfig::getInstance();
    // The settings object is a singleton that may have been loaded before the migration, so it has
    // to load again to pick up the new values.
    settings->initConfig();
    QCOMPARE(settings->serverName(), QStringLiteral("198.51.100.7"));
    QCOMPARE(settings->httpPort(), QStringLiteral("80"));
    QCOMPARE(settings->httpsPort(), QStringLiteral("443"));
}

void TestDataMigration::storedLanguageIsReplayedOnce_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withDatabase");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("code") << QStringLiteral("en_US") << true << QStringList{QStringLiteral("en_US")};
    // Replaying the language does not depend on any older table being there.
    QTest::newRow("code without older data")
        << QStringLiteral("zh_TW") << false << QStringList{QStringLiteral("zh_TW")};
    QTest::newRow("empty") << QString() << true << QStringList();
}

void TestDataMigration::storedLanguageIsReplayedOnce()
{
    QFETCH(QString, language);
    QFETCH(bool, withDatabase);
    QFETCH(QStringList, events);
    if (withDatabase)
        QVERIFY(writeFixture(fullFixture()));
    // For the empty row nothing is written, and as init removed the key, the migration finds no
    // language at all.
    if (!language.isEmpty())
        cache()->set(language, ZkCacheKey::currentAppLanguage());

    _migrate();
    QCOMPARE(m_languages.languages, events);

    // The first run has set the sync flag, so this one must post nothing although the language was
    // not removed by the test.
    _migrate();
    QCOMPARE(m_languages.languages, QStringList());
}

void TestDataMigration::missingDatabaseIsCreatedEmpty()
{
    _migrate();

    // SQLite creates a file that does not exist when it opens it, so asking for older data leaves
    // an empty database behind.
    QVERIFY(QFileInfo::exists(databasePath()));
    QVERIFY(QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).isOpen());
    QStringList expectedLines;
    for (const char* table : kAllTables)
        expectedLines << selectError(table);
    // An empty database has none of the seven tables, so each gives its own line.
    QCOMPARE(_migrationLines(), expectedLines);
    for (const QString& key : migratedKeys())
        QVERIFY2(!cache()->containsKey(key), qPrintable(key));
    // Finding nothing also counts as finished, so the next start does not search again.
    QVERIFY(cache()->getBool(ZkCacheKey::syncDBToMMKV(), false));
}

void TestDataMigration::unreadableFileIsLeftAsItIs()
{
    const QByteArray content = "not a database, and it stays so";
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    QFile file(databasePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    _migrate();

    QStringList expectedLines;
    for (const char* table : kAllTables)
        expectedLines << selectError(table);
    // SQLite notices a foreign file when it first reads it, so the failure appears at each select,
    // just as if the tables were missing.
    QCOMPARE(_migrationLines(), expectedLines);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The user's file must be neither replaced nor turned into a database.
    QCOMPARE(file.readAll(), content);
    QVERIFY(cache()->getBool(ZkCacheKey::syncDBToMMKV(), false));
}

void TestDataMigration::shareOptionsWriteTheWholeSet()
{
    // A per-user key: written only while someone is signed in. The set starts
    // empty whatever the cache holds, so the first call writes only its bit.
    cache()->initWithUserId(901);
    // With all four bits preset, a set that began from the cached value would give 15 after the
    // next call and not 4.
    cache()->set(15, ZkCacheKey::shareContentOptions());
    ZkDataMigrationManager* manager = ZkDataMigrationManager::instance();
    manager->setForbidOthersAnnotate(true);
    QCOMPARE(cache()->getInt32(ZkCacheKey::shareContentOptions(), -1), 4);
    manager->setEnableShareAudio(true);
    manager->hideMiniWindowInSharing(true);
    // The manager keeps the set between calls: 4 for the annotation bit plus 9 for the two options
    // just switched on makes 13.
    QCOMPARE(cache()->getInt32(ZkCacheKey::shareContentOptions(), -1), 13);
    manager->setEnableFluentMode(true);
    manager->setForbidOthersAnnotate(false);
    // Fluent mode adds 2, giving 15, and clearing the annotation bit takes 4 away, leaving 11.
    // Switching one option off must not touch the others.
    QCOMPARE(cache()->getInt32(ZkCacheKey::shareContentOptions(), -1), 11);
    // Removed while the user's cache is still open, because the key belongs to that user.
    cache()->remove(ZkCacheKey::shareContentOptions());
    cache()->closeUserCache();
}

void TestDataMigration::userInfoLookupGivesTheEmptyRecord_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << QString();
    QTest::newRow("account") << QStringLiteral("alice@example.com");
    QTest::newRow("128 characters") << QString(128, QLatin1Char('a'));
}

void TestDataMigration::userInfoLookupGivesTheEmptyRecord()
{
    QFETCH(QString, name);
    // The full fixture is migrated first, so the empty record below does not come from a missing
    // database.
    QVERIFY(writeFixture(fullFixture()));
    _migrate();

    const CacheUserInfo info = ZkDataMigrationManager::instance()->synchronizedUserInfo(name);
    // The name asked for is not echoed back either: the record is empty in each field, whatever
    // was looked up.
    QCOMPARE(info.name, QString());
    QCOMPARE(info.password, QString());
    QVERIFY(!info.legacyFlag);
    QVERIFY(!info.autoLogin);
    QVERIFY(!info.enhancedPassword);
}

ZK_TEST_MAIN(TestDataMigration)
#include "tst_datamigration.moc"
