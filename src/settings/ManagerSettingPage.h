#pragma once

#include "ui/framework/BasePagerWidget.h"

namespace Ui {
class ManagerSettingPage;
}

// The management page: one button opens the service's web management console
// in the browser, where the user signs in on the page itself.
class ManagerSettingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    // Fixed: neither a setting nor the sign-in server changes it.
    static constexpr const char* kConsoleAddress = "https://console.mivolane.com/console";

    explicit ManagerSettingPage(QWidget* parent = nullptr);
    ~ManagerSettingPage() override;

    void onPagerStateChanged(bool active) override;
    Ui::ManagerSettingPage* form() const { return ui; }

private slots:
    void on_enter_button_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::ManagerSettingPage* ui;
};
