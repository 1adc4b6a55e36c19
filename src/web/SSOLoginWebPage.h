#pragma once

#include "web/ZkWebEnginePage.h"

#include <QMap>
#include <QVariantMap>

// The page of the client's web window: it accepts every navigation except one
// whose address holds "kestro://thridAuth?" as written, which it refuses after
// handing over the query as a map.
class SSOLoginWebPage : public ZkWebEnginePage
{
    Q_OBJECT

public:
    // The widget is not the page's parent: the page has none.
    explicit SSOLoginWebPage(QWidget* widget);

    // The query items between the first and a second "?" ("a=1&b=2"), split
    // at "&" and at "=": the name before the first, the value up to the next;
    // an item without "=" is left out.
    static QMap<QString, QString> callbackItems(const QString& url);

signals:
    void sigSSOLoginSuccess(const QVariantMap& loginInfo);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
