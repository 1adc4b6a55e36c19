#include "app/ZkSocketAddress.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kOtherUser = 4242;
const QString kLink = QStringLiteral("kestro-private-mivo://joinmeeting?number=90004");

QByteArray header(quint32 length)
{
    uchar bytes[4];
    qToBigEndian(length, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), 4);
}

// A home folder deep enough that no socket address holds a path in it.
QString deepHome(const QTemporaryDir& base)
{
    const QString home = base.filePath(QString(60, QLatin1Char('h')) + QLatin1Char('/') + QString(60, QLatin1Char('o')));
    QDir().mkpath(home);
    return home;
}

// What another local user leaves where an older client looked for a folder
// of its own: a folder open to all, made by that user where this test may
// change its user id, else a link to a folder open to all.
class SquattedTmpFolder
{
public:
    SquattedTmpFolder() : m_path(QStringLiteral("/tmp/mivolane-runtime-%1").arg(::getuid()))
    {
        _remove();
        if (::getuid() == 0) {
            const QByteArray path = QFile::encodeName(m_path);
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                    ::_exit(1);
                ::_exit(::mkdir(path.constData(), 0777) == 0 && ::chmod(path.constData(), 0777) == 0 ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            m_made = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            return;
        }
        QFile::setPermissions(m_target.path(), QFileDevice::Permissions(0x7777));
        m_made = QFile::link(m_target.path(), m_path);
    }
    ~SquattedTmpFolder() { _remove(); }

    bool made() const { return m_made; }
    // Nothing of the client's went into it.
    bool untouched() const
    {
        return QDir(m_path).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    }

private:
    void _remove()
    {
        QFile::remove(m_path);
        QDir(m_path).removeRecursively();
    }

    QString m_path;
    QTemporaryDir m_target;
    bool m_made = false;
};

// A sender that announces a long message and then sends one byte a second,
// coming back whenever it is cut off.
class SlowSender : public QObject
{
public:
    SlowSender(const QString& path, QObject* parent) : QObject(parent), m_address(path)
    {
        m_timer.setInterval(1000);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_socket && m_socket->state() == QLocalSocket::ConnectedState)
                m_socket->write("x", 1);
        });
        m_timer.start();
        _connect();
    }

    int cuts = 0;
    qint64 longestLifeMs = 0;

private:
    void _connect()
    {
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::disconnected, this, [this, socket = m_socket] {
            ++cuts;
            longestLifeMs = qMax(longestLifeMs, m_life.elapsed());
            socket->deleteLater();
            QTimer::singleShot(10, this, [this] { _connect(); });
        });
        m_socket->connectToServer(m_address.address());
        m_life.start();
        m_socket->write(header(65536) + "x");
    }

    ZkSocketAddress m_address;
    QTimer m_timer;
    // Cut off, it is gone before the next one connects.
    QPointer<QLocalSocket> m_socket;
    QElapsedTimer m_life;
};
} // namespace

// The real client as one instance per user: a later start reaches it or says
// why not and exits, whatever other users and other processes of the user do
// to the folders and the channel.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void squattedTmpFolderAndDeepHome();
    void silentClientMeansNoSecondOne();
    void linkOverTheChannelsCapIsToldTooLong();
    void slowSendersDoNotShutOutAStart();
    void stalledConnectionsDoNotDelayAStart();
    void garbageIsDroppedAndLogged();

private:
    // Starts the first client and waits until it listens.
    static QProcess* _startFirst(const ClientProcess& client);
    static int _secondStart(const ClientProcess& client, const QStringList& arguments, QString* output,
                            qint64* elapsedMs = nullptr);
};

QProcess* TestSingleInstance::_startFirst(const ClientProcess& client)
{
    QProcess* first = client.start({});
    // The callers look at the channel themselves.
    const bool listening =
        QTest::qWaitFor([&] { return client.sdkLog().contains(QLatin1String(" UI main ")); }, 20000)
        && QTest::qWaitFor([&] { return !client.channelPath().isEmpty(); }, 5000);
    Q_UNUSED(listening)
    return first;
}

int TestSingleInstance::_secondStart(const ClientProcess& client, const QStringList& arguments, QString* output,
                                     qint64* elapsedMs)
{
    QElapsedTimer timer;
    timer.start();
    QScopedPointer<QProcess> second(client.start(arguments));
    // The test's event loop keeps turning: slow senders live in it.
    const bool ended = QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 15000);
    if (elapsedMs)
        *elapsedMs = timer.elapsed();
    if (output)
        *output = QString::fromUtf8(second->readAll());
    if (!ended) {
        second->kill();
        second->waitForFinished();
        return -1;
    }
    return second->exitStatus() == QProcess::NormalExit ? second->exitCode() : -1;
}

void TestSingleInstance::squattedTmpFolderAndDeepHome()
{
    QTemporaryDir base;
    ClientProcess client(deepHome(base));
    SquattedTmpFolder squat;
    QVERIFY(squat.made());

    QScopedPointer<QProcess> first(_startFirst(client));
    QVERIFY2(!client.channelPath().isEmpty(), qPrintable(QString::fromUtf8(first->readAll())));
    QVERIFY(!client.channelPath().startsWith(QLatin1String("/tmp/mivolane-runtime")));
    QString output;
    QCOMPARE(_secondStart(client, {kLink}, &output), 0);
    QVERIFY2(!output.contains(QLatin1String("running alone")), qPrintable(output));
    QCOMPARE(_secondStart(client, {}, &output), 0);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("number=90004")), 5000);
    QVERIFY(squat.untouched());
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(terminateClient(first.data()));
    // One client, one SDK, one settings store.
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);
}

