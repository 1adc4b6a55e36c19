/*
 * Applies the conference's management records, counts and properties to the toolbars, the notice
 * strip, the local video cell and the share windows, and answers the host's requests. The two
 * large callbacks first store their record in the window's MeetingConfState and then draw from it,
 * so their order of steps matters. The microphone's force state also lives there and is changed
 * through _setMicForceState, which notifies m_micState; that object's change signal leads to
 * _showMicState. For this reason _initMicState has to run before the first management record or
 * raised hand. The sharing toolbar, floating window and waiting bubble may be absent, so each is
 * looked up and tested at the moment of use.
 */
#include "meeting/controllers/MeetingHostController.h"

#include "annotation/AnnotationHandler.h"
#include "annotation/annotationdelegate.h"
#include "annotation/whiteboard.h"
#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/ContentOnHoldReminder.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingMicState.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/TransLateAdapator.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"
#include "video/ZkContentZoomManager.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/controllers/MeetingVideoController.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"
#include "sdk/KorvSdkText.h"

#include <QTimer>

// What the host decides for this participant and what the conference counts
// say: the microphone orders, the main venue, renames, the participants/host
// button and the raised hand; the host's requests to this participant (the
// camera, and the SDK's answer to an agreed unmute); and the microphone's look
// in the meeting toolbar, the sharing toolbar and the floating window. Their
// buttons only ask for a change; the state the adaptor confirms, under the
// host's rule, redraws all three at once.

namespace {
// Survives the window: the next meeting's "allowed again" is told once.
bool s_speakerWasForbidden = false;

// Seconds given to the button that keeps the camera off, where they count down in its label.
constexpr int kCameraRequestSeconds = 10;

} // namespace

void MeetingHostController::onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info)
{
    MeetingConfState& conf = window().conf();
    MeetingNotifyWidget* notify = window().notifyWidget();
    // Safe form: the console address carries the meeting's security key, so only its masked form is logged.
    UILogImpl(
        "UI", 2,
        "(layoutLog)onConfMgmtChanged: chirmanUri:%s confMgmtUrl:%s muteSpk:%s muteMic:%s commonJson:%s "
        "disableMute:%d disableRecord:%d disableContent:%d disableWhiteboard:%d feccIsDisabled:%d "
        "disableAnnotation:%d",
        info.chairmanUri.c_str(), qUtf8Printable(MeetingConfState::masked(QUrl(korvText(info.managementUrl)))),
        info.speakerMuteState.c_str(), info.micMuteState.c_str(), info.commonJson.c_str(),
        int(info.mutingDisabled), int(info.recordingDisabled), int(info.contentSharingDisabled),
        int(info.whiteboardDisabled), int(info.farEndCameraControlDisabled), int(info.annotationDisabled));
    // Stored before anything below reads it: the chairman's address and whether the chairman is
    // someone else come from this record.
    conf.applyMgmt(info, sdk()->getCallUri(), call().scheduledMeetingId);
    if (info.farEndCameraControlDisabled) {
        concerns()._hideMoreMenu();
        window()._refreshToolBarPolicy();
    }
    // The share chooser's items follow the new permissions.
    concerns()._refreshShareSelection();
    const bool chairmanNamed = !conf.chairmanUri().isEmpty();
    concerns().setChairman(chairmanNamed, conf.chairmanIsOther());
    notify->onNotificationChanged(MeetingNotifyWidget::NotifyModeMainVenue, chairmanNamed, QString());
    // In a content-only call the strip also carries the share controls, so it has to learn which
    // of content and whiteboard the host has disabled.
    if (call().contentOnly) {
        notify->setShareStatus(false);
        notify->updateContentAndWhiteboardState(info.contentSharingDisabled, info.whiteboardDisabled);
    }
    _applyAnnotationBan(info.annotationDisabled);
    if (whiteboard* board = concerns().whiteboardWindow())
        board->setWhiteboardEnabled(!info.whiteboardDisabled);
    _applyMicOrder(info);
    showMuteSpeakerHint(korvText(info.speakerMuteState));
    _applyRename(korvText(info.commonJson));
    window()._refreshRecordButtonState();
    // Sent last, so that the stream it carries already has the mute flag and the display name that
    // the microphone order and the rename may have changed.
    emit window().sigVideoInfoChanged(call().localStream);
}

