/*
 * Counts how often the page is told that it will appear or disappear; the pager's active state
 * changes nothing.
 */
#include "settings/SettingsChangesPage.h"

SettingsChangesPage::SettingsChangesPage(QWidget* parent) : BasePagerWidget(parent) {}

void SettingsChangesPage::pageWillAppear()
{
    ++m_pageWillAppearCount;
}

void SettingsChangesPage::pageWillDisappear()
{
    ++m_pageWillDisappearCount;
}

void SettingsChangesPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
