#include "chat/IMStatusManager.h"

IMStatusManager::IMStatusManager(QObject* parent)
    : QObject(parent)
{
}

void IMStatusManager::clearUnReadCount()
{
    m_unreadCount = 0;
}

void IMStatusManager::addUnreadCount()
{
    if (!_counting())
        return;
    ++m_unreadCount;
    emit sigIMUnreadCountDidChanged();
}

void IMStatusManager::reduceUnreadCount()
{
    if (!_counting())
        return;
    --m_unreadCount;
    emit sigIMUnreadCountDidChanged();
}

void IMStatusManager::updateStatus(const IMCommand& command)
{
    switch (command.getCommandKey()) {
    case IMCommandLoad:
        m_running = true;
        m_unreadCount = 0;
        _setDisplayState(IMDisplayHidden);
        break;
    case IMCommandShow:
        _clearUnread();
        _setDisplayState(IMDisplayShown);
        break;
    case IMCommandHide:
        _setDisplayState(IMDisplayHidden);
        break;
    case IMCommandMinimise:
        _setDisplayState(IMDisplayMinimised);
        break;
    case IMCommandClose:
        m_running = false;
        m_unreadCount = 0;
        _setDisplayState(IMDisplayClosed);
        break;
    case IMCommandCount: {
        bool ok = false;
        const uint count = command.getContent().toUInt(&ok);
        m_unreadCount = ok ? int(count) : 0;
        emit sigIMUnreadCountDidChanged();
        break;
    }
    case IMCommandRead:
        _clearUnread();
        break;
    }
}

void IMStatusManager::_setDisplayState(IMDisplayState state)
{
    if (state == m_displayState)
        return;
    m_displayState = state;
    emit sigIMStatusDidChanged();
}

void IMStatusManager::_clearUnread()
{
    if (!m_running)
        return;
    m_unreadCount = 0;
    emit sigIMUnreadCountDidChanged();
}
