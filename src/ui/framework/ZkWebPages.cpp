/*
 * Looks up a C entry point by name on each call and runs it at once, keeping no pointer.
 */
#include "ui/framework/ZkWebPages.h"

#include "ui/framework/ZkFeatureLibrary.h"

namespace {
using Entry = void (*)();
}

void ZkWebPages::init()
{
    reinterpret_cast<Entry>(ZkFeatureLibrary::resolve("libzk_web.so", "zkWebPagesInit"))();
}

void ZkWebPages::close()
{
    reinterpret_cast<Entry>(ZkFeatureLibrary::resolve("libzk_web.so", "zkWebPagesClose"))();
}
