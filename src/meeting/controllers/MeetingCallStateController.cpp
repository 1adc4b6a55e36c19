/*
 * Drives one meeting window through the states the SDK reports for its call. onConfStateChanged
 * stores each report in the shared call context and hands it to the connecting, connected or
 * disconnected step. Connecting resets what the last call left, fills the context, and decides
 * between a meeting and a point-to-point call; the title methods and the room information handler
 * rely on that choice. Disconnecting records the end reason first, and the reason then selects the
 * page, the tip or alert, and the delay before the window's finishing slot runs.
 */
#include "meeting/controllers/MeetingCallStateController.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/QtJson.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkPeerText.h"
#include "meeting/MeetingConfState.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/SubtitleBar.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingCallContext.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/GroupHandler.h"
#include "meeting/features/TransLateAdapator.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "meeting/DualWindowHandler.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "video/VideoCell.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "sdk/KorvSdkText.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantMap>

namespace {
// The callState values that onConfStateChanged acts on; a report with another value is stored and
// logged but starts no step.
constexpr int kCallConnected = 0;
constexpr int kCallDisconnected = 1;
constexpr int kCallConnecting = 2;
const QString kStateEndReason = QStringLiteral("STATE:200");

// Whole seconds since the epoch, the unit of the resume time written at connect and again at
// disconnect; both must use the same one.
uint statesNow()
{
    return uint(QDateTime::currentSecsSinceEpoch());
}

// Base64 of `raw`, read as UTF-8 up to the first zero byte (the meeting's name and password).
QString titleDecodedName(const QByteArray& raw)
{
    // The decoded bytes may end in a zero, which fromUtf8 on a QByteArray could carry into the
    // text. "Um9vbQA=" decodes to "Room" and a zero byte, and is cut to "Room". An empty input
    // gives an empty string.
    QByteArray decoded = QByteArray::fromBase64(raw);
    const int zero = decoded.indexOf('\0');
    if (zero >= 0)
        decoded.truncate(zero);
    return QString::fromUtf8(decoded);
}
} // namespace

MeetingCallStateController::MeetingCallStateController(MeetingWindow& window)
    : MeetingController(window), m_alerts(window)
{
}

// Takes every call report. The shared parts, such as the stored report and the floating window,
// are brought up to date before the switch, so the three steps below and whatever they call can
// count on them.
void MeetingCallStateController::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    // arg() fills the lowest-numbered markers still left, so the values must stay in marker order;
    // adding a field in the middle means renumbering the ones after it.
    sdk()->log(QStringLiteral("onConfStateChanged displayName: %1, disconnectReason:%2, errorDesc:%3, "
                              "callnewtype:%4, sdkError:%5, displayConfNo:%6, commonStr:%7, _numberType:%8, "
                              "callstate:%9 invalidpwd:%10")
                   .arg(korvText(info.displayName), korvText(info.disconnectReason),
                        korvText(info.errorDescription))
                   .arg(info.newCallType)
                   .arg(info.errorCode)
                   .arg(int(info.showConferenceNumber))
                   .arg(korvText(info.commonString), korvText(info.numberType))
                   .arg(info.callState)
                   .arg(int(info.invalidPassword)));
    call().lastState = info;
    // Kept for refreshMeetingTitle, which also runs later, when the room information arrives and
    // no report is at hand.
    m_commonStr = korvText(info.commonString);
    // The floating window drops frames outside a call and shows its
    // waiting-room panel in place of the tile while the user is held.
    if (ShareScreen_SuspendedWindow* floating = concerns().floatingShareWindow()) {
        floating->setInCall(info.callState == kCallConnected);
        // Fault mended: a report without a hold state reads "not held"; the
        // floating window then showed a held user as admitted while the
        // window kept the hold. Such a report leaves the hold as it was.
        floating->setinWaitingRoom(info.hasHoldState ? info.inWaitingRoom : call().onHold);
    }
    // The listener's interpretation choice carries this call's meeting id and number.
    Translate::TransLateAdapator::getInstance()->setCallState(info);
    switch (info.callState) {
    case kCallConnecting:
        _onConnecting(info);
        break;
    case kCallConnected:
        _onConnected(info);
        break;
    case kCallDisconnected:
        _onDisconnected(info);
        break;
    default:
        break;
    }
}

