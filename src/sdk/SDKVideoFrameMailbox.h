#pragma once

#include "sdk/SDKVideoFrameWrapper.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

class KorvSdkAdaptor;

// Hands pushed frames to a receiver on its own thread: the receiver is woken
// once while it has a frame pending, and a newer frame of a source replaces
// one the receiver has not taken yet, so a slow receiver never builds a queue.
class SDKVideoFrameMailbox : public QObject
{
    Q_OBJECT

public:
    explicit SDKVideoFrameMailbox(QObject* parent = nullptr);

    // Takes every frame the adaptor pushes, on the thread it pushes from.
    void attach(KorvSdkAdaptor* adaptor);
    // Any thread.
    void put(const QString& sourceId, const SDKVideoFrameWrapper& frame);
    // Frames dropped for a newer one before the receiver took them.
    int replacedFrames() const;

signals:
    // On this object's thread, once per pending source when woken.
    void sigFrameReady(const QString& sourceId, const SDKVideoFrameWrapper& frame);

protected:
    bool event(QEvent* event) override;

private:
    mutable QMutex m_mutex;
    QHash<QString, SDKVideoFrameWrapper> m_pending;
    bool m_wakePosted = false;
    int m_replaced = 0;
};
