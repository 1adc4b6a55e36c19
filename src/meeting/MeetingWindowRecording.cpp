/*
 * Carries cloud and local recording notifications, and requests to start, stop or refresh,
 * unchanged to the recording controller reached through m_concerns. Each call goes through that
 * pointer without a check, so the controller must exist before a callback or button can arrive.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingRecordingController.h"

// Recording: the window's operations, handed to its recording controller.

void MeetingWindow::onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err,
                                         const QString& reason)
{
    m_concerns->recording().onRecordStateChanged(state, err, reason);
}

void MeetingWindow::onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result)
{
    m_concerns->recording().onSRecordErrorRecvdata(result);
}

void MeetingWindow::onCloudRecordPermissionChanged(bool authorized)
{
    m_concerns->recording().onCloudRecordPermissionChanged(authorized);
}

void MeetingWindow::onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result)
{
    m_concerns->recording().onClientConfigCallback(result);
}

void MeetingWindow::onLocalRecordStatusChanged(bool inRecord, const QString& bizId)
{
    m_concerns->recording().onLocalRecordStatusChanged(inRecord, bizId);
}

// The outcome travels whole: success, code and path are passed on even for a failed recording, and
// the controller decides what to do with them.
void MeetingWindow::onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code,
                                        const QString& filePath, const QString& bizId)
{
    m_concerns->recording().onLocalRecordResult(success, code, filePath, bizId);
}



void MeetingWindow::_startRecord()
{
    m_concerns->recording()._startRecord();
}

void MeetingWindow::_stopRecord()
{
    m_concerns->recording()._stopRecord();
}

void MeetingWindow::_refreshRecordButtonState()
{
    m_concerns->recording()._refreshRecordButtonState();
}

// The recording menu's local row and the share toolbar's ShareEventStartLocalRecord both come
// through here, so either way of starting ends in the same controller.
void MeetingWindow::_startLocalRecording()
{
    m_concerns->recording()._startLocalRecording();
}

void MeetingWindow::_stopLocalRecording()
{
    m_concerns->recording()._stopLocalRecording();
}
