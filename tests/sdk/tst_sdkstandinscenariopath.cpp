/*
 * Checks how the SDK start copes with different scenario paths by running this executable in two
 * roles. The parent prepares one path per data row, launches a copy of itself with that path and a
 * log folder in the environment, and waits for it. The child starts and shuts down the adaptor and
 * hands the result of init() back as its exit code. The parent then looks for the expected reason
 * in the log the child left behind.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Set in the copy of this program that starts the stand-in on one path.
const char kChildFolder[] = "ZK_SCENARIO_PATH_CHILD";

int startStandIn(const QString& logFolder)
{
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = logFolder;
    const int result = KorvSdkAdaptor::getInstance()->init(configs);
    KorvSdkAdaptor::getInstance()->shutdown();
    return result;
}
} // namespace

// The scenario path comes from the environment: whatever it names, the
// stand-in starts at once and says why it did not use it. Each path is tried
// in a process of its own, since the SDK starts once per process.
class TestSdkStandInScenarioPath : public QObject
{
    Q_OBJECT

private slots:
    void refusedPathsDoNotHoldTheStart_data();
    void refusedPathsDoNotHoldTheStart();
};

void TestSdkStandInScenarioPath::refusedPathsDoNotHoldTheStart_data()
{
    QTest::addColumn<QString>("kind");
    // An empty reason marks the row whose path must be accepted.
    QTest::addColumn<QString>("why");
    // Opening a pipe for reading normally blocks until a writer comes, so a start that simply
    // opened this path would never return.
    QTest::newRow("a pipe nobody writes to") << QStringLiteral("fifo") << QStringLiteral("not a regular file");
    QTest::newRow("an endless device") << QStringLiteral("zero") << QStringLiteral("not a regular file");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("not a regular file");
    QTest::newRow("a huge file") << QStringLiteral("huge") << QStringLiteral("larger than 8388608 bytes");
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("No such file or directory");
    QTest::newRow("the shipped scenario") << QStringLiteral("shipped") << QString();
}

void TestSdkStandInScenarioPath::refusedPathsDoNotHoldTheStart()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The row "missing" has no branch below, so nothing exists under this name.
    QString path = folder.filePath(QStringLiteral("scenario.json"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("scenario.json")));
    } else if (kind == QLatin1String("huge")) {
        // Sparse: one long JSON string would be its content.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 200 MiB is 209715200 bytes, well over the 8388608 named in the expected reason.
        QVERIFY(file.resize(200LL * 1024 * 1024));
    } else if (kind == QLatin1String("shipped")) {
        path = QDir(ZkTest::binDir()).filePath(QStringLiteral("rtcsdk-scenario.json"));
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This folder both turns the child into a starter and tells it where to log.
    environment.insert(QString::fromLatin1(kChildFolder), folder.path());
    environment.insert(QStringLiteral("ZK_RTCSDK_SCENARIO"), path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    // A blocked start ends the wait after 30 seconds; the child is killed before the check,
    // because a failing QVERIFY2 leaves the function at once.
    const bool ended = child.waitForFinished(30000);
    if (!ended)
        child.kill();
    QVERIFY2(ended, "the stand-in's start is held up by its scenario path");
    // Holds for the refused paths too: init() still returns 0 and only the log tells the reason.
    QCOMPARE(child.exitCode(), 0);

    QFile logFile(folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(logFile.readAll());
    if (why.isEmpty()) {
        QVERIFY2(log.contains(QStringLiteral("rtcsdk: scenario=") + path), qPrintable(log));
    } else {
        QVERIFY2(log.contains(QStringLiteral("unusable, every sign-in fails: ") + why), qPrintable(log));
    }
}

// Both roles share the setup and then part: a child folder in the environment leads to
// startStandIn(), whose result becomes the exit code, and without one the test rows run.
int main(int argc, char* argv[])
{
    const QString childFolder = qEnvironmentVariable(kChildFolder);
    // The reasons are compared with the system's own texts in English.
    qputenv("LC_MESSAGES", "C");
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    if (!childFolder.isEmpty())
        return startStandIn(childFolder);
    TestSdkStandInScenarioPath test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sdkstandinscenariopath.moc"
