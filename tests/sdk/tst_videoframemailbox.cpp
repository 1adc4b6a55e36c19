#include "sdk/SDKVideoFrameMailbox.h"
#include "support/TestEnvironment.h"

#include <QThread>
#include <QtTest>

namespace {
SDKVideoFrameWrapper frameOf(unsigned char value)
{
    SDKVideoFrameWrapper frame;
    frame.data = QSharedPointer<unsigned char>(new unsigned char[4]{value, value, value, value},
                                               [](unsigned char* p) { delete[] p; });
    frame.size = 4;
    frame.width = 2;
    frame.height = 2;
    return frame;
}
} // namespace

class TestVideoFrameMailbox : public QObject
{
    Q_OBJECT

private slots:
    void newestFrameReplacesAnUntakenOne();
    void fastFramesAreTakenOnTheReceiversPace();
    void framesFromAnotherThreadArriveHere();
    void untakenFrameDroppedBeforeTheNextCopy();
    void buffersAreRecycledNewestFirst();
};

void TestVideoFrameMailbox::newestFrameReplacesAnUntakenOne()
{
    SDKVideoFrameMailbox mailbox(QStringLiteral("a"));
    QList<QPair<QString, int>> received;
    connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, this,
            [&received](const QString& source, const SDKVideoFrameWrapper& frame) {
                received.append({source, int(frame.data.get()[0])});
            });
    mailbox.put(frameOf(1));
    mailbox.put(frameOf(2));
    mailbox.put(frameOf(4));
    QVERIFY(received.isEmpty());
    // One wake-up delivers the newest frame.
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received, (QList<QPair<QString, int>>{{QStringLiteral("a"), 4}}));
    QCOMPARE(mailbox.replacedFrames(), 2);
    QCOMPARE(mailbox.wakeUps(), 1);

    // Nothing pending: no further delivery. A frame put once the pace has
    // passed is handed over at its wake-up.
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received.size(), 1);
    QTest::qSleep(SDKVideoFrameMailbox::kPaceMs + 1);
    mailbox.put(frameOf(5));
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received.size(), 2);
    QCOMPARE(mailbox.wakeUps(), 2);
}

void TestVideoFrameMailbox::fastFramesAreTakenOnTheReceiversPace()
{
    SDKVideoFrameMailbox mailbox(QStringLiteral("a"));
    QList<int> received;
    QElapsedTimer sinceFirst;
    qint64 secondAfterMs = -1;
    connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, this,
            [&](const QString&, const SDKVideoFrameWrapper& frame) {
                received.append(frame.data.get()[0]);
                if (received.size() == 1)
                    sinceFirst.start();
                else if (received.size() == 2)
                    secondAfterMs = sinceFirst.elapsed();
            });
    mailbox.put(frameOf(1));
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received, QList<int>{1});
    // Too soon after the first: its wake-up hands nothing over, and from then
    // on the putting side wakes nobody.
    mailbox.put(frameOf(2));
    QCoreApplication::sendPostedEvents(&mailbox);
    if (sinceFirst.elapsed() >= SDKVideoFrameMailbox::kPaceMs)
        QSKIP("this thread stalled for longer than the pace");
    QCOMPARE(received.size(), 1);
    QCOMPARE(mailbox.wakeUps(), 2);
    mailbox.put(frameOf(3));
    // The receiver takes the pending frame on its turn: it is not dropped for the next copy.
    mailbox.dropUntaken();
    QCOMPARE(mailbox.replacedFrames(), 1);
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(mailbox.wakeUps(), 2);
    QTRY_COMPARE(received, (QList<int>{1, 3}));
    QVERIFY2(secondAfterMs >= SDKVideoFrameMailbox::kPaceMs, qPrintable(QString::number(secondAfterMs)));

    // A turn without a frame ends the pace: the next frame wakes the receiver
    // and is handed over at once.
    QTest::qWait(5 * SDKVideoFrameMailbox::kPaceMs);
    const int wakeUps = mailbox.wakeUps();
    mailbox.put(frameOf(4));
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received, (QList<int>{1, 3, 4}));
    QCOMPARE(mailbox.wakeUps(), wakeUps + 1);
}

