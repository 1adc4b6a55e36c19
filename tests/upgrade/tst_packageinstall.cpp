/*
 * Runs the package checks and the installer thread against real .deb files in a temporary
 * directory that is fresh for each test. An install test builds a package, puts a fake elevation
 * helper in place, describes the file with _request() and hands that to _runInstall(), which joins
 * the worker and leaves its failure reason in m_failure. What the helper wrote into the temporary
 * directory then shows whether it was started and with which arguments. The order matters: the
 * package must be on disk before _request(), which hashes it, and the fake helper must be set up
 * before the thread starts.
 */
#include "support/TestEnvironment.h"
#include "UpgradeTestPackages.h"
#include "upgrade/DoDpkgThread.h"
#include "upgrade/ZkInstallFailure.h"
#include "upgrade/ZkUpgradePackage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

namespace {
// Packages and requests share this version, so they agree unless a test changes one side on
// purpose.
const QString kVersion = QStringLiteral("103.9.1");

// Another architecture than the client's, for a package it must refuse.
QString otherArchitecture()
{
    // An arm64 client gets amd64 and any other client gets arm64, so the result never equals the
    // client's own architecture.
    return ZkUpgradePackage::clientArchitecture() == QLatin1String("arm64") ? QStringLiteral("amd64")
                                                                            : QStringLiteral("arm64");
}

// Computes the checksum apart from ZkUpgradePackage::fileMd5(), so an error there cannot hide in
// the expected value. toHex() gives lower-case digits, the only form isIntact() accepts. A file
// that cannot be opened yields the MD5 of empty data, not an empty string, so the file has to
// exist first.
QString md5Of(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}
} // namespace

// The package checks and the installer: only a plain, intact package of the
// client at the offered version ever reaches the elevation helper, the helper
// is called without a shell, and only its clean exit counts as success.
class TestPackageInstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileNames_data();
    void fileNames();
    void onlyRegularFilesInsideTheFolder();
    void md5IsStreamedAndCaseBlind();
    void installsWithExactArguments();
    void elevationHelperByFullPath();
    void refusedPackagesStartNothing_data();
    void refusedPackagesStartNothing();
    void failedElevationKeepsPackage();
    void installerFailuresKeepThePackage();
    void killedHelperIsNoSuccess();

private:
    DoDpkgThread::Request _request(const QString& fileName) const;
    bool _runInstall(const DoDpkgThread::Request& request, int timeoutMs = 60000);
    // The reason the last _runInstall reported (ZkInstallFailure::None on success).
    int m_failure = ZkInstallFailure::None;

    // Owns the directory and deletes it with its contents. The fake helper's records and the files
    // that must lie outside the package folder live directly in it, beside m_folder.
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_folder;
};

// Qt Test calls this before each test function and again for each data row, so no package or
// recorded argument carries over from one row to the next.
void TestPackageInstall::init()
{
    m_dir.reset(new QTemporaryDir);
    m_folder = m_dir->path() + QStringLiteral("/app");
    QDir().mkpath(m_folder);
}

// The MD5 is that of the file as it lies on disk at this moment. Bytes changed later make the
// request mismatch, which is how the "damaged" row works; a file cut short before the call still
// matches.
DoDpkgThread::Request TestPackageInstall::_request(const QString& fileName) const
{
    DoDpkgThread::Request request;
    request.folder = m_folder;
    request.fileName = fileName;
    request.md5 = md5Of(m_folder + QLatin1Char('/') + fileName);
    request.package = ZkUpgradePackage::clientPackageName();
    request.version = kVersion;
    return request;
}

// True only if the worker ended in time and its first sigDpkgFinished carried true. A join that
// times out returns false and leaves m_failure at its earlier value.
bool TestPackageInstall::_runInstall(const DoDpkgThread::Request& request, int timeoutMs)
{
    DoDpkgThread thread(request, nullptr);
    QSignalSpy finished(&thread, &DoDpkgThread::sigDpkgFinished);
    QSignalSpy failed(&thread, &DoDpkgThread::sigDpkgFailed);
    thread.start();
    // The result is emitted on the worker thread before run() returns, so joining it is enough.
    if (!thread.wait(static_cast<unsigned long>(timeoutMs)))
        return false;
    // Read only after the join, when the worker can no longer add to the spies. The first argument
    // of sigDpkgFailed is the reason.
    m_failure = failed.isEmpty() ? ZkInstallFailure::None : failed.first().first().toInt();
    return !finished.isEmpty() && finished.first().first().toBool();
}

