/*
 * Turns one widget's hover events into two signals without consuming them.
 */
#include "meeting/ButtonHoverWatcher.h"

#include <QEvent>
#include <QWidget>

ButtonHoverWatcher::ButtonHoverWatcher(QWidget* watched)
    : QObject(watched)
{
    // Qt sends hover events only to widgets with this attribute.
    watched->setAttribute(Qt::WA_Hover);
    watched->installEventFilter(this);
}

bool ButtonHoverWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::HoverEnter)
        emit sigEntered();
    else if (event->type() == QEvent::HoverLeave)
        emit sigLeft();
    return QObject::eventFilter(watched, event);
}
