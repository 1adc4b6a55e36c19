#pragma once

#include "home/MediaManualSettingPage.h"
#include "ui/framework/BasePagerWidget.h"

// The frame of the audio settings page in the home window's settings stack; its content
// comes with the settings pages themselves.
class AudioSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit AudioSettingsPage(QWidget* parent = nullptr);

    void reloadAudioDefault();
    // Ends running device tests.
    void stopAll();
    int reloadAudioDefaultCount() const { return m_reloadAudioDefaultCount; }
    int stopAllCount() const { return m_stopAllCount; }
    void onPagerStateChanged(bool active) override;

signals:
    void clickMediaManual(ZkMediaManualType type);

private:
    int m_reloadAudioDefaultCount = 0;
    int m_stopAllCount = 0;
};