void TestSingleInstance::silentClientMeansNoSecondOne()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(_startFirst(client));
    QVERIFY(!client.channelPath().isEmpty());
    ::kill(pid_t(first->processId()), SIGSTOP);
    QString output;
    qint64 elapsed = 0;
    const int code = _secondStart(client, {kLink}, &output, &elapsed);
    ::kill(pid_t(first->processId()), SIGCONT);
    QCOMPARE(code, 1);
    QVERIFY2(output.contains(QLatin1String("did not answer")), qPrintable(output));
    // It kept trying for the whole time allowed before it gave up.
    QVERIFY2(elapsed >= 4500, qPrintable(QString::number(elapsed)));
    QVERIFY(terminateClient(first.data()));
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: init")), 1);
}

void TestSingleInstance::linkOverTheChannelsCapIsToldTooLong()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(_startFirst(client));
    QVERIFY(!client.channelPath().isEmpty());
    // Near the most one argument may carry (128 KiB), twice the channel's cap.
    const QString longLink = kLink + QStringLiteral("&pad=") + QString(125 * 1024, QLatin1Char('p'));
    QString output;
    qint64 elapsed = 0;
    QCOMPARE(_secondStart(client, {longLink}, &output, &elapsed), 1);
    QVERIFY2(output.contains(QLatin1String("the link is too long (126 KiB")), qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("did not answer")), qPrintable(output));
    // Told at once, without waiting for an answer that cannot come.
    QVERIFY2(elapsed < 4500, qPrintable(QString::number(elapsed)));
    // The running client is untouched and still takes a link of a fitting size.
    QCOMPARE(_secondStart(client, {kLink}, &output), 0);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("number=90004")), 5000);
    QVERIFY(!client.sdkLog().contains(QString(200, QLatin1Char('p'))));
    QVERIFY(terminateClient(first.data()));
}

void TestSingleInstance::slowSendersDoNotShutOutAStart()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(_startFirst(client));
    QVERIFY(!client.channelPath().isEmpty());
    QList<SlowSender*> senders;
    for (int i = 0; i < 10; ++i)
        senders << new SlowSender(client.channelPath(), this);
    QTest::qWait(2500);

    for (int round = 0; round < 3; ++round) {
        QString output;
        qint64 elapsed = 0;
        const QString link = kLink + QStringLiteral("&round=%1").arg(round);
        QCOMPARE(_secondStart(client, {link}, &output, &elapsed), 0);
        QVERIFY2(elapsed < 5000 + 3000, qPrintable(QString::number(elapsed)));
    }
    for (SlowSender* sender : senders) {
        QVERIFY(sender->cuts > 0);
        // Taken within a second of waiting, dropped a second later.
        QVERIFY2(sender->longestLifeMs < 3500, qPrintable(QString::number(sender->longestLifeMs)));
    }
    qDeleteAll(senders);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("round=2")), 5000);
    QVERIFY(terminateClient(first.data()));
}

void TestSingleInstance::stalledConnectionsDoNotDelayAStart()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(_startFirst(client));
    QVERIFY(!client.channelPath().isEmpty());
    // Connections of the same user that never send a byte.
    const ZkSocketAddress address(client.channelPath());
    QList<QLocalSocket*> stalled;
    for (int i = 0; i < 64; ++i) {
        auto* socket = new QLocalSocket(this);
        socket->connectToServer(address.address());
        stalled << socket;
    }
    QTest::qWait(300);

    for (int round = 0; round < 2; ++round) {
        QString output;
        qint64 elapsed = 0;
        const QString link = kLink + QStringLiteral("&stalled=%1").arg(round);
        QCOMPARE(_secondStart(client, {link}, &output, &elapsed), 0);
        QVERIFY2(elapsed < 4000, qPrintable(QString::number(elapsed) + QLatin1Char('\n') + output));
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("stalled=%1").arg(round)), 5000);
    }
    qDeleteAll(stalled);
    QVERIFY(terminateClient(first.data()));
}

void TestSingleInstance::garbageIsDroppedAndLogged()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QScopedPointer<QProcess> first(_startFirst(client));
    QVERIFY(!client.channelPath().isEmpty());
    const ZkSocketAddress address(client.channelPath());
    QList<QLocalSocket*> senders;
    for (int i = 0; i < 20; ++i) {
        auto* socket = new QLocalSocket(this);
        socket->connectToServer(address.address());
        QByteArray junk = QByteArray(64 * 1024 - 16, char('a' + i % 26));
        junk.prepend("junk\nUI forged ");
        socket->write(header(quint32(junk.size())) + junk);
        senders << socket;
    }
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("dropped a message that is no launch text")) == 20,
                             10000);
    qDeleteAll(senders);
    const QString log = client.sdkLog();
    // Shortened, on one line each, and never followed as a link.
    QVERIFY(!log.contains(QString(200, QLatin1Char('a'))));
    QVERIFY(!log.contains(QLatin1String("\nUI forged")));
    QVERIFY(!log.contains(QLatin1String("took a message: junk")));
    // A second start with an argument that is no link only wakes the running client.
    QString output;
    QCOMPARE(_secondStart(client, {QStringLiteral("no link at all")}, &output), 0);
    QVERIFY(!client.sdkLog().contains(QLatin1String("took a message: no link at all")));
    QVERIFY(terminateClient(first.data()));
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
