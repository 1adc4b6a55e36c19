/*
 * Places, answers and refuses calls, keeping the shared call context, the local stream record, the
 * SDK and the window's widgets in step. An outgoing call starts in makeCall, and
 * onUserInfoByNumber then fills the calling page. An invitation enters through onMeetingInvited,
 * which uses the window's own incoming page when the context has no meeting id and a separate
 * dialog when it has one. It also stores the invitation that acceptCall reads, so it must run
 * first. Rings and entry sounds share one player, so a new sound ends the one before. The
 * remaining setters pass switches to the toolbar, the settings and the call-centre mode.
 */
#include "meeting/controllers/MeetingCallController.h"

#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkPeerText.h"
#include "app/ZkStatisticsManager.h"
#include "chat/IMManager.h"
#include "meeting/MeetingCloudRecording.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingCallContext.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "meeting/features/MeetingSettings.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/ZkAIVideoManager.h"
#include "share/ShareToolbar.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "video/VideoCell.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "sdk/KorvSdkText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>

namespace {
// The SDK takes its text as UTF-8 in a std::string; an empty or null QString gives an empty one.
std::string callsUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The inviter's name comes Base64 encoded, UTF-8 inside.
QString inviterNameOf(const KorvSDK::ZkCallInfo& info)
{
    // "QW5u" decodes to "Ann". Qt skips characters outside the Base64 alphabet, so a name sent
    // unencoded comes out garbled rather than raising an error.
    return QString::fromUtf8(QByteArray::fromBase64(QByteArray(info.callerName.c_str())));
}
} // namespace

// The mute arguments are settled in stages: the join defaults may replace them, then mode 6
// overrides both. The toolbar, the local stream, the SDK call and the waiting-room cache receive
// the settled values.
void MeetingCallController::makeCall(const QString& number, const QString& displayName,
                                     const QString& password, bool muteCamera, bool muteMic,
                                     const QString& extraText, const QString& scheduledMeetingId,
                                     KorvSDK::ZkCallMode mode)
{
    MeetingCallContext& ctx = call();
    // Keeps what the caller asked for, before the defaults and the mode below change muteCamera.
    m_cameraMutedAtStart = muteCamera;
    ctx.callMode = mode;
    concerns()._clearChatPermission();
    window().stateWidget()->setMeetingState(MeetingStateWidget::StateOutgoing);
    sdk()->getMeetingRoomInfoForInstant(number, korvText(ctx.lastState.text9), scheduledMeetingId);

    ZkCache* cache = ZkCache::instance();
    if (cache->getBool(ZkCacheKey::useMicCameraMuteDefault(), false)) {
        sdk()->log("[MeetingWindow] makeCall => useAVDefault=true");
        muteCamera = ZkJoinDefaults::cameraOff(false);
        muteMic = ZkJoinDefaults::micMuted(false);
    }
    // Comes after the defaults so that it has the last word: in mode 6 a call asked for with
    // camera and microphone on still goes out with both muted. _onPasswordConfirm uses the same
    // mode for a content-only call.
    if (int(mode) == 6) {
        _updateLocalVideoState(true);
        muteCamera = true;
        muteMic = true;
    } else {
        _updateLocalVideoState(muteCamera);
    }
    window().toolBarController()->setMicButtonStatus(muteMic);

    // The passed display name goes into the local stream just when the SDK has no user name;
    // otherwise the stream keeps the name it had.
    const QString userName = sdk()->getUserName();
    if (userName.isEmpty()) {
        ctx.localStream.displayName = KorvSDK::ZkString(callsUtf8(displayName).c_str());
        UILogImpl("UI", 2, "%s", "namechanged");
    }
    UILogImpl("UI", 2, "Scheme: %s %s %s", "makeCall", qUtf8Printable(displayName), qUtf8Printable(userName));
    ctx.localStream.isAudioMute = muteMic;
    ctx.localStream.callUri = KorvSDK::ZkString(sdk()->getCallUri().toLocal8Bit().constData());
    ctx.localStream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);

    window().show();
    sdk()->makeCall(callsUtf8(number), callsUtf8(password), mode, callsUtf8(displayName),
                    callsUtf8(extraText), callsUtf8(scheduledMeetingId), muteCamera, muteMic);
    // A retry with a password and the alerts in MeetingCallAlerts call again from these fields.
    // When they pass the context's own strings, the assignments change nothing.
    ctx.number = number;
    ctx.displayName = displayName;
    ctx.scheduledMeetingId = scheduledMeetingId;
    ctx.extraText = extraText;
    cache->set(muteCamera, ZkCacheKey::videoMuteForWaitingRoom());
    cache->set(muteMic, ZkCacheKey::audioMuteForWaitingRoom());
    ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_InitiativeJoin);
    // Loops until stopPlayAudioRing is called or another sound takes over the player.
    startPlayAudioRing(ZkConfig::ringResPath(), true);
    emit window().sigVideoInfoChanged(ctx.localStream);
}

