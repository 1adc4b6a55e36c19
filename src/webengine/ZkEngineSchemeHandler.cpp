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
    // Never answered: the engine drops the job with its navigation.
    m_handler->requestStarted(job->requestUrl(), job->initiator());
}
