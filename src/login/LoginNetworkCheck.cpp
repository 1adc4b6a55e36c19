/*
 * Resolves a host name asynchronously and reports whether its first address lies outside the
 * private IPv4 ranges. The lookup begun in start comes back to _onLookedUp, which sends sigChecked
 * if there is an address and then sigFinished in either case.
 */
#include "login/LoginNetworkCheck.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QHostInfo>
#include <QRegularExpression>

namespace {
const char kOctet[] = "(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|[0-9])";
const char kHostOctet[] = "(1\\d{2}|2[0-4]\\d|25[0-4]|[1-9]\\d|[1-9])";
} // namespace

LoginNetworkCheck::LoginNetworkCheck(QObject* parent)
    : QObject(parent)
{
}

bool LoginNetworkCheck::isPrivateAddress(const QString& address)
{
    const QString octet = QLatin1String(kOctet);
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("^10\\.%1\\.%1\\.%1$").arg(octet)),
        QRegularExpression(QStringLiteral("^172\\.(1[6789]|2[0-9]|3[01])\\.%1\\.%1$").arg(octet)),
        QRegularExpression(QStringLiteral("^192\\.168\\.%1\\.%1$").arg(octet)),
        QRegularExpression(QStringLiteral("^169\\.254\\.%1\\.%2$").arg(octet, QLatin1String(kHostOctet))),
    };
    for (const QRegularExpression& pattern : patterns) {
        if (pattern.match(address).hasMatch())
            return true;
    }
    return false;
}

void LoginNetworkCheck::start(const QString& host)
{
    m_running = true;
    QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) { _onLookedUp(info); });
}

void LoginNetworkCheck::_onLookedUp(const QHostInfo& info)
{
    // Lowered before the signals go out, so a slot that asks isRunning already gets false.
    m_running = false;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (info.addresses().isEmpty()) {
        sdk->log("_checkQMBNetworStatus No network");
        emit sigFinished();
        return;
    }
    const QString address = info.addresses().first().toString();
    sdk->log(QStringLiteral("currentIPAddress: ") + address);
    emit sigChecked(!isPrivateAddress(address));
    emit sigFinished();
}
