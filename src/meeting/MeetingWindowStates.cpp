#include "meeting/MeetingWindow.h"

#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/SubtitleBar.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "ui_MeetingWindow.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkPeerText.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int kCallConnected = 0;
constexpr int kCallDisconnected = 1;
constexpr int kCallConnecting = 2;
const QString kStateEndReason = QStringLiteral("STATE:200");

QString statesText(const KorvSDK::ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}

uint statesNow()
{
    return uint(QDateTime::currentSecsSinceEpoch());
}
} // namespace

void MeetingWindow::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    m_sdk->log(QStringLiteral("onConfStateChanged displayName: %1, disconnectReason:%2, errorDesc:%3, "
                              "callnewtype:%4, sdkError:%5, displayConfNo:%6, commonStr:%7, _numberType:%8, "
                              "callstate:%9 invalidpwd:%10")
                   .arg(statesText(info.displayName), statesText(info.disconnectReason),
                        statesText(info.errorDescription))
                   .arg(info.newCallType)
                   .arg(info.errorCode)
                   .arg(int(info.showConferenceNumber))
                   .arg(statesText(info.commonString), statesText(info.numberType))
                   .arg(info.callState)
                   .arg(int(info.invalidPassword)));
    m_call.lastState = info;
    m_commonStr = statesText(info.commonString);
    // The floating window drops frames outside a call and shows its
    // waiting-room panel in place of the tile while the user is held.
    if (m_floatingWindow) {
        m_floatingWindow->setInCall(info.callState == kCallConnected);
        // A report without a hold state leaves the hold as it was.
        m_floatingWindow->setinWaitingRoom(info.hasHoldState ? info.inWaitingRoom : m_call.onHold);
    }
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

void MeetingWindow::_onConnecting(const KorvSDK::ZkCallStateInfo& info)
{
    if (info.invalidPassword) {
        m_stateWidget->raise();
    } else {
        m_stateWidget->setMeetingState(MeetingStateWidget::StateOutgoing);
        if (VideoCell* local = m_layout->localVideoCell())
            local->setAvatarVisible(false);
    }
    ZkCache::instance()->set(QString(), ZkCacheKey::meetingResumeNum());
}

