// Remembered accounts, the account and password fields, automatic sign-in.

#include "login/LoginWindow.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "login/LoginAccountItemDelegate.h"
#include "login/LoginAccountStore.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkToast.h"

#include "ui_LoginWindow.h"

#include <QListView>
#include <QStandardItemModel>
#include <QTimer>

namespace {
// Keeps remembered account and password pairs in step between the store, _historyUserInfo and the
// form, and prepares a sign-in that needs no click. Pairs go from the store into the list, and
// from the list into the combo box and the password field, so the list has to be loaded before the
// form is filled. The automatic sign-in takes the first pair and waits on a timer; onAutoLogin
// then sends it, or is called again once a running network check has finished. The edit handlers
// look accounts up in the list, not in the store.
constexpr int kAutoLoginDelayMs = 500;
const char kAutoLoginOn[] = "TRUE";
const char kAutoLoginOff[] = "FALSE";
} // namespace

void LoginWindow::loadLoginAccountFromDB()
{
    // Makes a repeated load replace the list; without it every pair would be in there twice.
    _historyUserInfo.clear();
    for (const QPair<QString, QString>& pair : _accountStore->load())
        _historyUserInfo.append(pair);
}

void LoginWindow::updateLoginAccountToDB(const QString& account, const QString& password)
{
    // Only the store is written: _findRemembered goes on returning the list's old password until
    // the list is loaded again.
    _accountStore->save(account, password);
}

void LoginWindow::deleteAccountInfo(const QString& account)
{
    UILogImpl("UI", 2, "line: %d, func: %s", __LINE__, __FUNCTION__);
    for (int i = 0; i < _historyUserInfo.size(); ++i) {
        if (_historyUserInfo.at(i).first == account) {
            _historyUserInfo.remove(i);
            // The removal has shifted the later entries down, and only the first match is meant to
            // go.
            break;
        }
    }
    _accountStore->remove(account);
}

void LoginWindow::setAccountMessage()
{
    auto* view = new QListView(ui->tv_account);
    auto* model = new QStandardItemModel(ui->tv_account);
    for (const QPair<QString, QString>& pair : qAsConst(_historyUserInfo)) {
        model->appendRow(new QStandardItem(pair.first));
        UILogImpl("UI", 2, "%s, historyUserInfo: %s", __FUNCTION__, pair.first.toUtf8().constData());
    }
    auto* delegate = new LoginAccountItemDelegate(this);
    connect(delegate, &LoginAccountItemDelegate::removeItem, this, [this, model](int index) {
        // The account is read before the row goes: afterwards the same index would name the next
        // row, and deleteAccountInfo would forget the wrong account.
        const QString account = model->index(index, 0).data(Qt::DisplayRole).toString();
        model->removeRow(index);
        ui->tv_account->hidePopup();
        deleteAccountInfo(account);
    });
    ui->tv_account->setView(view);
    ui->tv_account->setItemDelegate(delegate);
    // A combo box given a filled model selects its first selectable row, so the password set below
    // has to be that of the first pair.
    ui->tv_account->setModel(model);
    if (_historyUserInfo.isEmpty()) {
        UILogImpl("UI", 2, "%s, _historyUserInfo.isEmpty", __FUNCTION__);
        return;
    }
    // Only the field gets the trimmed text; the pair in the list stays as loaded.
    ui->tv_password->setText(_historyUserInfo.first().second.trimmed());
}

void LoginWindow::loadAutoLoginFromDB()
{
    // Told once the form is filled (filling it hides the error line), and
    // once only: the store forgets what it lost, the next start has nothing to say.
    if (_accountStore->wasReset())
        setLoginErrorTips(tr("记住的账号已损坏，已重置，请重新登录"));
    else if (!_accountStore->lostPasswords().isEmpty())
        setLoginErrorTips(tr("记住的密码已丢失，请重新输入密码"));
    // Anything but the exact text TRUE counts as off.
    if (ZkCache::instance()->getString(ZkCacheKey::autoLoginStatus()) != QLatin1String(kAutoLoginOn)) {
        ui->cb_auto_login->setChecked(false);
        return;
    }
    // Fault mended: a remembered password whose key was lost cannot sign in;
    // the service would refuse it at every start, each refusal counting
    // towards a lock.
    if (!_historyUserInfo.isEmpty() && _accountStore->lostPasswords().contains(_historyUserInfo.first().first)) {
        UILogImpl("UI", 2, "%s no remembered password for %s, no automatic sign-in", __FUNCTION__,
                  _historyUserInfo.first().first.toUtf8().constData());
        // Stored as well as shown, so the next start already leaves at the flag check above, until
        // the flag is turned on again.
        updateAutoLoginToDB(false);
        ui->cb_auto_login->setChecked(false);
        return;
    }
    ui->cb_auto_login->setChecked(true);
    // Fault mended: with no account remembered (its save failed) the timer
    // signed in with an empty account at every start, and the service's
    // refusal stood in the form before the user had typed anything.
    if (_creatType != StartUp || _historyUserInfo.isEmpty())
        return;
    ui->bt_login->setEnabled(false);
    // onAutoLogin sends these two members, not the field texts, so they must be set before the
    // timer starts.
    _loginAccount = _historyUserInfo.first().first;
    _loginPassword = _historyUserInfo.first().second;
    _autoLoginTimer->start(kAutoLoginDelayMs);
}

