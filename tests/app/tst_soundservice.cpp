#include "app/ZkSoundService.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    void log(const char* line) override { lines << QByteArray(line); }

    int linesWith(const char* text) const
    {
        int count = 0;
        for (const QByteArray& line : lines)
            count += line.contains(text) ? 1 : 0;
        return count;
    }

    QList<QByteArray> lines;
};

// A sound service that answers when told to, counting the questions.
struct FakeService
{
    bool answers = false;
    int asked = 0;

    ZkSoundService::Probe probe()
    {
        return [this] {
            ++asked;
            return answers;
        };
    }
};

constexpr int kFirstMs = 40;
constexpr int kLongestMs = 160;
} // namespace

// The one watcher of the sound service: asked by every player before it
// touches the service, it checks once, then only after growing pauses, tells
// the log once and wakes the players when the service answers again.
class TestSoundService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_sdk.lines.clear(); }
    void reachableServiceIsCheckedOnce();
    void missingServiceIsCheckedAfterGrowingPausesAndToldOnce();
    void answeringAgainWakesTheWaiters();
    void reportedLossKeepsThePauseGrowing();

private:
    LogRecordingSdk m_sdk;
    QTemporaryDir m_logFolder;
};

void TestSoundService::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logFolder.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestSoundService::reachableServiceIsCheckedOnce()
{
    FakeService fake;
    fake.answers = true;
    ZkSoundService service(fake.probe(), kFirstMs, kLongestMs);
    QCOMPARE(fake.asked, 0);
    for (int i = 0; i < 50; ++i)
        QVERIFY(service.isReachable());
    QCOMPARE(fake.asked, 1);
    QCOMPARE(service.pauseMs(), 0);
    QTest::qWait(3 * kFirstMs);
    QCOMPARE(fake.asked, 1);
    QVERIFY(m_sdk.lines.isEmpty());
}

void TestSoundService::missingServiceIsCheckedAfterGrowingPausesAndToldOnce()
{
    FakeService fake;
    ZkSoundService service(fake.probe(), kFirstMs, kLongestMs);
    // Every player asking in between gets the answer without a new check.
    for (int i = 0; i < 50; ++i)
        QVERIFY(!service.isReachable());
    QCOMPARE(fake.asked, 1);
    QCOMPARE(service.pauseMs(), kFirstMs);
    // The pauses double up to the cap, one check each.
    for (int pause : {2 * kFirstMs, 4 * kFirstMs, kLongestMs, kLongestMs}) {
        const int asked = fake.asked;
        QTRY_COMPARE_WITH_TIMEOUT(fake.asked, asked + 1, 5000);
        QCOMPARE(service.pauseMs(), pause);
        QVERIFY(!service.isReachable());
        QCOMPARE(fake.asked, asked + 1);
    }
    QCOMPARE(m_sdk.linesWith("sound service cannot be reached"), 1);
    QCOMPARE(m_sdk.lines.size(), 1);
}

void TestSoundService::answeringAgainWakesTheWaiters()
{
    FakeService fake;
    ZkSoundService service(fake.probe(), kFirstMs, kLongestMs);
    QSignalSpy again(&service, &ZkSoundService::sigReachableAgain);
    QVERIFY(!service.isReachable());
    QTRY_COMPARE_WITH_TIMEOUT(fake.asked, 3, 5000);
    QCOMPARE(again.count(), 0);
    fake.answers = true;
    QTRY_COMPARE_WITH_TIMEOUT(again.count(), 1, 5000);
    QVERIFY(service.isReachable());
    QCOMPARE(service.pauseMs(), 0);
    // No further checks once it answers.
    const int asked = fake.asked;
    QTest::qWait(3 * kLongestMs);
    QCOMPARE(fake.asked, asked);
    QCOMPARE(again.count(), 1);
    QCOMPARE(m_sdk.linesWith("sound service cannot be reached"), 1);
    QCOMPARE(m_sdk.linesWith("sound service answers again"), 1);

    // A later loss starts again from the first pause.
    fake.answers = false;
    service.reportUnreachable();
    QVERIFY(!service.isReachable());
    QTRY_COMPARE_WITH_TIMEOUT(fake.asked, asked + 1, 5000);
    fake.answers = true;
    QTRY_COMPARE_WITH_TIMEOUT(again.count(), 2, 5000);
    QCOMPARE(m_sdk.linesWith("sound service cannot be reached"), 2);
}

void TestSoundService::reportedLossKeepsThePauseGrowing()
{
    // The check answers, yet the players' sounds never load: each report
    // waits longer before they try again.
    FakeService fake;
    fake.answers = true;
    ZkSoundService service(fake.probe(), kFirstMs, kLongestMs);
    QSignalSpy again(&service, &ZkSoundService::sigReachableAgain);
    QVERIFY(service.isReachable());
    for (int pause : {kFirstMs, 2 * kFirstMs, 4 * kFirstMs, kLongestMs}) {
        service.reportUnreachable();
        QCOMPARE(service.pauseMs(), pause);
        QVERIFY(!service.isReachable());
        // Reports while it is missing change nothing.
        service.reportUnreachable();
        QCOMPARE(service.pauseMs(), pause);
        const int woken = again.count();
        QTRY_COMPARE_WITH_TIMEOUT(again.count(), woken + 1, 5000);
        QVERIFY(service.isReachable());
    }
}

ZK_TEST_MAIN(TestSoundService)
#include "tst_soundservice.moc"
