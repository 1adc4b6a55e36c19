/*
 * Passes call operations on the window to the call controller reached through m_concerns, with
 * their arguments unchanged, so callers can go on addressing the window itself. The whiteboard
 * save path goes to the whiteboard controller in the same way. Two things are handled here on the
 * window's own members: the invite link and the compere window, where setCompereWindow decides
 * whether a window handed in is adopted or thrown away. m_concerns is dereferenced without a
 * check, so it has to be set up before a forwarded call arrives.
 */
#include "annotation/whiteboard.h"
#include "app/UILog.h"
#include "meeting/MeetingWindow.h"
#include "web/ZkWebUrlLog.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingCallController.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingWhiteboardController.h"

#include <QDir>

// Placing, answering and ringing calls: MeetingCallController.

void MeetingWindow::makeCall(const QString& number, const QString& displayName, const QString& password,
                             bool muteCamera, bool muteMic, const QString& extraText,
                             const QString& scheduledMeetingId, KorvSDK::ZkCallMode mode)
{
    m_concerns->calls().makeCall(number, displayName, password, muteCamera, muteMic, extraText,
                               scheduledMeetingId, mode);
}

void MeetingWindow::onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo,
                                     bool videoMute, bool audioMute)
{
    m_concerns->calls().onMeetingInvited(displayName, callInfo, videoMute, audioMute);
}

void MeetingWindow::acceptCall(bool videoMute, bool audioMute)
{
    m_concerns->calls().acceptCall(videoMute, audioMute);
}

void MeetingWindow::rejectCall()
{
    m_concerns->calls().rejectCall();
}

void MeetingWindow::onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info)
{
    m_concerns->calls().onUserInfoByNumber(info);
}

void MeetingWindow::onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode,
                                         const std::string& reason)
{
    m_concerns->calls().onNeedChangeCallMode(callIndex, callMode, reason);
}


void MeetingWindow::stopPlayAudioRing()
{
    m_concerns->calls().stopPlayAudioRing();
}


void MeetingWindow::setScheduledStartTime(const QString& startTime)
{
    m_concerns->calls().setScheduledStartTime(startTime);
}

void MeetingWindow::enableShareJoinMeeting(bool enable)
{
    m_concerns->calls().enableShareJoinMeeting(enable);
}

bool MeetingWindow::isCompereWindowVisible()
{
    return m_concerns->calls().isCompereWindowVisible();
}

void MeetingWindow::setQuitWhenCallfinish(bool quit)
{
    m_concerns->calls().setQuitWhenCallfinish(quit);
}

void MeetingWindow::setLinkVisible(bool visible)
{
    m_concerns->calls().setLinkVisible(visible);
}


void MeetingWindow::setRecordVisilbe(bool visible)
{
    m_concerns->calls().setRecordVisilbe(visible);
}


void MeetingWindow::setRemoteContralCameraBtnVisible(bool visible)
{
    m_concerns->calls().setRemoteContralCameraBtnVisible(visible);
}

void MeetingWindow::setKeyBoardBtnVisible(bool visible)
{
    m_concerns->calls().setKeyBoardBtnVisible(visible);
}

void MeetingWindow::setMeetingTitle(const QString& title)
{
    m_concerns->calls().setMeetingTitle(title);
}

void MeetingWindow::setAIVirtualBGSelfUpload(bool enable)
{
    m_concerns->calls().setAIVirtualBGSelfUpload(enable);
}

void MeetingWindow::setCameraIsFilp(bool flip)
{
    m_concerns->calls().setCameraIsFilp(flip);
}

// The call-centre page's reports.

void MeetingWindow::showWebView()
{
    m_concerns->calls().showWebView();
}

void MeetingWindow::hideWebView()
{
    m_concerns->calls().hideWebView();
}

void MeetingWindow::destoryCallCenterView()
{
    m_concerns->calls().destoryCallCenterView();
}

// The launcher's settings that land on the window's own state and on the whiteboard's.

CompereWindow* MeetingWindow::compereWindow() const
{
    return m_compereWindow;
}

// Takes charge of the window handed in: it is either kept as m_compereWindow or scheduled for
// deletion here, so the caller must not rely on it afterwards. Read compereWindow() to learn which
// one was kept.
void MeetingWindow::setCompereWindow(CompereWindow* window)
{
    // Null is ignored and does not clear the current console.
    if (!window)
        return;
    // The host number ties a console to one call. A window made for one number that arrives when
    // m_call.number already holds another is not adopted.
    if (window->getHostNumber() == m_call.number) {
        // Fault mended: the replaced console, with its web page, was left
        // alive and hidden to the end of the process, where a web page still
        // alive as the web engine shuts down takes the process down with it.
        if (m_compereWindow && m_compereWindow != window) {
            // Handing in the console already held skips this branch; otherwise the window being
            // kept would be deleted.
            m_compereWindow->hide();
            m_compereWindow->deleteLater();
        }
        m_compereWindow = window;
        return;
    }
    // For a window of another number, deleteLater waits for the event loop, so it is hidden and
    // reset first and does not stay on screen meanwhile.
    window->hide();
    window->reset();
    window->deleteLater();
}

void MeetingWindow::setInviteLink(const QString& link)
{
    // Safe form: the link lets anyone join, so its query is masked in the log.
    UILogImpl("UI", 2, "%s %s", "setInviteLink", ZkWebUrlLog::masked(link).constData());
    // The member keeps the link in full, so code that logs m_inviteLink has to mask it again.
    m_inviteLink = link;
}

bool MeetingWindow::setWhiteBoardSavePath(const QString& path)
{
    return m_concerns->whiteboard().setWhiteBoardSavePath(path);
}
