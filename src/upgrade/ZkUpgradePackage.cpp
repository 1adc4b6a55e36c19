/*
 * Decides whether a downloaded file may be installed, from its name, its place, its bytes and its
 * control fields. The path functions turn a folder and a name into a path, or an empty string when
 * a rule is broken. isIntact compares the content's MD5, and controlFields runs dpkg-deb, whose
 * answer mismatch holds against the expected package. The checks do not call each other across
 * these stages, so the caller has to run each one it relies on.
 */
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
// One MiB at a time, so memory use does not grow with the package.
constexpr qint64 kMd5BlockSize = 1 << 20;
} // namespace

namespace ZkUpgradePackage {

QString clientPackageName()
{
    return QString::fromLatin1(kClientPackage);
}

// "a_1.0.deb" passes. "-x.deb" fails on its first character, "../a.deb" on the dot and the slash,
// and ".deb" because a letter or digit must come first.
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
    // The link test is needed beside isFile, which follows a link and reports on its target.
    if (info.isSymLink() || !info.isFile())
        return QString();
    // Both sides are made canonical, so a folder that is itself reached through a link still
    // compares equal to the file's parent.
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
        // A read error ends with an empty result; otherwise the digest of a half-read file would
        // pass for the whole file's.
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return QString();
        hash.addData(block);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The comparison is case-sensitive, so an expected value in upper-case hex does not match. The
// empty test on the actual value keeps a failed read apart from a real digest.
bool isIntact(const QString& path, const QString& expected)
{
    if (expected.isEmpty())
        return false;
    const QString actual = fileMd5(path);
    return !actual.isEmpty() && actual == expected;
}

// Settled when the client is compiled, not by asking the running system; an unlisted target stops
// the build.
QString clientArchitecture()
{
    // The compiler's target, named as the package system names it.
#if defined(__x86_64__)
    return QStringLiteral("amd64");
#elif defined(__aarch64__)
    return QStringLiteral("arm64");
#elif defined(__i386__)
    return QStringLiteral("i386");
#elif defined(__arm__)
    return QStringLiteral("armhf");
#elif defined(__mips64) && defined(__MIPSEL__)
    return QStringLiteral("mips64el");
#elif defined(__loongarch64)
    return QStringLiteral("loong64");
#elif defined(__riscv) && __riscv_xlen == 64
    return QStringLiteral("riscv64");
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
    return QStringLiteral("ppc64el");
#elif defined(__s390x__)
    return QStringLiteral("s390x");
#else
#error "Unknown target architecture: name it as the package system does"
#endif
}

// Blocks the caller until dpkg-deb ends, for up to 30 seconds. The arguments go as a list without
// a shell, so spaces in the path need no quoting.
ControlFields controlFields(const QString& path)
{
    ControlFields fields;
    QProcess process;
    process.start(QString::fromLatin1(kDpkgDeb), {QStringLiteral("-f"), path, QStringLiteral("Package"),
                                                 QStringLiteral("Version"), QStringLiteral("Architecture")});
    // Also false when the tool could not be started, so a system without dpkg-deb gives unread
    // fields. The second wait collects the killed process before the QProcess is destroyed.
    if (!process.waitForFinished(kControlReadTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return fields;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fields;
    // Says only that the tool succeeded. A field missing from its output stays empty, and mismatch
    // then refuses it.
    fields.read = true;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The offsets are the label lengths, 8, 8 and 13; trimming drops the space after the
        // colon, so "Version: 1.2.3" gives "1.2.3".
        if (line.startsWith(QLatin1String("Package:")))
            fields.package = line.mid(8).trimmed();
        else if (line.startsWith(QLatin1String("Version:")))
            fields.version = line.mid(8).trimmed();
        else if (line.startsWith(QLatin1String("Architecture:")))
            fields.architecture = line.mid(13).trimmed();
    }
    return fields;
}

// Reports the first difference only, in the order readable, package, version, architecture.
// Versions are compared as text, so "1.2" does not match "1.2.0". An empty expectation is a
// mismatch, never a wildcard.
QString mismatch(const ControlFields& fields, const QString& package, const QString& version)
{
    if (!fields.read)
        return QStringLiteral("not a readable package");
    if (package.isEmpty() || fields.package != package)
        return QStringLiteral("package %1, not %2").arg(fields.package, package);
    if (version.isEmpty() || fields.version != version)
        return QStringLiteral("version %1, not %2").arg(fields.version, version);
    const QString own = clientArchitecture();
    if (fields.architecture != own && fields.architecture != QLatin1String("all"))
        return QStringLiteral("architecture %1, not %2").arg(fields.architecture, own);
    return QString();
}

} // namespace ZkUpgradePackage
