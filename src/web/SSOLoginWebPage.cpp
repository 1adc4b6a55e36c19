/*
 * Watches navigations for the sign-on callback. Its query is split into a map and emitted, and
 * only then is the navigation refused, so the callback address is not loaded as a page.
 */
#include "web/SSOLoginWebPage.h"


#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace {
const QLatin1String kCallback("kestro://thridAuth?");
} // namespace

SSOLoginWebPage::SSOLoginWebPage(QWidget* widget)
    : ZkWebEnginePage(nullptr)
{
    // Without a parent the page is not deleted along with the widget; its creator must see to
    // that.
    Q_UNUSED(widget)
}

QMap<QString, QString> SSOLoginWebPage::callbackItems(const QString& url)
{
    QMap<QString, QString> items;
    const QStringList pieces = url.split(QLatin1Char('?'));
    if (pieces.size() < 2)
        return items;
    for (const QString& pair : pieces.at(1).split(QLatin1Char('&'))) {
        // A repeated name keeps its last value: "a=1&a=2" gives a=2. "a=" is kept with an empty
        // value.
        const QStringList parts = pair.split(QLatin1Char('='));
        if (parts.size() >= 2)
            items.insert(parts.at(0), parts.at(1));
    }
    return items;
}

bool SSOLoginWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    const QString text = url.toString();
    if (!text.contains(kCallback, Qt::CaseSensitive))
        return answerNavigation(url, isMainFrame, true);
    QVariantMap loginInfo;
    const QMap<QString, QString> items = callbackItems(text);
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        loginInfo.insert(item.key(), item.value());
    emit sigSSOLoginSuccess(loginInfo);
    return answerNavigation(url, isMainFrame, false);
}
