#include "app/ZkEventBus.h"

#include "app/ZkEvent.h"

#include <QCoreApplication>
#include <QtDebug>

ZkEventBus* ZkEventBus::instance()
{
    static ZkEventBus bus;
    return &bus;
}

ZkEventBus::ZkEventBus() = default;

ZkEventBus::~ZkEventBus() = default;

void ZkEventBus::registerWithEvent(QObject* object, int type)
{
    if (!object) {
        return;
    }
    QVector<QPointer<QObject>>& subscribers = _subscribers[type];
    if (!subscribers.contains(object)) {
        subscribers.append(object);
    }
}

void ZkEventBus::registerWithEvents(QObject* object, const QVector<int>& types)
{
    for (int type : types) {
        registerWithEvent(object, type);
    }
}

void ZkEventBus::unRegister(QObject* object)
{
    for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it) {
        it.value().removeOne(object);
    }
}

void ZkEventBus::unRegisterWithEvents(QObject* object, const QVector<int>& types)
{
    for (int type : types) {
        auto it = _subscribers.find(type);
        if (it != _subscribers.end()) {
            it.value().removeOne(object);
        }
    }
}

void ZkEventBus::postEvent(QEvent* event)
{
    const ZkEvent* zkEvent = _asZkEvent(event, "postEvent");
    if (!zkEvent) {
        return;
    }
    const int type = zkEvent->type();
    auto it = _subscribers.find(type);
    if (it == _subscribers.end()) {
        return;
    }
    QVector<QPointer<QObject>>& subscribers = it.value();
    subscribers.removeAll(QPointer<QObject>()); // destroyed without unRegister
    // Posting never delivers at once, so the list cannot change during the loop.
    for (const QPointer<QObject>& subscriber : qAsConst(subscribers)) {
        QCoreApplication::postEvent(subscriber, zkEvent->copy(), Qt::NormalEventPriority);
    }
}

void ZkEventBus::pendingEvent(QEvent* event)
{
    const ZkEvent* zkEvent = _asZkEvent(event, "pendingEvent");
    if (!zkEvent) {
        return;
    }
    _pending[zkEvent->type()].reset(zkEvent->copy());
    postEvent(event);
}

void ZkEventBus::requestPending(QObject* object, const QVector<int>& types)
{
    if (!object) {
        return;
    }
    QVector<int> withoutPending;
    for (int type : types) {
        auto it = _pending.find(type);
        if (it != _pending.end()) {
            QCoreApplication::postEvent(object, it->second->copy(), Qt::NormalEventPriority);
        } else {
            withoutPending.append(type);
        }
    }
    registerWithEvents(object, withoutPending);
}

void ZkEventBus::clearPendingEvent(int type)
{
    _pending.erase(type);
}

ZkEvent* ZkEventBus::_asZkEvent(QEvent* event, const char* caller)
{
    // Delivery works by copying, which only a ZkEvent can do.
    auto* zkEvent = dynamic_cast<ZkEvent*>(event);
    if (!zkEvent) {
        qWarning("ZkEventBus::%s: ignored an event that is not a ZkEvent (type %d)", caller,
                 event ? int(event->type()) : -1);
    }
    return zkEvent;
}
