/*
 * Leaves each request unchanged, because the overridden hook does nothing with it.
 */
#include "web/WebRequestInterceptor.h"

WebRequestInterceptor::WebRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void WebRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    Q_UNUSED(info)
}
