#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"
#include "settings/MediaManualSettingPage.h"
#include "ui/framework/BasePagerWidget.h"

#include <QList>

class QTimer;
class ZkBubbleWidget;

namespace Ui {
class AudioSettingsPage;
}

// The audio page of the settings module: speaker and microphone, each tested
// against a level meter, both volumes, and whether meetings start muted. The
// two tests exclude each other; after the listener test ends the SDK wants
// half a second before the speaker is used again, which the page waits with
// its buttons disabled.
class AudioSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    static constexpr int kMeterMs = 100;
    static constexpr int kListenerSettleMs = 500;

    explicit AudioSettingsPage(QWidget* parent = nullptr);
    ~AudioSettingsPage() override;

    Ui::AudioSettingsPage* form() const { return ui; }
    bool isSpeakerTestRunning() const { return speakerTesting; }
    bool isMicTestRunning() const { return micTesting; }
    void reloadAudioDefault();
    // Ends running device tests.
    void stopAll();
    void leaveAudioPage();
    void onPagerStateChanged(bool active) override;

signals:
    void clickMediaManual(ZkMediaManualType type);

public slots:
    void onSpeakerClicked();
    void onMicClicked();
    void onSpeakerComboActivated(int index);
    void onMicComboActivated(int index);
    void onSliderVolumeOutChange();
    void onSliderVolumeInChange();
    void onTimeoutOutEnergyChange();
    void onTimeoutInEnergyChange();
    void onMuteClicked();
    void onDeviceChanged(const KorvSDK::ZkMediaDevType& devType, QList<KorvSDK::ZkMediaDevInfo>& devs);
    void onAudioVolumeChanged(KorvSDK::ZkAudioDataType audioype, bool changedBySelf);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initAudioInfo();
    void _updateSpeakerComboUI();
    void _updateSpeakerComboUI(const QList<KorvSDK::ZkMediaDevInfo>& devs);
    void _updateMicComboUI();
    void _updateMicComboUI(const QList<KorvSDK::ZkMediaDevInfo>& devs);
    void startSpeaker();
    void stopSpeaker();
    void startMic();
    // Ends the listener test; `then` runs once the SDK's settle time is over.
    void stopMic();
    void onSpkearVolumeScalerChanged();
    void onMicVolumeScalerChanged();

    Ui::AudioSettingsPage* ui = nullptr;
    QTimer* speakerMeterTimer = nullptr;
    QTimer* micMeterTimer = nullptr;
    bool speakerTesting = false;
    bool micTesting = false;
    // The listener test has been switched off and its settle time runs.
    ZkBubbleWidget* unmuteHint = nullptr;
};
