#pragma once

#include "vault/LoginSecretVaults.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class ILoginSecretVault;
class QSqlDatabase;

// (account, password) pairs, most recently saved first.
using LoginAccountList = QList<QPair<QString, QString>>;

// The remembered accounts of the login window: the table
// login_info(username text primary key, password text) in the client's
// database.
//
// Safe form: a password scrambled with a fixed character and Base64 is the
// password in clear for anyone who can read the file. A remembered password
// never reaches the table: the column holds "" (not remembered) or what a
// secret vault sealed it into.
//
// Fault mended: accounts are shown trimmed; matched by the stored text, a
// row stored with surrounding blanks would survive its delete icon and come
// back at the next start, and a save would add a second row of the same name.
// So a save or a removal matches the trimmed text.
class LoginAccountStore
{
public:
    // The desktop keyring when one runs, else AES-GCM under the key file of
    // the application data folder.
    LoginAccountStore();
    // Vaults tried in this order when saving; either may be null.
    LoginAccountStore(std::unique_ptr<ILoginSecretVault> keyring,
                      std::unique_ptr<ILoginSecretVault> fallback);
    ~LoginAccountStore();

    LoginAccountStore(const LoginAccountStore&) = delete;
    LoginAccountStore& operator=(const LoginAccountStore&) = delete;

    // Creates the table when missing. Accounts are trimmed and empty ones
    // skipped; a password that cannot be recovered reads as "".
    LoginAccountList load();
    // Replaces the account's row. An empty password stores the account as not
    // remembered; an empty account writes nothing. False when nothing was written.
    bool save(const QString& account, const QString& password);
    // Forgets the account and its password. False when the table could not be changed.
    bool remove(const QString& account);

    // Accounts whose remembered password the last load found lost for good
    // (the key that opens it is damaged): they read as "", their rows now
    // hold no password, and the key was set aside.
    QStringList lostPasswords() const { return m_lostPasswords; }
    // Whether this store found the database damaged, set it aside and began
    // a new one: every remembered account was forgotten.
    bool wasReset() const { return m_reset; }

private:
    bool _open(QSqlDatabase& db, const char* function);
    // A save or removal that did not reach the file is told to the user.
    void _tellUnwritten();
    // A database file SQLite cannot read as one is renamed beside and a new
    // one begun; false when the file reads well.
    bool _resetWhenDamaged(QSqlDatabase& db, const char* function);
    // Rows whose passwords the lost key sealed keep their accounts without them.
    void _dropLostPasswords(const QList<QPair<QString, QString>>& unopened);
    // Deletes the account's rows and inserts the new one; `replaced` gets the
    // stored names of the rows it took out.
    static bool _replaceRow(QSqlDatabase& db, const QString& account, const QString& sealed,
                            QStringList& replaced);
    // The stored names whose trimmed text is the account's.
    static bool _storedNamesOf(QSqlDatabase& db, const QString& account, QStringList& names, QString& error);
    static bool _deleteRows(QSqlDatabase& db, const QStringList& names, QString& error);

    QString _seal(const QString& account, const QString& password);
    QString _unseal(const QString& account, const QString& sealed);

    LoginSecretVaults m_vaults;
    QStringList m_lostPasswords;
    bool m_reset = false;
    // Why the last open could not make the file (an errno), else 0.
    int m_openError = 0;
};
