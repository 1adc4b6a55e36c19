/*
 * Crashes child processes and checks the dump each one leaves, then drives the upload of stored
 * dumps through a fake SDK. The program doubles as the crashing client: main() branches on its
 * first argument before the tests are set up, and the tests run their own executable with that
 * argument. Parent and child share just the crash folder on disk, so both isolate their paths the
 * same way before the branch. The upload tests put dumps in that folder, fire SDK callbacks and
 * count the requests the fake recorded. The last test starts the full client in a home of its own.
 */
#include "app/ExceptionManager.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/ClientProcess.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Run as "<test> --crash <kind>", the test program is a client that crashes.
const char kCrashArgument[] = "--crash";
// The fake files its recorded requests by slot number; _uploadRequests() counts those under this
// one.
constexpr int kLogUploadSlot = 139;

// Volatile, so the compiler has to load it at run time and cannot treat the way out of
// recurseForever() as dead code.
volatile bool g_neverTrue = false;

// Kept out of line so that the store faults in a frame of its own, whichever helper calls it. The
// fault arrives as SIGSEGV.
__attribute__((noinline)) void writeThroughNull()
{
    // The pointer itself is volatile, so the optimiser cannot see it is null
    // and turn the store into a trap instruction.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 42;
}

// Uses up the stack until the access beyond its end raises SIGSEGV. With at least 512 bytes a
// frame, a stack of 8 MiB is gone after at most 16384 calls.
__attribute__((noinline)) int recurseForever(int depth)
{
    // The volatile write forces the array to exist in each frame, so every call costs real stack.
    volatile char frame[512];
    frame[0] = char(depth);
    if (g_neverTrue)
        return frame[0];
    // The addition after the call keeps this from being a tail call, which could become a loop
    // that uses no stack.
    return recurseForever(depth + 1) + frame[0];
}

// The marker is placed right before a secret on the stack. A dump that shows the marker has
// therefore copied the right memory, and a missing secret means it was masked rather than never
// captured.
const char kStackMarker[] = "stack-marker-visible:";
const char kSecretToken[] = "tok-secret-4711";
const char kSecretEnvironment[] = "env-secret-0815";
const char kSecurityKey[] = "sk-secret-2718";
const char kSignSecret[] = "sign-secret-3141";

// Keeps a masked value on the crashing thread's stack, next to a text that may show.
__attribute__((noinline)) void crashHoldingSecret(const QByteArray& token)
{
    // A QByteArray keeps its characters on the heap, so they are copied into a local array to get
    // them on the stack. Up to 95 characters fit and the rest is cut: the marker has 21 and the
    // longest text passed in has 31, which makes 52.
    volatile char held[96] = {};
    const QByteArray text = QByteArray(kStackMarker) + token;
    for (int i = 0; i < text.size() && i < int(sizeof held) - 1; ++i)
        held[i] = text.at(i);
    writeThroughNull();
    // This use after the crash point keeps the array alive across the call, so its place on the
    // stack cannot be given up before the fault.
    held[0] = 0;
}

// The child: installs crash dumps as the client's first instance does, then crashes.
int crashChild(int argc, char* argv[])
{
    // No core file: the dump is what is being tested, and cores are slow.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QCoreApplication app(argc, argv);
    ExceptionManager::instance()->init(ZkConfig::logDirectory());

    // main() comes here only with three or four arguments, so argv[2] exists.
    const QByteArray kind = argv[2];
    if (kind == "null")
        writeThroughNull();
    else if (kind == "overflow")
        return recurseForever(0);
    else if (kind == "abort")
        std::abort();
    else if (kind == "raise")
        raise(SIGFPE);
    else if (kind == "cleared") {
        // As an upload does on another day: the folder the handler writes into is gone.
        QDir(ZkConfig::crashDirectory()).removeRecursively();
        // The same fault as for "null", so a missing dump in this case points to the removed
        // folder.
        writeThroughNull();
    }
    else if (kind == "secrets" && argc == 4) {
        // The link ends in the same token that the next line puts on the stack. It has to be
        // handed over first, since the crash leaves no later chance.
        ExceptionManager::hideLaunchSecrets(QString::fromLocal8Bit(argv[3]));
        crashHoldingSecret(kSecretToken);
    } else if (kind == "account") {
        // The account's key and the gateway's secret as the service hands them over.
        FakeKorvSdk sdk;
        // The child is a process of its own with its own adaptor, which the set-up in
        // initTestCase() does not reach.
        KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
        KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
        // The crash follows directly and no event loop runs here, so the callbacks are fired on
        // the calling thread instead of a foreign one.
        sdk.fire(
            [](IKorvSDKCallbacks& callbacks) {
                ZkAccountInfo account;
                account.securityKey = ZkString(kSecurityKey);
                // The key comes with a logged-out state, so it has to be hidden whether or not the
                // login succeeded.
                callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(0), account);
                ZkApiGatewayInfo gateway;
                gateway.signSecret = ZkString(kSignSecret);
                callbacks.onApiGatewayInfoChanged(gateway);
            },
            FakeKorvSdk::Thread::Calling);
        crashHoldingSecret(QByteArray(kSecurityKey) + '|' + kSignSecret);
    }
    // Reached when no kind matched or the crash did not happen. It is a normal exit, so the
    // parent's check for a crash exit fails.
    return 3;
}

