/*
 * Sends the user's typed comments to the SDK adaptor as a log upload, reports the outcome in a
 * toast, and offers a call to the after-sales video service. A click on the button sets
 * isUploading and locks the text box; the adaptor's result signal then reaches onUplogCallback,
 * which clears the flag and unlocks the box after a pause. The video call first asks in a dialog
 * and then leaves the page as sigMeetingStart.
 */
#include "settings/FeedbackSettingsPage.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/ZkSettingsResources.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "ui_FeedbackSettingsPage.h"

#include <QTimer>

namespace {
const char kFeedbackStyleSheet[] = ":/stylesheet/style_settings_feedback.qss";
const char kFeedbackWebsite[] = "https://www.mivolane.com";
constexpr int kFeedbackCoolDownMs = 2000;
} // namespace

FeedbackSettingsPage::FeedbackSettingsPage(QWidget* parent)
    : BasePagerWidget(parent), ui(new Ui::FeedbackSettingsPage)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kFeedbackStyleSheet)));
    ui->pushButton->setEnabled(false);
    reloadAllText();
    ui->label_3->setOpenExternalLinks(true);
    // The href in this label only makes the text clickable: the click arrives here as
    // linkActivated and opens the call dialog. label_3 above has external links switched on
    // instead, so its address goes to the browser.
    connect(ui->videoservice_label, &QLabel::linkActivated, this, [this](const QString&) { showCallDialog(); });
    ui->serviceView->hide();
    ui->videoservice_label->setVisible(ZkCache::instance()->getBool(ZkCacheKey::uiconfigFeedback288(), true));

    connect(ui->textEdit, &QTextEdit::textChanged, this, &FeedbackSettingsPage::onFeedBackTextChanged);
    connect(ui->pushButton, &QPushButton::clicked, this, &FeedbackSettingsPage::onUplogClicked);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigUplogResult, this, &FeedbackSettingsPage::onUplogCallback);
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &FeedbackSettingsPage::onRefreshFeatures);
}

FeedbackSettingsPage::~FeedbackSettingsPage()
{
    delete ui;
}

void FeedbackSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

void FeedbackSettingsPage::reloadAllText()
{
    const QString account = ZkConfig::afterSaleCustomerService();
    ui->videoservice_label->setText(
        tr("视频客服：<a style='text-decoration: underline; color: #3876FF;' href='https://www.mivolane.com'>%1</a>"
           "(青禾号)")
            .arg(account));
    ui->label_3->setText(tr("官网网站：<a style='text-decoration: underline; color: #3876FF;'; href='%1'>%1</a>")
                             .arg(QString::fromLatin1(kFeedbackWebsite)));
}

void FeedbackSettingsPage::onFeedBackTextChanged()
{
    // Only a text of zero characters counts as empty; a single space already enables the button.
    ui->pushButton->setEnabled(!ui->textEdit->toPlainText().isEmpty());
}

void FeedbackSettingsPage::onUplogClicked()
{
    UILogImpl("UI", 3, "%s Enter", "onUplogClicked");
    isUploading = true;
    ZkToast::instance()->show(this, tr("日志上传中"), ZkToast::Result, QString());
    QString text = ui->textEdit->toPlainText();
    // Line breaks are dropped without a space in their place, so "a", newline, "b" is sent as
    // "ab".
    text.remove(QLatin1Char('\n'));
    ui->textEdit->clear();
    ui->textEdit->setEnabled(false);
    // The UTF-8 bytes are a temporary that lives until this statement ends, so the pointer must
    // not be used after logUpload returns.
    KorvSdkAdaptor::getInstance()->logUpload(text.toUtf8().constData());
}

void FeedbackSettingsPage::onUplogCallback(bool isSuccess)
{
    // A result that arrives while this page waits for none is ignored, so it shows no toast here.
    if (!isUploading)
        return;
    isUploading = false;
    ZkToast::instance()->show(this, isSuccess ? tr("上传成功") : tr("上传失败"), ZkToast::Info, QString());
    // The box opens again two seconds after success and failure alike. With the page as context
    // object, the timer does nothing once the page is destroyed.
    QTimer::singleShot(kFeedbackCoolDownMs, Qt::CoarseTimer, this, [this] { ui->textEdit->setEnabled(true); });
}

void FeedbackSettingsPage::onRefreshFeatures()
{
    ui->serviceView->hide();
    ui->videoservice_label->setVisible(ZkCache::instance()->getBool(ZkCacheKey::uiconfigFeedback288(), true));
}

void FeedbackSettingsPage::showCallDialog()
{
    ZkDialog* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    dialog->setTitle(tr("视频客服"));
    dialog->setSubTitle(tr("呼叫视频客服") + ZkConfig::afterSaleCustomerService() + QStringLiteral("？"));
    dialog->addButton(tr("取消"), ZkDialogButton::White);
    dialog->addButton(tr("确定"), ZkDialogButton::Blue);
    connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
        // The buttons count from 0 in the order they were added, so 1 is the confirming one.
        if (sign != 1)
            return;
        // Stored before the signal goes out, so a directly connected receiver already finds it
        // when it starts the call.
        ZkCache::instance()->set(true, ZkCacheKey::useMicCameraMuteDefault());
        emit sigMeetingStart(ZkConfig::afterSaleCustomerService());
    });
    dialog->showCenter(nullptr, true);
    // The dialog has closed itself; nothing else holds it.
    dialog->deleteLater();
}

void FeedbackSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Must follow retranslateUi, which sets the form's own texts again, while these two labels
        // need the account and the address filled in.
        reloadAllText();
    }
    QWidget::changeEvent(event);
}
