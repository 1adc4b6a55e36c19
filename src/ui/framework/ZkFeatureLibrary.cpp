#include "ui/framework/ZkFeatureLibrary.h"

#include "app/UILog.h"
#include "ui/framework/ZkBuildIdentity.h"
#include "ui/framework/ZkUpdatedClientNotice.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QScopedPointer>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

QString ZkFeatureLibrary::folder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ZkFeatureLibrary::folder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

namespace {
std::function<void()> s_restart;

// Tells the user to restart and ends the process: whatever of the other build
// would run next is never reached.
[[noreturn]] void _refuse()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ZkUpdatedClientNotice notice;
        notice.exec();
        if (notice.restartChosen() && s_restart) {
            UILogImpl("UI", 2, "%s restarting the updated client", "ZkFeatureLibrary");
            s_restart();
        }
    }
    std::fflush(nullptr);
    // Not exit(): the windows and threads of this build stay as they are
    // until the process is gone, and nothing unwinds into code that waits
    // for the refused library.
    ::_exit(0);
}

QLibrary* _loaded(const char* fileName)
{
    const QString folder = ZkFeatureLibrary::folder();
    const QString foreign = ZkBuildIdentity::foreignLibrary(folder, QLatin1String(fileName));
    if (!foreign.isEmpty()) {
        UILogImpl("UI", 2, "%s %s refused: %s is of another build than this client (%s); restart needed",
                  "ZkFeatureLibrary", fileName, qUtf8Printable(foreign), ZkBuildIdentity::own().constData());
        std::fprintf(stderr, "The client was updated while it ran: %s is of another build. Start it again.\n",
                     qUtf8Printable(foreign));
        _refuse();
    }
    // By its full path: a bare name would be searched for on the system's
    // library path, which may hold another installation's copy.
    auto* library = new QLibrary(folder + QLatin1Char('/') + QLatin1String(fileName));
    if (!library->load())
        qFatal("%s cannot be loaded: %s", fileName, qPrintable(library->errorString()));
    UILogImpl("UI", 2, "%s %s loaded", "ZkFeatureLibrary", fileName);
    return library;
}
} // namespace

void ZkFeatureLibrary::setRestartAction(std::function<void()> restart)
{
    s_restart = std::move(restart);
}

void ZkFeatureLibrary::load(const char* fileName)
{
    delete _loaded(fileName);
}

ZkFeatureLibrary::Function ZkFeatureLibrary::resolve(const char* fileName, const char* symbol)
{
    QScopedPointer<QLibrary> library(_loaded(fileName));
    const auto function = reinterpret_cast<Function>(library->resolve(symbol));
    if (!function)
        qFatal("%s has no %s", fileName, symbol);
    return function;
}
