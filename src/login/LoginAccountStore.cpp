/*
 * Keeps the remembered accounts in a SQLite table and their passwords sealed by vaults, with the
 * table holding only the sealed text. Each public operation opens the database through _open,
 * which checks the file's owner and kind, makes it private, tests it for damage and creates the
 * table, and closes it again before returning. Secrets are sealed before a row is written and old
 * ones forgotten only after the change has succeeded. m_openError carries the cause of a failed
 * open to _tellUnwritten.
 */
#include "login/LoginAccountStore.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "app/ZkDataFolder.h"
#include "app/ZkUserRuntime.h"
#include "app/ZkWriteFailure.h"
#include "vault/ILoginSecretVault.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A connection of its own, so that closing it never cuts off another user
// of the same database file.
const char kConnection[] = "zk_login_accounts";

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

QByteArray errorText(const QSqlError& error)
{
    return error.text().toUtf8();
}

// The database holds who signed in here: readable by the user only. A new file
// is created private before SQLite writes into it; an older one is narrowed.
// SQLite gives its journal the permissions of the database file.
// Returns why the file cannot be there (an errno), else 0.
int makePrivate(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // O_EXCL makes creation fail with EEXIST when something is already there, which counts as
    // success: the file is then only narrowed below. In a folder without write permission the call
    // gives EACCES, which is returned, and the permissions are left alone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const int error = fd < 0 && errno != EEXIST ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    if (error == 0 && !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        UILogImpl("UI", 2, "%s cannot restrict %s", "LoginAccountStore", utf8(path).constData());
    return error;
}

// Safe form: a link, or a file not the user's, in the database's place: SQLite would
// write the accounts into whatever it leads to, and a file that is not the
// user's keeps nothing for the next start. Not opened, and said as the
// settings stores say it. The errno, else 0.
int foreignFileError(const QString& path)
{
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it. A failure, usually because
    // nothing is there yet, returns 0 and leaves the verdict to the steps that create and open the
    // file.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    if (S_ISLNK(info.st_mode))
        return ELOOP;
    if (!S_ISREG(info.st_mode))
        return EISDIR;
    return ZkUserRuntime::isOwnPath(path) ? 0 : EPERM;
}

} // namespace

LoginAccountStore::LoginAccountStore()
    : m_vaults(QCoreApplication::applicationName() + QLatin1String(" login accounts"))
{
}

LoginAccountStore::LoginAccountStore(std::unique_ptr<ILoginSecretVault> keyring,
                                     std::unique_ptr<ILoginSecretVault> fallback)
    : m_vaults(std::move(keyring), std::move(fallback))
{
}

LoginAccountStore::~LoginAccountStore() = default;

// Reads the rows, then clears those whose key is lost. Whether the file existed is asked before
// _open, which may create it; the link test is separate because exists() follows links and reports
// a dangling one as absent.
LoginAccountList LoginAccountStore::load()
{
    static const char kFunction[] = "LoginAccountStore::load";
    LoginAccountList accounts;
    // A file that was not there holds nothing the user could lose.
    const bool existed = QFileInfo::exists(ZkConfig::databasePath()) || QFileInfo(ZkConfig::databasePath()).isSymLink();
    QSqlDatabase db;
    if (!_open(db, kFunction)) {
        // Without an errno, for instance when only SQLite refuses the file, the failure is logged
        // but not shown to the user.
        if (existed && m_openError != 0)
            _tellUnwritten();
        return accounts;
    }
    // (stored name, sealed) of the passwords that did not open.
    QList<QPair<QString, QString>> unopened;
    {
        // The query lives in its own block so that it is gone before the connection closes.
        QSqlQuery query(db);
        // Rowids grow with each insert, and every save re-inserts its row.
        if (!query.exec(QStringLiteral("select username, password from login_info order by rowid"))) {
            UILogImpl("UI", 2, "%s select error: %s", kFunction, errorText(query.lastError()).constData());
        } else {
            while (query.next()) {
                const QString stored = query.value(0).toString();
                const QString account = stored.trimmed();
                if (account.isEmpty()) {
                    UILogImpl("UI", 2, "%s account is empty", kFunction);
                    continue;
                }
                UILogImpl("UI", 2, "%s select from login_info account: %s", kFunction,
                          utf8(account).constData());
                const QString sealed = query.value(1).toString();
                // Takes the stored name with its blanks, because save sealed the password under
                // exactly the text it wrote into the row.
                const QString password = _unseal(stored, sealed);
                if (password.isEmpty() && !sealed.isEmpty())
                    unopened.append(qMakePair(stored, sealed));
                // Rows arrive oldest first, so prepending turns a, b, c into c, b, a.
                accounts.prepend(qMakePair(account, password));
            }
        }
    }
    // Closed first, because _dropLostPasswords opens the same named connection again for each row
    // it rewrites.
    db.close();
    _dropLostPasswords(unopened);
    return accounts;
}

