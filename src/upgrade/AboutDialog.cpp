/*
 * Shows the version, company line and logo, and lets the user start a version check, read the
 * licence or copy the store address. The dialog runs no check itself: a press on the button emits
 * sigUpButtonClicked, and state and percentage come back through onUpgradeStateChange and
 * onDownloadPercent, which change the button and the status label. Texts that don't come from the
 * form are filled in the constructor and again after a language change. The logo and the button
 * width are worked out at each show.
 */
#include "upgrade/AboutDialog.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkAboutTexts.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "ui/widgets/ZkTextBrowser.h"
#include "upgrade/ZkUpgradeResources.h"
#include "ui_AboutDialog.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>

namespace {
const char kAboutStyleSheet[] = ":/stylesheet/style_about.qss";
const char kLicenceFile[] = ":/res/LICENSE.LGPLv3.txt";
const char kQtLogo[] = ":/res/qt/Qt_3x.png";
const char kLocalLogo[] = "login_logo.png";
const char kAgreementHost[] = "https://cdn.kestro.com";
const char kServiceAgreementPath[] = "/agreement/kestro-agreement.html";
const char kPrivacyAgreementPath[] = "/agreement/privacy-agreement.html";
const char kStoreHome[] = "http://mdm.mivolane.com/store/home";
// The check origin of a check asked for in this dialog.
constexpr int kCheckFromAbout = 1;
// The only state with a look of its own: a check is running.
constexpr int kStateChecking = 1;
constexpr int kUpButtonPadding = 50;

QString anchor(const char* path, const QString& text)
{
    // The three-argument arg() substitutes in one pass, so a percent sign inside the path or the
    // text is not taken for a placeholder.
    return QStringLiteral("<a style='text-decoration:none;' href='%1%2'>%3</a>")
        .arg(QLatin1String(kAgreementHost), QLatin1String(path), text);
}
} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::AboutDialog)
{
    // The resources have to be registered before the ":/" paths of the style sheet are read.
    ZkUpgradeResources::ensureLoaded();
    m_ui->setupUi(this);

    setStyleSheet(readStyleSheet(QString::fromLatin1(kAboutStyleSheet)));
    setWindowTitle(tr("关于"));
    setTitleBar(m_ui->widget);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QDialog::close);

    _setAgreementLinks();
    m_ui->lb_up->hide();

    QPalette palette = m_ui->line->palette();
    palette.setBrush(QPalette::All, QPalette::Dark, QBrush(QColor(235, 235, 235)));
    m_ui->line->setPalette(palette);

    m_ui->label_about->installEventFilter(this);

    // The agreement row keeps its place but shows nothing in any edition.
    m_ui->link_server->hide();
    m_ui->link_private->hide();
    m_ui->label_6->hide();
    m_ui->widget_copy->hide();

    initAbout();

    // This slot needs an explicit connection. The on_bt_... slots follow Qt's naming scheme and
    // are connected by setupUi, so connecting them here too would run them twice per click.
    connect(m_ui->bt_up, &QPushButton::clicked, this, &AboutDialog::onUpButtonClicked);
    m_ui->bt_rightArrow->setFocusPolicy(Qt::ClickFocus);
}

AboutDialog::~AboutDialog()
{
    delete m_ui;
}

QUrl AboutDialog::storePageUrl()
{
    return QUrl(QString::fromLatin1(kStoreHome));
}

void AboutDialog::showQMBOpenBrowser(bool show)
{
    m_ui->widget_copy->setVisible(show);
}

void AboutDialog::initAbout()
{
    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    m_ui->label_company->setText(ZkAboutTexts::companyNotice());
    m_ui->label_ver->setText(tr("版本号: ") + profile->getCommonConfig()->version);
    if (ConfigurationManager::isYolmLogin())
        m_ui->label_company->hide();
}

void AboutDialog::setCheck()
{
    m_ui->bt_up->setEnabled(false);
    // Changes the text without showing the label. The label is hidden from the constructor on and
    // appears once the button in this dialog is pressed.
    m_ui->lb_up->setText(tr("检测升级中"));
}

