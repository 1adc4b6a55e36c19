#include "meeting/MeetingWindow.h"
#include "meeting/features/GroupHandler.h"

#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "ui_MeetingWindow.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkJoinDefaults.h"
#include "chat/IMManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "web/CompereWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace {
const QString kLeaveEndReason = QStringLiteral("STATE:200");

std::string leaveUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
} // namespace

void MeetingWindow::_hungUpAction()
{
    const bool ownRoom = m_sdk->isMyMeetingRoom(m_call.remoteNumber);
    const bool ask = (ownRoom || m_sdk->isMeetingHost()) && m_participantCount > 1 && !m_sdk->isChairHost() &&
                     !m_call.meetingId.isEmpty() && !m_call.remoteNumber.isEmpty();
    _closeMeeting(ask);
}

void MeetingWindow::onCloseAction()
{
    m_closeByUser = true;
    _closeMeeting(true);
}

void MeetingWindow::onLeaveMeetingFromWaitingRoom()
{
    _closeMeeting(false);
}

void MeetingWindow::_onOutgoingHangup()
{
    m_call.finished = true;
    stopPlayAudioRing();
    m_sdk->clearLocalPreview();
    m_sdk->stopCamera(1);
    m_sdk->dropCall();
    ZkCache::instance()->set(kLeaveEndReason, ZkCacheKey::meetingResumeEndReason());
    finishedMeeting(kLeaveEndReason);
}

void MeetingWindow::closeEvent(QCloseEvent* event)
{
    handlePassiveClose();
    IMManager::instance()->exitMeeting();
    if (m_dualHandler)
        m_dualHandler->release();
    event->accept();
}

void MeetingWindow::handlePassiveClose()
{
    UILogImpl("UI", 2, "Meeting: close from %d", m_closeForm);
    if (m_closeForm == ZkMeetingWindowCloseNone) {
        m_closeByUser = true;
        _closeMeeting(false);
        return;
    }
    m_closeForm = ZkMeetingWindowCloseNone;
}

void MeetingWindow::onKickOut(int)
{
    onCloseShare(2);
}

void MeetingWindow::_dropCloseAlert()
{
    if (!m_closeAlert)
        return;
    m_closeAlert->close();
    m_closeAlert->deleteLater();
    m_closeAlert = nullptr;
}

void MeetingWindow::_closeMeeting(bool ask)
{
    // A group administrator is asked first whether the group or they leave.
    if (m_groupHandler && !m_groupHandler->shouldQuitMeeting())
        return;
    _closeMeetingFun(ask);
}

void MeetingWindow::_closeMeetingFun(bool ask)
{
    _dropCloseAlert();
    if (!ask) {
        handleRecordStateOnClosed(false);
        return;
    }
    auto* alert = new CloseMeetingAlert(window());
    m_closeAlert = alert;
    // The English texts wrap to more lines.
    if (ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US"))
        alert->setFixedHeight(188);
    CloseMeetingAlert::CloseMeetingAlertType type = CloseMeetingAlert::AlertLeave;
    const bool ownRoom = m_sdk->isMyMeetingRoom(m_call.remoteNumber);
    if ((ownRoom || (m_sdk->isMeetingHost() && !m_sdk->isChairHost())) && !m_closeByUser && m_endpointCount > 1)
        type = ownRoom ? CloseMeetingAlert::AlertEnd : CloseMeetingAlert::AlertPWHostLeave;
    const QPointer<MeetingWindow> self(this);
    alert->showWithType(type, [self](CloseMeetingAlert::CloseMeetingAlertClickedType result) {
        if (!self)
            return;
        if (result == CloseMeetingAlert::ClickedLeave)
            self->handleRecordStateOnClosed(false);
        else if (result == CloseMeetingAlert::ClickedEndAll)
            self->handleRecordStateOnClosed(true);
    });
}

void MeetingWindow::handleRecordStateOnClosed(bool endForAll)
{
    if (!m_cloudRecording.ownRecording() || endForAll || (m_endpointCount < 2 && !m_call.onHold)) {
        _stopOwnRecordingAndLeave(endForAll);
        return;
    }
    if (!m_stopRecordDialog) {
        auto* dialog = new ZkDialog(ZkDialog::DialogContentType(0), ZkDialog::BottomButtons, m_notifyWidget);
        dialog->setObjectName(QStringLiteral("StopRecordOnLeaveDialog"));
        dialog->setFixedHeight(166);
        dialog->setMessage(tr("会议录制中，离开会议后是否停止录制"));
        dialog->addButton(tr("暂不退会"), ZkDialogButton::White);
        dialog->addButton(tr("停止录制并退会"), ZkDialogButton::Blue);
        m_stopRecordDialog = dialog;
        // Answered from the event loop: no nested loop under a queued slot.
        connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
            m_stopRecordDialog->hide();
            if (sign == 1)
                _stopOwnRecordingAndLeave(false);
        });
    }
    m_stopRecordDialog->setWindowModality(Qt::WindowModal);
    m_stopRecordDialog->showCenter(this, false);
    m_stopRecordDialog->activateWindow();
}

void MeetingWindow::realCloseMeeting(bool endForAll)
{
    stopPlayAudioRing();
    m_sdk->rejectCall();
    _clearVideoItems();
    finishedMeeting(kLeaveEndReason);
    m_call.finished = true;
    m_timer->stop();
    ZkCache::instance()->set(m_liveMode ? kLeaveEndReason : QStringLiteral("from close dialog"),
                             ZkCacheKey::meetingResumeEndReason());
    onCloseShare(0);
    m_sdk->clearLocalPreview();
    m_sdk->stopCamera(1);
    if (endForAll)
        m_sdk->endMeeting(leaveUtf8(m_confMgmtId), leaveUtf8(m_call.remoteNumber));
    else
        m_sdk->dropCall();
    setMouseTracking(false);
    if (m_liveMode)
        emit sigCloseLive();
    finishedMeeting(kLeaveEndReason);
}

