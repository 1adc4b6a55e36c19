/*
 * Applies conference records and host decisions to the window: m_conf keeps the interpreted state,
 * and toolbars, notices, bubbles and the console title are refreshed from it. The management
 * record drives the microphone order, the speaker notice, renames and feature switches, while the
 * conference information brings the counts. The microphone's force state joins two paths: the
 * host's order sets it, and the raised-hand methods move it on from there. Results about the host
 * role end in _announceHostRole. Records go into m_conf before the code that reads them back.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkFECCDialog.h"
#include "meeting/features/ZkMeetingBubbleView.h"

#include "annotation/whiteboard.h"
#include "meeting/MeetingAnnotation.h"

#include "meeting/MeetingLayout.h"
#include "meeting/ZkToolBarController.h"
#include "video/ZkContentZoomManager.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkStatisticsManager.h"
#include "chat/IMManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareToolbar.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "web/CompereWindow.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"

// What the host decides for this participant and what the conference counts
// say: the microphone orders, the main venue, renames, the participants/host
// button and the raised hand.

namespace {
// Survives the window: the next meeting's "allowed again" is told once.
bool s_speakerWasForbidden = false;

QString confMgmtText(const KorvSDK::ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}
} // namespace

void MeetingWindow::onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info)
{
    // This has to come first: the console address, the chairman and the refreshes further down
    // depend on what m_conf holds after this call.
    m_conf.applyMgmt(info, m_sdk->getCallUri(), m_call.scheduledMeetingId);
    // The console address carries keys: it is logged masked.
    UILogImpl("UI", 2,
              "(layoutLog)onConfMgmtChanged: chirmanUri:%s confMgmtUrl:%s muteSpk:%s muteMic:%s commonJson:%s "
              "disableMute:%d disableRecord:%d disableContent:%d disableWhiteboard:%d feccIsDisabled:%d "
              "disableAnnotation:%d",
              info.chairmanUri.c_str(), qUtf8Printable(MeetingConfState::masked(m_conf.consoleUrl())),
              info.speakerMuteState.c_str(), info.micMuteState.c_str(), info.commonJson.c_str(),
              int(info.mutingDisabled), int(info.recordingDisabled), int(info.contentSharingDisabled),
              int(info.whiteboardDisabled), int(info.farEndCameraControlDisabled), int(info.annotationDisabled));
    if (info.farEndCameraControlDisabled) {
        _hideMoreMenu();
        _refreshToolBarPolicy();
        // The host took camera control away: a camera still turning is stopped as the dialog closes.
        if (m_feccDialog && m_feccDialog->isVisible())
            _closeRemoteCamera();
    }
    // The record says "disabled" but the whiteboard takes "enabled", hence the negation. The
    // annotation call below takes the flag as it is.
    if (m_whiteboard)
        m_whiteboard->setWhiteboardEnabled(!info.whiteboardDisabled);
    m_annotation->setDisabled(info.annotationDisabled);
    m_chairmanNamed = !m_conf.chairmanUri().isEmpty();
    m_chairmanOther = m_conf.chairmanIsOther();
    m_notifyWidget->onNotificationChanged(5, m_chairmanNamed, QString());
    if (m_call.contentOnly) {
        m_notifyWidget->setShareStatus(false);
        m_notifyWidget->updateContentAndWhiteboardState(info.contentSharingDisabled, info.whiteboardDisabled);
    }
    _applyMicOrder(info);
    showMuteSpeakerHint(confMgmtText(info.speakerMuteState));
    _applyRename(confMgmtText(info.commonJson));
    _refreshRecordButtonState();
    _refreshShareSelection();
    // Sent last, so listeners receive a local stream that already carries the new mute state and
    // name.
    emit sigVideoInfoChanged(m_call.localStream);
}

// micRule works out the whole effect from the host's order, the present mute and the hold state;
// this method only carries that effect out. A change to the rule therefore belongs there, and a
// change to what gets updated belongs here.
void MeetingWindow::_applyMicOrder(const KorvSDK::ZkConfMgmtInfo& info)
{
    const MeetingConfState::MicEffect effect =
        MeetingConfState::micRule(info.mutingDisabled, confMgmtText(info.micMuteState), m_sdk->isMicMuted(), m_call.onHold);
    // Set ahead of the early return, because an order can change what the microphone button means
    // without changing the mute itself. _handOperation relies on this state being current.
    _setMicForceState(effect.forceState);
    if (!effect.changesMic)
        return;
    if (effect.toSdk)
        m_sdk->setMicMute(effect.muted);
    else
        m_sdk->setMicMute(effect.muted, false);
    m_toolBarController->setMicButtonStatus(effect.button);
    UILogImpl("UI", 2, "%s forceState:%d micStatus:%d", "_applyMicOrder", int(effect.forceState), int(effect.button));
    if (!effect.usageEvent.isEmpty())
        ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, effect.usageEvent);
    if (effect.remember)
        ZkCache::instance()->set(effect.muted, ZkCacheKey::audioMuteForWaitingRoom());
    // The stream record is brought in line before the local cell is refreshed, and
    // onConfMgmtChanged later sends the same record out with its signal.
    m_call.localStream.isAudioMute = effect.muted;
    refreshLocalVideoCell();
    if (effect.toast.isEmpty())
        return;
    if (effect.customToast)
        ZkToast::instance()->showCustomToast(effect.toast, m_notifyWidget, ZkToast::Top, QStringLiteral("#4A4A4A"),
                                             QStringLiteral("white"), true);
    else
        ZkToast::instance()->show(m_notifyWidget, effect.toast);
}

void MeetingWindow::_applyRename(const QString& commonJson)
{
    // An empty result means there is no new name to apply, so a record without a rename leaves the
    // cell, the settings and the stream record untouched.
    const QString name = MeetingConfState::renamedTo(commonJson, m_sdk->getCallUri());
    if (name.isEmpty())
        return;
    m_call.localStream.displayName = KorvSDK::ZkString(name.toUtf8().constData());
    // The name is shown as plain text wherever it goes.
    if (VideoCell* local = m_layout->localVideoCell())
        local->setCellName(name);
    m_meetingSettings->updateName(name);
    emit sigVideoLocalNameChanged(name);
}

// Values other than "on" and "off" leave both the notice and the remembered flag alone. For the
// sequence on, on, off, off the toast appears once: the first "off" shows it and clears the flag,
// and the second finds the flag already false.
void MeetingWindow::showMuteSpeakerHint(const QString& muteSpk)
{
    if (muteSpk == QLatin1String("on")) {
        m_notifyWidget->addNotify(MeetingNotifyWidget::NotifyMuteSpeaker);
        s_speakerWasForbidden = true;
    } else if (muteSpk == QLatin1String("off")) {
        m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyMuteSpeaker);
        if (s_speakerWasForbidden) {
            ZkToast::instance()->show(m_notifyWidget, tr("您已被主持人允许收听"));
            s_speakerWasForbidden = false;
        }
    }
}

void MeetingWindow::onConfMemberChanged(const KorvSDK::ZkConfInfo& info)
{
    UILogImpl("UI", 2,
              "(layoutLog)onConfMemberChanged totalEpCount:%d totalPeopleNum:%d,totalDisplayPeopleNum:%d,"
              "hasContent:%d,chairman:%s,holdcount:%d",
              info.totalEndpoints, info.totalPeople, info.peopleShown, info.contentPresent, info.chairman.c_str(),
              info.participantsOnHold);
    // The reminder is judged with the broadcast mode last stored by onConfPropertyChanged, not
    // with one from this record.
    const bool remind = m_contentHold.onCount(info.contentOnHold, info.contentHoldFlag, m_contentBroadcastMode);
    m_conf.applyConfInfo(info, m_sdk->getCallUri(), false);
    // While this participant shares, the tips on the share frame take the place of the reminder
    // bubble. During hold the bubble is not raised either.
    if (m_call.sharing)
        handleContentLiveTips();
    else if (!m_call.onHold && remind)
        showContentOnHoldBubbleView();
    // Nothing waits any more: the reminder goes.
    if (m_contentHold.count() == 0 && m_contentHoldBubble)
        m_contentHoldBubble->hide();
    m_toolBarController->setHostNumber(m_conf.endpointCount());
    // The waiting count goes to the toolbar just for the meeting's host or the owner of the room.
    // It is read from m_conf, so applyConfInfo must have run before.
    if (m_sdk->isMeetingHost() || m_sdk->isMyMeetingRoom(m_call.remoteNumber))
        m_toolBarController->setHostWaitingNumber(m_conf.holdCount());
    _showWaitingRoomBubbleView(info.participantsOnHold);
    // The field is a number, and any nonzero value counts as content being present.
    ZkContentZoomManager::instance()->setHasContent(info.contentPresent != 0);
    _storeConfCounts(info);
}

void MeetingWindow::onConfPropertyChanged(const KorvSDK::ZkConfProperty& property)
{
    // Stored before the early return, so a closed camera does not keep the content reminder and
    // the live tips on an outdated mode.
    m_contentBroadcastMode = property.contentBroadcastMode;
    // A closed camera keeps its button usable: the host forbids turning it on, not off.
    if (m_sdk->isCameraClosed())
        return;
    const bool allowed = !property.cameraForbidden;
    m_toolBarController->setCameraEnabled(allowed);
    if (m_shareToolbar)
        m_shareToolbar->enableWithType(STBTypeCamera, allowed);
}

// The frame round one's own shared screen says whose content the others see.
void MeetingWindow::handleContentLiveTips()
{
    // There is nothing to label unless the frame exists and content is live, so callers may come
    // here at any stage of sharing.
    if (!m_shareFrame || !m_contentLive)
        return;
    const ContentOnHoldReminder::Tip tip = ContentOnHoldReminder::liveTip(
        m_contentBroadcastMode, m_conf.broadcastSenderUri(), m_conf.broadcastSenderName(), m_sdk->getCallUri(),
        m_conf.contentViewed());
    if (tip.hidden)
        m_shareFrame->hideContentOnHoldTips();
    else
        m_shareFrame->setContentOnHoldTips(tip.name, tip.text);
}

// The roster is not used by the window: counts come with the conference information.
void MeetingWindow::onRosterChanged(const KorvSDK::ZkRosterInfo&)
{
}

// Collects the facts about the meeting and the account, and lets hostButton derive two answers
// from them: whether the participants button works and whether this participant is host. The first
// goes to m_conf and both toolbars. The second goes through _setHostRole, so calling this method
// can replace a role announced earlier.
void MeetingWindow::reloadMeetingHostBtn()
{
    MeetingConfState::HostInputs inputs;
    inputs.conferenceNumber = m_call.meetingId;
    inputs.remoteNumber = m_call.remoteNumber;
    inputs.numberType = m_call.numberType;
    inputs.signOnEdition = ConfigurationManager::isYolmLogin();
    inputs.meetingHost = m_sdk->isMeetingHost();
    inputs.myMeetingRoom = m_sdk->isMyMeetingRoom(m_call.remoteNumber);
    inputs.accountTextEmpty = m_sdk->signedInAccount().text8.isEmpty();
    const MeetingConfState::HostButton button = MeetingConfState::hostButton(inputs);
    m_conf.setHostButtonEnabled(button.enabled);
    m_toolBarController->setHostEnabled(button.enabled);
    if (m_shareToolbar)
        m_shareToolbar->enableWithType(STBTypeParticipants, button.enabled);
    _setHostRole(button.host);
}

// The host role shows on both toolbars, in the console's title and in the chat.
void MeetingWindow::_setHostRole(bool host)
{
    // _announceHostRole does not touch the main toolbar's host flag, which is why onCochairResult,
    // which calls it directly, sets that flag itself.
    m_toolBarController->setIsHost(host);
    _announceHostRole(host);
}

void MeetingWindow::_announceHostRole(bool host)
{
    m_conf.setHost(host);
    if (m_shareToolbar)
        m_shareToolbar->updateHostBtn(host);
    // The title is changed on an existing console only; setCompereWindow does not set it when a
    // console is adopted later.
    if (m_compereWindow)
        m_compereWindow->setWindowTitle(host ? tr("主持会议") : tr("参会者"));
    _reloadIMHost();
}

// Keeps the number on the toolbar and the one in the waiting bubble equal. The bubble is updated
// if it exists, but is not created here.
void MeetingWindow::_showHostWaitingCount(int count)
{
    m_toolBarController->setHostWaitingNumber(count);
    if (m_waitingBubble)
        m_waitingBubble->setupUI(count, tr("人正在等候室"));
}

// A grant enables the host button at once and shows the current waiting count. A withdrawal sets
// the count to zero, lets the general rule decide the button again and hides the waiting bubble.
void MeetingWindow::onCochairResult(bool isCochair)
{
    m_toolBarController->setIsHost(isCochair);
    if (isCochair) {
        m_toolBarController->setHostEnabled(true);
        _showHostWaitingCount(m_conf.holdCount());
    } else {
        _showHostWaitingCount(0);
        reloadMeetingHostBtn();
        _hideWaitingRoomBubbleView();
    }
    // Has to stay after reloadMeetingHostBtn, which announces a role of its own. Coming last,
    // isCochair has the final word in m_conf, on the share toolbar and in the console title.
    _announceHostRole(isCochair);
}

void MeetingWindow::onHostByPWResult(bool isHost)
{
    _setHostRole(isHost);
    if (isHost)
        _showHostWaitingCount(m_conf.holdCount());
    reloadMeetingHostBtn();
    // The reload just above has set this button by its own rule, so the password result is put
    // back on it here.
    if (m_shareToolbar)
        m_shareToolbar->updateHostBtn(isHost);
}

// The result code is ignored: the button is worked out again whether the request succeeded or not.
void MeetingWindow::onGetMeetingControlConfigResult(int)
{
    reloadMeetingHostBtn();
}

void MeetingWindow::onConfHandupCancelled()
{
    const MeetingConfState::MicForceState state = m_conf.forceState();
    // A cancellation matters just while the participant is muted by the host or waiting with a
    // raised hand. One that arrives after permission was given must not take the microphone away
    // again.
    if (state != MeetingConfState::MicForceMuted && state != MeetingConfState::MicHandRaised)
        return;
    _setMicForceState(MeetingConfState::MicForceMuted);
    m_toolBarController->setMicButtonStatus(ZkMicButtonHandUp);
}

// Runs the action that fits the present force state and returns true if there was one. From
// MicForceMuted a press asks to speak and gives MicHandRaised; a second press withdraws the
// request and gives MicForceMuted again. False means the microphone is free, and nothing was sent
// or changed.
bool MeetingWindow::_handOperation()
{
    switch (m_conf.forceState()) {
    case MeetingConfState::MicForceMuted:
        m_sdk->sendSpeakingRequest();
        _setMicForceState(MeetingConfState::MicHandRaised);
        m_toolBarController->setMicButtonStatus(ZkMicButtonHandDown);
        ZkToast::instance()->showCustomToast(tr("发言请求已发送，请等待主持人同意"), m_notifyWidget, ZkToast::Top,
                                             QStringLiteral("#4A4A4A"), QStringLiteral("white"), true);
        break;
    case MeetingConfState::MicHandRaised:
        m_sdk->cancelSpeakingRequest();
        _setMicForceState(MeetingConfState::MicForceMuted);
        m_toolBarController->setMicButtonStatus(ZkMicButtonHandUp);
        break;
    // Ending one's speech leads back to MicForceMuted, not to MicFree, so speaking again takes a
    // new request.
    case MeetingConfState::MicAllowed:
        m_sdk->sendSpeakingEnd();
        _setMicForceState(MeetingConfState::MicForceMuted);
        m_toolBarController->setMicButtonStatus(ZkMicButtonHandUp);
        break;
    case MeetingConfState::MicFree:
        return false;
    }
    // Logged after the switch, so the values are the new state and button, not those the press
    // started from.
    UILogImpl("UI", 2, "%s forceState:%d micStatus:%d", "_handOperation", int(m_conf.forceState()),
              int(m_toolBarController->micButtonStatus()));
    emit sigVideoInfoChanged(m_call.localStream);
    return true;
}