// The host's ban on annotation stops a running one at once and greys the sharing toolbar's button.
void MeetingHostController::_applyAnnotationBan(bool banned)
{
    MeetingAnnotation* annotation = concerns().annotationState();
    annotation->setDisabled(banned);
    const bool sharing = call().sharing;
    // The frame's controller is looked up when the timer fires, not now, and nothing is closed if
    // there is none by then.
    if (banned && sharing) {
        // The layer over one's own shared screen closes once the frame has taken the ban.
        QTimer::singleShot(1000, &window(), [this] {
            if (annotationdelegate* frame = ShareAnnotationAdapter::controllerOf(concerns().shareFrame()))
                frame->onAnnotationCellAction(AnnotationClose);
        });
    }
    // During one's own share with nobody else present, the annotation is left to the timer above,
    // unless the call is content-only. With two participants, 2 > 1 holds and it closes at once;
    // with one it does not.
    if (banned && annotation->annotationOn() &&
        (!sharing || concerns().participantCount() > 1 || call().contentOnly))
        window().closeAnnotationState(false);
    ShareToolbar* toolbar = concerns().shareToolbar();
    const int type = concerns().shareSource().type;
    // Shares of media files or of another source leave the annotate button as it stands, whatever
    // the ban says.
    if (toolbar && type != ShareSource::MediaFiles && type != ShareSource::OtherSource)
        toolbar->enableWithType(STBTypeAnnotate, !banned);
}

void MeetingHostController::_applyMicOrder(const KorvSDK::ZkConfMgmtInfo& info)
{
    // The rule itself is worked out in MeetingConfState from the order, the present mute and the
    // hold state; this method only carries out the effect it returns.
    const MeetingConfState::MicEffect effect = MeetingConfState::micRule(
        info.mutingDisabled, korvText(info.micMuteState), sdk()->isMicMuted(), call().onHold);
    // Applied even when the microphone itself does not change, because the order can alter what
    // the user may do while the mute stays as it was.
    _setMicForceState(effect.forceState);
    if (!effect.changesMic) {
        ShareToolbar* toolbar = concerns().shareToolbar();
        // The argument means that the microphone is open, so false draws it as muted. An open
        // microphone needs no redraw on this path.
        if (toolbar && sdk()->isMicMuted())
            toolbar->updateMicState(false);
        return;
    }
    if (effect.toSdk)
        sdk()->setMicMute(effect.muted);
    else
        sdk()->setMicMute(effect.muted, false);
    window().toolBarController()->setMicButtonStatus(effect.button);
    if (!effect.usageEvent.isEmpty())
        ZkStatisticsManager::instance()->report(ZkSTATSCAT_StaMsgCallback, effect.usageEvent);
    // Only effects marked to be remembered reach the cache, under the key for the waiting room;
    // others last no longer than the call's own state.
    if (effect.remember)
        ZkCache::instance()->set(effect.muted, ZkCacheKey::audioMuteForWaitingRoom());
    call().localStream.isAudioMute = effect.muted;
    window().refreshLocalVideoCell();
    // An effect without a text changes the microphone silently.
    if (effect.toast.isEmpty())
        return;
    if (effect.customToast) {
        // A mute and a release use the same toast with two flags swapped: muted passes true and
        // false, released passes false and true.
        const bool forced = effect.muted;
        ZkToast::instance()->showCustomToast(effect.toast, window().notifyWidget(), ZkToast::Top,
                                             QStringLiteral("#4A4A4A"), QStringLiteral("white"), forced, QString(),
                                             !forced);
    } else
        ZkToast::instance()->show(window().notifyWidget(), effect.toast);
}

