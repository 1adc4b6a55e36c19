/*
 * Keeps a join link in a plain-text label, the dialog's only copy of it: setLink writes it there,
 * and both the copy button and a language change read it back.
 */
#include "home/ConfJoinLinkDialog.h"

#include "ui_ConfJoinLinkDialog.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>

ConfJoinLinkDialog::ConfJoinLinkDialog(QWidget* parent)
    : ConfJoinDialogBase(parent)
    , ui(new Ui::ConfJoinLinkDialog)
{
    ui->setupUi(this);
    // The link comes from the service: shown as it is, never as markup.
    ui->lb_link->setTextFormat(Qt::PlainText);
    _applyLook(ui->trueWidget, QStringLiteral(":/stylesheet/style_confjoinlink.qss"));
    setWindowTitle(tr("入会链接邀请"));
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->bt_copy, &QPushButton::clicked, this, &ConfJoinLinkDialog::onCopyClicked);
}

ConfJoinLinkDialog::~ConfJoinLinkDialog()
{
    delete ui;
}

void ConfJoinLinkDialog::setLink(const QString& link)
{
    ui->lb_link->setText(link);
}

void ConfJoinLinkDialog::onCopyClicked()
{
    QGuiApplication::clipboard()->setText(ui->lb_link->text(), QClipboard::Clipboard);
    close();
    // Sent by a copy only; bt_close goes straight to close().
    emit sigCloseDialog();
}

void ConfJoinLinkDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi can overwrite the label with the form's own text, so the link is taken out
        // before it and put back after.
        const QString link = ui->lb_link->text();
        ui->retranslateUi(this);
        ui->lb_link->setText(link);
        setWindowTitle(tr("入会链接邀请"));
    }
    ConfJoinDialogBase::changeEvent(event);
}