// Worked out anew at each call from the local date, without a trailing slash, in the form crash
// directory plus /2020_01_01. Two calls around midnight can give different folders.
QString todayFolder()
{
    return ZkConfig::crashDirectory() + QDateTime::currentDateTime().toString(QStringLiteral("/yyyy_MM_dd"));
}

// Searches all levels below the folder but does not enter linked folders. A missing folder gives
// an empty list.
QStringList dumpsUnder(const QString& folder)
{
    QStringList dumps;
    QDirIterator files(folder, {QStringLiteral("*.dmp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        dumps << files.next();
    return dumps;
}

void clearCrashFolder()
{
    // The folder itself goes too, so a test begins like a client that never made one.
    QDir(ZkConfig::crashDirectory()).removeRecursively();
}

// Makes missing parent folders and returns false if the file cannot be opened or takes fewer bytes
// than given. The file is closed on return, so callers find the content on disk.
bool writeFile(const QString& path, const QByteArray& content = QByteArray("dump"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The lines of one "[name]" section of a dump.
QStringList sectionOf(const QString& dump, const QString& name)
{
    const QStringList lines = dump.split(QLatin1Char('\n'));
    const int start = lines.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    QStringList section;
    for (int i = start + 1; start >= 0 && i < lines.size() && !lines.at(i).startsWith(QLatin1Char('['));
         ++i) {
        // Blank lines are dropped, so an empty result means that the section had no content.
        if (!lines.at(i).isEmpty())
            section << lines.at(i);
    }
    return section;
}

// The dump's stack words back as the bytes they were in memory.
QByteArray stackBytesOf(const QByteArray& dump)
{
    QByteArray bytes;
    for (const QString& line : sectionOf(QString::fromUtf8(dump), QStringLiteral("stack"))) {
        // The first column is not part of the memory content and is left out.
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
        for (const QString& word : words) {
            const quint64 value = word.toULongLong(nullptr, 16);
            // The value is appended in the machine's own byte order, which turns numbers back into
            // text: on a little-endian machine the word 6b63617473 gives the bytes of "stack" and
            // three zeros. Words follow each other without a gap, so a text that spans several
            // words or lines can be found in one search.
            bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
    }
    return bytes;
}

} // namespace

// The fake SDK is installed once for the whole run and the adaptor stays initialised between
// tests. Only the crash folder and the recorded requests are reset before each one.
class TestExceptionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void crashLeavesOneDumpInTodaysFolder_data();
    void crashLeavesOneDumpInTodaysFolder();
    void dumpHoldsNoArgumentsEnvironmentOrSecrets();
    void dumpHidesTheAccountsSecrets();
    void nextStartUploadsTheDumps();
    void startWithoutDumpAsksForNone();
    void refusedUploadIsAskedAgain();
    void otherLogUploadsLeaveTheDumps();
    void emptyDayFoldersCountAsEmpty();
    void oldEmptyDayFoldersGoWhenTodaysExists();
    void oldEmptyDayFoldersStayWhenTodaysIsNew();
    void onlyDumpFilesCount_data();
    void onlyDumpFilesCount();
    void clientCrashingAtOnceLeavesADump();

private:
    void _reportNameCharacters();
    void _reportLogUpload(int kind, int resultCode);
    // Runs the crashing child and reads the one dump it leaves.
    void _crashAndReadDump(QProcess& child, const QStringList& arguments, QByteArray* dump);
    // Counts from the last init(), so tests compare running totals: a second request makes this 2.
    int _uploadRequests() const { return m_sdk.requests(kLogUploadSlot).size(); }

    FakeKorvSdk m_sdk;
};

void TestExceptionManager::initTestCase()
{
    // The fake has to be in place before the adaptor is initialised, so that init() works on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestExceptionManager::init()
{
    // Qt runs init() before each test function and each data row, so a dump left by one row is not
    // counted in the next.
    clearCrashFolder();
    m_sdk.clearRequests();
}

// Plays the event on which the client looks for stored dumps and asks for their upload. The
// characters themselves play no part in the checks.
void TestExceptionManager::_reportNameCharacters()
{
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkExclusiveNameCharactersResult result;
            result.characters = ZkString("abc");
            callbacks.onGetExclusiveNameCharactersResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    // The callback hands over to the GUI thread; run what it queued.
    QCoreApplication::sendPostedEvents();
}

// Plays the SDK's answer to an upload. Kind 1 with result 0 is the answer that removes the dumps;
// the tests also send other kinds and a failure, which must leave them.
void TestExceptionManager::_reportLogUpload(int kind, int resultCode)
{
    m_sdk.fire(
        [kind, resultCode](IKorvSDKCallbacks& callbacks) {
            ZkLogUploadResult result;
            result.kind = kind;
            result.resultCode = resultCode;
            callbacks.onLogUploadResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    QCoreApplication::sendPostedEvents();
}

void TestExceptionManager::crashLeavesOneDumpInTodaysFolder_data()
{
    // The signal number serves twice: as the exit code of the killed child and as the number in
    // the dump's signal line.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<bool>("stackReadable");

    QTest::newRow("null pointer") << "null" << int(SIGSEGV) << "SIGSEGV" << true;
    // Only the alternate signal stack lets the handler run at all here.
    QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV) << "SIGSEGV" << false;
    // abort() raises the signal from inside the C library, so the handler is not entered at a
    // faulting instruction of this program.
    QTest::newRow("abort") << "abort" << int(SIGABRT) << "SIGABRT" << true;
    // Sent rather than caused by an instruction: it must be raised again to kill.
    QTest::newRow("raised signal") << "raise" << int(SIGFPE) << "SIGFPE" << true;
    // The folders existed when the handler was set up and are gone at the crash, yet one dump is
    // still expected in today's folder.
    QTest::newRow("crash folder cleared since start") << "cleared" << int(SIGSEGV) << "SIGSEGV" << true;
}

void TestExceptionManager::crashLeavesOneDumpInTodaysFolder()
{
    QFETCH(QString, kind);
    QFETCH(int, signal);
    QFETCH(QString, signalName);
    QFETCH(bool, stackReadable);

    // Taken before the child starts. If midnight passes meanwhile, the dump may lie under either
    // date, and both are accepted below.
    const QString dayBefore = todayFolder();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCrashArgument), kind});
    QVERIFY(child.waitForStarted());
    // Read while the child runs, because QProcess gives 0 once it has finished.
    const qint64 pid = child.processId();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // For a process killed by a signal, QProcess on Unix gives the signal number as the exit code,
    // 11 for SIGSEGV on Linux. The handler must therefore let the original signal end the process
    // instead of exiting by itself.
    QCOMPARE(child.exitCode(), signal);

    const QStringList dumps = dumpsUnder(ZkConfig::crashDirectory());
    // Exactly one: a handler that wrote again when the signal was raised a second time would fail
    // here.
    QCOMPARE(dumps.size(), 1);
    const QString folder = QFileInfo(dumps.first()).absolutePath();
    QVERIFY2(folder == dayBefore || folder == todayFolder(), qPrintable(folder));

    QFile file(dumps.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString dump = QString::fromUtf8(file.readAll());
    // The line breaks on both sides pin the whole line, "signal: 11 SIGSEGV" for a null pointer,
    // so a longer line that contains it does not pass.
    QVERIFY2(dump.contains(QStringLiteral("\nsignal: %1 %2\n").arg(signal).arg(signalName)),
             qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("\npid: %1\n").arg(pid)));

    const QStringList modules = sectionOf(dump, QStringLiteral("modules"));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The program and the C library must both be listed, so that addresses in the dump can be
    // matched to a module.
    QVERIFY2(!modules.filter(program).isEmpty(), qPrintable(modules.join(QLatin1Char('\n'))));
    QVERIFY(!modules.filter(QStringLiteral("libc")).isEmpty());

    const QStringList stack = sectionOf(dump, QStringLiteral("stack"));
    QVERIFY(!stack.isEmpty());
    // After a stack overflow the section must still have a line, but that line need not begin with
    // an address.
    if (stackReadable)
        QVERIFY2(stack.first().startsWith(QLatin1String("0x")), qPrintable(stack.first()));
    // At least one frame has to name this program; a trace that stayed within system libraries
    // would not do.
    QVERIFY(!sectionOf(dump, QStringLiteral("backtrace")).filter(program).isEmpty());
}

void TestExceptionManager::dumpHoldsNoArgumentsEnvironmentOrSecrets()
{
    // The number and the password reach the child only as part of this argument, while the token
    // is also copied to its stack. The link so covers both the argument strings and the masking of
    // a value taken from them.
    const QString url = QStringLiteral("kestro-private-mivo://joinmeeting?number=77&pwd=pw-secret-1234&loginToken=")
                        + QLatin1String(kSecretToken);
    QProcess child;
    // A small environment keeps its strings within the stack words a dump copies.
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    // These decide where the child's folders are. Without them it could write its dump where the
    // parent does not look.
    for (const QString& name : {QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME"),
                                QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_CACHE_HOME")}) {
        if (system.contains(name))
            env.insert(name, system.value(name));
    }
    env.insert(QStringLiteral("ZK_TEST_SECRET"), QLatin1String(kSecretEnvironment));
    child.setProcessEnvironment(env);
    QByteArray raw;
    _crashAndReadDump(child, {QStringLiteral("secrets"), url}, &raw);
    // A failed check inside the helper returns from the helper alone, so the failure has to be
    // asked for here before raw is used.
    if (QTest::currentTestFailed())
        return;
    const QByteArray stackBytes = stackBytesOf(raw);
    // What sits beside the secret is shown, so the search looks at the right place.
    QVERIFY2(stackBytes.contains(kStackMarker), "the crashing frame is not in the dump");
    for (const QByteArray& secret : {QByteArray(kSecretToken), QByteArray("pw-secret-1234"),
                                     QByteArray(kSecretEnvironment), QByteArray("number=77")}) {
        // Two searches are needed: the raw dump holds the stack as hexadecimal words, where a
        // leaked text would not be found as text.
        QVERIFY2(!raw.contains(secret), secret.constData());
        QVERIFY2(!stackBytes.contains(secret), secret.constData());
    }
}

// The caller owns the child and may set its environment beforehand. The dump is stored as the last
// step, so after a failed check it is left as it was.
void TestExceptionManager::_crashAndReadDump(QProcess& child, const QStringList& arguments, QByteArray* dump)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kCrashArgument)} + arguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QStringList dumps = dumpsUnder(ZkConfig::crashDirectory());
    QCOMPARE(dumps.size(), 1);
    QFile file(dumps.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    *dump = file.readAll();
}

// These two values come to the child through SDK callbacks and not on its command line, so
// hideLaunchSecrets() has no part in masking them.
void TestExceptionManager::dumpHidesTheAccountsSecrets()
{
    QProcess child;
    QByteArray raw;
    _crashAndReadDump(child, {QStringLiteral("account")}, &raw);
    if (QTest::currentTestFailed())
        return;
    const QByteArray stackBytes = stackBytesOf(raw);
    QVERIFY2(stackBytes.contains(kStackMarker), "the crashing frame is not in the dump");
    for (const QByteArray& secret : {QByteArray(kSecurityKey), QByteArray(kSignSecret)})
        QVERIFY2(!stackBytes.contains(secret), secret.constData());
}

void TestExceptionManager::nextStartUploadsTheDumps()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kCrashArgument), QStringLiteral("null")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(dumpsUnder(ZkConfig::crashDirectory()).size(), 1);

    // The next start: crash dumps set up again, then the user's name characters arrive.
    ExceptionManager::instance()->init(ZkConfig::logDirectory());
    // Setting up again must keep the earlier run's dump, which nobody has uploaded yet.
    QCOMPARE(dumpsUnder(ZkConfig::crashDirectory()).size(), 1);
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 1);
    const FakeKorvSdk::Request request = m_sdk.requests(kLogUploadSlot).first();
    // The first argument is the kind of upload, the same 1 that _reportLogUpload() answers below.
    // The second is sent empty.
    QCOMPARE(request.arguments.value(0).toInt(), 1);
    QCOMPARE(request.arguments.value(1).toByteArray(), QByteArray());

    // Every report while dumps are stored asks again.
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 2);

    _reportLogUpload(1, 0);
    QVERIFY(ExceptionManager::isCrashFolderEmpty());
    QVERIFY(dumpsUnder(ZkConfig::crashDirectory()).isEmpty());
    // The dumps go but today's folder stays, so a later crash of this run still has its place.
    QVERIFY(QDir(todayFolder()).exists());

    // The same report asks for nothing once the dumps are gone: the total stays at 2.
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 2);
}

