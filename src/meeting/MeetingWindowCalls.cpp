#include "meeting/MeetingWindow.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "settings/ZkAIVideoManager.h"
#include "meeting/features/MeetingSettings.h"

#include "annotation/whiteboard.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"

#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/ZkTonePlayer.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkStatisticsManager.h"
#include "chat/IMManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkElidedName.h"
#include "video/VideoCell.h"
#include "web/CompereWindow.h"

#include <QDir>
#include <QLabel>

namespace {
std::string callsUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString callsText(const KorvSDK::ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}

// The inviter's name comes Base64 encoded; a name sent as plain text is shown
// as it came rather than as decoded noise.
QString inviterNameOf(const KorvSDK::ZkCallInfo& info)
{
    const QByteArray raw(info.callerName.c_str());
    const auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && !decoded.decoded.isEmpty())
        return QString::fromUtf8(decoded.decoded);
    return QString::fromUtf8(raw);
}
} // namespace

void MeetingWindow::makeCall(const QString& number, const QString& displayName, const QString& password,
                             bool muteCamera, bool muteMic, const QString& extraText,
                             const QString& scheduledMeetingId, KorvSDK::ZkCallMode mode)
{
    m_cameraMutedAtStart = muteCamera;
    m_call.password = password;
    m_call.callMode = mode;
    m_call.finished = false;
    _clearChatPermission();
    m_stateWidget->setMeetingState(MeetingStateWidget::StateOutgoing);
    // Until the service tells who answers, the page names the number called.
    _showCalling(ZkAvatarCache::instance()->getDefaultAvatar(QStringLiteral("CONFERENCE"), number), QString(), number);
    m_sdk->getMeetingRoomInfoForInstant(number, callsText(m_call.lastState.text9), scheduledMeetingId);

    ZkCache* cache = ZkCache::instance();
    if (cache->getBool(ZkCacheKey::useMicCameraMuteDefault(), false)) {
        m_sdk->log("[MeetingWindow] makeCall => useAVDefault=true");
        muteCamera = ZkJoinDefaults::cameraOff();
        muteMic = ZkJoinDefaults::micMuted();
    }
    if (int(mode) == 6) {
        _updateLocalVideoState(true);
        muteCamera = true;
        muteMic = true;
    } else {
        _updateLocalVideoState(muteCamera);
    }
    m_toolBarController->setMicButtonStatus(muteMic);

    if (m_sdk->signedInAccount().displayName.isEmpty()) {
        m_call.localStream.displayName = KorvSDK::ZkString(callsUtf8(displayName).c_str());
        UILogImpl("UI", 2, "%s", "namechanged");
    }
    UILogImpl("UI", 2, "Scheme: %s %s %s", "makeCall", qUtf8Printable(displayName),
              qUtf8Printable(m_sdk->signedInAccount().displayName));
    m_call.localStream.isAudioMute = muteMic;
    m_call.localStream.callUri = KorvSDK::ZkString(m_sdk->getCallUri().toLocal8Bit().constData());
    m_call.localStream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);

    show();
    m_sdk->makeCall(callsUtf8(number), callsUtf8(password), mode, callsUtf8(displayName), callsUtf8(extraText),
                    callsUtf8(scheduledMeetingId), muteCamera, muteMic);
    m_call.number = number;
    m_call.displayName = displayName;
    m_call.scheduledMeetingId = scheduledMeetingId;
    m_call.extraText = extraText;
    cache->set(muteCamera, ZkCacheKey::videoMuteForWaitingRoom());
    cache->set(muteMic, ZkCacheKey::audioMuteForWaitingRoom());
    ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_InitiativeJoin);
    startPlayAudioRing(ZkConfig::ringResPath(), true);
    emit sigVideoInfoChanged(m_call.localStream);
}

void MeetingWindow::_updateLocalVideoState(bool cameraMuted)
{
    m_call.localStream.videoState = cameraMuted ? 1 : 5;
    updateCameraBtnState(cameraMuted);
}

