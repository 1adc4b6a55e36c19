#pragma once

#include <QWebEngineUrlRequestInterceptor>

// A profile's request interceptor that lets every request through as the
// page made it: installed, it replaces one that would change requests.
class WebRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit WebRequestInterceptor(QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
