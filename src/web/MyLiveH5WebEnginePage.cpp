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
    // Safe form: the manager address carries the account's key and takes this
    // address's scheme and host; from another host's page the key would go there.
    if (text.contains(QLatin1String("/nop/live/chat")) && ZkWebView::isServicePage(url))
        emit sigSetLiveManagerUrl(text);
    return answerNavigation(url, isMainFrame, true);
}
