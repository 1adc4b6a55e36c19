/*
 * Shows a notice with a single button, whose effect depends on how the dialog was used. The
 * constructor loads the style sheet and adds the shadow; setDesc changes the text and also marks
 * the dialog as a start-up notice, which the button's handler checks.
 */
#include "meeting/features/HandupDialog.h"

#include "app/ConfigurationManager.h"
#include "app/ZkResourceManager.h"
#include "ui_HandupDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsDropShadowEffect>

HandupDialog::HandupDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), m_ui(new Ui::HandupDialog)
{
    m_ui->setupUi(this);
    centerOnResize = true;
    // The dialog's sheet lives in the meeting pack; in the other editions the
    // meeting window has loaded it already.
    if (ConfigurationManager::getInstance()->isMivoCustomized())
        ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));
    QFile styleSheet(QStringLiteral(":/stylesheet/style_handup_dialog.qss"));
    // If the sheet cannot be opened, the dialog goes on with an empty one.
    setStyleSheet(styleSheet.open(QIODevice::ReadOnly) ? tr(styleSheet.readAll().constData()) : QString());
    auto* shadow = new QGraphicsDropShadowEffect(m_ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(5);
    m_ui->trueWidget->setGraphicsEffect(shadow);
    setAttribute(Qt::WA_TranslucentBackground);
}

HandupDialog::~HandupDialog()
{
    delete m_ui;
}

// More than a text setter: the mark it leaves is never taken back, so it holds for every later
// click.
void HandupDialog::setDesc(const QString& text)
{
    m_ui->label_2->setText(text);
    _startupNotice = true;
}

void HandupDialog::on_pushButton_clicked()
{
    // Both conditions are needed to quit. In every other case the dialog is merely hidden and can
    // be shown again.
    if (ConfigurationManager::getInstance()->isMivoCustomized() && _startupNotice) {
        QCoreApplication::quit();
        return;
    }
    setVisible(false);
}
