#include "app/ZkResourceManager.h"

#include "app/UILog.h"
#include "app/ZkBuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

QStringList ZkResourceManager::rccFilenames;

namespace {
std::function<void(const QString&)> s_refuse;
// Where a pack is mapped for a moment, to read its identity apart from what is loaded.
const QString kCheckRoot = QStringLiteral("/zk-pack-check");
} // namespace

void ZkResourceManager::setRefusalAction(std::function<void(const QString& foreign)> refuse)
{
    s_refuse = std::move(refuse);
}

QString ZkResourceManager::foreignPack(const QString& path)
{
    // A file that is no pack at all is not another build's: loading it fails and says so.
    if (!QResource::registerResource(path, kCheckRoot))
        return QString();
    QByteArray identity;
    QFile file(QLatin1Char(':') + kCheckRoot + QStringLiteral("/zk-build-identity/identity"));
    if (file.open(QIODevice::ReadOnly))
        identity = file.readAll();
    file.close();
    QResource::unregisterResource(path, kCheckRoot);
    if (identity == ZK_BUILD_IDENTITY)
        return QString();
    return QStringLiteral("%1 (%2)").arg(QFileInfo(path).fileName(),
                                         identity.isEmpty() ? QStringLiteral("none") : QString::fromLatin1(identity));
}

bool ZkResourceManager::registerResource(const QString& name)
{
    if (name.isEmpty() || rccFilenames.contains(name))
        return false;
    const QString path = _rccFilepath(name);
    const QString foreign = foreignPack(path);
    if (!foreign.isEmpty()) {
        UILogImpl("UI", 2, "%s %s refused: it is of another build than this client (%s)", __FUNCTION__,
                  qUtf8Printable(foreign), ZK_BUILD_IDENTITY);
        if (s_refuse)
            s_refuse(foreign);
        return false;
    }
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
