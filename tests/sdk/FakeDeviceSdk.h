#pragma once

#include "sdk/KorvSdkRecords.h"
#include "support/FakeKorvSdk.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace ZkTest {

// A fake SDK whose device lists a test sets. Like the real SDK it owns the lists
// and their texts, and replacing a list frees the old texts, after overwriting
// them, so a reader that kept pointers into them reads garbage.
class FakeDeviceSdk : public FakeKorvSdk
{
public:
    struct Device
    {
        QByteArray id;
        QByteArray name;
        bool selected = false;
        bool systemDefault = false;
    };

    ~FakeDeviceSdk() override
    {
        for (auto& entry : m_lists)
            _release(entry.second.get());
    }

    void setDevices(KorvSDK::ZkMediaDevType type, const QList<Device>& devices)
    {
        std::unique_ptr<KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>> list(
            new KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>(devices.size()));
        for (int i = 0; i < devices.size(); ++i) {
            (*list)[i].deviceId = strdup(devices.at(i).id.constData());
            (*list)[i].deviceName = strdup(devices.at(i).name.constData());
            (*list)[i].selected = devices.at(i).selected;
            (*list)[i].systemDefault = devices.at(i).systemDefault;
        }
        _release(m_lists[type].get());
        m_lists[type] = std::move(list);
    }

    // From now on the SDK answers with no list at all for `type`.
    void setNoList(KorvSDK::ZkMediaDevType type)
    {
        _release(m_lists[type].get());
        m_lists[type].reset();
    }

    KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>* getDevList(KorvSDK::ZkMediaDevType type) override
    {
        FakeKorvSdk::getDevList(type); // recorded like every request
        auto found = m_lists.find(type);
        return found == m_lists.end() ? nullptr : found->second.get();
    }

private:
    static void _release(KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>* list)
    {
        if (!list)
            return;
        for (KorvSDK::ZkMediaDevInfo& device : *list) {
            std::memset(device.deviceId, '#', std::strlen(device.deviceId));
            std::memset(device.deviceName, '#', std::strlen(device.deviceName));
            std::free(device.deviceId);
            std::free(device.deviceName);
        }
    }

    std::map<int, std::unique_ptr<KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>>> m_lists;
};

} // namespace ZkTest
