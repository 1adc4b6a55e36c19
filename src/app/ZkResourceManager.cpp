#include "app/ZkResourceManager.h"

#include "app/UILog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QResource>

QStringList ZkResourceManager::rccFilenames;

bool ZkResourceManager::registerResource(const QString& name)
{
    if (name.isEmpty() || rccFilenames.contains(name))
        return false;
    const QString path = _rccFilepath(name);
    if (!QResource::registerResource(path)) {
        // Not listed, so that a pack put in place later can still be loaded.
        UILogImpl("UI", 2, "%s cannot load %s", __FUNCTION__, qUtf8Printable(path));
        return false;
    }
    rccFilenames.append(name);
    return true;
}

bool ZkResourceManager::unregisterResource(const QString& name)
{
    if (name.isEmpty() || !rccFilenames.removeOne(name))
        return false;
    return QResource::unregisterResource(_rccFilepath(name));
}

QString ZkResourceManager::_rccFilepath(const QString& name)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString inBin = appDir + QDir::separator() + QLatin1String("bin") + QDir::separator() + name;
    if (QFileInfo::exists(inBin))
        return QDir::toNativeSeparators(inBin);
    return QDir::toNativeSeparators(appDir + QDir::separator() + name);
}
