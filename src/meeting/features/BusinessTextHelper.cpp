/*
 * Keeps a map of service-supplied texts and formats the times and highlighted notices around them.
 * writeDataFrom fills the map and getTextWith reads it, so a text must be written before its
 * lookup, or the caller's fallback comes back. The remaining text and time functions work on their
 * arguments alone.
 */
#include "meeting/features/BusinessTextHelper.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "sdk/KorvSdkRecords.h"

#include <QDateTime>
#include <QMutex>
#include <QScopedPointer>
#include <QStringList>

BusinessTextHelper* BusinessTextHelper::instance()
{
    static QMutex mutex;
    static QScopedPointer<BusinessTextHelper> helper;
    if (helper)
        return helper.data();
    QMutexLocker lock(&mutex);
    if (!helper)
        helper.reset(new BusinessTextHelper());
    return helper.data();
}

// A nonzero value1 stores nothing. Type 3 with value 12 is filed under "3-12", replacing an
// earlier text there.
void BusinessTextHelper::writeDataFrom(const KorvSDK::ZkInteractiveToolInfo& info, int typeNumber)
{
    // Fault mended: a count without its array would be read through a null pointer.
    if (info.value1 != 0 || info.copyWritings.count < 1 || !info.copyWritings.data)
        return;
    for (int i = 0; i < info.copyWritings.count; ++i) {
        const KorvSDK::ZkInteractiveToolCopyWritings& entry = info.copyWritings.data[i];
        const QString key = QStringLiteral("%1-%2").arg(typeNumber).arg(entry.value);
        _contentMap.insert(key, QString::fromUtf8(entry.text.c_str(), int(entry.text.length)));
    }
}

QString BusinessTextHelper::getTextWith(unsigned int type, int code, QString fallback) const
{
    // Must build the key exactly as writeDataFrom does.
    const QString key = QStringLiteral("%1-%2").arg(type).arg(code);
    const auto found = _contentMap.constFind(key);
    if (found != _contentMap.constEnd())
        return found.value().toString();
    UILogImpl("UI", 2, "%s not found key = %s, _contentMap = %s", "getTextWith", qUtf8Printable(key),
              qUtf8Printable(QtJson::serializeStr(QVariant(_contentMap))));
    return fallback;
}

QString BusinessTextHelper::getTextWithoutTime(const QString& text) const
{
    const QString placeholder = QStringLiteral("{0}");
    if (!text.contains(placeholder))
        return text;
    // "{0}, left" gives ", left" and then " left"; a second placeholder would end the part.
    return text.split(placeholder).at(1).mid(1);
}

QString BusinessTextHelper::getInformativeRichText(const QString& text, const QString& highlight) const
{
    const QString coloured = QStringLiteral("<font color=\"#3876FF\">%1</font>").arg(highlight);
    QString body = text;
    body.replace(highlight, coloured);
    return QStringLiteral("<p>%1</p>").arg(body);
}

// Gives hours too, whatever the name says: 3725 becomes "01:02:05".
QString BusinessTextHelper::getMMSSFromSS(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

QString BusinessTextHelper::getTimeStrFromSeconds(int seconds)
{
    const QString full = getMMSSFromSS(seconds);
    if (full.split(QLatin1Char(':')).first().toInt() != 0)
        return full;
    // Drops the leading "00:", so 125 seconds give "00:02:05" and then "02:05".
    return full.mid(3);
}

QString BusinessTextHelper::timestampSwitchTime(int timestamp, const QString& format)
{
    // Through quint32 a negative int continues past 2147483647: -2147483648 is read as 2147483648
    // seconds, not as a date before 1970.
    return QDateTime::fromSecsSinceEpoch(qint64(quint32(timestamp))).toLocalTime().toString(format);
}
