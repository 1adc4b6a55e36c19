#pragma once

#include "chat/IMCommand.h"

#include <QObject>

// The chat's state: running, unread count and how its window is displayed,
// changed only by commands.
class IMStatusManager : public QObject
{
    Q_OBJECT

public:
    explicit IMStatusManager(QObject* parent = nullptr);

    bool isRunning() const { return m_running; }
    IMDisplayState getDisplayState() const { return m_displayState; }
    int getUnreadCount() const { return m_unreadCount; }
    void clearUnReadCount();
    void addUnreadCount();
    void reduceUnreadCount();
    void updateStatus(const IMCommand& command);

signals:
    void sigIMUnreadCountDidChanged();
    void sigIMStatusDidChanged();

private:
    bool _counting() const { return m_running && m_displayState != IMDisplayShown; }
    void _setDisplayState(IMDisplayState state);
    void _clearUnread();

    int m_unreadCount = 0;
    IMDisplayState m_displayState = IMDisplayClosed;
    bool m_running = false;
};
