#include "web/SSOLoginWebPage.h"

#include "app/UILog.h"
#include "web/ZkWebUrlLog.h"

#include <QUrl>

namespace {
const QLatin1String kCallback("kestro://thridAuth?");
} // namespace

SSOLoginWebPage::SSOLoginWebPage(QWidget* widget)
    : ZkWebEnginePage(nullptr)
{
    Q_UNUSED(widget)
}

QMap<QString, QString> SSOLoginWebPage::callbackItems(const QString& url)
{
    QMap<QString, QString> items;
    const int start = url.indexOf(kCallback, 0, Qt::CaseInsensitive);
    if (start < 0)
        return items;
    for (const QString& pair : url.mid(start + kCallback.size()).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Split at the first "=" only: a value keeps the rest, so a sign-on
        // code with Base64 padding ("...==") is not cut and then refused.
        const int equals = pair.indexOf(QLatin1Char('='));
        if (equals >= 0)
            items.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return items;
}

bool SSOLoginWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    Q_UNUSED(isMainFrame)
    const QString text = url.toString();
    // The engine lowers the scheme and host of what the page wrote
    // ("thridauth"): matched with case, the callback would never be seen.
    if (!text.contains(kCallback, Qt::CaseInsensitive))
        return true;
    UILogImpl("UI", 2, "%s sign-on callback, url = %s", "acceptNavigationRequest", ZkWebUrlLog::masked(text).constData());
    emit sigSSOLoginSuccess(callbackItems(text));
    return false;
}
