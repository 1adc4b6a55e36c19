#pragma once

#include <QWidget>

class QUrl;
class ZkWebView;

// The live broadcast's web page beside the call.
class SideBarWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SideBarWindow(QWidget* parent = nullptr);
    ~SideBarWindow() override;

    // Loads only http and https addresses; anything else is logged and left blank.
    void loadUrl(const QString& url);
    ZkWebView* webView() const { return m_view; }

    static bool isLoadable(const QUrl& url);

private:
    ZkWebView* m_view = nullptr;
};
