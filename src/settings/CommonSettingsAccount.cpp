// The general page's account actions: display name, e-mail and logout.
#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkSystemInfo.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/CommonSettingsPage.h"
#include "settings/ZkNameCharacterRule.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "ui_CommonSettingsPage.h"

#include <QApplication>
#include <QTimer>

namespace {
constexpr int kNameLockMs = 3000;
constexpr int kSymbolHintMs = 3000;
constexpr int kMinimumNameLength = 2;
constexpr int kNameRefused = 3069;
constexpr int kEmailTaken = 600001;
constexpr int kEmailNoticeHeight = 176;
constexpr int kEmailNoticeHeightEnglish = 196;
} // namespace

void CommonSettingsPage::refreshName()
{
    ui->et_name->setText(KorvSdkAdaptor::getInstance()->getUserName());
}

void CommonSettingsPage::showLabelFinished()
{
    ui->lb_symbol->setText(tr("不支持输入表情和特殊符号"));
    ui->lb_symbol->show();
}

void CommonSettingsPage::slotHideFinishedLabel()
{
    ui->lb_symbol->clear();
    ui->lb_symbol->hide();
}

// Connected to textEdited, which setText does not emit, so the corrections made here do not start
// this slot again.
void CommonSettingsPage::onNametextEdited(const QString& nameStr)
{
    if (nameStr.isEmpty())
        return;
    QString typed = nameStr;
    // Spaces at either end go at once: a pasted "Li Wei " becomes "Li Wei", while the space in the
    // middle stays.
    if (typed.startsWith(QLatin1Char(' ')) || typed.endsWith(QLatin1Char(' '))) {
        typed = typed.trimmed();
        ui->et_name->setText(typed);
    }
    // The trimmed text is what gets compared, so losing outer spaces alone does not bring up the
    // symbol hint.
    const QString kept = ZkNameCharacterRule::filter(typed, enterpriseNameCharacters, defaultNameCharacters);
    if (kept != typed) {
        ui->et_name->setText(kept);
        showLabelFinished();
        QTimer::singleShot(kSymbolHintMs, this, &CommonSettingsPage::slotHideFinishedLabel);
    }
}

void CommonSettingsPage::onNameEditingFinished()
{
    pendingProfileField = 0;
    const QString name = ui->et_name->text();
    // An empty field or a single letter is never sent; the name held by the adaptor goes back into
    // the field instead.
    if (name.size() < kMinimumNameLength) {
        refreshName();
        return;
    }
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // The adaptor takes the new name before the service has answered. confirmedName is left alone
    // here, so that onUpdateProfileResult has a name to put back after kNameRefused.
    sdk->setUserName(name);
    sdk->updateProfile(KorvSDK::ZkUserProfileType(0), name.toUtf8().constData());
}

// Success is sorted by pendingProfileField, which the sending slots set, and not by the type in
// the result. Failures end in a toast; apart from a taken e-mail without a message, they go on to
// _nameRefused.
void CommonSettingsPage::onUpdateProfileResult(const KorvSDK::ZkUpdateProfileResult& result)
{
    if (result.profileType == 2)
        return;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    QString message = QString::fromUtf8(result.message.c_str());
    if (result.resultCode == 0) {
        if (pendingProfileField == 0) {
            sdk->setUserName(ui->et_name->text());
        } else if (pendingProfileField == 1) {
            sdk->signedInAccount().email = ui->et_email->text();
            refreshEmailStatus();
            _showEmailNotice();
        }
        return;
    }
    if (result.resultCode == kEmailTaken && message.isEmpty()) {
        ZkToast::instance()->show(this, tr("邮箱已存在，请重新输入"));
        return;
    }
    if (result.resultCode == kNameRefused && message.isEmpty()) {
        message = tr("无法使用该名称，请重新输入");
        // Has to come before _nameRefused, whose first step copies the adaptor's name into the
        // field.
        sdk->setUserName(confirmedName);
    }
    _nameRefused(message);
}

void CommonSettingsPage::_nameRefused(const QString& message)
{
    refreshName();
    ZkToast::instance()->showCustomToast(message, this, ZkToast::Top, QStringLiteral("rgb(57,57,70,0.8)"),
                                         QStringLiteral("white"), false,
                                         QStringLiteral(":/res/login/proxy_socks5_test_error.png"));
    // The timer is single-shot and ends in onChangeNameTimeout, which enables the field again.
    // Another refusal before then restarts the full 3000 ms.
    nameChangeTimer->start(kNameLockMs);
    ui->et_name->setEnabled(false);
    confirmedName = KorvSdkAdaptor::getInstance()->getUserName();
}

void CommonSettingsPage::onChangeNameTimeout()
{
    ui->lb_name_error->hide();
    ui->et_name->setEnabled(true);
}

