#pragma once

#include "ui/framework/BasePagerWidget.h"

// A settings page that collects its changes while shown and sends them when
// left; the home window tells it both moments.
class SettingsChangesPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit SettingsChangesPage(QWidget* parent = nullptr);

    void pageWillAppear();
    void pageWillDisappear();
    int pageWillAppearCount() const { return m_pageWillAppearCount; }
    int pageWillDisappearCount() const { return m_pageWillDisappearCount; }
    void onPagerStateChanged(bool active) override;

private:
    int m_pageWillAppearCount = 0;
    int m_pageWillDisappearCount = 0;
};
