#pragma once

#include <QObject>
#include <QString>

// Answers a page's request for the API-gateway parameters. A handler has no
// parent: the view it is given to owns it.
class ZkWebViewDataHandler : public QObject
{
public:
    explicit ZkWebViewDataHandler(QObject* parent = nullptr);
    virtual QString getApiGatewayParams() = 0;
};
