#include "web/ZkWebUrlSchemeHandler.h"

#include "web/ZkWebView.h"

#include <QPointer>
#include <QWebEngineUrlRequestJob>

ZkWebUrlSchemeHandler::ZkWebUrlSchemeHandler(ZkWebView* view)
    : QWebEngineUrlSchemeHandler(view)
{
}

void ZkWebUrlSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // Fault mended: a job left unanswered keeps the page in that navigation
    // for good. Answered before the view's signals, whose receivers may close
    // the page.
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
    QPointer<ZkWebView> view = qobject_cast<ZkWebView*>(parent());
    if (view)
        view->handleUrl(url);
}