void MeetingWindow::_onConnected(const KorvSDK::ZkCallStateInfo& info)
{
    m_invitationPending = false;
    const QString remote = statesText(info.remoteNumber);
    const QString meetingId = statesText(info.text9);
    if (!remote.isEmpty())
        m_call.number = remote;
    refreshOutGoingVideoView(false);
    const int cells = m_sdk->getDeviceConfig().value;
    if (cells > 0)
        m_cellsPerPage = cells;
    if (info.newCallType == 1) {
        m_cccLocked = true;
        m_notifyWidget->setCCCLocked(true);
    }
    QTimer::singleShot(500, this, [this] {
        if (!m_caption.content.isEmpty())
            _startCaption();
        else if (m_subtitleBar && m_subtitleBar->isVisible())
            m_subtitleBar->hide();
        if (m_call.onHold) {
            m_notifyWidget->close();
        } else if (!isVisible() || isMinimized()) {
            m_notifyWidget->activeWidget();
        } else {
            m_notifyWidget->show();
        }
        UILogImpl("UI", 2, "%s, notify widget is visible: %d", "onConfStateChanged",
                  int(m_notifyWidget->isVisible()));
        if (ConfigurationManager::isYolmLogin() && !m_call.onHold && !m_signOnNoticeShown) {
            m_signOnNoticeShown = true;
            ZkToast::instance()->showCustomToast(tr("严禁用岚影通系统召开涉及国家秘密及相关敏感内容的会议"),
                                                 m_notifyWidget, ZkToast::Top, QStringLiteral("#4A4A4A"),
                                                 QStringLiteral("white"));
        }
    });
    m_sdk->getSensitiveWords();
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
    InMeetingASwitchMeetingB(m_call.meetingId, meetingId);

    m_layoutPage = 1;
    m_ui->bottom_bar_holder->show();
    // A switch to a link's meeting hid the bar when the old call ended.
    m_ui->bottom_bar->show();
    m_toolBarController->toolBar()->reloadAutoHidden();
    m_duration = 0;
    m_timer->start();
    m_annotationTimer->start();

    if (!statesText(info.displayName).isEmpty())
        m_call.displayName = m_call.displayName.isEmpty() ? statesText(info.displayName) : m_call.displayName;
    m_call.numberType = statesText(info.numberType);
    m_call.remoteNumber = remote;
    if (m_call.meetingId != meetingId)
        _onSettingClose();
    m_call.meetingId = meetingId;
    m_call.mpvcToken = statesText(info.text12);
    m_sdk->getMeetingControlConfig(m_call.remoteNumber, m_call.scheduledMeetingId);
    if (info.hasHoldState) {
        m_call.onHold = info.inWaitingRoom;
        if (m_call.onHold)
            emit sigUnlockCell(0);
        _handleOnholdState(m_call.onHold, statesText(info.onHoldText));
    }
    initRequestLayoutMode();
    // Meetings of type 1 and 3 carry a watermark in the sign-on editions.
    const QString typeCode = statesText(info.text10);
    if (ConfigurationManager::isYolmLogin() && (typeCode == QLatin1String("1") || typeCode == QLatin1String("3")))
        m_sdk->getWatermarkInformation(m_call.remoteNumber.toStdString());
    m_call.titleName = statesText(info.displayName);
    if (m_call.titleName.isEmpty())
        m_call.titleName = m_call.inviterName;

    ZkCache* cache = ZkCache::instance();
    if (m_call.remoteNumber.isEmpty()) {
        cache->set(QString(), ZkCacheKey::meetingResumeNum());
    } else {
        m_call.numberType = QStringLiteral("CONFERENCE");
        cache->set(m_call.remoteNumber, ZkCacheKey::meetingResumeNum());
    }
    cache->set(m_sdk->signedInAccount().account, ZkCacheKey::meetingResumeAccount());
    cache->set(statesNow(), ZkCacheKey::meetingResumeLastTime());
    cache->set(QString(), ZkCacheKey::meetingResumeEndReason());

    if (m_call.numberType == QLatin1String("CONFERENCE")) {
        m_isMeeting = true;
        m_sdk->getMeetingRoomInfoForInstant(m_call.remoteNumber, m_call.meetingId, m_call.scheduledMeetingId);
        if (m_call.localStream.videoState == 5) {
            m_sdk->startCamera(false, 1);
            updateCameraBtnState(false);
        }
    } else {
        m_ui->bt_info_show->hide();
        m_isMeeting = false;
        const QString number = m_call.number.isEmpty() ? statesText(info.text8) : m_call.number;
        m_p2pTitle = m_call.titleName + QStringLiteral("(") + number + QStringLiteral(")");
        _updateMeetingTitle(number);
    }
    if (!m_call.onHold && info.newCallType != 1)
        m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
    ZkAvatarCache::instance()->cache(statesText(m_call.localStream.callUri));
    m_call.localStream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
    refreshLocalVideoCell();
    m_sdk->setMicMute(m_call.localStream.isAudioMute);
    m_sdk->setVideoMute(m_call.localStream.videoState == 1);
    if (m_call.contentOnly) {
        m_notifyWidget->setShareStatus(false);
        m_notifyWidget->updateContentAndWhiteboardState(false, false);
        if (!m_call.onHold)
            QTimer::singleShot(1000, this, &MeetingWindow::shareButtonClicked);
    }
    stopPlayAudioRing();
    _makeChatInfo(QString());
    m_call.connectedOnce = true;
    reloadMeetingHostBtn();
    refreshMeetingTitle();
    emit sigVideoInfoChanged(m_call.localStream);
    m_cameraForcedOn = info.flag2;
    m_toolBarController->setCameraEnabled(!m_cameraForcedOn);
}

void MeetingWindow::InMeetingASwitchMeetingB(const QString& storedId, const QString& newId)
{
    if (storedId.isEmpty() || storedId == newId)
        return;
    m_sdk->clearMeetingHostFlags();
    m_loudSpeakerSeen = false;
    m_mutePromptShown = false;
    m_sdk->needSpeakerChanged(true);
    m_notifyWidget->reset();
    AIFaceManager* faces = AIFaceManager::instance();
    faces->startAIFace(false, KorvSDK::ZkFaceType(0));
    faces->notiFDMode(-1);
    m_layout->clearFaceUI();
    m_applyRequestDialog->clearData();
}

void MeetingWindow::_onDisconnected(const KorvSDK::ZkCallStateInfo& info)
{
    m_sdk->clearMeetingHostFlags();
    // Leaving for a launch link, the new call already rings: only the old one is over.
    if (!m_call.leaveForScheme)
        stopPlayAudioRing();
    // The host's camera request belongs to the call that ended; gone, it
    // does not hold back the requests of the next call.
    if (m_cameraRequestDialog) {
        m_cameraRequestDialog->hide();
        m_cameraRequestDialog->deleteLater();
        m_cameraRequestDialog = nullptr;
    }
    m_invitationPending = false;
    m_call.lastEndReason = statesText(info.disconnectReason);
    ZkCache* cache = ZkCache::instance();
    cache->set(m_call.lastEndReason, ZkCacheKey::meetingResumeEndReason());
    cache->set(statesNow(), ZkCacheKey::meetingResumeLastTime());
    // The rejoin offer must not move on after the call is over.
    m_timer->stop();
    if (m_ui->bottom_bar->isVisible())
        m_ui->bottom_bar->hide();
    if (m_call.leaveForScheme) {
        // The old call's end, once: the next one is the new call's own.
        m_call.leaveForScheme = false;
        emit sigSchemeMeetingAccept();
        return;
    }
    _endedByReason(info);
    m_applyRequestDialog->close();
    m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyApplySpeak);
}

