#include "sdk/ZkDeviceTextPool.h"

#include <cstring>

char* ZkDeviceTextPool::intern(const char* text)
{
    const std::string key(text ? text : "");
    auto found = m_texts.find(key);
    if (found == m_texts.end()) {
        // Device ids and names are few and come back after every change, so the
        // pool only grows by the devices that were ever plugged in.
        std::unique_ptr<char[]> copy(new char[key.size() + 1]);
        std::memcpy(copy.get(), key.c_str(), key.size() + 1);
        found = m_texts.emplace(key, std::move(copy)).first;
    }
    return found->second.get();
}
