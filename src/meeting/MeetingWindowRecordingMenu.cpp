#include "meeting/MeetingWindow.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/RecordManager.h"
#include "share/RecordingSelectionMenu.h"

// The recording menu lies over the video, its arrow pointing down at the
// toolbar's record button. It follows cloud and local recording as they
// change; no control of this window opens it.

RecordingSelectionMenu* MeetingWindow::recordingSelectionMenu() const
{
    return m_recordingMenu;
}

void MeetingWindow::_feedRecordingMenu()
{
    if (!m_recordingMenu) {
        m_recordingMenu = new RecordingSelectionMenu(m_notifyWidget, RecordingSelectionMenu::ArrowDown,
                                                     RecordingSelectionMenu::MeetingWindowHost);
        m_recordingMenu->hide();
        m_recordingMenu->selectionCallback = [this](RecordingSelectionMenu::RecordingType type, bool start) {
            UILogImpl("UI", 2, "recording menu: type %d start %d", int(type), int(start));
            if (type != RecordingSelectionMenu::CloudRecordingType)
                return;
            if (start)
                _startRecord();
            else
                _stopRecord();
        };
    }
    RecordingSelectionMenu::RecordingState cloud = RecordingSelectionMenu::CloudRecordingIdle;
    if (m_cloudRecording.startedByMe())
        cloud = RecordingSelectionMenu::CloudRecordingOn;
    else if (m_cloudRecording.startedByOthers())
        cloud = RecordingSelectionMenu::CloudRecordingByOthers;
    else if (m_cloudRecording.buttonState(m_sdk->isShowCloudRecord()) == MeetingCloudRecording::ButtonNormalDisabled)
        cloud = RecordingSelectionMenu::CloudRecordingUnavailable;
    const RecordingSelectionMenu::RecordingState local = RecordManager::instance()->isLocalRecordRunning()
                                                             ? RecordingSelectionMenu::LocalRecordingOn
                                                             : RecordingSelectionMenu::LocalRecordingIdle;
    m_recordingMenu->setupRecordingState(RecordingSelectionMenu::RecordingStates(cloud | local));
}
