/*
 * Exercises the local socket on which a running client receives launch texts, through the
 * channel's own sender and through raw sockets that break its rules. A message is a four-byte
 * length, highest byte first, followed by the text, and the receiver answers one it takes with the
 * byte k. Each test gets a fresh listening channel in a temporary folder. Sends that wait for a
 * receipt run in a second thread, while the test's event loop serves the channel. The ownership
 * probes are global to the process, so they are reset after each test. One case needs a complete
 * application start and runs this program again as a child.
 */
#include "app/QtSingleApplication.h"
#include "app/ZkInstanceChannel.h"
#include "app/ZkSchemeHandler.h"
#include "app/ZkUserRuntime.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// As the sole argument it makes main() run foreignFilesChild() instead of the tests.
const char kForeignChildArgument[] = "--foreign-files";
const QString kChildAppId = QStringLiteral("ZkChannelTest");
// The owner that the probes report for foreign files and peers. It has to differ from the account
// that runs the tests.
constexpr uid_t kOtherUser = 4242;

QByteArray header(quint32 length)
{
    uchar bytes[4];
    // A length of 2 becomes 00 00 00 02, and 4 MiB becomes 00 40 00 00.
    qToBigEndian(length, bytes);
    // The size is given because the leading zero bytes would end a C string at once.
    return QByteArray(reinterpret_cast<const char*>(bytes), 4);
}

// A client that is not ZkInstanceChannel::send: it checks nothing and writes what it is given.
QLocalSocket* rawClient(const QString& path, QObject* parent)
{
    // The parent frees the socket if a failed check leaves the test before its delete. The wait
    // works even on the thread that serves the channel, because the kernel completes a local
    // connection before the server accepts it.
    auto* socket = new QLocalSocket(parent);
    socket->connectToServer(path);
    socket->waitForConnected(2000);
    return socket;
}

ino_t inodeOf(const QString& path)
{
    // lstat() looks at a link itself and not at its target. A path that cannot be read gives 0.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The child: another account seems to own the lock and the socket of the
// instance (a live lock, so it is not taken over as stale). The start must
// refuse both and still become the running instance with its own channel.
int foreignFilesChild(int argc, char* argv[])
{
    // Each step that can fail returns its own code from 10 to 15, so the parent's comparison shows
    // which one it was. 0 means success.
    const QString path = QtSingleApplication::channelPath(kChildAppId);
    const QString lockPath = QtSingleApplication::lockPath(kChildAppId);
    // The content written below follows the layout of QLockFile: process id, program name and host
    // name, one to a line. QLockFile treats a lock as stale when that process is gone or runs
    // another program, so the entries have to match the living parent.
    QFile lock(lockPath);
    if (path.isEmpty() || !lock.open(QIODevice::WriteOnly))
        return 10;
    // The parent is alive and runs the same program: a lock it seems to hold.
    lock.write(QByteArray::number(qint64(::getppid())) + '\n' + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    // A plain file stands where the socket belongs, so finding a socket there later shows that it
    // was replaced.
    QFile socketFile(path);
    if (!socketFile.open(QIODevice::WriteOnly))
        return 11;
    socketFile.close();
    // The probe goes by inode and not by path: the two planted files seem foreign, while a file
    // made anew in their place with another inode keeps its true owner.
    const QSet<ino_t> planted = {inodeOf(lockPath), inodeOf(path)};
    ZkUserRuntime::setProbesForTesting(
        [planted](const QString& file, uid_t owner) { return planted.contains(inodeOf(file)) ? kOtherUser : owner; },
        nullptr);
    // The probes are in place before this, because the lock and the channel are already checked
    // right after construction.
    QtSingleApplication app(kChildAppId, argc, argv);
    // True here would mean that the planted lock was taken for another running instance.
    if (app.isRunning())
        return 12;
    if (!app.channel() || !app.channel()->isListening())
        return 13;
    // From here on isOwnPath() goes by the real owner again.
    ZkUserRuntime::setProbesForTesting(nullptr, nullptr);
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return 14;
    return ZkUserRuntime::isOwnPath(path) && ZkUserRuntime::isOwnPath(lockPath) ? 0 : 15;
}
} // namespace

// The channel on which the running client hears later starts: same user only,
// one short message per connection, limited connections and time, and it
// keeps listening.
class TestInstanceChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deliversTextAndAcknowledges();
    void messageArrivesInPieces();
    void oversizedMessagesAreRefused();
    void peersOfAnotherUserAreRefused();
    void socketOwnedByAnotherUserIsNotUsed();
    void stalledConnectionsDoNotDelayASender();
    void busySendersHoldTheirPlacesUntilTheirDeadline();
    void slowSenderIsDroppedWithinASecond();
    void launchTexts_data();
    void launchTexts();
    void onlyLaunchTextsAreTaken_data();
    void onlyLaunchTextsAreTaken();
    void listensAgainAfterTheListenerClosed();
    void foreignLockAndSocketAreRefused();
    void deepHomeStillGetsAChannel();
    void runtimeFolderOnlyWhenPrivate();

private:
    // Declared before the channel so that it is destroyed after it: the folder must outlive the
    // socket inside.
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_path;
    QScopedPointer<ZkInstanceChannel> m_channel;
};

