#pragma once

#include "meeting/controllers/MeetingController.h"
#include "ui/framework/ZkMeetingWindow.h"

#include <QPointer>
#include <QString>

class QCloseEvent;
class QEvent;
class ZkDialog;

// Leaving: the one funnel every end of the meeting goes through.
class MeetingLeaveController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    void _hungUpAction();
    void onCloseAction();
    void onLeaveMeetingFromWaitingRoom();
    void _onOutgoingHangup();
    void closeEvent(QCloseEvent* event);
    void handlePassiveClose();
    void onKickOut(int reason);
    void _dropCloseAlert();
    void _closeMeetingFun(bool ask);
    // A recording of the user's own asks before the user leaves alone.
    void handleRecordStateOnClosed(bool endForAll);
    void realCloseMeeting(bool endForAll);
    void finishedMeeting(const QString& reason);
    void singleShotSlot();
    void closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseForm form);
    void handleScheme(QEvent* event);
    ZkDialog* stopRecordDialog() const;
    // The meeting's endpoints, from the conference reports.
    int endpointCount() const { return m_endpointCount; }
    void setEndpointCount(int count) { m_endpointCount = count; }

private:
    void _closeMeeting(bool ask);
    void _closeAllOpenedWidget();

    int m_closeForm = ZkMeetingWindow::ZkMeetingWindowCloseNone;
    QString m_confMgmtId;
    bool m_meetingFinishedSent = false;
    QPointer<ZkDialog> m_stopRecordDialog;
    int m_endpointCount = 1;
};
