#pragma once

#include "web/ZkWebViewDataHandler.h"

// The gateway block of the signed-in account, as the SDK bridge builds it.
class ZkWebViewDataHandlerImpl : public ZkWebViewDataHandler
{
public:
    explicit ZkWebViewDataHandlerImpl(QObject* parent = nullptr);
    QString getApiGatewayParams() override;
};
