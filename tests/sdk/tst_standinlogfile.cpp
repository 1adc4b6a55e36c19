#include "SdkLogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The stand-in's log is bounded: a long meeting logs every tile paint, and a
// working day of it must not fill the user's disk.
class TestStandInLogFile : public QObject
{
    Q_OBJECT

private slots:
    void fullFileMovesUpAndTheOldestGoes();
    void reopenedFileCountsWhatItHolds();
};

static QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestStandInLogFile::fullFileMovesUpAndTheOldestGoes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rtcsdk.log"));
    // Each line is a 24-byte stamp, 76 bytes of text and a newline: one line fills a file.
    SdkLogFile log(100, 2);
    QVERIFY(log.open(path));
    for (char name = 'a'; name <= 'e'; ++name)
        log.write(QByteArray(76, name).constData());
    log.write("last");
    log.close();

    QVERIFY(readAll(path).endsWith(" last\n"));
    QVERIFY(readAll(path + ".1").contains(QByteArray(76, 'e')));
    QVERIFY(readAll(path + ".2").contains(QByteArray(76, 'd')));
    QVERIFY(!QFileInfo::exists(path + ".3"));
    const QStringList names = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(names.size(), 3);
    QCOMPARE(QFileInfo(path + ".1").permissions() & 0x0077, QFileDevice::Permissions());
}

void TestStandInLogFile::reopenedFileCountsWhatItHolds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rtcsdk.log"));
    {
        SdkLogFile log(150, 1);
        QVERIFY(log.open(path));
        log.write(QByteArray(76, 'x').constData());
    }
    // A later run appends to the same file and counts the first run's line.
    SdkLogFile log(150, 1);
    QVERIFY(log.open(path));
    log.write(QByteArray(76, 'y').constData());
    log.close();
    QVERIFY(readAll(path + ".1").contains(QByteArray(76, 'x') + '\n'));
    QVERIFY(readAll(path + ".1").contains(QByteArray(76, 'y')));
    QCOMPARE(readAll(path), QByteArray());
}

QTEST_GUILESS_MAIN(TestStandInLogFile)
#include "tst_standinlogfile.moc"