void MeetingWindow::onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo, bool videoMute,
                                     bool audioMute)
{
    m_call.callMode = KorvSDK::ZkCallMode(callInfo.callType);
    // A window that only shares content refuses calls and keeps its own.
    if (m_call.contentOnly) {
        m_sdk->rejectCall();
        return;
    }
    startPlayAudioRing(ZkConfig::ringResPath(), true);
    m_invitation = callInfo;
    m_call.inviterName = inviterNameOf(callInfo);
    m_call.displayName = displayName;
    m_invitationPending = true;

    if (m_call.meetingId.isEmpty()) {
        m_stateWidget->setMeetingState(MeetingStateWidget::StateIncoming);
        m_stateWidget->raise();
        // The caller's name elided from its end, whole in the tool tip, never widening the window.
        if (auto* label = m_stateWidget->findChild<QLabel*>(QStringLiteral("tv_invite_name")))
            ZkElidedName::show(label, m_call.inviterName, QString(), tr("邀请您视频通话"));
        // Made once per window, so that repeated invitations add no handlers.
        if (!property("zk.invitation.wired").toBool()) {
            setProperty("zk.invitation.wired", true);
            connect(m_sdk, &KorvSdkAdaptor::sigInvitedCanceled, this, [this] {
                if (!m_invitationPending || !m_call.meetingId.isEmpty())
                    return;
                m_invitationPending = false;
                stopPlayAudioRing();
                m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
            });
            connect(m_stateWidget, &MeetingStateWidget::sigInviateAccept, this, [this] {
                acceptCall(property("zk.invitation.video").toBool(), property("zk.invitation.audio").toBool());
            });
            connect(m_sdk, &KorvSdkAdaptor::sigGetParticipantInfo, this,
                    [this](const KorvSDK::ZkCallableInfo& info) { _onInvitationAvatar(info, true); });
        }
        setProperty("zk.invitation.video", videoMute);
        setProperty("zk.invitation.audio", audioMute);
        m_sdk->queryParticipantInfo(callInfo.callerNumber.c_str());
        return;
    }

    if (m_invitedDialog) {
        m_invitedDialog->setCancelled();
        delete m_invitedDialog;
    }
    auto* dialog = new InvitedCallingDialog(nullptr);
    m_invitedDialog = dialog;
    dialog->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    dialog->setInvitedName(m_call.inviterName);
    // The dialog is the context: a withdrawal after it is gone touches nothing.
    connect(dialog, &QDialog::accepted, dialog, [this, dialog, videoMute, audioMute] {
        dialog->deleteLater();
        // A request to speak in this meeting is withdrawn before leaving it.
        if (!m_meetingSettings->returnApplySpeakState())
            m_meetingSettings->ApplySpeakDetails();
        _acceptInvitationFromDialog(videoMute, audioMute);
    });
    connect(dialog, &QDialog::rejected, dialog, [this, dialog] {
        dialog->deleteLater();
        rejectCall();
    });
    connect(m_sdk, &KorvSdkAdaptor::sigInvitedCanceled, dialog, [this, dialog] {
        m_invitationPending = false;
        stopPlayAudioRing();
        // The caller gave up: closing declines nothing.
        dialog->setCancelled();
        dialog->close();
        dialog->deleteLater();
    });
    connect(m_sdk, &KorvSdkAdaptor::sigGetParticipantInfo, dialog,
            [this](const KorvSDK::ZkCallableInfo& info) { _onInvitationAvatar(info, false); });
    ZkFramelessHelper::moveToFrameLessCenter(dialog, this);
    m_sdk->queryParticipantInfo(callInfo.callerNumber.c_str());
    // Modal without a nested loop: call states keep arriving while it shows.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
}

InvitedCallingDialog* MeetingWindow::invitedDialog() const
{
    return m_invitedDialog;
}

void MeetingWindow::_acceptInvitationFromDialog(bool videoMute, bool audioMute)
{
    acceptCall(videoMute, audioMute);
    emit flagPreButton(false);
    emit flagNextButton(false);
    recoveryMeetingwindowShow();
    reloadMeetingHostBtn();
}

