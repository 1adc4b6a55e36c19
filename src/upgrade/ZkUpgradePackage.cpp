#include "upgrade/ZkUpgradePackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {
const char kClientPackage[] = "com.mivolane.linuxclient";
const char kDpkgDeb[] = "dpkg-deb";
constexpr int kControlReadTimeoutMs = 30000;
constexpr qint64 kMd5BlockSize = 1 << 20;
} // namespace

namespace ZkUpgradePackage {

QString clientPackageName()
{
    return QString::fromLatin1(kClientPackage);
}

bool isSafeFileName(const QString& name)
{
    // Anchored whole: "$" alone also takes a name that ends in a line feed.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._+~-]*\\.deb")));
    return pattern.match(name).hasMatch();
}

QString pathInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !isSafeFileName(name))
        return QString();
    return QDir(folder).filePath(name);
}

QString resolveInstallable(const QString& folder, const QString& name)
{
    const QString path = pathInFolder(folder, name);
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return QString();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = info.canonicalFilePath();
    if (canonicalFolder.isEmpty() || QFileInfo(canonicalPath).path() != canonicalFolder)
        return QString();
    return canonicalPath;
}

QString fileMd5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block;
    while (!file.atEnd()) {
        block = file.read(kMd5BlockSize);
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return QString();
        hash.addData(block);
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool isIntact(const QString& path, const QString& expected)
{
    const QString wanted = expected.trimmed();
    if (wanted.isEmpty())
        return false;
    const QString actual = fileMd5(path);
    return !actual.isEmpty() && actual.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool hasIdentity(const QString& path, const QString& package, const QString& version)
{
    QProcess process;
    process.start(QString::fromLatin1(kDpkgDeb),
                  {QStringLiteral("-f"), path, QStringLiteral("Package"), QStringLiteral("Version")});
    if (!process.waitForFinished(kControlReadTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    QString foundPackage;
    QString foundVersion;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Package:")))
            foundPackage = line.mid(8).trimmed();
        else if (line.startsWith(QLatin1String("Version:")))
            foundVersion = line.mid(8).trimmed();
    }
    return !package.isEmpty() && !version.isEmpty() && foundPackage == package && foundVersion == version;
}

} // namespace ZkUpgradePackage