// The result itself is not read. Its arrival is the moment at which the adaptor's current name is
// copied to confirmedName and the sound switch is read from the cache again.
void CommonSettingsPage::onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result)
{
    Q_UNUSED(result)
    confirmedName = KorvSdkAdaptor::getInstance()->getUserName();
    refreshShareCaptureAudio();
}

void CommonSettingsPage::onUserServerConfigRecvdata(QString response)
{
    // Used from the next edit on; text already in the field is not filtered again when the
    // characters arrive.
    enterpriseNameCharacters = response;
}

void CommonSettingsPage::onDefaultServerConfigRecvdata(QString response)
{
    defaultNameCharacters = response;
}

void CommonSettingsPage::refreshEmailStatus()
{
    const KorvSdkSignedInAccount& account = KorvSdkAdaptor::getInstance()->signedInAccount();
    // Without an address the method returns early and leaves et_email as it is. With one,
    // emailVerified picks both texts: false gives the unverified title and a button that offers to
    // verify.
    if (account.email.isEmpty()) {
        ui->tv_title_email->setText(tr("邮箱（未设置）"));
        ui->bt_change_email->setText(tr("设置"));
        return;
    }
    ui->et_email->setText(account.email);
    ui->tv_title_email->setText(account.emailVerified ? tr("邮箱（已验证）") : tr("邮箱（未验证）"));
    ui->bt_change_email->setText(account.emailVerified ? tr("修改") : tr("验证"));
}

void CommonSettingsPage::onValidateMailSuccess()
{
    // The flag is set first because refreshEmailStatus reads it back from the same account record.
    KorvSdkAdaptor::getInstance()->signedInAccount().emailVerified = true;
    refreshEmailStatus();
}

void CommonSettingsPage::onEmailClicked()
{
    const QString email = ui->et_email->text();
    if (!ZkTools::isValidEmail(email)) {
        ZkToast::instance()->show(this, tr("邮箱格式有误"));
        return;
    }
    // Set before the request goes out, so that its answer is handled as an e-mail change and not
    // as a name change.
    pendingProfileField = 1;
    KorvSdkAdaptor::getInstance()->updateProfile(KorvSDK::ZkUserProfileType(1), email.toUtf8().constData());
}

void CommonSettingsPage::_showEmailNotice()
{
    // At most one notice is kept. The QPointer turns null once its dialog is destroyed, and
    // deleting null does nothing.
    delete emailNoticeDialog;
    emailNoticeDialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    emailNoticeDialog->setWindowTitle(tr("提示"));
    emailNoticeDialog->setTitle(tr("验证邮箱"));
    emailNoticeDialog->setMessage(
        tr("邮箱已修改成功，验证邮件已发送至您的邮箱，请查收。点击邮件中的“激活”按钮，完成邮箱验证。"));
    emailNoticeDialog->addButton(tr("确定"), ZkDialogButton::Blue);
    connect(emailNoticeDialog, &ZkDialog::clickedButton, emailNoticeDialog, &QWidget::close);
    const bool english = ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US");
    emailNoticeDialog->setFixedHeight(english ? kEmailNoticeHeightEnglish : kEmailNoticeHeight);
    emailNoticeDialog->showCenter(this, true);
}

void CommonSettingsPage::onLogoutClicked()
{
    auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    dialog->setObjectName(QStringLiteral("LogoutConfirmDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setSubTitle(tr("退出登录"));
    dialog->setMessage(tr("您确定要退出登录吗？"));
    dialog->addButton(tr("取消"), ZkDialogButton::White);
    dialog->addButton(tr("确定"), ZkDialogButton::Blue);
    // Only sign 1 goes on to the logout; any other value just closes the dialog. With the page as
    // context object, the connection ends when the page is destroyed.
    connect(dialog, &ZkDialog::clickedButton, this, [this, dialog](int sign) {
        // WA_DeleteOnClose deletes through deleteLater, so the dialog is not destroyed in the
        // middle of its own signal.
        dialog->close();
        if (sign != 1)
            return;
        UILogImpl("UI", 2, "Logout: %s", "operator()");
        // This edition leaves the whole application, in line with the button text set in
        // _applyEditionRules; neither the logout calls nor sigLogout below are reached.
        if (ConfigurationManager::getInstance()->isMivoCustomized()) {
            ZkApplicationObserver::instance()->quit();
            return;
        }
        // sigLogout is emitted after the three adaptor calls, so its receivers run when those have
        // been made.
        KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
        sdk->logout();
        sdk->clearCallHestoryList();
        sdk->reUserInfo();
        emit sigLogout();
    });
    // A modal loop misbehaves on the Phytium desktops of Kylin V10.
    const bool modal = !(ZkSystemInfo::isFTCpu() && ZkSystemInfo::systemOS() == 0);
    dialog->showCenter(QApplication::activeWindow(), modal);
}
