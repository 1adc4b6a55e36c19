#pragma once

#include "vault/LoginSecretVaults.h"

#include <QString>
#include <memory>

class ILoginSecretVault;

// Keeps the SOCKS5 proxy password out of the stored proxy settings: in the
// desktop keyring, else sealed under the installation's key, as remembered
// sign-in passwords are. The settings store holds only the vault's sealed text.
class ProxyPasswordVault
{
public:
    ProxyPasswordVault();
    // Vaults tried in this order when saving; either may be null.
    ProxyPasswordVault(std::unique_ptr<ILoginSecretVault> keyring, std::unique_ptr<ILoginSecretVault> fallback);
    ~ProxyPasswordVault();

    // Keeps `password`; an empty one forgets the kept password. False when no
    // vault could keep it (nothing is then stored in the clear either).
    bool store(const QString& password);
    // The kept password; empty when none is kept or it cannot be recovered.
    QString password();

private:
    LoginSecretVaults m_vaults;
};
