#pragma once

#include "ui/framework/BaseFramelessWidget.h"

class ZkWebView;

namespace Ui {
class livePlayerWideget;
}

// The playback window of replays and video previews. Links the page opens
// with "openbrowser" go to the default browser; closing destroys the window,
// which announces it with closeWindow().
class livePlayerWideget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit livePlayerWideget(QWidget* parent = nullptr);
    ~livePlayerWideget() override;

    void loadUrl(QString url);
    void setCustomWidth(int width);
    void setCustomHeight(int height);
    ZkWebView* webView() const { return m_webView; }
    Ui::livePlayerWideget* form() const { return ui; }

signals:
    void closeWindow();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void onWindowStateChanged(Qt::WindowStates states) override;

private slots:
    void onCallScheme(const QUrl& url, const QString& scheme);

private:
    QRect _availableArea() const;

    Ui::livePlayerWideget* ui = nullptr;
    ZkWebView* m_webView = nullptr;
};
