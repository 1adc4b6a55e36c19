/*
 * Uploads an empty crash dump once per data row and checks that the dump goes after a success and
 * stays after a refusal. Each row's scenario reaches the library through a file named in
 * ZK_RTCSDK_SCENARIO, and the result returns as the adaptor's sigUplogResult signal. The exception
 * manager and the adaptor are singletons set up once in initTestCase, so the rows share them and
 * each row has to set or unset the variable for itself.
 */
#include "app/ExceptionManager.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Crash dumps uploaded through the real stand-in library, answered from its scenario.
class TestCrashUploadStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void uploadAnswer_data();
    void uploadAnswer();

private:
    QTemporaryDir m_folder;
};

void TestCrashUploadStandIn::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A value inherited from the shell would otherwise decide how the library behaves from init
    // on.
    qunsetenv("ZK_RTCSDK_SCENARIO");
    ExceptionManager::instance()->init(ZkConfig::logDirectory());
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestCrashUploadStandIn::cleanupTestCase()
{
    qunsetenv("ZK_RTCSDK_SCENARIO");
    KorvSdkAdaptor::getInstance()->shutdown();
}

void TestCrashUploadStandIn::uploadAnswer_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<bool>("uploaded");

    QTest::newRow("default scenario") << QByteArray() << true;
    QTest::newRow("no logUpload object") << QByteArray("{\"accounts\": []}") << true;
    QTest::newRow("refused") << QByteArray("{\"logUpload\": {\"resultCode\": 30001, \"message\": \"full\"}}")
                             << false;
    QTest::newRow("malformed answer") << QByteArray("{\"logUpload\": {\"resultCode\": \"ok\"}}") << false;
}

void TestCrashUploadStandIn::uploadAnswer()
{
    QFETCH(QByteArray, scenario);
    QFETCH(bool, uploaded);

    if (scenario.isEmpty()) {
        // The environment belongs to the whole process, so a path set by an earlier row would
        // still be in force here.
        qunsetenv("ZK_RTCSDK_SCENARIO");
    } else {
        const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(scenario);
        // Closing flushes the buffered text, so the file is complete before its path is published.
        file.close();
        qputenv("ZK_RTCSDK_SCENARIO", QFile::encodeName(path));
    }

    const QString dump = ExceptionManager::generateDumpFolder() + QStringLiteral("1-2-3.dmp");
    QFile file(dump);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The spy has to be connected before the upload starts, or a quick answer would go uncounted.
    QSignalSpy answers(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigUplogResult);
    ExceptionManager::instance()->checkAndUpload();
    // Without a delay the answer may come before any wait could start.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 5000);
    QCOMPARE(answers.first().value(0).toBool(), uploaded);
    // Handed to this thread before the answer was announced.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QFile::exists(dump), !uploaded);
    if (!uploaded)
        ExceptionManager::instance()->didUploadCrashDump();
}

ZK_TEST_MAIN(TestCrashUploadStandIn)
#include "tst_crashuploadstandin.moc"
