/*
 * Tests that cached values outlive the process that wrote them: after an orderly end, after a kill
 * during writing, and after damage to the app store's file. The parent starts its own executable
 * with a role in the environment, and initTestCase() makes such a process do its role and end
 * before any test runs. Helpers answer on standard output in lines whose first word, such as
 * "sample", "ack" or "result", tells the parent what they are. Stream keys and values are computed
 * from the step number, so writer and checker agree on them without passing any data.
 */
#include "app/ZkCache.h"
#include "app/ZkConfig.h"
#include "app/ZkWriteFailure.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

// The store files are shared with later runs of the client, so these tests use
// more than one process: the test program starts itself again as a helper, and
// ZK_CACHE_TEST_ROLE tells the helper what to do.

namespace {

// An unset or empty variable means that the process is the parent and runs the tests.
const char roleVariable[] = "ZK_CACHE_TEST_ROLE";
// The writer and the checker must sign in as the same user, or the checker would look into another
// store.
const long streamUser = 9;
// Far above the largest kill point of 20000, so that the writer is still busy when it is killed.
const int streamLength = 200000;

const QString appText = QStringLiteral("kestro://qt.app.service/test/text");
const QString appTime = QStringLiteral("kestro://qt.app.service/test/time");
const QString appList = QStringLiteral("kestro://qt.app.service/test/list");
const QString userFlag = QStringLiteral("kestro://qt.user.service/test/flag");
const QString userNumber = QStringLiteral("kestro://qt.user.service/test/number");
const QString counterKey = QStringLiteral("kestro://qt.app.service/test/counter");

// A key of its own for each step makes the store grow; one repeated key would only be overwritten.
QString streamAppKey(int i)
{
    return QStringLiteral("kestro://qt.app.service/test/stream/%1").arg(i);
}

QString streamUserKey(int i)
{
    return QStringLiteral("kestro://qt.user.service/test/stream/%1").arg(i);
}

// The text contains the step number, so a value that ended up under another step's key does not
// pass as correct.
QString streamText(int i)
{
    return QStringLiteral("value %1 of the stream, long enough to grow the file").arg(i);
}

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Standard output to a pipe is buffered in blocks. Without the flush, announcements would wait
    // in the helper's memory, reach the parent late and be lost in a kill.
    std::fflush(stdout);
}

// Helper: prints the sample values, of the user in ZK_CACHE_TEST_USER if set.
int readSamples()
{
    ZkCache* cache = ZkCache::instance();
    if (qEnvironmentVariableIsSet("ZK_CACHE_TEST_USER")) {
        cache->initWithUserId(qEnvironmentVariableIntValue("ZK_CACHE_TEST_USER"));
    }
    QStringList list;
    for (const std::string& item : cache->getVector(appList)) {
        list << QString::fromStdString(item);
    }
    // The order of these five lines matters: the parent compares them as a list and also picks
    // entries 0, 3 and 4 by position.
    say(QStringLiteral("sample text=") + cache->getString(appText));
    say(QStringLiteral("sample time=%1").arg(cache->getInt64(appTime, 0)));
    say(QStringLiteral("sample list=") + list.join(QLatin1Char('|')));
    // The flag is printed as 1 or 0, which is what the parent compares with.
    say(QStringLiteral("sample flag=%1").arg(cache->getBool(userFlag, false)));
    say(QStringLiteral("sample number=%1").arg(cache->getInt64(userNumber, -1)));
    // Prints pending notices so that damagedAppStoreOpensEmpty() can check that there are none.
    for (const QString& notice : ZkWriteFailure::instance()->takeUntold())
        say(QStringLiteral("told ") + notice);
    return 0;
}

// Helper: writes until killed, announcing each step once its writes returned.
int writeStream()
{
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(streamUser);
    for (int i = 0; i < streamLength; ++i) {
        cache->set(streamText(i), streamAppKey(i));
        cache->set(i * 3, streamUserKey(i));
        // The same key is overwritten at each step, which tests replacing a value next to adding
        // new ones.
        cache->set(long(i), counterKey);
        // Must come after the three writes. Announced earlier, a step could be counted as done
        // although the kill came before its last write.
        say(QStringLiteral("ack %1").arg(i));
    }
    return 0;
}

