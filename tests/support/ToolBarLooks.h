#pragma once

#include "meeting/ZkToolBarButton.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

// What the bottom toolbar shows now, read from its widgets: a full reload
// replaces every button, so each look finds the one the bar holds at the time.
namespace ZkTest {

inline ZkToolBarButton* toolBarButton(const QWidget* bar, ZkToolBarButton::ZkToolBarButtonType type)
{
    for (ZkToolBarButton* button : bar->findChildren<ZkToolBarButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->buttonType() == type)
            return button;
    return nullptr;
}

inline QString toolBarTitle(const QWidget* bar, ZkToolBarButton::ZkToolBarButtonType type)
{
    const ZkToolBarButton* button = toolBarButton(bar, type);
    return button ? button->text() : QString();
}

// The red count badge: the button's one label with the round red background.
inline QLabel* toolBarBadge(const ZkToolBarButton* button)
{
    for (QLabel* label : button->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->styleSheet().contains(QLatin1String("border-radius: 9px")))
            return label;
    return nullptr;
}

inline bool hasRunningTimer(const QWidget* bar, int interval)
{
    for (const QTimer* timer : bar->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive() && timer->interval() == interval)
            return true;
    return false;
}

// Auto-hiding polls the pointer every 300 ms; staying shown runs no poll.
inline bool toolBarAutoHides(const QWidget* bar)
{
    return hasRunningTimer(bar, 300);
}

// A rest of the pointer arms one 3000 ms hide timer.
inline bool toolBarHideTimerArmed(const QWidget* bar)
{
    return hasRunningTimer(bar, 3000);
}

} // namespace ZkTest
