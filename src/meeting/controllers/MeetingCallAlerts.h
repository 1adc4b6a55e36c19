#pragma once

#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkRecords.h"

#include <QPointer>
#include <QString>

class ZkDialog;

// The alerts a call's end can bring instead of ending the window: the host
// wants the camera on, the host's other meeting runs, or the user's own
// meeting conflicts. Each ends the meeting unless the user goes on.
class MeetingCallAlerts : public MeetingController
{
public:
    using MeetingController::MeetingController;

    void showForceOnCameraNote();
    void showAlertForCanNotJoin();
    void showAlertForConlictMeeting(const QString& id, const QString& number, const QString& subject);
    void onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info);
    void onEndConlictMeeting(int code);
    // The alert that waits for the user's answer, or null.
    ZkDialog* pendingDialog() const;
    // The window's end: the alerts go with it.
    void closeAlerts();

private:
    void _endByAlert();
    ZkDialog* _makeAlert(int contentType);
    // Shows an alert modal, centred over the window.
    void _openAlert(ZkDialog* dialog);

    QPointer<ZkDialog> m_forceCameraDialog;
    QPointer<ZkDialog> m_canNotJoinDialog;
    QPointer<ZkDialog> m_conflictDialog;
};
