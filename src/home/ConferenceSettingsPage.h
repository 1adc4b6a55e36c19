#pragma once

#include "home/SettingsChangesPage.h"

// The frame of the cloud meeting-room settings page in the home window's settings stack; its
// content comes with the settings pages themselves.
class ConferenceSettingsPage : public SettingsChangesPage
{
    Q_OBJECT

public:
    explicit ConferenceSettingsPage(QWidget* parent = nullptr);
};
