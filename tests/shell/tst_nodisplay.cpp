#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

// Started where no display can be opened (a terminal without X, a display
// that went away), the client says so and ends: no abort, and so no crash
// report to send.
class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void saysWhyAndLeavesNoCrashReport_data();
    void saysWhyAndLeavesNoCrashReport();
};

void TestNoDisplay::saysWhyAndLeavesNoCrashReport_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::newRow("no DISPLAY") << QString() << QString();
    QTest::newRow("no server on the display") << QStringLiteral(":917") << QString();
    QTest::newRow("X11 asked for, no server") << QStringLiteral(":917") << QStringLiteral("xcb");
    QTest::newRow("Wayland without a compositor") << QString() << QStringLiteral("wayland");
}

void TestNoDisplay::saysWhyAndLeavesNoCrashReport()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment environment = client.environment();
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
    client.setEnvironment(environment);

    QScopedPointer<QProcess> process(client.start({}));
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    const QString output = QString::fromUtf8(process->readAll());
    QVERIFY2(output.contains(QLatin1String("no display could be opened")), qPrintable(output));

    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QVERIFY2(!file.endsWith(QLatin1String(".dmp")), qPrintable(file));
    }
}

ZK_TEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