// A refused password only brings the state page forward and leaves its content as it is. In the
// other case the page changes to the outgoing state and the avatar on the local tile is hidden, if
// there is a local tile.
void MeetingCallStateController::_onConnecting(const KorvSDK::ZkCallStateInfo& info)
{
    MeetingStateWidget* stateWidget = window().stateWidget();
    if (info.invalidPassword) {
        stateWidget->raise();
    } else {
        stateWidget->setMeetingState(MeetingStateWidget::StateOutgoing);
        if (VideoCell* local = window().meetingLayout()->localVideoCell())
            local->setAvatarVisible(false);
    }
    // Clears the number to resume until the call is up: _onConnected writes it back once it has a
    // remote number, so an attempt that fails before then leaves none behind.
    ZkCache::instance()->set(QString(), ZkCacheKey::meetingResumeNum());
}

// Order matters here. The stored meeting id is compared twice before it is overwritten, the hold
// state is applied before the steps that test onHold, and the number type is settled before the
// branch that tells a meeting from a point-to-point call.
void MeetingCallStateController::_onConnected(const KorvSDK::ZkCallStateInfo& info)
{
    MeetingWindow& win = window();
    MeetingCallContext& ctx = call();
    MeetingNotifyWidget* notifyWidget = win.notifyWidget();
    const QString remote = korvText(info.remoteNumber);
    const QString meetingId = korvText(info.text9);
    ctx.number = remote;
    concerns()._resetShareReminder();
    win.refreshOutGoingVideoView(false);
    // A value of zero or less leaves the page size as it was.
    const int cells = sdk()->getDeviceConfig().value;
    if (cells > 0)
        concerns().setCellsPerPage(cells);
    // Type 1 is tested again further down, where it keeps the state page from changing to the
    // in-meeting state.
    if (info.newCallType == 1) {
        concerns().setCccLocked(true);
        notifyWidget->setCCCLocked(true);
    }
    // Runs half a second later and reads hold, window and caption state at that time, not as they
    // were when the report came in. The controller is the timer's context, so the callback is
    // dropped if the controller is destroyed first.
    QTimer::singleShot(500, this, [this] {
        MeetingWindow& win = window();
        MeetingNotifyWidget* notifyWidget = win.notifyWidget();
        SubtitleBar* subtitleBar = concerns().subtitleBar();
        if (!concerns().caption().content.isEmpty())
            concerns()._startCaption();
        else if (subtitleBar && subtitleBar->isVisible())
            subtitleBar->hide();
        // A held user gets no notification strip. For the others the strip is activated if the
        // window is hidden or minimised, and simply shown if not.
        if (call().onHold) {
            notifyWidget->close();
        } else if (!win.isVisible() || win.isMinimized()) {
            notifyWidget->activeWidget();
        } else {
            notifyWidget->show();
        }
        UILogImpl("UI", 2, "%s, notify widget is visible: %d", "onConfStateChanged",
                  int(notifyWidget->isVisible()));
        // Shown once in this controller's life. The flag is set only when the notice is really
        // shown, so a call that starts on hold does not use it up.
        if (ConfigurationManager::isYolmLogin() && !call().onHold && !m_signOnNoticeShown) {
            m_signOnNoticeShown = true;
            ZkToast::instance()->showCustomToast(
                MeetingWindow::tr("严禁用岚影通系统召开涉及国家秘密及相关敏感内容的会议"), notifyWidget,
                ZkToast::Top, QStringLiteral("#4A4A4A"), QStringLiteral("white"));
        }
    });
    sdk()->getSensitiveWords();
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
    // Must come before ctx.meetingId takes the new id below; after that the two ids would be equal
    // and nothing of the earlier meeting would be cleared.
    InMeetingASwitchMeetingB(ctx.meetingId, meetingId);

    concerns().setLayoutPage(1);
    ui()->bottom_bar_holder->show();
    // Fault mended: the end of the previous call in this window (a link's
    // meeting, a call placed again from an alert) hid the toolbar, and the new
    // call ran without one: no way to mute, stop the camera or hang up there.
    ui()->bottom_bar->show();
    win.toolBarController()->toolBar()->reloadAutoHidden();
    concerns().resetDuration();
    concerns().meetingTimer()->start();
    concerns().annotationTimer()->start();

    // The service's name for the call (a room's name) replaces the name it was dialled with.
    if (!korvText(info.displayName).isEmpty())
        ctx.displayName = korvText(info.displayName);
    ctx.numberType = korvText(info.numberType);
    ctx.remoteNumber = remote;
    // Unlike the switch above, this also applies when no id was stored yet, as on the first call
    // with an id.
    if (ctx.meetingId != meetingId)
        win._onSettingClose();
    ctx.meetingId = meetingId;
    ctx.mpvcToken = korvText(info.text12);
    sdk()->getMeetingControlConfig(ctx.remoteNumber, ctx.scheduledMeetingId);
    // A report without a hold state skips this block, so ctx.onHold keeps its earlier value for
    // the tests that follow.
    if (info.hasHoldState) {
        if (info.inWaitingRoom)
            emit win.sigUnlockCell(0);
        win._handleOnholdState(info.inWaitingRoom, korvText(info.onHoldText));
    }
    win.initRequestLayoutMode();
    // Meetings of type 1 and 3 carry a watermark in the sign-on editions.
    const QString typeCode = korvText(info.text10);
    if (ConfigurationManager::isYolmLogin() &&
        (typeCode == QLatin1String("1") || typeCode == QLatin1String("3")))
        sdk()->getWatermarkInformation(ctx.remoteNumber.toStdString());
    // The title name comes from this report, with the inviter's name as the fallback;
    // ctx.displayName may instead still hold the name that was dialled.
    ctx.titleName = korvText(info.displayName);
    if (ctx.titleName.isEmpty())
        ctx.titleName = ctx.inviterName;

    ZkCache* cache = ZkCache::instance();
    // A remote number is enough to make the call a meeting, whatever type the service gave. The
    // point-to-point branch below is therefore reached only with an empty remote number and a
    // reported type other than CONFERENCE.
    if (ctx.remoteNumber.isEmpty()) {
        cache->set(QString(), ZkCacheKey::meetingResumeNum());
    } else {
        ctx.numberType = QStringLiteral("CONFERENCE");
        cache->set(ctx.remoteNumber, ZkCacheKey::meetingResumeNum());
    }
    // Account, time and end reason go with the number as one resume record. The reason is emptied
    // here and filled by _onDisconnected, so a reason left from an earlier call cannot be taken
    // for this one's.
    cache->set(sdk()->signedInAccount().account, ZkCacheKey::meetingResumeAccount());
    cache->set(statesNow(), ZkCacheKey::meetingResumeLastTime());
    cache->set(QString(), ZkCacheKey::meetingResumeEndReason());

    if (ctx.numberType == QLatin1String("CONFERENCE")) {
        m_isMeeting = true;
        m_pointToPoint = false;
        // The answer comes to onMeetingRoomInfoForInstant, which fills in the name, password and
        // join link; m_isMeeting must be set by then or it skips them.
        sdk()->getMeetingRoomInfoForInstant(ctx.remoteNumber, ctx.meetingId, ctx.scheduledMeetingId);
        if (ctx.localStream.videoState == 5) {
            sdk()->startCamera(false, 1);
            win.updateCameraBtnState(false);
        }
    } else {
        ui()->bt_info_show->hide();
        m_isMeeting = false;
        m_pointToPoint = true;
        // ctx.number was copied from the remote number, which is empty on this path, so text8 is
        // the usual source. With the title name "Ann" and text8 "1001" the title becomes
        // "Ann(1001)", and _updateMeetingTitle stores 1001 as ctx.number.
        const QString number = ctx.number.isEmpty() ? korvText(info.text8) : ctx.number;
        ctx.meetingTitle = ctx.titleName + QStringLiteral("(") + number + QStringLiteral(")");
        _updateMeetingTitle(number);
    }
    if (!ctx.onHold && info.newCallType != 1)
        win.stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
    ZkAvatarCache::instance()->cache(korvText(ctx.localStream.callUri));
    // The local stream needs its preview id before the local tile is refreshed and before the
    // stream is sent out with sigVideoInfoChanged at the end.
    ctx.localStream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
    win.refreshLocalVideoCell();
    // Microphone and camera choices made before the call are held in the local stream and are
    // passed to the SDK here; a videoState of 1 mutes the video.
    sdk()->setMicMute(ctx.localStream.isAudioMute);
    sdk()->setVideoMute(ctx.localStream.videoState == 1);
    // Joining for content only opens sharing by itself, one second later and only if the user is
    // not on hold now. The callback reads the conference state afresh and gives up only when both
    // content and whiteboard are disabled; one of them being allowed is enough.
    if (ctx.contentOnly) {
        notifyWidget->setShareStatus(false);
        const MeetingConfState& conf = win.confState();
        notifyWidget->updateContentAndWhiteboardState(conf.contentDisabled(), conf.whiteboardDisabled());
        if (!ctx.onHold) {
            QTimer::singleShot(1000, &win, [&win] {
                const MeetingConfState& conf = win.confState();
                if (!(conf.contentDisabled() && conf.whiteboardDisabled()))
                    win.shareButtonClicked();
            });
        }
    }
    win.stopPlayAudioRing();
    win._makeChatInfo(QString());
    ctx.connectedOnce = true;
    concerns()._armEnterSound();
    win.reloadMeetingHostBtn();
    // Comes after the number, names and call kind are set, since the title is built from them. For
    // a meeting it runs again once the room information is in.
    refreshMeetingTitle();
    emit win.sigVideoInfoChanged(ctx.localStream);
    // One flag drives both settings: while the camera is forced on, the toolbar's camera control
    // is disabled.
    concerns().setCameraForcedOn(info.flag2);
    win.toolBarController()->setCameraEnabled(!info.flag2);
}