void MeetingHostController::_applyRename(const QString& commonJson)
{
    // An empty name means that the record holds no rename for this user, and everything is left
    // untouched.
    const QString name = MeetingConfState::renamedTo(commonJson, sdk()->getCallUri());
    if (name.isEmpty())
        return;
    // The SDK's string takes UTF-8 bytes, so the name is converted here, while the cell, the
    // settings and the signal take the QString itself.
    call().localStream.displayName = KorvSDK::ZkString(name.toUtf8().constData());
    // The name is shown as plain text wherever it goes.
    if (VideoCell* local = window().meetingLayout()->localVideoCell())
        local->setCellName(name);
    window().meetingSettings()->updateName(name);
    emit window().sigVideoLocalNameChanged(name);
}

// Acts on the exact texts "on" and "off"; any other value leaves the notice and the flag as they
// are. Management records can repeat the same state, so the flag limits the toast: after on, off,
// off it shows once, at the first off.
void MeetingHostController::showMuteSpeakerHint(const QString& muteSpk)
{
    MeetingNotifyWidget* notify = window().notifyWidget();
    if (muteSpk == QLatin1String("on")) {
        notify->addNotify(MeetingNotifyWidget::NotifyMuteSpeaker);
        s_speakerWasForbidden = true;
    } else if (muteSpk == QLatin1String("off")) {
        notify->removeNotify(MeetingNotifyWidget::NotifyMuteSpeaker);
        if (s_speakerWasForbidden) {
            ZkToast::instance()->show(notify, MeetingWindow::tr("您已被主持人允许收听"));
            s_speakerWasForbidden = false;
        }
    }
}