void TestPackageInstall::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "mivolane_103.9.1_amd64.deb" << true;
    QTest::newRow("plus and tilde") << "m+v~1.deb" << true;
    QTest::newRow("command") << "a.deb; touch x" << false;
    QTest::newRow("parent") << "../x.deb" << false;
    // A program given this bare name would take it for an option.
    QTest::newRow("option") << "-x.deb" << false;
    QTest::newRow("absolute") << "/tmp/x.deb" << false;
    QTest::newRow("dot first") << ".x.deb" << false;
    QTest::newRow("other suffix") << "x.deb.sh" << false;
    QTest::newRow("newline") << "x\n.deb" << false;
    // In many regular expressions a plain $ also matches just before a final line feed, so this
    // row catches a check that is not anchored at the very end.
    QTest::newRow("trailing line feed") << "a.deb\n" << false;
    QTest::newRow("leading line feed") << "\na.deb" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPackageInstall::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ZkUpgradePackage::isSafeFileName(name), safe);
    QCOMPARE(ZkUpgradePackage::pathInFolder(m_folder, name).isEmpty(), !safe);
    // Never a path of its own: without a folder there is no package file.
    QVERIFY(ZkUpgradePackage::pathInFolder(QString(), name).isEmpty());
}

void TestPackageInstall::onlyRegularFilesInsideTheFolder()
{
    QFile outside(m_dir->path() + QStringLiteral("/outside.deb"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    // The link's target exists and is readable, so a refusal can only come from the link itself or
    // from where it leads, not from a missing file.
    QVERIFY(QFile::link(outside.fileName(), m_folder + QStringLiteral("/link.deb")));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/dir.deb")));
    QFile inside(m_folder + QStringLiteral("/ok.deb"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();

    QVERIFY(ZkUpgradePackage::resolveInstallable(m_folder, QStringLiteral("link.deb")).isEmpty());
    QVERIFY(ZkUpgradePackage::resolveInstallable(m_folder, QStringLiteral("dir.deb")).isEmpty());
    QVERIFY(ZkUpgradePackage::resolveInstallable(m_folder, QStringLiteral("missing.deb")).isEmpty());
    // The temporary path may itself run through a symbolic link, so the expected path is made
    // canonical too.
    QCOMPARE(ZkUpgradePackage::resolveInstallable(m_folder, QStringLiteral("ok.deb")),
             QFileInfo(inside.fileName()).canonicalFilePath());
}

void TestPackageInstall::md5IsStreamedAndCaseBlind()
{
    const QString path = m_folder + QStringLiteral("/big.deb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // More than one read block, not a multiple of it.
    const QByteArray data = QByteArray(3 * 1024 * 1024 + 17, 'a');
    file.write(data);
    file.close();
    const QString expected = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    QCOMPARE(ZkUpgradePackage::fileMd5(path), expected);
    // Upper-case hex is another text: never intact, so downloaded again.
    QVERIFY(!ZkUpgradePackage::isIntact(path, expected.toUpper()));
    // An offer without a checksum, or with one of the wrong length, must not pass as "nothing to
    // compare".
    QVERIFY(!ZkUpgradePackage::isIntact(path, QString()));
    QVERIFY(!ZkUpgradePackage::isIntact(path, QStringLiteral("0123")));
    // An unreadable file hashes as nothing, never as the empty content's MD5.
    QVERIFY(ZkUpgradePackage::fileMd5(m_folder + QStringLiteral("/missing.deb")).isEmpty());
    QVERIFY(!ZkUpgradePackage::isIntact(m_folder + QStringLiteral("/missing.deb"),
                                        QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")));
}

void TestPackageInstall::installsWithExactArguments()
{
    const QString name = QStringLiteral("mivolane_103.9.1.deb");
    QVERIFY(!UpgradeTestPackages::build(m_folder, name, ZkUpgradePackage::clientPackageName(), kVersion).isEmpty());
    UpgradeTestPackages::installFakeElevation(m_dir->path(), "dpkg");

    // The client keeps its own files private; the installer gets the usual mask.
    const mode_t clientMask = ::umask(077);
    // The umask belongs to the whole process, so the worker thread runs under 077 as well. The
    // 0022 recorded below therefore has to be set on the way to the helper and cannot be
    // inherited.
    QVERIFY(_runInstall(_request(name)));
    ::umask(clientMask);
    QFile mask(m_dir->path() + QStringLiteral("/umask"));
    QVERIFY(mask.open(QIODevice::ReadOnly));
    QCOMPARE(mask.readAll().trimmed(), QByteArray("0022"));
    // Built from the folder, not the file: the package is gone after a successful install, and
    // canonicalFilePath() returns an empty string for a path that does not exist.
    const QString canonical = QFileInfo(m_folder).canonicalFilePath() + QLatin1Char('/') + name;
    QCOMPARE(UpgradeTestPackages::recordedArgv(m_dir->path()),
             QStringList({QStringLiteral("/usr/bin/dpkg"), QStringLiteral("-i"), canonical}));
    QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/root/opt/com.mivolane.linuxclient/payload")));
    QVERIFY2(!QFile::exists(m_folder + QLatin1Char('/') + name), "an installed package is removed");
}

void TestPackageInstall::elevationHelperByFullPath()
{
    const QByteArray standIn = qgetenv("ZK_ELEVATION_PROGRAM");
    qunsetenv("ZK_ELEVATION_PROGRAM");
    QCOMPARE(DoDpkgThread::elevationProgram(), QStringLiteral("/usr/bin/pkexec"));
    QCOMPARE(DoDpkgThread::installerProgram(), QStringLiteral("/usr/bin/dpkg"));
    if (!standIn.isNull())
        qputenv("ZK_ELEVATION_PROGRAM", standIn);
}

void TestPackageInstall::refusedPackagesStartNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("architecture");
    // The version the offer named (the request's).
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("damage");
    QTest::addColumn<int>("reason");
    const QString client = ZkUpgradePackage::clientPackageName();
    const QString own = ZkUpgradePackage::clientArchitecture();
    const int missing = ZkInstallFailure::PackageMissing;
    const int refused = ZkInstallFailure::PackageRefused;
    const int damaged = ZkInstallFailure::PackageDamaged;
    // The reason is PackageMissing although a file of that name does exist: an unsafe name
    // resolves to no path at all.
    QTest::newRow("command in name") << "a.deb; touch x" << client << kVersion << own << kVersion << false << missing;
    QTest::newRow("leading dash") << "-x.deb" << client << kVersion << own << kVersion << false << missing;
    QTest::newRow("other package") << "other.deb" << "something-else" << kVersion << own << kVersion << false
                                   << refused;
    // The package says 1.0.0 while the offer says 103.9.1; an intact file of the right package is
    // still refused.
    QTest::newRow("other version") << "old.deb" << client << "1.0.0" << own << kVersion << false << refused;
    QTest::newRow("other architecture") << "arch.deb" << client << kVersion << otherArchitecture() << kVersion
                                        << false << refused;
    QTest::newRow("damaged") << "damaged.deb" << client << kVersion << own << kVersion << true << damaged;
}

void TestPackageInstall::refusedPackagesStartNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, package);
    QFETCH(QString, version);
    QFETCH(QString, architecture);
    QFETCH(QString, offered);
    QFETCH(bool, damage);
    QFETCH(int, reason);
    // Set up even though it must not run, so that a wrongly started helper would leave its
    // arguments behind.
    UpgradeTestPackages::installFakeElevation(m_dir->path(), "dpkg");
    const QString built =
        UpgradeTestPackages::build(m_dir->path(), QStringLiteral("built.deb"), package, version, architecture);
    QVERIFY(!built.isEmpty());
    const QString path = m_folder + QLatin1Char('/') + fileName;
    // Both unsafe names are legal file names on Linux, so the copy really lies in the folder and
    // the name alone causes the refusal.
    QFile::copy(built, path);
    DoDpkgThread::Request request = _request(fileName);
    request.version = offered;
    // Has to come after _request(): the four extra bytes then contradict the MD5 already stored.
    // Appended earlier, they would be part of the hash and the file would count as intact.
    if (damage) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("tail");
    }
    QVERIFY(!_runInstall(request));
    QVERIFY(UpgradeTestPackages::recordedArgv(m_dir->path()).isEmpty());
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/x")));
    QCOMPARE(m_failure, reason);
    // A damaged or refused download goes: the next attempt fetches it anew.
    if (reason != ZkInstallFailure::PackageMissing)
        QVERIFY(!QFile::exists(path));
}

void TestPackageInstall::failedElevationKeepsPackage()
{
    const QString name = QStringLiteral("mivolane.deb");
    QVERIFY(!UpgradeTestPackages::build(m_folder, name, ZkUpgradePackage::clientPackageName(), kVersion).isEmpty());
    UpgradeTestPackages::installFakeElevation(m_dir->path(), "deny");
    QVERIFY(!_runInstall(_request(name)));
    // Three recorded arguments (installer, -i, package path) show that the checks passed and the
    // helper was started, so the failure comes from the denial.
    QCOMPARE(UpgradeTestPackages::recordedArgv(m_dir->path()).size(), 3);
    QCOMPARE(m_failure, int(ZkInstallFailure::InstallerFailed));
    QVERIFY(QFile::exists(m_folder + QLatin1Char('/') + name));
}

void TestPackageInstall::installerFailuresKeepThePackage()
{
    const QString client = ZkUpgradePackage::clientPackageName();
    const QString own = ZkUpgradePackage::clientArchitecture();
    UpgradeTestPackages::installFakeElevation(m_dir->path(), "dpkg");

    // A dependency that is not installed: the package stays for another attempt.
    const QString needy = QStringLiteral("needy.deb");
    QVERIFY(!UpgradeTestPackages::build(m_folder, needy, client, kVersion, own,
                                        QStringLiteral("zk-not-installed-anywhere"))
                 .isEmpty());
    QVERIFY(!_runInstall(_request(needy)));
    QCOMPARE(m_failure, int(ZkInstallFailure::InstallerFailed));
    QVERIFY(QFile::exists(m_folder + QLatin1Char('/') + needy));

    // Its control part reads, its payload is cut: the installer fails on it,
    // and the file stays as well.
    const QString cut = QStringLiteral("cut.deb");
    const QString built = UpgradeTestPackages::build(m_dir->path(), QStringLiteral("whole.deb"), client, kVersion);
    QVERIFY(!built.isEmpty());
    QFile whole(built);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile part(m_folder + QLatin1Char('/') + cut);
    QVERIFY(part.open(QIODevice::WriteOnly));
    // A .deb holds its control part before its payload, so dropping the last 200 bytes damages
    // only the payload. The request hashes the shortened file, so the MD5 check passes and the
    // fault is left for the installer to find.
    part.write(whole.read(whole.size() - 200));
    part.close();
    // Guards the setup: with an unreadable control part the package could be turned down before
    // the installer ran.
    QVERIFY(ZkUpgradePackage::controlFields(part.fileName()).read);
    QVERIFY(!_runInstall(_request(cut)));
    QCOMPARE(m_failure, int(ZkInstallFailure::InstallerFailed));
    QVERIFY(QFile::exists(part.fileName()));
}

void TestPackageInstall::killedHelperIsNoSuccess()
{
    const QString name = QStringLiteral("mivolane.deb");
    QVERIFY(!UpgradeTestPackages::build(m_folder, name, ZkUpgradePackage::clientPackageName(), kVersion).isEmpty());
    UpgradeTestPackages::installFakeElevation(m_dir->path(), "hang");

    // _runInstall() would block until the worker ends, but here the helper has to be killed while
    // the worker is still waiting for it.
    DoDpkgThread thread(_request(name), nullptr);
    QSignalSpy finished(&thread, &DoDpkgThread::sigDpkgFinished);
    thread.start();
    const QString pidFile = m_dir->path() + QStringLiteral("/pid");
    // The pid file appears once the helper runs; killing it before that is impossible, as its pid
    // is not known.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 30000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(file.readAll().trimmed().toInt());
    // toInt() gives 0 for an empty or unreadable number, and kill() with 0 would hit the test's
    // own process group.
    QVERIFY(pid > 0);
    // The worker must still be waiting after half a second, otherwise the kill would come too late
    // to prove anything.
    QVERIFY(!thread.wait(500));
    ::kill(pid, SIGKILL);
    QVERIFY(thread.wait(30000));
    // Exactly one result, and it is false: a helper ended by a signal has no exit code of its own
    // that could count as success. The package stays in place.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(QFile::exists(m_folder + QLatin1Char('/') + name));
}

ZK_TEST_MAIN(TestPackageInstall)
#include "tst_packageinstall.moc"
