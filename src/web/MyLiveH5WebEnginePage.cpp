#include "web/MyLiveH5WebEnginePage.h"

#include "app/UILog.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"

MyLiveH5WebEnginePage::MyLiveH5WebEnginePage(QObject* parent)
    : ZkWebEnginePage(parent)
{
}

bool MyLiveH5WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    const QString text = url.toString();
    if (text.contains(QLatin1String("/nop/live/chat"))) {
        // The manager address carries the account's key and takes this
        // address's scheme and host: only a service page may give them.
        if (ZkWebView::isServicePage(url))
            emit sigSetLiveManagerUrl(text);
        else
            UILogImpl("UI", 2, "%s live chat of a foreign page ignored, url = %s", "acceptNavigationRequest",
                      ZkWebUrlLog::masked(text).constData());
    }
    return answerNavigation(url, isMainFrame, true);
}
