// The general page's private server, proxy, network test and media routes.
#include "app/ServerAddressInput.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/CommonSettingsPage.h"
#include "settings/NetTestDTDialog.h"
#include "settings/NetTestDialog.h"
#include "proxy/ProxyDialog.h"
#include "ui_CommonSettingsPage.h"

#include <QApplication>
#include <QListView>
#include <QStyleFactory>
#include <memory>

namespace {
// Network type of a route reached over the internet.
constexpr int kExternalNetwork = 1;
// A site whose text2 equals this word is a public one; any other value marks its routes as the
// account's own.
const char kPublicSite[] = "default";
} // namespace

void CommonSettingsPage::refreshHost()
{
    const UIConfig* config = UIConfig::getInstance();
    ui->et_host->setText(config->serverName());
    ui->et_http_port->setText(config->httpPort());
    ui->et_https_port->setText(config->httpsPort());
}

void CommonSettingsPage::onChangeHostClicked()
{
    const QString host = ui->et_host->text();
    const QString httpPort = ui->et_http_port->text();
    const QString httpsPort = ui->et_https_port->text();
    // Both checks come before anything is changed: a valid host with an empty HTTPS port shows the
    // port message and leaves the session and the stored address as they were.
    if (!ServerAddressInput::isValidHost(host)) {
        ui->error_label->setText(tr("服务器地址输入非法，请输入有效的地址或IP"));
        ui->error_label->show();
        return;
    }
    if (httpPort.isEmpty() || httpsPort.isEmpty()) {
        ui->error_label->setText(tr("端口号输入错误"));
        ui->error_label->show();
        return;
    }
    ui->error_label->hide();
    UILogImpl("UI", 2, "Logout: %s", "onChangeHostClicked");
    // The order counts: the logout is called while UIConfig still holds the former address, then
    // the new values are stored, and sigLogout goes out last so that its receivers find them in
    // place.
    KorvSdkAdaptor::getInstance()->logout();
    UIConfig* config = UIConfig::getInstance();
    config->setServerName(host);
    config->setHttpPort(httpPort);
    config->setHttpsPort(httpsPort);
    config->setNeedUpdateServer(true);
    emit sigLogout();
}

void CommonSettingsPage::onResetHostClicked()
{
    // The fields are filled at once, so the page shows the defaults without waiting for
    // refreshHost. They need no checking, and the rest keeps the order of onChangeHostClicked.
    ui->et_host->setText(UIConfig::defaultServerName());
    ui->et_http_port->setText(UIConfig::defaultHttpPort());
    ui->et_https_port->setText(UIConfig::defaultHttpsPort());
    UILogImpl("UI", 2, "Logout: %s", "onResetHostClicked");
    KorvSdkAdaptor::getInstance()->logout();
    UIConfig* config = UIConfig::getInstance();
    config->setServerName(UIConfig::defaultServerName());
    config->setHttpPort(UIConfig::defaultHttpPort());
    config->setHttpsPort(UIConfig::defaultHttpsPort());
    config->setNeedUpdateServer(true);
    emit sigLogout();
}

void CommonSettingsPage::onSetProxyClicked()
{
    // The dialog stores and applies the proxy itself.
    const auto dialog = std::make_unique<ProxyDialog>();
    dialog->setContainerWidget(QApplication::activeWindow());
    dialog->setBackgroundEnable(true);
    // exec returns only when the dialog has closed, so the unique_ptr can destroy it at the end of
    // this method.
    dialog->exec();
}

void CommonSettingsPage::onNetTestClicked()
{
    // While a test is unanswered no second one is requested; a further click only opens the dialog
    // again and waits for the same result.
    if (!netTestPending) {
        KorvSdkAdaptor::getInstance()->netTest();
        netTestPending = true;
    }
    // The selector has one entry more than routes, the system default at index 0. Index 3
    // therefore means routes.at(2).
    const QString route = currentRouteIndex == 0 ? tr("系统默认") : routeText(routes.at(currentRouteIndex - 1));
    if (!netTestDialog) {
        netTestDialog = new NetTestDialog(window());
        netTestDialog->setObjectName(QStringLiteral("NetTestDialog"));
    }
    netTestDialog->startNetTest(route);
    netTestDialog->show();
    // exec runs its own event loop, so onNetTestCallback can fill in the result while this method
    // waits for the user's answer.
    const int answer = netTestDialog->exec();
    // A retest enters this method again from the top; any answer other than the two tested here
    // ends it.
    if (answer == NetTestDialog::Retest)
        onNetTestClicked();
    else if (answer == NetTestDialog::Details)
        onNetTestDTClcked();
}

