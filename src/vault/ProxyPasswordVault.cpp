/*
 * Keeps a single password under a fixed account name: the vaults hold or seal it, and ZkCache
 * holds the sealed text needed to get it back. Saving wipes the old state before it seals the new
 * password; reading takes the cached text and has its owner open it.
 */
#include "vault/ProxyPasswordVault.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "vault/ILoginSecretVault.h"

#include <QCoreApplication>

namespace {
// The name the proxy password is kept under in either vault.
const char kProxyVaultAccount[] = "socks5-proxy";

QString sealedKey()
{
    return ZkCacheKey::proxy() + QStringLiteral("/sealedPassword");
}
} // namespace

// The application name becomes part of the keyring service, so it must be set before construction
// and stay the same between runs, or the entry is not found.
ProxyPasswordVault::ProxyPasswordVault()
    : m_vaults(QCoreApplication::applicationName() + QLatin1String(" proxy"))
{
}

ProxyPasswordVault::ProxyPasswordVault(std::unique_ptr<ILoginSecretVault> keyring,
                                       std::unique_ptr<ILoginSecretVault> fallback)
    : m_vaults(std::move(keyring), std::move(fallback))
{
}

ProxyPasswordVault::~ProxyPasswordVault() = default;

bool ProxyPasswordVault::store(const QString& password)
{
    const QString account = QString::fromLatin1(kProxyVaultAccount);
    // Clearing first means a failed seal leaves no password at all, rather than the previous one.
    m_vaults.forget(account);
    ZkCache::instance()->set(QString(), sealedKey());
    if (password.isEmpty())
        return true;
    const QString sealed = m_vaults.seal(account, password);
    if (sealed.isEmpty()) {
        UILogImpl("UI", 2, "%s no vault could keep the proxy password", "ProxyPasswordVault::store");
        return false;
    }
    ZkCache::instance()->set(sealed, sealedKey());
    return true;
}

QString ProxyPasswordVault::password()
{
    const QString sealed = ZkCache::instance()->getString(sealedKey());
    if (sealed.isEmpty())
        return QString();
    const QString account = QString::fromLatin1(kProxyVaultAccount);
    QString secret;
    if (m_vaults.unseal(account, sealed, secret) != LoginSecretVaults::Unsealed::Opened)
        return QString();
    return secret;
}
