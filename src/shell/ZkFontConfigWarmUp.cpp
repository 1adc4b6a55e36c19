/*
 * Runs FcInit on a thread started at construction; wait() can be called repeatedly.
 */
#include "shell/ZkFontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

ZkFontConfigWarmUp::ZkFontConfigWarmUp() : m_thread([] { FcInit(); }) {}

ZkFontConfigWarmUp::~ZkFontConfigWarmUp()
{
    wait();
}

void ZkFontConfigWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
