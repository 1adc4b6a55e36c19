#pragma once

#include "ui/framework/BasePagerWidget.h"

// The frame of the about page in the home window's settings stack; its content
// comes with the settings pages themselves.
class AboutSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit AboutSettingsPage(QWidget* parent = nullptr);

    void onPagerStateChanged(bool active) override;

signals:
    void sigUpButtonClicked(int type);
};
