#pragma once

#include <QString>
#include <memory>

class ILoginSecretVault;

// Where the login windows keep a secret: the desktop keyring when one runs,
// else sealed under the installation's key. Callers store only the sealed
// text this hands back, never the secret.
class LoginSecretVaults
{
public:
    enum class Unsealed
    {
        Opened,
        // A vault owns the sealed text but cannot give the secret back.
        Unopenable,
        // No vault owns the sealed text.
        UnknownForm,
    };

    // The keyring under `keyringService`, then the key file of the
    // application data folder.
    explicit LoginSecretVaults(const QString& keyringService);
    // Tried in this order when sealing; either may be null.
    LoginSecretVaults(std::unique_ptr<ILoginSecretVault> keyring,
                      std::unique_ptr<ILoginSecretVault> fallback);
    ~LoginSecretVaults();

    LoginSecretVaults(const LoginSecretVaults&) = delete;
    LoginSecretVaults& operator=(const LoginSecretVaults&) = delete;

    // The first vault's sealed text for `secret`; empty when no vault can keep it.
    QString seal(const QString& account, const QString& secret);
    Unsealed unseal(const QString& account, const QString& sealed, QString& secret);
    // Whether the vault that owns `sealed` has lost the key that opens it.
    bool lostKeyOf(const QString& sealed) const;
    // Vaults whose key is lost set it aside, so that the next seal makes a fresh one.
    void setAsideLostKeys();
    // Drops `account` from every vault but the one that owns `keptIn`.
    void forget(const QString& account, const QString& keptIn = QString());

private:
    std::unique_ptr<ILoginSecretVault> m_keyring;
    std::unique_ptr<ILoginSecretVault> m_fallback;
};
