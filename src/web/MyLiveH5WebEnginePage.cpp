#include "web/MyLiveH5WebEnginePage.h"

#include "web/ZkWebView.h"

MyLiveH5WebEnginePage::MyLiveH5WebEnginePage(QObject* parent)
    : ZkWebEnginePage(parent)
{
}

bool MyLiveH5WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    const QString text = url.toString();
    // The manager address carries the account's key and takes this address's
    // scheme and host: only a service page may give them.
    if (text.contains(QLatin1String("/nop/live/chat")) && ZkWebView::isServicePage(url))
        emit sigSetLiveManagerUrl(text);
    return answerNavigation(url, isMainFrame, true);
}
