#pragma once

#include <QWidget>

class ZkWebView;

// The live broadcast's web page beside the call.
class SideBarWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SideBarWindow(QWidget* parent = nullptr);
    ~SideBarWindow() override;

    void loadUrl(const QString& url);

private:
    ZkWebView* m_view = nullptr;
};