void TestInstanceChannel::init()
{
    // Replacing the folder removes the previous test's one, whose channel cleanup() has already
    // closed.
    m_dir.reset(new QTemporaryDir);
    m_path = m_dir->filePath(QStringLiteral("channel"));
    m_channel.reset(new ZkInstanceChannel(m_path));
    QVERIFY(m_channel->listen());
}

void TestInstanceChannel::cleanup()
{
    // Qt runs cleanup() after a failed test too, so a probe set there cannot make the next test
    // refuse its own files.
    ZkUserRuntime::setProbesForTesting(nullptr, nullptr);
    m_channel.reset();
}

void TestInstanceChannel::deliversTextAndAcknowledges()
{
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    const QString link = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&name=张三");
    // send() blocks until the receipt comes: it runs in a thread of its own
    // while this thread's event loop serves the channel.
    bool delivered = false;
    QThread* sender = QThread::create([&] { delivered = ZkInstanceChannel::send(m_path, link, 5000); });
    sender->start();
    // The macro runs the event loop while it waits, which lets the channel answer. The result is
    // read only after the thread has finished, so a plain bool is enough.
    QTRY_VERIFY(sender->isFinished());
    delete sender;
    QVERIFY(delivered);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), link);
}

void TestInstanceChannel::messageArrivesInPieces()
{
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    // Exactly the largest size that is taken. One character more is refused in
    // oversizedMessagesAreRefused().
    const QByteArray text(ZkInstanceChannel::kMaxMessageBytes, 'a');
    QLocalSocket* socket = rawClient(m_path, this);
    const QByteArray message = header(quint32(text.size())) + text;
    // The first piece holds the four length bytes and 996 bytes of text, so the receiver has to
    // keep what it got and wait for the rest.
    for (int at = 0; at < message.size(); at += 1000) {
        socket->write(message.mid(at, 1000));
        socket->flush();
        // Lets the channel read between the pieces; otherwise they could reach it as one block.
        QTest::qWait(1);
    }
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString().size(), text.size());
    // The receipt may already be here or still be on its way, and both are accepted.
    QTRY_VERIFY(socket->bytesAvailable() > 0 || socket->waitForReadyRead(100));
    QCOMPARE(socket->read(1), QByteArray("k"));
    delete socket;
}

void TestInstanceChannel::oversizedMessagesAreRefused()
{
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    // The sender does not even try.
    QVERIFY(!ZkInstanceChannel::send(m_path, QString(ZkInstanceChannel::kMaxMessageBytes + 1, QLatin1Char('x')), 2000));
    // A stream announcing 4 MiB is cut off after its length.
    QLocalSocket* socket = rawClient(m_path, this);
    // Set up before writing, so a disconnect that comes early is not missed.
    QSignalSpy closed(socket, &QLocalSocket::disconnected);
    // Only 256 KiB of the announced 4 MiB are sent. The refusal must therefore come from the
    // length and not from the amount received.
    socket->write(header(4 * 1024 * 1024) + QByteArray(256 * 1024, 'x'));
    QVERIFY(closed.wait(3000));
    QCOMPARE(received.count(), 0);
    // A refused connection also has to give back its place.
    QTRY_COMPARE(m_channel->openConnections(), 0);
    delete socket;
}

void TestInstanceChannel::peersOfAnotherUserAreRefused()
{
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    // The second probe answers for the user at the other end of a connection. Both the channel and
    // send() go by it, so one setting covers both directions.
    ZkUserRuntime::setProbesForTesting(nullptr, [](qintptr, uid_t) { return kOtherUser; });
    // The receiving end hangs up on a client of another user.
    QLocalSocket* socket = rawClient(m_path, this);
    QSignalSpy closed(socket, &QLocalSocket::disconnected);
    // A well-formed message, so the peer's user is the one reason to refuse it.
    socket->write(header(2) + "hi");
    QVERIFY(closed.wait(3000));
    // The sending end does not talk to a server of another user.
    QVERIFY(!ZkInstanceChannel::send(m_path, QStringLiteral("secret link"), 2000));
    // Gives a message that was wrongly taken time to show up before the count is checked.
    QTest::qWait(50);
    QCOMPARE(received.count(), 0);
    delete socket;
}

