#include "app/ZkBuildInfo.h"
#include "support/CopiedClientTree.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ZkBuildIdentity.h"

#include <QTemporaryDir>
#include <QtTest>

// Every library of the client carries the build's identity, read from the
// file without loading it; a library of another build, or a file that is no
// library, is told apart and never read out of bounds.
class TestBuildIdentity : public QObject
{
    Q_OBJECT

private slots:
    void everyLibraryCarriesTheBuild();
    void otherBuildIsForeign();
    void brokenFilesCarryNothing_data();
    void brokenFilesCarryNothing();
};

void TestBuildIdentity::everyLibraryCarriesTheBuild()
{
    const QByteArray own = ZkBuildIdentity::own();
    QVERIFY2(own.startsWith(QByteArray(ZK_APP_VERSION) + '/') && own.size() > int(sizeof ZK_APP_VERSION),
             own.constData());
    const QDir bin(ZkTest::binDir());
    const QStringList libraries = bin.entryList({QStringLiteral("libzk_*.so")}, QDir::Files);
    QVERIFY(libraries.size() > 10);
    for (const QString& library : libraries)
        QVERIFY2(ZkBuildIdentity::ofFile(bin.filePath(library)) == own, qPrintable(library));
    QStringList needed;
    ZkBuildIdentity::ofFile(bin.filePath(QStringLiteral("libzk_meeting.so")), &needed);
    QVERIFY2(needed.contains(QStringLiteral("libzk_share.so")) && needed.contains(QStringLiteral("libzk_chat.so")),
             qPrintable(needed.join(QLatin1Char(' '))));
    // The stand-in service is no library of the client's build.
    QVERIFY(ZkBuildIdentity::ofFile(bin.filePath(QStringLiteral("librtcsdk.so"))).isEmpty());
}

void TestBuildIdentity::otherBuildIsForeign()
{
    QTemporaryDir tree;
    const QString name = QStringLiteral("libzk_features.so");
    // The client's libraries, as an installation holds them beside each other.
    const QDir bin(ZkTest::binDir());
    for (const QString& library : bin.entryList({QStringLiteral("libzk_*.so")}, QDir::Files))
        QVERIFY(QFile::copy(bin.filePath(library), tree.filePath(library)));
    // An untouched copy is of this build.
    QCOMPARE(ZkBuildIdentity::foreignLibrary(tree.path(), name), QString());
    QVERIFY(CopiedClientTree::giveOtherBuild(tree.filePath(name), ZkBuildIdentity::own()));
    const QByteArray other = ZkBuildIdentity::ofFile(tree.filePath(name));
    QVERIFY(!other.isEmpty() && other != ZkBuildIdentity::own());
    QCOMPARE(ZkBuildIdentity::foreignLibrary(tree.path(), name),
             QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(other)));
    // Taken away (an upgrade or a downgrade removed it): no more this build's.
    QVERIFY(QFile::remove(tree.filePath(name)));
    QCOMPARE(ZkBuildIdentity::foreignLibrary(tree.path(), name), QStringLiteral("%1 (missing)").arg(name));
}

void TestBuildIdentity::brokenFilesCarryNothing_data()
{
    QFile library(QDir(ZkTest::binDir()).filePath(QStringLiteral("libzk_features.so")));
    QVERIFY(library.open(QIODevice::ReadOnly));
    const QByteArray whole = library.readAll();
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("not a library\n");
    QTest::newRow("header only") << whole.left(64);
    QTest::newRow("cut before the section headers") << whole.left(whole.size() / 2);
    // Section headers said to lie far beyond the end of the file.
    QByteArray far = whole;
    far[0x28 + 5] = char(0x7f);
    QTest::newRow("section headers outside") << far;
    // Every section's offset beyond the end (the name table's too).
    QByteArray shifted = whole;
    const quint64 shoff = *reinterpret_cast<const quint64*>(whole.constData() + 0x28);
    const quint16 shnum = *reinterpret_cast<const quint16*>(whole.constData() + 0x3c);
    for (int i = 0; i < shnum; ++i)
        *reinterpret_cast<quint64*>(shifted.data() + shoff + quint64(i) * 64 + 0x18) = quint64(1) << 40;
    QTest::newRow("sections outside") << shifted;
}

void TestBuildIdentity::brokenFilesCarryNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir tree;
    QFile file(tree.filePath(QStringLiteral("libzk_broken.so")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QStringList needed;
    QVERIFY(ZkBuildIdentity::ofFile(file.fileName(), &needed).isEmpty());
    QVERIFY(!ZkBuildIdentity::foreignLibrary(tree.path(), QStringLiteral("libzk_broken.so")).isEmpty());
}

ZK_TEST_MAIN(TestBuildIdentity)
#include "tst_buildidentity.moc"
