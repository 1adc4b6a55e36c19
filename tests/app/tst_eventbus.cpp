/*
 * Tests how ZkEventBus copies, queues, stores and replays events. The caller keeps its own event
 * on the stack; the bus posts copies to the subscribers, and pendingEvent() also stores one copy
 * per type for windows that ask later through requestPending(). TrackedEvent counts its live
 * instances so that a lost copy shows up, and Recorder notes what arrives. Posted copies reach a
 * receiver only when deliverPosted() runs, so each check on received events has to follow it. The
 * bus is one shared instance, which is why tests unregister their recorders and cleanup() clears
 * what is stored.
 */
#include "app/ZkAwakeEvent.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkLangEvent.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtTest>

namespace {

// Both values lie above QEvent::User, which is 1000, so Recorder treats them as application events
// and they cannot be mistaken for Qt's own.
const int TypeA = 1500;
const int TypeB = 1501;

// Counts live instances, so the tests can tell whether the bus frees its copies.
class TrackedEvent : public ZkEvent
{
public:
    explicit TrackedEvent(int type, int tag = 0) : ZkEvent(QEvent::Type(type)), tag(tag) { ++live; }
    ~TrackedEvent() override { --live; }
    // Makes a new heap object, which raises the live count until its owner, the bus or Qt's event
    // queue, deletes it. The tag goes along, so a copy can be traced to the event it came from.
    TrackedEvent* copy() const override { return new TrackedEvent(type(), tag); }

    const int tag;
    // Counts events on the stack as well as the copies, so an expected value has to include the
    // test's own events that are still in scope.
    static int live;
};
int TrackedEvent::live = 0;

// Records the application events it receives, in order.
class Recorder : public QObject
{
public:
    // A tag of -1 marks an event that was not a TrackedEvent.
    struct Received
    {
        int type;
        int tag;
    };
    QVector<Received> received;

    QVector<int> types() const
    {
        QVector<int> result;
        for (const Received& item : received) {
            result.append(item.type);
        }
        return result;
    }

protected:
    // Qt's own events, below QEvent::User, go on to QObject and are not recorded; otherwise they
    // would spoil the exact comparisons in the tests.
    bool event(QEvent* event) override
    {
        if (event->type() < QEvent::User) {
            return QObject::event(event);
        }
        const auto* tracked = dynamic_cast<TrackedEvent*>(event);
        received.append({int(event->type()), tracked ? tracked->tag : -1});
        return true;
    }
};

// Dispatches what is queued at once, without a running event loop. Qt deletes each posted event
// after delivery, so the queue's copies are gone from the live count afterwards.
void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

Q_DECLARE_METATYPE(QVector<int>)

class TestEventBus : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void postWithoutSubscribersPostsNothing();
    void postReachesEachSubscriberOnceInOrder();
    void postReachesOnlySubscribersOfTheType();
    void laterPendingEventReplacesEarlier();
    void subscriberGetsOneCopyPerPendingEvent();
    void requestPending_data();
    void requestPending();
    void unRegisterRemovesSubscriptions_data();
    void unRegisterRemovesSubscriptions();
    void copiesPostedBeforeUnRegisterStillArrive();
    void pendingCopyIsFreedWhenReplacedOrCleared();
    void awakeEventKeepsItsDataThroughTheBus();
    void langEventCopyIsPlainEventWithoutLanguage();
};

// Runs after each test function and each data row, when the test's own events have gone out of
// scope. Clearing the stored copies and emptying the queue should therefore bring the count to 0;
// anything above is a copy that was never freed. A test that stores another event type has to add
// it to the list here.
void TestEventBus::cleanup()
{
    ZkEventBus* bus = ZkEventBus::instance();
    for (int type : {TypeA, TypeB, int(ZkEventTypeAwake)}) {
        bus->clearPendingEvent(type);
    }
    deliverPosted();
    QCOMPARE(TrackedEvent::live, 0);
}

void TestEventBus::postWithoutSubscribersPostsNothing()
{
    Recorder bystander;
    TrackedEvent event(TypeA);
    ZkEventBus::instance()->postEvent(&event);
    // Only the caller's event exists: nothing was copied into the queue.
    QCOMPARE(TrackedEvent::live, 1);
    deliverPosted();
    QVERIFY(bystander.received.isEmpty());
}

