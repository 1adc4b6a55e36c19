/*
 * Supplies tests with their folders and an orderly shutdown.
 */
#include "TestEnvironment.h"

#include <QStandardPaths>

#include <dlfcn.h>

namespace ZkTest {

QString binDir()
{
    return qEnvironmentVariable("ZK_BIN_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("ZK_SOURCE_DIR");
}

void isolatePaths()
{
    QStandardPaths::setTestModeEnabled(true);
}

void endLikeTheClient(QCoreApplication& app)
{
    // Queued, because a quit before exec() starts would have no effect.
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    // RTLD_NOLOAD finds the library only if it is already loaded, and never loads it.
    void* library = ::dlopen("libzk_web.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    if (auto close = reinterpret_cast<void (*)()>(::dlsym(library, "zkWebPagesClose")))
        close();
    ::dlclose(library);
}

} // namespace ZkTest
