/*
 * Runs text, or a URL's string form, through ZkLaunchTextMask as UTF-8.
 */
#include "web/ZkWebUrlLog.h"

#include "app/ZkLaunchTextMask.h"

#include <QUrl>

QByteArray ZkWebUrlLog::masked(const QString& text)
{
    return ZkLaunchTextMask::mask(text).toUtf8();
}

QByteArray ZkWebUrlLog::masked(const QUrl& url)
{
    return masked(url.toString());
}
