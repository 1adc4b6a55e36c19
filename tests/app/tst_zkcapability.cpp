/*
 * Checks that an ability counts only once the SDK's answer has confirmed it, whatever mask the
 * client itself offers. A fake SDK records the requests and sends answers from a foreign thread,
 * and _answer() lets a test go on only when the update signal has arrived. The tests share one
 * ZkCapability object and run in the order of their declaration. The thread test has to be the
 * object's first use, and the test of the unconfirmed state has to come before the first answer.
 */
#include "app/ZkCapability.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <memory>
#include <vector>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kReportCapabilitySlot = 180;
// Equals 0x25A4C6, which has ten bits set, as many as kAskedAbilities has entries. It is written
// out here so that a change in the offered abilities fails a test.
constexpr qint64 kLocalMask = 2467014;

const QList<ZkAbilityType> kAskedAbilities = {
    ZkAbilitySingleEmailFindPwd, ZkAbilityAPIGateway,       ZkAbilityIMSendDocument,
    ZkAbilityChangeSitePath,     ZkAbilityWaitingRoomChat,  ZkAbilityIMSendImage,
    ZkAbilityPublicServer,       ZkAbilityPrivateServerV6,  ZkAbilityDynamicErrorCode,
    ZkAbilityMeetingControlVideo,
};
} // namespace

Q_DECLARE_METATYPE(KorvSDK::ZkAbilityType)

class TestZkCapability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstUseFromSeveralThreadsGivesOneMainThreadObject();
    void nothingConfirmedBeforeTheFirstAnswer();
    void updateReportsTheLocalMask();
    void onlyTheConfirmedMaskCounts_data();
    void onlyTheConfirmedMaskCounts();
    void refusedAnswerIsInvalidUntilTheNextOne();

private:
    // Fires the answer on a thread of its own, as the SDK does, and waits for it.
    bool _answer(int code, const char* message, int64_t mask);

    // The adaptor is given the address of this object, so it has to live as long as the tests use
    // the adaptor.
    FakeKorvSdk m_sdk;
};

void TestZkCapability::initTestCase()
{
    // The fake must be in place before init(), so that the callbacks are registered with it; the
    // last check confirms that they were.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QVERIFY(m_sdk.callbacks());
}

bool TestZkCapability::_answer(int code, const char* message, int64_t mask)
{
    // The spy is connected before the answer is fired, so the signal cannot be missed.
    QSignalSpy updated(ZkCapability::instance(), &ZkCapability::sigCapabilityUpdated);
    ZkCapabilityResult result;
    result.resultCode = code;
    result.message = ZkString(message);
    result.abilityMask = mask;
    m_sdk.fire([&result](IKorvSDKCallbacks& callbacks) { callbacks.onReportCapabilityResult(result); },
               FakeKorvSdk::Thread::Foreign);
    // wait() runs the event loop and counts only signals that arrive during the wait. It therefore
    // succeeds only if the answer is handled later on this thread and not inside fire(). The count
    // rejects a second signal for one answer.
    return updated.wait(5000) && updated.count() == 1;
}

void TestZkCapability::firstUseFromSeveralThreadsGivesOneMainThreadObject()
{
    // Nothing in this process has touched the object yet.
    std::vector<ZkCapability*> seen(8, nullptr);
    std::vector<std::unique_ptr<QThread>> threads;
    // Each thread writes to its own element of a vector that already has its full size, so no lock
    // is needed. The results are read only after all threads have been waited for.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back(QThread::create([&seen, i] { seen[i] = ZkCapability::instance(); }));
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        QVERIFY(thread->wait(5000));
    for (ZkCapability* capability : seen)
        QCOMPARE(capability, ZkCapability::instance());
    // Its answers must be handled where the windows live, not on a finished thread.
    QCOMPARE(ZkCapability::instance()->thread(), qApp->thread());
}

void TestZkCapability::nothingConfirmedBeforeTheFirstAnswer()
{
    ZkCapability* capability = ZkCapability::instance();
    // The object counts as valid before any answer, so isValid() alone does not mean that an
    // ability has been confirmed.
    QVERIFY(capability->isValid());
    QCOMPARE(capability->localCapability(), kLocalMask);
    for (ZkAbilityType ability : kAskedAbilities) {
        QVERIFY2(qint64(ability) & kLocalMask, "every asked ability is offered");
        QVERIFY(!capability->checkCapabilityState(ability));
    }
}

void TestZkCapability::updateReportsTheLocalMask()
{
    // Drops what earlier calls recorded, so that the single request counted below comes from this
    // update.
    m_sdk.clearRequests();
    ZkCapability::instance()->updateCapability();
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kReportCapabilitySlot);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().name, QByteArray("reportCapability"));
    QCOMPARE(requests.first().arguments.value(0).toLongLong(), kLocalMask);
}

void TestZkCapability::onlyTheConfirmedMaskCounts_data()
{
    QTest::addColumn<qlonglong>("confirmed");
    QTest::addColumn<KorvSDK::ZkAbilityType>("ability");
    QTest::addColumn<bool>("expected");

    // 0x2040 is 0x2000 plus 0x40, so one answer confirms two abilities, one for each of the first
    // two rows.
    QTest::newRow("confirmed chat document") << 0x2040LL << ZkAbilityIMSendDocument << true;
    QTest::newRow("confirmed chat image") << 0x2040LL << ZkAbilityIMSendImage << true;
    QTest::newRow("offered, not confirmed") << 0x2040LL << ZkAbilityPublicServer << false;
    // Bit 0x1 is not part of the local mask and still counts, so the answer is not narrowed to
    // what was offered.
    QTest::newRow("confirmed, not offered") << 0x1LL << ZkAbilityType(0x1) << true;
    QTest::newRow("highest offered bit") << 0x200000LL << ZkAbilityMeetingControlVideo << true;
    QTest::newRow("nothing confirmed") << 0LL << ZkAbilityDynamicErrorCode << false;
}

void TestZkCapability::onlyTheConfirmedMaskCounts()
{
    QFETCH(qlonglong, confirmed);
    QFETCH(KorvSDK::ZkAbilityType, ability);
    QFETCH(bool, expected);

    QVERIFY(_answer(0, "", confirmed));
    QVERIFY(ZkCapability::instance()->isValid());
    QCOMPARE(ZkCapability::instance()->checkCapabilityState(ability), expected);
}

void TestZkCapability::refusedAnswerIsInvalidUntilTheNextOne()
{
    ZkCapability* capability = ZkCapability::instance();
    QVERIFY(_answer(0, "", 0x40000));
    QVERIFY(capability->checkCapabilityState(ZkAbilityDynamicErrorCode));

    QVERIFY(_answer(10008, "服务器拒绝", 0));
    QVERIFY(!capability->isValid());
    QVERIFY(!capability->checkCapabilityState(ZkAbilityDynamicErrorCode));

    // A new answer replaces the old mask and does not add to it: 0x8000 is confirmed now, while
    // 0x40000 from the first answer stays off.
    QVERIFY(_answer(0, "", 0x8000));
    QVERIFY(capability->isValid());
    QVERIFY(capability->checkCapabilityState(ZkAbilityPublicServer));
    QVERIFY(!capability->checkCapabilityState(ZkAbilityDynamicErrorCode));
}

ZK_TEST_MAIN(TestZkCapability)
#include "tst_zkcapability.moc"
