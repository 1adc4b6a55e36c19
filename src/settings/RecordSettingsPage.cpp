#include "settings/RecordSettingsPage.h"

RecordSettingsPage::RecordSettingsPage(QWidget* parent) : SettingsChangesPage(parent)
{
    setObjectName(QStringLiteral("RecordSettingsPage"));
}