// Clears what belongs to the meeting being left. From "" to "A" nothing happens, as there was no
// earlier meeting; from "A" to "A" nothing happens either, so a repeated report keeps the host
// flags and faces; from "A" to "B" all of it is reset.
void MeetingCallStateController::InMeetingASwitchMeetingB(const QString& storedId, const QString& newId)
{
    if (storedId.isEmpty() || storedId == newId)
        return;
    sdk()->clearMeetingHostFlags();
    concerns()._clearLoudSpeakerSeen();
    sdk()->needSpeakerChanged(true);
    window().notifyWidget()->reset();
    AIFaceManager* faces = AIFaceManager::instance();
    faces->startAIFace(false, KorvSDK::ZkFaceType(0));
    faces->notiFDMode(-1);
    window().meetingLayout()->clearFaceUI();
    concerns().applyRequestDialog()->clearData();
}

// The clean-up up to the hidden toolbar is common to every end. A call left for a link then stops
// short: it emits sigSchemeMeetingAccept and shows no end page or tip.
void MeetingCallStateController::_onDisconnected(const KorvSDK::ZkCallStateInfo& info)
{
    MeetingCallContext& ctx = call();
    sdk()->clearMeetingHostFlags();
    window().stopPlayAudioRing();
    // Fault mended: hidden only, the host's camera request of the call that
    // ended kept counting down and sent its refusal into the next call, and
    // held that call's own requests out meanwhile; it goes with its call.
    concerns()._dropCameraRequestDialog();
    // Stored before _endedByReason is called, because that method reads the reason from the call
    // context and not from the report.
    ctx.lastEndReason = korvText(info.disconnectReason);
    ZkCache* cache = ZkCache::instance();
    cache->set(ctx.lastEndReason, ZkCacheKey::meetingResumeEndReason());
    cache->set(statesNow(), ZkCacheKey::meetingResumeLastTime());
    if (ui()->bottom_bar->isVisible())
        ui()->bottom_bar->hide();
    if (ctx.leaveForScheme) {
        // Fault mended: left set, the link's own call never finished when it
        // ended; the window stayed on a meeting that was over. The flag is
        // for the old call's end only.
        ctx.leaveForScheme = false;
        emit window().sigSchemeMeetingAccept();
        return;
    }
    _endedByReason(info);
    concerns().applyRequestDialog()->close();
    window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyApplySpeak);
}

