/*
 * Drives the warning strip repeated on four pages of the home window, which either announces an
 * upgrade or says the server can't be reached. Network changes choose the strip's face, while
 * upgrade checks, download states and network changes decide whether it is visible. Face and
 * visibility are set separately, so a slot that just shows the strip leaves the face as it was
 * last set. The remaining slots pass upgrade events to the about page or open the manager page.
 */
#include "home/HomeWidget.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "settings/AboutSettingsPage.h"
#include "settings/ManagerSettingPage.h"
#include "ui/framework/ZkWindowNavigator.h"

#include "ui_HomeWidget.h"

namespace {
constexpr int kBannerRowHeight = 30;
// Alpha 0.0 keeps the text button's own background clear, so the tint of the strip behind it shows
// through.
const char kUpgradeTextStyle[] = "background-color: rgba(206,226,255,0.0); color: #3876FF;";
const char kOfflineTextStyle[] = "background-color: rgba(255, 99, 99, 0.0); color: #F94B4B;";
const char kUpgradeStripStyle[] = "background-color: rgba(206,226,255,0.37);";
const char kOfflineStripStyle[] = "background-color: rgba(255, 99, 99, 0.13);";
const char kBannerIconStyle[] = "QPushButton{border:none;background:transparent;}";
const char kUpgradeIcon[] = ":/res/meeting/version_tip.png";
const char kOfflineIcon[] = ":/res/login/proxy_socks5_test_error.png";
} // namespace

// The three lists name the widgets of the same four pages in the same order. Callers loop over a
// whole list, which keeps the pages alike whichever one is in front.
QList<QWidget*> HomeWidget::_bannerRows() const
{
    return {ui->warningWidgetP1, ui->warningWidgetP2, ui->warningWidgetP3, ui->warningWidgetP4};
}

QList<QPushButton*> HomeWidget::_bannerTexts() const
{
    return {ui->bt_p1_warning, ui->bt_p2_warning, ui->bt_p3_warning, ui->bt_p4_warning};
}

QList<QPushButton*> HomeWidget::_bannerIcons() const
{
    return {ui->bt_version_tip1, ui->bt_version_tip2, ui->bt_version_tip3, ui->bt_version_tip4};
}

// Meant to run once: the text buttons are connected without a uniqueness guard, so a second call
// would make one click run the slot twice.
void HomeWidget::_initBanners()
{
    for (QPushButton* text : _bannerTexts())
        connect(text, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog);
    _connectBannerIcons();
    showHideWarning(false);
}

void HomeWidget::_connectBannerIcons()
{
    // UniqueConnection: however often the connection comes back, one click opens one dialog.
    for (QPushButton* icon : _bannerIcons())
        connect(icon, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog, Qt::UniqueConnection);
}

