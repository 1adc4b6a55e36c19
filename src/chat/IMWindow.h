#pragma once

#include "ui/framework/BaseFramelessWidget.h"

class IMWebView;

namespace Ui {
class IMWindow;
}

// The chat's frameless window: a title bar over the chat page's view. It
// passes the chat manager's calls to the view, and the view's requests and
// its own window events back to the manager.
class IMWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit IMWindow(QWidget* parent = nullptr);
    ~IMWindow() override;

    void loadWeb(const QString& url);
    void onHold(bool hold);
    void isHost(bool host);
    void imFileDownloadProgress(const QString& msgId, double progress);
    void imFileDownloadStatus(const QString& msgId, int status);

    IMWebView* webView() const { return m_webView; }
    Ui::IMWindow* form() const { return ui; }
    int holdState() const { return m_holdState; }
    int hostState() const { return m_hostState; }
    int stateMarker() const { return m_stateMarker; }
    // The frameless framework's hook, on every window-state change.
    void onWindowStateChanged(Qt::WindowStates state) override;

signals:
    void sigMessageFromH5(QString msg);
    void sigWithdrawMsg(QString msg);
    void sigIMFileSaveAs(QString msg);
    void sigIMFileOpen(QString msg);
    void sigIMFileCancelDownload(QString msg);
    void sigIMWindowDidClosed();
    void sigIMWindowDidHide();
    void sigIMWindowDidDeminiaturize();
    void sigIMWindowDidShowNormal();

public slots:
    void onMessageFromH5(QString msg);
    void onWithdrawMsg(QString msg);
    void onIMFileSaveAs(QString msg);
    void onIMFileOpen(QString msg);
    void onIMFileCancelDownload(QString msg);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onMaxOrNormal();

private:
    void _onPageLoaded();

    Ui::IMWindow* ui = nullptr;
    int m_holdState = -1;
    int m_hostState = -1;
    IMWebView* m_webView = nullptr;
    // 1 after every show, 2 after the title bar's close; bit 4 flips on every state change.
    int m_stateMarker = 1;
};