// Helper: checks the stream after a kill, given the last announced step.
int checkStream()
{
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(streamUser);
    const int acked = qEnvironmentVariableIntValue("ZK_CACHE_TEST_ACKED");
    for (int i = 0; i <= acked; ++i) {
        // The fallback of -1 can never be a right answer, since i * 3 is zero or more, so a
        // missing number counts as lost.
        if (cache->getString(streamAppKey(i)) != streamText(i) ||
            cache->getInt32(streamUserKey(i), -1) != i * 3) {
            say(QStringLiteral("result lost step %1 of %2").arg(i).arg(acked));
            return 1;
        }
    }
    // Steps after the last announced one may be there, but only whole.
    int extra = 0;
    for (int i = acked + 1; i < streamLength; ++i) {
        // Text and number are looked up separately because the kill can fall between the two
        // writes of one step.
        const bool hasText = cache->containsKey(streamAppKey(i));
        const bool hasNumber = cache->containsKey(streamUserKey(i));
        // A missing step ends the search only when it lies more than 1000 beyond the last
        // announced one. With 150 announced, steps 151 to 1150 are all looked at, so a gap there
        // cannot hide a broken value behind it.
        if (!hasText && !hasNumber && i > acked + 1000) {
            break;
        }
        if ((hasText && cache->getString(streamAppKey(i)) != streamText(i)) ||
            (hasNumber && cache->getInt32(streamUserKey(i), -1) != i * 3)) {
            say(QStringLiteral("result garbage at step %1").arg(i));
            return 1;
        }
        // The text is written first, so a step that got no further than its text is counted too.
        extra += hasText ? 1 : 0;
    }
    const long counter = cache->getInt64(counterKey, -1);
    // The counter may be ahead, through steps that were written but not announced. A lower value
    // means that an overwrite was lost, and a missing counter reads as -1 and fails as well.
    if (counter < acked) {
        say(QStringLiteral("result counter %1 behind %2").arg(counter).arg(acked));
        return 1;
    }
    say(QStringLiteral("result ok, %1 steps after the last announced").arg(extra));
    return 0;
}

// Helper: writes the app store's sample values and ends.
int writeSamples()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(QStringLiteral("kept across a damaged store"), appText);
    cache->set(4000000000u, appTime);
    say(QStringLiteral("result written"));
    // Ends as the client does, through exit's handlers, not as the other helpers.
    std::exit(0);
}

// The return value becomes the helper's exit code, but runHelper() does not look at the code. A
// role therefore has to print its result, and an unknown role prints one as well.
int runHelperRole(const QString& role)
{
    if (role == QLatin1String("write-samples")) {
        return writeSamples();
    }
    if (role == QLatin1String("read")) {
        return readSamples();
    }
    if (role == QLatin1String("write-stream")) {
        return writeStream();
    }
    if (role == QLatin1String("check-stream")) {
        return checkStream();
    }
    say(QStringLiteral("result unknown role ") + role);
    return 2;
}

// Gives 32 lowercase hex digits, the form in which storeIdsAreFixed() expects a tag to appear as a
// file name.
QString md5Hex(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

} // namespace

class TestZkCacheProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void freshProcessReadsWhatWasWritten();
    void storeIdsAreFixed();
    void killedWriterLosesNothingThatReturned_data();
    void killedWriterLosesNothingThatReturned();
    void damagedAppStoreOpensEmpty_data();
    void damagedAppStoreOpensEmpty();

private:
    // Runs a helper to its end and returns its lines of the given prefix.
    QStringList runHelper(const QString& role, const QProcessEnvironment& environment, const QString& prefix);
    // Without a home, the helper inherits the parent's HOME and works on the same stores. With
    // one, its stores lie below that directory and are kept apart from the parent's.
    QProcessEnvironment helperEnvironment(const QString& role, const QString& home = QString()) const;
};

void TestZkCacheProcess::initTestCase()
{
    // The role has to be checked first: a helper that got as far as the deletion below would
    // remove the stores it was started to read.
    const QString role = qEnvironmentVariable(roleVariable);
    if (!role.isEmpty()) {
        const int code = runHelperRole(role);
        std::fflush(stdout);
        // Ends the helper before QtTest can go on to the tests. _Exit() runs no exit handlers or
        // static destructors, so values must already be kept without any orderly shutdown. It does
        // not flush stdio either, hence the fflush() before it.
        std::_Exit(code);
    }
    QVERIFY(QDir(ZkConfig::appDataDirectory()).removeRecursively());
}

