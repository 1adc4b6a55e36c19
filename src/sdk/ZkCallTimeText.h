#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// The time text of a call-history row, by calendar days between the call and
// `now` in local time: the clock time today, "yesterday", a date without the
// year in the same year, else a date with a two-digit year.
class ZkCallTimeText
{
    Q_DECLARE_TR_FUNCTIONS(ZkCallTimeText)

public:
    ZkCallTimeText() = delete;

    // `sdkTime` holds seconds since 1970 in its first ten characters; anything
    // else counts as 0.
    static QString format(const QString& sdkTime, const QDateTime& now, const QString& locale);
    static QString format(const QDateTime& call, const QDateTime& now, const QString& locale);
    static QDateTime callTime(const QString& sdkTime);
    // English dates for "en-US" only.
    static bool isEnglish(const QString& locale);
};
