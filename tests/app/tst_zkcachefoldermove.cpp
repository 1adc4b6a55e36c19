/*
 * Tests moving a store folder with its nested content to a new place. The rule behind the tests is
 * that a failed move leaves the source whole, and that an existing destination is never merged
 * into or replaced. Each test works on a fresh temporary folder built by init().
 */
#include "app/ZkCacheFolderMove.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The parent folder must exist, as QFile does not create it; an existing file is overwritten.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// A missing file reads as empty, so the tests compare with content that is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestZkCacheFolderMove : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void movesEveryEntry();
    void failedCopyKeepsTheSource();
    void existingDestinationIsNotTouched();

private:
    // Resetting it deletes the previous QTemporaryDir and, with it, the folder of the previous
    // test.
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_source;
};

void TestZkCacheFolderMove::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_source = m_dir->filePath(QStringLiteral("Cacheabc"));
    // mkpath() creates the source folder too, so the files below have a place.
    QVERIFY(QDir().mkpath(m_source + QStringLiteral("/specialCharacter")));
    writeFile(m_source + QStringLiteral("/abc"), "store");
    writeFile(m_source + QStringLiteral("/abc.crc"), "crc");
    writeFile(m_source + QStringLiteral("/specialCharacter/x"), "nested");
}

void TestZkCacheFolderMove::movesEveryEntry()
{
    const QString destination = m_dir->filePath(QStringLiteral("Cache/abc"));
    // Just the parent is made; the destination itself must not exist yet.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Cache"))));

    QVERIFY(ZkCacheFolderMove::move(m_source, destination));
    QCOMPARE(readFile(destination + QStringLiteral("/abc")), QByteArray("store"));
    QCOMPARE(readFile(destination + QStringLiteral("/abc.crc")), QByteArray("crc"));
    QCOMPARE(readFile(destination + QStringLiteral("/specialCharacter/x")), QByteArray("nested"));
    QVERIFY(!QFileInfo::exists(m_source));
}

void TestZkCacheFolderMove::failedCopyKeepsTheSource()
{
    // The destination cannot be made: its parent is a file. (Root may write
    // anywhere, so permissions would not show the failure.)
    writeFile(m_dir->filePath(QStringLiteral("Cache")), "not a folder");
    const QString destination = m_dir->filePath(QStringLiteral("Cache/abc"));

    QVERIFY(!ZkCacheFolderMove::move(m_source, destination));
    QCOMPARE(readFile(m_source + QStringLiteral("/abc")), QByteArray("store"));
    QCOMPARE(readFile(m_source + QStringLiteral("/specialCharacter/x")), QByteArray("nested"));
    // Nothing half-made may remain, since an existing destination makes a later move fail.
    QVERIFY(!QFileInfo::exists(destination));
}

void TestZkCacheFolderMove::existingDestinationIsNotTouched()
{
    const QString destination = m_dir->filePath(QStringLiteral("Cache/abc"));
    QVERIFY(QDir().mkpath(destination));
    writeFile(destination + QStringLiteral("/abc"), "newer store");

    QVERIFY(!ZkCacheFolderMove::move(m_source, destination));
    QCOMPARE(readFile(destination + QStringLiteral("/abc")), QByteArray("newer store"));
    // The refused move leaves both sides as they were: "newer store" there, "store" here.
    QCOMPARE(readFile(m_source + QStringLiteral("/abc")), QByteArray("store"));
}

ZK_TEST_MAIN(TestZkCacheFolderMove)
#include "tst_zkcachefoldermove.moc"
