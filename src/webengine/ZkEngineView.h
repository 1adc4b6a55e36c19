#pragma once

#include "web/ZkWebEngine.h"

#include <QWebEngineView>

class ZkWebView;

// The engine's view inside a ZkWebView: its load reports become the owner's
// signals, its context menu the owner's, and Ctrl + wheel does not zoom.
class ZkEngineView : public QWebEngineView, public ZkWebViewEngine
{
    Q_OBJECT

public:
    explicit ZkEngineView(ZkWebView* owner);
    ~ZkEngineView() override;

    QWidget* widget() override { return this; }
    void setPage(ZkWebPageEngine* page) override;
    void showDevTools(const QString& title, const QSize& size) override;
    void hideDevTools() override;
    void closeDevTools() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ZkWebView* m_owner = nullptr;
    QWebEngineView* m_devTools = nullptr;
};