void CommonSettingsPage::onNetTestCallback(const KorvSDK::ZkNetTestResult& result)
{
    // Kept even when no dialog exists, because onNetTestDTClcked shows the details from this copy
    // later.
    lastNetTestResult = result;
    netTestPending = false;
    if (!netTestDialog)
        return;
    // An error reaches the dialog even while it is hidden, whereas measured values are passed on
    // only if it is showing.
    if (result.resultCode != 0)
        netTestDialog->setNetTestError();
    else if (!netTestDialog->isHidden())
        netTestDialog->setNetTestResult(result.value1, result.value2);
}

void CommonSettingsPage::onNetTestDTClcked()
{
    // The dialog is created once and reused for as long as it lives, so the values are set again
    // at each opening.
    if (!netTestDetailDialog)
        netTestDetailDialog = new NetTestDTDialog(window());
    netTestDetailDialog->setObjectName(QStringLiteral("NetTestDTDialog"));
    const double* values = lastNetTestResult.values;
    netTestDetailDialog->setNetTestResult(values[0], values[1], values[2], values[3], values[4], values[5],
                                          values[6], values[7]);
    netTestDetailDialog->show();
}

QString CommonSettingsPage::routeText(const RouteInfo& route)
{
    // An own line shows neither number nor site. Public route 2 of a site named A, reached from
    // outside, reads 公共线路2:A-外网.
    if (route.ownLine)
        return tr("自有线路");
    return tr("公共线路") + QString::number(route.number) + QLatin1Char(':') + route.siteName +
           QLatin1Char('-') + (route.external ? tr("外网") : tr("内网"));
}

void CommonSettingsPage::loadRoute()
{
    UILogImpl("UI", 3, "%s Enter", "loadRoute");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->getDefaultServerConfig();
    sdk->getRouteList();
    sdk->getUserServerConfig();
    ui->cob_route->setStyle(QStyleFactory::create(QStringLiteral("windows")));
    ui->cob_route->setView(new QListView(ui->cob_route));
    ui->cob_route->setFocusPolicy(Qt::TabFocus);
    ui->cob_route->installEventFilter(this);
    // The default entry carries an empty route code and must be added first, because other methods
    // count on routes starting at index 1.
    currentRouteIndex = 0;
    ui->cob_route->addItem(tr("系统默认"), QString());
    // Adding the first entry to an empty selector already changes its current text. Connected any
    // earlier, onSelectRoute would run and delete the saved route code.
    connect(ui->cob_route, &QComboBox::currentTextChanged, this, &CommonSettingsPage::onSelectRoute);
}

void CommonSettingsPage::onRouteListRecvdata(const KorvSDK::ZkRouteListResult& routeList)
{
    if (routeList.resultCode == 0) {
        const QString stored = QString::fromUtf8(routeList.text.c_str());
        if (stored.isEmpty())
            currentRouteIndex = 0;
        for (int s = 0; s < routeList.sites.size(); ++s) {
            const KorvSDK::ZkRouteSite& site = routeList.sites[s];
            for (int p = 0; p < site.paths.size(); ++p) {
                RouteInfo route;
                route.ownLine = QString::fromUtf8(site.text2.c_str()) != QLatin1String(kPublicSite);
                route.siteName = QString::fromUtf8(site.text1.c_str());
                route.routeCode = QString::fromUtf8(site.paths[p].text.c_str());
                route.external = site.paths[p].value == kExternalNetwork;
                route.number = p + 1;
                const QString item = (route.ownLine ? tr("自有线路") : tr("公共线路")) +
                                     QString::number(route.number) + QLatin1Char(':') + route.siteName +
                                     QLatin1Char('-') + (route.external ? tr("外网") : tr("内网"));
                ui->cob_route->addItem(item, route.routeCode);
                routes.append(route);
                // The route has just been appended, so the size of routes equals its index in the
                // selector: the first route gives 1, the entry after the default.
                if (route.routeCode == stored)
                    currentRouteIndex = routes.size();
            }
        }
    }
    // If this changes the current text, onSelectRoute runs as it does for a user's choice and
    // sends the selected code to the service again.
    ui->cob_route->setCurrentIndex(currentRouteIndex);
}

void CommonSettingsPage::resetRouteItemText()
{
    // Only the visible texts are replaced; the route codes stored as item data stay, so a later
    // choice still sends the right one.
    ui->cob_route->setItemText(0, tr("系统默认"));
    for (int i = 0; i < routes.size(); ++i)
        ui->cob_route->setItemText(i + 1, routeText(routes.at(i)));
}

void CommonSettingsPage::onSelectRoute(const QString& text)
{
    Q_UNUSED(text)
    const int index = ui->cob_route->currentIndex();
    currentRouteIndex = index;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Choosing the default removes the saved code instead of saving an empty one, while entry 2
    // sends the code of routes.at(1). The temporary UTF-8 bytes live just until the call returns.
    if (index == 0)
        sdk->deleteRouteCode();
    else
        sdk->saveRouteCode(ui->cob_route->itemData(index).toString().toUtf8().constData());
}