void MeetingCallController::_updateLocalVideoState(bool cameraMuted)
{
    // 1 stands for a muted camera and 5 for one that is on. onUserInfoByNumber and
    // _onPasswordConfirm compare with 1 to find out whether the camera is off.
    call().localStream.videoState = cameraMuted ? 1 : 5;
    window().updateCameraBtnState(cameraMuted);
}

void MeetingCallController::onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo,
                                             bool videoMute, bool audioMute)
{
    MeetingCallContext& ctx = call();
    ctx.callMode = KorvSDK::ZkCallMode(callInfo.callType);
    if (ctx.contentOnly) {
        // Fault mended: refused through the window's own refusal before the
        // share join connected, the invitation dropped the call being placed
        // and closed the window; only the invitation is refused.
        if (ctx.meetingId.isEmpty())
            sdk()->rejectCall();
        else
            rejectCall();
        return;
    }
    startPlayAudioRing(ZkConfig::ringResPath(), true);
    // Kept past this call: acceptCall takes the number to join from its text3, and
    // _onInvitationAvatar builds the fallback picture from its callerNumber.
    m_invitation = callInfo;
    ctx.inviterName = inviterNameOf(callInfo);
    ctx.displayName = displayName;

    MeetingStateWidget* stateWidget = window().stateWidget();
    if (ctx.meetingId.isEmpty()) {
        stateWidget->setMeetingState(MeetingStateWidget::StateIncoming);
        stateWidget->raise();
        if (auto* label = stateWidget->findChild<QLabel*>(QStringLiteral("tv_invite_name"))) {
            // Fault mended: the caller chose the name; asking for its whole width
            // the label widened the window and pushed the answer buttons off the
            // screen, leaving the call unanswerable. It asks for no width of its own.
            QSizePolicy policy = label->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
            label->setSizePolicy(policy);
            // The caller chooses this name, and a QLabel left to detect the format could render
            // markup in it; as plain text it shows as typed.
            label->setTextFormat(Qt::PlainText);
            label->setText(ZkPeerText::isolate(ctx.inviterName) + MeetingWindow::tr("邀请您视频通话"));
        }
        connect(sdk(), &KorvSdkAdaptor::sigInvitedCanceled, this, [this] {
            stopPlayAudioRing();
            window().stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
        });
        connect(stateWidget, &MeetingStateWidget::sigInviateAccept, this,
                [this, videoMute, audioMute] { acceptCall(videoMute, audioMute); });
        connect(sdk(), &KorvSdkAdaptor::sigGetParticipantInfo, this,
                [this](const KorvSDK::ZkCallableInfo& info) { _onInvitationAvatar(info, true); });
        // Asked for after the signal is connected, so that the answer finds its handler.
        sdk()->queryParticipantInfo(callInfo.callerNumber.c_str());
        return;
    }

    // A newer invitation replaces one still waiting. Deleting the old dialog also removes the
    // connections that have it as their context, so an answer or a withdrawal can no longer reach
    // the old handlers.
    if (m_invitedDialog) {
        m_invitedDialog->setCancelled();
        delete m_invitedDialog;
    }
    // Fault mended: the share chooser stays on top of the modal invitation,
    // which blocks it; the user could answer neither. The chooser goes.
    concerns()._closeShareChooser();
    // Without a parent nothing else deletes the dialog, so accepting, rejecting and withdrawal
    // each schedule its deletion.
    auto* dialog = new InvitedCallingDialog(nullptr);
    m_invitedDialog = dialog;
    dialog->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    dialog->setInvitedName(ctx.inviterName);
    // The dialog is the context: a withdrawal after it is gone touches nothing.
    connect(dialog, &QDialog::accepted, dialog, [this, dialog, videoMute, audioMute] {
        // This runs inside the dialog's own signal; an immediate delete would destroy the sender
        // and the captured values while they are in use.
        dialog->deleteLater();
        // A request to speak in this meeting is withdrawn before leaving it.
        MeetingSettings* settings = window().meetingSettings();
        if (!settings->returnApplySpeakState())
            settings->ApplySpeakDetails();
        _acceptInvitationFromDialog(videoMute, audioMute);
    });
    connect(dialog, &QDialog::rejected, dialog, [this, dialog] {
        dialog->deleteLater();
        window().rejectCall();
    });
    connect(sdk(), &KorvSdkAdaptor::sigInvitedCanceled, dialog, [this, dialog] {
        stopPlayAudioRing();
        // The caller gave up: closing declines nothing.
        dialog->setCancelled();
        // Closing a QDialog goes through reject(), so the cancelled mark has to be set before this
        // line.
        dialog->close();
        dialog->deleteLater();
    });
    connect(sdk(), &KorvSdkAdaptor::sigGetParticipantInfo, dialog,
            [this](const KorvSDK::ZkCallableInfo& info) { _onInvitationAvatar(info, false); });
    ZkFramelessHelper::moveToFrameLessCenter(dialog, &window());
    sdk()->queryParticipantInfo(callInfo.callerNumber.c_str());
    // Fault mended: run with exec(), the nested loop let the meeting's end
    // delete this window while onMeetingInvited was still on its stack. The
    // dialog is modal without a loop of its own.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
}

