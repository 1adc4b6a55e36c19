/*
 * Starts the SDK adaptor on a scenario file written to a temporary folder and checks that upgrade
 * answers, a self-reported error and the lack of a page server follow from that file. The start-up
 * slot writes the scenario, names it in the environment and only then initialises the adaptor; the
 * test slots share that one running SDK until the clean-up shuts it down. Outcomes are read from
 * the adaptor's signals and from the log in the same folder.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

// The stand-in library reads its scenario once, when it starts: a later edit
// of the file does not change its answers, and without a "webPages" object it
// serves no pages.
class TestSdkStandInScenario : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void upgradeAnswersComeFromTheScenarioReadAtStart();
    void offersKeepToTheirPlatforms();
    void noPageServerWithoutWebPages();

private:
    bool _writeScenario(const QString& version);
    QString _log() const;

    QTemporaryDir m_folder;
};

bool TestSdkStandInScenario::_writeScenario(const QString& version)
{
    // The two platforms listed are the ones an upgrade is offered for; desktop_arm64 is left out,
    // which offersKeepToTheirPlatforms() relies on.
    const QJsonObject upgrade{{"version", version},
                              {"packageName", "mivolane-103.deb"},
                              {"delayMs", 10},
                              {"platforms", QJsonArray{"linux", "desktop_mips"}}};
    QFile file(m_folder.filePath(QStringLiteral("scenario.json")));
    // Failure is returned as false because QVERIFY returns without a value and cannot be used in a
    // bool function; the callers check the result.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QJsonObject sdkError{{"afterStartMs", 0}, {"code", 7}};
    file.write(QJsonDocument(QJsonObject{{"upgrade", upgrade}, {"sdkError", sdkError}}).toJson());
    return true;
}

QString TestSdkStandInScenario::_log() const
{
    // Reads the whole file anew on each call, so a QTRY_ loop sees lines added meanwhile; a log
    // that cannot be opened yet counts as empty.
    QFile file(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestSdkStandInScenario::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(_writeScenario(QStringLiteral("103.9.1")));
    qputenv("ZK_RTCSDK_SCENARIO", m_folder.filePath(QStringLiteral("scenario.json")).toLocal8Bit());
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    // The spy exists before init(), so a result emitted during the start is not missed.
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::initResult);
    QCOMPARE(adaptor()->init(configs), 0);
    // Besides the start's own result, an error the SDK reports of its own
    // reaches the client with its code.
    QTRY_COMPARE(errors.count(), 2);
    // The two results may come in either order; the start's 0 and the scenario's 7 add up to 7
    // both ways.
    QCOMPARE(errors.at(0).at(0).toInt() + errors.at(1).at(0).toInt(), 7);
    QTRY_VERIFY(_log().contains(QLatin1String("rtcsdk: error code=7")));
}

void TestSdkStandInScenario::cleanupTestCase()
{
    adaptor()->shutdown();
}

void TestSdkStandInScenario::upgradeAnswersComeFromTheScenarioReadAtStart()
{
    // From here the file on disk says 200.0.0, while the answers must still say 103.9.1.
    QVERIFY(_writeScenario(QStringLiteral("200.0.0")));
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUpgradeCheckResult);
    // takeFirst() empties the spy, so the second round waits for an answer of its own instead of
    // finding the first one again.
    for (int check = 0; check < 2; ++check) {
        adaptor()->upgradeCheck("linux", "stable", "linux_qt");
        // The answer is emitted on the SDK's thread, possibly before a wait could begin.
        QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), 5000);
        const auto result = answers.takeFirst().at(0).value<KorvSDK::ZkUpgradeCheckResult>();
        QCOMPARE(result.resultCode, 0);
        QCOMPARE(QString::fromUtf8(result.texts[2].c_str()), QStringLiteral("103.9.1"));
        QCOMPARE(QString::fromUtf8(result.texts[0].c_str()), QStringLiteral("mivolane-103.deb"));
    }
}

void TestSdkStandInScenario::offersKeepToTheirPlatforms()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUpgradeCheckResult);
    adaptor()->upgradeCheck("desktop_arm64", "stable", "linux_qt");
    QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), 5000);
    const auto result = answers.takeFirst().at(0).value<KorvSDK::ZkUpgradeCheckResult>();
    QCOMPARE(result.resultCode, 0);
    // Having nothing to offer is no error: the result code stays 0 and both texts are empty.
    QVERIFY(QString::fromUtf8(result.texts[2].c_str()).isEmpty());
    QVERIFY(QString::fromUtf8(result.texts[0].c_str()).isEmpty());
    QTRY_VERIFY(_log().contains(QLatin1String("rtcsdk: no upgrade offered for platform desktop_arm64")));
    adaptor()->upgradeCheck("desktop_mips", "stable", "linux_qt");
    QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), 5000);
    QCOMPARE(QString::fromUtf8(answers.takeFirst().at(0).value<KorvSDK::ZkUpgradeCheckResult>().texts[2].c_str()),
             QStringLiteral("103.9.1"));
}

void TestSdkStandInScenario::noPageServerWithoutWebPages()
{
    // Waiting for this line first matters for the check below, which on its own would also pass on
    // an empty log.
    QTRY_VERIFY(_log().contains(QLatin1String("rtcsdk: no web pages in the scenario")));
    QVERIFY(!_log().contains(QLatin1String("rtcsdk: web pages on")));
}

ZK_TEST_MAIN(TestSdkStandInScenario)
#include "tst_sdkstandinscenario.moc"
