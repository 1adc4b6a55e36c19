/*
 * Implements the base event, whose copy carries only its type.
 */
#include "app/ZkEvent.h"

ZkEvent::ZkEvent(QEvent::Type type) : QEvent(type) {}

ZkEvent::~ZkEvent() = default;

ZkEvent* ZkEvent::copy() const
{
    return new ZkEvent(type());
}
