/*
 * Turns the SDK's device records into one list for speakers and one for microphones, and keeps the
 * user's choice of each by name. Both kinds run through the same code on a DeviceKind record,
 * which holds the raw devices, the displayed list, the remembered name and the debounce timer. At
 * start the stored name is matched against the SDK's devices; later a choice by list index or a
 * change notice updates name, SDK and list. The name has to be settled before a rebuild, since the
 * list's first entry takes its selected flag from it. Volume, capture and playback calls pass
 * straight to KorvSdkAdaptor.
 */
#include "sdk/AudioManager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkProcessSingleton.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"

#include <QTimer>

using namespace KorvSDK;

// Doubles as the stored value that means no particular device. If the text changed, a name stored
// under the old one would count as an unknown device, and _initKind() would store the new text
// instead.
const char* const AudioManager::DefaultName = "System Default";
// Belongs to the displayed list alone; chooseDev() swaps it for a real device id, or an empty one,
// before it calls the SDK.
const char* const AudioManager::DefaultId = "999";

namespace {

// Names are compared as QString, the form the cache gives back, while the SDK's records carry
// UTF-8 bytes.
QString nameOf(const ZkMediaDevInfo& device)
{
    return QString::fromUtf8(device.deviceName);
}

// The last index whose device passes `matches`, -1 when none does.
template <typename Predicate> int lastIndex(const ZkArray<ZkMediaDevInfo>& devices, Predicate matches)
{
    // Searching from the end decides ties: with the names A, B, A a search for A gives 2, not 0.
    // An empty array skips the loop.
    for (int i = devices.size() - 1; i >= 0; --i) {
        if (matches(devices[i]))
            return i;
    }
    return -1;
}

} // namespace

AudioManager* AudioManager::shareInstance()
{
    static ZkProcessSingleton<AudioManager> holder;
    return holder.get([] {
        auto* manager = new AudioManager;
        manager->init();
        return manager;
    });
}

bool AudioManager::s_inited = false;

// Sets just the fixed parts of both kinds; names, devices and lists stay empty until init() runs.
AudioManager::AudioManager() : QObject(nullptr)
{
    m_speaker.type = ZkMediaDevSpeaker;
    m_speaker.word = "speaker";
    m_speaker.cacheKey = ZkCacheKey::audioPlayName();
    m_mic.type = ZkMediaDevMicrophone;
    m_mic.word = "mic";
    m_mic.cacheKey = ZkCacheKey::audioCaptureName();
}

void AudioManager::init()
{
    UILogImpl("UI", 2, "Audio: %s bInited:%d", __func__, int(s_inited));
    // The flag is static, so while it is set a second manager returns here with empty lists and no
    // connections.
    if (s_inited)
        return;
    s_inited = true;
    // The lists are read before the signals are connected, so a notice finds names and devices
    // from a first reading.
    _initDevsList();
    // Notices come from the SDK's threads and are queued to this object.
    qRegisterMetaType<ZkAudioDataType>("ZkAudioDataType");
    qRegisterMetaType<ZkMediaDevType>("ZkMediaDevType");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    connect(adaptor, &KorvSdkAdaptor::sigAudioVolumeChanged, this, &AudioManager::onAudioVolumeChanged);
    connect(adaptor, &KorvSdkAdaptor::sigDeviceChanged, this, &AudioManager::onDeviceChanged);
}

AudioManager::~AudioManager() = default;

QList<ZkMediaDevInfo> AudioManager::getDevsList(ZkMediaDevType type) const
{
    if (type == ZkMediaDevMicrophone)
        return m_mic.list;
    if (type == ZkMediaDevSpeaker)
        return m_speaker.list;
    return {};
}

void AudioManager::_initDevsList()
{
    // The names come first because _initKind() decides from kind.name whether to look for a device
    // or keep the default.
    m_speaker.name = ZkCache::instance()->getString(m_speaker.cacheKey);
    m_mic.name = ZkCache::instance()->getString(m_mic.cacheKey);
    UILogImpl("UI", 2, "Audio: %s dbSpeakerName:%s dbMicName:%s", __func__, qUtf8Printable(m_speaker.name),
              qUtf8Printable(m_mic.name));
    _initKind(m_speaker);
    _initKind(m_mic);
}

