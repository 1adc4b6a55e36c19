#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingRecordingController.h"

// Recording: the window's operations, handed to its recording controller.

void MeetingWindow::onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err,
                                         const QString& reason)
{
    m_recordingController->onRecordStateChanged(state, err, reason);
}

void MeetingWindow::onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result)
{
    m_recordingController->onSRecordErrorRecvdata(result);
}

void MeetingWindow::onCloudRecordPermissionChanged(bool authorized)
{
    m_recordingController->onCloudRecordPermissionChanged(authorized);
}

void MeetingWindow::onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result)
{
    m_recordingController->onClientConfigCallback(result);
}

void MeetingWindow::onLocalRecordStatusChanged(bool inRecord, const QString& bizId)
{
    m_recordingController->onLocalRecordStatusChanged(inRecord, bizId);
}

void MeetingWindow::onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code,
                                        const QString& filePath, const QString& bizId)
{
    m_recordingController->onLocalRecordResult(success, code, filePath, bizId);
}

const MeetingCloudRecording& MeetingWindow::cloudRecording() const
{
    return m_recordingController->cloudRecording();
}

RecordingSelectionMenu* MeetingWindow::recordingSelectionMenu() const
{
    return m_recordingController->recordingSelectionMenu();
}

void MeetingWindow::_startRecord()
{
    m_recordingController->_startRecord();
}

void MeetingWindow::_stopRecord()
{
    m_recordingController->_stopRecord();
}

void MeetingWindow::_refreshRecordButtonState()
{
    m_recordingController->_refreshRecordButtonState();
}

void MeetingWindow::_stopOwnRecordingAndLeave(bool endForAll)
{
    m_recordingController->_stopOwnRecordingAndLeave(endForAll);
}

void MeetingWindow::_recordButtonAction()
{
    m_recordingController->_recordButtonAction();
}

void MeetingWindow::_hideRecordingSelectionMenu()
{
    m_recordingController->_hideRecordingSelectionMenu();
}

void MeetingWindow::_initLocalRecording()
{
    m_recordingController->_initLocalRecording();
}

void MeetingWindow::_startLocalRecording()
{
    m_recordingController->_startLocalRecording();
}

void MeetingWindow::_stopLocalRecording()
{
    m_recordingController->_stopLocalRecording();
}