InvitedCallingDialog* MeetingCallController::invitedDialog() const
{
    return m_invitedDialog;
}

// Takes the invitation away without an answer from the user. The cancelled mark comes first, so
// that the close does not count as declining, and with no dialog open nothing happens.
void MeetingCallController::closeInvitedDialog()
{
    if (m_invitedDialog) {
        m_invitedDialog->setCancelled();
        m_invitedDialog->close();
        m_invitedDialog->deleteLater();
    }
}

// Accepting from inside another meeting needs more than acceptCall: once the new call is answered,
// the page buttons are turned off, the old meeting's whiteboard is closed and the window is
// brought back if the floating window had taken over.
void MeetingCallController::_acceptInvitationFromDialog(bool videoMute, bool audioMute)
{
    window().acceptCall(videoMute, audioMute);
    call().invitationAccepted = true;
    emit window().flagPreButton(false);
    emit window().flagNextButton(false);
    concerns()._closeWhiteboardForNewCall();
    window().recoveryMeetingwindowShow();
    window().reloadMeetingHostBtn();
}

// Serves both ways an invitation is shown. With withFailure false the picture goes to the dialog,
// if it is still there; with true it goes to the incoming page, which also gets a fallback
// picture. An empty texts[7] is replaced by a default avatar chosen by texts[0].
void MeetingCallController::_onInvitationAvatar(const KorvSDK::ZkCallableInfo& info, bool withFailure)
{
    ZkAvatarCache* avatars = ZkAvatarCache::instance();
    QString avatar = korvText(info.texts[7]);
    if (avatar.isEmpty())
        avatar = avatars->getDefaultAvatar(korvText(info.texts[0]), QString());
    if (!withFailure) {
        if (m_invitedDialog)
            m_invitedDialog->setInvitedAvatar(avatar);
        return;
    }
    const QString number = korvText(m_invitation.callerNumber);
    MeetingStateWidget* stateWidget = window().stateWidget();
    // section with -1 takes what follows the last '@': "12@ab" gives "ab", and a number without
    // '@' is used whole. The fallback is set before the real picture is asked for.
    stateWidget->setIncomingFailureAvatar(
        avatars->getDefaultAvatar(number.section(QLatin1Char('@'), -1), QString()));
    stateWidget->setIncomingAvatar(avatar, QString());
}

