/*
 * Runs the large upgrade prompt by dressing one set of widgets for the phase it is told. Whoever
 * owns the dialog calls setCustomDialogStyle for each phase and feeds the progress bar; the
 * buttons answer with signals that carry the current phase. The edition is asked for again at each
 * use and changes both the labels and what the buttons do. A final notice in the bank edition sets
 * forceQuit, after which OK and close end the application instead of signalling.
 */
#include "upgrade/upgrade_detail_dialog.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "upgrade/DialogContext.h"
#include "upgrade/ZkUpgradeLook.h"
#include "upgrade/ZkUpgradeResources.h"
#include "ui_upgrade_detail_dialog.h"

#include <QCoreApplication>

namespace {
const char kDetailStyleSheet[] = ":/stylesheet/style_detail_upgrade.qss";
constexpr int kBankButtonWidth = 90;

bool isBankEdition()
{
    return ConfigurationManager::getInstance()->isMivoCustomized();
}
} // namespace

upgrade_detail_dialog::upgrade_detail_dialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::upgrade_detail_dialog)
{
    // Has to come before the style sheet is read, since its ":/" path lies in these resources.
    ZkUpgradeResources::ensureLoaded();
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kDetailStyleSheet)));
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    ZkUpgradeLook::addCardShadow(this, m_ui->trueWidget, "#4D000000", 20);

    connect(m_ui->bt_close, &QPushButton::clicked, this, &upgrade_detail_dialog::btCloseAction);
    connect(m_ui->bt_ok, &QPushButton::clicked, this, &upgrade_detail_dialog::btOKClickAction);
    connect(m_ui->bt_later, &QPushButton::clicked, this, &upgrade_detail_dialog::btLaterClickAction);
    m_ui->dlProgressBar->setTextVisible(false);
    // Puts the widgets into a defined first state, with empty version and notes, before a caller
    // sets the real ones.
    setCustomDialogStyle(UpgradeDialogTypeNewVersion, QString(), QString(), false);
    QSizePolicy policy = m_ui->dlWidget->sizePolicy();
    // The progress area keeps its space while hidden, so the layout does not jump when the
    // download phase shows it.
    policy.setRetainSizeWhenHidden(true);
    m_ui->dlWidget->setSizePolicy(policy);
}

upgrade_detail_dialog::~upgrade_detail_dialog()
{
    // The Ui object is a plain struct outside Qt's parent tree, so it is deleted here; the widgets
    // it points to belong to the dialog.
    delete m_ui;
}

// The three layouts change together. SetFixedSize holds a widget at its size hint, and
// SetDefaultConstraint lets go again.
void upgrade_detail_dialog::_setLayoutsConstraint(QLayout::SizeConstraint constraint)
{
    m_ui->verticalLayout->setSizeConstraint(constraint);
    m_ui->verticalLayout_2->setSizeConstraint(constraint);
    m_ui->horizontalLayout_2->setSizeConstraint(constraint);
}

