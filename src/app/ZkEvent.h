#pragma once

#include <QEvent>

// Custom event types of the client; both lie above QEvent::User.
enum ZkEventType : int
{
    ZkEventTypeAwake = 1002, // ZkAwakeEvent: a launch URL, carried by the event bus
    ZkEventTypeLang = 1003,  // ZkLangEvent: a language change, posted to the application object
};

// Base of the client's application events: a QEvent that can copy itself, so the
// event bus can hand every receiver an event of its own.
class ZkEvent : public QEvent
{
public:
    explicit ZkEvent(QEvent::Type type);
    ~ZkEvent() override;

    // A new heap event of the same class and type carrying the same data; the
    // caller owns it.
    virtual ZkEvent* copy() const;
};
