#include "upgrade/ZkUpgradeVersion.h"

namespace {

// Letters sort before non-letters, "~" before everything, even the end.
int versionCharOrder(QChar c)
{
    if (c.isDigit())
        return 0;
    if (c.isLetter() && c.unicode() < 128)
        return c.unicode();
    if (c == QLatin1Char('~'))
        return -1;
    if (!c.isNull())
        return c.unicode() + 256;
    return 0;
}

// One part (upstream or revision) in the package manager's ordering.
int compareVersionPart(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() || j < b.size()) {
        int firstDiff = 0;
        while ((i < a.size() && !a.at(i).isDigit()) || (j < b.size() && !b.at(j).isDigit())) {
            const int ac = i < a.size() ? versionCharOrder(a.at(i)) : 0;
            const int bc = j < b.size() ? versionCharOrder(b.at(j)) : 0;
            if (ac != bc)
                return ac - bc;
            ++i;
            ++j;
        }
        // Digit runs compare by value: skip leading zeros, then the longer
        // run is larger, else the first differing digit decides.
        while (i < a.size() && a.at(i) == QLatin1Char('0'))
            ++i;
        while (j < b.size() && b.at(j) == QLatin1Char('0'))
            ++j;
        int aStart = i;
        int bStart = j;
        while (i < a.size() && a.at(i).isDigit())
            ++i;
        while (j < b.size() && b.at(j).isDigit())
            ++j;
        const int aLen = i - aStart;
        const int bLen = j - bStart;
        if (aLen != bLen)
            return aLen - bLen;
        for (int k = 0; k < aLen; ++k) {
            firstDiff = a.at(aStart + k).unicode() - b.at(bStart + k).unicode();
            if (firstDiff)
                return firstDiff;
        }
    }
    return 0;
}

struct ParsedVersion
{
    qint64 epoch = 0;
    QString upstream;
    QString revision;
};

ParsedVersion parseVersion(const QString& text)
{
    ParsedVersion parsed;
    QString rest = text.trimmed();
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const qint64 epoch = rest.left(colon).toLongLong(&ok);
        if (ok && epoch >= 0)
            parsed.epoch = epoch;
        rest = rest.mid(colon + 1);
    }
    const int dash = rest.lastIndexOf(QLatin1Char('-'));
    if (dash >= 0) {
        parsed.revision = rest.mid(dash + 1);
        rest.truncate(dash);
    }
    parsed.upstream = rest;
    return parsed;
}

bool isVersionChar(QChar c, bool upstream)
{
    if (c.unicode() >= 128)
        return false;
    if (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('~'))
        return true;
    return upstream && c == QLatin1Char('-');
}

} // namespace

namespace ZkUpgradeVersion {

QString unreadableReason(const QString& version)
{
    const QString text = version.trimmed();
    if (text.isEmpty())
        return QStringLiteral("empty");
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool numeric = false;
        text.left(colon).toLongLong(&numeric);
        if (!numeric || text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+'))
            return QStringLiteral("the epoch is not a number");
    }
    const ParsedVersion parsed = parseVersion(text);
    if (parsed.upstream.isEmpty() || !parsed.upstream.at(0).isDigit() || parsed.upstream.at(0).unicode() >= 128)
        return QStringLiteral("it does not start with a digit");
    for (const QChar c : parsed.upstream) {
        if (!isVersionChar(c, true))
            return QStringLiteral("it holds a character a version cannot hold");
    }
    if (text.contains(QLatin1Char('-')) && parsed.revision.isEmpty())
        return QStringLiteral("the revision after '-' is empty");
    for (const QChar c : parsed.revision) {
        if (!isVersionChar(c, false))
            return QStringLiteral("its revision holds a character a version cannot hold");
    }
    return QString();
}

int compare(const QString& a, const QString& b)
{
    const ParsedVersion left = parseVersion(a);
    const ParsedVersion right = parseVersion(b);
    if (left.epoch != right.epoch)
        return left.epoch < right.epoch ? -1 : 1;
    const int upstream = compareVersionPart(left.upstream, right.upstream);
    if (upstream)
        return upstream;
    return compareVersionPart(left.revision, right.revision);
}

QString minimumToText(int minimum)
{
    if (minimum <= 0)
        return QString();
    return QStringLiteral("%1.%2.%3").arg(minimum / 10000).arg(minimum / 100 % 100).arg(minimum % 100);
}

bool isForced(const QString& installed, int minimum)
{
    const QString floor = minimumToText(minimum);
    return !floor.isEmpty() && compare(installed, floor) < 0;
}

bool isNewer(const QString& offered, const QString& installed)
{
    return unreadableReason(offered).isEmpty() && compare(offered, installed) > 0;
}

} // namespace ZkUpgradeVersion
