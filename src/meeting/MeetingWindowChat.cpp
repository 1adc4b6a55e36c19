#include "chat/IMBubbleView.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingChatController.h"

// Chat: the window's operations, handed to its chat controller.

void MeetingWindow::_initChat()
{
    m_chatController->_initChat();
}

void MeetingWindow::_makeChatInfo(const QString& text)
{
    m_chatController->_makeChatInfo(text);
}

void MeetingWindow::_clearChatPermission()
{
    m_chatController->_clearChatPermission();
}

void MeetingWindow::_reloadIMHost()
{
    m_chatController->_reloadIMHost();
}

void MeetingWindow::_imAction()
{
    m_chatController->_imAction();
}

void MeetingWindow::_refreshIMTag()
{
    m_chatController->_refreshIMTag();
}

void MeetingWindow::_placeIMBubble()
{
    m_chatController->_placeIMBubble();
}

void MeetingWindow::_hideIMBubbleView()
{
    m_chatController->_hideIMBubbleView();
}

void MeetingWindow::_keepFloatingWindowClearOfChat()
{
    m_chatController->_keepFloatingWindowClearOfChat();
}

void MeetingWindow::_keepBubblesApart()
{
    m_chatController->_keepBubblesApart();
}

IMBubbleView* MeetingWindow::imBubble() const
{
    return m_chatController->imBubble();
}

QString MeetingWindow::chatPreviewText(const ZkChatMessage& message, const QStringList& faces)
{
    return MeetingChatController::chatPreviewText(message, faces);
}