// The first match wins, and error codes 1005, 1002 and 1006 go ahead of or alongside the reason
// text. The code with the wrong password comes first because it keeps the window open for another
// try, and so does not mark the call as finished.
void MeetingCallStateController::_endedByReason(const KorvSDK::ZkCallStateInfo& info)
{
    MeetingStateWidget* stateWidget = window().stateWidget();
    const QString reason = call().lastEndReason;
    const int sdkError = info.errorCode;
    if (sdkError == 1005 || reason == QLatin1String("InvalidConfPasswd")) {
        // The login configuration may be null, so it is tested before its mode is read.
        const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
        if (login && login->schemeOnlyMode)
            UIConfig::getInstance()->setWrongPassword(true);
        QTimer::singleShot(500, this, [this] {
            window().stateWidget()->setMeetingState(MeetingStateWidget::StatePassword);
            window().stateWidget()->raise();
        });
        // The count is compared before it is raised: starting from 0, refusals one to three see 0,
        // 1 and 2, and the fourth sees 3 and finishes at once.
        if (m_invalidPasswordCount++ == 3)
            _finishAfter(0);
        return;
    }
    // Shared ending for the known failures: marks the call finished, stops the camera, and empties
    // the page's own tip so that the toast alone gives the reason.
    const auto endWithTip = [this, stateWidget](const QString& text, int delay) {
        call().finished = true;
        sdk()->stopCamera(1);
        stateWidget->setMeetingState(MeetingStateWidget::StateTips);
        stateWidget->showTips(QString(), false);
        // Fault mended: on the notification strip, hidden until a call
        // connects and lying under the state page, the reason a call failed
        // was never seen; it goes on the window, above the page.
        _showEndToast(text, window().window());
        _finishAfter(delay);
    };
    if (sdkError == 1002) {
        endWithTip(ErrorCodeHelper::instance()->apiResponseDescription(1002), 3000);
        return;
    }
    if (sdkError == 1006) {
        endWithTip(MeetingWindow::tr("无效的号码，请重新输入"), 2000);
        return;
    }
    if (reason == QLatin1String("SIG:491")) {
        endWithTip(MeetingWindow::tr("已在其他终端处理"), 2000);
        return;
    }
    if (reason.isEmpty()) {
        call().finished = true;
        stateWidget->setMeetingState(MeetingStateWidget::StateTips);
        // The label is looked up by its object name. If it is renamed in the form the text is
        // silently left out, though the window still finishes after three seconds.
        if (auto* label = stateWidget->findChild<QLabel*>(QStringLiteral("tv_toast_tips"))) {
            label->setText(MeetingWindow::tr("号码不正确"));
            label->show();
        }
        _finishAfter(3000);
        return;
    }
    // From here on the reason is known not to be empty; the local preview and camera are stopped
    // for all the remaining cases.
    stateWidget->showTips(QString(), false);
    if (reason.contains(QLatin1String("CCC")))
        stateWidget->setStyleSheet(QStringLiteral("QWidget{background:black}"));
    sdk()->clearLocalPreview();
    sdk()->stopCamera(1);
    // The branches for SIG:402, CHARGE:670 and CHARGE:671 set no timer here: the alerts, or the
    // answer to the conflict query, decide what follows. They also leave call().finished unset.
    if (reason == QLatin1String("SIG:402")) {
        m_alerts.showForceOnCameraNote();
    } else if (reason == QLatin1String("CHARGE:670")) {
        sdk()->queryMeetingConlictInfo();
    } else if (reason == QLatin1String("CHARGE:671")) {
        m_alerts.showAlertForCanNotJoin();
    } else if (reason == QLatin1String("SIG:422")) {
        _finishAfter(1);
    } else if (reason == kStateEndReason) {
        call().finished = true;
        // A meeting stays for one second, a point-to-point call for a single millisecond.
        // m_isMeeting was set when a call last connected.
        _finishAfter(m_isMeeting ? 1000 : 1);
    } else {
        call().finished = true;
        // The report's own description is preferred; without one the text is looked up by reason,
        // with a space put before each line break.
        QString text = korvText(info.errorDescription);
        if (text.isEmpty())
            text = ErrorCodeHelper::instance()
                       ->description(reason)
                       .split(QLatin1Char('\n'))
                       .join(QStringLiteral(" \n"));
        stateWidget->setMeetingState(MeetingStateWidget::StateTips);
        stateWidget->showTips(QString(), false);
        _showEndToast(text, window().window());
        _finishAfter(2000);
    }
}

