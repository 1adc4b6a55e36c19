// The network statistics window of the meeting window.

#include "meeting/MeetingNetworkStatistics.h"
#include "meeting/MeetingWindow.h"

#include "ui_MeetingWindow.h"

void MeetingWindow::_initNetworkStatistics()
{
    m_networkStatistics = new MeetingNetworkStatistics(m_ui->bt_net_level, this);
}

NetWorkDataShow* MeetingWindow::networkStatisticsWindow() const
{
    return m_networkStatistics ? m_networkStatistics->window() : nullptr;
}
