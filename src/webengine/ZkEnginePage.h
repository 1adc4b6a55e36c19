#pragma once

#include "web/ZkWebEngine.h"

#include <QWebEnginePage>

class ZkWebEnginePage;

// The engine's page behind a ZkWebEnginePage: the engine's questions go to
// the owner's handlers, the owner's calls to the engine.
class ZkEnginePage : public QWebEnginePage, public ZkWebPageEngine
{
    Q_OBJECT

public:
    // The owner deletes the page: it has no parent.
    explicit ZkEnginePage(ZkWebEnginePage* owner);

    QUrl url() const override;
    void load(const QUrl& url) override;
    void reload() override;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;
    void setAttribute(int attribute, bool on) override;
    void setChannelObjects(const QHash<QString, QObject*>& objects) override;
    void setChannelOffered(bool offered) override;
    qint64 renderProcessPid() const override;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool certificateError(const QWebEngineCertificateError& error) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    ZkWebEnginePage* m_owner = nullptr;
    QWebChannel* m_channel = nullptr;
    bool m_channelOffered = false;
};