void TestInstanceChannel::socketOwnedByAnotherUserIsNotUsed()
{
    // The first probe answers for the owner of a file. A working channel listens at this path, so
    // the send fails because of the owner and not for want of a listener.
    ZkUserRuntime::setProbesForTesting([](const QString&, uid_t) { return kOtherUser; }, nullptr);
    QVERIFY(!ZkInstanceChannel::send(m_path, QStringLiteral("secret link"), 2000));
}

void TestInstanceChannel::stalledConnectionsDoNotDelayASender()
{
    // Connections of the same user that never send, more than the kernel's
    // queue holds: the oldest give their places as newer ones come.
    QList<QLocalSocket*> stalled;
    for (int i = 0; i < 64; ++i) {
        auto* socket = new QLocalSocket(this);
        socket->connectToServer(m_path);
        stalled << socket;
        // Lets the channel accept and drop connections while more come in, as it does in a running
        // client.
        QCoreApplication::processEvents();
    }
    // Settled means connected or already dropped. A socket still connecting after the wait would
    // show that the queue is stuck.
    QTRY_VERIFY(std::all_of(stalled.cbegin(), stalled.cend(), [](QLocalSocket* socket) {
        return socket->state() == QLocalSocket::ConnectedState || socket->state() == QLocalSocket::UnconnectedState;
    }));
    QVERIFY(m_channel->openConnections() <= ZkInstanceChannel::kMaxConnections);

    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    bool delivered = false;
    QElapsedTimer clock;
    clock.start();
    QThread* sender = QThread::create([&] { delivered = ZkInstanceChannel::send(m_path, QStringLiteral("ok"), 5000); });
    sender->start();
    // Longer than the 5000 ms given to send(), so a send that runs out of time ends its thread and
    // fails at the check of delivered.
    QTRY_VERIFY_WITH_TIMEOUT(sender->isFinished(), 6000);
    delete sender;
    QVERIFY(delivered);
    // Before any stalled connection ran out of time, let alone all of them.
    QVERIFY2(clock.elapsed() < ZkInstanceChannel::kMessageTimeoutMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(received.count(), 1);
    // Each connection has a time limit of its own. Twice that limit and a second of slack also
    // cover those that got their place late.
    QTRY_COMPARE_WITH_TIMEOUT(m_channel->openConnections(), 0, 2 * ZkInstanceChannel::kMessageTimeoutMs + 1000);
    for (QLocalSocket* socket : stalled)
        QTRY_COMPARE(socket->state(), QLocalSocket::UnconnectedState);
    qDeleteAll(stalled);
}

void TestInstanceChannel::busySendersHoldTheirPlacesUntilTheirDeadline()
{
    // Every place taken by a sender that keeps sending: a newer connection
    // waits, and is heard once the first deadline passed.
    QList<QLocalSocket*> busy;
    for (int i = 0; i < ZkInstanceChannel::kMaxConnections; ++i) {
        QLocalSocket* socket = rawClient(m_path, this);
        // The announced length has to be within the limit, or the sender would be cut off at once.
        // With one byte sent, the message stays unfinished however long the bytes drip in.
        socket->write(header(65536) + "x");
        busy << socket;
    }
    // All places must really be taken before the newer client comes, or it would simply get a free
    // one.
    QTRY_COMPARE(m_channel->openConnections(), ZkInstanceChannel::kMaxConnections);
    QTimer drip;
    connect(&drip, &QTimer::timeout, this, [&busy] {
        for (QLocalSocket* socket : busy)
            socket->write("x");
    });
    // A byte every quarter of the idle time keeps these senders from counting as stalled, so just
    // their overall deadline can end them.
    drip.start(ZkInstanceChannel::kIdleMs / 4);
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    QElapsedTimer clock;
    clock.start();
    QLocalSocket* socket = rawClient(m_path, this);
    socket->write(header(2) + "ok");
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 2 * ZkInstanceChannel::kMessageTimeoutMs + 1000);
    // Half the time is enough as a lower bound, because the busy senders had been connected for a
    // while before the clock started. An earlier answer would mean that one of them was pushed
    // out.
    QVERIFY2(clock.elapsed() >= ZkInstanceChannel::kMessageTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    // The timer writes to the busy sockets, so it has to stop before they are deleted.
    drip.stop();
    qDeleteAll(busy);
    delete socket;
}

void TestInstanceChannel::slowSenderIsDroppedWithinASecond()
{
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    QLocalSocket* socket = rawClient(m_path, this);
    QElapsedTimer life;
    life.start();
    socket->write(header(65536) + "x");
    socket->flush();
    QTimer drip;
    // The socket is also the context object, so the connection ends with it and the timer cannot
    // write to a deleted socket.
    connect(&drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
    drip.start(200);
    QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QLocalSocket::UnconnectedState, 5000);
    // A byte every 200 ms does not extend the time: the deadline runs from the start of the
    // connection, not from the last byte. The check allows a second above it and 100 ms below it
    // for timer and scheduling delays.
    QVERIFY2(life.elapsed() < ZkInstanceChannel::kMessageTimeoutMs + 1000, qPrintable(QString::number(life.elapsed())));
    QVERIFY(life.elapsed() >= ZkInstanceChannel::kMessageTimeoutMs - 100);
    QCOMPARE(received.count(), 0);
    delete socket;
}

void TestInstanceChannel::onlyLaunchTextsAreTaken_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("taken");
    QTest::newRow("wake-up") << "Wake up ZoRadIr" << true;
    QTest::newRow("link") << "kestro-private-mivo://joinmeeting?number=90004" << true;
    // Far below the 65536 bytes that other tests announce without being cut off, so the filter and
    // not the length refuses it.
    QTest::newRow("garbage") << QString(4000, QLatin1Char('x')) << false;
    QTest::newRow("forged log line") << "x\nUI Scheme: _answer server evil.test:443 accepted" << false;
    QTest::newRow("other scheme") << "https://evil.test/" << false;
}

