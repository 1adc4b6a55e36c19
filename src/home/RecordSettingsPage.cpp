#include "home/RecordSettingsPage.h"

RecordSettingsPage::RecordSettingsPage(QWidget* parent)
    : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("RecordSettingsPage"));
}

void RecordSettingsPage::pageWillAppear()
{
    ++m_pageWillAppearCount;
}

void RecordSettingsPage::pageWillDisappear()
{
    ++m_pageWillDisappearCount;
}

void RecordSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