// Works in two stages. Content state, annotation and the toolbar numbers are updated on each call;
// the entry tone, the waiting bubble and the pages follow only if the window is not hidden behind
// the user's own share.
void MeetingHostController::onConfMemberChanged(const KorvSDK::ZkConfInfo& info)
{
    UILogImpl("UI", 2,
              "(layoutLog)onConfMemberChanged totalEpCount:%d totalPeopleNum:%d,totalDisplayPeopleNum:%d,"
              "hasContent:%d,chairman:%s,holdcount:%d",
              info.totalEndpoints, info.totalPeople, info.peopleShown, info.contentPresent,
              info.chairman.c_str(), info.participantsOnHold);
    MeetingConfState& conf = window().conf();
    // In a content-only call, content from the conference locks the strip and hides its share
    // controls; the next record without content releases them.
    if (call().contentOnly) {
        const bool hasContent = info.contentPresent != 0;
        window().notifyWidget()->setContentShareHidden(hasContent);
        window().notifyWidget()->setLocked(hasContent);
        window().meetingLayout()->setHasContent(hasContent);
    }
    ContentOnHoldReminder& contentHold = concerns().contentHold();
    // Asked on each record, also while sharing or on hold, though the bubble is shown in neither
    // case.
    const bool remind = contentHold.onCount(info.contentOnHold, info.contentHoldFlag, m_contentBroadcastMode);
    // Has to come before the live tips and the numbers below, which read the broadcast sender, the
    // endpoint count and the hold count from conf.
    conf.applyConfInfo(info, sdk()->getCallUri(),
                       Translate::TransLateAdapator::getInstance()->getTranslation().isTranslator);
    if (call().sharing)
        handleContentLiveTips();
    else if (!call().onHold && remind)
        window().showContentOnHoldBubbleView();
    _closeAnnotationWithoutContent(info);
    ZkToolBarController* toolBar = window().toolBarController();
    ShareToolbar* shareBar = concerns().shareToolbar();
    toolBar->setHostNumber(conf.endpointCount());
    if (shareBar)
        shareBar->updateParticipantsNumber(unsigned(conf.endpointCount()), conf.isHost());
    // Waiting numbers are drawn only for the meeting's host or the owner of the room being called.
    if (sdk()->isMeetingHost() || sdk()->isMyMeetingRoom(call().remoteNumber)) {
        toolBar->setHostWaitingNumber(conf.holdCount());
        if (WaitingRoomBubbleView* bubble = concerns().waitingRoomBubble())
            bubble->setupUI(concerns().waitingRoom().shownWaitingCount(), MeetingWindow::tr("人正在等候室"));
        // The floor at zero matters because of the cast: a count of -1 would become 4294967295 as
        // a 32-bit unsigned number.
        if (shareBar)
            shareBar->updateWaitingRoomNumber(unsigned(qMax(0, conf.holdCount())));
    }
    ZkContentZoomManager::instance()->setHasContent(info.contentPresent != 0);
    concerns()._storeConfCounts(info);
    // Hidden behind the user's own screen share: the counts wait for the window's return.
    if (concerns().share().isHiddenForSharing() &&
        concerns().dualHandler()->dualModeType() != DualWindowHandler::ModeMultiContent) {
        // Each new record replaces the one before, so only the latest is kept.
        m_confInfoPending = true;
        m_hiddenConfInfo = info;
        // The flag is cleared before the timer starts, so one accepted invitation leads to one new
        // layout even if more records arrive within that second.
        if (call().invitationAccepted) {
            call().invitationAccepted = false;
            QTimer::singleShot(1000, &window(), [this] {
                // Built when the timer fires, so it starts from the layout of that moment, and
                // then overrides mode, page and cell count.
                MeetingLayoutRequest request = concerns().video().layoutParam();
                request.setLayoutMode(0);
                request.setPageIndex(-1);
                request.setMaxCells(MeetingLayoutRequest::kFirstPageCells);
                window().changeLayout(request);
            });
        }
        // Leaves out the steps for being alone, the waiting room bubble, the entry tone and the
        // page refresh.
        return;
    }
    if (info.peopleShown == 1)
        concerns().video()._onAlone();
    window()._showWaitingRoomBubbleView(info.participantsOnHold);
    concerns()._playEnterSoundWhenConfInfoChange(int(info.sessions.size()));
    concerns()._refreshPagesFromConf();
}

// Nobody shares any more: annotation over the content that went ends, unless
// the user's own screen share still carries it.
void MeetingHostController::_closeAnnotationWithoutContent(const KorvSDK::ZkConfInfo& info)
{
    MeetingAnnotation* annotation = concerns().annotationState();
    if (info.contentPresent != 0 || !annotation || !annotation->annotationOn())
        return;
    // A whiteboard share does not count as a screen share here: once the conference reports no
    // content, its annotation closes as well.
    if (call().sharing && concerns().shareSource().type != ShareSource::Whiteboard)
        return;
    annotation->handler()->resumeAnnotationInitAction();
    window().closeAnnotationState(false);
}

void MeetingHostController::onConfPropertyChanged(const KorvSDK::ZkConfProperty& property)
{
    // Both values are kept before the camera is looked at, so _reapplyConfProperty and the content
    // tips have the latest ones even if the method returns early.
    m_confProperty = property;
    m_contentBroadcastMode = property.contentBroadcastMode;
    // While the camera is closed, both camera buttons are left as they stand.
    if (sdk()->isCameraClosed())
        return;
    // Fault mended: following the ban here greyed out the button of a running
    // camera (turned on before or after the ban), and the user could not stop
    // their own camera. A running camera keeps its button: the ban is on
    // turning the camera on, never on turning it off.
    m_cameraAllowed = true;
    window().toolBarController()->setCameraEnabled(m_cameraAllowed);
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->enableWithType(STBTypeCamera, m_cameraAllowed);
}