void MeetingWindow::_onInvitationAvatar(const KorvSDK::ZkCallableInfo& info, bool withFailure)
{
    ZkAvatarCache* avatars = ZkAvatarCache::instance();
    QString avatar = callsText(info.texts[7]);
    if (avatar.isEmpty())
        avatar = avatars->getDefaultAvatar(callsText(info.texts[0]), QString());
    if (!withFailure) {
        if (m_invitedDialog)
            m_invitedDialog->setInvitedAvatar(avatar);
        return;
    }
    const QString number = callsText(m_invitation.callerNumber);
    m_stateWidget->setIncomingFailureAvatar(avatars->getDefaultAvatar(number.section(QLatin1Char('@'), -1), QString()));
    m_stateWidget->setIncomingAvatar(avatar, QString());
}

bool MeetingWindow::isInvitationPending() const
{
    return m_invitationPending;
}

bool MeetingWindow::isInMeetingOrCalling() const
{
    return !m_call.finished && (!m_call.number.isEmpty() || m_invitationPending);
}

void MeetingWindow::acceptCall(bool videoMute, bool audioMute)
{
    m_invitationPending = false;
    ZkCache* cache = ZkCache::instance();
    m_call.number = callsText(m_invitation.text3);
    if (m_call.number.isEmpty())
        m_call.number = callsText(m_invitation.callerNumber);
    cache->set(videoMute, ZkCacheKey::videoMuteForWaitingRoom());
    cache->set(audioMute, ZkCacheKey::audioMuteForWaitingRoom());
    IMManager::instance()->exitMeeting();
    _clearChatPermission();
    resetCCCUI();
    m_applyRequestDialog->close();
    m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyApplySpeak);
    _stopRecord();
    m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyCloudRecord);
    _refreshRecordButtonState();
    stopPlayAudioRing();
    if (!m_call.meetingId.isEmpty())
        m_sdk->dropCall();
    _clearVideoItems();
    // The strip repaints from the event loop; no nested processing of events
    // here, where a queued call state could end this window under our feet.
    m_notifyWidget->update();
    m_sdk->acceptCall();
    if (videoMute)
        m_sdk->stopCamera(1);
    else
        m_sdk->startCamera(false, 1);
    _updateLocalVideoState(videoMute);
    m_call.localStream.isAudioMute = audioMute;
    m_toolBarController->setMicButtonStatus(audioMute);
    m_call.localStream.displayName = KorvSDK::ZkString(callsUtf8(m_call.displayName).c_str());
    UILogImpl("UI", 2, "%s", "namechanged2");
    UILogImpl("UI", 2, "Scheme: %s %s", "acceptCall", qUtf8Printable(m_call.displayName));
    m_call.localStream.callUri = KorvSDK::ZkString(m_sdk->getCallUri().toLocal8Bit().constData());
    refreshLocalVideoCell();
    emit sigVideoInfoChanged(m_call.localStream);
    ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_PassiveJoin);
    if (m_compereWindow) {
        m_compereWindow->hide();
        m_compereWindow->close();
        m_compereWindow->deleteLater();
    }
    hideCommonHint();
    emit sigUnlockCell(1);
    _handleOnholdState(false, QString());
    m_stateWidget->setMeetingState(MeetingStateWidget::StateOutgoing);
    emit sigAcceptedCall();
}

void MeetingWindow::rejectCall()
{
    m_invitationPending = false;
    stopPlayAudioRing();
    if (!m_call.meetingId.isEmpty()) {
        m_sdk->rejectCall();
        m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
        return;
    }
    // The window existed for this invitation only.
    m_call.finished = true;
    m_sdk->stopCamera(1);
    m_sdk->rejectCall();
    m_sdk->dropCall();
    ZkCache::instance()->set(QStringLiteral("STATE:200"), ZkCacheKey::meetingResumeEndReason());
    finishedMeeting(QStringLiteral("STATE:200"));
}

