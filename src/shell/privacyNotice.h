#pragma once

#include "ui/framework/BaseWidget.h"

#include <functional>

class Ui_privacyNotice;

// The first-start notice of the service agreement and the privacy policy.
// Agreeing stores that it was shown; declining ends the program.
class privacyNotice : public BaseWidget
{
    Q_OBJECT

public:
    explicit privacyNotice(QWidget* parent = nullptr);
    ~privacyNotice() override;

    // Runs on decline, before the program quits; a later call replaces it.
    void setCallBack(std::function<void()> callback);

private slots:
    void on_bt_agree_clicked();
    void on_bt_no_clicked();
    void onService();
    void onPrivacy();

private:
    void _setLinks();

    Ui_privacyNotice* m_ui;
    std::function<void()> m_callback;
};