// Runs in a fixed order: leftovers of the current meeting are cleared while it still exists, its
// call is dropped, the layout is reset, and then the new call is answered. The camera, the local
// stream and the remaining features are brought into line with the new call afterwards.
void MeetingCallController::acceptCall(bool videoMute, bool audioMute)
{
    MeetingCallContext& ctx = call();
    MeetingNotifyWidget* notifyWidget = window().notifyWidget();
    concerns().applyRequestDialog()->close();
    // Fault mended: hidden only, the request of the meeting left behind would
    // answer itself into the accepted call (see the call's end).
    concerns()._dropCameraRequestDialog();
    IMManager::instance()->exitMeeting();
    concerns()._clearChatPermission();
    ctx.number = korvText(m_invitation.text3);
    ZkCache* cache = ZkCache::instance();
    cache->set(videoMute, ZkCacheKey::videoMuteForWaitingRoom());
    cache->set(audioMute, ZkCacheKey::audioMuteForWaitingRoom());
    resetCCCUI();
    notifyWidget->removeNotify(MeetingNotifyWidget::NotifyApplySpeak);
    // The name shown in the more menu was this meeting's.
    window().meetingSettings()->updateName(QString());
    concerns()._stopRecordForAnotherCall();
    notifyWidget->removeNotify(MeetingNotifyWidget::NotifyCloudRecord);
    window()._refreshRecordButtonState();
    stopPlayAudioRing();
    // An empty meeting id means that no meeting is running, so there is no call to drop before
    // answering.
    if (!ctx.meetingId.isEmpty())
        sdk()->dropCall();
    // Back to the layout before the first request, so that the new call sends one.
    window().meetingLayout()->setLayoutMode(MeetingLayout::kInitialLayoutMode);
    concerns()._clearVideoItems();
    notifyWidget->repaint();
    // Lets the cleared view paint before the call is answered. Other queued events run here as
    // well, so anything read from the context above may have changed by the lines below.
    QCoreApplication::processEvents();
    sdk()->acceptCall();
    // The SDK's camera follows the user's choice, and _updateLocalVideoState then records the same
    // choice in the stream and on the button.
    if (videoMute)
        sdk()->stopCamera(1);
    else
        sdk()->startCamera(false, 1);
    _updateLocalVideoState(videoMute);
    ctx.localStream.isAudioMute = audioMute;
    window().toolBarController()->setMicButtonStatus(audioMute);
    ctx.localStream.displayName = KorvSDK::ZkString(callsUtf8(ctx.displayName).c_str());
    UILogImpl("UI", 2, "%s", "namechanged2");
    UILogImpl("UI", 2, "Scheme: %s %s", "acceptCall", qUtf8Printable(ctx.displayName));
    ctx.localStream.callUri = KorvSDK::ZkString(sdk()->getCallUri().toLocal8Bit().constData());
    // Comes after the stream's name, address and mute fields are filled, so that the local cell
    // and the signal's listeners get the accepted call's values.
    window().refreshLocalVideoCell();
    emit window().sigVideoInfoChanged(ctx.localStream);
    concerns().interpretation()._resetForAnotherCall();
    ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_PassiveJoin);
    concerns().interpretation()._clearCaption();
    if (CompereWindow* compere = window().compereWindow()) {
        compere->hide();
        compere->close();
        compere->deleteLater();
    }
    concerns().speaking()._clearTools();
    emit window().sigUnlockCell(1);
    // A hold in the meeting left behind must not carry over to the new call.
    window()._handleOnholdState(false, QString());
    emit window().sigAcceptedCall();
}

void MeetingCallController::rejectCall()
{
    stopPlayAudioRing();
    // Inside a meeting just the invitation is refused: the ring stops, the meeting goes on and its
    // page is shown again. Without a meeting the whole window ends below.
    if (!call().meetingId.isEmpty()) {
        sdk()->rejectCall();
        window().stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
        return;
    }
    // The window existed for this invitation only.
    call().finished = true;
    sdk()->stopCamera(1);
    sdk()->rejectCall();
    sdk()->dropCall();
    // Cached before finishedMeeting with the same text, so that the resume reason is in place when
    // the window ends.
    ZkCache::instance()->set(QStringLiteral("STATE:200"), ZkCacheKey::meetingResumeEndReason());
    window().finishedMeeting(QStringLiteral("STATE:200"));
}