void MeetingHostController::_reapplyConfProperty()
{
    // Sends the last stored property through the same path again, because its effect depends on
    // whether the camera is closed now, and that can change without a new property arriving.
    onConfPropertyChanged(m_confProperty);
}

// The frame round one's own shared screen says whose content the others see.
void MeetingHostController::handleContentLiveTips()
{
    ShareItemFocusWidget* frame = concerns().shareFrame();
    // The tip needs both the frame to draw on and content that is live; without either, the frame
    // stays as it is.
    if (!frame || !concerns().isContentLive())
        return;
    const MeetingConfState& conf = window().conf();
    // Reads the sender and the viewed state from conf, so the conference record has to be stored
    // there before this is called.
    const ContentOnHoldReminder::Tip tip =
        ContentOnHoldReminder::liveTip(m_contentBroadcastMode, conf.broadcastSenderUri(),
                                       conf.broadcastSenderName(), sdk()->getCallUri(), conf.contentViewed());
    if (tip.hidden)
        frame->hideContentOnHoldTips();
    else
        frame->setContentOnHoldTips(tip.name, tip.text);
}

void MeetingHostController::reloadMeetingHostBtn()
{
    // Gathers everything the decision needs into one plain value; MeetingConfState::hostButton
    // turns it into the button's state, and the rest of the method only shows the result.
    MeetingConfState::HostInputs inputs;
    inputs.conferenceNumber = call().meetingId;
    inputs.remoteNumber = call().remoteNumber;
    inputs.numberType = call().numberType;
    inputs.signOnEdition = ConfigurationManager::isYolmLogin();
    inputs.meetingHost = sdk()->isMeetingHost();
    inputs.myMeetingRoom = sdk()->isMyMeetingRoom(call().remoteNumber);
    inputs.accountTextEmpty = sdk()->signedInAccount().text8.isEmpty();
    const MeetingConfState::HostButton button = MeetingConfState::hostButton(inputs);
    ZkToolBarController* toolBar = window().toolBarController();
    ShareToolbar* toolbar = concerns().shareToolbar();
    if (button.pointToPoint) {
        // A call with a person: no participants list and no host.
        toolBar->setIsHost(false);
        toolBar->setHostEnabled(false);
        _showConsoleRole(false);
        if (toolbar)
            toolbar->enableWithType(STBTypeParticipants, false);
        return;
    }
    // The enabled state and the host role are separate answers: a plain participant can have a
    // working button that opens the list without host rights. Both go to conf, the meeting toolbar
    // and the sharing toolbar.
    window().conf().setHostButtonEnabled(button.enabled);
    toolBar->setHostEnabled(button.enabled);
    if (toolbar)
        toolbar->enableWithType(STBTypeParticipants, button.enabled);
    window().conf().setHost(button.host);
    toolBar->setIsHost(button.host);
    if (toolbar)
        toolbar->updateHostBtn(button.host);
    _showConsoleRole(button.host);
}

void MeetingHostController::_showConsoleRole(bool host)
{
    // The console may not be open; its title is then left to whoever opens it.
    if (CompereWindow* compere = window().compereWindow())
        compere->setWindowTitle(host ? MeetingWindow::tr("主持会议") : MeetingWindow::tr("参会者"));
}

void MeetingHostController::_showHostWaitingCount(int count)
{
    window().toolBarController()->setHostWaitingNumber(count);
    // Updates an existing bubble only; this method neither creates nor shows one.
    if (WaitingRoomBubbleView* bubble = concerns().waitingRoomBubble())
        bubble->setupUI(count, MeetingWindow::tr("人正在等候室"));
}

