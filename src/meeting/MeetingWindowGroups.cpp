/*
 * Feeds group entries to one group handler, made on the first entry, and turns its signals into
 * changes on the window. A leader change moves the hang-up button, the host flag and the console
 * title together. A change to type 0 takes those three back and hides the chat. The handler's
 * request to leave closes the meeting.
 */
#include "meeting/MeetingWindow.h"

#include "chat/IMManager.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/GroupHandler.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareController.h"

// Breakout groups: the management record's first group entry goes to one
// handler, made on the first entry and kept for the meeting.

void MeetingWindow::onConfGroupChanged(const ZkGroupEntry& entry)
{
    if (!m_groupHandler) {
        m_groupHandler = new GroupHandler(this);
        // The signals are connected before the first updateGroup, so changes reported during that
        // update already reach the window.
        initGroupHandler();
    }
    m_groupHandler->updateGroup(entry.info());
}

void MeetingWindow::initGroupHandler()
{
    m_groupHandler->updateConf({m_call.meetingId, m_call.remoteNumber});
    connect(m_groupHandler, &GroupHandler::groupLeaderChanged, this, &MeetingWindow::_onGroupLeaderChanged);
    connect(m_groupHandler, &GroupHandler::groupTypeChanged, this, &MeetingWindow::_onGroupTypeChanged);
    connect(m_groupHandler, &GroupHandler::sigGroupLeaveMeeting, this, [this] { _closeMeetingFun(false); });
    // Loads the share options that the audio dialog saves under this key; with nothing cached they
    // become 0, which means no audio capture.
    m_concerns->share().setShareOptions(ZkCache::instance()->getInt32(ZkCacheKey::shareContentOptions(), 0));
    UILogImpl("UI", 3, "track audio capture value, set cache options:%d", m_concerns->share().shareOptions());
}

void MeetingWindow::_onGroupLeaderChanged(bool leader)
{
    m_toolBarController->setHangupIsLeave(leader);
    m_toolBarController->setIsHost(leader);
    if (m_compereWindow)
        m_compereWindow->setWindowTitle(leader ? tr("主持会议") : tr("参会者"));
}

void MeetingWindow::_onGroupTypeChanged(int type)
{
    if (type == 0) {
        // The leader's marks are cleared here directly, without waiting for a leader signal from
        // the handler.
        m_toolBarController->setHangupIsLeave(false);
        m_toolBarController->setIsHost(false);
        if (m_compereWindow)
            m_compereWindow->setWindowTitle(tr("参会者"));
        // The group's chat stays behind with the group.
        IMManager::instance()->hide();
    }
    // Runs for every type, so the title is refreshed on entering a group as well as on leaving
    // one.
    _updateMeetingTitle(QString());
}