// value1 is the result code, 0 for success. A failed lookup goes on just when info.flag is set,
// and then the calling page is filled but the camera is left alone.
void MeetingCallController::onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info)
{
    const QString number = korvText(info.text2);
    const QString displayName = korvText(info.text4);
    const QString avatar = korvText(info.text5);
    const QString numberType = korvText(info.text6);
    ZkAvatarCache* avatars = ZkAvatarCache::instance();
    if (info.value1 == 0) {
        UILogImpl("UI", 2, "Call: %s displayName:%s, avatar:%s, callNumber:%s, numberType:%s",
                  "onUserInfoByNumber", qUtf8Printable(displayName), qUtf8Printable(avatar),
                  qUtf8Printable(number), qUtf8Printable(numberType));
    } else {
        UILogImpl("UI", 2, "Call: %s code:%d avatar:%s ", "onUserInfoByNumber", info.value1,
                  qUtf8Printable(avatar));
        if (!info.flag)
            return;
    }
    // After a failed lookup the number is left out, and the default avatar depends on the number
    // type alone.
    const QString fallback = avatars->getDefaultAvatar(numberType, info.value1 == 0 ? number : QString());
    // A fallback is needed when a real avatar may fail to load; with no avatar the fallback itself
    // is shown as the picture.
    if (!avatar.isEmpty())
        window().stateWidget()->setOnCallingFailureAvatar(fallback);
    _showCalling(avatar.isEmpty() ? fallback : avatar, displayName, number);
    if (info.value1 != 0 || numberType == QLatin1String("CONFERENCE"))
        return;
    // Reached for a successful lookup of a number that is not a conference. The camera and its
    // button follow the state makeCall recorded: 1 keeps the camera stopped, any other value
    // starts it.
    if (call().localStream.videoState == 1) {
        sdk()->stopCamera(1);
        window().updateCameraBtnState(true);
    } else {
        sdk()->startCamera(false, 1);
        window().updateCameraBtnState(false);
    }
    window().refreshOutGoingVideoView(true);
}

void MeetingCallController::_showCalling(const QString& avatar, const QString& displayName,
                                         const QString& number)
{
    MeetingStateWidget* stateWidget = window().stateWidget();
    stateWidget->setOnCallingAvatar(avatar, displayName);
    if (auto* label = stateWidget->findChild<QLabel*>(QStringLiteral("tv_outgoing_name"))) {
        // The whole line is elided on the right to 260 pixels; the name goes in as plain text.
        constexpr int kCallingTextWidth = 260;
        const QString before = MeetingWindow::tr("正在呼叫");
        const QFontMetrics metrics(label->font());
        label->setTextFormat(Qt::PlainText);
        // If the prefix takes 60 pixels, the name is elided to 200. A prefix wider than 260 would
        // make the remainder negative, so it is held at 0. Without a display name the number
        // stands in.
        label->setText(before + ZkPeerText::isolate(ZkPeerText::elidedName(
                                    metrics, displayName.isEmpty() ? number : displayName,
                                    qMax(kCallingTextWidth - metrics.horizontalAdvance(before), 0))));
    }
}

// Acts on two reasons. "SIG::717" with mode 1 turns the camera off and disables its buttons;
// "SIG::718" turns it off but leaves them enabled. With another reason, or "SIG::717" with another
// mode, the new mode is recorded and the stream signal sent, but the SDK is not told to change.
void MeetingCallController::onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode,
                                                 const std::string& reason)
{
    MeetingCallContext& ctx = call();
    ctx.callMode = callMode;
    // Read before the switch and passed along with it, so that changing the mode keeps the
    // microphone as it was.
    const bool muted = sdk()->isMicMuted();
    if (int(callMode) == 1 && reason == "SIG::717") {
        m_audioModeSwitchAllowed = false;
        sdk()->changeCallMode(callIndex, KorvSDK::ZkCallMode(1), muted, true);
        sdk()->stopCamera(1);
        sdk()->setVideoMute(true);
        ctx.localStream.videoState = 7;
        window().refreshLocalVideoCell();
        window().updateCameraBtnState(true);
        window().toolBarController()->setCameraEnabled(false);
        window().showAudioModeDialog(1);
        if (ShareToolbar* toolbar = concerns().shareToolbar())
            toolbar->enableWithType(STBTypeCamera, false);
    } else if (reason == "SIG::718") {
        m_audioModeSwitchAllowed = true;
        sdk()->changeCallMode(callIndex, callMode, muted, true);
        sdk()->stopCamera(1);
        sdk()->setVideoMute(true);
        ctx.localStream.videoState = 1;
        window().refreshLocalVideoCell();
        window().updateCameraBtnState(true);
        window().toolBarController()->setCameraEnabled(true);
        if (ShareToolbar* toolbar = concerns().shareToolbar())
            toolbar->enableWithType(STBTypeCamera, true);
        window().showAudioModeDialog(0);
    }
    emit window().sigVideoInfoChanged(ctx.localStream);
}

