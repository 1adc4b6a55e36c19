#include "web/ZkWebEngine.h"

#include "app/UILog.h"

#include <QLibrary>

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
        // Found beside the program (its run path), like the SDK; never
        // unloaded. Loading it registers the factory.
        QLibrary library(QString::fromLatin1(kEngineLibrary));
        if (!library.load())
            qFatal("web pages cannot be shown, %s: %s", kEngineLibrary, qPrintable(library.errorString()));
        if (!factory())
            qFatal("web pages cannot be shown: %s has no engine", kEngineLibrary);
    }
    engine() = factory()();
    UILogImpl("UI", 2, "%s web engine loaded", "ZkWebEngine");
    return engine();
}
