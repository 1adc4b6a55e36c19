#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <QtEndian>

namespace {
// An X server on loopback that lets one client in and refuses every later
// one, as a server at its client limit, or going away, does: the start's
// check gets in, Qt's own connection after it does not.
class OneClientXServer : public QTcpServer
{
public:
    // The display name to reach it by; empty when no port was free.
    QString listen()
    {
        for (int display = 47; display < 90; ++display) {
            if (QTcpServer::listen(QHostAddress::LocalHost, quint16(6000 + display)))
                return QStringLiteral("127.0.0.1:%1").arg(display);
        }
        return QString();
    }
    int connections() const { return _connections; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        ++_connections;
        // The answer to the connection setup, in the client's (little-endian) byte order.
        QByteArray reply(8, '\0');
        qToLittleEndian<quint16>(11, reply.data() + 2);
        if (_connections == 1) {
            // Accepted: a setup of no screens, which is all a connection check reads.
            reply[0] = 1;
            qToLittleEndian<quint16>(8, reply.data() + 6);
            reply.append(32, '\0');
        } else {
            const QByteArray reason("Maximum number of clients reached");
            reply[1] = char(reason.size());
            qToLittleEndian<quint16>(quint16((reason.size() + 3) / 4), reply.data() + 6);
            reply.append(reason);
            reply.append((4 - reason.size() % 4) % 4, '\0');
            connect(socket, &QTcpSocket::bytesWritten, socket, &QTcpSocket::disconnectFromHost);
        }
        socket->write(reply);
    }

private:
    int _connections = 0;
};

QProcessEnvironment withoutDisplay(const ClientProcess& client, const QString& runtime)
{
    QProcessEnvironment environment = client.environment();
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
    return environment;
}
} // namespace

// Started where no display can be opened (a terminal without X, a display
// that went away), the client says so and ends: no abort, and so no crash
// report to send.
class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void saysWhyAndLeavesNoCrashReport_data();
    void saysWhyAndLeavesNoCrashReport();
    void displayLostAfterTheCheck();

private:
    static void _verifyCleanEnd(QProcess* process, const QString& home);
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
    QProcessEnvironment environment = withoutDisplay(client, home.path());
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    client.setEnvironment(environment);

    QScopedPointer<QProcess> process(client.start({}));
    QVERIFY(process->waitForFinished(30000));
    _verifyCleanEnd(process.data(), home.path());
}

// The display lets the start's check in and then refuses Qt's own
// connection: the same clean end as when the check fails.
void TestNoDisplay::displayLostAfterTheCheck()
{
    OneClientXServer server;
    const QString display = server.listen();
    QVERIFY(!display.isEmpty());
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment environment = withoutDisplay(client, home.path());
    environment.insert(QStringLiteral("DISPLAY"), display);
    client.setEnvironment(environment);

    QScopedPointer<QProcess> process(client.start({}));
    // The server answers from this thread's event loop.
    QTRY_VERIFY_WITH_TIMEOUT(process->state() == QProcess::NotRunning, 30000);
    // The check's, and Qt's own.
    QVERIFY2(server.connections() >= 2, qPrintable(QString::number(server.connections())));
    _verifyCleanEnd(process.data(), home.path());
    const QString output = QString::fromUtf8(process->readAll());
    QVERIFY2(output.contains(QStringLiteral("no display could be opened: cannot connect to X server %1").arg(display)),
             qPrintable(output));
}

void TestNoDisplay::_verifyCleanEnd(QProcess* process, const QString& home)
{
    const QString output = QString::fromUtf8(process->peek(1 << 20));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    QVERIFY2(output.contains(QLatin1String("no display could be opened")), qPrintable(output));
    // Qt's own words of an abort are not what the user reads.
    QVERIFY2(!output.contains(QLatin1String("platform plugin")), qPrintable(output));

    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QVERIFY2(!file.endsWith(QLatin1String(".dmp")), qPrintable(file));
    }
}

ZK_TEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