// Reconciles the stored name with the SDK's selection. There are four outcomes: default
// remembered, device not found, device found but not selected, device found and selected. Of
// these, just the third calls the SDK to change its device.
void AudioManager::_initKind(DeviceKind& kind)
{
    _readDevices(kind.type, kind.devices);
    const char* title = "initAudioInfo speaker list";
    if (kind.type == ZkMediaDevMicrophone)
        title = _remembersDefault(kind) ? "initAudioInfo mic list" : "initAudioInfo mic list 02";
    _dumpDevsList(kind.devices, title);

    if (_remembersDefault(kind)) {
        _rebuildList(kind, [](int, const ZkMediaDevInfo&) { return false; });
        return;
    }
    const QString remembered = kind.name;
    const int rememberedIndex = lastIndex(
        kind.devices, [&remembered](const ZkMediaDevInfo& device) { return nameOf(device) == remembered; });
    const int selectedIndex =
        lastIndex(kind.devices, [](const ZkMediaDevInfo& device) { return device.selected; });
    UILogImpl("UI", 2, "Audio: %s dbIndex:%d selectedIndex:%d", "_initDevsList", rememberedIndex,
              selectedIndex);

    // Tested first, because when the SDK has nothing selected either, both indexes are -1 and
    // would pass for a match.
    if (rememberedIndex < 0) {
        // The device is gone, or nothing was stored yet.
        _remember(kind, QString::fromLatin1(DefaultName));
        _rebuildList(kind, [](int, const ZkMediaDevInfo&) { return false; });
    } else if (rememberedIndex != selectedIndex) {
        // Say the stored name is device 2 while the SDK has device 0 selected: device 2 is
        // flagged, which is list entry 3, and the SDK is then told to use device 2.
        _rebuildList(
            kind, [rememberedIndex](int index, const ZkMediaDevInfo&) { return index == rememberedIndex; });
        KorvSdkAdaptor::getInstance()->chooseDev(kind.type, kind.devices[rememberedIndex].deviceId, "",
                                                 false);
    } else {
        // Both indexes agree and neither is negative here, so the SDK's own flags are taken over.
        _rebuildList(kind, [](int, const ZkMediaDevInfo& device) { return device.selected; });
    }
}

// The new name is stored first, then the id is settled, the SDK told and the list rebuilt. `index`
// must lie within the current list, because QList::at() requires a valid index; a type that is
// neither speaker nor microphone is ignored.
void AudioManager::chooseDev(ZkMediaDevType type, int index)
{
    DeviceKind* kind = _kind(type);
    if (!kind)
        return;
    // Held by value because the rebuild at the end clears the list it comes from.
    const ZkMediaDevInfo entry = kind->list.at(index);
    const QString entryName = nameOf(entry);
    // Choosing the current entry again ends here: the cache and the SDK are left alone and capture
    // is not started.
    if (entryName == kind->name)
        return;
    UILogImpl("UI", 2, "Audio: %s %sName:%s default:%s", __func__, kind->word, entry.deviceName, DefaultName);

    _remember(*kind, entryName);
    const char* deviceId = entry.deviceId;
    if (_remembersDefault(*kind)) {
        // The SDK's system default, or "" when it names none.
        const int defaultIndex =
            lastIndex(kind->devices, [](const ZkMediaDevInfo& device) { return device.systemDefault; });
        deviceId = defaultIndex < 0 ? "" : kind->devices[defaultIndex].deviceId;
    }

    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    if (type == ZkMediaDevSpeaker) {
        adaptor->chooseDev(ZkMediaDevSpeaker, deviceId, "", false);
    } else {
        adaptor->chooseDev(ZkMediaDevMicrophone, deviceId, "", true);
        // Picking a microphone also starts capture, once the SDK has been given the device;
        // picking a speaker does not.
        adaptor->startAudioCapture();
    }
    const QString remembered = kind->name;
    _rebuildList(*kind,
                 [&remembered](int, const ZkMediaDevInfo& device) { return nameOf(device) == remembered; });
}

// Lets the devices settle before they are read. Each kind has its own timer, so a speaker notice
// does not delay a microphone reading. With notices at 0, 500 and 1500 ms the reading comes at
// about 3500 ms.
void AudioManager::onDeviceChanged(const ZkMediaDevType& type)
{
    UILogImpl("UI", 2, "%s devType:%d", __func__, int(type));
    DeviceKind* kind = _kind(type);
    if (!kind)
        return;
    // Every notice starts the wait afresh, so a burst is read once.
    if (kind->timer) {
        kind->timer->stop();
        delete kind->timer;
    }
    QTimer* timer = new QTimer(this);
    // Stays set after the timer has fired; the next notice deletes the old timer, or this object
    // does as its parent.
    kind->timer = timer;
    connect(timer, &QTimer::timeout, this, [this, kind, timer] {
        // QTimer repeats by default, so without the stop the devices would be read again every
        // 2000 ms.
        timer->stop();
        _onDeviceChange(*kind);
    });
    timer->start(DeviceChangeDelayMs);
}

