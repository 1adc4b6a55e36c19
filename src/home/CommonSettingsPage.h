#pragma once

#include "ui/framework/BasePagerWidget.h"

class QPushButton;

// The general settings page of the home window. Its sign-out button signs
// out of the service and asks the home window to give way to a login window.
class CommonSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit CommonSettingsPage(QWidget* parent = nullptr);

    void forbidChangeName(bool forbid);
    bool isNameChangeForbidden() const { return m_nameChangeForbidden; }
    void commonSettingViewAppear();
    void commonSettingViewDisappear();
    void closeReady();
    void onPagerStateChanged(bool active) override;

signals:
    void sigLogout();

private:
    QPushButton* m_logout = nullptr;
    bool m_nameChangeForbidden = false;
};
