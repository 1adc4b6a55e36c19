#include "web/ZkWebEngine.h"

#include "app/UILog.h"
#include "ui/framework/ZkFeatureLibrary.h"


namespace {
const char kEngineLibrary[] = "libzk_webengine.so";

ZkWebEngine::Factory& factory()
{
    static ZkWebEngine::Factory registered = nullptr;
    return registered;
}

ZkWebEngine*& engine()
{
    static ZkWebEngine* started = nullptr;
    return started;
}
} // namespace

void ZkWebEngine::registerFactory(Factory made)
{
    factory() = made;
}

ZkWebEngine* ZkWebEngine::instance()
{
    if (engine())
        return engine();
    if (!factory()) {
        // From the client's library folder, never unloaded. Loading it
        // registers the factory.
        ZkFeatureLibrary::load(kEngineLibrary);
        if (!factory())
            qFatal("web pages cannot be shown: %s has no engine", kEngineLibrary);
    }
    engine() = factory()();
    UILogImpl("UI", 2, "%s web engine loaded", "ZkWebEngine");
    return engine();
}
