#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"
#include "sdk/ZkDeviceTextPool.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

// Keeps the speaker and microphone lists the user interface shows, remembers the
// user's choice of each by device name across runs (or "System Default", which
// follows the SDK's system default), puts the choice into effect in the SDK and
// follows the SDK when devices come and go.
//
// Each list starts with the entry "System Default" (id "999"); entry i + 1 is
// device i of the SDK's list. The device records point into a text pool of the
// manager, never into the SDK's memory, so they stay valid in receivers.
class AudioManager : public QObject
{
    Q_OBJECT

public:
    static AudioManager* shareInstance();

    // The client reaches the one manager through shareInstance(), which runs
    // init(): the device lists are read and the adaptor followed from then on.
    AudioManager();
    ~AudioManager() override;

    static const char* const DefaultName; // "System Default"
    static const char* const DefaultId;   // "999"
    // Wait after the last device notice of a kind before the list is read again.
    static constexpr int DeviceChangeDelayMs = 2000;

    // A copy of the microphone (1) or speaker (2) list; empty for other kinds.
    QList<KorvSDK::ZkMediaDevInfo> getDevsList(KorvSDK::ZkMediaDevType type) const;
    // Makes list entry `index` the current device of its kind.
    void chooseDev(KorvSDK::ZkMediaDevType type, int index);

    void startAudioCapture();
    void stopAudioCapture();
    float GetSpeakerEndpointVolumeScaler();
    float GetMicEndpointVolumeScaler();
    void SetSpeakerEndpointVolumeScaler(float volume);
    void SetMicEndpointVolumeScaler(float volume);
    void startPlayWavFile(const QString& path, int value);
    void stopPlayWavfile();
    int getSpeakerPeakMeter();
    int getMicPeakMeter();
    void enableListnerTest(bool on);

signals:
    // The list of a kind was rebuilt after a device change; `devs` is the new list.
    void sigdeviceChanged(const KorvSDK::ZkMediaDevType& devType, QList<KorvSDK::ZkMediaDevInfo>& devs);
    // After a device change the SDK was given `devInfo`; `devs` is the new device list of that kind.
    void sigDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& devType,
                                    const KorvSDK::ZkMediaDevInfo& devInfo,
                                    KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devs);
    void sigAudioVolumeChanged(KorvSDK::ZkAudioDataType audioype, bool changedBySelf);

public slots:
    void onDeviceChanged(const KorvSDK::ZkMediaDevType& type);
    void onAudioVolumeChanged(KorvSDK::ZkAudioDataType type, bool changedBySelf);

private:
    // What the manager keeps of one kind of device.
    struct DeviceKind
    {
        KorvSDK::ZkMediaDevType type;
        const char* word;                                  // "speaker" or "mic", for the log
        QString cacheKey;                                  // where the remembered name is stored
        KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo> devices; // the SDK's list as last read
        QList<KorvSDK::ZkMediaDevInfo> list;               // what the user is shown
        QTimer* timer = nullptr;                           // debounce of change notices
        QString name;                                      // remembered device name, or DefaultName
    };
    using Selection = std::function<bool(int index, const KorvSDK::ZkMediaDevInfo& device)>;

    friend class TestAudioManager;

    // Runs once in the process (s_inited).
    void init();
    void _initDevsList();
    void _initKind(DeviceKind& kind);
    void _onDeviceChange(DeviceKind& kind);
    void _dumpDevsList(KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devs, const char* title);

    DeviceKind* _kind(KorvSDK::ZkMediaDevType type);
    // A copy of the SDK's list of `type` into `devices`; a missing list reads as empty.
    void _readDevices(KorvSDK::ZkMediaDevType type, KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devices);
    KorvSDK::ZkMediaDevInfo _emptyDevice();
    // The list: the "System Default" entry, then every device with its selected
    // flag taken from `selected`.
    void _rebuildList(DeviceKind& kind, const Selection& selected);
    void _rebuildList(DeviceKind& kind, const KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devices,
                      const Selection& selected);
    void _remember(DeviceKind& kind, const QString& name);
    bool _remembersDefault(const DeviceKind& kind) const;

    static bool s_inited;
    ZkDeviceTextPool m_texts;
    DeviceKind m_mic;
    DeviceKind m_speaker;
};
