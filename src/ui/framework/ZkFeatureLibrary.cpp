#include "ui/framework/ZkFeatureLibrary.h"

#include "app/UILog.h"

#include <QFileInfo>
#include <QLibrary>
#include <QScopedPointer>

#include <dlfcn.h>

QString ZkFeatureLibrary::folder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ZkFeatureLibrary::folder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

namespace {
QLibrary* _loaded(const char* fileName)
{
    // By its full path: a bare name would be searched for on the system's
    // library path, which may hold another installation's copy.
    auto* library = new QLibrary(ZkFeatureLibrary::folder() + QLatin1Char('/') + QLatin1String(fileName));
    if (!library->load())
        qFatal("%s cannot be loaded: %s", fileName, qPrintable(library->errorString()));
    UILogImpl("UI", 2, "%s %s loaded", "ZkFeatureLibrary", fileName);
    return library;
}
} // namespace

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
