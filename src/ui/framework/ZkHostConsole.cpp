/*
 * Creates the host console through a factory function resolved from the web library.
 */
#include "ui/framework/ZkHostConsole.h"

#include "ui/framework/ZkFeatureLibrary.h"

ZkHostConsole* ZkHostConsole::create()
{
    using Factory = ZkHostConsole* (*)();
    // The cast is unchecked: Factory must match the signature zkCreateHostConsole is exported
    // with.
    const auto factory = reinterpret_cast<Factory>(ZkFeatureLibrary::resolve("libzk_web.so", "zkCreateHostConsole"));
    return factory();
}