// A delay of zero or less runs the slot inside this call, so it has already run when the caller
// goes on. Otherwise the window is the timer's receiver, and the slot is dropped if the window is
// destroyed first.
void MeetingCallStateController::_finishAfter(int ms)
{
    if (ms <= 0) {
        window().singleShotSlot();
        return;
    }
    QTimer::singleShot(ms, &window(), &MeetingWindow::singleShotSlot);
}

void MeetingCallStateController::_showEndToast(const QString& text, QWidget* parent)
{
    ZkToast::instance()->showCustomToast(text, parent, ZkToast::Centre, QStringLiteral("#ffffff"),
                                         QStringLiteral("#000000"));
}

// The alerts object holds all state about conflicting meetings; this method and the next three
// only pass through to it.
void MeetingCallStateController::onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info)
{
    m_alerts.onQueryMeetingConlictInfo(info);
}

void MeetingCallStateController::onEndConlictMeeting(int code)
{
    m_alerts.onEndConlictMeeting(code);
}

ZkDialog* MeetingCallStateController::pendingDialog() const
{
    return m_alerts.pendingDialog();
}

void MeetingCallStateController::closeAlerts()
{
    m_alerts.closeAlerts();
}

void MeetingCallStateController::onGetSensitiveWords(const QStringList& words)
{
    // Replaces the whole earlier list; _onConnected asks for it anew on each connect.
    m_sensitiveWords = words;
}

