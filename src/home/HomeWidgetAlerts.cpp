/*
 * Applies one client configuration answer to the home window in two independent ways: one slot
 * shows or hides meeting entries and sets the name lock, the other turns the account status into a
 * password alert. The alerts share a single dialog held in m_accountAlert, so at most one is
 * tracked at a time. Each alert function first asks _prepareAccountAlert for a fresh dialog, adds
 * its buttons and handlers only if it got one, then shows it. A button click closes the dialog
 * before acting, which leads either to the password change in the settings or to a sign-out.
 */
#include "home/HomeWidget.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "settings/CommonSettingsPage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/Ui_ZkDialog.h"

#include "ui_HomeWidget.h"

namespace {
// Where the configuration keeps the meetings menu's entries and the name switch.
constexpr int kConfigHostEntry = 5;
constexpr int kConfigInviteEntry = 8;
constexpr int kConfigJoinEntry = 9;
constexpr int kConfigLiveEntry = 10;
constexpr int kConfigScheduleEntry = 15;
// Indexes switchesA, whereas the entry positions above index switchesB.
constexpr int kConfigNameMayChange = 1;

// Values of accountStatus, a field separate from the resultCode that tells whether the answer
// succeeded.
constexpr int kPasswordWillExpire = 201;
constexpr int kPasswordResetByAdmin = 202;
constexpr int kPasswordRulesRaised = 203;

bool isBankEditionForAlerts()
{
    return ConfigurationManager::getInstance()->isMivoCustomized();
}
} // namespace

void HomeWidget::onSigClientConfigResult(const KorvSDK::ZkClientConfigResult& config)
{
    const bool* entries = config.ui.switchesB;
    UILogImpl("UI", 2,
              "%s error = %d, showInviteMeeting = %d, showHostMeeting = %d, showJoinMeeting = %d, "
              "showScheduleMeeting = %d, showLive = %d",
              "onSigClientConfigResult", config.resultCode, entries[kConfigInviteEntry], entries[kConfigHostEntry],
              entries[kConfigJoinEntry], entries[kConfigScheduleEntry], entries[kConfigLiveEntry]);
    // A failed answer leaves the menu and the name lock as they were.
    if (config.resultCode != 0)
        return;
    ui->ckbt_conf_sponsor->setVisible(entries[kConfigInviteEntry]);
    ui->ckbt_conf_join->setVisible(entries[kConfigJoinEntry]);
    ui->ckbt_conf_me->setVisible(entries[kConfigScheduleEntry]);
    // Either source alone is enough to lock the name: with nameChangeForbidden false and switch 1
    // on, the result is false || !true, so renaming stays possible.
    m_commonSettingsPage->forbidChangeName(config.nameChangeForbidden
                                           || !config.ui.switchesA[kConfigNameMayChange]);
}

void HomeWidget::onAccountStatusDidUpdated(const KorvSDK::ZkClientConfigResult& accountStatus)
{
    // Only the first answer after sign-in speaks about the password.
    disconnect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigClientConfigResult, this,
               &HomeWidget::onAccountStatusDidUpdated);
    UILogImpl("UI", 2, "%s errorCode=%d", "onAccountStatusDidUpdated", accountStatus.accountStatus);
    // The slot is already disconnected here, so a sign-in by verification code uses up its one
    // answer without an alert.
    if (KorvSdkAdaptor::getInstance()->getLoginType() == KorvSdkAdaptor::LoginTypeVerifyCode) {
        UILogImpl("UI", 2, "%s, login by captcha!", "onAccountStatusDidUpdated");
        return;
    }
    switch (accountStatus.accountStatus) {
    case kPasswordWillExpire:
        _showPasswordWillExpiredAlert();
        break;
    case kPasswordResetByAdmin:
        if (ConfigurationManager::getInstance()->getLoginType() != QLatin1String("yolm"))
            _showInitPasswdReLoginAlert();
        break;
    case kPasswordRulesRaised:
        _showNeedReLoginAlert();
        break;
    default:
        break;
    }
}

// Returns true only for a newly built dialog, which the caller must still give buttons and
// connections. On false the open alert keeps its own text and buttons, and the new texts are
// dropped; adding to it would double its buttons and handlers.
bool HomeWidget::_prepareAccountAlert(const QString& subTitle, const QString& message)
{
    if (m_accountAlert) {
        m_accountAlert->showCenter(this, false);
        return false;
    }
    auto* alert = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, this, false);
    alert->form()->titleBar->hide();
    alert->setBackgroundEnable(true);
    alert->hideCloseButton();
    alert->setSubTitle(subTitle);
    alert->setMessage(message);
    m_accountAlert = alert;
    return true;
}

void HomeWidget::_closeAccountAlert()
{
    if (m_accountAlert)
        m_accountAlert->deleteClose();
    // Cleared at once so that the next alert builds a new dialog instead of showing the one being
    // closed.
    m_accountAlert = nullptr;
}

void HomeWidget::_showPasswordWillExpiredAlert()
{
    if (isBankEditionForAlerts())
        return;
    if (ZkCache::instance()->getBool(ZkCacheKey::notShowPwdWillExpired(), false))
        return;
    if (_prepareAccountAlert(tr("密码即将到期"), tr("管理员提高了密码的安全性，您的密码即将到期，请您尽快修改密码"))) {
        m_accountAlert->addButton(tr("修改密码"), ZkDialogButton::Blue);
        m_accountAlert->addButton(tr("取消"), ZkDialogButton::White);
        m_accountAlert->addCheckBox(tr("不再提醒"), ZkDialog::CheckBoxCustom1);
        connect(m_accountAlert, &ZkDialog::sigCheckBoxChange, this, [](ZkDialog::CheckBoxType type, bool state) {
            // Saved on each toggle, not on a button click, so ticking the box and then cancelling
            // still silences this reminder. The other two alerts don't consult this key.
            if (type == ZkDialog::CheckBoxCustom1)
                ZkCache::instance()->set(state, ZkCacheKey::notShowPwdWillExpired());
        });
        connect(m_accountAlert, &ZkDialog::clickedButton, this, [this](int sign) {
            _closeAccountAlert();
            // Sign 0 is taken as the change-password button, the first one added, so the order of
            // the addButton calls matters.
            if (sign != 0)
                return;
            onSetChange();
            ui->ckbt_set->setChecked(true);
            m_commonSettingsPage->showChangePwdDialog();
        });
    }
    m_accountAlert->showCenter(this, false);
}

void HomeWidget::_showSignOutAlert(const QString& message)
{
    if (_prepareAccountAlert(tr("重新登录"), message)) {
        m_accountAlert->addButton(tr("我知道了"), ZkDialogButton::Blue);
        // The button's number is ignored: any click signs the user out, first in the SDK and then
        // in this window.
        connect(m_accountAlert, &ZkDialog::clickedButton, this, [this](int) {
            _closeAccountAlert();
            KorvSdkAdaptor::getInstance()->logout();
            onLogout();
        });
    }
    m_accountAlert->showCenter(this, false);
}

void HomeWidget::_showInitPasswdReLoginAlert()
{
    if (!isBankEditionForAlerts())
        _showSignOutAlert(tr("企业管理员重置您的密码，请重新登录"));
}

void HomeWidget::_showNeedReLoginAlert()
{
    if (!isBankEditionForAlerts())
        _showSignOutAlert(tr("管理员提高了密码的安全性，重置密码后，才能登录"));
}
