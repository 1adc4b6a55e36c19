#pragma once

#include "web/ZkWebEnginePage.h"

#include <QMap>

// The page of the single-sign-on window: it accepts every navigation except
// the sign-on callback ("kestro://thridAuth?", letter case aside), which it
// refuses after handing over the callback's query as a map.
class SSOLoginWebPage : public ZkWebEnginePage
{
    Q_OBJECT

public:
    // The widget is not the page's parent: the page has none.
    explicit SSOLoginWebPage(QWidget* widget);

    // The callback's query items ("a=1&b=2"), split at "&" and at each item's
    // first "="; an item without "=" is left out.
    static QMap<QString, QString> callbackItems(const QString& url);

signals:
    void sigSSOLoginSuccess(const QMap<QString, QString>& items);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
