/*
 * Passes the window's chat operations straight to the chat controller held by m_concerns, which
 * has to exist before the first of them is called; no chat state is kept here.
 */
#include "chat/IMBubbleView.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingChatController.h"

// Chat: the window's operations, handed to its chat controller.


void MeetingWindow::_makeChatInfo(const QString& text)
{
    m_concerns->chat()._makeChatInfo(text);
}


void MeetingWindow::_reloadIMHost()
{
    m_concerns->chat()._reloadIMHost();
}

void MeetingWindow::_imAction()
{
    m_concerns->chat()._imAction();
}

void MeetingWindow::_refreshIMTag()
{
    m_concerns->chat()._refreshIMTag();
}


void MeetingWindow::_hideIMBubbleView()
{
    m_concerns->chat()._hideIMBubbleView();
}





