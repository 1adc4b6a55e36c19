/*
 * Collects the window entries of one move event in call order; both addWindowInfo overloads append
 * to the same list, and a repeated window id is kept.
 */
#include "ui/framework/ZkCombineMoveWindowEvent.h"

ZkCombineMoveWindowEvent::ZkCombineMoveWindowEvent(const QPoint& point, bool moving)
    : QEvent(EventType)
    , m_point(point)
    , m_moving(moving)
{
}

ZkCombineMoveWindowEvent::~ZkCombineMoveWindowEvent() = default;

void ZkCombineMoveWindowEvent::addWindowInfo(const WindowInfo& info)
{
    m_windowInfos.append(info);
}

void ZkCombineMoveWindowEvent::addWindowInfo(unsigned long long windowId, QRect rect)
{
    m_windowInfos.append(WindowInfo{windowId, rect});
}
