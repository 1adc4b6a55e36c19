/*
 * Routes each request to one of two vaults, the keyring before the fallback, skipping null ones.
 * Sealing moves on to the next vault when one returns an empty text. Opening goes by the stored
 * text instead: the first vault that owns it gives the final answer, and a failure there is not
 * retried in the other.
 */
#include "vault/LoginSecretVaults.h"

#include "vault/FileKeySecretVault.h"
#include "vault/ILoginSecretVault.h"
#include "vault/KeyringSecretVault.h"

LoginSecretVaults::LoginSecretVaults(const QString& keyringService)
    : LoginSecretVaults(std::make_unique<KeyringSecretVault>(keyringService),
                        std::make_unique<FileKeySecretVault>(FileKeySecretVault::defaultKeyPath()))
{
}

LoginSecretVaults::LoginSecretVaults(std::unique_ptr<ILoginSecretVault> keyring,
                                     std::unique_ptr<ILoginSecretVault> fallback)
    : m_keyring(std::move(keyring))
    , m_fallback(std::move(fallback))
{
}

// Defined here because the unique_ptr members need the complete ILoginSecretVault, which the
// header only declares.
LoginSecretVaults::~LoginSecretVaults() = default;

QString LoginSecretVaults::seal(const QString& account, const QString& secret)
{
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        if (!vault)
            continue;
        // If the keyring has timed out, its empty result leads on to the key file, and the caller
        // gets a "gcm:1:" text instead of "kr:1".
        const QString sealed = vault->seal(account, secret);
        if (!sealed.isEmpty())
            return sealed;
    }
    return QString();
}

LoginSecretVaults::Unsealed LoginSecretVaults::unseal(const QString& account, const QString& sealed,
                                                      QString& secret)
{
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        if (vault && vault->owns(sealed))
            return vault->unseal(account, sealed, secret) ? Unsealed::Opened : Unsealed::Unopenable;
    }
    return Unsealed::UnknownForm;
}

bool LoginSecretVaults::lostKeyOf(const QString& sealed) const
{
    for (const ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        if (vault && vault->owns(sealed))
            return vault->lostKey();
    }
    return false;
}

void LoginSecretVaults::setAsideLostKeys()
{
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        if (vault)
            vault->setAsideLostKey();
    }
}

void LoginSecretVaults::forget(const QString& account, const QString& keptIn)
{
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        // With "kr:1" as keptIn the keyring entry stays and only the fallback is told to forget.
        if (vault && !vault->owns(keptIn))
            vault->forget(account);
    }
}