void LoginWindow::updateAutoLoginToDB(bool on)
{
    ZkCache::instance()->set(QString::fromLatin1(on ? kAutoLoginOn : kAutoLoginOff), ZkCacheKey::autoLoginStatus());
}

// True only if the stored flag is on and both fields hold text; a stored TRUE with an empty
// password field gives false.
bool LoginWindow::isAutoLogin() const
{
    if (ZkCache::instance()->getString(ZkCacheKey::autoLoginStatus()) != QLatin1String(kAutoLoginOn))
        return false;
    const bool accountEmpty = ui->tv_account->currentText().isEmpty();
    const bool passwordEmpty = ui->tv_password->text().isEmpty();
    UILogImpl("UI", 2, "%s,empty acc:%d,pd:%d", __FUNCTION__, accountEmpty, passwordEmpty);
    return !accountEmpty && !passwordEmpty;
}

// The result points into _historyUserInfo and is valid only until the list changes, so use it at
// once and don't keep it. The comparison is case-sensitive, and an unknown account gives nullptr.
const QPair<QString, QString>* LoginWindow::_findRemembered(const QString& account) const
{
    for (const QPair<QString, QString>& pair : _historyUserInfo) {
        if (pair.first == account)
            return &pair;
    }
    return nullptr;
}

void LoginWindow::onAccountComboEditTextChanged()
{
    const QString text = ui->tv_account->currentText();
    const QPair<QString, QString>* remembered = text.isEmpty() ? nullptr : _findRemembered(text);
    // An account that is not remembered empties the field: with "anna" remembered, "ann" clears
    // the password and "anna" brings it back.
    ui->tv_password->setText(remembered ? remembered->second : QString());
    if (_historyUserInfo.isEmpty()) {
        ui->cb_remember_password->setChecked(true);
        ui->cb_auto_login->setChecked(true);
    }
}

void LoginWindow::onAccountComboCurrentIndexChanged(const QString& text)
{
    if (const QPair<QString, QString>* remembered = _findRemembered(text)) {
        ui->tv_password->setText(remembered->second);
        _failedAccount.clear();
        _failedCount = 0;
        ui->label_login_error->hide();
    }
    if (!ui->tv_password->text().isEmpty())
        ui->cb_remember_password->setChecked(true);
}

void LoginWindow::onAccountTextChange(const QString& text)
{
    if (text.isEmpty()) {
        ui->bt_login->setEnabled(false);
        return;
    }
    // Unlike in onAccountComboEditTextChanged, an unknown account leaves the typed password alone.
    if (const QPair<QString, QString>* remembered = _findRemembered(text))
        ui->tv_password->setText(remembered->second);
    // Asked after the fill above, so a password just taken from the list counts too.
    if (!ui->tv_password->text().isEmpty())
        ui->bt_login->setEnabled(true);
}

void LoginWindow::onAccountPwdChange(const QString& text)
{
    if (text.isEmpty()) {
        ui->bt_login->setEnabled(false);
        ui->label_login_error->hide();
        return;
    }
    ui->bt_login->setEnabled(!ui->tv_account->currentText().isEmpty() && !ui->tv_password->text().isEmpty());
}

void LoginWindow::onRemenberPwdChecked(bool isChecked)
{
    // Together with onAutoLoginChecked this keeps one rule: automatic sign-in implies a remembered
    // password. Each handler acts on one direction only, so they cannot trigger each other in a
    // circle.
    if (!isChecked)
        ui->cb_auto_login->setChecked(false);
}

void LoginWindow::onAutoLoginChecked(bool isChecked)
{
    if (isChecked)
        ui->cb_remember_password->setChecked(true);
}

void LoginWindow::onAutoLogin()
{
    UILogImpl("UI", 3, "%s Enter", __FUNCTION__);
    // Stopped ahead of every return, so it cannot fire again while the network check is awaited.
    _autoLoginTimer->stop();
    if (_waitForNetworkCheck())
        return;
    if (ConfigurationManager::isYolmLogin() && _isAccountLogin() && !UIConfig::getInstance()->isOfficeNetwork()) {
        ZkToast::instance()->show(this, tr("当前环境是互联网，请使用短信方式登录"), ZkToast::Info, QString());
        return;
    }
    // A sign-in asked for by a launch link takes precedence over the remembered account.
    if (_schemeLoginPending)
        return;
    ui->bt_login->setEnabled(true);
    ui->stackedWidget->setCurrentIndex(PageSigningIn);
    updateLoginAccountToDB(_loginAccount, _loginPassword);
    _twoStepInProgress = false;
    KorvSdkAdaptor::getInstance()->autoLogin(_loginAccount.toUtf8().toStdString(),
                                             _loginPassword.toUtf8().toStdString());
    // Tells handleScheme that a sign-in is still under way now that the timer no longer runs.
    _autoLoginInProgress = true;
}
