#pragma once

#include "vault/ILoginSecretVault.h"

#include <QByteArray>

// Keeps remembered passwords in the table itself, sealed with AES-256-GCM
// under a random 32-byte key of this installation. The key lives in a file
// only the user can read; the column holds "gcm:1:" and the Base64 of
// nonce | ciphertext | tag. The account is bound in as associated data, so a
// sealed value moved to another row does not open.
class FileKeySecretVault : public ILoginSecretVault
{
public:
    // `keyPath`: the key file, created on the first seal when missing.
    explicit FileKeySecretVault(const QString& keyPath);
    ~FileKeySecretVault() override;

    FileKeySecretVault(const FileKeySecretVault&) = delete;
    FileKeySecretVault& operator=(const FileKeySecretVault&) = delete;

    // "login_info.key" in the application data folder.
    static QString defaultKeyPath();

    bool owns(const QString& sealed) const override;
    QString seal(const QString& account, const QString& secret) override;
    bool unseal(const QString& account, const QString& sealed, QString& secret) override;
    void forget(const QString& account) override;
    bool lostKey() const override;
    void setAsideLostKey() override;

private:
    // The key, read or (when `create` and the file is missing) made on first
    // use; false when it is missing, unreadable or damaged.
    bool _loadKey(bool create);
    bool _readKey(bool& missing);
    bool _createKey();
    bool _setAsideKey();

    QString m_keyPath;
    QByteArray m_key;
    // The key file is there but not a key: wrong size, owner or type.
    bool m_keyDamaged = false;
    // Values the key read opened, and those it could not.
    int m_opened = 0;
    int m_refused = 0;
};