void MeetingHostController::onCochairResult(bool isCochair)
{
    window().toolBarController()->setIsHost(isCochair);
    if (isCochair) {
        // A co-host gets the button directly, without asking the rule in reloadMeetingHostBtn.
        window().toolBarController()->setHostEnabled(true);
        _showHostWaitingCount(window().conf().holdCount());
    } else {
        // Losing the role clears the number first, then lets the general rule decide whether the
        // button stays enabled, and takes the waiting room bubble away.
        _showHostWaitingCount(0);
        reloadMeetingHostBtn();
        window()._hideWaitingRoomBubbleView();
    }
    // Set after the reload above, which can write the host flag too, so in conf the co-host result
    // has the last word.
    window().conf().setHost(isCochair);
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->updateHostBtn(isCochair);
    _showConsoleRole(isCochair);
    window()._reloadIMHost();
}

void MeetingHostController::onHostByPWResult(bool isHost)
{
    window().conf().setHost(isHost);
    window().toolBarController()->setIsHost(isHost);
    _showConsoleRole(isHost);
    if (isHost)
        _showHostWaitingCount(window().conf().holdCount());
    // Outside a point-to-point call this writes the host flag in conf and the meeting toolbar
    // again, by the general rule, after the values set above.
    reloadMeetingHostBtn();
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->updateHostBtn(isHost);
    window()._reloadIMHost();
}

// The result code is not used: the button is worked out again from the current state whether the
// request succeeded or not.
void MeetingHostController::onGetMeetingControlConfigResult(int)
{
    reloadMeetingHostBtn();
}

void MeetingHostController::onConfHandupCancelled()
{
    // Only a muted or waiting participant goes back to the muted state with the button for raising
    // a hand. Someone already allowed to speak, or not under a force rule, keeps their state.
    const MeetingConfState::MicForceState state = window().conf().forceState();
    if (state != MeetingConfState::MicForceMuted && state != MeetingConfState::MicHandRaised)
        return;
    _setMicForceState(MeetingConfState::MicForceMuted);
    window().toolBarController()->setMicButtonStatus(ZkMicButtonHandUp);
}

// One click moves the force state a step: muted to hand raised, hand raised back to muted, allowed
// back to muted. It returns false for MicFree, where nothing is sent or redrawn and the click is
// an ordinary microphone click for the caller to handle.
bool MeetingHostController::_handOperation(ShareToolbar* shareToolbar)
{
    ZkToolBarController* toolBar = window().toolBarController();
    switch (window().conf().forceState()) {
    case MeetingConfState::MicForceMuted:
        // The state moves on at once, without waiting for the host's answer; the next management
        // record sets it again through _applyMicOrder.
        sdk()->sendSpeakingRequest();
        _setMicForceState(MeetingConfState::MicHandRaised);
        toolBar->setMicButtonStatus(ZkMicButtonHandDown);
        if (shareToolbar)
            shareToolbar->forceMute(MicForcePending);
        ZkToast::instance()->showCustomToast(MeetingWindow::tr("发言请求已发送，请等待主持人同意"),
                                             window().notifyWidget(), ZkToast::Top, QStringLiteral("#4A4A4A"),
                                             QStringLiteral("white"), true);
        break;
    case MeetingConfState::MicHandRaised:
        sdk()->cancelSpeakingRequest();
        _setMicForceState(MeetingConfState::MicForceMuted);
        toolBar->setMicButtonStatus(ZkMicButtonHandUp);
        if (shareToolbar)
            shareToolbar->forceMute(MicForceMayAsk);
        break;
    // Ending one's speech gives the permission up, so speaking again takes a new request.
    case MeetingConfState::MicAllowed:
        sdk()->sendSpeakingEnd();
        _setMicForceState(MeetingConfState::MicForceMuted);
        toolBar->setMicButtonStatus(ZkMicButtonHandUp);
        if (shareToolbar)
            shareToolbar->forceMute(MicForceMayAsk);
        break;
    case MeetingConfState::MicFree:
        return false;
    }
    emit window().sigVideoInfoChanged(call().localStream);
    return true;
}