void MeetingWindow::finishedMeeting(const QString& reason)
{
    _closeAllOpenedWidget();
    const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
    if ((login && login->schemeOnlyMode) || m_call.quitWhenCallFinish) {
        hide();
        QTimer::singleShot(500, qApp, &QCoreApplication::quit);
        return;
    }
    // The owner hears of the end once, however many roads lead here.
    if (m_meetingFinishedSent)
        return;
    m_meetingFinishedSent = true;
    emit sigMeetingFinished(reason);
}

void MeetingWindow::_closeAllOpenedWidget()
{
    if (m_compereWindow) {
        m_compereWindow->hide();
        m_compereWindow->close();
        m_compereWindow->deleteLater();
        m_compereWindow = nullptr;
    }
    _closeAiVideoWidget();
    // The chat belongs to the meeting that ended.
    IMManager::instance()->exitMeeting();
    _hideIMBubbleView();
    _closeDeviceWindows();
}

void MeetingWindow::singleShotSlot()
{
    _dropCloseAlert();
    m_call.finished = true;
    m_timer->stop();
    ZkCache* cache = ZkCache::instance();
    if (!m_call.lastEndReason.isEmpty()) {
        cache->set(m_call.lastEndReason, ZkCacheKey::meetingResumeEndReason());
        finishedMeeting(m_call.lastEndReason);
    } else {
        cache->set(QStringLiteral("call_disconnected"), ZkCacheKey::meetingResumeEndReason());
        finishedMeeting(QStringLiteral("call_disconnected"));
    }
}

void MeetingWindow::closeWindow(ZkMeetingWindowCloseForm form)
{
    UILogImpl("UI", 2, "%s %d--1", "closeWindow", int(form));
    m_closeForm = form;
    if (form == ZkMeetingWindowCloseBySelf) {
        m_sdk->stopCamera(1);
        m_sdk->dropCall();
        close();
        return;
    }
    close();
    UILogImpl("UI", 2, "%s %p", "closeWindow", static_cast<void*>(this));
    deleteLater();
}

void MeetingWindow::_bringForward()
{
    // Minimised (into the floating window or not), it comes back in the state it had.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MeetingWindow::handleScheme(QEvent* event)
{
    auto* awake = static_cast<ZkAwakeEvent*>(event);
    if ((awake->awakeType() != ZkAwakeTypeJoinMeeting && awake->awakeType() != ZkAwakeTypeWXLocal) ||
        awake->number().isEmpty())
        return;
    _dropCloseAlert();
    // A link for the meeting already running asks nothing: the user meets it again.
    const QString linked = awake->number().trimmed();
    if (!m_call.finished && (linked == m_call.number || linked == m_call.remoteNumber)) {
        UILogImpl("UI", 2, "%s the link is for the meeting running, shown again", "handleScheme");
        _bringForward();
        return;
    }
    // Centred on the meeting window, as every leave question is.
    auto* alert = new CloseMeetingAlert(window());
    m_closeAlert = alert;
    const QString number = awake->number();
    const QString topic = awake->topic();
    // A signed-in client joins under its own name; the link's names a guest.
    QString name = m_sdk->signedInAccount().displayName;
    if (name.isEmpty())
        name = awake->displayName();
    const QString password = awake->pwd();
    const bool quit = awake->quitWhenCallFinish();
    // A link may ask to join muted, never to switch camera or microphone on.
    const bool linkMutesCamera = awake->autoVideoValid() && awake->autoVideoMute();
    const bool linkMutesMic = awake->autoAudioValid() && awake->autoAudioMute();
    const QPointer<MeetingWindow> self(this);
    // The user sees which meeting the link leads to before leaving this one,
    // and that an account the link names does not replace the one signed in.
    QString detail = tr("会议号：") + number;
    if (!awake->loginToken().isEmpty() || (!awake->externalId().isEmpty() && !awake->externalUserId().isEmpty()))
        detail += QLatin1Char('\n') + tr("将以当前账号加入，不使用链接中的账号");
    alert->setDetail(detail);
    alert->showWithType(CloseMeetingAlert::AlertJoinNewMeeting, [self, number, topic, name, password, quit,
                                                                 linkMutesCamera, linkMutesMic](
                                                                    CloseMeetingAlert::CloseMeetingAlertClickedType
                                                                        result) {
        if (!self || result != CloseMeetingAlert::ClickedLeave)
            return;
        const bool cameraMuted = linkMutesCamera || ZkJoinDefaults::cameraOff();
        const bool micMuted = linkMutesMic || ZkJoinDefaults::micMuted();
        self->setSchemeTopic(topic);
        self->setQuitWhenCallfinish(quit);
        self->m_sdk->stopCamera(1);
        self->m_sdk->dropCall();
        self->m_call.leaveForScheme = true;
        // Back to the layout of a fresh window, so that the new call asks
        // for its own layout and tiles once it connects.
        self->m_layout->setLayoutMode(MeetingLayout::kInitialLayoutMode);
        self->_clearVideoItems();
        self->m_notifyWidget->reset();
        self->m_stateWidget->setMeetingState(MeetingStateWidget::StateOutgoing);
        self->makeCall(number, name, password, cameraMuted, micMuted, QString(), QString(), KorvSDK::ZkCallMode(0));
    });
}