void TestVideoFrameMailbox::framesFromAnotherThreadArriveHere()
{
    SDKVideoFrameMailbox mailbox(QStringLiteral("cam"));
    int delivered = 0;
    int newest = 0;
    bool onThisThread = true;
    connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, this,
            [&](const QString&, const SDKVideoFrameWrapper& frame) {
                ++delivered;
                newest = frame.data.get()[0];
                onThisThread = onThisThread && QThread::currentThread() == thread();
            });
    // Bursts and pauses about as long as the pace: the receiver keeps
    // changing between being woken and taking frames on its pace.
    QThread* sender = QThread::create([&mailbox]() {
        for (int i = 1; i <= 200; ++i) {
            mailbox.put(frameOf(static_cast<unsigned char>(i)));
            if (i % 10 == 0)
                QThread::msleep(static_cast<unsigned long>(i % 30 / 2));
        }
    });
    sender->start();
    QVERIFY(sender->wait(10000));
    delete sender;
    QTRY_COMPARE(newest, 200);
    QVERIFY(onThisThread);
    QVERIFY(delivered <= 200);
    QCOMPARE(delivered + mailbox.replacedFrames(), 200);
    // A wake-up may find its frame already taken by the one before it.
    QVERIFY(mailbox.wakeUps() >= delivered);
}

void TestVideoFrameMailbox::untakenFrameDroppedBeforeTheNextCopy()
{
    SDKVideoFrameMailbox mailbox(QStringLiteral("a"));
    QList<int> received;
    connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, this,
            [&received](const QString&, const SDKVideoFrameWrapper& frame) { received.append(frame.data.get()[0]); });
    SDKVideoFrameWrapper first = frameOf(1);
    QWeakPointer<unsigned char> firstBuffer = first.data;
    mailbox.put(first);
    first = SDKVideoFrameWrapper();
    // Dropped: its buffer is free at once, and the wake-up already posted finds nothing.
    mailbox.dropUntaken();
    QVERIFY(firstBuffer.isNull());
    QCOMPARE(mailbox.replacedFrames(), 1);
    QCoreApplication::sendPostedEvents(&mailbox);
    QVERIFY(received.isEmpty());
    // Nothing pending: dropping changes nothing; the next frame arrives.
    mailbox.dropUntaken();
    QCOMPARE(mailbox.replacedFrames(), 1);
    mailbox.put(frameOf(2));
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received, QList<int>{2});
    // A taken frame is the receiver's: nothing to drop.
    mailbox.dropUntaken();
    QCOMPARE(mailbox.replacedFrames(), 1);
}

void TestVideoFrameMailbox::buffersAreRecycledNewestFirst()
{
    const std::shared_ptr<SDKVideoFrameBuffers> buffers = SDKVideoFrameBuffers::create();
    QSharedPointer<unsigned char> a = buffers->take(100);
    QSharedPointer<unsigned char> b = buffers->take(100);
    QVERIFY(a && b && a.data() != b.data());
    unsigned char* const aPixels = a.data();
    unsigned char* const bPixels = b.data();
    b.reset();
    a.reset();
    // The buffer given back last comes first, then the other, which a smaller
    // frame fits.
    QSharedPointer<unsigned char> again = buffers->take(100);
    QCOMPARE(again.data(), aPixels);
    QCOMPARE(buffers->take(50).data(), bPixels);
    again.reset();

    // With every kept buffer held, one of its own is lent and freed after use.
    QList<QSharedPointer<unsigned char>> held;
    for (int i = 0; i < SDKVideoFrameBuffers::kKeptBuffers; ++i)
        held.append(buffers->take(64));
    QSharedPointer<unsigned char> extra = buffers->take(64);
    QVERIFY(extra);
    for (const QSharedPointer<unsigned char>& kept : held)
        QVERIFY(kept.data() != extra.data());
}

ZK_TEST_MAIN(TestVideoFrameMailbox)
#include "tst_videoframemailbox.moc"
