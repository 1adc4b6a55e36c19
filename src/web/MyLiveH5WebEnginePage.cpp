#include "web/MyLiveH5WebEnginePage.h"

MyLiveH5WebEnginePage::MyLiveH5WebEnginePage(QObject* parent)
    : ZkWebEnginePage(parent)
{
}

bool MyLiveH5WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    const QString text = url.toString();
    if (text.contains(QLatin1String("/nop/live/chat")))
        emit sigSetLiveManagerUrl(text);
    return true;
}
