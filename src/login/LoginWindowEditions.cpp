// The customer editions' sign-ins seen from the login window: the qmb visitor
// pages with the office-network check, and the Velki pages.

#include "login/LoginWindow.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "login/FastFeedbackDialog.h"
#include "login/LoginMenu.h"
#include "login/LoginNetworkCheck.h"
#include "login/LoginQmbVisitorPages.h"
#include "login/LoginVelkiPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "sdk/KorvSdkAdaptor.h"

#include "ui_LoginWindow.h"

void LoginWindow::_initEditionPages()
{
    _qmbVisitorPages = new LoginQmbVisitorPages(this, ui);
    connect(_qmbVisitorPages, &LoginQmbVisitorPages::sigVisitorSignInStarted, this, [this] {
        _qmbVisitorMode = true;
        _returnPage = LoginQmbVisitorPages::kVisitorSignInPage;
        // Fault mended: a two-step sign-in left behind would keep a refused
        // visitor sign-in on the signing-in page for good, its error unseen.
        _twoStepInProgress = false;
        ui->stackedWidget->setCurrentIndex(PageSigningIn);
    });
    connect(_codeFlow, &LoginVerifyCodeFlow::sigVisitorCodeRefused, _qmbVisitorPages,
            &LoginQmbVisitorPages::onCodeRefused);
    connect(ui->bt_qmb_logout, &QPushButton::clicked, this, &LoginWindow::onQmbLogoutClicked);
    if (_loginConfig->checkBankNetworkStatus)
        _checkQMBNetworStatus();
    if (!ConfigurationManager::getInstance()->isVelkiCustomized())
        return;
    auto* velki = new LoginVelkiPages(this, ui, _historyUserInfo);
    connect(velki, &LoginVelkiPages::sigReturnPageChanged, this, [this](int page) { _returnPage = page; });
    connect(velki, &LoginVelkiPages::sigEmployeeSignInStarted, this,
            [this](const QString& account, const QString& password) {
                _qmbVisitorMode = false;
                _loginAccount = account;
                _loginPassword = password;
                _twoStepInProgress = false;
            });
    connect(velki, &LoginVelkiPages::sigVisitorSignInStarted, this, [this] { _qmbVisitorMode = false; });
    connect(velki, &LoginVelkiPages::sigForgetAccount, this, &LoginWindow::deleteAccountInfo);
}

void LoginWindow::_checkQMBNetworStatus()
{
    _showLeftCornerNetstatusType(true);
    _networkCheck = new LoginNetworkCheck(this);
    connect(_networkCheck, &LoginNetworkCheck::sigChecked, this,
            [](bool internet) { UIConfig::getInstance()->setOfficeNetwork(!internet); });
    // An automatic sign-in asked for meanwhile runs once the answer is in.
    connect(_networkCheck, &LoginNetworkCheck::sigFinished, this, [this] {
        if (_autoLoginAfterNetworkCheck) {
            _autoLoginAfterNetworkCheck = false;
            onAutoLogin();
        }
    });
    _networkCheck->start(UIConfig::getInstance()->serverName());
}

bool LoginWindow::_waitForNetworkCheck()
{
    if (!_networkCheck || !_networkCheck->isRunning())
        return false;
    _autoLoginAfterNetworkCheck = true;
    return true;
}

void LoginWindow::onQmbLogoutClicked()
{
    if (_fastFeedbackDialog && _fastFeedbackDialog->isVisible())
        _fastFeedbackDialog->hide();
    ui->qmb_vistor_user->clear();
    ui->qmb_vistor_pwd->clear();
    ui->tv_meeting_number->clear();
    ui->cb_camera->setChecked(false);
    ui->cb_mic->setChecked(false);
    KorvSdkAdaptor::getInstance()->logout();
    _loginMenu->qmbVisitorRemoveActions();
    if (!_qmbVisitorMode)
        return;
    // Fault mended: left in visitor mode on the join page, the signed-out
    // visitor is trapped: its join starts meetings without a sign-in, which
    // fail, and the row with the way back stays hidden. So visitor mode ends
    // here, the join page gets its own look back and the visitor sign-in page
    // is shown again.
    _qmbVisitorMode = false;
    ui->tv_display_name->show();
    ui->widget->show();
    ui->qmb_visitor_spacer->hide();
    _qmbVisitorPages->_showQMBVisitorLoginPage();
}

LoginQmbVisitorPages* LoginWindow::qmbVisitorPages() const
{
    return _qmbVisitorPages;
}