void AboutDialog::setNormal()
{
    m_ui->bt_up->setEnabled(true);
    m_ui->lb_up->hide();
}

void AboutDialog::setDownloading()
{
    m_ui->bt_up->setEnabled(false);
    m_ui->lb_up->setText(tr("下载中: "));
}

void AboutDialog::setUpgrading()
{
    m_ui->bt_up->setEnabled(false);
    m_ui->lb_up->setText(tr("安装中"));
}

void AboutDialog::setPrivateConfHide()
{
    m_ui->widget_3->hide();
}

void AboutDialog::onUpgradeStateChange(int type)
{
    if (type == kStateChecking)
        setCheck();
    else
        setNormal();
}

void AboutDialog::onDownloadPercent(int percent)
{
    // The cast turns a negative value into a very large one, so one comparison catches both ends:
    // -1 and 101 are shown as 0, while 100 stays 100.
    const unsigned int value = static_cast<unsigned int>(percent) > 100u ? 0u : static_cast<unsigned int>(percent);
    m_ui->lb_up->setText(tr("下载中: ") + QString::number(value) + QLatin1Char('%'));
}

void AboutDialog::onUpButtonClicked()
{
    UILogImpl("UI", 2, "Upgrade: %s", "onUpButtonClicked");
    // Directly connected listeners run inside this emit and may already set the status text; the
    // label is shown afterwards with that text.
    emit sigUpButtonClicked(kCheckFromAbout);
    m_ui->bt_up->setEnabled(false);
    m_ui->lb_up->show();
}

void AboutDialog::on_bt_rightArrow_clicked()
{
    _openLicence();
}

void AboutDialog::on_bt_copy_clicked()
{
    QGuiApplication::clipboard()->setText(storePageUrl().toString());
    ZkToast::instance()->show(this, tr("链接已复制，请前往浏览器打开"), ZkToast::Info, QString());
    m_ui->widget_copy->hide();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->label_about) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Returning true consumes the left press; other events of the label return false below
            // and reach it as usual.
            _openLicence();
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);

    // Read at each show, so a logo address cached since the last time takes effect. Without one
    // the local picture is used, in its own size.
    const QString logoUrl = ZkCache::instance()->getString(ZkCacheKey::logoUrl());
    if (!logoUrl.isEmpty()) {
        m_ui->label_pic->setFixedSize(90, 28);
        m_ui->label_pic->setUrl(logoUrl, false, false);
    } else {
        m_ui->label_pic->setFixedSize(140, 29);
        m_ui->label_pic->setUrl(ZkConfig::resPath() + QLatin1String(kLocalLogo), true, false);
    }

    const QFontMetrics metrics(m_ui->bt_up->font());
    // A text 60 pixels wide gives a button of 110, so the width follows the current language.
    m_ui->bt_up->setFixedWidth(metrics.boundingRect(m_ui->bt_up->text()).width() + kUpButtonPadding);

    m_ui->qt_icon->setFixedSize(24, 18);
    m_ui->qt_icon->setUrl(QString::fromLatin1(kQtLogo), true, false);
}

void AboutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back, so the version, company and agreement texts must be
        // filled in after it.
        m_ui->retranslateUi(this);
        initAbout();
        _setAgreementLinks();
    }
    QWidget::changeEvent(event);
}

void AboutDialog::_setAgreementLinks()
{
    m_ui->link_server->setOpenExternalLinks(true);
    m_ui->link_server->setText(anchor(kServiceAgreementPath, tr("《服务协议》")));
    m_ui->link_server->setLineWidth(0);
    m_ui->link_private->setOpenExternalLinks(true);
    m_ui->link_private->setText(anchor(kPrivacyAgreementPath, tr("《隐私政策》")));
}

void AboutDialog::_openLicence()
{
    // The viewer has no parent, so it is a window of its own and is not destroyed along with this
    // dialog.
    m_licenceViewer = new ZkTextBrowser(nullptr);
    m_licenceViewer->loadFile(QString::fromLatin1(kLicenceFile));
    m_licenceViewer->resize(420, 480);
    m_licenceViewer->show();
}
