#pragma once

#include "meeting/MeetingCloudRecording.h"
#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "share/RecordingSelectionMenu.h"

#include <QPointer>
#include <QString>

class recordFinishNotice;

// Cloud and local recording, and the recording buttons of both toolbars.
class MeetingRecordingController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    const MeetingCloudRecording& cloudRecording() const { return m_cloudRecording; }

    // The SDK's and the recorder's reports.
    void onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err, const QString& reason);
    void onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result);
    void onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result);
    void onCloudRecordPermissionChanged(bool authorized);
    void onLocalRecordStatusChanged(bool inRecord, const QString& bizId);
    void onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code, const QString& filePath,
                             const QString& bizId);

    // Cloud recording
    void _startRecord();
    void _stopRecord();
    // An answered invitation: the user's own recording stops, if one runs, and no flag is kept.
    void _stopRecordForAnotherCall();
    void _refreshRecordButtonState();
    // Leaving: the user's own recording stops.
    void _stopOwnRecording();

    // The bottom toolbar's record button
    void _recordButtonAction();

    // Local recording
    void _initLocalRecording();
    // Closes and deletes the recording's result notice when it shows.
    void closeRecordNotice();
    // The meeting clock's tick: the notice closes after its last tick.
    void _countDownRecordNotice();
    void _startLocalRecording();
    void _stopLocalRecording();
    void _updateLocalRecordLayoutIfNeeded();

private:
    void _handleCloudRecording();
    void _resetRecordButtonStateToNormal();
    void _resetRecordButtonStateToNormalDisabled();
    void _resetRecordButtonStateToSelected();
    void _showRecordNotice(const QString& text);

    void _feedRecordingMenu();
    RecordingSelectionMenu::RecordingStates _getRecordingSelectionMenuStates() const;

    // "<display name>_<MM月dd日_HH:mm>_<meeting number>".
    QString _generateLocalRecordingTitle() const;

    MeetingCloudRecording m_cloudRecording;
    QPointer<recordFinishNotice> m_recordNotice;
    int m_recordNoticeTicks = 0;
};