void MeetingWindow::_endedByReason(const KorvSDK::ZkCallStateInfo& info)
{
    const QString reason = m_call.lastEndReason;
    const int sdkError = info.errorCode;
    if (sdkError == 1005 || reason == QLatin1String("InvalidConfPasswd")) {
        const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
        if (login && login->schemeOnlyMode)
            UIConfig::getInstance()->setWrongPassword(true);
        QTimer::singleShot(500, this, [this] {
            m_stateWidget->setMeetingState(MeetingStateWidget::StatePassword);
            m_stateWidget->raise();
        });
        if (m_invalidPasswordCount++ == 3)
            _finishAfter(0);
        return;
    }
    const auto endWithTip = [this](const QString& text, int delay) {
        m_call.finished = true;
        m_sdk->stopCamera(1);
        m_stateWidget->setMeetingState(MeetingStateWidget::StateTips);
        m_stateWidget->showTips(QString(), false);
        // The strip lies under the state page and is hidden until a call
        // connects: the reason goes on the window, above the page.
        _showEndToast(text, window());
        _finishAfter(delay);
    };
    if (sdkError == 1002) {
        endWithTip(ErrorCodeHelper::instance()->apiResponseDescription(1002), 3000);
        return;
    }
    if (sdkError == 1006) {
        endWithTip(tr("无效的号码，请重新输入"), 2000);
        return;
    }
    if (reason == QLatin1String("SIG:491")) {
        endWithTip(tr("已在其他终端处理"), 2000);
        return;
    }
    if (reason.isEmpty()) {
        m_call.finished = true;
        m_stateWidget->setMeetingState(MeetingStateWidget::StateTips);
        if (auto* label = m_stateWidget->findChild<QLabel*>(QStringLiteral("tv_toast_tips"))) {
            label->setText(tr("号码不正确"));
            label->show();
        }
        _finishAfter(3000);
        return;
    }
    m_stateWidget->showTips(QString(), false);
    if (reason.contains(QLatin1String("CCC")))
        m_stateWidget->setStyleSheet(QStringLiteral("QWidget{background:black}"));
    m_sdk->clearLocalPreview();
    m_sdk->stopCamera(1);
    if (reason == QLatin1String("SIG:402")) {
        showForceOnCameraNote();
    } else if (reason == QLatin1String("CHARGE:670")) {
        m_sdk->queryMeetingConlictInfo();
    } else if (reason == QLatin1String("CHARGE:671")) {
        showAlertForCanNotJoin();
    } else if (reason == QLatin1String("SIG:422")) {
        _finishAfter(1);
    } else if (reason == kStateEndReason) {
        m_call.finished = true;
        _finishAfter(m_isMeeting ? 1000 : 1);
    } else {
        m_call.finished = true;
        QString text = statesText(info.errorDescription);
        if (text.isEmpty())
            text = ErrorCodeHelper::instance()->description(reason).split(QLatin1Char('\n')).join(QStringLiteral(" \n"));
        m_stateWidget->setMeetingState(MeetingStateWidget::StateTips);
        m_stateWidget->showTips(QString(), false);
        _showEndToast(text, window());
        _finishAfter(2000);
    }
}

void MeetingWindow::_finishAfter(int ms)
{
    if (ms <= 0) {
        singleShotSlot();
        return;
    }
    QTimer::singleShot(ms, this, &MeetingWindow::singleShotSlot);
}

void MeetingWindow::_showEndToast(const QString& text, QWidget* parent)
{
    ZkToast::instance()->showCustomToast(text, parent, ZkToast::Centre, QStringLiteral("#ffffff"),
                                         QStringLiteral("#000000"));
}

ZkDialog* MeetingWindow::_makeAlert(int contentType)
{
    // Window-modal over the meeting window: the user answers before going on there.
    auto* dialog = new ZkDialog(ZkDialog::DialogContentType(contentType), ZkDialog::BottomButtons, this);
    dialog->setObjectName(QStringLiteral("MeetingEndAlert"));
    return dialog;
}

void MeetingWindow::_openAlert(ZkDialog* dialog)
{
    dialog->adjustSize();
    dialog->open();
    dialog->raise();
    dialog->center(this);
}

