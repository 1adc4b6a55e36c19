/*
 * Forwards clock ticks, network levels, entry and exit notices, device changes, toasts and hints
 * to the notice controller, and returns the tip texts it composes. The window adds no state here,
 * so wording and timing are changed in the controller.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingNoticeController.h"

// The meeting clock, the title bar's indicators, toasts and hints: the
// window's side, handed to its notice controller.






void MeetingWindow::onTimerEvent()
{
    m_concerns->notices().onTimerEvent();
}

void MeetingWindow::onNetworkIndicatorLevel(int level)
{
    m_concerns->notices().onNetworkIndicatorLevel(level);
}

QString MeetingWindow::_getLockTips()
{
    return m_concerns->notices()._getLockTips();
}

QString MeetingWindow::_getNetworkTips() const
{
    return m_concerns->notices()._getNetworkTips();
}

void MeetingWindow::onInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& infos)
{
    m_concerns->notices().onInOutReminder(infos);
}


// The report is accepted and has no effect: no notice is shown and the microphone is left alone.
void MeetingWindow::onHowlingDetected(bool) {}

void MeetingWindow::onDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& type,
                                              const KorvSDK::ZkMediaDevInfo& device,
                                              KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devices)
{
    // Only the device type and the changed device reach the controller; the full device list ends
    // here.
    Q_UNUSED(devices)
    m_concerns->notices().onDeviceChangedForMeeting(type, device);
}

void MeetingWindow::showToastInfo(const QString& text)
{
    m_concerns->notices().showToastInfo(text);
}

void MeetingWindow::showCommonHint(const QString& hint, const QString& title)
{
    m_concerns->notices().showCommonHint(hint, title);
}

// Also called when the window is put on hold, so that a hint from the meeting does not stay over
// the waiting-room page.
void MeetingWindow::hideCommonHint()
{
    m_concerns->notices().hideCommonHint();
}

void MeetingWindow::_setupTitleTips()
{
    m_concerns->notices()._setupTitleTips();
}




