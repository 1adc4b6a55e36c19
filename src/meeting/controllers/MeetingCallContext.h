#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>

// Who and what the current call is, and the call-wide flags every concern of
// the meeting window reads: kept by the window, filled by the call's own
// controllers as the call goes on.
struct MeetingCallContext
{
    // Identity
    QString number;
    QString displayName;
    QString remoteNumber;
    QString meetingId;
    QString numberType;
    QString mpvcToken;
    QString scheduledMeetingId;
    QString scheduledStartTime;
    QString titleName;
    QString meetingTitle;
    QString inviterName;
    QString password;
    // The meeting's own name and password as the room information gives them.
    QString meetingName;
    QString roomPassword;
    QString extraText;
    QString lastEndReason;
    KorvSDK::ZkCallMode callMode = KorvSDK::ZkCallMode(0);
    KorvSDK::ZkCallStateInfo lastState;
    KorvSDK::ZkVideoStreamInfo localStream;

    // Flags
    bool contentOnly = false;
    bool finished = false;
    bool onHold = false;
    bool sharing = false;
    bool connectedOnce = false;
    bool quitWhenCallFinish = false;
    bool leaveForScheme = false;
    // An invitation answered in the meeting's dialog: the first page is asked for
    // once the conference counts arrive while the window is hidden for a share.
    bool invitationAccepted = false;
};
