#pragma once

#include "sdk/SDKVideoFrameWrapper.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>

class KorvSdkAdaptor;
class SDKVideoFrameRouter;

// Hands the pushed frames of one source to a receiver on its own thread: the
// receiver is woken once while it has a frame pending, and a newer frame
// replaces one the receiver has not taken yet, so a slow receiver never builds
// a queue and a fast SDK never costs more than one wake-up per taken frame.
class SDKVideoFrameMailbox : public QObject
{
    Q_OBJECT

public:
    explicit SDKVideoFrameMailbox(const QString& sourceId, QObject* parent = nullptr);
    ~SDKVideoFrameMailbox() override;

    // Takes the source's frames that the adaptor pushes, until destroyed.
    void attach(KorvSdkAdaptor* adaptor);

    QString sourceId() const { return m_sourceId; }
    // The source id as the SDK names it (UTF-8).
    const QByteArray& sourceKey() const { return m_sourceKey; }

    // Any thread.
    void put(const SDKVideoFrameWrapper& frame);
    // Frames dropped for a newer one before the receiver took them.
    int replacedFrames() const { return m_replaced.load(std::memory_order_relaxed); }
    // Times the receiver was woken.
    int wakeUps() const { return m_wakeUps.load(std::memory_order_relaxed); }

signals:
    // On this object's thread, once per wake-up with the newest frame.
    void sigFrameReady(const QString& sourceId, const SDKVideoFrameWrapper& frame);

protected:
    bool event(QEvent* event) override;

private:
    const QString m_sourceId;
    const QByteArray m_sourceKey;
    SDKVideoFrameRouter* m_router = nullptr;
    // The frame not taken yet, swapped in and out without a lock so that the
    // SDK's thread never waits for the receiver.
    std::atomic<SDKVideoFrameWrapper*> m_pending{nullptr};
    std::atomic<bool> m_wakePosted{false};
    std::atomic<int> m_replaced{0};
    std::atomic<int> m_wakeUps{0};
};
