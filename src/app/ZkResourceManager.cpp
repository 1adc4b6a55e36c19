/*
 * Pairs Qt's resource registration with a list of names, so a listed pack is not registered twice.
 */
#include "app/ZkResourceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QResource>

QStringList ZkResourceManager::rccFilenames;

bool ZkResourceManager::registerResource(const QString& name)
{
    if (name.isEmpty() || rccFilenames.contains(name))
        return false;
    // Listed even if loading fails, so a retry must unregister the name first.
    rccFilenames.append(name);
    return QResource::registerResource(_rccFilepath(name));
}

bool ZkResourceManager::unregisterResource(const QString& name)
{
    if (name.isEmpty() || !rccFilenames.removeOne(name))
        return false;
    // Qt matches the path given at registration, so the pack must not move between the folders
    // meanwhile.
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
