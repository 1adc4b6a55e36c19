#pragma once

#include "vault/ILoginSecretVault.h"

namespace QKeychain {
class Job;
}

// Keeps remembered passwords in the desktop keyring (Secret Service or
// KWallet) under `service`, keyed by the account; the table holds only the
// marker "kr:1".
//
// The keyring is used only when its service already runs on the session bus:
// asking D-Bus to start one could pop up dialogs or hang a start-up without a
// desktop. Each request waits at most a few seconds; after a time-out or a
// backend failure the keyring is left alone for the rest of the process, so a
// stuck service costs one wait, not one per account.
class KeyringSecretVault : public ILoginSecretVault
{
public:
    explicit KeyringSecretVault(const QString& service);

    // Whether a keyring service runs on the session bus; asked once per process.
    static bool isServiceRunning();
    // Whether this process still uses the keyring.
    static bool isUsable();

    bool owns(const QString& sealed) const override;
    QString seal(const QString& account, const QString& secret) override;
    bool unseal(const QString& account, const QString& sealed, QString& secret) override;
    void forget(const QString& account) override;

private:
    // Runs the job to its end or the time-out; false on time-out, after which
    // the job deletes itself whenever it finishes.
    static bool _run(QKeychain::Job* job);
    static void _giveUp(const char* function, const QString& reason);

    QString m_service;
};
