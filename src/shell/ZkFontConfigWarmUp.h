#pragma once

#include <thread>

// Reads the font configuration on a thread of its own while the application
// object starts: the first text the sign-in window lays out would otherwise
// wait for it (several milliseconds of parsing the configuration files),
// which a plain window without text never pays. Qt later finds the
// configuration loaded. Joined before the first window is built, so that the
// two never load it side by side.
class ZkFontConfigWarmUp
{
public:
    ZkFontConfigWarmUp();
    ~ZkFontConfigWarmUp();

    void wait();

private:
    std::thread m_thread;
};
