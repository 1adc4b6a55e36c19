/*
 * Checks when the lookup answers with a "disabled:" address in place of an autolaunch, and that a
 * bus address already set survives apply(). A folder tree built once holds runnable and
 * non-runnable launchers and runtime folders with and without a bus; the data rows point into it
 * with "@", which the row test swaps for the tree's root. The rows use a QProcessEnvironment of
 * their own, while the last test changes the real environment of the process and therefore unsets
 * its variable at the end.
 */
#include "shell/ZkSessionBusLookup.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The session bus lookup is only cut short where libdbus would fork the client
// for an autolaunch that cannot find a program to run.
class TestSessionBusLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addressInsteadOfAutolaunch_data();
    void addressInsteadOfAutolaunch();
    void aBusTheSessionSetStands();

private:
    QString writeFile(const QString& relativePath, QFile::Permissions permissions);

    QTemporaryDir _root;
};

// Creates the missing folders first, as QFile does not, and returns the full path, or an empty
// string when opening or writing fails; initTestCase() checks for that.
QString TestSessionBusLookup::writeFile(const QString& relativePath, QFile::Permissions permissions)
{
    const QString path = _root.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 1\n") < 0)
        return {};
    file.close();
    // The mode is set explicitly because a file newly created by QFile has no execute permission.
    file.setPermissions(permissions);
    return path;
}

void TestSessionBusLookup::initTestCase()
{
    QVERIFY(_root.isValid());
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QVERIFY(!writeFile(QStringLiteral("launcher-bin/dbus-launch"), runnable).isEmpty());
    QVERIFY(!writeFile(QStringLiteral("installed/dbus-launch"), runnable).isEmpty());
    // The right name without execute permission: the row that puts this folder on PATH tells a
    // launcher that can run from one that merely exists.
    QVERIFY(!writeFile(QStringLiteral("not-runnable/dbus-launch"), QFile::ReadOwner | QFile::WriteOwner)
                 .isEmpty());
    // An ordinary file takes the place of the bus socket; the row using this folder still expects
    // the user bus to be found.
    QVERIFY(
        !writeFile(QStringLiteral("runtime-with-bus/bus"), QFile::ReadOwner | QFile::WriteOwner).isEmpty());
    QVERIFY(QDir().mkpath(_root.filePath(QStringLiteral("runtime-without-bus"))));
    QVERIFY(QDir().mkpath(_root.filePath(QStringLiteral("plain-bin"))));
}

void TestSessionBusLookup::addressInsteadOfAutolaunch_data()
{
    // Each row: variables as "NAME=value" (folders relative to the fixture's
    // root where they start with "@"), the launcher's installed path, and
    // whether the lookup is cut short.
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("installedLauncher");
    QTest::addColumn<bool>("cutShort");

    const QString plainPath = QStringLiteral("PATH=@plain-bin");
    const QString display = QStringLiteral("DISPLAY=:0");
    const QString absent = QStringLiteral("@installed/absent");
    QTest::newRow("X11, no bus, no dbus-launch") << QStringList{display, plainPath} << absent << true;
    QTest::newRow("a runtime folder without a user bus")
        << QStringList{display, plainPath, QStringLiteral("XDG_RUNTIME_DIR=@runtime-without-bus")} << absent
        << true;
    QTest::newRow("a dbus-launch that cannot run")
        << QStringList{display, QStringLiteral("PATH=@plain-bin:@not-runnable")} << absent << true;
    QTest::newRow("a bus address set")
        << QStringList{display, plainPath,
                       QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus")}
        << absent << false;
    QTest::newRow("an empty bus address is none")
        << QStringList{display, plainPath, QStringLiteral("DBUS_SESSION_BUS_ADDRESS=")} << absent << true;
    QTest::newRow("the user bus in the runtime folder")
        << QStringList{display, plainPath, QStringLiteral("XDG_RUNTIME_DIR=@runtime-with-bus")} << absent
        << false;
    QTest::newRow("no X11 display: libdbus does not autolaunch") << QStringList{plainPath} << absent << false;
    QTest::newRow("dbus-launch on PATH")
        << QStringList{display, QStringLiteral("PATH=@plain-bin:@launcher-bin")} << absent << false;
    QTest::newRow("dbus-launch at its installed path")
        << QStringList{display, plainPath} << QStringLiteral("@installed/dbus-launch") << false;
}

void TestSessionBusLookup::addressInsteadOfAutolaunch()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, installedLauncher);
    QFETCH(bool, cutShort);

    const QString root = _root.path() + QLatin1Char('/');
    QProcessEnvironment environment;
    for (QString variable : variables) {
        // Swaps every "@", so "PATH=@plain-bin:@launcher-bin" becomes a list of two absolute
        // folders.
        variable.replace(QLatin1Char('@'), root);
        // The split is at the first "=", since a value may hold one itself, as
        // "unix:path=/run/user/1000/bus" does.
        const int equals = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equals), variable.mid(equals + 1));
    }
    installedLauncher.replace(QLatin1Char('@'), root);

    const QByteArray address = ZkSessionBusLookup::addressInsteadOfAutolaunch(environment, installedLauncher);
    // An empty result means the lookup is left alone, so emptiness has to be the opposite of
    // cutShort.
    QCOMPARE(address.isEmpty(), !cutShort);
    if (cutShort)
        QCOMPARE(address, QByteArray("disabled:"));
}

void TestSessionBusLookup::aBusTheSessionSetStands()
{
    const QByteArray own("unix:path=/run/user/1000/bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", own);
    ZkSessionBusLookup::apply();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), own);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

ZK_TEST_MAIN(TestSessionBusLookup)
#include "tst_sessionbuslookup.moc"
