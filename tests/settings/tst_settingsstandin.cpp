#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

// What the real stand-in library answers the settings pages and dialogs from
// its default scenario: password refusals, enterprise accounts, refused room
// keys, the professional media log line, and a log upload left unanswered.
class TestSettingsStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void passwordRefusals_data();
    void passwordRefusals();
    void enterpriseAccounts();
    void refusedRoomKeys();
    void manualMediaIsLogged();
    void logUploadLeftUnanswered();

private:
    QString _log() const;
    void _useScenario(const QByteArray& patch);

    QTemporaryDir m_folder;
};

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

void TestSettingsStandIn::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A scenario inherited from the caller's environment would replace the default one these tests
    // count on.
    qunsetenv("ZK_RTCSDK_SCENARIO");
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestSettingsStandIn::cleanupTestCase()
{
    // Cleared here as well, because a failed check in the last test returns before its own reset.
    qunsetenv("ZK_RTCSDK_SCENARIO");
    adaptor()->shutdown();
}

QString TestSettingsStandIn::_log() const
{
    QFile file(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    // A log that cannot be opened yet reads as empty text, so the waiting checks simply try again.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestSettingsStandIn::passwordRefusals_data()
{
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("code");

    // The new password alone selects the answer, since the account and the old password are the
    // same for every row.
    QTest::newRow("too frequent") << "Busy-2024!a" << false << "1000016";
    QTest::newRow("too many wrong passwords") << "Tries-2024!a" << false << "1000017";
    QTest::newRow("accepted") << "Fresh-2024!a" << true << "0";
}

void TestSettingsStandIn::passwordRefusals()
{
    QFETCH(QString, fresh);
    QFETCH(bool, changed);
    QFETCH(QString, code);
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigPasswordChange);
    const QByteArray password = fresh.toUtf8();
    adaptor()->changePassword("enterprise@mivolane.test", "Enterprise-2024!", password.constData(), "");
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 5000);
    QCOMPARE(answers.first().value(0).toBool(), changed);
    QCOMPARE(answers.first().value(1).toString(), code);
    // Passwords never reach the log.
    QVERIFY(!_log().contains(fresh));
}

void TestSettingsStandIn::enterpriseAccounts()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigGetEnterpriseConfigResponse);
    adaptor()->getEnterpriseConfig("enterprise@mivolane.test");
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 5000);
    // Asked only after the first answer is in, so that answer 0 surely belongs to the enterprise
    // account and answer 1 to the demo account.
    adaptor()->getEnterpriseConfig("demo@mivolane.test");
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, 5000);
    QCOMPARE(answers.at(0).value(0).toBool(), true);
    QCOMPARE(answers.at(1).value(0).toBool(), false);
}

void TestSettingsStandIn::refusedRoomKeys()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUpdateConfConfigJson);
    // One refused key decides the code for the whole update: with forceRecord beside hrRecord the
    // answer is 1000018, while hrRecord alone gets 0.
    adaptor()->updateConfConfig(QStringLiteral(R"({"forceRecord":1,"hrRecord":true})"), QStringLiteral("room-90009"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 5000);
    adaptor()->updateConfConfig(QStringLiteral(R"({"hrRecord":true})"), QStringLiteral("room-90009"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, 5000);
    QCOMPARE(answers.at(0).value(0).toInt(), 1000018);
    QCOMPARE(answers.at(1).value(0).toInt(), 0);
    QVERIFY(_log().contains(QLatin1String("code=1000018 keys=")));
    QVERIFY(_log().contains(QRegularExpression(QStringLiteral("code=0 keys=[^\\n]*hrRecord"))));
}

void TestSettingsStandIn::manualMediaIsLogged()
{
    KorvSDK::ZkMediaManualItem echo;
    echo.name = 1;
    echo.type = 6;
    KorvSDK::ZkMediaManualItem noise;
    noise.name = 2;
    noise.type = 5;
    adaptor()->setManualMedia({echo, noise});
    // The log is the only evidence looked at here. It lists the items in the order passed, so echo
    // appears first as name=1:type=6.
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("rtcsdk: setManualMedia count=2 name=1:type=6 name=2:type=5")),
                             5000);
}

void TestSettingsStandIn::_useScenario(const QByteArray& patch)
{
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(patch);
    file.close();
    // Set only after the file is closed, so whoever follows the path finds the complete text.
    qputenv("ZK_RTCSDK_SCENARIO", QFile::encodeName(path));
}

void TestSettingsStandIn::logUploadLeftUnanswered()
{
    _useScenario(R"({"logUpload": {"logsNeverAnswered": true}})");
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUplogResult);
    adaptor()->logUpload("no answer");
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("rtcsdk: logUpload kind=0 left unanswered")), 5000);
    // The log line shows that the request arrived, and the extra half second gives an unwanted
    // answer time to turn up before the count is checked.
    QTest::qWait(500);
    QCOMPARE(answers.count(), 0);
    // Other uploads (here the audio dumps) are still answered.
    adaptor()->AElogUpload();
    // The count was still 0 above, so this one answer comes from the second upload.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 5000);
    qunsetenv("ZK_RTCSDK_SCENARIO");
}

ZK_TEST_MAIN(TestSettingsStandIn)
#include "tst_settingsstandin.moc"
