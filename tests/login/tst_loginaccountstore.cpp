/*
 * Drives the login account store through saving, loading and removing accounts, against a real
 * SQLite file and key file in throwaway folders. A test writes through one store, then checks the
 * raw rows over a second database connection, the files on disk, the fake keyring's contents or
 * the recorded log lines. Building another store on the same paths stands for a later start of the
 * client, so what it loads must have come from disk or from the shared keyring state. Environment
 * and SDK are set up once, while database, key files, keyring and log are cleared before every
 * test. Several tests damage the stored state by hand between two stores.
 */
#include "app/ZkConfig.h"
#include "app/ZkWriteFailure.h"
#include "vault/FileKeySecretVault.h"
#include "vault/ILoginSecretVault.h"
#include "vault/KeyringSecretVault.h"
#include "login/LoginAccountStore.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// What the fake keyring holds, kept by the test so that it outlives the store.
struct KeyringState
{
    // Account to password in clear, so a test can compare directly. Sealing an account again
    // replaces its entry.
    QHash<QString, QString> entries;
    // While false, sealing gives a null string, unsealing fails and forgetting does nothing; the
    // entries themselves stay.
    bool available = true;
};

// Stands in for the desktop keyring. The sealed value is the same marker for every account, so the
// account name alone finds the secret, and a marker whose entry is gone cannot be opened.
class FakeKeyring : public ILoginSecretVault
{
public:
    explicit FakeKeyring(KeyringState& state) : m_state(state) {}

    // Does not look at availability: a marker row still belongs to the keyring while the keyring
    // is away.
    bool owns(const QString& sealed) const override { return sealed == QLatin1String("kr:1"); }
    QString seal(const QString& account, const QString& secret) override
    {
        // The null string is the sign of failure; unavailableKeyringFallsBackToTheKeyFile relies
        // on the store then turning to the key file.
        if (!m_state.available)
            return QString();
        m_state.entries.insert(account, secret);
        return QStringLiteral("kr:1");
    }
    bool unseal(const QString& account, const QString& sealed, QString& secret) override
    {
        // On failure the caller's secret is left as it was.
        if (!m_state.available || !owns(sealed) || !m_state.entries.contains(account))
            return false;
        secret = m_state.entries.value(account);
        return true;
    }
    void forget(const QString& account) override
    {
        if (m_state.available)
            m_state.entries.remove(account);
    }

private:
    // A reference, so stores made one after another see the same entries, and a test can change
    // availability while a store is alive.
    KeyringState& m_state;
};

// Keeps the log lines handed to the SDK so that tests can search them. Each line is copied, since
// the pointer need not stay valid after the call.
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    void log(const char* line) override { lines << QByteArray(line); }

    QList<QByteArray> lines;
};

using Rows = QList<QPair<QString, QString>>;

// Name of the tests' own database connection. _rows and _exec share it, and it is removed once at
// the end.
const char kInspect[] = "inspect-login-info";

} // namespace

// Qt Test runs the private slots in the order declared here, which is what keeps the write failure
// test first. A slot ending in _data supplies rows for the slot of the same name, and init runs
// again before each row.
class TestLoginAccountStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // First: each kind of write failure is told once per run.
    void unwrittenAccountIsTold();
    void databaseInALinksPlaceIsNotUsed();
    void mostRecentlySavedComesFirst();
    void accountsWithQuotesAreMatchedLiterally_data();
    void accountsWithQuotesAreMatchedLiterally();
    void passwordsRoundTrip_data();
    void passwordsRoundTrip();
    void passwordIsNowhereInClear();
    void filesAreReadableByTheUserOnly();
    void emptyAccountWritesNothing();
    void unrememberedPasswordIsStoredEmpty();
    void damagedEnvelopeReadsAsNotRemembered_data();
    void damagedEnvelopeReadsAsNotRemembered();
    void keyringHoldsTheSecret();
    void unavailableKeyringFallsBackToTheKeyFile();
    void storedAccountsAreTrimmedAndBlankOnesSkipped();
    void failedInsertKeepsTheOldRow();
    void lostKeyIsSetAsideAndReplaced_data();
    void lostKeyIsSetAsideAndReplaced();
    void damagedKeyIsReplacedAtTheNextRemember();
    void oneDamagedPasswordKeepsTheKey();
    void damagedDatabaseIsSetAsideAndBegunAgain_data();
    void damagedDatabaseIsSetAsideAndBegunAgain();
    void realStoreWithoutSessionBusUsesTheKeyFile();