void LoginAccountStore::_dropLostPasswords(const QList<QPair<QString, QString>>& unopened)
{
    m_lostPasswords.clear();
    QStringList lost;
    for (const QPair<QString, QString>& row : unopened) {
        // Only a lost key condemns a row. One that failed to open for another reason keeps its
        // sealed text, and a later load tries it again.
        if (m_vaults.lostKeyOf(row.second))
            lost.append(row.first);
    }
    if (lost.isEmpty())
        return;
    // The verdicts on all rows are collected before this, so none of them depends on a key already
    // moved.
    m_vaults.setAsideLostKeys();
    for (const QString& stored : qAsConst(lost)) {
        UILogImpl("UI", 2, "%s the key of the password of %s is lost, the password is forgotten",
                  "LoginAccountStore::load", utf8(stored.trimmed()).constData());
        QSqlDatabase db;
        if (_open(db, "LoginAccountStore::load")) {
            QStringList replaced;
            // Writes the account back with an empty password. Being inserted anew, it gets the
            // highest rowid and comes first at the next load.
            _replaceRow(db, stored, QString(), replaced);
            db.close();
        }
        m_lostPasswords.append(stored.trimmed());
    }
}

bool LoginAccountStore::save(const QString& account, const QString& password)
{
    static const char kFunction[] = "LoginAccountStore::save";
    if (account.trimmed().isEmpty()) {
        UILogImpl("UI", 2, "%s name is empty", kFunction);
        return false;
    }
    QSqlDatabase db;
    if (!_open(db, kFunction)) {
        _tellUnwritten();
        return false;
    }
    // An empty result does not stop the save: the account is then stored without a password.
    const QString sealed = _seal(account, password);
    QStringList replaced;
    const bool written = _replaceRow(db, account, sealed, replaced);
    db.close();
    if (!written) {
        _tellUnwritten();
        return false;
    }
    // Saving "bob" over a row named " bob" drops the secret kept under " bob" here. The account's
    // own name is left out and handled below, together with the sealed text the row now holds.
    for (const QString& name : replaced) {
        if (name != account)
            m_vaults.forget(name);
    }
    m_vaults.forget(account, sealed);
    return true;
}

// Deletes every row whose trimmed name matches, and forgets the secrets only once the rows are
// gone. An unknown account matches nothing and still returns true.
bool LoginAccountStore::remove(const QString& account)
{
    static const char kFunction[] = "LoginAccountStore::remove";
    QSqlDatabase db;
    if (!_open(db, kFunction)) {
        _tellUnwritten();
        return false;
    }
    QStringList names;
    QString error;
    if (!_storedNamesOf(db, account, names, error) || !_deleteRows(db, names, error)) {
        UILogImpl("UI", 2, "%s delete account error: %s", kFunction, utf8(error).constData());
        db.close();
        _tellUnwritten();
        return false;
    }
    db.close();
    for (const QString& name : names)
        m_vaults.forget(name);
    return true;
}