void MeetingCallController::startPlayAudioRing(const QString& path, bool loop)
{
    // Stops an earlier sound first, so two never overlap and a looping ring cannot be left without
    // a pointer to stop it.
    _dropRingPlayer();
    // Owned by the window, so a sound still playing when the window is destroyed goes with it.
    m_ringPlayer = new QSoundEffect(&window());
    m_ringPlayer->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    m_ringPlayer->setSource(QUrl::fromLocalFile(path));
    m_ringPlayer->setVolume(1.0);
    m_ringPlayer->play();
    UILogImpl("UI", 2, "%s %s", "startPlayAudioRing", qUtf8Printable(path));
}

void MeetingCallController::stopPlayAudioRing()
{
    _dropRingPlayer();
    UILogImpl("UI", 2, "%s", "stopPlayAudioRing");
}

// Does nothing when no sound was started, so callers need not check. The sound stops at once,
// while the object itself is deleted from the event loop; the pointer is cleared now so that
// nobody uses it in between.
void MeetingCallController::_dropRingPlayer()
{
    if (!m_ringPlayer)
        return;
    m_ringPlayer->stop();
    m_ringPlayer->deleteLater();
    m_ringPlayer = nullptr;
}

void MeetingCallController::_playEnterSoundOnce()
{
    // Stays set until a later session count clears it, which keeps repeated reports from repeating
    // the sound.
    if (m_enterSoundPlayed)
        return;
    m_enterSoundPlayed = true;
    startPlayAudioRing(ZkConfig::alertResPath(), false);
}

// A count of 1 plays the sound unless it has already played; a larger count plays it just while
// m_enterSoundArmed is set, which this uses up. Unarmed, counts of 1, 2, 1 give one sound, since 2
// leaves the played flag set. A count of 0 clears the flag, so the next 1 sounds again.
void MeetingCallController::_playEnterSoundWhenConfInfoChange(int sessionCount)
{
    // With no stored setting the sound is on.
    if (!ZkCache::instance()->getBool(ZkCacheKey::enterSound(), true))
        return;
    if (sessionCount == 1) {
        _playEnterSoundOnce();
    } else if (m_enterSoundArmed) {
        m_enterSoundArmed = false;
        _playEnterSoundOnce();
        m_enterSoundPlayed = sessionCount > 1;
    } else {
        m_enterSoundPlayed = sessionCount > 1;
    }
}

// Repeats the call with the password straight through the SDK, not through makeCall, so the join
// defaults are not applied a second time. The mute states come from the local stream: a videoState
// of 1 sends the camera as muted, 5 as on. A content-only call uses mode 6, any other call mode 0.
void MeetingCallController::_onPasswordConfirm(const QString& password)
{
    MeetingCallContext& ctx = call();
    ctx.password = password;
    sdk()->makeCall(callsUtf8(ctx.number), callsUtf8(password), KorvSDK::ZkCallMode(ctx.contentOnly ? 6 : 0),
                    callsUtf8(ctx.displayName), callsUtf8(ctx.extraText), std::string(),
                    ctx.localStream.videoState == 1, ctx.localStream.isAudioMute);
    ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_InitiativeJoin);
    startPlayAudioRing(ZkConfig::ringResPath(), true);
}

void MeetingCallController::setScheduledStartTime(const QString& startTime)
{
    call().scheduledStartTime = startTime;
}

void MeetingCallController::enableShareJoinMeeting(bool enable)
{
    // While set, onMeetingInvited refuses incoming invitations and a password retry joins in mode
    // 6.
    call().contentOnly = enable;
}