void MeetingCallStateController::onCallError(int) {}

// The title bar's text and the host console's address.

void MeetingCallStateController::setSchemeTopic(const QString& topic)
{
    // An empty topic keeps the earlier one, so this method cannot be used to clear it.
    if (!topic.isEmpty())
        m_schemeTopic = topic;
}

QString MeetingCallStateController::meetingTitleText() const
{
    // Gives the text as shown, which may be a shortened name or a breakout group's; the full title
    // is in ctx.meetingTitle.
    return ui()->tv_meeting_number->text();
}

// Handles three kinds of call in turn: point-to-point, the two customer service numbers, and
// meetings. A meeting's title is rebuilt only if the service asks for its number to be shown;
// otherwise the title set earlier stays.
void MeetingCallStateController::refreshMeetingTitle()
{
    MeetingCallContext& ctx = call();
    if (m_pointToPoint) {
        ctx.meetingTitle = ctx.displayName + QStringLiteral("(") + ctx.number + QStringLiteral(")");
        ui()->bt_info_show->hide();
        ui()->tv_meeting_number->setText(ctx.meetingTitle);
        return;
    }
    const bool preSale = ctx.number == ZkConfig::preSaleCustomerService();
    if (preSale || ctx.number == ZkConfig::afterSaleCustomerService()) {
        ctx.meetingTitle =
            (preSale ? MeetingWindow::tr("云视频演示体验") : MeetingWindow::tr("青禾支持中心")) +
            QStringLiteral("(") + ctx.number + QStringLiteral(")");
        ui()->bt_info_show->hide();
        ui()->tv_meeting_number->setText(ctx.meetingTitle);
        concerns().dualHandler()->setWindowTitle(ctx.meetingTitle);
        return;
    }
    if (m_commonStr.isEmpty())
        return;
    // confAuxProperties is itself a string holding JSON, so it takes a second parse, as in
    // {"confAuxProperties":"{\"displayConfNo\":true}"}. A missing key ends as false and leaves the
    // title alone.
    const QVariantMap common = QtJson::parse(m_commonStr).toMap();
    const QVariantMap aux =
        QtJson::parse(common.value(QStringLiteral("confAuxProperties")).toString()).toMap();
    if (!aux.value(QStringLiteral("displayConfNo")).toBool())
        return;
    ui()->bt_info_show->hide();
    // The "name(number)" form matters: _updateMeetingTitle finds the number in it and cuts the
    // name out again.
    ctx.meetingTitle = ctx.remoteNumber.isEmpty()
                           ? ctx.titleName
                           : ctx.titleName + QStringLiteral("(") + ctx.remoteNumber + QStringLiteral(")");
    _updateMeetingTitle(QString());
}

