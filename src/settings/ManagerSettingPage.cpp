/*
 * Shows the management page, whose button hands a fixed console address to the desktop's browser;
 * the page keeps no state beyond its form.
 */
#include "settings/ManagerSettingPage.h"

#include "settings/ZkSettingsResources.h"
#include "ui_ManagerSettingPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
const char kManagerStyleSheet[] = ":/stylesheet/style_managerSetting.qss";
} // namespace

ManagerSettingPage::ManagerSettingPage(QWidget* parent) : BasePagerWidget(parent), ui(new Ui::ManagerSettingPage)
{
    ZkSettingsResources::ensureLoaded();
    // setupUi also connects slots by name. That is how on_enter_button_clicked gets its signal, so
    // renaming the slot or the form's enter_button breaks the link without a build error.
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kManagerStyleSheet)));
}

ManagerSettingPage::~ManagerSettingPage()
{
    delete ui;
}

void ManagerSettingPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

void ManagerSettingPage::on_enter_button_clicked()
{
    // No account or token goes along: the user signs in on the console's page.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kConsoleAddress), QUrl::TolerantMode));
}

void ManagerSettingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
