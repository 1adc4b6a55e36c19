/*
 * Turns version texts into number pairs and compares those, so "1.10.0" ranks above "1.9.0", which
 * a text comparison would reverse.
 */
#include "upgrade/ZkUpgradeVersion.h"

#include <QStringList>

namespace ZkUpgradeVersion {

Numbers numbers(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    static const quint32 weights[] = {10000, 100, 1};
    // Unsigned sums wrap as the signed 32-bit arithmetic of the rule does.
    quint32 version = 0;
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        version += static_cast<quint32>(parts.at(i).toInt()) * weights[i];
    Numbers result;
    result.version = static_cast<int>(version);
    result.build = parts.size() >= 4 ? parts.at(3).toInt() : 0;
    return result;
}

bool isForced(const QString& installed, int minimum)
{
    return numbers(installed).version < minimum;
}

bool isNewer(const QString& offered, const QString& installed)
{
    const Numbers n = numbers(offered);
    const Numbers c = numbers(installed);
    return n.version > c.version || (n.version == c.version && n.build > c.build);
}

} // namespace ZkUpgradeVersion
