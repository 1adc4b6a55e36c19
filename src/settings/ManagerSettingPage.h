#pragma once

#include "ui/framework/BasePagerWidget.h"

// The frame of the management-console page in the home window's settings stack; its content
// comes with the settings pages themselves.
class ManagerSettingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit ManagerSettingPage(QWidget* parent = nullptr);

    void onPagerStateChanged(bool active) override;
};
