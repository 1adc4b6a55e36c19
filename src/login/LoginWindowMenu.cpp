// The "more" menu of the login window and the server-address shortcut.

#include "login/LoginWindow.h"

#include "app/UIConfig.h"
#include "app/ZkApp.h"
#include "login/FastFeedbackDialog.h"
#include "login/LoginMenu.h"
#include "proxy/ProxyDialog.h"
#include "app/ServerAddressInput.h"
#include "login/ServerConfigDialog.h"
#include "ui/framework/ZkWindowNavigator.h"

#include "ui_LoginWindow.h"

// May run more than once: a former menu is unhooked from its signals and from the button first,
// because deleteLater leaves the object alive until control returns to the event loop.
void LoginWindow::initLoginMenu()
{
    if (_loginMenu) {
        disconnect(_loginMenu, nullptr, this, nullptr);
        ui->bt_more->setMenu(nullptr);
        _loginMenu->deleteLater();
    }
    _loginMenu = new LoginMenu(this, ui->bt_more);
    ui->bt_more->setMenu(_loginMenu->getMenu());
    connect(_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &LoginWindow::onActionServerConfig);
    connect(_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &LoginWindow::onActionProxy);
    connect(_loginMenu, &LoginMenu::sigAboutActionTriggered, this, &LoginWindow::onActionAbout);
    connect(_loginMenu, &LoginMenu::sigFeedbackTriggered, this, &LoginWindow::onActionFeedback);
}

void LoginWindow::onActionAbout()
{
    ZkWindowNavigator::instance()->showAbout();
}

void LoginWindow::onActionFeedback()
{
    // One dialog for the window's life, shown again as it was left.
    if (!_fastFeedbackDialog)
        _fastFeedbackDialog = new FastFeedbackDialog(nullptr);
    _fastFeedbackDialog->show();
}

void LoginWindow::onActionServerConfig()
{
    // The connection has the dialog as its context and so ends with it. Being direct, it runs the
    // refresh inside the OK signal, before exec returns.
    auto* dialog = new ServerConfigDialog(nullptr);
    connect(dialog, &ServerConfigDialog::sigOKButtonClicked, dialog, [this] { _refreshAfterServerChange(); },
            Qt::DirectConnection);
    dialog->exec();
    delete dialog;
}

void LoginWindow::onActionProxy()
{
    // Each choice gets a fresh dialog; the previous one is kept until then.
    delete _proxyDialog;
    _proxyDialog = new ProxyDialog(nullptr);
    _proxyDialog->exec();
}

void LoginWindow::_refreshAfterServerChange()
{
    if (ZkApp::isPrivate()) {
        // Raised before the text is written, so that onAccountDomChange takes this change for the
        // program's own and leaves the sign-in button as it is.
        _domainSetByProgram = true;
        ui->tv_domain->setText(UIConfig::getInstance()->serverName());
    }
    // Refusals counted so far came from the former server, so the count that leads to the password
    // hint at three starts anew.
    _failedAccount.clear();
    _failedCount = 0;
    ui->label_login_error->hide();
    ui->velki_error_label->hide();
    ui->velki_error_label->setFixedHeight(0);
}

// An edit by hand locks the sign-in button until onQuickModifyHost accepts the address. The flag
// excuses one change and is then used up.
void LoginWindow::onAccountDomChange(const QString& /*text*/)
{
    if (_domainSetByProgram)
        _domainSetByProgram = false;
    else
        ui->bt_login->setEnabled(false);
}

// An empty address disables sign-in and clears the error. An invalid one shows an error and leaves
// the stored server alone. Only a valid one is stored.
void LoginWindow::onQuickModifyHost()
{
    const QString text = ui->tv_domain->text();
    if (text.isEmpty()) {
        ui->bt_login->setEnabled(false);
        hideLoginError();
        return;
    }
    const ServerAddressInput::Result typed = ServerAddressInput::parse(text);
    if (typed.status != ServerAddressInput::Valid) {
        setLoginErrorTips(tr("服务器地址输入非法，请输入有效的地址或IP"));
        return;
    }
    ui->label_login_error->hide();
    ui->velki_error_label->hide();
    ui->velki_error_label->setFixedHeight(0);
    // Stored as typed, a ":port" included; signing in splits it again.
    UIConfig* server = UIConfig::getInstance();
    server->setServerName(text);
    server->updateRestServer();
    // Without an account the button keeps its state, which after an edit by hand is disabled.
    if (!ui->tv_account->currentText().isEmpty())
        ui->bt_login->setEnabled(true);
}
