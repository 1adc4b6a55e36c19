#pragma once

#include "sdk/SDKVideoFrameWrapper.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class KorvSdkAdaptor;
class SDKVideoFrameRouter;

// Hands the pushed frames of one source to a receiver on its own thread: the
// receiver is woken once while it has a frame pending, and a newer frame
// replaces one the receiver has not taken yet, so a slow receiver never builds
// a queue and a fast SDK never costs more than one wake-up per taken frame.
// The hand-off takes no lock and allocates nothing: three frame records are
// passed round between the putting side, the pending place and the receiver.
// Frames that come faster than a screen could show them are taken on the
// receiver's own pace instead: waking a sleeping thread costs the putting side
// more than copying a small frame.
class SDKVideoFrameMailbox : public QObject
{
    Q_OBJECT

public:
    // The receiver is handed at most one frame in this time: a frame that
    // follows the one before sooner would stay on a 120 Hz screen for less
    // than one refresh.
    static constexpr int kPaceMs = 8;

    explicit SDKVideoFrameMailbox(const QString& sourceId, QObject* parent = nullptr);
    ~SDKVideoFrameMailbox() override;

    // Takes the source's frames that the adaptor pushes, until destroyed.
    void attach(KorvSdkAdaptor* adaptor);

    QString sourceId() const { return m_sourceId; }
    // The source id as the SDK names it (UTF-8).
    const QByteArray& sourceKey() const { return m_sourceKey; }
    // Where the source's pushed pixels are copied.
    SDKVideoFrameBuffers* buffers() const { return m_buffers.get(); }

    // Any thread, one thread at a time (the router puts under its lock).
    void put(const SDKVideoFrameWrapper& frame);
    // The putting side, before it copies the next frame: drops the pending
    // frame if the receiver has not taken it, so that its buffer, the one
    // written last and still in the caches, takes the next frame.
    void dropUntaken();
    // Frames dropped for a newer one before the receiver took them.
    int replacedFrames() const { return m_replaced.load(std::memory_order_relaxed); }
    // Times the receiver was woken, by the putting side or by its own pace.
    int wakeUps() const { return m_wakeUps.load(std::memory_order_relaxed); }

signals:
    // On this object's thread, with the newest frame, at a wake-up or a turn
    // of the receiver's pace that finds one.
    void sigFrameReady(const QString& sourceId, const SDKVideoFrameWrapper& frame);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Hands the pending frame to the receivers; false when none was pending.
    bool _deliver();

    // In m_pending beside the record's index: a frame the receiver has not taken.
    static constexpr int kFresh = 4;

    const QString m_sourceId;
    const QByteArray m_sourceKey;
    const std::shared_ptr<SDKVideoFrameBuffers> m_buffers;
    SDKVideoFrameRouter* m_router = nullptr;
    SDKVideoFrameWrapper m_records[3];
    // The record put into next (the putting side's), the pending one, and
    // the one the receiver took last (the receiver's).
    int m_putRecord = 0;
    std::atomic<int> m_pending{1};
    int m_takenRecord = 2;
    // Whether the putting side must wake the receiver for a frame: only when
    // it is idle, not while a wake-up is posted or it takes frames on its pace.
    enum Receiver
    {
        Idle,
        Woken,
        Pacing
    };
    std::atomic<int> m_receiver{Idle};
    // The receiver's own: since its last frame, and its pace while frames
    // come faster than kPaceMs.
    QElapsedTimer m_sinceDelivery;
    QBasicTimer m_pace;
    std::atomic<int> m_replaced{0};
    std::atomic<int> m_wakeUps{0};
};
