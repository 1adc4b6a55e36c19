#pragma once

#include "settings/SettingsChangesPage.h"

// The frame of the recording settings page in the home window's settings stack; its
// content comes with the settings pages themselves.
class RecordSettingsPage : public SettingsChangesPage
{
    Q_OBJECT

public:
    explicit RecordSettingsPage(QWidget* parent = nullptr);
};
