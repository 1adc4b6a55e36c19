/*
 * Names the about page and does nothing when it becomes active or inactive.
 */
#include "home/AboutSettingsPage.h"

AboutSettingsPage::AboutSettingsPage(QWidget* parent)
    : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("AboutSettingsPage"));
}

void AboutSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