void TestExceptionManager::startWithoutDumpAsksForNone()
{
    ExceptionManager::generateDumpFolder();
    // A day folder holding a file that is not a dump must not lead to an upload.
    QVERIFY(writeFile(ZkConfig::crashDirectory() + QStringLiteral("/2020_01_01/notes.txt")));
    _reportNameCharacters();
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 0);
}

void TestExceptionManager::refusedUploadIsAskedAgain()
{
    const QString dump = todayFolder() + QStringLiteral("/1-2-3.dmp");
    QVERIFY(writeFile(dump));
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 1);

    _reportLogUpload(1, 30001);
    // The refusal keeps the dump and starts no request of its own. The next one waits for the next
    // report of name characters.
    QVERIFY(QFile::exists(dump));
    QCOMPARE(_uploadRequests(), 1);
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 2);

    _reportLogUpload(1, 0);
    QVERIFY(!QFile::exists(dump));
}

void TestExceptionManager::otherLogUploadsLeaveTheDumps()
{
    const QString dump = todayFolder() + QStringLiteral("/1-2-3.dmp");
    QVERIFY(writeFile(dump));
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 1);

    // A success of another kind says nothing about the dumps. Deleting them here would lose
    // crashes that were never sent.
    _reportLogUpload(0, 0);
    _reportLogUpload(2, 0);
    QVERIFY(QFile::exists(dump));
    _reportNameCharacters();
    QCOMPARE(_uploadRequests(), 2);

    _reportLogUpload(1, 0);
    QVERIFY(!QFile::exists(dump));
}

