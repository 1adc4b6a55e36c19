/*
 * Shows a short notice with a single OK button, which accepts the dialog; the text is kept in the
 * label alone, so setting and reading it both go straight there.
 */
#include "upgrade/QuitHintDialog.h"

#include "upgrade/ZkUpgradeLook.h"
#include "upgrade/ZkUpgradeResources.h"
#include "ui_QuitHintDialog.h"


namespace {
const char kQuitHintStyleSheet[] = ":/stylesheet/style_RePassword.qss";
} // namespace

QuitHintDialog::QuitHintDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::QuitHintDialog)
{
    // Comes first because the form and the style sheet below may draw on the ":/" resources.
    ZkUpgradeResources::ensureLoaded();
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kQuitHintStyleSheet)));
    setWindowTitle(tr("确认"));
    ZkUpgradeLook::addCardShadow(this, m_ui->trueWidget, "#444444", 5);
    connect(m_ui->bt_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QuitHintDialog::~QuitHintDialog()
{
    delete m_ui;
}

void QuitHintDialog::setContentText(const QString& text)
{
    m_ui->lb_text->setText(text);
}

QString QuitHintDialog::contentText() const
{
    return m_ui->lb_text->text();
}