void TestEventBus::postReachesEachSubscriberOnceInOrder()
{
    ZkEventBus* bus = ZkEventBus::instance();
    QVector<QObject*> order;
    // Both recorders append themselves to one shared vector, which shows the order across
    // receivers; separate Recorder objects would each know only their own events.
    class OrderRecorder : public QObject
    {
    public:
        explicit OrderRecorder(QVector<QObject*>& order) : _order(order) {}

    protected:
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::Type(TypeA)) {
                _order.append(this);
                return true;
            }
            return QObject::event(event);
        }

    private:
        QVector<QObject*>& _order;
    };
    OrderRecorder first(order);
    OrderRecorder second(order);
    bus->registerWithEvent(&first, TypeA);
    bus->registerWithEvent(&second, TypeA);
    // The second registration of the same object must neither add a delivery nor move it behind
    // the second recorder: the result stays first, second.
    bus->registerWithEvent(&first, TypeA);

    TrackedEvent event(TypeA);
    bus->postEvent(&event);
    deliverPosted();
    QCOMPARE(order, (QVector<QObject*>{&first, &second}));
    // Unregistered before the recorders go out of scope, so the shared bus carries no subscription
    // into the next test.
    bus->unRegister(&first);
    bus->unRegister(&second);
}

void TestEventBus::postReachesOnlySubscribersOfTheType()
{
    ZkEventBus* bus = ZkEventBus::instance();
    Recorder onA;
    Recorder onBoth;
    bus->registerWithEvent(&onA, TypeA);
    bus->registerWithEvents(&onBoth, {TypeA, TypeB});

    TrackedEvent eventA(TypeA);
    TrackedEvent eventB(TypeB);
    // B is posted before A so that the expected order B, A shows the order of posting and not that
    // of the registered types.
    bus->postEvent(&eventB);
    bus->postEvent(&eventA);
    deliverPosted();
    QCOMPARE(onA.types(), QVector<int>{TypeA});
    QCOMPARE(onBoth.types(), (QVector<int>{TypeB, TypeA}));
    bus->unRegister(&onA);
    bus->unRegister(&onBoth);
}

void TestEventBus::laterPendingEventReplacesEarlier()
{
    ZkEventBus* bus = ZkEventBus::instance();
    {
        // Both events are destroyed at the end of this block, so what is replayed later must come
        // from the bus's own copy.
        TrackedEvent first(TypeA, 1);
        TrackedEvent second(TypeA, 2);
        bus->pendingEvent(&first);
        bus->pendingEvent(&second);
    }
    Recorder late;
    bus->requestPending(&late, {TypeA});
    deliverPosted();
    QCOMPARE(late.received.size(), 1);
    QCOMPARE(late.received.first().tag, 2);

    // Not consumed by a replay: the next window asking gets it too.
    Recorder later;
    bus->requestPending(&later, {TypeA});
    deliverPosted();
    QCOMPARE(later.received.size(), 1);
    QCOMPARE(later.received.first().tag, 2);
}

// Storing replaces, but delivery does not: each pendingEvent() call posts its own copy to those
// already subscribed, so tags 1 and 2 both arrive although only the second stays stored.
void TestEventBus::subscriberGetsOneCopyPerPendingEvent()
{
    ZkEventBus* bus = ZkEventBus::instance();
    Recorder subscriber;
    bus->registerWithEvent(&subscriber, TypeA);
    TrackedEvent first(TypeA, 1);
    TrackedEvent second(TypeA, 2);
    bus->pendingEvent(&first);
    bus->pendingEvent(&second);
    deliverPosted();
    QCOMPARE(subscriber.received.size(), 2);
    QCOMPARE(subscriber.received.at(0).tag, 1);
    QCOMPARE(subscriber.received.at(1).tag, 2);
    bus->unRegister(&subscriber);
}

