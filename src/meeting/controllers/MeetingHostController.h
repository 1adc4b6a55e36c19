#pragma once

#include "meeting/MeetingConfState.h"
#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkRecords.h"

#include <QPointer>
#include <QString>

class MeetingMicState;
class ShareToolbar;
class ZkDialog;

// The host's orders: conference management, host requests and the microphone's state.
class MeetingHostController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // Conference management
    void onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info);
    void onConfMemberChanged(const KorvSDK::ZkConfInfo& info);
    void onConfPropertyChanged(const KorvSDK::ZkConfProperty& property);
    // The last conference properties once more, after a camera click elsewhere than the toolbar.
    void _reapplyConfProperty();
    void handleContentLiveTips();
    void reloadMeetingHostBtn();
    void onCochairResult(bool isCochair);
    void onHostByPWResult(bool isHost);
    void onGetMeetingControlConfigResult(int code);
    void onConfHandupCancelled();
    // The microphone click under the host's orders; false when the microphone is free.
    bool _handOperation(ShareToolbar* shareToolbar);
    bool contentBroadcastMode() const { return m_contentBroadcastMode; }
    // What the conference's camera switch last gave the camera button.
    bool cameraAllowed() const { return m_cameraAllowed; }

    // Host requests
    void meetingControlVideoMuteAction(const KorvSDK::ZkMeetingControlMuteChangeParam& param);
    void onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result);
    ZkDialog* cameraRequestDialog() const;
    // The request of a call that ended goes with it.
    void _dropCameraRequestDialog();

    // The microphone's one state
    void _initMicState();
    MeetingMicState* micState() const { return m_micState; }
    void _syncShareToolbarMic();

private:
    void showMuteSpeakerHint(const QString& muteSpk);
    void _applyMicOrder(const KorvSDK::ZkConfMgmtInfo& info);
    void _applyRename(const QString& commonJson);
    void _applyAnnotationBan(bool banned);
    void _closeAnnotationWithoutContent(const KorvSDK::ZkConfInfo& info);
    // The host console's title names the user's role.
    void _showConsoleRole(bool host);
    void _showHostWaitingCount(int count);
    void _cameraOnForHost();
    // The camera's look in the sharing toolbar and the floating window.
    void _showCameraOnShareWindows(bool on);
    void _showMicState();
    void _setMicForceState(MeetingConfState::MicForceState state);

    QPointer<ZkDialog> m_cameraRequestDialog;
    bool m_contentBroadcastMode = false;
    bool m_cameraAllowed = true;
    KorvSDK::ZkConfProperty m_confProperty;
    // The conference information that came while the window was hidden for a screen share.
    bool m_confInfoPending = false;
    KorvSDK::ZkConfInfo m_hiddenConfInfo;
    MeetingMicState* m_micState = nullptr;
};
