#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingNoticeController.h"

// The meeting clock, the title bar's indicators, toasts and hints: the
// window's side, handed to its notice controller.

QString MeetingWindow::durationText(qint64 seconds)
{
    return MeetingNoticeController::durationText(seconds);
}

QString MeetingWindow::meetingTimeText() const
{
    return m_noticeController->meetingTimeText();
}

qint64 MeetingWindow::durationSeconds() const
{
    return m_noticeController->durationSeconds();
}

void MeetingWindow::resetDuration()
{
    m_noticeController->resetDuration();
}

int MeetingWindow::networkLevel() const
{
    return m_noticeController->networkLevel();
}

void MeetingWindow::onTimerEvent()
{
    m_noticeController->onTimerEvent();
}

void MeetingWindow::onNetworkIndicatorLevel(int level)
{
    m_noticeController->onNetworkIndicatorLevel(level);
}

QString MeetingWindow::_getLockTips()
{
    return m_noticeController->_getLockTips();
}

QString MeetingWindow::_getNetworkTips() const
{
    return m_noticeController->_getNetworkTips();
}

void MeetingWindow::onInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& infos)
{
    m_noticeController->onInOutReminder(infos);
}

void MeetingWindow::_placeJoinNotices()
{
    m_noticeController->_placeJoinNotices();
}

void MeetingWindow::onHowlingDetected(bool) {}

void MeetingWindow::onDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& type,
                                              const KorvSDK::ZkMediaDevInfo& device,
                                              KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devices)
{
    Q_UNUSED(devices)
    m_noticeController->onDeviceChangedForMeeting(type, device);
}

void MeetingWindow::showToastInfo(const QString& text)
{
    m_noticeController->showToastInfo(text);
}

void MeetingWindow::showCommonHint(const QString& hint, const QString& title)
{
    m_noticeController->showCommonHint(hint, title);
}

void MeetingWindow::hideCommonHint()
{
    m_noticeController->hideCommonHint();
}

void MeetingWindow::_setupTitleTips()
{
    m_noticeController->_setupTitleTips();
}

void MeetingWindow::_initNetworkStatistics()
{
    m_noticeController->_initNetworkStatistics();
}

MeetingNetworkStatistics* MeetingWindow::networkStatistics() const
{
    return m_noticeController->networkStatistics();
}

NetWorkDataShow* MeetingWindow::networkStatisticsWindow() const
{
    return m_noticeController->networkStatisticsWindow();
}
