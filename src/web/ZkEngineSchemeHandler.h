#pragma once

#include <QWebEngineUrlSchemeHandler>

class MySchemeHandler;

// Fails every request of the in-page schemes, so the page stays where it
// is, and then hands it to the client's handler.
class ZkEngineSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    // Goes with `handler`, which the profile then stops using.
    explicit ZkEngineSchemeHandler(MySchemeHandler* handler);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    MySchemeHandler* m_handler = nullptr;
};
