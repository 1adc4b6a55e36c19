/*
 * Judges password changes and SOCKS proxy tests against values read from a scenario file. load()
 * first resets everything to the defaults, so a later file inherits nothing from an earlier one,
 * and the two result methods then only compare their arguments with what it stored. The delays are
 * left in public members for the caller to apply.
 */
#include "StandInAccountChecks.h"

#include "StandInScenarioFile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Delays are capped so that a slip in a scenario cannot hang the client.
int delayOf(const QJsonObject& section)
{
    // A delayMs of 25000 becomes 10000, and -5 becomes 0.
    return qBound(0, section.value(QLatin1String("delayMs")).toInt(0), 10000);
}

std::string textOf(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString().toStdString();
}
} // namespace

void StandInAccountChecks::load(const QString& path)
{
    *this = StandInAccountChecks();
    m_loaded = true;
    QJsonObject root;
    QString error;
    if (!StandInScenarioFile::readRoot(path, root, error))
        return;

    const QJsonObject change = root.value(QLatin1String("passwordChange")).toObject();
    m_verificationCode = textOf(change, "verificationCode");
    // This is read before refusedNewPasswords, whose entries fall back to it when their value is
    // no integer.
    m_refuseWith = change.value(QLatin1String("refuseWith")).toInt(m_refuseWith);
    passwordChangeDelayMs = delayOf(change);
    const QJsonObject refused = change.value(QLatin1String("refusedNewPasswords")).toObject();
    for (auto it = refused.begin(); it != refused.end(); ++it)
        m_refusedNewPasswords[it.key().toStdString()] = it.value().toInt(m_refuseWith);

    const QJsonObject socks = root.value(QLatin1String("socksProxy")).toObject();
    m_socksHost = textOf(socks, "host");
    m_socksPort = socks.value(QLatin1String("port")).toInt(0);
    m_socksUser = textOf(socks, "username");
    m_socksPassword = textOf(socks, "password");
    socksProxyDelayMs = delayOf(socks);
}

int StandInAccountChecks::passwordChangeResult(const StandInScenario::Account* account,
                                               const std::string& oldPassword, const std::string& newPassword,
                                               const std::string& code) const
{
    if (!account || account->refuseWith != 0 || newPassword.empty() || newPassword == account->password)
        return m_refuseWith;
    // A listed code is returned before the proof is looked at, so a wrong old password still
    // yields the entry's own code.
    const auto refused = m_refusedNewPasswords.find(newPassword);
    if (refused != m_refusedNewPasswords.end())
        return refused->second;
    // A given code replaces the old password altogether, even if that one is right; with no code
    // configured it fails.
    const bool proven = code.empty() ? oldPassword == account->password
                                     : !m_verificationCode.empty() && code == m_verificationCode;
    return proven ? 0 : m_refuseWith;
}

std::string StandInAccountChecks::socksProxyResult(const std::string& host, int port, const std::string& user,
                                                   const std::string& password) const
{
    if (m_socksHost.empty() || host != m_socksHost || port != m_socksPort)
        return "SOCK_ERROR_NETWORK";
    // With no username configured, any credentials pass.
    if (!m_socksUser.empty() && (user != m_socksUser || password != m_socksPassword))
        return "SOCK_ERROR_USER_PASSWORD";
    return "OK";
}