bool MeetingCallController::isCompereWindowVisible() const
{
    // A window that was never made counts as not visible.
    CompereWindow* compere = window().compereWindow();
    return compere && compere->isVisible();
}

void MeetingCallController::setQuitWhenCallfinish(bool quit)
{
    call().quitWhenCallFinish = quit;
}

void MeetingCallController::setLinkVisible(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setLinkVisible", int(visible));
    m_linkVisible = visible;
}

void MeetingCallController::setRecordVisilbe(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setRecordVisilbe", int(visible));
    m_recordVisible = visible;
    // The toolbar takes the opposite sense: visible true becomes setRecordHidden(false). The
    // choice is kept in m_recordVisible even while there is no toolbar.
    if (ZkToolBarController* toolBar = window().toolBarController())
        toolBar->setRecordHidden(!visible);
}

void MeetingCallController::setRemoteContralCameraBtnVisible(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setRemoteContralCameraBtnVisible", int(visible));
    m_remoteCameraVisible = visible;
    if (visible)
        window().meetingSettings()->setShowButton(MeetingSettings::RemoteCamera);
    else
        window().meetingSettings()->setHiddenButton(MeetingSettings::RemoteCamera);
}

void MeetingCallController::setKeyBoardBtnVisible(bool visible)
{
    UILogImpl("UI", 2, "%s %d", "setKeyBoardBtnVisible", int(visible));
    m_keyboardVisible = visible;
    if (visible)
        window().meetingSettings()->setShowButton(MeetingSettings::Keyboard);
    else
        window().meetingSettings()->setHiddenButton(MeetingSettings::Keyboard);
}

void MeetingCallController::setMeetingTitle(const QString& title)
{
    UILogImpl("UI", 2, "%s %s", "setMeetingTitle", qUtf8Printable(title));
    call().meetingTitle = title;
    window().setWindowTitle(title);
}

void MeetingCallController::setAIVirtualBGSelfUpload(bool enable)
{
    UILogImpl("UI", 2, "%s %d", "setAIVirtualBGSelfUpload", int(enable));
    ZkAIVideoManager::instance()->setAddUploadBtnVisible(enable);
}

void MeetingCallController::setCameraIsFilp(bool flip)
{
    UILogImpl("UI", 2, "%s %d", "setCameraIsFilp", int(flip));
    m_cameraFlip = flip;
    // The preview and the cache get opposite values: with flip true the SDK receives false while
    // the cache stores true. Code reading videoMirror back has to negate it before handing it to
    // the SDK.
    sdk()->setLocalPreviewFlip(!flip);
    ZkCache::instance()->set(flip, ZkCacheKey::videoMirror());
}

// The call-centre page's reports: while it shows, the toolbar is in its
// call-centre mode; once it goes, the strip's page buttons stay locked until
// the call centre's own layout ends.

void MeetingCallController::showWebView()
{
    // False means that the call centre is not yet connected; the toolbar is in call-centre mode
    // either way.
    setupCCCUI(false);
    window().stateWidget()->setMeetingState(MeetingStateWidget::StateCallCenter);
}

void MeetingCallController::hideWebView()
{
    // Hiding the page does not leave call-centre mode: the toolbar moves to its connected form and
    // stays there until resetCCCUI.
    setupCCCUI(true);
    emit window().flagNextButton(false);
    window().notifyWidget()->setCCCLocked(true);
    sdk()->log(QStringLiteral("hidewebWebview cccCalluri") + concerns().callCentreUri());
    window().stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
}

// Locks the page buttons and returns to the meeting page as hideWebView does, but leaves the
// toolbar's mode as it is.
void MeetingCallController::destoryCallCenterView()
{
    emit window().flagNextButton(false);
    window().notifyWidget()->setCCCLocked(true);
    window().stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
}

void MeetingCallController::setupCCCUI(bool connected)
{
    window().toolBarController()->setCCCMode(true, connected);
}

// The way out of call-centre mode; acceptCall uses it so that the new call does not start with the
// old call's toolbar.
void MeetingCallController::resetCCCUI()
{
    window().toolBarController()->setCCCMode(false, false);
}
