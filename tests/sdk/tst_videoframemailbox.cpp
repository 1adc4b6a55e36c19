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
    void framesFromAnotherThreadArriveHere();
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

    // Nothing pending: no further delivery.
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received.size(), 1);
    mailbox.put(frameOf(5));
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received.size(), 2);
    QCOMPARE(mailbox.wakeUps(), 2);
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
    QThread* sender = QThread::create([&mailbox]() {
        for (int i = 1; i <= 200; ++i)
            mailbox.put(frameOf(static_cast<unsigned char>(i)));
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

ZK_TEST_MAIN(TestVideoFrameMailbox)
#include "tst_videoframemailbox.moc"
