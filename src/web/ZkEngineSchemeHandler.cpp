#include "web/ZkEngineSchemeHandler.h"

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
    // Fault mended: a page whose own navigation to one of these schemes was
    // left unanswered stays in that navigation for good, and its later calls
    // on "qtBridge" no longer reach the client (the notice's detail button
    // did nothing once the page had reported its height). Failed as aborted,
    // the page stays where it is and keeps working. Answered before the
    // handler's signals: a receiver may tear the page down.
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
    m_handler->requestStarted(url, initiator);
}