QProcessEnvironment TestZkCacheProcess::helperEnvironment(const QString& role, const QString& home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(roleVariable), role);
    if (!home.isEmpty()) {
        environment.insert(QStringLiteral("HOME"), home);
    }
    return environment;
}

QStringList TestZkCacheProcess::runHelper(const QString& role, const QProcessEnvironment& environment,
                                          const QString& prefix)
{
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(), QStringList());
    // A helper that fails to start, takes longer than 60 seconds or crashes yields this message in
    // place of its lines, so the caller's comparison fails and can show the reason. A non-zero
    // exit code still counts as a normal exit.
    if (!helper.waitForFinished(60000) || helper.exitStatus() != QProcess::NormalExit) {
        return {QStringLiteral("helper %1 did not finish").arg(role)};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(helper.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The helper runs inside QtTest, whose own log also goes to standard output, so the prefix
        // separates the answers from it. An empty prefix keeps all lines.
        if (line.startsWith(prefix)) {
            lines << line;
        }
    }
    return lines;
}

void TestZkCacheProcess::freshProcessReadsWhatWasWritten()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(QString::fromUtf8("from the first process ✓"), appText);
    cache->set(4000000000u, appTime);
    cache->set(std::vector<std::string>{"a", "b c"}, appList);
    cache->initWithUserId(42);
    cache->set(true, userFlag);
    // Lies outside the 32-bit range and is negative, so both a cut to 32 bits and a lost sign
    // would show.
    cache->set(-9000000000L, userNumber);
    // Only the user's store is closed before the helper starts. The app store's values must be
    // visible to another process while this one is still running.
    cache->closeUserCache();

    QProcessEnvironment environment = helperEnvironment(QStringLiteral("read"));
    environment.insert(QStringLiteral("ZK_CACHE_TEST_USER"), QStringLiteral("42"));
    QCOMPARE(runHelper(QStringLiteral("read"), environment, QStringLiteral("sample ")),
             QStringList({QString::fromUtf8("sample text=from the first process ✓"),
                          QStringLiteral("sample time=4000000000"), QStringLiteral("sample list=a|b c"),
                          QStringLiteral("sample flag=1"), QStringLiteral("sample number=-9000000000")}));

    // Another user sees the shared values only.
    environment.insert(QStringLiteral("ZK_CACHE_TEST_USER"), QStringLiteral("43"));
    const QStringList other = runHelper(QStringLiteral("read"), environment, QStringLiteral("sample "));
    // Checks the size first because the entries are then taken by position.
    QVERIFY2(other.size() == 5, qPrintable(other.join(QLatin1Char('\n'))));
    QCOMPARE(other.at(0), QString::fromUtf8("sample text=from the first process ✓"));
    QCOMPARE(other.at(3), QStringLiteral("sample flag=0"));
    QCOMPARE(other.at(4), QStringLiteral("sample number=-1"));
}

void TestZkCacheProcess::storeIdsAreFixed()
{
    ZkCache::instance()->set(QStringLiteral("under the built-in tag"), appText);
    // The file name is the MD5 of a fixed tag. With a changed tag the client would look for
    // another file and no longer find the saved values.
    QVERIFY(QFileInfo::exists(ZkConfig::appDataDirectory() + QStringLiteral("/Cache/") + md5Hex("kestroAppData")));

    // No setting of the environment leads another store in.
    QProcessEnvironment environment = helperEnvironment(QStringLiteral("read"));
    environment.insert(QStringLiteral("ZK_CACHE_APP_TAG"), QStringLiteral("site-own-tag"));
    QCOMPARE(runHelper(QStringLiteral("read"), environment, QStringLiteral("sample text=")),
             QStringList{QStringLiteral("sample text=under the built-in tag")});
    // The right text alone would not show that a second store had been created as well; the
    // missing file does.
    QVERIFY(
        !QFileInfo::exists(ZkConfig::appDataDirectory() + QStringLiteral("/Cache/") + md5Hex("site-own-tag")));
}

void TestZkCacheProcess::killedWriterLosesNothingThatReturned_data()
{
    QTest::addColumn<int>("killAfter");

    // Kill points from an almost empty store to one that grew several times.
    for (int killAfter : {1, 150, 1500, 4000, 9000, 20000}) {
        QTest::newRow(qPrintable(QStringLiteral("after %1 steps").arg(killAfter))) << killAfter;
    }
}