// The cases are tried in a fixed order and the first match ends the method: no capability, a
// notice text, flag1 to close the camera, flag2 to open it without asking, and last a question to
// the user.
void MeetingHostController::meetingControlVideoMuteAction(
    const KorvSDK::ZkMeetingControlMuteChangeParam& param)
{
    if (!ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityMeetingControlVideo)) {
        UILogImpl("UI", 2, "%s dose not have meeting control video mute ability!",
                  "meetingControlVideoMuteAction");
        return;
    }
    // A request with texts is only a notice: one text is shown, the flags are not read and no
    // reply is sent.
    if (param.texts.count > 0) {
        const QString language = ZkApplicationObserver::instance()->currentLanguage();
        // With two texts and en_US the index is 2, and qMin(2, 1) picks entry 1; zh_CN takes entry
        // 0.
        const int index = language == QLatin1String("zh_CN") ? 0 : language == QLatin1String("en_US") ? 2 : 1;
        // Fault mended: a list shorter than three read past its end; the last entry stands in.
        const QString notice = QString::fromUtf8(param.texts[qMin(index, param.texts.count - 1)].c_str());
        ZkToast::instance()->showCustomToast(notice, window().notifyWidget(), ZkToast::Top,
                                             QStringLiteral("#4A4A4A"), QStringLiteral("white"), true);
        return;
    }
    if (param.flag1) {
        ZkToast::instance()->showCustomToast(MeetingWindow::tr("主持人已强制关闭您的摄像头"),
                                             window().notifyWidget(), ZkToast::Top, QStringLiteral("#4A4A4A"),
                                             QStringLiteral("white"), true, QString(), true);
        sdk()->stopCamera(1);
        sdk()->setVideoMute(true);
        call().localStream.videoState = 1;
        window().refreshLocalVideoCell();
        // The two calls take opposite senses: true here means that the camera is off, while the
        // share windows are told whether it is on.
        window().updateCameraBtnState(true);
        _showCameraOnShareWindows(false);
        return;
    }
    if (param.flag2) {
        // The host gets the agreement in either case, even if the camera is already running and
        // _cameraOnForHost has nothing to do.
        sdk()->replyMeetingControlMuteAction(true, "");
        _cameraOnForHost();
        return;
    }
    // While a question is still open, a further request gets neither a second dialog nor a reply
    // of its own.
    if (m_cameraRequestDialog)
        return;
    // Fault mended: run in a loop of its own, the request held this slot on the
    // stack while a meeting ended meanwhile deleted the window under it. It is
    // shown application-modal and answered from its own buttons.
    auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr);
    // Kept as a member so that the test above sees it, and so that the end of the call can take
    // the dialog away.
    m_cameraRequestDialog = dialog;
    dialog->setObjectName(QStringLiteral("CameraRequestDialog"));
    // Its title area is hidden, close button and all: only its two buttons (or
    // the countdown) end it, so the host always gets an answer.
    dialog->hideCloseButton();
    const bool english = ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US");
    dialog->setFixedHeight(english ? 178 : 138);
    dialog->setMessage(MeetingWindow::tr("主持人请求开启您的摄像头，是否马上开启?"));
    dialog->addButton(MeetingWindow::tr("保持关闭") + QStringLiteral("(%1s)"), ZkDialogButton::White,
                      kCameraRequestSeconds, 111);
    dialog->addButton(MeetingWindow::tr("同意开启"), ZkDialogButton::Blue);
    connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
        // Sign 1 is the button added second, the agreement. Any other sign is answered as a
        // refusal, so an unexpected value never opens the camera.
        if (sign == 1) {
            sdk()->replyMeetingControlMuteAction(true, "");
            _cameraOnForHost();
        } else {
            sdk()->replyMeetingControlMuteAction(false, "reject.unmute.video");
        }
        // The dialog is still emitting this signal, so it must not be deleted on the spot;
        // deleteLater waits for the event loop. The pointer is then cleared so that the next
        // request can ask again.
        if (m_cameraRequestDialog)
            m_cameraRequestDialog->deleteLater();
        m_cameraRequestDialog = nullptr;
    });
    // Set before the dialog is shown, because Qt does not apply a change of modality to a window
    // that is already visible.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->showCenter(&window(), false);
}

