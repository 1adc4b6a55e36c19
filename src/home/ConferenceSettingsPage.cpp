/*
 * Names the settings page and leaves the rest to its base.
 */
#include "home/ConferenceSettingsPage.h"

ConferenceSettingsPage::ConferenceSettingsPage(QWidget* parent)
    : SettingsChangesPage(parent)
{
    setObjectName(QStringLiteral("ConferenceSettingsPage"));
}
