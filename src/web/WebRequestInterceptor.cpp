#include "web/WebRequestInterceptor.h"

WebRequestInterceptor::WebRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void WebRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    // Runs on the engine's IO thread: it only counts, the request goes on unchanged.
    Q_UNUSED(info)
    ++m_seen;
}
