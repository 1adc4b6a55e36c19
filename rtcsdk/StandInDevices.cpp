/*
 * Keeps the current cameras, microphones and speakers, and which one of each kind is selected.
 * load fills the lists from a plan, plug then adds or removes single devices, and choose moves the
 * selection. The lists are guarded by m_mutex, as calls may come from different threads. What list
 * returns stays owned here and lasts until the next list call for the same kind.
 */
#include "StandInDevices.h"

#include <algorithm>
#include <cstring>

using namespace KorvSDK;

namespace {
// The copy includes the closing zero byte, since the client reads it as a C string.
std::unique_ptr<char[]> copyText(const std::string& text)
{
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}
} // namespace

// Checked before a type is used as an index into m_kinds, so that an odd value from a caller never
// reaches the array.
bool StandInDevices::_validType(ZkMediaDevType type)
{
    return type == ZkMediaDevCamera || type == ZkMediaDevMicrophone || type == ZkMediaDevSpeaker;
}

void StandInDevices::load(const StandInDevicePlan& plan)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int type = 0; type < 3; ++type) {
        m_kinds[type].devices = plan.devices[type];
        _selectDefault(m_kinds[type]);
    }
}

// The caller must hold m_mutex. The first device marked as default wins, then the first of the
// list; with no devices the selection is empty.
void StandInDevices::_selectDefault(Kind& kind)
{
    const auto systemDefault =
        std::find_if(kind.devices.begin(), kind.devices.end(),
                     [](const StandInDevicePlan::Device& device) { return device.systemDefault; });
    if (systemDefault != kind.devices.end())
        kind.selected = systemDefault->id;
    else
        kind.selected = kind.devices.empty() ? std::string() : kind.devices.front().id;
}

ZkArray<ZkMediaDevInfo>* StandInDevices::list(ZkMediaDevType type)
{
    if (!_validType(type))
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    Kind& kind = m_kinds[type];
    auto array = std::make_unique<ZkArray<ZkMediaDevInfo>>(int(kind.devices.size()));
    // Each text has its own heap block, so the pointers stored in the array stay good when this
    // vector grows or is moved.
    std::vector<std::unique_ptr<char[]>> texts;
    for (int i = 0; i < array->size(); ++i) {
        const StandInDevicePlan::Device& device = kind.devices[size_t(i)];
        texts.push_back(copyText(device.id));
        (*array)[i].deviceId = texts.back().get();
        texts.push_back(copyText(device.name));
        (*array)[i].deviceName = texts.back().get();
        (*array)[i].selected = device.id == kind.selected;
        (*array)[i].systemDefault = device.systemDefault;
    }
    // Replaces the array handed out before, and then the texts it pointed to; pointers from an
    // earlier call for this kind end here.
    kind.handedOut = std::move(array);
    kind.handedOutTexts = std::move(texts);
    return kind.handedOut.get();
}

// An unknown id leaves the selection as it was.
bool StandInDevices::choose(ZkMediaDevType type, const std::string& id)
{
    if (!_validType(type))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Kind& kind = m_kinds[type];
    const bool known = std::any_of(kind.devices.begin(), kind.devices.end(),
                                   [&id](const StandInDevicePlan::Device& device) { return device.id == id; });
    if (known)
        kind.selected = id;
    return known;
}

bool StandInDevices::plug(const StandInDevicePlan::HotPlug& plug)
{
    if (!_validType(plug.type))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Kind& kind = m_kinds[plug.type];
    const auto existing =
        std::find_if(kind.devices.begin(), kind.devices.end(),
                     [&plug](const StandInDevicePlan::Device& device) { return device.id == plug.device.id; });
    // Adding an id that is already listed, or removing one that is not, changes nothing and
    // returns false.
    if (plug.added) {
        if (existing != kind.devices.end())
            return false;
        // A device that comes in as the system default takes that role over.
        if (plug.device.systemDefault) {
            for (StandInDevicePlan::Device& device : kind.devices)
                device.systemDefault = false;
        }
        kind.devices.push_back(plug.device);
        // A new default device does not take over the selection: if A is selected and B arrives as
        // default, A stays selected. Only a kind with nothing selected takes the newcomer.
        if (kind.selected.empty())
            kind.selected = plug.device.id;
        return true;
    }
    if (existing == kind.devices.end())
        return false;
    // Both are read before the erase, which leaves `existing` invalid.
    const bool wasSelected = existing->id == kind.selected;
    const bool wasDefault = existing->systemDefault;
    kind.devices.erase(existing);
    // The system falls back to another device of the kind, as desktops do.
    if (wasDefault && !kind.devices.empty())
        kind.devices.front().systemDefault = true;
    // Comes after the default has been passed on, so that _selectDefault finds it: with A, B and
    // C, removing A as default and selected makes B both.
    if (wasSelected)
        _selectDefault(kind);
    return true;
}

// Also false when nothing is selected, as no device then matches.
bool StandInDevices::selectedMuted(ZkMediaDevType type) const
{
    if (!_validType(type))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Kind& kind = m_kinds[type];
    return std::any_of(kind.devices.begin(), kind.devices.end(), [&kind](const StandInDevicePlan::Device& device) {
        return device.id == kind.selected && device.muted;
    });
}

std::string StandInDevices::selected(ZkMediaDevType type) const
{
    if (!_validType(type))
        return std::string();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_kinds[type].selected;
}
