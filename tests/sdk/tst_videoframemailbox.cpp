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
    SDKVideoFrameMailbox mailbox;
    QList<QPair<QString, int>> received;
    connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, this,
            [&received](const QString& source, const SDKVideoFrameWrapper& frame) {
                received.append({source, int(frame.data.get()[0])});
            });
    mailbox.put(QStringLiteral("a"), frameOf(1));
    mailbox.put(QStringLiteral("a"), frameOf(2));
    mailbox.put(QStringLiteral("b"), frameOf(3));
    mailbox.put(QStringLiteral("a"), frameOf(4));
    QVERIFY(received.isEmpty());
    // One wake-up delivers the newest frame of each source.
    QCoreApplication::sendPostedEvents(&mailbox);
    std::sort(received.begin(), received.end());
    QCOMPARE(received, (QList<QPair<QString, int>>{{QStringLiteral("a"), 4}, {QStringLiteral("b"), 3}}));
    QCOMPARE(mailbox.replacedFrames(), 2);

    // Nothing pending: no further delivery.
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received.size(), 2);
    mailbox.put(QStringLiteral("a"), frameOf(5));
    QCoreApplication::sendPostedEvents(&mailbox);
    QCOMPARE(received.size(), 3);
}

void TestVideoFrameMailbox::framesFromAnotherThreadArriveHere()
{
    SDKVideoFrameMailbox mailbox;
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
            mailbox.put(QStringLiteral("cam"), frameOf(static_cast<unsigned char>(i)));
    });
    sender->start();
    QVERIFY(sender->wait(10000));
    delete sender;
    QTRY_COMPARE(newest, 200);
    QVERIFY(onThisThread);
    QVERIFY(delivered <= 200);
    QCOMPARE(delivered + mailbox.replacedFrames(), 200);
}

ZK_TEST_MAIN(TestVideoFrameMailbox)
#include "tst_videoframemailbox.moc"