void MeetingHostController::_cameraOnForHost()
{
    // A camera that is already running is left alone, so a repeated order does not start it twice.
    if (!sdk()->isCameraClosed())
        return;
    sdk()->startCamera(false, 1);
    sdk()->setVideoMute(false);
    call().localStream.videoState = 5;
    window().refreshLocalVideoCell();
    window().updateCameraBtnState(false);
    _showCameraOnShareWindows(true);
}

// The floating window is given no value and has to find the state itself, so callers change the
// SDK and the local stream first and call this last.
void MeetingHostController::_showCameraOnShareWindows(bool on)
{
    if (ShareScreen_SuspendedWindow* floating = concerns().floatingShareWindow())
        floating->updateVideoState();
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->updateCameraState(on);
}

void MeetingHostController::onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result)
{
    // A result code other than 0 leaves the microphone and its buttons as they were.
    if (result.resultCode != 0)
        return;
    // An open microphone is not set again, but the sharing toolbar below is drawn as open in both
    // cases.
    if (sdk()->isMicMuted()) {
        sdk()->setMicMute(false);
        window().toolBarController()->setMicButtonStatus(ZkMicButtonUnmuted);
    }
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->updateMicState(true);
}

ZkDialog* MeetingHostController::cameraRequestDialog() const
{
    // Null while no camera request is waiting for an answer.
    return m_cameraRequestDialog;
}

void MeetingHostController::_dropCameraRequestDialog()
{
    if (!m_cameraRequestDialog)
        return;
    // Hidden at once, because deleteLater takes effect only when control returns to the event
    // loop. No reply goes to the host on this path.
    m_cameraRequestDialog->hide();
    m_cameraRequestDialog->deleteLater();
    m_cameraRequestDialog = nullptr;
}

void MeetingHostController::_initMicState()
{
    // Works on the window's own conf, so it sees the same force state that _setMicForceState
    // writes. That method uses m_micState without a null check.
    m_micState = new MeetingMicState(sdk(), &window().conf(), &window());
    connect(m_micState, &MeetingMicState::sigChanged, this, &MeetingHostController::_showMicState);
}

void MeetingHostController::_setMicForceState(MeetingConfState::MicForceState state)
{
    MeetingConfState& conf = window().conf();
    // An unchanged state ends here, so management records that repeat the same order cause no
    // redraw through this path.
    if (state == conf.forceState())
        return;
    // Stored before the notice goes out, because _showMicState reads the force state back from
    // conf.
    conf.setForceState(state);
    m_micState->forceStateChanged();
}

void MeetingHostController::_showMicState()
{
    window().toolBarController()->setMicButtonStatus(m_micState->toolBarStatus());
    // Updated before the floating window is served, since it receives this same stream below.
    call().localStream.isAudioMute = m_micState->isMuted();
    _syncShareToolbarMic();
    if (ShareScreen_SuspendedWindow* floating = concerns().floatingShareWindow()) {
        // The floating window gets its force state, hand flag and stream first; updateMicState
        // comes last so that it draws with all three in place.
        floating->micForceState = int(window().conf().forceState());
        floating->setNeedHandup(m_micState->needsHandRaise());
        floating->localStreamChanged(call().localStream);
        floating->updateMicState();
    }
}

void MeetingHostController::_syncShareToolbarMic()
{
    ShareToolbar* toolbar = concerns().shareToolbar();
    if (!toolbar)
        return;
    // The sharing toolbar shows either the hand or the plain microphone. updateMicState expects
    // whether the microphone is open, hence the negation.
    if (m_micState->offersHand())
        toolbar->forceMute(m_micState->handState());
    else
        toolbar->updateMicState(!m_micState->isMuted());
}
