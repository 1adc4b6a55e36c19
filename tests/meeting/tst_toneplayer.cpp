#include "app/ZkConfig.h"
#include "meeting/ZkTonePlayer.h"
#include "support/TestEnvironment.h"

#include <QSoundEffect>
#include <QtTest>

// The meeting's tones connect to the sound service once; without the service
// they stay silent and it is tried again only after growing pauses, instead of
// once for every tone.
class TestTonePlayer : public QObject
{
    Q_OBJECT

private slots:
    void tonesAreMadeOnceAndRetriedAfterGrowingPauses();
};

void TestTonePlayer::tonesAreMadeOnceAndRetriedAfterGrowingPauses()
{
    ZkTonePlayer* player = ZkTonePlayer::instance();
    QPointer<QSoundEffect> ring = player->play(ZkConfig::ringResPath(), true);
    QVERIFY(ring);
    QCOMPARE(ring->loopCount(), int(QSoundEffect::Infinite));
    ring->stop();
    QCOMPARE(player->play(ZkConfig::ringResPath(), false), ring.data());
    QCOMPARE(ring->loopCount(), 1);
    QPointer<QSoundEffect> enter = player->play(ZkConfig::alertResPath(), false);
    QVERIFY(enter && enter != ring);

    // Wait for the player's verdict on the service.
    QTest::qWait(ZkTonePlayer::kServiceCheckMs + 500);
    if (ring->status() == QSoundEffect::Ready)
        QSKIP("a sound service is running here");
    QVERIFY(!player->isServiceReachable());
    // Within the pause every tone reuses its effect: no new connection.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(player->play(ZkConfig::alertResPath(), false), enter.data());
    QVERIFY(ring);
    // After the pause the next tone tries anew, and the next pause is longer.
    QTest::qWait(ZkTonePlayer::kFirstRetryPauseMs);
    player->play(ZkConfig::alertResPath(), false);
    QVERIFY(!ring);
    QVERIFY(!enter);
    QCOMPARE(player->retryPauseMs(), 2 * ZkTonePlayer::kFirstRetryPauseMs);
    QTRY_VERIFY_WITH_TIMEOUT(!player->isServiceReachable(), ZkTonePlayer::kServiceCheckMs + 3000);
}

ZK_TEST_MAIN(TestTonePlayer)
#include "tst_toneplayer.moc"
