/*
 * Sends one feedback text with the logs and keeps the form locked until the answer has come. A
 * click locks the text field and starts the upload, onUplogCallback reports the result, and a
 * timer unlocks the field 2000 ms later. m_uploading ties an answer to this dialog, since the
 * adaptor's signal also reports other uploads.
 */
#include "login/FastFeedbackDialog.h"

#include "login/LoginResources.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkToast.h"

#include "ui_FastFeedbackDialog.h"

#include <QTimer>

namespace {
constexpr int kFeedbackCoolingMs = 2000;
} // namespace

FastFeedbackDialog::FastFeedbackDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , ui(new Ui::FastFeedbackDialog)
{
    LoginResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_about.qss")));
    setWindowTitle(tr("快速反馈"));
    setTitleBar(ui->widget);
    ui->bt_up->setEnabled(false);
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigUplogResult, this,
            &FastFeedbackDialog::onUplogCallback);
    ui->tx_fd_content->setFocus();
}

FastFeedbackDialog::~FastFeedbackDialog()
{
    delete ui;
}

void FastFeedbackDialog::on_tx_fd_content_textChanged()
{
    ui->bt_up->setEnabled(!ui->tx_fd_content->toPlainText().isEmpty());
}

void FastFeedbackDialog::on_bt_up_clicked()
{
    // Set before logUpload, so that a result arriving during that call is still accepted.
    m_uploading = true;
    ZkToast::instance()->show(this, tr("日志上传中"), ZkToast::Result, QString());
    const QString oneLine = ui->tx_fd_content->toPlainText().remove(QLatin1Char('\n'));
    // The text is copied above first. Clearing fires textChanged, which disables the send button,
    // so with the field locked no second upload can start.
    ui->tx_fd_content->clear();
    ui->tx_fd_content->setEnabled(false);
    KorvSdkAdaptor::getInstance()->logUpload(oneLine.toUtf8().constData());
}

void FastFeedbackDialog::onUplogCallback(bool isSuccess)
{
    // Uploads started elsewhere (the settings page) are not this dialog's.
    if (!m_uploading)
        return;
    m_uploading = false;
    ZkToast::instance()->show(this, isSuccess ? tr("上传成功") : tr("上传失败"), ZkToast::Info, QString());
    // With the dialog as context object, the timer's lambda does not run once the dialog is
    // destroyed.
    QTimer::singleShot(kFeedbackCoolingMs, this, [this] { ui->tx_fd_content->setEnabled(true); });
}
