#include "settings/ManagerSettingPage.h"

ManagerSettingPage::ManagerSettingPage(QWidget* parent) : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("ManagerSettingPage"));
}

void ManagerSettingPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
