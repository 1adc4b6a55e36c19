/*
 * Picks the row's text by comparing local calendar dates, after the string overload has turned the
 * SDK's text into a date and time.
 */
#include "sdk/ZkCallTimeText.h"

QDateTime ZkCallTimeText::callTime(const QString& sdkTime)
{
    bool ok = false;
    // Digits past the tenth are dropped: "1700000000123" gives 1700000000.
    const qint64 seconds = sdkTime.left(10).toLongLong(&ok);
    return QDateTime::fromSecsSinceEpoch(ok ? seconds : 0);
}

QString ZkCallTimeText::format(const QString& sdkTime, const QDateTime& now, const QString& locale)
{
    return format(callTime(sdkTime), now, locale);
}

QString ZkCallTimeText::format(const QDateTime& call, const QDateTime& now, const QString& locale)
{
    const QDateTime localCall = call.toLocalTime();
    // Dates are compared, not elapsed hours: a call at 23:59 seen at 00:01 gives 1.
    const qint64 days = localCall.date().daysTo(now.toLocalTime().date());
    if (days == 0)
        return localCall.toString(QStringLiteral("hh:mm"));
    if (days == 1)
        return tr("昨天");
    const bool english = isEnglish(locale);
    // A call on 30 December seen on 2 January takes the form with the year.
    if (localCall.date().year() == now.toLocalTime().date().year())
        return localCall.toString(english ? QStringLiteral("MM/dd") : QStringLiteral("MM月dd日"));
    return localCall.toString(english ? QStringLiteral("yy/MM/dd") : QStringLiteral("yy年MM月dd日"));
}

bool ZkCallTimeText::isEnglish(const QString& locale)
{
    return locale == QLatin1String("en-US");
}