// Changes looks and clickability but not visibility; onNetworkStateChanged follows it with
// showHideWarning.
void HomeWidget::_setBannerFace(bool upgrade)
{
    for (QPushButton* text : _bannerTexts()) {
        // Disabling the text button is enough to stop its clicks while offline. The icon buttons
        // stay enabled, so onNetworkStateChanged disconnects them instead.
        text->setEnabled(upgrade);
        text->setText(upgrade ? tr("发现新版本，立即更新！") : tr("无法连接服务器，请检查网络设置"));
        text->setStyleSheet(QLatin1String(upgrade ? kUpgradeTextStyle : kOfflineTextStyle));
    }
    for (QPushButton* icon : _bannerIcons()) {
        icon->setIcon(QIcon(QLatin1String(upgrade ? kUpgradeIcon : kOfflineIcon)));
        icon->setStyleSheet(QLatin1String(kBannerIconStyle));
        icon->setCursor(upgrade ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    for (QWidget* strip : {ui->widget_p1_warning, ui->widget_p2_warning, ui->widget_p3_warning, ui->widget_p4_warning})
        strip->setStyleSheet(QLatin1String(upgrade ? kUpgradeStripStyle : kOfflineStripStyle));
    m_bannerShowsUpgrade = upgrade;
}

void HomeWidget::showHideWarning(bool show)
{
    UILogImpl("UI", 2, "%s show warning show: %d", "showHideWarning", show);
    for (QWidget* row : _bannerRows()) {
        row->setVisible(show);
        if (show)
            row->setFixedHeight(kBannerRowHeight);
    }
}

void HomeWidget::showDetailUpgradeDialog()
{
    ZkWindowNavigator::instance()->showUpgradeDetail();
}

// A negative result returns early and leaves a strip that is already visible alone. A forced
// upgrade is handled before the ordinary notice and never reaches the strip.
void HomeWidget::onUpgradeVersionCheckResult(bool isNeedUpgrad)
{
    ZkWindowNavigator* navigator = ZkWindowNavigator::instance();
    const bool forced = navigator->isUpgradeForced();
    UILogImpl("UI", 2, "Upgrade: %s needUpgrade:%d isForceUpgrade:%d", "onUpgradeVersionCheckResult", isNeedUpgrad,
              forced);
    if (!isNeedUpgrad)
        return;
    const bool bankEdition = ConfigurationManager::getInstance()->isMivoCustomized();
    if (forced) {
        // The controller shows its forced-upgrade prompt itself.
        if (bankEdition)
            hide();
        else
            m_cover->show();
        return;
    }
    if (bankEdition) {
        // With no stored value the default true applies, so the strip shows until the cache holds
        // false. This edition returns here without looking at the upgrade package.
        if (ZkCache::instance()->getBool(ZkCacheKey::mivoUpdate(), true))
            showHideWarning(true);
        return;
    }
    const ZkWindowNavigator::UpgradePackage package = navigator->upgradePackage();
    // The strip waits for a package that exists, is intact and has not been put off. Failing one
    // of the three starts a fetch and shows nothing yet.
    if (!package.exists || !package.intact || package.putOff) {
        navigator->fetchUpgradePackage();
        return;
    }
    UILogImpl("UI", 2, "%s show warning ", "onUpgradeVersionCheckResult");
    showHideWarning(true);
}

void HomeWidget::onDownloadState(int state)
{
    if (state != 2 || !ZkWindowNavigator::instance()->isUpgradeNoticeDue())
        return;
    UILogImpl("UI", 2, "%s show warning 1", "onDownloadState");
    showHideWarning(true);
}

// With close false the strip is hidden whatever the package's state. Otherwise the package
// decides: one that exists and is intact but was put off gives show 0, so the strip is hidden, and
// no fetch is started here.
void HomeWidget::onLoadUpgradeState(bool close)
{
    if (!close) {
        UILogImpl("UI", 2, "%s show warning !close 0", "onLoadUpgradeState");
        showHideWarning(false);
        return;
    }
    const ZkWindowNavigator::UpgradePackage package = ZkWindowNavigator::instance()->upgradePackage();
    const bool show = package.exists && package.intact && !package.putOff;
    UILogImpl("UI", 2, "%s show warning %d isAppFileExist %d isAppmd5Available %d !hideUpdateDialog %d",
              "onLoadUpgradeState", show, package.exists, package.intact, !package.putOff);
    showHideWarning(show);
}

void HomeWidget::onUpgradeStateChange(int state)
{
    m_aboutPage->onUpgradeStateChange(state);
}

void HomeWidget::onShowManualCopyUrl()
{
    m_aboutPage->onShowManualCopyUrl();
}

void HomeWidget::onAboutLoadUpgradeState()
{
    m_aboutPage->setNormal();
}

void HomeWidget::on_ckbt_set_manager_clicked()
{
    ui->setStackedWidget->setCurrentWidget(m_managerPage);
}

// On connection the clicks and the upgrade face come back first, and the strip then stays up only
// if a notice is due. That also takes down the offline warning.
void HomeWidget::onNetworkStateChanged(bool connected)
{
    if (connected) {
        _connectBannerIcons();
        _setBannerFace(true);
        const bool due = ZkWindowNavigator::instance()->isUpgradeNoticeDue();
        UILogImpl("UI", 2, "%s show warning resume: %d", "onNetworkStateChanged", due);
        showHideWarning(due);
        return;
    }
    // Swallows one disconnection per window. The flag is not cleared by a successful connection,
    // so the first loss is skipped even if it comes after one.
    if (m_firstDisconnection) {
        // The service is often not reached yet while the home window opens.
        UILogImpl("UI", 2, "%s wss fail when home create ", "onNetworkStateChanged");
        m_firstDisconnection = false;
        return;
    }
    for (QPushButton* icon : _bannerIcons())
        disconnect(icon, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog);
    _setBannerFace(false);
    UILogImpl("UI", 2, "%s show warning disconnected", "onNetworkStateChanged");
    showHideWarning(true);
}
