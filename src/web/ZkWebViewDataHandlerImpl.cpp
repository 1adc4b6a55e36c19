/*
 * Forwards each request to the SDK adaptor's singleton and keeps no copy of the answer.
 */
#include "web/ZkWebViewDataHandlerImpl.h"

#include "sdk/KorvSdkAdaptor.h"

ZkWebViewDataHandlerImpl::ZkWebViewDataHandlerImpl(QObject* parent)
    : ZkWebViewDataHandler(parent)
{
}

QString ZkWebViewDataHandlerImpl::getApiGatewayParams()
{
    return KorvSdkAdaptor::getInstance()->getApiGatewayParams();
}