// Works in two steps: first undo what an earlier phase may have hidden or shrunk, then apply the
// new phase. A widget that a case hides must be shown again in the first part, or it stays hidden
// in later phases. Button texts are not reset, so the downloaded phase keeps those of the phase
// before.
void upgrade_detail_dialog::setCustomDialogStyle(UpgradeDialogType type, QString version, QString notes, bool final)
{
    m_ui->horizontalSlider->show();
    m_ui->pl_note->show();
    _setLayoutsConstraint(QLayout::SetDefaultConstraint);
    m_ui->noteSpacer->changeSize(20, 30, QSizePolicy::Preferred, QSizePolicy::Fixed);
    dialogType = type;
    m_ui->dlWidget->hide();
    m_ui->bt_later->show();
    m_ui->bt_ok->show();
    m_ui->pl_note->setPlainText(notes);
    // Safe form: the version text comes from the service; read as markup it
    // could put links and pictures into the prompt.
    m_ui->lb_version->setTextFormat(Qt::PlainText);
    m_ui->lb_version->setText(tr("版本号:") + version);
    m_ui->upgradeBtnWidget->show();

    switch (type) {
    case UpgradeDialogTypeNewVersion:
        if (!isBankEdition()) {
            m_ui->lb_title->setText(tr("新版本"));
            m_ui->bt_later->setText(tr("稍后提示"));
            m_ui->bt_ok->setText(tr("立即更新"));
        } else {
            m_ui->lb_title->setText(tr("检测到新版本，请下载更新"));
            // The only place that sets the flag. Other phases leave it as it is, so it holds until
            // the next new-version call in this edition.
            forceQuit = final;
            m_ui->bt_ok->setFixedWidth(kBankButtonWidth);
            if (final) {
                m_ui->bt_later->hide();
                m_ui->bt_ok->setText(QStringLiteral("知道了"));
            } else {
                // The buttons change meaning here: the later button ignores this upgrade and the
                // OK button is the reminder, which the click handlers below follow.
                m_ui->bt_later->setText(QStringLiteral("忽略本次升级"));
                m_ui->bt_later->setFixedWidth(kBankButtonWidth);
                m_ui->bt_ok->setText(QStringLiteral("稍后提示"));
            }
        }
        break;
    case UpgradeDialogTypeDownLoading:
        m_ui->lb_title->setText(tr("下载中..."));
        // Hides the whole button row, so OK and later cannot be pressed while the download runs.
        m_ui->upgradeBtnWidget->hide();
        m_ui->dlWidget->show();
        break;
    case UpgradeDialogTypeDownLoaded:
        m_ui->lb_title->setText(tr("下载完成"));
        break;
    case UpgradeDialogTypeDownLoadFailed:
        m_ui->lb_title->setText(tr("下载失败"));
        m_ui->bt_later->setText(tr("重试"));
        m_ui->bt_later->hide();
        m_ui->bt_ok->setText(tr("确定"));
        m_ui->horizontalSlider->hide();
        m_ui->pl_note->hide();
        // With the notes hidden, the fixed size lets the dialog shrink to what is left; the
        // default constraint would keep the empty space.
        _setLayoutsConstraint(QLayout::SetFixedSize);
        m_ui->noteSpacer->changeSize(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding);
        break;
    default:
        break;
    }
    // QSpacerItem::changeSize does not tell the layout about the new size; without invalidating,
    // the old geometry could stay in use.
    m_ui->verticalLayout_3->invalidate();
}

void upgrade_detail_dialog::setStatusContent(const QString& text)
{
    ZkUpgradeLook::showStatusText(m_ui->lb_error, text);
}

void upgrade_detail_dialog::onDownloadPercent(int value)
{
    m_ui->dlProgressBar->setValue(value);
}

// In the bank edition this button never emits the OK signal: it quits after a final notice, and
// otherwise counts as a reminder and emits the later signal.
void upgrade_detail_dialog::btOKClickAction()
{
    UILogImpl("UI", 2, "Upgrade: %s type:%d", "btOKClickAction", static_cast<int>(dialogType));
    if (!isBankEdition()) {
        emit sgOKClickAction(dialogType);
        return;
    }
    if (forceQuit) {
        QCoreApplication::quit();
        return;
    }
    DialogContext::getInstance()->hideUpdateDialog = true;
    emit sgLaterClickAction(dialogType);
}

// The bank edition records the refusal in the cache, the other editions in the shared
// DialogContext flag. The signal goes out after that, so directly connected slots already see the
// new state.
void upgrade_detail_dialog::btLaterClickAction()
{
    UILogImpl("UI", 2, "Upgrade: %s type:%d", "btLaterClickAction", static_cast<int>(dialogType));
    if (isBankEdition())
        ZkCache::instance()->set(false, ZkCacheKey::mivoUpdate());
    else
        DialogContext::getInstance()->hideUpdateDialog = true;
    emit sgLaterClickAction(dialogType);
}

// Closing a final notice quits just as its OK button does, so the notice cannot be dismissed to go
// on working.
void upgrade_detail_dialog::btCloseAction()
{
    if (forceQuit) {
        QCoreApplication::quit();
        return;
    }
    emit sgCloseClickAction(dialogType);
    // Empties the bar so that a later download does not open with the old percentage.
    m_ui->dlProgressBar->setValue(0);
}
