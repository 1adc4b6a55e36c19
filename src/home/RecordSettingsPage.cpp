/*
 * Gives the shared settings changes page its own object name.
 */
#include "home/RecordSettingsPage.h"

RecordSettingsPage::RecordSettingsPage(QWidget* parent)
    : SettingsChangesPage(parent)
{
    setObjectName(QStringLiteral("RecordSettingsPage"));
}