void TestExceptionManager::emptyDayFoldersCountAsEmpty()
{
    QDir().mkpath(ZkConfig::crashDirectory() + QStringLiteral("/2020_01_01"));
    QDir().mkpath(ZkConfig::crashDirectory() + QStringLiteral("/2020_01_02/nested"));
    QVERIFY(ExceptionManager::isCrashFolderEmpty());

    // The signal is watched directly, which checks the decision of checkAndUpload() without the
    // SDK in between.
    QSignalSpy uploads(ExceptionManager::instance(), &ExceptionManager::uploadCrashDump);
    ExceptionManager::instance()->checkAndUpload();
    QCOMPARE(uploads.count(), 0);
}

void TestExceptionManager::oldEmptyDayFoldersGoWhenTodaysExists()
{
    const QString old = ZkConfig::crashDirectory() + QStringLiteral("/2020_01_01");
    QDir().mkpath(old);
    QDir().mkpath(todayFolder());

    const QString folder = ExceptionManager::generateDumpFolder();
    // The returned path ends in a slash, so a file name can be appended as it is; todayFolder()
    // has none.
    QCOMPARE(folder, todayFolder() + QLatin1Char('/'));
    QVERIFY(QDir(folder).exists());
    QVERIFY(!QDir(old).exists());
}

