#pragma once

#include <QMap>
#include <QObject>
#include <QVector>

class QEvent;

// Process-wide delivery of application events to objects subscribed to their
// type. Every subscriber gets its own copy through the Qt event queue, and the
// last event handed to pendingEvent() stays stored per type so that a window
// created later can still ask for it. Main thread only; every subscriber
// unregisters before it is destroyed.
class ZkEventBus : public QObject
{
    Q_OBJECT

public:
    static ZkEventBus* instance();
    ~ZkEventBus() override;

    void registerWithEvent(QObject* object, int type);
    void registerWithEvents(QObject* object, QVector<int> types);
    void unRegister(QObject* object);
    void unRegisterWithEvents(QObject* object, QVector<int> types);

    // The event must be a ZkEvent and stays the caller's; the bus posts copies.
    void postEvent(QEvent* event);
    // Keeps a copy as the type's pending event, then posts to the subscribers.
    void pendingEvent(QEvent* event);
    // Posts a copy of each stored pending event of the types to the object and
    // subscribes it to the types that have none.
    void requestPending(QObject* object, QVector<int> types);
    void clearPendingEvent(int type);

private:
    ZkEventBus() = default;

    QMap<int, QVector<QObject*>> _subscribers;
    QMap<int, QEvent*> _pending;
};