// Takes one of two paths. With the default remembered, the SDK is pointed at the current system
// default; with a named device, the SDK is told something only if that device is gone. Both end in
// sigdeviceChanged.
void AudioManager::_onDeviceChange(DeviceKind& kind)
{
    const char* operation = kind.type == ZkMediaDevSpeaker ? "_onSpeakerDeviceChange" : "_onMicDeviceChange";
    ZkArray<ZkMediaDevInfo> fresh;
    _readDevices(kind.type, fresh);
    // An empty reading keeps the old devices, list and name and emits nothing, so a remembered
    // choice survives a moment without devices.
    if (fresh.isEmpty()) {
        UILogImpl("UI", 2, "Audio: %s no %s devs", operation, kind.word);
        return;
    }
    _dumpDevsList(fresh,
                  kind.type == ZkMediaDevSpeaker ? "speaker devs list change" : "mic devs list change");
    _dumpDevsList(kind.devices,
                  kind.type == ZkMediaDevSpeaker ? "last speaker devs list" : "last mic devs list");
    UILogImpl("UI", 2, "Audio: %s %s:%s", operation,
              kind.type == ZkMediaDevSpeaker ? "dbSpeakerName" : "dbMicName", qUtf8Printable(kind.name));

    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    if (_remembersDefault(kind)) {
        const int defaultIndex =
            lastIndex(fresh, [](const ZkMediaDevInfo& device) { return device.systemDefault; });
        // If no device is flagged as system default, the SDK gets an empty id and the receivers an
        // empty record.
        const ZkMediaDevInfo device = defaultIndex < 0 ? _emptyDevice() : fresh[defaultIndex];
        // Built straight from `fresh`, as kind.devices still holds the previous reading at this
        // point.
        _rebuildList(kind, fresh, [](int, const ZkMediaDevInfo&) { return false; });
        kind.devices.copyFrom(fresh);
        adaptor->chooseDev(kind.type, device.deviceId, "", false);
        emit sigDeviceChangedForMeeting(kind.type, device, kind.devices);
    } else {
        const int selectedIndex =
            lastIndex(fresh, [](const ZkMediaDevInfo& device) { return device.selected; });
        const ZkMediaDevInfo fallback = selectedIndex < 0 ? _emptyDevice() : fresh[selectedIndex];
        const QString remembered = kind.name;
        const int rememberedIndex = lastIndex(
            fresh, [&remembered](const ZkMediaDevInfo& device) { return nameOf(device) == remembered; });
        // Has to precede the rebuilds below, which take their entries from kind.devices.
        kind.devices.copyFrom(fresh);
        if (rememberedIndex < 0) {
            // The remembered device was removed: follow the SDK's choice from now on.
            adaptor->chooseDev(kind.type, fallback.deviceId, "", false);
            // kind.name and kind.list are still the old ones here, so a directly connected
            // receiver learns the new state from the arguments, not from getDevsList().
            emit sigDeviceChangedForMeeting(kind.type, fallback, kind.devices);
            _remember(kind, QString::fromLatin1(DefaultName));
            _rebuildList(kind, [](int, const ZkMediaDevInfo&) { return false; });
        } else {
            // The device is still present, though perhaps at another index, so only the flags are
            // redone and the SDK is not called.
            _rebuildList(kind, [rememberedIndex](int index, const ZkMediaDevInfo&) {
                return index == rememberedIndex;
            });
        }
    }
    emit sigdeviceChanged(kind.type, kind.list);
}

void AudioManager::onAudioVolumeChanged(ZkAudioDataType type, bool changedBySelf)
{
    emit sigAudioVolumeChanged(type, changedBySelf);
}

void AudioManager::_dumpDevsList(ZkArray<ZkMediaDevInfo>& devs, const char* title)
{
    UILogImpl("UI", 2, "Audio: ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓ AudioSettingsPage %s ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓", title);
    for (int i = 0; i < devs.size(); ++i) {
        const ZkMediaDevInfo& device = devs[i];
        UILogImpl("UI", 2, "Audio: device[%d] %s %s %d isDefault: %d", i, device.deviceId, device.deviceName,
                  int(device.selected), int(device.systemDefault));
    }
    UILogImpl("UI", 2, "Audio: ↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑↑");
}

