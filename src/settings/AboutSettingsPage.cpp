/*
 * Fills the about page and keeps its logo, version line and upgrade row current. The constructor
 * builds the form, asks the SDK for the customisation config and puts the upgrade row at rest. A
 * successful reply sends its logo address through the cache to the view, at once if the page is
 * visible or else on its first show. The upgrade button runs no check itself: it emits a signal,
 * and the row then follows the states given to onUpgradeStateChange. The about label and the arrow
 * button open the same licence viewer.
 */
#include "settings/AboutSettingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/ZkAboutTexts.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/ZkSettingsResources.h"
#include "ui/widgets/ZkTextBrowser.h"
#include "ui/widgets/ZkToast.h"
#include "ui_AboutSettingsPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QUrl>

namespace {
const char kAboutStyleSheet[] = ":/stylesheet/style_settings_about.qss";
const char kAboutLicence[] = ":/res/LICENSE.LGPLv3.txt";
const char kAboutQtLogo[] = ":/res/qt/Qt_3x.png";
const char kDefaultLogo[] = "/login_logo.png";
const char kServicePath[] = "/agreement/kestro-agreement.html";
const char kPrivacyPath[] = "/agreement/privacy-agreement.html";
// Added to the measured text width of the upgrade button: a 60 pixel caption gives a 110 pixel
// button.
constexpr int kButtonPadding = 50;
const QSize kCustomLogoSize(90, 28);
const QSize kViewerSize(420, 480);
} // namespace

AboutSettingsPage::AboutSettingsPage(QWidget* parent) : BasePagerWidget(parent), ui(new Ui::AboutSettingsPage)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kAboutStyleSheet)));
    _fillTexts();
    _loadDefaultLogo();
    // The agreement row is not shown in any edition.
    ui->link_server_2->hide();
    ui->label_7->hide();
    ui->link_private_2->hide();
    ui->widget_copy->hide();
    QPalette palette = ui->line->palette();
    // All three colour groups get the same grey, so the line does not change when the window loses
    // focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Dark, QColor(235, 235, 235));
    ui->line->setPalette(palette);
    ui->label_about->installEventFilter(this);
    // Qt can carry this type through a queued connection only after it has been registered.
    qRegisterMetaType<KorvSDK::ZkClientConfigResult>("ZkClientConfigResult");
    connect(ui->bt_up, &QPushButton::clicked, this, &AboutSettingsPage::onUpgradeButtonClicked);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->getClientConfig("uicustomization");
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &AboutSettingsPage::onClientConfigCallback);
    setNormal();
    // Click focus keeps the arrow out of the Tab order.
    ui->bt_rightArrow->setFocusPolicy(Qt::ClickFocus);
}

AboutSettingsPage::~AboutSettingsPage()
{
    delete ui;
}

// Sets the texts that are composed in code rather than in the form. It runs again after each
// retranslation, so everything here must be repeatable.
void AboutSettingsPage::_fillTexts()
{
    ui->label_company->setText(ZkAboutTexts::companyNotice());
    ui->label_ver->setText(tr("版本号: ") + ConfigurationManager::getInstance()->getCommonConfig()->version);
    if (ConfigurationManager::isYolmLogin())
        ui->label_company->hide();
    for (QLabel* link : {ui->link_server_2, ui->link_private_2}) {
        link->setOpenExternalLinks(true);
        link->setLineWidth(0);
    }
    ui->link_server_2->setText(ZkAboutTexts::agreementLink(QLatin1String(kServicePath), tr("《服务协议》")));
    ui->link_private_2->setText(ZkAboutTexts::agreementLink(QLatin1String(kPrivacyPath), tr("《隐私政策》")));
}

void AboutSettingsPage::_loadDefaultLogo()
{
    ui->logo_view->setUrl(ZkConfig::resPath() + QLatin1String(kDefaultLogo), true);
}

// Setting the flag here also stops showEvent from loading the cached address over a logo that is
// already on view. The query part is dropped for display, so "logo.png?v=2" is loaded as
// "logo.png", while the cache keeps the full address.
void AboutSettingsPage::_showCustomLogo(const QString& url)
{
    customLogoApplied = true;
    ui->logo_view->setFixedSize(kCustomLogoSize);
    ui->logo_view->setUrl(QUrl(url).url(QUrl::RemoveQuery));
}

void AboutSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

void AboutSettingsPage::onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result)
{
    if (result.resultCode != 0)
        return;
    configcustomLogo(QString::fromUtf8(result.ui.customLogo.c_str()));
}

// The address is cached before visibility is tested, so a reply that arrives ahead of the first
// show is picked up by showEvent. An empty address returns early and leaves the cached one as it
// was.
void AboutSettingsPage::configcustomLogo(const QString& url)
{
    if (url.isEmpty())
        return;
    ZkCache::instance()->set(url, ZkCacheKey::logoUrl());
    if (isVisible())
        _showCustomLogo(url);
}

// Disables the button before emitting, so a second click cannot ask for another check. It stays
// disabled until setNormal runs.
void AboutSettingsPage::onUpgradeButtonClicked()
{
    ui->bt_up->setEnabled(false);
    ui->lb_up->show();
    emit sigUpButtonClicked(UpgradeCheckFromSetting);
}

// Only Checking shows the busy row; every other state number brings the button back.
void AboutSettingsPage::onUpgradeStateChange(int state)
{
    if (state == ZkUpgradeState::Checking)
        setCheck();
    else
        setNormal();
}

void AboutSettingsPage::onDownloadPercent(int percent)
{
    // Download progress shows in the upgrade dialogs, not on this page.
    Q_UNUSED(percent)
}

void AboutSettingsPage::setCheck()
{
    ui->bt_up->setEnabled(false);
    ui->lb_up->setText(tr("检查升级中"));
    ui->lb_up->show();
}

void AboutSettingsPage::setNormal()
{
    ui->bt_up->setEnabled(true);
    ui->lb_up->hide();
}

void AboutSettingsPage::onShowManualCopyUrl()
{
    ui->widget_copy->show();
}

// Connected by its name through setupUi, as is on_bt_rightArrow_clicked. Renaming the slot or the
// button breaks the link without a compile error.
void AboutSettingsPage::on_bt_copy_clicked()
{
    QGuiApplication::clipboard()->setText(ZkAboutTexts::storeAddress());
    ZkToast::instance()->show(this, tr("链接已复制，请前往浏览器打开"));
    ui->widget_copy->hide();
}

void AboutSettingsPage::on_bt_rightArrow_clicked()
{
    licenceViewer_ = new ZkTextBrowser(this);
    licenceViewer_->loadFile(QString::fromLatin1(kAboutLicence));
    licenceViewer_->resize(kViewerSize);
    // The page corner is taken in screen coordinates to centre the viewer over the page. With a
    // page 800 wide the viewer starts (800 - 420) / 2 = 190 pixels from the left edge; a page
    // narrower than the viewer gives a negative offset and stays centred.
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    licenceViewer_->move(corner.x() + (width() - licenceViewer_->width()) / 2,
                         corner.y() + (height() - licenceViewer_->height()) / 2);
    licenceViewer_->show();
}

// A left press on the about label acts as the arrow button and is consumed. Other events of the
// label pass through to it.
bool AboutSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->label_about) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            on_bt_rightArrow_clicked();
            return true;
        }
        return false;
    }
    return BasePagerWidget::eventFilter(watched, event);
}

void AboutSettingsPage::showEvent(QShowEvent* event)
{
    // The cached logo is read on the first show only; later addresses come through
    // configcustomLogo. The flag is set even when nothing is stored.
    if (!customLogoApplied) {
        customLogoApplied = true;
        const QString stored = ZkCache::instance()->getString(ZkCacheKey::logoUrl());
        if (!stored.isEmpty())
            _showCustomLogo(stored);
    }
    // Measured on each show because the caption's width depends on the font and the language.
    const QFontMetrics metrics(ui->bt_up->font());
    ui->bt_up->setFixedWidth(metrics.boundingRect(ui->bt_up->text()).width() + kButtonPadding);
    ui->qt_icon->setFixedSize(24, 18);
    ui->qt_icon->setUrl(QString::fromLatin1(kAboutQtLogo), true);
    BasePagerWidget::showEvent(event);
}

void AboutSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This resets the captions to the form's own strings, so the version and link texts have
        // to be filled in again after it.
        ui->retranslateUi(this);
        _fillTexts();
        _loadDefaultLogo();
    }
    QWidget::changeEvent(event);
}
