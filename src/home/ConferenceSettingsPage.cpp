#include "home/ConferenceSettingsPage.h"

ConferenceSettingsPage::ConferenceSettingsPage(QWidget* parent)
    : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("ConferenceSettingsPage"));
}

void ConferenceSettingsPage::pageWillAppear()
{
    ++m_pageWillAppearCount;
}

void ConferenceSettingsPage::pageWillDisappear()
{
    ++m_pageWillDisappearCount;
}

void ConferenceSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