void MeetingWindow::_endByAlert()
{
    ZkCache::instance()->set(kStateEndReason, ZkCacheKey::meetingResumeEndReason());
    finishedMeeting(kStateEndReason);
}

ZkDialog* MeetingWindow::pendingDialog() const
{
    for (const QPointer<ZkDialog>& dialog : {m_forceCameraDialog, m_canNotJoinDialog, m_conflictDialog})
        if (dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The alerts below answer queued call states: they show without a nested
// event loop and their handlers run with the window as context.
void MeetingWindow::showForceOnCameraNote()
{
    if (!m_forceCameraDialog) {
        ZkDialog* dialog = _makeAlert(ZkDialog::ContentMessage);
        m_forceCameraDialog = dialog;
        dialog->setWindowTitle(tr("提示"));
        dialog->setSubTitle(tr("入会提醒"));
        dialog->setMessage(tr("主持人已禁止关闭摄像头入会，请开启摄像头"));
        dialog->addButton(tr("取消"), ZkDialogButton::White);
        dialog->addButton(tr("开启摄像头"), ZkDialogButton::Blue);
        connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
            m_forceCameraDialog->close();
            if (sign != 1) {
                _endByAlert();
                return;
            }
            ZkCache::instance()->set(false, ZkCacheKey::useMicCameraMuteDefault());
            makeCall(m_call.number, m_call.displayName, QString(), false, m_sdk->getJoinMeetingAudioStatus(), m_call.extraText,
                     m_call.scheduledMeetingId, m_call.callMode);
        });
        connect(dialog, &ZkDialog::sigCloseAction, this, &MeetingWindow::_endByAlert);
    }
    m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
    _openAlert(m_forceCameraDialog);
}

void MeetingWindow::showAlertForCanNotJoin()
{
    if (!m_canNotJoinDialog) {
        ZkDialog* dialog = _makeAlert(ZkDialog::ContentMessage);
        m_canNotJoinDialog = dialog;
        dialog->setSubTitle(tr("会议未开始"));
        dialog->setMessage(tr("主持人有另一场会议正在进行，请等待主持人开始会议后加入"));
        dialog->addButton(tr("知道了"), ZkDialogButton::Blue);
        connect(dialog, &ZkDialog::clickedButton, this, [this] {
            m_canNotJoinDialog->close();
            _endByAlert();
        });
        connect(dialog, &ZkDialog::sigCloseAction, this, &MeetingWindow::_endByAlert);
    }
    _openAlert(m_canNotJoinDialog);
}

void MeetingWindow::onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info)
{
    if (info.resultCode != 0) {
        _endByAlert();
        ZkToast::instance()->show(m_notifyWidget,
                                  ErrorCodeHelper::instance()->apiResponseDescription(info.resultCode));
        return;
    }
    showAlertForConlictMeeting(statesText(info.message), statesText(info.meetingNumber), statesText(info.subject));
}

void MeetingWindow::showAlertForConlictMeeting(const QString& id, const QString& number, const QString& subject)
{
    if (!m_conflictDialog) {
        ZkDialog* dialog = _makeAlert(ZkDialog::ContentMeetingInProgress);
        m_conflictDialog = dialog;
        dialog->addButton(tr("取消"), ZkDialogButton::White);
        dialog->addButton(tr("确定"), ZkDialogButton::Blue);
        connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
            m_conflictDialog->close();
            if (sign == 1)
                m_sdk->endConlictMeeting(m_conflictDialog->property("zk.conflict.id").toString().toUtf8().constData());
            else
                _endByAlert();
        });
        connect(dialog, &ZkDialog::sigCloseAction, this, &MeetingWindow::_endByAlert);
    }
    m_conflictDialog->setProperty("zk.conflict.id", id);
    m_conflictDialog->setSubTitle(tr("会议号：") + number);
    m_conflictDialog->setMessage(tr("会议主题：") + ZkPeerText::name(subject));
    _openAlert(m_conflictDialog);
}

void MeetingWindow::onEndConlictMeeting(int code)
{
    if (code != 0) {
        _endByAlert();
        ZkToast::instance()->show(m_notifyWidget, ErrorCodeHelper::instance()->apiResponseDescription(code));
        return;
    }
    makeCall(m_call.number, m_call.displayName, QString(), ZkJoinDefaults::cameraOff(),
             ZkJoinDefaults::micMuted(), m_call.extraText, m_call.scheduledMeetingId, m_call.callMode);
}

void MeetingWindow::onGetSensitiveWords(const QStringList& words)
{
    m_sensitiveWords = words;
}

void MeetingWindow::onCallError(int)
{
}