// What the client's channel takes besides the wake-up message.
void TestInstanceChannel::launchTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("launch");
    QTest::newRow("join link") << "kestro-private-mivo://joinmeeting?number=90004" << true;
    // Upper and lower case make no difference in the scheme and the host.
    QTest::newRow("capitals") << "KESTRO-PRIVATE-MIVO://JoinMeeting?number=1" << true;
    QTest::newRow("other host of ours") << "kestro-private-mivo://thridauth?code=1" << true;
    // Without a scheme just the join form counts. The thridauth host is taken above with the
    // scheme and refused below without it.
    QTest::newRow("scheme-less join") << "//joinmeeting?number=90004" << true;
    QTest::newRow("scheme-less sign-on answer only wakes") << "//thridauth?code=1" << false;
    QTest::newRow("plain word") << "reboot" << false;
    QTest::newRow("junk") << QString(300, QLatin1Char('x')) << false;
    // The word joinmeeting in the path of another scheme is not enough.
    QTest::newRow("web page") << "https://evil.test/joinmeeting" << false;
    QTest::newRow("empty") << "" << false;
}

void TestInstanceChannel::launchTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, launch);
    QCOMPARE(ZkSchemeHandler::isLaunchText(text), launch);
}

void TestInstanceChannel::onlyLaunchTextsAreTaken()
{
    QFETCH(QString, message);
    QFETCH(bool, taken);
    // The subject here is how the channel acts on the filter's answer. Which texts the client
    // takes is checked in launchTexts().
    m_channel->setMessageFilter([](const QString& text) {
        return text == QLatin1String("Wake up ZoRadIr") || text.startsWith(QLatin1String("kestro-private-mivo://"));
    });
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    // Starts as the opposite of what is expected, so a send that never stored its result fails the
    // comparison.
    bool delivered = !taken;
    QThread* sender = QThread::create([&] { delivered = ZkInstanceChannel::send(m_path, message, 5000); });
    QElapsedTimer timer;
    timer.start();
    sender->start();
    QTRY_VERIFY(sender->isFinished());
    delete sender;
    QCOMPARE(delivered, taken);
    QCOMPARE(received.count(), taken ? 1 : 0);
    // A refusal is an answer: the sender does not try again and again.
    QVERIFY(timer.elapsed() < 2000);
}

void TestInstanceChannel::listensAgainAfterTheListenerClosed()
{
    // The channel's own server is reached as its child object, which allows the listener to be
    // closed without the channel being told.
    auto* server = m_channel->findChild<QLocalServer*>();
    QVERIFY(server);
    // As Qt does when accepting fails for want of descriptors.
    server->close();
    QVERIFY(!m_channel->isListening());
    // Nothing calls listen() here: the channel has to notice the loss and start again by itself.
    QTRY_VERIFY_WITH_TIMEOUT(m_channel->isListening(), 5000);
    QSignalSpy received(m_channel.data(), &ZkInstanceChannel::sigMessageReceived);
    QLocalSocket* socket = rawClient(m_path, this);
    socket->write(header(5) + "again");
    QVERIFY(received.wait(3000));
    QCOMPARE(received.first().first().toString(), QStringLiteral("again"));
    delete socket;
}