void MeetingWindow::onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info)
{
    const QString number = callsText(info.text2);
    const QString displayName = callsText(info.text4);
    const QString avatar = callsText(info.text5);
    const QString numberType = callsText(info.text6);
    ZkAvatarCache* avatars = ZkAvatarCache::instance();
    if (info.value1 == 0) {
        UILogImpl("UI", 2, "Call: %s displayName:%s, avatar:%s, callNumber:%s, numberType:%s", "onUserInfoByNumber",
                  qUtf8Printable(displayName), qUtf8Printable(avatar), qUtf8Printable(number),
                  qUtf8Printable(numberType));
    } else {
        UILogImpl("UI", 2, "Call: %s code:%d avatar:%s ", "onUserInfoByNumber", info.value1, qUtf8Printable(avatar));
        if (!info.flag)
            return;
    }
    const QString fallback = avatars->getDefaultAvatar(numberType, info.value1 == 0 ? number : QString());
    if (!avatar.isEmpty())
        m_stateWidget->setOnCallingFailureAvatar(fallback);
    _showCalling(avatar.isEmpty() ? fallback : avatar, displayName, number);
    if (info.value1 != 0 || numberType == QLatin1String("CONFERENCE"))
        return;
    if (m_call.localStream.videoState == 1) {
        m_sdk->stopCamera(1);
        updateCameraBtnState(true);
    } else {
        m_sdk->startCamera(false, 1);
        updateCameraBtnState(false);
    }
    refreshOutGoingVideoView(true);
}

void MeetingWindow::_showCalling(const QString& avatar, const QString& displayName, const QString& number)
{
    m_stateWidget->setOnCallingAvatar(avatar, displayName);
    if (auto* label = m_stateWidget->findChild<QLabel*>(QStringLiteral("tv_outgoing_name")))
        ZkElidedName::show(label, displayName.isEmpty() ? number : displayName, tr("正在呼叫"));
}

void MeetingWindow::onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode, const std::string& reason)
{
    m_call.callMode = callMode;
    const bool muted = m_sdk->isMicMuted();
    if (int(callMode) == 1 && reason == "SIG::717") {
        m_audioModeSwitchAllowed = false;
        m_sdk->changeCallMode(callIndex, KorvSDK::ZkCallMode(1), muted, true);
        m_sdk->stopCamera(1);
        m_sdk->setVideoMute(true);
        m_call.localStream.videoState = 7;
        refreshLocalVideoCell();
        updateCameraBtnState(true);
        m_toolBarController->setCameraEnabled(false);
        showAudioModeDialog(1);
    } else if (reason == "SIG::718") {
        m_audioModeSwitchAllowed = true;
        m_sdk->changeCallMode(callIndex, callMode, muted, true);
        m_sdk->stopCamera(1);
        m_sdk->setVideoMute(true);
        m_call.localStream.videoState = 1;
        refreshLocalVideoCell();
        updateCameraBtnState(true);
        m_toolBarController->setCameraEnabled(true);
        showAudioModeDialog(0);
    }
    emit sigVideoInfoChanged(m_call.localStream);
}

void MeetingWindow::startPlayAudioRing(const QString& path, bool loop)
{
    stopPlayAudioRing();
    m_ringPath = path;
    ZkTonePlayer::instance()->play(path, loop);
    UILogImpl("UI", 2, "%s %s", "startPlayAudioRing", qUtf8Printable(path));
}

void MeetingWindow::stopPlayAudioRing()
{
    // The tone player keeps the effect for the next ring.
    if (!m_ringPath.isEmpty()) {
        ZkTonePlayer::instance()->stop(m_ringPath);
        m_ringPath.clear();
    }
    UILogImpl("UI", 2, "%s", "stopPlayAudioRing");
}

void MeetingWindow::_playEnterSoundOnce()
{
    if (m_enterSoundPlayed)
        return;
    m_enterSoundPlayed = true;
    ZkTonePlayer::instance()->play(ZkConfig::alertResPath(), false);
}

void MeetingWindow::_playEnterSoundWhenConfInfoChange(int sessionCount)
{
    if (!ZkCache::instance()->getBool(ZkCacheKey::enterSound(), true))
        return;
    if (sessionCount == 1) {
        _playEnterSoundOnce();
    } else if (m_call.connectedOnce) {
        m_call.connectedOnce = false;
        _playEnterSoundOnce();
        m_enterSoundPlayed = sessionCount > 1;
    } else {
        m_enterSoundPlayed = sessionCount > 1;
    }
}

