#pragma once

#include <memory>
#include <string>
#include <unordered_map>

// Keeps one copy of every device text it is given, for as long as the pool
// lives. The SDK frees the texts of a device list whenever it replaces the list;
// records that point into the pool stay readable after that, also in receivers
// that keep copies of them.
class ZkDeviceTextPool
{
public:
    // The pool's copy of `text`; a null text gives the pool's empty text.
    char* intern(const char* text);

private:
    std::unordered_map<std::string, std::unique_ptr<char[]>> m_texts;
};
