#pragma once

#include "ui/framework/BasePagerWidget.h"

// The frame of the cloud meeting-room settings page in the home window's settings stack; its content
// comes with the settings pages themselves.
class ConferenceSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit ConferenceSettingsPage(QWidget* parent = nullptr);

    void pageWillAppear();
    void pageWillDisappear();
    int pageWillAppearCount() const { return m_pageWillAppearCount; }
    int pageWillDisappearCount() const { return m_pageWillDisappearCount; }
    void onPagerStateChanged(bool active) override;

private:
    int m_pageWillAppearCount = 0;
    int m_pageWillDisappearCount = 0;
};
