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
    m_uploadTimer = new QTimer(this);
    m_uploadTimer->setSingleShot(true);
    m_uploadTimer->setInterval(kUploadTimeoutMs);
    connect(m_uploadTimer, &QTimer::timeout, this, [this] { onUplogCallback(false); });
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
    m_uploading = true;
    ZkToast::instance()->show(this, tr("日志上传中"), ZkToast::Result, QString());
    m_sentText = ui->tx_fd_content->toPlainText();
    const QString oneLine = QString(m_sentText).remove(QLatin1Char('\n'));
    ui->tx_fd_content->clear();
    ui->tx_fd_content->setEnabled(false);
    m_uploadTimer->start();
    KorvSdkAdaptor::getInstance()->logUpload(oneLine.toUtf8().constData());
}

void FastFeedbackDialog::onUplogCallback(bool isSuccess)
{
    // Uploads started elsewhere (the settings page) are not this dialog's.
    if (!m_uploading)
        return;
    m_uploading = false;
    m_uploadTimer->stop();
    ZkToast::instance()->show(this, isSuccess ? tr("上传成功") : tr("上传失败"), ZkToast::Info, QString());
    const QString restored = isSuccess ? QString() : m_sentText;
    m_sentText.clear();
    QTimer::singleShot(kFeedbackCoolingMs, this, [this, restored] {
        // A failed text comes back, so that it need not be typed again.
        if (!restored.isEmpty() && ui->tx_fd_content->toPlainText().isEmpty())
            ui->tx_fd_content->setPlainText(restored);
        ui->tx_fd_content->setEnabled(true);
    });
}