// Sets the label and the second window's title from ctx.meetingTitle, which must be set
// beforehand. An empty argument means the remote number is used.
void MeetingCallStateController::_updateMeetingTitle(const QString& number)
{
    MeetingCallContext& ctx = call();
    QLabel* title = ui()->tv_meeting_number;
    const QFontMetrics metrics(window().font());
    GroupHandler* groups = window().groupHandler();
    if (groups && groups->inGroup()) {
        // In a breakout group the group's name is the title.
        title->setText(ZkPeerText::elidedName(metrics, groups->getGroupName(), 200));
        concerns().dualHandler()->setWindowTitle(title->text());
    } else {
        const QString n = number.isEmpty() ? ctx.remoteNumber : number;
        const int position = n.isEmpty() ? -1 : ctx.meetingTitle.indexOf(n);
        // Position 0 means the title starts with the number and has no name before it, so it goes
        // to the plain branch, as does a title without the number.
        if (position > 0) {
            // One less than the position also drops the opening bracket: in "Sales(8001)" the
            // number is at 6, and left(5) gives "Sales". A link's topic takes the place of that
            // name.
            const QString name =
                m_schemeTopic.isEmpty() ? ctx.meetingTitle.left(position - 1) : m_schemeTopic;
            // Only the name is shortened, to a width of 150, so that the number after it stays
            // whole.
            title->setText(ZkPeerText::isolate(ZkPeerText::elidedName(metrics, name, 150)) + QStringLiteral("(") + n +
                           QStringLiteral(")"));
            ctx.number = n;
            concerns().dualHandler()->setWindowTitle(name);
        } else {
            const QString text = m_schemeTopic.isEmpty() ? ctx.meetingTitle : m_schemeTopic;
            title->setText(ZkPeerText::elidedName(metrics, text, 200));
            concerns().dualHandler()->setWindowTitle(title->text());
        }
    }
    QString ident = concerns().windowIdentText();
    if (!m_schemeTopic.isEmpty())
        ident += QLatin1Char('-') + m_schemeTopic;
    ident += QLatin1Char('-') + ctx.meetingTitle + QLatin1Char('-') + sdk()->getUserName();
    concerns().setWindowIdentText(ident);
}

void MeetingCallStateController::onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info)
{
    MeetingCallContext& ctx = call();
    // For a point-to-point call the room fields are ignored, and only the buttons and title below
    // are refreshed.
    if (m_isMeeting) {
        if (info.value != 0)
            ctx.meetingTitle = ctx.remoteNumber.isEmpty() ? ctx.displayName : ctx.remoteNumber;
        const QByteArray rawName(info.texts[10].c_str());
        const QString joinLink = korvText(info.texts[1]);
        concerns().setJoinLink(joinLink);
        ctx.roomPassword = titleDecodedName(QByteArray(info.texts[2].c_str()));
        // The information button needs both a name and a join link. In the customised edition it
        // is left as it was when both are there.
        if (rawName.isEmpty() || joinLink.isEmpty())
            ui()->bt_info_show->hide();
        else if (!ConfigurationManager::getInstance()->isVelkiCustomized())
            ui()->bt_info_show->show();
        ctx.meetingName = titleDecodedName(rawName);
        ctx.meetingTitle = ctx.meetingName.isEmpty() ? ctx.displayName : ctx.meetingName;
        _updateMeetingTitle(QString());
    }
    window()._refreshRecordButtonState();
    window().reloadMeetingHostBtn();
    // Goes last because it may replace the title just set, and hides the information button again
    // when the number is part of the title.
    refreshMeetingTitle();
}

// Collects the inputs anew on each call, since host rights, language and the address received can
// change during a meeting. Owning the room counts as hosting even when the user is not the present
// host.
QUrl MeetingCallStateController::getConfMgmtUrl() const
{
    const MeetingCallContext& ctx = call();
    MeetingConfState::ConsoleInputs inputs;
    inputs.hosting = sdk()->isMyMeetingRoom(ctx.remoteNumber) || sdk()->isMeetingHost();
    inputs.received = window().confState().consoleUrl().toString();
    inputs.consolePage = korvText(sdk()->serverConfig().text2);
    inputs.userId = sdk()->signedInAccount().userId;
    inputs.version = ZkApp::appVersion();
    inputs.securityKey = sdk()->getSecurityKey();
    // bounded(10000) gives 0 to 9999, so the value lies between 1000 and 10999, and two calls may
    // return different addresses.
    inputs.random = 1000 + int(QRandomGenerator::global()->bounded(10000));
    inputs.language = ZkApplicationObserver::instance()->currentLanguage();
    inputs.remoteNumber = ctx.remoteNumber;
    inputs.scheduledMeetingId = ctx.scheduledMeetingId;
    inputs.conferenceNumber = ctx.meetingId;
    inputs.mpvc = ctx.mpvcToken;
    return MeetingConfState::consoleAddress(inputs);
}
