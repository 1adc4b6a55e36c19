/*
 * Keeps one proxy password sealed by one of two vaults, the keyring being tried before the key
 * file. The sealed text lies in the cache, and reading it back asks the vaults which of them made
 * it. Storing wipes the earlier password first, so at most one sealed text exists.
 */
#include "login/ProxyPasswordVault.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "login/FileKeySecretVault.h"
#include "login/KeyringSecretVault.h"

#include <QCoreApplication>

namespace {
// The name the proxy password is kept under in either vault.
const char kProxyVaultAccount[] = "socks5-proxy";

QString sealedKey()
{
    return ZkCacheKey::proxy() + QStringLiteral("/sealedPassword");
}
} // namespace

ProxyPasswordVault::ProxyPasswordVault()
    : ProxyPasswordVault(std::make_unique<KeyringSecretVault>(QCoreApplication::applicationName() +
                                                              QLatin1String(" proxy")),
                         std::make_unique<FileKeySecretVault>(FileKeySecretVault::defaultKeyPath()))
{
}

ProxyPasswordVault::ProxyPasswordVault(std::unique_ptr<ILoginSecretVault> keyring,
                                       std::unique_ptr<ILoginSecretVault> fallback)
    : m_keyring(std::move(keyring))
    , m_fallback(std::move(fallback))
{
}

ProxyPasswordVault::~ProxyPasswordVault() = default;

bool ProxyPasswordVault::store(const QString& password)
{
    const QString account = QString::fromLatin1(kProxyVaultAccount);
    // The earlier password may sit in either vault, so both forget it; a vault that was not
    // supplied is skipped.
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        if (vault)
            vault->forget(account);
    }
    // Emptied before sealing, so that a failure below leaves no password rather than the old one.
    ZkCache::instance()->set(QString(), sealedKey());
    // An empty password is a request to forget, already fulfilled here.
    if (password.isEmpty())
        return true;
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        if (!vault)
            continue;
        // An empty result means this vault could not seal, and the next one gets its turn.
        const QString sealed = vault->seal(account, password);
        if (!sealed.isEmpty()) {
            ZkCache::instance()->set(sealed, sealedKey());
            return true;
        }
    }
    UILogImpl("UI", 2, "%s no vault could keep the proxy password", "ProxyPasswordVault::store");
    return false;
}

QString ProxyPasswordVault::password()
{
    const QString sealed = ZkCache::instance()->getString(sealedKey());
    if (sealed.isEmpty())
        return QString();
    const QString account = QString::fromLatin1(kProxyVaultAccount);
    for (ILoginSecretVault* vault : {m_keyring.get(), m_fallback.get()}) {
        QString secret;
        // Ownership is asked first so that no vault tries to open the other's text.
        if (vault && vault->owns(sealed) && vault->unseal(account, sealed, secret))
            return secret;
    }
    return QString();
}
