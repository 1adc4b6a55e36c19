/*
 * Checks how resource packs are registered by name: where a name is looked up, that a loaded name
 * is refused a second time, and that a failed load blocks the name until it is unregistered. The
 * ':/' path in kPackedFile serves as the probe, since it exists only while a pack carrying it is
 * registered. Qt's resource registry belongs to the whole process, so each case has to unload what
 * it loaded or the absence checks of a later case fail.
 */
#include "app/ZkResourceManager.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
const QString kMeetingPack = QStringLiteral("ZaZozevuvazu.rcc");
// A file the meeting pack carries.
const QString kPackedFile = QStringLiteral(":/stylesheet/style_handup_dialog.qss");

QString appDir()
{
    return QCoreApplication::applicationDirPath();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
} // namespace

// Packs are looked for beside the program, so these tests put their files into
// the test program's own folder under names of their own, and remove them.
class TestZkResourceManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void shippedPackLoadsOnce();
    void emptyNameIsRefused();
    void binFolderComesFirst();
    void failedLoadStaysListed();

private:
    QString _scratchName() const
    {
        return QStringLiteral("tst-pack-%1.rcc").arg(QCoreApplication::applicationPid());
    }
    QString _binFolder() const { return appDir() + QStringLiteral("/bin"); }
};

// Runs after each test function, even a failed one, so a leftover file cannot change the lookup in
// the next. Removing a file that was never made just returns false.
void TestZkResourceManager::cleanup()
{
    QFile::remove(appDir() + QLatin1Char('/') + _scratchName());
    QFile::remove(_binFolder() + QLatin1Char('/') + _scratchName());
    // Only when nothing else lies there.
    QDir(appDir()).rmdir(QStringLiteral("bin"));
}

void TestZkResourceManager::shippedPackLoadsOnce()
{
    QVERIFY2(QFile::exists(appDir() + QLatin1Char('/') + kMeetingPack), "the build puts the pack beside the program");
    QVERIFY(!QFile::exists(kPackedFile));

    QVERIFY(ZkResourceManager::registerResource(kMeetingPack));
    QVERIFY(QFile::exists(kPackedFile));
    // A refused second call adds no count: the single unregister below is enough to unload the
    // pack.
    QVERIFY(!ZkResourceManager::registerResource(kMeetingPack));

    QVERIFY(ZkResourceManager::unregisterResource(kMeetingPack));
    QVERIFY(!QFile::exists(kPackedFile));
    QVERIFY(!ZkResourceManager::unregisterResource(kMeetingPack));
}

void TestZkResourceManager::emptyNameIsRefused()
{
    QVERIFY(!ZkResourceManager::registerResource(QString()));
    QVERIFY(!ZkResourceManager::unregisterResource(QString()));
}

// With the file in neither folder the lookup falls back to the program's own folder. Only the path
// is compared and nothing is loaded, so a one-byte file is enough.
void TestZkResourceManager::binFolderComesFirst()
{
    const QString name = _scratchName();
    QCOMPARE(ZkResourceManager::_rccFilepath(name), QDir::toNativeSeparators(appDir() + QLatin1Char('/') + name));

    QVERIFY(QDir(appDir()).mkpath(QStringLiteral("bin")));
    QVERIFY(writeFile(_binFolder() + QLatin1Char('/') + name, "x"));
    QCOMPARE(ZkResourceManager::_rccFilepath(name), QDir::toNativeSeparators(_binFolder() + QLatin1Char('/') + name));
}

void TestZkResourceManager::failedLoadStaysListed()
{
    const QString name = _scratchName();
    QFile shipped(appDir() + QLatin1Char('/') + kMeetingPack);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray pack = shipped.readAll();

    // Missing: refused, yet listed, so a later call for it is refused too.
    QVERIFY(!ZkResourceManager::registerResource(name));
    // The file is now a complete, loadable pack, so the refusal that follows comes from the listed
    // name alone.
    QVERIFY(writeFile(appDir() + QLatin1Char('/') + name, pack));
    QVERIFY(!ZkResourceManager::registerResource(name));
    QVERIFY(!QFile::exists(kPackedFile));

    // Unlisting it (nothing to unload) lets the same name load.
    QVERIFY(!ZkResourceManager::unregisterResource(name));
    QVERIFY(ZkResourceManager::registerResource(name));
    QVERIFY(QFile::exists(kPackedFile));
    QVERIFY(ZkResourceManager::unregisterResource(name));
    QVERIFY(!QFile::exists(kPackedFile));
}

ZK_TEST_MAIN(TestZkResourceManager)
#include "tst_zkresourcemanager.moc"