void MeetingWindow::_onPasswordConfirm(const QString& password)
{
    m_call.password = password;
    m_sdk->makeCall(callsUtf8(m_call.number), callsUtf8(password), KorvSDK::ZkCallMode(m_call.contentOnly ? 6 : 0),
                    callsUtf8(m_call.displayName), callsUtf8(m_call.extraText), std::string(), m_call.localStream.videoState == 1,
                    m_call.localStream.isAudioMute);
    ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_InitiativeJoin);
    startPlayAudioRing(ZkConfig::ringResPath(), true);
}

void MeetingWindow::setScheduledStartTime(const QString& startTime)
{
    m_call.scheduledStartTime = startTime;
}

void MeetingWindow::enableShareJoinMeeting(bool enable)
{
    m_call.contentOnly = enable;
}

bool MeetingWindow::isCompereWindowVisible()
{
    return m_compereWindow && m_compereWindow->isVisible();
}

void MeetingWindow::setCompereWindow(CompereWindow* window)
{
    if (!window)
        return;
    if (window->getHostNumber() == m_call.number) {
        // One console per meeting: the one the user already has replaces the window's own.
        if (m_compereWindow && m_compereWindow != window) {
            m_compereWindow->hide();
            m_compereWindow->deleteLater();
        }
        m_compereWindow = window;
        return;
    }
    window->hide();
    window->reset();
    window->deleteLater();
}

void MeetingWindow::setSchemeTopic(const QString& topic)
{
    if (!topic.isEmpty())
        m_schemeTopic = topic;
}

void MeetingWindow::setQuitWhenCallfinish(bool quit)
{
    m_call.quitWhenCallFinish = quit;
}

void MeetingWindow::setInviteLink(const QString& link)
{
    UILogImpl("UI", 2, "%s %s", "setInviteLink", qUtf8Printable(link));
    m_inviteLink = link;
}

void MeetingWindow::setLinkVisible(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setLinkVisible", int(visible));
    m_linkVisible = visible;
}

void MeetingWindow::setRecordVisilbe(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setRecordVisilbe", int(visible));
    m_recordVisible = visible;
    if (m_toolBarController)
        m_toolBarController->setRecordHidden(!visible);
}

void MeetingWindow::setRemoteContralCameraBtnVisible(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setRemoteContralCameraBtnVisible", int(visible));
    m_remoteCameraVisible = visible;
    if (visible)
        m_meetingSettings->setShowButton(MeetingSettings::RemoteCamera);
    else
        m_meetingSettings->setHiddenButton(MeetingSettings::RemoteCamera);
}

void MeetingWindow::setKeyBoardBtnVisible(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setKeyBoardBtnVisible", int(visible));
    m_keyboardVisible = visible;
    if (visible)
        m_meetingSettings->setShowButton(MeetingSettings::Keyboard);
    else
        m_meetingSettings->setHiddenButton(MeetingSettings::Keyboard);
}

void MeetingWindow::setMeetingTitle(const QString& title)
{
    UILogImpl("UI", 2, "%s %s", "setMeetingTitle", qUtf8Printable(title));
    m_call.meetingTitle = title;
    setWindowTitle(title);
}

void MeetingWindow::setAIVirtualBGSelfUpload(bool enable)
{
    UILogImpl("UI", 2, "%s %d", "setAIVirtualBGSelfUpload", int(enable));
    ZkAIVideoManager::instance()->setAddUploadBtnVisible(enable);
}

void MeetingWindow::setCameraIsFilp(bool flip)
{
    UILogImpl("UI", 2, "%s %d", "setCameraIsFilp", int(flip));
    m_cameraFlip = flip;
    m_sdk->setLocalPreviewFlip(!flip);
    ZkCache::instance()->set(flip, ZkCacheKey::videoMirror());
}

void MeetingWindow::setWhiteBoardSavePath(const QString& path)
{
    UILogImpl("UI", 2, "%s, path: %s", "setWhiteBoardSavePath", qUtf8Printable(path));
    if (path == m_whiteBoardSavePath)
        return;
    if (!QDir(path).exists()) {
        UILogImpl("UI", 1, "%s,error path: %s not exists", "setWhiteBoardSavePath", qUtf8Printable(path));
        return;
    }
    m_whiteBoardSavePath = path;
    if (m_whiteboard)
        m_whiteboard->setSavePicturePath(path);
}