void TestZkCacheProcess::killedWriterLosesNothingThatReturned()
{
    QFETCH(int, killAfter);
    // A fresh home for each row, so that no steps from an earlier row can stand in for lost ones.
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcess writer;
    writer.setProcessEnvironment(helperEnvironment(QStringLiteral("write-stream"), home.path()));
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(writer.waitForStarted());

    // Starts at -1 because step 0 is a real announcement.
    int acked = -1;
    QByteArray pending;
    // Takes complete lines only and leaves the rest in pending for the next read. From "ack
    // 12\nack 1" it records 12 and keeps "ack 1", which may be the start of "ack 13".
    const auto takeLines = [&pending, &acked] {
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith("ack ")) {
                acked = line.mid(4).toInt();
            }
        }
    };
    // The kill point is a minimum: the writer keeps running while the parent reads, so acked can
    // already be higher when the loop ends. The loop also ends if the writer stops by itself.
    while (acked < killAfter && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(10000);
        pending += writer.readAllStandardOutput();
        takeLines();
    }
    writer.kill();
    QVERIFY(writer.waitForFinished(10000));
    // Confirms that the kill ended the writer; had it finished its stream first, the test would
    // show nothing about interrupted writes.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    // Announcements already in the pipe were made before the kill too.
    pending += writer.readAllStandardOutput();
    takeLines();
    QVERIFY(acked >= killAfter);

    QProcessEnvironment environment = helperEnvironment(QStringLiteral("check-stream"), home.path());
    environment.insert(QStringLiteral("ZK_CACHE_TEST_ACKED"), QString::number(acked));
    const QStringList result =
        runHelper(QStringLiteral("check-stream"), environment, QStringLiteral("result "));
    QVERIFY2(result.size() == 1 && result.first().startsWith(QLatin1String("result ok")),
             qPrintable(result.join(QLatin1Char('\n'))));
    qInfo("killed after step %d: %s", acked, qPrintable(result.first()));

    // The stores are the user's alone.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int stores = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.contains(QLatin1String("/Cache/")))
            continue;
        ++stores;
        // lstat() looks at the entry itself, so a symbolic link would not be judged by the file it
        // points to.
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
        // The octal mask 077 covers the rights of group and others. Mode 0600 gives 0 and passes,
        // while 0644 gives 044 and fails.
        QVERIFY2((info.st_mode & 077) == 0, qPrintable(path));
    }
    // Both stores and their check files.
    QCOMPARE(stores, 4);
}

void TestZkCacheProcess::damagedAppStoreOpensEmpty_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("random bytes") << QStringLiteral("random");
    QTest::newRow("zeros") << QStringLiteral("zeros");
}

// A store that fails its check is dropped: the next run reads the defaults,
// writes again as usual, and nothing is told.
void TestZkCacheProcess::damagedAppStoreOpensEmpty()
{
    QFETCH(QString, damage);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QCOMPARE(runHelper(QStringLiteral("write-samples"), helperEnvironment(QStringLiteral("write-samples"), home.path()),
                       QStringLiteral("result ")),
             QStringList{QStringLiteral("result written")});
    QString store;
    QDirIterator files(home.path(), {QStringLiteral("*.crc")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString check = files.next();
        // Finds the store through its check file by cutting off the four characters of ".crc".
        // Only a file directly inside a directory named Cache counts.
        if (QFileInfo(check).dir().dirName() == QLatin1String("Cache"))
            store = check.left(check.size() - 4);
    }
    QVERIFY2(QFileInfo::exists(store), qPrintable(store));
    QFile file(store);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == QLatin1String("random")) {
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
    } else {
        bytes.fill('\0');
    }
    QVERIFY(file.resize(0));
    QVERIFY(file.seek(0));
    // The damaged bytes have the same length as before and the check file is left as it was, so
    // only the content no longer fits.
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Closing writes out QFile's buffer, which must happen before the helper opens the store.
    file.close();

    // Takes all lines at once, because the sample values and the notices must come from the same
    // run: the first one after the damage.
    const QStringList after =
        runHelper(QStringLiteral("read"), helperEnvironment(QStringLiteral("read"), home.path()), QString());
    QCOMPARE(after.filter(QRegularExpression(QStringLiteral("^sample t"))),
             (QStringList{QStringLiteral("sample text="), QStringLiteral("sample time=0")}));
    QCOMPARE(after.filter(QRegularExpression(QStringLiteral("^told "))), QStringList());
}

ZK_TEST_MAIN(TestZkCacheProcess)
#include "tst_zkcacheprocess.moc"