void TestExceptionManager::oldEmptyDayFoldersStayWhenTodaysIsNew()
{
    const QString old = ZkConfig::crashDirectory() + QStringLiteral("/2020_01_01");
    QDir().mkpath(old);

    QVERIFY(QDir(ExceptionManager::generateDumpFolder()).exists());
    // The call that makes today's folder clears nothing. Old folders go only in a call that finds
    // today's already there.
    QVERIFY(QDir(old).exists());
    // Today's folder exists now: the next start clears the old one.
    ExceptionManager::generateDumpFolder();
    QVERIFY(!QDir(old).exists());
}

void TestExceptionManager::onlyDumpFilesCount_data()
{
    // The last character of a layout says what to create: '/' makes a folder, '@' a link to a dump
    // stored elsewhere, and anything else a plain file.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("empty");

    QTest::newRow("dump in an old day folder") << "2020_01_01/a.dmp" << false;
    QTest::newRow("dump deeper down") << "2020_01_01/x/y/a.dmp" << false;
    QTest::newRow("dump at the top") << "a.dmp" << false;
    QTest::newRow("other files only") << "2020_01_01/a.log" << true;
    QTest::newRow("folder named like a dump") << "2020_01_01/a.dmp/" << true;
    QTest::newRow("link to a dump elsewhere") << "2020_01_01/a.dmp@" << true;
}

