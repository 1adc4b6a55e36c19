/*
 * Sends numbered frames from another thread through the adaptor's signal to a mailbox attached for
 * one source, and checks that a burst arrives as its newest frame alone, on the receiver's thread.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameMailbox.h"
#include "support/TestEnvironment.h"

#include <QThread>
#include <QtTest>

namespace {
SDKVideoFrameWrapper frameOf(unsigned char value)
{
    SDKVideoFrameWrapper frame;
    // The array needs its own deleter, since the default one of QSharedPointer uses plain delete.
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
    void queuedBurstGivesTheNewestOfItsSource();
};

// The adaptor's frames come queued from the SDK's thread; those that queued up
// while the receiver was busy reach it as the newest of its source only.
void TestVideoFrameMailbox::queuedBurstGivesTheNewestOfItsSource()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    SDKVideoFrameMailbox mailbox(QStringLiteral("cam"));
    mailbox.attach(adaptor);
    QList<int> received;
    bool onThisThread = true;
    connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, this,
            [&](const QString& source, const SDKVideoFrameWrapper& frame) {
                QCOMPARE(source, QStringLiteral("cam"));
                // The first byte identifies the frame, as frameOf() fills all four with one value.
                received << frame.data.get()[0];
                onThisThread = onThisThread && QThread::currentThread() == thread();
            });
    QThread* sender = QThread::create([adaptor]() {
        for (unsigned char i = 1; i <= 5; ++i) {
            emit adaptor->sigVideoFrameReady(QStringLiteral("cam"), frameOf(i));
            emit adaptor->sigVideoFrameReady(QStringLiteral("other"), frameOf(100));
        }
    });
    sender->start();
    // Waiting here blocks this thread's event loop, so all ten frames are emitted before one is
    // handled.
    QVERIFY(sender->wait(10000));
    delete sender;
    QTRY_VERIFY(!received.isEmpty());
    // Gives a wrongly delivered older frame or a 100 from "other" the chance to show up before the
    // comparison.
    QCoreApplication::processEvents();
    QCOMPARE(received, QList<int>({5}));
    QVERIFY(onThisThread);

    // The next frame is handed over on its own.
    emit adaptor->sigVideoFrameReady(QStringLiteral("cam"), frameOf(6));
    QTRY_COMPARE(received, QList<int>({5, 6}));
}

ZK_TEST_MAIN(TestVideoFrameMailbox)
#include "tst_videoframemailbox.moc"
