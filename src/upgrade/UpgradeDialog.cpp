/*
 * Shows the phases of an upgrade in one prompt and turns its clicks into signals.
 * setCustomDialogStyle stores the phase, sets the widgets and wires the OK button; a later click
 * sends the stored phase to whoever listens, while status and percentage come in through plain
 * setters. Two things are shared with other objects: login_upgrade_manager decides whether the
 * user may postpone, and postponing is noted in DialogContext.
 */
#include "upgrade/UpgradeDialog.h"

#include "app/UILog.h"
#include "app/ZkTools.h"
#include "upgrade/DialogContext.h"
#include "upgrade/ZkUpgradeLook.h"
#include "upgrade/ZkUpgradeResources.h"
#include "upgrade/login_upgrade_manager.h"
#include "ui_UpgradeDialog.h"

#include <QFontMetrics>

namespace {
const char kUpgradeStyleSheet[] = ":/stylesheet/style_upgrade.qss";
} // namespace

UpgradeDialog::UpgradeDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::UpgradeDialog)
{
    ZkUpgradeResources::ensureLoaded();
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kUpgradeStyleSheet)));
    ZkUpgradeLook::addCardShadow(this, m_ui->trueWidget, "#4D000000", 20);

    connect(m_ui->bt_cancel, &QPushButton::clicked, this, &UpgradeDialog::laterAction);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &UpgradeDialog::closeUpgrade);
    // Gives the OK button its first action, so the dialog is usable before any caller has chosen a
    // phase.
    setCustomDialogStyle(UpgradeDialogTypeNewVersion, QString());
}

UpgradeDialog::~UpgradeDialog()
{
    delete m_ui;
}

// Sets a common base first and lets each case state only its differences, so that nothing hidden
// by an earlier phase stays hidden. After a download, for example, btWidget comes back and the
// progress bar starts again at 0.
void UpgradeDialog::setCustomDialogStyle(UpgradeDialogType type, QString version)
{
    dialogType = type;
    m_ui->dlWidget->hide();
    m_ui->btWidget->show();
    m_ui->downloadProgressBar->setValue(0);
    // Safe form: the version text comes from the service; read as markup it
    // could put links and pictures into the prompt.
    m_ui->lb_version->setTextFormat(Qt::PlainText);
    m_ui->lb_version->setText(tr("版本号：") + version);
    m_ui->bt_cancel->show();

    // Exactly one action follows the OK button: the current type's.
    disconnect(m_okAction);
    switch (type) {
    case UpgradeDialogTypeLatest:
        m_ui->lb_title->setText(tr("您的应用已是新版本"));
        m_ui->bt_ok->setText(tr("知道了"));
        m_okAction = connect(m_ui->bt_ok, &QPushButton::clicked, this, &QDialog::reject);
        m_ui->bt_cancel->hide();
        break;
    case UpgradeDialogTypeNewVersion:
        m_ui->lb_title->setText(tr("检测到新版本"));
        m_ui->bt_ok->setText(tr("立即更新"));
        m_ui->bt_cancel->setText(tr("稍后提示"));
        m_okAction = connect(m_ui->bt_ok, &QPushButton::clicked, this, &UpgradeDialog::onUpgradeClickAction);
        break;
    case UpgradeDialogTypeForce:
        m_ui->lb_title->setText(tr("您当前版本过低，请安装新版本"));
        m_ui->bt_ok->setText(tr("立即更新"));
        m_okAction = connect(m_ui->bt_ok, &QPushButton::clicked, this, &UpgradeDialog::onUpgradeClickAction);
        break;
    // No OK action is connected here, since the buttons are hidden along with btWidget.
    case UpgradeDialogTypeDownLoading:
        m_ui->lb_title->setText(tr("下载中..."));
        m_ui->btWidget->hide();
        m_ui->dlWidget->show();
        m_ui->dlWidget->resize(380, 56);
        m_ui->downloadProgressBar->resize(340, 24);
        break;
    // OK sends the same signal as in the offer, but with the type DownLoaded, by which the
    // receiver can tell the two clicks apart.
    case UpgradeDialogTypeDownLoaded:
        m_ui->lb_title->setText(tr("下载完成"));
        m_ui->bt_ok->setText(tr("确定"));
        m_okAction = connect(m_ui->bt_ok, &QPushButton::clicked, this, &UpgradeDialog::onUpgradeClickAction);
        m_ui->bt_cancel->hide();
        break;
    case UpgradeDialogTypeDownLoadFailed:
        m_ui->lb_title->setText(tr("下载失败"));
        m_ui->bt_ok->setText(tr("确定"));
        m_okAction = connect(m_ui->bt_ok, &QPushButton::clicked, this, &QDialog::close);
        m_ui->bt_cancel->setText(tr("重试"));
        m_ui->bt_cancel->hide();
        m_ui->lb_version->setText(tr("版本号：") + version);
        break;
    case UpgradeDialogTypeInstallFailed:
        break;
    }
    // Must stay after the switch: the base above shows the cancel button again, and a forced
    // upgrade has to override that for every type.
    if (login_upgrade_manager::getInstance()->isForceUpgrade())
        m_ui->bt_cancel->hide();
}

void UpgradeDialog::setContent(const QString& text)
{
    m_ui->lb_title->setText(text);
}

void UpgradeDialog::setStatusContent(const QString& text)
{
    ZkUpgradeLook::showStatusText(m_ui->lb_error, text);
}

void UpgradeDialog::onDownloadPercent(int value)
{
    m_ui->downloadProgressBar->setValue(value);
}

void UpgradeDialog::onUpgradeClickAction()
{
    emit sgUpgradeClick(dialogType);
}

// reject() hides the dialog and emits its signals before the flag is set, so a directly connected
// slot still sees the old value of hideUpdateDialog.
void UpgradeDialog::laterAction()
{
    UILogImpl("UI", 2, "Upgrade: %s ", "laterAction");
    reject();
    DialogContext::getInstance()->hideUpdateDialog = true;
}

void UpgradeDialog::closeUpgrade()
{
    // Copied first, because the restyling overwrites dialogType. Closed during a download, the
    // dialog is back at the new version offer while the signal still reports DownLoading. Hiding
    // the dialog is left to the receiver.
    const UpgradeDialogType shown = dialogType;
    setCustomDialogStyle(UpgradeDialogTypeNewVersion, QString());
    emit sgCloseUpgrade(shown);
}

void UpgradeDialog::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    _fitButtons();
}

void UpgradeDialog::_fitButtons()
{
    // The text and a line spacing of room, at show time only.
    for (QPushButton* button : {m_ui->bt_ok, m_ui->bt_cancel}) {
        const QFontMetrics metrics(button->font());
        // A text 56 pixels wide in a font with a line spacing of 20 gives a button fixed at 76
        // pixels.
        button->setFixedWidth(ZkTools::horizontalAdvance(metrics, button->text()) + metrics.lineSpacing());
    }
}

void UpgradeDialog::hideEvent(QHideEvent* event)
{
    Q_UNUSED(event)
    UILogImpl("UI", 2, "Upgrade: %s", "hideEvent");
}
