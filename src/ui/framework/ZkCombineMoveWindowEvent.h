/*
 * Carries a point, a moving flag and a list of window ids with their rectangles through Qt's event
 * system, so a receiver can read the whole group from one event.
 */
#pragma once

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QRect>

// Moves a group of companion windows together; read by the meeting's video container.
class ZkCombineMoveWindowEvent : public QEvent
{
public:
    // Lies inside Qt's user range (1000 to 65535); no other event type in the process may use this
    // number.
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(1998);

    struct WindowInfo
    {
        unsigned long long windowId = 0;
        QRect geometry;
    };

    ZkCombineMoveWindowEvent(const QPoint& point, bool moving);
    ~ZkCombineMoveWindowEvent() override;

    QPoint point() const { return m_point; }
    bool isMoving() const { return m_moving; }
    QList<WindowInfo> windowInfos() const { return m_windowInfos; }
    void addWindowInfo(const WindowInfo& info);
    void addWindowInfo(unsigned long long windowId, QRect rect);

private:
    QList<WindowInfo> m_windowInfos;
    QPoint m_point;
    bool m_moving;
};
