#pragma once

#include "StandInScenario.h"

#include <QString>
#include <map>
#include <string>

// How the stand-in service judges a password change and a SOCKS proxy test:
// the verification code it accepts, the code it refuses a change with, the one
// SOCKS proxy that works with its credentials, and the answer delays. Read
// from the "passwordChange" and "socksProxy" sections of the scenario file; a
// missing section accepts no code and knows no working proxy.
class StandInAccountChecks
{
public:
    bool isLoaded() const { return m_loaded; }
    // Marks the checks loaded even when the file is unusable: they then refuse.
    void load(const QString& path);

    // 0 when the change is accepted, else the refusal code. A change needs a
    // known, unlocked account, a new password unlike the current one, and the
    // current password (oldPassword) or, when one is given, the verification code.
    int passwordChangeResult(const StandInScenario::Account* account, const std::string& oldPassword,
                             const std::string& newPassword, const std::string& code) const;
    // "OK", or the SDK's failure code for the test.
    std::string socksProxyResult(const std::string& host, int port, const std::string& user,
                                 const std::string& password) const;

    int passwordChangeDelayMs = 0;
    int socksProxyDelayMs = 0;

private:
    bool m_loaded = false;
    std::string m_verificationCode;
    int m_refuseWith = 1101;
    // New passwords refused with a code of their own (1000016 too frequent,
    // 1000017 too many wrong passwords), so that a tester reaches each text.
    std::map<std::string, int> m_refusedNewPasswords;
    std::string m_socksHost;
    int m_socksPort = 0;
    std::string m_socksUser;
    std::string m_socksPassword;
};