void LoginAccountStore::_tellUnwritten()
{
    // Silence here lost the remembered account, its password and the
    // automatic sign-in at the next start with no word to the user.
    const QString path = ZkConfig::databasePath();
    // When the open recorded no cause, an overlong path is tried as the explanation; otherwise 0
    // is passed on as the error.
    const int error = m_openError == 0 && !ZkDataFolder::databasePathFits(path) ? ENAMETOOLONG : m_openError;
    ZkWriteFailure::instance()->report(ZkWriteFailure::Files, path, error);
}

bool LoginAccountStore::_open(QSqlDatabase& db, const char* function)
{
    const QString path = ZkConfig::databasePath();
    // Must come before makePrivate and SQLite, which would otherwise touch a file that belongs to
    // somebody else.
    m_openError = foreignFileError(path);
    if (m_openError != 0) {
        UILogImpl("UI", 2, "%s open db error: %s", function, std::strerror(m_openError));
        return false;
    }
    // An error here does not end the attempt: SQLite decides whether the file opens, and the errno
    // is kept for the message to the user.
    m_openError = makePrivate(path);
    db = ZkConfig::database(QLatin1String(kConnection));
    if (!db.open()) {
        UILogImpl("UI", 2, "%s open db error: %s", function, utf8(db.lastError().driverText()).constData());
        return false;
    }
    // A true result means the connection was closed during the reset, so it has to be opened again
    // before use.
    if (_resetWhenDamaged(db, function) && !db.open()) {
        UILogImpl("UI", 2, "%s open db error: %s", function, utf8(db.lastError().driverText()).constData());
        return false;
    }
    QSqlQuery create(db);
    // A failure is only logged; the caller's own statement then fails and takes its error path.
    if (!create.exec(
            QStringLiteral("create table if not exists login_info(username text primary key,password text)")))
        UILogImpl("UI", 2, "%s create table error: %s", function, errorText(create.lastError()).constData());
    return true;
}

bool LoginAccountStore::_resetWhenDamaged(QSqlDatabase& db, const char* function)
{
    QString problem;
    {
        // The check passes only if its first row reads "ok"; an error, no row or other text counts
        // as damage. The block ends the query before the file is closed and renamed.
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("pragma quick_check")))
            problem = check.lastError().text();
        else if (!check.next())
            problem = QStringLiteral("no answer to the check");
        else if (check.value(0).toString() != QLatin1String("ok"))
            problem = check.value(0).toString();
    }
    if (problem.isEmpty())
        return false;
    db.close();
    const QString path = ZkConfig::databasePath();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = path + QLatin1String(".damaged-") + stamp;
    // A second reset within the same second finds the name taken and gets the suffix -1, a third
    // -2.
    for (int attempt = 1; QFileInfo::exists(aside); ++attempt)
        aside = path + QLatin1String(".damaged-") + stamp + QLatin1Char('-') + QString::number(attempt);
    // The damaged file is kept beside for whoever looks into it, with its journal.
    const bool setAside = QFile::rename(path, aside);
    // The journal has to move along: left behind, SQLite could take it for the journal of the new
    // database at the same path.
    const QString journal = path + QLatin1String("-journal");
    if (setAside && QFileInfo::exists(journal))
        QFile::rename(journal, aside + QLatin1String("-journal"));
    UILogImpl("UI", 2, "%s database %s is damaged (%s), %s", function, utf8(path).constData(),
              utf8(problem).constData(),
              setAside ? utf8(QStringLiteral("set aside as ") + aside).constData() : "cannot be set aside");
    // Still true, because the connection is closed; the caller then reopens the old file.
    if (!setAside)
        return true;
    m_reset = true;
    // Creates the new file with private permissions before SQLite gets to it.
    makePrivate(path);
    db = ZkConfig::database(QLatin1String(kConnection));
    return true;
}