// "replayed" lists what arrives from the store right after the request, "subscribed" what arrives
// from events sent later. In these rows a requested type ends up in exactly one of the two.
void TestEventBus::requestPending_data()
{
    QTest::addColumn<QVector<int>>("pendingTypes");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QVector<int>>("requested");
    QTest::addColumn<QVector<int>>("replayed");
    QTest::addColumn<QVector<int>>("subscribed");

    QTest::newRow("pending type is replayed, not subscribed")
        << QVector<int>{TypeA} << false << QVector<int>{TypeA} << QVector<int>{TypeA} << QVector<int>{};
    // A is pending and B is not, so asking for both replays A and subscribes the window to B only.
    QTest::newRow("only the type without pending event is subscribed")
        << QVector<int>{TypeA} << false << QVector<int>{TypeB, TypeA} << QVector<int>{TypeA}
        << QVector<int>{TypeB};
    QTest::newRow("nothing pending subscribes")
        << QVector<int>{} << false << QVector<int>{TypeA} << QVector<int>{} << QVector<int>{TypeA};
    QTest::newRow("cleared pending event subscribes")
        << QVector<int>{TypeA} << true << QVector<int>{TypeA} << QVector<int>{} << QVector<int>{TypeA};
    QTest::newRow("empty request does nothing")
        << QVector<int>{TypeA} << false << QVector<int>{} << QVector<int>{} << QVector<int>{};
}

// The bus offers no look at its subscriptions here, so the test works in two phases: it checks the
// replay first, then sends both types and sees which get through.
void TestEventBus::requestPending()
{
    QFETCH(QVector<int>, pendingTypes);
    QFETCH(bool, clearFirst);
    QFETCH(QVector<int>, requested);
    QFETCH(QVector<int>, replayed);
    QFETCH(QVector<int>, subscribed);

    ZkEventBus* bus = ZkEventBus::instance();
    for (int type : pendingTypes) {
        TrackedEvent event(type);
        bus->pendingEvent(&event);
        if (clearFirst) {
            bus->clearPendingEvent(type);
        }
    }
    Recorder window;
    bus->requestPending(&window, requested);
    deliverPosted();
    QCOMPARE(window.types(), replayed);

    // Which types reach it from now on shows what it was subscribed to.
    window.received.clear();
    // Storing these events does not by itself reach the window; pendingEvent() posts only to
    // subscribers, so a type that was merely replayed stays silent now.
    for (int type : {TypeA, TypeB}) {
        TrackedEvent event(type);
        bus->pendingEvent(&event);
    }
    deliverPosted();
    QCOMPARE(window.types(), subscribed);
    bus->unRegister(&window);
}

void TestEventBus::unRegisterRemovesSubscriptions_data()
{
    QTest::addColumn<QVector<int>>("removedTypes"); // empty: unRegister from all
    QTest::addColumn<QVector<int>>("stillReceived");

    QTest::newRow("all types") << QVector<int>{} << QVector<int>{};
    QTest::newRow("given type only") << QVector<int>{TypeA} << QVector<int>{TypeB};
    // The type was never registered for this object; removing it must leave the other two
    // subscriptions alone.
    QTest::newRow("type it never had") << QVector<int>{1599} << (QVector<int>{TypeA, TypeB});
}

void TestEventBus::unRegisterRemovesSubscriptions()
{
    QFETCH(QVector<int>, removedTypes);
    QFETCH(QVector<int>, stillReceived);

    ZkEventBus* bus = ZkEventBus::instance();
    Recorder subscriber;
    Recorder neverSubscribed;
    Recorder other;
    bus->registerWithEvents(&subscriber, {TypeA, TypeB});
    // A second subscriber with the same types shows that removal affects only the object named in
    // the call.
    bus->registerWithEvents(&other, {TypeA, TypeB});
    // Unregistering an object the bus has never seen must do nothing, and in particular not
    // disturb the two real subscribers.
    bus->unRegister(&neverSubscribed);
    if (removedTypes.isEmpty()) {
        bus->unRegister(&subscriber);
    } else {
        bus->unRegisterWithEvents(&subscriber, removedTypes);
    }

    TrackedEvent eventA(TypeA);
    TrackedEvent eventB(TypeB);
    bus->postEvent(&eventA);
    bus->postEvent(&eventB);
    deliverPosted();
    QCOMPARE(subscriber.types(), stillReceived);
    QCOMPARE(other.types(), (QVector<int>{TypeA, TypeB}));
    QVERIFY(neverSubscribed.received.isEmpty());
    bus->unRegister(&subscriber);
    bus->unRegister(&other);
}