void TestInstanceChannel::foreignLockAndSocketAreRefused()
{
    // This start needs an application object and probes of its own, which would disturb the ones
    // in this process.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kForeignChildArgument)});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

// A socket address holds about a hundred bytes of path: a home deep enough to
// overflow it (a clone under a long folder does) still gets a channel, in the
// user's own folder.
void TestInstanceChannel::deepHomeStillGetsAChannel()
{
    // Paths are in test mode: the cache is under the home folder.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir deep;
    // Adds 101 characters below the temporary folder, before the application appends names of its
    // own. A local socket address on Linux has room for 108 bytes.
    const QString home = deep.filePath(QString(40, QLatin1Char('c')) + QLatin1Char('/') + QString(60, QLatin1Char('d')));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    // With no runtime folder named, the channel has to find another place that is short enough.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString path = QtSingleApplication::channelPath(kChildAppId);
    const QString lock = QtSingleApplication::lockPath(kChildAppId);
    // Restored before the first check, because a failed check returns at once and would leave the
    // later tests in the deep home.
    qputenv("HOME", savedHome);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    // qputenv() with a null array sets the variable to an empty text. One that was unset before
    // has to be removed again.
    if (savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");

    QVERIFY(!path.isEmpty());
    QVERIFY(lock.startsWith(home + QLatin1Char('/')));
    // The path need not be under the home, since a session's own runtime folder is also allowed,
    // but a shared temporary folder is not.
    QVERIFY(path.startsWith(home + QLatin1Char('/')) || !path.startsWith(QLatin1String("/tmp/")));
    const QString folder = QFileInfo(path).path();
    QVERIFY(ZkUserRuntime::isOwnPath(folder));
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), QFile::Permissions());
    ZkInstanceChannel channel(path);
    // Listening succeeds only if the path fits into a socket address, which is the point of the
    // shorter folder.
    QVERIFY(channel.listen());
    QVERIFY(QFileInfo(path).exists());
    QSignalSpy received(&channel, &ZkInstanceChannel::sigMessageReceived);
    bool delivered = false;
    QThread* sender = QThread::create([&] { delivered = ZkInstanceChannel::send(path, QStringLiteral("deep"), 5000); });
    sender->start();
    QTRY_VERIFY(sender->isFinished());
    delete sender;
    QVERIFY(delivered);
    QCOMPARE(received.count(), 1);
}

// The socket goes to the session's runtime folder only when it is the user's
// alone, named or not; otherwise to the user's own folder.
void TestInstanceChannel::runtimeFolderOnlyWhenPrivate()
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir open;
    // These are Qt's permission flags, written in hexadecimal: 0x7777 gives read, write and
    // execute to everybody, which is mode 0777.
    QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    // The three answers are collected first and compared after the environment is restored, so a
    // failed check leaves nothing changed.
    const QString forOpen = ZkUserRuntime::socketFolder();
    QTemporaryDir closed;
    QFile::setPermissions(closed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(closed.path()));
    const QString forClosed = ZkUserRuntime::socketFolder();
    qunsetenv("XDG_RUNTIME_DIR");
    const QString unnamed = ZkUserRuntime::socketFolder();
    if (savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", savedRuntime);

    QVERIFY(!forOpen.isEmpty());
    QVERIFY(forOpen != open.path());
    QCOMPARE(forClosed, closed.path());
    const QString session = QStringLiteral("/run/user/%1").arg(::getuid());
    struct stat info {};
    // Works out independently whether the session folder qualifies: a real folder and not a link,
    // owned by this user, with no bits for others. Mode 0700 passes, while 0750 leaves 050 after
    // the mask and fails.
    const bool privateSession = ::lstat(QFile::encodeName(session).constData(), &info) == 0 && S_ISDIR(info.st_mode)
                                && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
    QCOMPARE(unnamed, privateSession ? session : ZkUserRuntime::privateFolder());
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    if (argc == 2 && qstrcmp(argv[1], kForeignChildArgument) == 0) {
        // The child needs no display. Qt reads this when the application object is made, so it has
        // to be set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return foreignFilesChild(argc, argv);
    }
    QApplication app(argc, argv);
    TestInstanceChannel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancechannel.moc"
