/*
 * Sorts each navigation by substrings of its address. Call, host and live-management links are
 * refused, and handed over only from a service page; a log link is refused without a signal. An
 * invitation-code address is reported and still accepted, so its download goes on in the view.
 */
#include "web/MyLiveWebEnginePage.h"

#include "web/ZkWebView.h"

MyLiveWebEnginePage::MyLiveWebEnginePage(QObject* parent)
    : ZkWebEnginePage(parent)
{
}

// The empty body drops the pages' console output instead of passing it to the base class.
void MyLiveWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                                   const QString&)
{
}

bool MyLiveWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    const QString text = url.toString();
    const bool handOver = text.contains(QLatin1String("/live/liveVideo/pcclient/manage")) ||
                          text.contains(QLatin1String("kestro://call?")) ||
                          text.contains(QLatin1String("kestro://hostmeeting?")) ||
                          text.contains(QLatin1String("kestro://calluserroom?"));
    if (handOver) {
        // Safe form: a page of another host reached in this view would start
        // calls and meetings in the user's name; only the service's pages may.
        if (ZkWebView::isServicePage(this->url()))
            emit sigOpenMyLiveH5Window(QUrl::fromPercentEncoding(text.toUtf8()));
        // Refused whether or not the signal went out, so such a link does not take the view off
        // its page.
        return answerNavigation(url, isMainFrame, false);
    }
    if (text.contains(QLatin1String("kestro://log?tag=nop")))
        return answerNavigation(url, isMainFrame, false);
    if (text.contains(QLatin1String("/live/liveVideo/")) &&
        (text.contains(QLatin1String("/tempinvicationcodes")) || text.contains(QLatin1String("/liveinvitationcodes"))))
        emit sigDownloadInvitationCodes(text);
    return answerNavigation(url, isMainFrame, true);
}
