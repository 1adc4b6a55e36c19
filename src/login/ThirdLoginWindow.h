#pragma once

#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QModelIndex>
#include <QPoint>
#include <QPointer>
#include <vector>

class LoginMenu;
class LoginSignOnPending;
class ProxyDialog;
class QListView;
class QStandardItemModel;
class QUrl;
class ZkSignOnPage;

namespace Ui {
class ThirdLoginWindow;
}

// Sign-in that the user's organisation vouches for: an external platform's
// page in the browser, or the enterprise's sign-on page, found by its domain
// or an e-mail address, in the client's own web window or the browser. The
// page's callback signs in here; the window then hands back to the login
// window by sigThirdLoginWindowClose.
class ThirdLoginWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // `pending` records the sign-on pages this window opens; a callback
    // counts only while one is pending. It must outlive the window.
    ThirdLoginWindow(QWidget* parent, QPoint pos, LoginSignOnPending* pending);
    ~ThirdLoginWindow() override;

    // Closes the in-app page and stops recording: callbacks no longer count
    // here. The login window calls it before it lets the window go.
    void endSignOn();

    Ui::ThirdLoginWindow* form() const { return ui; }
    // The sign-on page's window while one is open.
    QWidget* webWindow() const;
    QListView* listView() const { return m_listView; }
    // Addresses the service hands over open only as web pages.
    static bool isWebAddress(const QUrl& url);

signals:
    void sigThirdLoginWindowClose(bool isLogin, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_third_login_btn_clicked();
    void on_sso_login_btn_clicked();
    void on_back_btn_2_clicked();
    void on_search_btn_clicked();
    void windowClose();
    void getThirdCompanyInfoResult(const std::vector<KorvSDK::ZkThirdPlatformInfo>& result);
    void getSSOInfoResult(const KorvSDK::ZkSSOInfo& info, const QString& errorInfo);
    void on_arrow_btn_clicked();
    void listViewClicked(const QModelIndex& index);
    void on_continue_btn_clicked();
    void onSSOLineTextChanged(const QString& text);

private:
    void hiddenListView();
    void showErrorInfo(const QString& text);
    static bool isEmail(const QString& text);
    void switchSSOStatus(bool email);
    bool _isEmailMode() const;
    void onActionServerConfig();
    void onActionProxy();
    void onActionAbout();
    void _openInBrowser(const QString& address);
    void _openWebWindow(const QString& address);
    void _closeWebWindow();
    void _signIn(const QString& code, const QString& type);

    Ui::ThirdLoginWindow* ui;
    LoginSignOnPending* m_pending;
    std::vector<KorvSDK::ZkThirdPlatformInfo> m_platforms;
    KorvSDK::ZkThirdPlatformInfo m_currentPlatform;
    QListView* m_listView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPointer<ZkSignOnPage> m_signOnPage;
    LoginMenu* m_loginMenu = nullptr;
    ProxyDialog* m_proxyDialog = nullptr;
};
