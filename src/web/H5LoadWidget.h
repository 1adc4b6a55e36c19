#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QPointer>

class ZkWebEnginePage;
class ZkWebView;

namespace Ui {
class H5LoadWidget;
}

// A frameless window with one web page: the single-sign-on page (normal mode,
// dragged by a press anywhere) or a scheduled meeting's details (compact: a
// small pop-up with its own close button over a dimmed parent, which closes
// itself when a page starts or hosts a meeting).
class H5LoadWidget : public FramelessDialog
{
    Q_OBJECT

public:
    H5LoadWidget(QWidget* parent, bool compact, bool pressToDrag);
    ~H5LoadWidget() override;

    void loadUrl(const QUrl& url);
    ZkWebView* webView() const { return m_webView; }
    Ui::H5LoadWidget* form() const { return ui; }

signals:
    void sigH5LoadViewClose();

private slots:
    void onBTMAXClicked();
    void closeClick();

private:
    Ui::H5LoadWidget* ui = nullptr;
    bool m_maximised = false;
    ZkWebView* m_webView = nullptr;
    // The sign-on page has no parent: it goes with the window.
    QPointer<ZkWebEnginePage> m_page;
};
