/*
 * Keeps two maps keyed by event type: the subscribers and one stored event. Each delivery posts a
 * fresh copy, which the Qt queue then owns and deletes, so one event can reach several objects.
 */
#include "app/ZkEventBus.h"

#include "app/ZkEvent.h"

#include <QCoreApplication>
#include <QMutex>
#include <QScopedPointer>

namespace {
// The virtual copy() preserves the derived class and its data.
QEvent* copyOf(QEvent* event)
{
    return static_cast<ZkEvent*>(event)->copy();
}
} // namespace

ZkEventBus* ZkEventBus::instance()
{
    static QMutex mutex;
    static QScopedPointer<ZkEventBus> bus;
    if (!bus) {
        mutex.lock();
        if (!bus)
            bus.reset(new ZkEventBus);
        mutex.unlock();
    }
    return bus.data();
}

ZkEventBus::~ZkEventBus()
{
    // The stored copies belong to the bus; posted ones do not.
    qDeleteAll(_pending);
}

void ZkEventBus::registerWithEvent(QObject* object, int type)
{
    QVector<QObject*> subscribers = _subscribers.value(type);
    // A second entry would deliver each event twice, and unRegister() removes just one.
    if (subscribers.contains(object))
        return;
    subscribers.append(object);
    _subscribers.insert(type, subscribers);
}

void ZkEventBus::registerWithEvents(QObject* object, QVector<int> types)
{
    for (int type : qAsConst(types))
        registerWithEvent(object, type);
}

void ZkEventBus::unRegister(QObject* object)
{
    for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it)
        it.value().removeOne(object);
}

void ZkEventBus::unRegisterWithEvents(QObject* object, QVector<int> types)
{
    for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it) {
        if (types.contains(it.key()))
            it.value().removeOne(object);
    }
}

void ZkEventBus::postEvent(QEvent* event)
{
    const int type = event->type();
    if (!_subscribers.contains(type))
        return;
    const QVector<QObject*> subscribers = _subscribers.value(type);
    for (QObject* subscriber : subscribers)
        QCoreApplication::postEvent(subscriber, copyOf(event), Qt::NormalEventPriority);
}

void ZkEventBus::pendingEvent(QEvent* event)
{
    // insert() replaces the pointer without freeing the old event. The first event of a type finds
    // nullptr here, which delete ignores.
    delete _pending.value(event->type(), nullptr);
    _pending.insert(event->type(), copyOf(event));
    postEvent(event);
}

void ZkEventBus::requestPending(QObject* object, QVector<int> types)
{
    QVector<int> remembered;
    for (int type : qAsConst(types)) {
        // A type answered from the store is not subscribed here: asked for 1002 and 1003 with only
        // 1002 stored, the object gets a copy of 1002 and a subscription to 1003.
        if (QEvent* pending = _pending.value(type, nullptr))
            QCoreApplication::postEvent(object, copyOf(pending), Qt::NormalEventPriority);
        else
            remembered.append(type);
    }
    if (!remembered.isEmpty())
        registerWithEvents(object, remembered);
}

void ZkEventBus::clearPendingEvent(int type)
{
    // take() gives a null pointer when nothing is stored, so clearing twice does no harm.
    delete _pending.take(type);
}
