#pragma once

#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkRecords.h"

#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <string>

class InvitedCallingDialog;

// Placing, answering and ringing calls, the launcher's settings for the call
// and the call-centre page.
class MeetingCallController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // Placing and answering
    void makeCall(const QString& number, const QString& displayName, const QString& password, bool muteCamera,
                  bool muteMic, const QString& extraText, const QString& scheduledMeetingId,
                  KorvSDK::ZkCallMode mode);
    void onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo, bool videoMute,
                          bool audioMute);
    void acceptCall(bool videoMute, bool audioMute);
    void rejectCall();
    void onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info);
    void onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode, const std::string& reason);
    void _onPasswordConfirm(const QString& password);
    InvitedCallingDialog* invitedDialog() const;
    // The window's end: an open invitation goes without declining.
    void closeInvitedDialog();

    // Ringing and the entry tone
    void startPlayAudioRing(const QString& path, bool loop);
    void stopPlayAudioRing();
    // The ring player, while it plays or is kept: the ring or the entry tone.
    QSoundEffect* ringPlayer() const { return m_ringPlayer; }
    bool isRinging() const { return m_ringPlayer && m_ringPlayer->loopCount() == QSoundEffect::Infinite; }
    void _playEnterSoundWhenConfInfoChange(int sessionCount);
    void _armEnterSound() { m_enterSoundArmed = true; }

    // The launcher's settings for the call
    void setScheduledStartTime(const QString& startTime);
    void enableShareJoinMeeting(bool enable);
    bool isCompereWindowVisible() const;
    void setQuitWhenCallfinish(bool quit);
    void setLinkVisible(bool visible);
    bool linkVisible() const { return m_linkVisible; }
    void setRecordVisilbe(bool visible);
    bool recordVisible() const { return m_recordVisible; }
    void setRemoteContralCameraBtnVisible(bool visible);
    void setKeyBoardBtnVisible(bool visible);
    void setMeetingTitle(const QString& title);
    void setAIVirtualBGSelfUpload(bool enable);
    void setCameraIsFilp(bool flip);

    // The call-centre page
    void showWebView();
    void hideWebView();
    void destoryCallCenterView();
    void setupCCCUI(bool connected);
    void resetCCCUI();

private:
    void _updateLocalVideoState(bool cameraMuted);
    void _onInvitationAvatar(const KorvSDK::ZkCallableInfo& info, bool withFailure);
    void _showCalling(const QString& avatar, const QString& displayName, const QString& number);
    void _acceptInvitationFromDialog(bool videoMute, bool audioMute);
    void _playEnterSoundOnce();
    void _dropRingPlayer();

    KorvSDK::ZkCallInfo m_invitation;
    QPointer<InvitedCallingDialog> m_invitedDialog;
    // At most one at a time, owned by the window.
    QPointer<QSoundEffect> m_ringPlayer;
    bool m_enterSoundPlayed = false;
    // Set as the call connects: the first conference information after it plays the tone.
    bool m_enterSoundArmed = false;
    bool m_cameraMutedAtStart = false;
    bool m_audioModeSwitchAllowed = true;
    bool m_linkVisible = true;
    bool m_recordVisible = true;
    bool m_remoteCameraVisible = true;
    bool m_keyboardVisible = true;
    bool m_cameraFlip = false;
};