void TestExceptionManager::onlyDumpFilesCount()
{
    QFETCH(QString, layout);
    QFETCH(bool, empty);

    const QString path = ZkConfig::crashDirectory() + QLatin1Char('/') + layout;
    if (layout.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(path));
    } else if (layout.endsWith(QLatin1Char('@'))) {
        // This folder is deleted at the end of the branch, which would leave the link without a
        // target. The check is therefore made in here, and the function returns instead of going
        // on to the common one.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("real.dmp"));
        QVERIFY(writeFile(target));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Cutting off the '@' leaves a link named a.dmp, so only its being a link sets it apart
        // from a dump.
        QVERIFY(QFile::link(target, path.chopped(1)));
        QCOMPARE(ExceptionManager::isCrashFolderEmpty(), empty);
        // The link goes with the folder; its target stays.
        ExceptionManager::instance()->didUploadCrashDump();
        QVERIFY(QFile::exists(target));
        return;
    } else {
        QVERIFY(writeFile(path));
    }
    QCOMPARE(ExceptionManager::isCrashFolderEmpty(), empty);
}

// The client installs its crash handler before anything else runs: from the
// moment its dump folder exists, before the SDK is even loaded, a crash leaves
// a dump, in folders that are the user's alone.
void TestExceptionManager::clientCrashingAtOnceLeavesADump()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    // Spelt out rather than taken from ZkConfig, because the client runs in its own home and not
    // in this process's folders.
    const QString dayFolder = home.path() + QStringLiteral("/.local/share/mivolane/log/crash/")
                              + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd"));
    const rlimit noCore{0, 0};
    // A child inherits its parent's limits, so the limit is lowered just for the start and put
    // back right after it.
    rlimit previous{};
    getrlimit(RLIMIT_CORE, &previous);
    setrlimit(RLIMIT_CORE, &noCore);
    QScopedPointer<QProcess> process(client.start({}));
    setrlimit(RLIMIT_CORE, &previous);
    QElapsedTimer timer;
    timer.start();
    // Looks every half millisecond, so that the signal below can follow soon after the folder
    // appears. It gives up after 20 seconds.
    while (!QFileInfo(dayFolder).isDir() && timer.elapsed() < 20000)
        QThread::usleep(500);
    QVERIFY(QFileInfo(dayFolder).isDir());
    // The folder is made right before the handler takes over the signals.
    QTest::qWait(100);
    ::kill(pid_t(process->processId()), SIGABRT);
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitStatus(), QProcess::CrashExit);
    // The order is read from the files' birth times, not from when this test
    // happened to look: a test scheduled late finds the SDK's log already
    // there, made after the folder all the same.
    const QDateTime folderMade = QFileInfo(dayFolder).birthTime();
    const QDateTime sdkStarted = QFileInfo(client.sdkLogPath()).birthTime();
    // A birth time is invalid where the file system does not record one or the file does not
    // exist. The order is then left unchecked.
    if (folderMade.isValid() && sdkStarted.isValid())
        QVERIFY2(folderMade <= sdkStarted, "the SDK was loaded before the crash handler");
    QCOMPARE(dumpsUnder(dayFolder).size(), 1);
    // All bits outside the owner's. A mode of 0700 leaves nothing after masking, while 0750 leaves
    // the group's read and execute bits.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(dayFolder).permissions() & others, QFile::Permissions());
    // The parent of the day folder is the crash folder, which must be just as closed.
    QCOMPARE(QFileInfo(QFileInfo(dayFolder).path()).permissions() & others, QFile::Permissions());
    QCOMPARE(QFileInfo(dumpsUnder(dayFolder).first()).permissions() & others, QFile::Permissions());
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    // The count is checked along with the name, so the usual Qt Test options still reach qExec().
    if ((argc == 3 || argc == 4) && qstrcmp(argv[1], kCrashArgument) == 0)
        return crashChild(argc, argv);
    QApplication app(argc, argv);
    // The crashing child has returned before this, so its dumps and its masking do not depend on
    // wireLayers().
    ZkShell::wireLayers();
    TestExceptionManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exceptionmanager.moc"