// The first copy is already in Qt's queue, addressed to the subscriber, and unregistering does not
// call it back. The second post finds no subscriber, so exactly one event arrives.
void TestEventBus::copiesPostedBeforeUnRegisterStillArrive()
{
    ZkEventBus* bus = ZkEventBus::instance();
    Recorder subscriber;
    bus->registerWithEvent(&subscriber, TypeA);
    TrackedEvent event(TypeA);
    bus->postEvent(&event);
    bus->unRegister(&subscriber);
    bus->postEvent(&event);
    deliverPosted();
    QCOMPARE(subscriber.received.size(), 1);
}

// There are no subscribers, so no copies go into the queue and the count shows the store alone.
// Four objects are made: two on the stack, gone with the block, and two copies, of which the first
// is freed when the second replaces it.
void TestEventBus::pendingCopyIsFreedWhenReplacedOrCleared()
{
    ZkEventBus* bus = ZkEventBus::instance();
    {
        TrackedEvent first(TypeA, 1);
        TrackedEvent second(TypeA, 2);
        bus->pendingEvent(&first);
        bus->pendingEvent(&second);
    }
    QCOMPARE(TrackedEvent::live, 1); // the one stored copy
    bus->clearPendingEvent(TypeA);
    QCOMPARE(TrackedEvent::live, 0);
    bus->clearPendingEvent(TypeA); // nothing stored: no effect
    QCOMPARE(TrackedEvent::live, 0);
}

void TestEventBus::awakeEventKeepsItsDataThroughTheBus()
{
    class AwakeRecorder : public QObject
    {
    public:
        QStringList numbers;
        QVector<int> kinds;

    protected:
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::Type(ZkEventTypeAwake)) {
                return QObject::event(event);
            }
            // If a copy had lost its derived type, the cast would give null; the placeholder text
            // and -1 then make the comparison fail instead of crashing the test.
            auto* awake = dynamic_cast<ZkAwakeEvent*>(event);
            numbers.append(awake ? awake->number() : QStringLiteral("not an awake event"));
            kinds.append(awake ? awake->awakeType() : -1);
            return true;
        }
    };

    ZkEventBus* bus = ZkEventBus::instance();
    AwakeRecorder subscriber;
    bus->registerWithEvent(&subscriber, ZkEventTypeAwake);
    {
        // The number is taken from the link's query, so "number=4711" has to come back as "4711"
        // from the copies, after this event itself is gone.
        ZkAwakeEvent event(QStringLiteral("kestro-private-mivo://joinmeeting?number=4711"),
                           ZkAwakeTypeJoinMeeting);
        bus->pendingEvent(&event);
    }
    // Takes the second route: it was created after the event was sent and gets the stored copy,
    // while the subscriber got one posted directly.
    AwakeRecorder late;
    bus->requestPending(&late, {ZkEventTypeAwake});
    deliverPosted();
    QCOMPARE(subscriber.numbers, QStringList{QStringLiteral("4711")});
    QCOMPARE(subscriber.kinds, QVector<int>{ZkAwakeTypeJoinMeeting});
    QCOMPARE(late.numbers, QStringList{QStringLiteral("4711")});
    QCOMPARE(late.kinds, QVector<int>{ZkAwakeTypeJoinMeeting});
    bus->unRegister(&subscriber);
}

void TestEventBus::langEventCopyIsPlainEventWithoutLanguage()
{
    const ZkLangEvent event(QStringLiteral("en_US"));
    QCOMPARE(int(event.type()), int(ZkEventTypeLang));
    const ZkEvent& asBase = event;
    // copy() returns a new object that the caller owns; the scoped pointer deletes it even when a
    // check below ends the test early.
    QScopedPointer<ZkEvent> copy(asBase.copy());
    // Language events are posted to the application object, never copied by the bus.
    QCOMPARE(int(copy->type()), int(ZkEventTypeLang));
    // The copy keeps the type number but is no ZkLangEvent, so a receiver that needs the language
    // must be given the event itself and not a copy.
    QVERIFY(!dynamic_cast<ZkLangEvent*>(copy.data()));
}

ZK_TEST_MAIN(TestEventBus)
#include "tst_eventbus.moc"
