#pragma once

#include <QString>

// Keeps the password of a remembered account somewhere safe. What goes into
// the `password` column of login_info is only the vault's sealed text: a
// marker or an envelope, never the password itself.
class ILoginSecretVault
{
public:
    virtual ~ILoginSecretVault() = default;

    // Whether `sealed` (a column value) was written by this vault.
    virtual bool owns(const QString& sealed) const = 0;
    // Keeps `secret` for `account` and returns the column value to store;
    // an empty result means the vault could not keep it.
    virtual QString seal(const QString& account, const QString& secret) = 0;
    // The secret behind a column value this vault owns; false when it cannot
    // be recovered (missing, tampered with, vault unusable).
    virtual bool unseal(const QString& account, const QString& sealed, QString& secret) = 0;
    // Drops what the vault keeps outside the table for `account`.
    virtual void forget(const QString& account) = 0;
    // True when what opens this vault's values is gone for good (its key is
    // damaged or opens none of them): nothing it sealed before opens again.
    virtual bool lostKey() const { return false; }
    // Moves a lost key out of the way, kept for inspection, so that the next
    // seal makes a fresh one.
    virtual void setAsideLostKey() {}
};
