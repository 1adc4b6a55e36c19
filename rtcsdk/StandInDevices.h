#pragma once

#include "StandInDevicePlan.h"
#include "sdk/KorvSdkRecords.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The machine's speakers, microphones and cameras as the stand-in reports them.
// A list handed out by list() belongs to the stand-in and stays valid until the
// next list() of the same type; plugging changes only later lists.
class StandInDevices
{
public:
    void load(const StandInDevicePlan& plan);

    KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>* list(KorvSDK::ZkMediaDevType type);
    // False for an unknown type or device id.
    bool choose(KorvSDK::ZkMediaDevType type, const std::string& id);
    // Adds or removes the device; false when that changes nothing. A removed
    // selected device gives way to the system default.
    bool plug(const StandInDevicePlan::HotPlug& plug);
    std::string selected(KorvSDK::ZkMediaDevType type) const;
    // Whether the system has muted the selected device of that type.
    bool selectedMuted(KorvSDK::ZkMediaDevType type) const;

private:
    struct Kind
    {
        std::vector<StandInDevicePlan::Device> devices;
        std::string selected;
        // The last list handed out and the texts it points to.
        std::unique_ptr<KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>> handedOut;
        std::vector<std::unique_ptr<char[]>> handedOutTexts;
    };

    static bool _validType(KorvSDK::ZkMediaDevType type);
    static void _selectDefault(Kind& kind);

    mutable std::mutex m_mutex;
    Kind m_kinds[3];
};
