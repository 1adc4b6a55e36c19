#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include <atomic>

// A profile's request interceptor that lets every request through as the
// page made it: installed, it replaces one that would change requests.
class WebRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit WebRequestInterceptor(QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    // How many requests went through it.
    int seenRequests() const { return m_seen.load(); }

private:
    // Counted on the engine's IO thread, read on the GUI thread.
    std::atomic<int> m_seen{0};
};
