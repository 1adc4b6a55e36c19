#include "app/ZkConfig.h"
#include "app/ZkSoundService.h"
#include "meeting/ZkTonePlayer.h"
#include "support/TestEnvironment.h"

#include <QSoundEffect>
#include <QtTest>

// The meeting's tones ask the sound service watcher first: without the service
// no effect is made (each would be refused anew), a ring still wanted starts
// when the service answers again, and effects that never load report the
// service gone.
class TestTonePlayer : public QObject
{
    Q_OBJECT

private slots:
    void tonesWaitForTheService();
    void effectsAreKeptAndDroppedWhenTheyNeverLoad();
};

namespace {
constexpr int kPauseMs = 50;
}

void TestTonePlayer::tonesWaitForTheService()
{
    bool answers = false;
    ZkSoundService service([&answers] { return answers; }, kPauseMs, 4 * kPauseMs);
    ZkTonePlayer player(&service, nullptr);
    player.play(ZkConfig::ringResPath(), true);
    player.play(ZkConfig::alertResPath(), false);
    QVERIFY(!player.effect(ZkConfig::ringResPath()));
    QVERIFY(!player.effect(ZkConfig::alertResPath()));

    // The service answers while the ring is still wanted: it starts, looping;
    // the one-off tone is not played late.
    answers = true;
    QTRY_VERIFY_WITH_TIMEOUT(player.effect(ZkConfig::ringResPath()), 5000);
    QCOMPARE(player.effect(ZkConfig::ringResPath())->loopCount(), int(QSoundEffect::Infinite));
    QVERIFY(!player.effect(ZkConfig::alertResPath()));

    // A ring stopped before the service answers stays silent.
    ZkSoundService later([] { return false; }, kPauseMs, 4 * kPauseMs);
    ZkTonePlayer quiet(&later, nullptr);
    quiet.play(ZkConfig::ringResPath(), true);
    quiet.stop(ZkConfig::ringResPath());
    QTest::qWait(3 * kPauseMs);
    QVERIFY(!quiet.effect(ZkConfig::ringResPath()));
}

void TestTonePlayer::effectsAreKeptAndDroppedWhenTheyNeverLoad()
{
    bool answers = true;
    ZkSoundService service([&answers] { return answers; }, kPauseMs, 4 * kPauseMs);
    ZkTonePlayer player(&service, nullptr);
    player.play(ZkConfig::ringResPath(), true);
    QPointer<QSoundEffect> ring = player.effect(ZkConfig::ringResPath());
    QVERIFY(ring);
    QCOMPARE(ring->loopCount(), int(QSoundEffect::Infinite));
    player.stop(ZkConfig::ringResPath());
    player.play(ZkConfig::ringResPath(), false);
    QCOMPARE(player.effect(ZkConfig::ringResPath()), ring.data());
    QCOMPARE(ring->loopCount(), 1);

    // The check itself finds the service gone from now on.
    answers = false;
    QTest::qWait(ZkTonePlayer::kServiceCheckMs + 500);
    if (ring && ring->status() == QSoundEffect::Ready)
        QSKIP("a sound service is running here");
    // Still loading after the check: the service is reported gone and the
    // effects are dropped, to be made anew once it answers.
    QVERIFY(!ring);
    QVERIFY(!player.effect(ZkConfig::ringResPath()));
    QVERIFY(!service.isReachable());
    player.play(ZkConfig::alertResPath(), false);
    QVERIFY(!player.effect(ZkConfig::alertResPath()));
}

ZK_TEST_MAIN(TestTonePlayer)
#include "tst_toneplayer.moc"
