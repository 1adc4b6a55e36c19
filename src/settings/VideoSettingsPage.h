#pragma once

#include "settings/MediaManualSettingPage.h"
#include "ui/framework/BasePagerWidget.h"

// The frame of the video settings page in the home window's settings stack; its content
// comes with the settings pages themselves.
class VideoSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit VideoSettingsPage(QWidget* parent = nullptr);

    void reloadVideoDefault();
    int reloadVideoDefaultCount() const { return m_reloadVideoDefaultCount; }
    void onPagerStateChanged(bool active) override;

signals:
    void clickMediaManual(ZkMediaManualType type);
    void isFlip(bool flip);

private:
    int m_reloadVideoDefaultCount = 0;
};