AudioManager::DeviceKind* AudioManager::_kind(ZkMediaDevType type)
{
    if (type == ZkMediaDevMicrophone)
        return &m_mic;
    if (type == ZkMediaDevSpeaker)
        return &m_speaker;
    return nullptr;
}

void AudioManager::_readDevices(ZkMediaDevType type, ZkArray<ZkMediaDevInfo>& devices)
{
    // Emptied first, so that the early return does not leave the previous reading behind.
    devices = ZkArray<ZkMediaDevInfo>();
    const ZkArray<ZkMediaDevInfo>* sdkDevices = KorvSdkAdaptor::getInstance()->getDevList(type);
    if (!sdkDevices || !sdkDevices->data || sdkDevices->count <= 0)
        return;
    devices = ZkArray<ZkMediaDevInfo>(sdkDevices->count);
    for (int i = 0; i < devices.size(); ++i) {
        const ZkMediaDevInfo& source = (*sdkDevices)[i];
        ZkMediaDevInfo& copy = devices[i];
        // Taking over the source pointers instead would tie the record to the memory of the SDK's
        // list.
        copy.deviceId = m_texts.intern(source.deviceId);
        copy.deviceName = m_texts.intern(source.deviceName);
        copy.selected = source.selected;
        copy.systemDefault = source.systemDefault;
    }
}

ZkMediaDevInfo AudioManager::_emptyDevice()
{
    ZkMediaDevInfo device;
    device.deviceId = m_texts.intern("");
    device.deviceName = m_texts.intern("");
    return device;
}

void AudioManager::_rebuildList(DeviceKind& kind, const Selection& selected)
{
    _rebuildList(kind, kind.devices, selected);
}

void AudioManager::_rebuildList(DeviceKind& kind, const ZkArray<ZkMediaDevInfo>& devices,
                                const Selection& selected)
{
    ZkMediaDevInfo systemDefault;
    systemDefault.deviceId = m_texts.intern(DefaultId);
    systemDefault.deviceName = m_texts.intern(DefaultName);
    systemDefault.selected = _remembersDefault(kind);
    kind.list.clear();
    kind.list.append(systemDefault);
    for (int i = 0; i < devices.size(); ++i) {
        ZkMediaDevInfo device = devices[i];
        // `device` still carries the SDK's flag when the predicate sees it, which _initKind()
        // relies on when both indexes agree. The result goes into a copy, so kind.devices keeps
        // what the SDK reported.
        device.selected = selected(i, device);
        kind.list.append(device);
    }
}

// Keeps memory and cache in step; setting kind.name alone would lose the choice at the next start.
void AudioManager::_remember(DeviceKind& kind, const QString& name)
{
    kind.name = name;
    ZkCache::instance()->set(name, kind.cacheKey);
}

bool AudioManager::_remembersDefault(const DeviceKind& kind) const
{
    return kind.name == QLatin1String(DefaultName);
}

void AudioManager::startAudioCapture()
{
    KorvSdkAdaptor::getInstance()->startAudioCapture();
}

void AudioManager::stopAudioCapture()
{
    KorvSdkAdaptor::getInstance()->stopAudioCapture();
}

float AudioManager::GetSpeakerEndpointVolumeScaler()
{
    return float(KorvSdkAdaptor::getInstance()->getSpeakerVolume());
}

float AudioManager::GetMicEndpointVolumeScaler()
{
    return float(KorvSdkAdaptor::getInstance()->getMicVolume());
}

void AudioManager::SetSpeakerEndpointVolumeScaler(float volume)
{
    // The cast drops the fraction, so 79.9 is sent as 79.
    KorvSdkAdaptor::getInstance()->setSpeakerVolume(int(volume));
}

void AudioManager::SetMicEndpointVolumeScaler(float volume)
{
    KorvSdkAdaptor::getInstance()->setMicVolume(int(volume));
}

void AudioManager::startPlayWavFile(const QString& path, int value)
{
    KorvSdkAdaptor::getInstance()->startPlayWavFile(path, value);
}

void AudioManager::stopPlayWavfile()
{
    KorvSdkAdaptor::getInstance()->stopPlayWavfile();
}

int AudioManager::getSpeakerPeakMeter()
{
    return KorvSdkAdaptor::getInstance()->getSpeakerPeakMeter();
}

int AudioManager::getMicPeakMeter()
{
    return KorvSdkAdaptor::getInstance()->getMicPeakMeter();
}

void AudioManager::enableListnerTest(bool on)
{
    KorvSdkAdaptor::getInstance()->enableListnerTest(on);
}