// Swaps all rows of one trimmed name for a single new one. With "bob" and " bob " stored, saving
// "bob" puts both into replaced, deletes both and inserts one. The list may be filled even on
// failure, so it means something only after true.
bool LoginAccountStore::_replaceRow(QSqlDatabase& db, const QString& account, const QString& sealed,
                                    QStringList& replaced)
{
    static const char kFunction[] = "LoginAccountStore::save";
    QString error;
    // Fault mended: one transaction, so that a failed insert does not lose the
    // row it replaces.
    if (!db.transaction()) {
        error = db.lastError().text();
    } else if (_storedNamesOf(db, account, replaced, error) && _deleteRows(db, replaced, error)) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into login_info(username, password)values(?, ?)"));
        insert.addBindValue(account);
        insert.addBindValue(sealed);
        const bool inserted = insert.exec();
        // Success needs the commit too; until then the deleted rows can still be brought back by
        // the rollback.
        if (inserted && db.commit()) {
            UILogImpl("UI", 2, "%s insert into login_info (username: %s), success.", kFunction,
                      utf8(account).constData());
            return true;
        }
        UILogImpl("UI", 2, "%s sql: insert into login_info .error: %s", kFunction,
                  errorText(inserted ? db.lastError() : insert.lastError()).constData());
        db.rollback();
        return false;
    }
    UILogImpl("UI", 2, "%s sql: %s .error: %s", kFunction, "delete from login_info where username = ?",
              utf8(error).constData());
    db.rollback();
    return false;
}

// Compares in code because QString::trimmed strips tabs and line breaks as well, while SQLite's
// trim removes only spaces by default. Names are appended, so the caller passes an empty list;
// letter case counts.
bool LoginAccountStore::_storedNamesOf(QSqlDatabase& db, const QString& account, QStringList& names,
                                       QString& error)
{
    const QString wanted = account.trimmed();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select username from login_info"))) {
        error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (name.trimmed() == wanted)
            names.append(name);
    }
    return true;
}

// Binds each stored name exactly as read, blanks included. An empty list succeeds without running
// anything, and the first failing delete ends the loop.
bool LoginAccountStore::_deleteRows(QSqlDatabase& db, const QStringList& names, QString& error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("delete from login_info where username = ?"));
    for (const QString& name : names) {
        query.bindValue(0, name);
        if (!query.exec()) {
            error = query.lastError().text();
            return false;
        }
    }
    return true;
}

// Returns an empty text both for an empty password and for a failed sealing; only the latter is
// logged, with the account but never the password.
QString LoginAccountStore::_seal(const QString& account, const QString& password)
{
    if (password.isEmpty())
        return QString();
    const QString sealed = m_vaults.seal(account, password);
    if (sealed.isEmpty())
        UILogImpl("UI", 2, "%s password of %s not remembered: no safe place for it",
                  "LoginAccountStore::save", utf8(account).constData());
    return sealed;
}

QString LoginAccountStore::_unseal(const QString& account, const QString& sealed)
{
    if (sealed.isEmpty())
        return QString();
    QString secret;
    // The secret is used only for Opened; the other two outcomes log their reason and end in the
    // empty text that load recognises as unopened.
    switch (m_vaults.unseal(account, sealed, secret)) {
    case LoginSecretVaults::Unsealed::Opened:
        return secret;
    case LoginSecretVaults::Unsealed::Unopenable:
        UILogImpl("UI", 2, "%s password of %s cannot be opened, not remembered", "LoginAccountStore::load",
                  utf8(account.trimmed()).constData());
        break;
    case LoginSecretVaults::Unsealed::UnknownForm:
        UILogImpl("UI", 2, "%s password of %s is in an unknown form, not remembered",
                  "LoginAccountStore::load", utf8(account.trimmed()).constData());
        break;
    }
    return QString();
}
