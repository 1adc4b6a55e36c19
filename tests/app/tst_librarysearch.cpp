#include "support/TestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Where the client's program and libraries tell the loader to look for the
// libraries they need: beside themselves and nowhere else. An empty entry in
// that list stands for the working folder, so a library left in whatever
// folder the client was started from would be loaded in place of a real one.
class TestLibrarySearch : public QObject
{
    Q_OBJECT

private slots:
    void onlyBesideThemselves();
};

void TestLibrarySearch::onlyBesideThemselves()
{
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        QSKIP("readelf is not installed");
    const QDir bin(ZkTest::binDir());
    QStringList files = bin.entryList({QStringLiteral("libzk_*.so")}, QDir::Files);
    files << QStringLiteral("mivolane");
    QVERIFY(files.size() > 10);
    for (const QString& file : files) {
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-dW"), bin.filePath(file)});
        QVERIFY(readelf.waitForFinished(10000));
        const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
        QStringList paths;
        for (const QString& line : dynamic.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("(RPATH)")) || line.contains(QLatin1String("(RUNPATH)")))
                paths << line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
        }
        QVERIFY2(paths == QStringList{QStringLiteral("$ORIGIN")},
                 qPrintable(file + QStringLiteral(": ") + paths.join(QLatin1String(" | "))));
    }
}

ZK_TEST_MAIN(TestLibrarySearch)
#include "tst_librarysearch.moc"