private:
    std::unique_ptr<LoginAccountStore> _fileStore();
    std::unique_ptr<LoginAccountStore> _keyringStore();
    Rows _rows();
    void _exec(const QString& sql);
    // Everything beginning with this file name is deleted by init, which covers the copies set
    // aside as damaged too.
    QString _keyPath() const { return m_keyFolder.filePath(QStringLiteral("login_info.key")); }

    // Handed to the adaptor as a bare pointer, so cleanupTestCase takes it back before this object
    // goes away.
    LogRecordingSdk m_sdk;
    QTemporaryDir m_logFolder;
    QTemporaryDir m_keyFolder;
    KeyringState m_keyring;
};

void TestLoginAccountStore::initTestCase()
{
    // No test may reach a real keyring: without a session bus the real vault stays out.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The usual fallback for the session bus is a socket named bus in this folder, so unsetting
    // the address alone would not be enough.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_keyFolder.path()));
    // Must hold before anything else runs: init deletes this folder with all its contents. A
    // failure here makes Qt Test skip the tests, so a user's real data folder is not touched.
    QVERIFY(ZkConfig::appDataDirectory().contains(QLatin1String(".qttest")));

    // The recording SDK has to be in place before the adaptor is initialised on the next lines.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logFolder.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestLoginAccountStore::init()
{
    // Takes away the database and any copies set aside beside it, since some tests expect exactly
    // one such copy.
    QDir(ZkConfig::appDataDirectory()).removeRecursively();
    QDir keys(m_keyFolder.path());
    for (const QString& name : keys.entryList({QStringLiteral("login_info.key*")}, QDir::Files))
        QVERIFY(keys.remove(name));
    // Assigned in place instead of being replaced by a new object, because the fake keyrings refer
    // to this very member.
    m_keyring = KeyringState();
    m_sdk.lines.clear();
}

void TestLoginAccountStore::cleanupTestCase()
{
    // Qt wants no handle to a connection left when it is removed. The inner blocks in _rows and
    // _exec see to that.
    QSqlDatabase::removeDatabase(QLatin1String(kInspect));
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

// A store with no keyring, so passwords can go to the key file alone. Each call builds a new vault
// on the same path, which has to read the key back from disk to open what an earlier store sealed.
std::unique_ptr<LoginAccountStore> TestLoginAccountStore::_fileStore()
{
    return std::make_unique<LoginAccountStore>(nullptr, std::make_unique<FileKeySecretVault>(_keyPath()));
}

// Keyring first, key file as the fallback. The fake is new on each call but its contents live in
// m_keyring, as a real keyring's outlive the client.
std::unique_ptr<LoginAccountStore> TestLoginAccountStore::_keyringStore()
{
    return std::make_unique<LoginAccountStore>(std::make_unique<FakeKeyring>(m_keyring),
                                               std::make_unique<FileKeySecretVault>(_keyPath()));
}

// Reads the table as it lies on disk, past the store's trimming, unsealing and ordering. A
// database that cannot be opened and a missing table both give an empty list, so an empty result
// alone does not prove that the table exists.
Rows TestLoginAccountStore::_rows()
{
    Rows rows;
    {
        // The false keeps Qt from opening the connection while looking it up; the path is set
        // first, and a test may have changed it since the last use.
        QSqlDatabase db = QSqlDatabase::contains(QLatin1String(kInspect))
                              ? QSqlDatabase::database(QLatin1String(kInspect), false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kInspect));
        db.setDatabaseName(ZkConfig::databasePath());
        if (!db.open())
            return rows;
        QSqlQuery query(db);
        // In rowid order the oldest insert comes first, the reverse of what load returns: rows a,
        // b here are b, a there.
        query.exec(QStringLiteral("select username, password from login_info order by rowid"));
        while (query.next())
            rows.append(qMakePair(query.value(0).toString(), query.value(1).toString()));
    }
    // Closed after the block, when the query and the local handle are gone, so that no unfinished
    // statement holds the file while a store writes to it.
    QSqlDatabase::database(QLatin1String(kInspect), false).close();
    return rows;
}

// Changes the database behind the store's back. A failed check returns from this helper alone: the
// test is marked as failed, but its remaining lines still run.
void TestLoginAccountStore::_exec(const QString& sql)
{
    {
        QSqlDatabase db = QSqlDatabase::contains(QLatin1String(kInspect))
                              ? QSqlDatabase::database(QLatin1String(kInspect), false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kInspect));
        db.setDatabaseName(ZkConfig::databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::database(QLatin1String(kInspect), false).close();
}

// Two ways for the database to be unwritable: a file where its folder should be, then a path too
// long for SQLite. The first checks both the notice to the user and the log, the second the log.
void TestLoginAccountStore::unwrittenAccountIsTold()
{
    const auto logged = [this](const QString& path) {
        for (const QByteArray& line : qAsConst(m_sdk.lines)) {
            if (line.contains("not written: " + QFile::encodeName(path)))
                return true;
        }
        return false;
    };
    // The data folder replaced by a file after the start: a path no one,
    // root included, can write under.
    const QString folder = ZkConfig::appDataDirectory();
    QDir(folder).removeRecursively();
    // The blocking file needs its parent folder, which may not exist yet in a fresh test home.
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Runs on an early return from a failed check as well. Left behind, the file would block the
    // following tests, since removeRecursively in init does nothing for a path that is not a
    // folder.
    const auto unblock = qScopeGuard([&folder] { QFile::remove(folder); });
    // Attached before the store is built, so a failure reported during construction is counted
    // too.
    QSignalSpy told(ZkWriteFailure::instance(), &ZkWriteFailure::sigWriteFailed);
    auto store = _fileStore();
    QVERIFY(!store->save(QStringLiteral("a"), QStringLiteral("pw")));
    QVERIFY(!store->remove(QStringLiteral("a")));
    // Both the save and the remove failed, yet one notice is expected. On a mismatch the recorded
    // log is printed.
    QVERIFY2(told.size() == 1, m_sdk.lines.join('\n').constData());
    const QString notice = told.first().first().toString();
    // The notice must give the reason, that something in the path is not a folder, as well as the
    // database's path.
    QVERIFY2(notice.contains(QStringLiteral("文件未能写入：路径中有一项不是文件夹"))
                 && notice.contains(ZkConfig::databasePath()),
             qPrintable(notice));
    QVERIFY(logged(ZkConfig::databasePath()));

    // A home so deep that SQLite refuses the database's path, though the
    // folders can all be made.
    QTemporaryDir deep;
    QString home = deep.path();
    // Each round adds 201 characters, so the loop ends with 3000 to 3200. Every folder name stays
    // within the usual limit of 255 and the whole path below Linux's 4096, which leaves SQLite as
    // the one to object.
    while (home.size() < 3000)
        home += QLatin1Char('/') + QString(200, QLatin1Char('h'));
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    const QString longPath = ZkConfig::databasePath();
    m_sdk.lines.clear();
    const bool saved = _fileStore()->save(QStringLiteral("a"), QStringLiteral("pw"));
    // Put back before the first check, as a failing check returns at once and would leave the
    // later tests with the deep home.
    qputenv("HOME", realHome);
    // Shows that the data folder really followed HOME; otherwise the failed save would prove
    // nothing about long paths.
    QVERIFY(longPath.startsWith(home));
    QVERIFY(!saved);
    // The log line holds the path's beginning only.
    bool toldTooLong = false;
    for (const QByteArray& line : qAsConst(m_sdk.lines))
        toldTooLong |= line.contains("not written: " + QFile::encodeName(home.left(200)));
    QVERIFY2(toldTooLong, m_sdk.lines.join('\n').constData());
}

void TestLoginAccountStore::databaseInALinksPlaceIsNotUsed()
{
    // A link where the database belongs, to a database of someone else's with
    // an account in it: neither read nor written, and the save says so.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("theirs.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("theirs"));
        db.setDatabaseName(target);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The same table and columns the store uses, so a store that followed the link would list
        // the account "theirs" and the check for an empty load would fail.
        QVERIFY(query.exec(QStringLiteral("create table login_info(username text primary key,password text)")));
        QVERIFY(query.exec(QStringLiteral("insert into login_info values('theirs', '')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("theirs"));
    // init removed the data folder, and making a link does not create it.
    QVERIFY(QDir().mkpath(ZkConfig::appDataDirectory()));
    QVERIFY(QFile::link(target, ZkConfig::databasePath()));
    // A byte copy of the target, compared at the end. It reveals any write, even one that leaves
    // the rows alike.
    const QByteArray before = [&target] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    auto store = _fileStore();
    QVERIFY(store->load().isEmpty());
    QVERIFY(!store->save(QStringLiteral("mine"), QStringLiteral("pw")));
    bool logged = false;
    // ELOOP is what the system reports when a file is opened with links refused and the last part
    // of the path is one. Path and reason must stand in the same log line.
    for (const QByteArray& line : qAsConst(m_sdk.lines))
        logged |= line.contains("not written: " + QFile::encodeName(ZkConfig::databasePath()))
                  && line.contains(std::strerror(ELOOP));
    QVERIFY2(logged, m_sdk.lines.join('\n').constData());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The link itself must also survive: the store may not clear it away to make room for its own
    // file.
    QVERIFY(QFileInfo(ZkConfig::databasePath()).isSymLink());
}

void TestLoginAccountStore::mostRecentlySavedComesFirst()
{
    auto store = _fileStore();
    // The first load finds no database at all, and that counts as no accounts, not as an error.
    QVERIFY(store->load().isEmpty());
    QVERIFY(store->save(QStringLiteral("A"), QStringLiteral("pa")));
    QVERIFY(store->save(QStringLiteral("B"), QStringLiteral("pb")));
    QVERIFY(store->save(QStringLiteral("A"), QStringLiteral("pa2")));

    // A was saved first and third. It appears once, with the later password, and moves ahead of B.
    const LoginAccountList expected{{QStringLiteral("A"), QStringLiteral("pa2")},
                                    {QStringLiteral("B"), QStringLiteral("pb")}};
    QCOMPARE(store->load(), expected);
    // A later window sees the same.
    QCOMPARE(_fileStore()->load(), expected);
}

void TestLoginAccountStore::accountsWithQuotesAreMatchedLiterally_data()
{
    QTest::addColumn<QString>("account");
    QTest::newRow("apostrophe") << QStringLiteral("o'neil@bank.example");
    QTest::newRow("always-true clause") << QStringLiteral("x' or '1'='1");
    QTest::newRow("comment") << QStringLiteral("x'--");
    QTest::newRow("double quote") << QStringLiteral("a\"b");
}

// The account "x" is the bait. Pasted into a statement unescaped, "x' or '1'='1" would match every
// row and "x'--" would match x, so a remove or replace would take x along. It must still be there
// after both.
void TestLoginAccountStore::accountsWithQuotesAreMatchedLiterally()
{
    QFETCH(QString, account);
    auto store = _fileStore();
    QVERIFY(store->save(QStringLiteral("x"), QStringLiteral("other")));
    QVERIFY(store->save(account, QStringLiteral("first")));
    QVERIFY(store->save(account, QStringLiteral("second")));
    QCOMPARE(store->load(), (LoginAccountList{{account, QStringLiteral("second")},
                                              {QStringLiteral("x"), QStringLiteral("other")}}));
    // The second save replaced the first row instead of adding one: x and the account under test
    // make two.
    QCOMPARE(_rows().size(), 2);

    QVERIFY(store->remove(account));
    QCOMPARE(store->load(), (LoginAccountList{{QStringLiteral("x"), QStringLiteral("other")}}));
}

void TestLoginAccountStore::passwordsRoundTrip_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<QString>("password");
    // Chosen for their encodings: two, three and four bytes per character in UTF-8, the last also
    // a surrogate pair in QString. The blanks show that passwords are not trimmed, though account
    // names are.
    const QList<QPair<const char*, QString>> passwords{
        {"ascii", QStringLiteral("Secret-123")},  {"chinese", QStringLiteral("密码测试")},
        {"latin-1", QStringLiteral("pässwörd")},  {"outside the BMP", QStringLiteral("p\U0001F511w")},
        {"blanks kept", QStringLiteral(" a b ")}, {"long", QString(300, QLatin1Char('z'))},
    };
    // Six passwords through two vaults give twelve rows.
    for (const auto& password : passwords) {
        QTest::addRow("key file, %s", password.first) << false << password.second;
        QTest::addRow("keyring, %s", password.first) << true << password.second;
    }
}

void TestLoginAccountStore::passwordsRoundTrip()
{
    QFETCH(bool, keyring);
    QFETCH(QString, password);
    auto store = keyring ? _keyringStore() : _fileStore();
    QVERIFY(store->save(QStringLiteral("张三"), password));
    // A second store is used so that a password held in the first one's memory cannot pass for a
    // stored one.
    auto reopened = keyring ? _keyringStore() : _fileStore();
    QCOMPARE(reopened->load(), (LoginAccountList{{QStringLiteral("张三"), password}}));
}

void TestLoginAccountStore::passwordIsNowhereInClear()
{
    const QString password = QStringLiteral("Vq8#clear-密码");
    QVERIFY(_fileStore()->save(QStringLiteral("user@bank.example"), password));
    QVERIFY(_fileStore()->save(QStringLiteral("user2@bank.example"), password));
    QCOMPARE(_fileStore()->load().value(0).second, password);

    QFile database(ZkConfig::databasePath());
    QVERIFY(database.open(QIODevice::ReadOnly));
    QFile key(_keyPath());
    QVERIFY(key.open(QIODevice::ReadOnly));
    // The shapes a leak could take: UTF-8, its base64, the UTF-16 bytes QString holds in memory
    // (two per unit), and the plain ASCII beginning, which also catches a password cut off before
    // the Chinese part.
    const QList<QByteArray> forms{
        password.toUtf8(), password.toUtf8().toBase64(),
        QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2),
        QByteArray("Vq8#clear")};
    const QByteArray databaseBytes = database.readAll();
    const QByteArray keyBytes = key.readAll();
    QCOMPARE(keyBytes.size(), 32);
    for (const QByteArray& form : forms) {
        QVERIFY2(!databaseBytes.contains(form), form.constData());
        QVERIFY2(!keyBytes.contains(form), form.constData());
    }
    // Two rows with the same password do not share a sealed value.
    const Rows rows = _rows();
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.at(0).second != rows.at(1).second);

    // Without a recorded line the loop below would pass having checked nothing.
    QVERIFY(!m_sdk.lines.isEmpty());
    for (const QByteArray& line : qAsConst(m_sdk.lines))
        QVERIFY2(!line.contains("Vq8#clear"), line.constData());
}

void TestLoginAccountStore::filesAreReadableByTheUserOnly()
{
    auto modeOf = [](const QString& path) {
        struct stat info
        {
        };
        // Just the permission bits are kept. A missing file gives -1, which cannot be taken for
        // 0600.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    // A database left by an older client with loose permissions is narrowed too.
    QVERIFY(QDir().mkpath(ZkConfig::appDataDirectory()));
    {
        // An empty file is a valid empty database to SQLite, so the store can go on using it.
        QFile old(ZkConfig::databasePath());
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    // This is mode 0644. Loading alone, without a save, has to bring it down to 0600.
    QVERIFY(QFile::setPermissions(ZkConfig::databasePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                QFile::ReadGroup | QFile::ReadOther));
    _fileStore()->load();
    QCOMPARE(modeOf(ZkConfig::databasePath()), 0600);

    // Removed so that the second half checks the mode of a database the store creates itself.
    QFile::remove(ZkConfig::databasePath());
    QVERIFY(_fileStore()->save(QStringLiteral("a"), QStringLiteral("pw")));
    QCOMPARE(modeOf(ZkConfig::databasePath()), 0600);
    QCOMPARE(modeOf(_keyPath()), 0600);
}

// A name is empty if nothing is left after trimming. Refusing it must come before any sealing, or
// a secret would remain in the keyring, or a key file on disk, with no row to lead to it.
void TestLoginAccountStore::emptyAccountWritesNothing()
{
    auto store = _keyringStore();
    QVERIFY(!store->save(QString(), QStringLiteral("pw")));
    QVERIFY(!store->save(QStringLiteral(" \t "), QStringLiteral("pw")));
    QVERIFY(_rows().isEmpty());
    QVERIFY(m_keyring.entries.isEmpty());
    QVERIFY(!QFile::exists(_keyPath()));
}

// An empty password means "do not remember": the account keeps its row, with an empty password
// column.
void TestLoginAccountStore::unrememberedPasswordIsStoredEmpty()
{
    auto store = _keyringStore();
    QVERIFY(store->save(QStringLiteral("a"), QStringLiteral("pw")));
    QCOMPARE(m_keyring.entries.value(QStringLiteral("a")), QStringLiteral("pw"));

    // Turning "remember" off takes the password out of the keyring as well.
    QVERIFY(store->save(QStringLiteral("a"), QString()));
    QCOMPARE(_rows(), (Rows{{QStringLiteral("a"), QString()}}));
    QVERIFY(m_keyring.entries.isEmpty());
    QCOMPARE(store->load(), (LoginAccountList{{QStringLiteral("a"), QString()}}));
}

void TestLoginAccountStore::damagedEnvelopeReadsAsNotRemembered_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("flipped ciphertext byte") << QStringLiteral("flip");
    QTest::newRow("cut short") << QStringLiteral("cut");
    QTest::newRow("not base64") << QStringLiteral("garbage");
    QTest::newRow("moved to another account") << QStringLiteral("move");
    QTest::newRow("unknown form") << QStringLiteral("unknown");
    QTest::newRow("keyring entry gone") << QStringLiteral("keyring");
}

// Puts one unreadable value in the table and expects the account still to be listed, with an empty
// password. A store with both vaults does the loading, so each kind of value meets the vault that
// claims it, or none.
void TestLoginAccountStore::damagedEnvelopeReadsAsNotRemembered()
{
    QFETCH(QString, damage);
    QVERIFY(_fileStore()->save(QStringLiteral("a"), QStringLiteral("secret")));
    const QString sealed = _rows().value(0).second;
    QVERIFY(sealed.startsWith(QLatin1String("gcm:1:")));

    QString stored = sealed;
    QString account = QStringLiteral("a");
    if (damage == QLatin1String("flip")) {
        // The prefix "gcm:1:" is six characters long; what follows is base64.
        QByteArray envelope = QByteArray::fromBase64(sealed.mid(6).toLatin1());
        // Flips a single bit. Prefix, length and base64 all stay valid, so the damage shows only
        // when the envelope is opened.
        envelope[14] = char(envelope.at(14) ^ 0x01);
        stored = QStringLiteral("gcm:1:") + QString::fromLatin1(envelope.toBase64());
    } else if (damage == QLatin1String("cut")) {
        // Leaves the six characters of the prefix and 14 of base64, which hold no more than 10
        // whole bytes.
        stored = sealed.left(20);
    } else if (damage == QLatin1String("garbage")) {
        stored = QStringLiteral("gcm:1:!!not base64!!");
    } else if (damage == QLatin1String("move")) {
        // The value itself is untouched. It must not open under another name, or a password could
        // be carried over to a different account by editing the table.
        account = QStringLiteral("b");
    } else if (damage == QLatin1String("unknown")) {
        // Carries neither the key file's prefix nor the keyring's marker, so no vault claims it.
        stored = QStringLiteral("MTIz");
    } else {
        m_keyring.available = true;
        // The fake keyring claims the marker but has no entry for b, so its unseal fails.
        m_keyring.entries.clear();
        account = QStringLiteral("b");
        stored = QStringLiteral("kr:1");
    }
    // Deleted and inserted anew instead of updated, because some cases change the account name as
    // well.
    _exec(QStringLiteral("delete from login_info"));
    _exec(QStringLiteral("insert into login_info values('%1', '%2')").arg(account, stored));

    QCOMPARE(_keyringStore()->load(), (LoginAccountList{{account, QString()}}));
}

void TestLoginAccountStore::keyringHoldsTheSecret()
{
    auto store = _keyringStore();
    QVERIFY(store->save(QStringLiteral("o'neil"), QStringLiteral("pw")));
    // The row holds the marker and nothing of the password. With the keyring working, no key file
    // is made either.
    QCOMPARE(_rows(), (Rows{{QStringLiteral("o'neil"), QStringLiteral("kr:1")}}));
    QCOMPARE(m_keyring.entries, (QHash<QString, QString>{{QStringLiteral("o'neil"), QStringLiteral("pw")}}));
    QVERIFY(!QFile::exists(_keyPath()));

    QVERIFY(store->remove(QStringLiteral("o'neil")));
    QVERIFY(_rows().isEmpty());
    QVERIFY(m_keyring.entries.isEmpty());
}

void TestLoginAccountStore::unavailableKeyringFallsBackToTheKeyFile()
{
    m_keyring.available = false;
    QVERIFY(_keyringStore()->save(QStringLiteral("a"), QStringLiteral("pw")));
    QVERIFY(_rows().value(0).second.startsWith(QLatin1String("gcm:1:")));
    QVERIFY(QFile::exists(_keyPath()));

    // Once a keyring turns up, what the key file sealed still opens, and the
    // next save moves the password into the keyring.
    m_keyring.available = true;
    // The fake keyring does not own a "gcm:1:" value, so the key file's vault opens it although
    // the keyring comes first.
    QCOMPARE(_keyringStore()->load(), (LoginAccountList{{QStringLiteral("a"), QStringLiteral("pw")}}));
    QVERIFY(_keyringStore()->save(QStringLiteral("a"), QStringLiteral("pw")));
    QCOMPARE(_rows(), (Rows{{QStringLiteral("a"), QStringLiteral("kr:1")}}));
}

void TestLoginAccountStore::storedAccountsAreTrimmedAndBlankOnesSkipped()
{
    // Nothing remembered yet: reading makes the table, empty.
    QCOMPARE(_fileStore()->load(), LoginAccountList());
    QVERIFY(QFileInfo::exists(ZkConfig::databasePath()));
    QCOMPARE(_rows(), Rows());
    // Written by hand, since save refuses a blank name. The rows get rowids 1, 2 and 3, so load,
    // newest first and without the blank one, gives b and then a.
    _exec(QStringLiteral("insert into login_info values('  a  ', '')"));
    _exec(QStringLiteral("insert into login_info values('   ', '')"));
    _exec(QStringLiteral("insert into login_info values('b', '')"));
    auto store = _keyringStore();
    QCOMPARE(store->load(),
             (LoginAccountList{{QStringLiteral("b"), QString()}, {QStringLiteral("a"), QString()}}));

    // The account as shown replaces and removes the row stored with blanks.
    QVERIFY(store->save(QStringLiteral("a"), QStringLiteral("pw")));
    QCOMPARE(store->load(), (LoginAccountList{{QStringLiteral("a"), QStringLiteral("pw")},
                                              {QStringLiteral("b"), QString()}}));
    // The blank row, b and the new a. A fourth row would mean that the one stored with blanks had
    // been left behind.
    QCOMPARE(_rows().size(), 3);
    QVERIFY(store->remove(QStringLiteral("b")));
    QVERIFY(store->remove(QStringLiteral("a")));
    // The blank row is hidden from load but not deleted by anything the store did here.
    QCOMPARE(_rows(), (Rows{{QStringLiteral("   "), QString()}}));
    QVERIFY(m_keyring.entries.isEmpty());
}

void TestLoginAccountStore::failedInsertKeepsTheOldRow()
{
    auto store = _fileStore();
    QVERIFY(store->save(QStringLiteral("a"), QStringLiteral("old")));
    // The trigger makes every insert fail, so whatever a save did to the old row beforehand has to
    // be undone. It lives in the database file and disappears with it in init.
    _exec(QStringLiteral("create trigger refuse before insert on login_info "
                         "begin select raise(abort, 'refused'); end"));
    QVERIFY(!store->save(QStringLiteral("a"), QStringLiteral("new")));
    QCOMPARE(store->load(), (LoginAccountList{{QStringLiteral("a"), QStringLiteral("old")}}));
}

// The first two keys are wrong by their size alone. The third has the expected 32 bytes and shows
// itself only when the stored passwords fail to open.
void TestLoginAccountStore::lostKeyIsSetAsideAndReplaced_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("too short") << QByteArray("short");
    // The right size, but not the key the passwords were sealed with.
    QTest::newRow("random bytes") << QByteArray::fromHex("8f0c2b5e7aa1d3c4960be2f17d4a58c3e1b07f6d2a9c4e815bd3f06a7c29e41d");
}

// Two passwords are sealed so that all of them failing points to the key;
// oneDamagedPasswordKeepsTheKey covers the case where one still opens.
void TestLoginAccountStore::lostKeyIsSetAsideAndReplaced()
{
    QFETCH(QByteArray, key);
    QVERIFY(_fileStore()->save(QStringLiteral("a"), QStringLiteral("pw-a")));
    QVERIFY(_fileStore()->save(QStringLiteral("b"), QStringLiteral("pw-b")));
    {
        QFile file(_keyPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(key);
    }

    auto store = _fileStore();
    // The accounts stay, their passwords read as lost, once.
    QCOMPARE(store->load(), (LoginAccountList{{QStringLiteral("b"), QString()}, {QStringLiteral("a"), QString()}}));
    // Lost accounts are named in row order, a before b, while load lists the newest first.
    QCOMPARE(store->lostPasswords(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The passwords were emptied in place. The rows keep their order, and a later start finds
    // nothing sealed that it could report as lost again.
    QCOMPARE(_rows(), (Rows{{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QString()}}));
    auto next = _fileStore();
    next->load();
    QVERIFY(next->lostPasswords().isEmpty());

    // The damaged key is kept beside, untouched, and never used again.
    QVERIFY(!QFile::exists(_keyPath()));
    // Exactly one copy is expected although two stores have loaded by now: the second must not set
    // anything aside.
    const QStringList aside = QDir(m_keyFolder.path()).entryList({QStringLiteral("login_info.key.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(m_keyFolder.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), key);

    // The next remembered password gets a fresh key and opens again.
    QVERIFY(next->save(QStringLiteral("a"), QStringLiteral("pw-new")));
    // Until this save there was no key file at all; load does not make one.
    QCOMPARE(QFileInfo(_keyPath()).size(), 32);
    QCOMPARE(_fileStore()->load().first(), qMakePair(QStringLiteral("a"), QStringLiteral("pw-new")));
}

// Here save finds the bad key, not load: there are no rows yet whose failing passwords could have
// revealed it.
void TestLoginAccountStore::damagedKeyIsReplacedAtTheNextRemember()
{
    // Nothing was sealed yet with the damaged key: the first remember sets it aside.
    {
        QFile key(_keyPath());
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write("short");
    }
    QVERIFY(_fileStore()->save(QStringLiteral("a"), QStringLiteral("pw")));
    QVERIFY(_rows().value(0).second.startsWith(QLatin1String("gcm:1:")));
    QCOMPARE(QDir(m_keyFolder.path()).entryList({QStringLiteral("login_info.key.damaged-*")}).size(), 1);
    QCOMPARE(_fileStore()->load(), (LoginAccountList{{QStringLiteral("a"), QStringLiteral("pw")}}));
}

// The counterpart to the lost key: b still opens, which proves the key good. So a reads as not
// remembered, is not reported as lost, and the key file stays in place.
void TestLoginAccountStore::oneDamagedPasswordKeepsTheKey()
{
    QVERIFY(_fileStore()->save(QStringLiteral("a"), QStringLiteral("pw-a")));
    QVERIFY(_fileStore()->save(QStringLiteral("b"), QStringLiteral("pw-b")));
    // Row 0 is a, which was saved first.
    QByteArray envelope = QByteArray::fromBase64(_rows().value(0).second.mid(6).toLatin1());
    envelope[14] = char(envelope.at(14) ^ 0x01);
    _exec(QStringLiteral("update login_info set password = 'gcm:1:%1' where username = 'a'")
              .arg(QString::fromLatin1(envelope.toBase64())));

    auto store = _fileStore();
    QCOMPARE(store->load(), (LoginAccountList{{QStringLiteral("b"), QStringLiteral("pw-b")}, {QStringLiteral("a"), QString()}}));
    QVERIFY(store->lostPasswords().isEmpty());
    QVERIFY(QFile::exists(_keyPath()));
}

void TestLoginAccountStore::damagedDatabaseIsSetAsideAndBegunAgain_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("random bytes") << QStringLiteral("random");
    QTest::newRow("zeros") << QStringLiteral("zeros");
    QTest::newRow("cut to half") << QStringLiteral("half");
}

void TestLoginAccountStore::damagedDatabaseIsSetAsideAndBegunAgain()
{
    QFETCH(QString, damage);
    // Enough rows for the file to span several pages.
    for (int i = 0; i < 200; ++i)
        QVERIFY(_fileStore()->save(QStringLiteral("account-%1-").arg(i) + QString(40, QLatin1Char('x')),
                                   QStringLiteral("pw")));
    const QString path = ZkConfig::databasePath();
    QByteArray bytes;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    // SQLite's usual page is 4096 bytes. With more than one page, cutting the file in half takes
    // away whole pages of content.
    QVERIFY(bytes.size() > 4096);
    if (damage == QLatin1String("random")) {
        // A fixed pattern, so every run sees the same damage: byte 0 becomes 13, byte 1 becomes
        // 7932 % 251 = 151. SQLite's header at the start of the file is overwritten with the rest.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
    } else if (damage == QLatin1String("zeros")) {
        bytes.fill('\0');
    } else {
        // The header survives this one, so the file still looks like a database at its start, but
        // it is shorter than the size recorded there.
        bytes.truncate(bytes.size() / 2);
    }
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    auto store = _fileStore();
    QVERIFY(store->load().isEmpty());
    // Tells a database begun again from one that was simply empty, as both load as no accounts.
    QVERIFY(store->wasReset());
    // The damaged file is kept beside; saving works at once, and a later start
    // finds a sound database and nothing to tell.
    const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                  .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")});
    QCOMPARE(aside.size(), 1);
    // The same store goes on with the new database; no restart is needed.
    QVERIFY(store->save(QStringLiteral("a"), QStringLiteral("pw")));
    auto next = _fileStore();
    QCOMPARE(next->load(), (LoginAccountList{{QStringLiteral("a"), QStringLiteral("pw")}}));
    QVERIFY(!next->wasReset());
    // The replacement file must be as closed to group and others as one made at a first start.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
}

void TestLoginAccountStore::realStoreWithoutSessionBusUsesTheKeyFile()
{
    // Confirms what initTestCase arranged. If a keyring service were reachable, the store below,
    // built with its real vaults, would write to it.
    QVERIFY(!KeyringSecretVault::isServiceRunning());
    LoginAccountStore store;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(store.save(QStringLiteral("a"), QStringLiteral("pw")));
    // Removing an account that was never stored counts as success.
    QVERIFY(store.remove(QStringLiteral("gone")));
    // An unanswered D-Bus call waits about 25 seconds by default, so staying under 5 shows that
    // the store did not sit waiting for a bus.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(_rows().value(0).second.startsWith(QLatin1String("gcm:1:")));
    QVERIFY(QFile::exists(FileKeySecretVault::defaultKeyPath()));
    QCOMPARE(LoginAccountStore().load(), (LoginAccountList{{QStringLiteral("a"), QStringLiteral("pw")}}));
}

ZK_TEST_MAIN(TestLoginAccountStore)
#include "tst_loginaccountstore.moc"
