#include "webengine/ZkEngineSchemeHandler.h"

#include "web/MySchemeHandler.h"

#include <QWebEngineUrlRequestJob>

ZkEngineSchemeHandler::ZkEngineSchemeHandler(MySchemeHandler* handler)
    : QWebEngineUrlSchemeHandler(handler)
    , m_handler(handler)
{
}

void ZkEngineSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QUrl initiator = job->initiator();
    // Answered before the handler's signals: a receiver may tear the page down.
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
    m_handler->requestStarted(url, initiator);
}
