/*
 * Handles what the host and the meeting service ask of a participant outside the video: unmute
 * requests, raised hands, interactive tools and renaming. The SDK's and the tool manager's signals
 * mostly go to slots of the meeting window that share the names of the handlers here. A tool
 * announcement is turned into an event, sorted by message type and given to the tool manager,
 * whose own signals then ask for alerts, hints and the page window. The create methods must run
 * before _initSpeaking, and _initTools before any tool message, because the handlers use those
 * pointers unchecked.
 */
#include "meeting/controllers/MeetingSpeakingController.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkPeerText.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "share/ShareToolbar.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/BusinessTextHelper.h"
#include "meeting/features/InteractiveToolH5Window.h"
#include "meeting/features/MeetingControlManager.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkModifyNameDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "video/AudioNameView.h"
#include "video/VideoCell.h"
#include "web/ZkWebUrlLog.h"
#include "sdk/KorvSdkText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>

// The host's unmute request, the list of raised hands, the interactive tools'
// alerts, hints, toasts and page window; the rename permission (the more
// menu's entry follows it; the SDK's answer to a rename applies the name).

namespace {
// The announcement an information record carries after its texts.
KorvSDK::ZkInteractiveToolEvent toolEventOf(const KorvSDK::ZkInteractiveToolInfo& info)
{
    // The two records number their fields differently. The information record starts with an error
    // code (value1) and a support flag (flag1), which onInteractiveToolInfoResult tests before it
    // converts, so the remaining values move down by one: value2 becomes value1, value6 becomes
    // value5, and flag2 becomes flag.
    KorvSDK::ZkInteractiveToolEvent event;
    event.value1 = info.value2;
    event.value2 = info.value3;
    event.flag = info.flag2;
    event.value3 = info.value4;
    event.value4 = info.value5;
    event.value5 = info.value6;
    // The texts keep their index, and both records must hold at least five of them.
    for (int i = 0; i < 5; ++i)
        event.texts[i] = info.texts[i];
    return event;
}
} // namespace

// A repeated call keeps the existing dialog, and with it the sgUnmute connection that
// _initSpeaking made on it. The dialog has no parent, so no other widget deletes it.
void MeetingSpeakingController::_createMuteRequestDialog()
{
    if (m_muteRequestDialog)
        return;
    m_muteRequestDialog = new MeetingMuteRequestDialog(nullptr);
    m_muteRequestDialog->setObjectName(QStringLiteral("MeetingMuteRequestDialog"));
}

void MeetingSpeakingController::_createApplyRequestDialog()
{
    m_applyRequestDialog = new ApplyRequesetDetailDialog(nullptr);
}

// Runs once, after _createMuteRequestDialog: a connect on a null dialog would connect nothing, and
// a second run would make every slot answer twice, since these connections are not unique ones.
void MeetingSpeakingController::_initSpeaking()
{
    MeetingWindow* window = &this->window();
    connect(m_muteRequestDialog, &MeetingMuteRequestDialog::sgUnmute, window,
            &MeetingWindow::onSgUnmuteAction);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlMuteChange, window,
            &MeetingWindow::onMeetingControlMuteChange);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlNameModify, window,
            &MeetingWindow::onMeetingControlNameChangable);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlEnableSort, window,
            &MeetingWindow::onMeetingControlEnableSort);
    connect(sdk, &KorvSdkAdaptor::sigModifyUserNameInMeetingResult, window,
            &MeetingWindow::onModifyUserNameInMeetingResult);
    connect(sdk, &KorvSdkAdaptor::sigOnInformation, window, &MeetingWindow::onInformationResult);
    // The client configuration can change whether raising hands is enabled, so the button is
    // worked out again at each result. With this controller as the context, Qt drops the
    // connection when it is destroyed.
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, [this] { reloadRequesetSpeakBtn(); });
}

// Text that does not parse to an object gives an empty map, which is still loaded and shown.
void MeetingSpeakingController::onMeetingControlMuteChange(const QString& json)
{
    const QVariantMap request = QtJson::parse(json).toMap();
    m_muteRequestDialog->loadMuteData(request);
    // Fault mended: run in a loop of its own, the request held this slot of the
    // meeting window on the stack, and a meeting ended meanwhile deleted the
    // window under it. It is shown application-modal and answered through its
    // signal; a second request reloads the dialog already shown.
    m_muteRequestDialog->setWindowModality(Qt::ApplicationModal);
    if (!m_muteRequestDialog->isVisible())
        m_muteRequestDialog->show();
}

// Runs when the user agrees to the host's request. The map comes back from the dialog and holds
// the identifiers that the answer to the service needs.
void MeetingSpeakingController::onSgUnmuteAction(const QMap<QString, QVariant>& info)
{
    m_muteRequestDialog->close();
    // A microphone that is already open skips this block, so there is no toast, but the state
    // below is still refreshed and the host still gets an answer.
    if (sdk()->isMicMuted()) {
        sdk()->setMicMute(false);
        window().toolBarController()->setMicButtonStatus(ZkMicButtonUnmuted);
        ZkCache::instance()->set(false, ZkCacheKey::audioMuteForWaitingRoom());
        ZkToast::instance()->show(window().notifyWidget(), MeetingWindow::tr("您已被主持人取消静音"));
    }
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->updateMicState(true);
    // The state is read back from the SDK instead of being assumed. If the unmute did not take
    // effect, the stream record, the local tile and the statistics still agree with what the SDK
    // reports.
    const bool muted = sdk()->isMicMuted();
    call().localStream.isAudioMute = muted;
    if (VideoCell* local = window().meetingLayout()->localVideoCell())
        local->setLocalAudioMute(muted);
    ZkStatisticsManager::instance()->report(
        ZkSTATSCAT_OperConfOperation, muted ? QStringLiteral("audioMute") : QStringLiteral("audioUnmute"));
    emit window().sigVideoInfoChanged(call().localStream);
    // The four values identify the request being answered. A key absent from the map goes out as
    // an empty string.
    sdk()->meetingControlMuteRequest(
        info.value(QStringLiteral("meetingId")).toString(), info.value(QStringLiteral("confUri")).toString(),
        info.value(QStringLiteral("uri")).toString(), info.value(QStringLiteral("encryption")).toString());
}

// Keeps the rename permission and shows or hides the menu entry to match.
void MeetingSpeakingController::onMeetingControlNameChangable(const QString& meetingId, bool isChangable)
{
    // A late notice from another meeting must not change the permission in this one.
    if (meetingId != call().meetingId)
        return;
    m_renameAllowed = isChangable;
    if (isChangable)
        window().meetingSettings()->openSettingButton(MeetingSettings::ModifyName);
    else
        window().meetingSettings()->closeSettingButton(MeetingSettings::ModifyName);
    // An open rename dialog closes on every such notice, also when renaming is allowed, so a name
    // still being typed is dropped.
    _closeModifyNameDialog();
}

// Each record, a new request or the end of one, updates the list first. The notice is then built
// from the list's title and count, not from the record itself.
void MeetingSpeakingController::onInformationResult(int, const KorvSDK::ZkApplySpeakInfo& record)
{
    ApplySpeakInfo info;
    info.name = korvText(record.text1);
    info.kind = korvText(record.text2);
    info.participantId = korvText(record.text3);
    info.requestTime = korvText(record.text4);
    const bool request = info.kind == QLatin1String("requestSpeak");
    // This stands before the raise-hand test, so the user's own entry follows their own record
    // even where the list is switched off. The kind \"requestSpeak\" passes false, any other kind
    // true.
    if (info.participantId == sdk()->getCallUri())
        window().meetingSettings()->setApplySpeak(!request);
    if (!sdk()->isRaiseHandEnabled())
        return;
    m_applyRequestDialog->updateApplyData(info);
    const QString first = m_applyRequestDialog->getApplySpeakTitle();
    const int count = m_applyRequestDialog->getApplySpeakCount();
    MeetingNotifyWidget* notify = window().notifyWidget();
    // The last request has gone, so the notice goes with it.
    if (count == 0) {
        notify->removeNotify(MeetingNotifyWidget::NotifyApplySpeak);
        return;
    }
    // Fault mended: the end of a call removes the notice while the list keeps
    // its requests, so adding it only at the first request left people asking
    // to speak with no notice for the rest of the meeting. It is added at every count.
    notify->addNotify(MeetingNotifyWidget::NotifyApplySpeak);
    // The name is elided against the application's font family at 14 pixels, with 150 as the width
    // limit.
    QFont font(QApplication::font().family());
    font.setPixelSize(14);
    QString text = ZkPeerText::isolate(ZkPeerText::elidedName(QFontMetrics(font), first, 150));
    // With one person the text is the name and \"申请发言\". With three it is the name, \"等\", \"3\",
    // \"人\" and \"申请发言\"; in en_US the \"等\" is left out.
    if (count > 1) {
        if (ZkApplicationObserver::instance()->currentLanguage() != QLatin1String("en_US"))
            text += MeetingWindow::tr("等");
        text += QString::number(count) + MeetingWindow::tr("人");
    }
    text += MeetingWindow::tr("申请发言");
    notify->updateNotify(MeetingNotifyWidget::NotifyApplySpeak, text, MeetingWindow::tr("详情"), QString());
}

// showNormal also brings back a list that the user has minimised, which a plain show would leave
// minimised.
void MeetingSpeakingController::_showApplyRequestList()
{
    m_applyRequestDialog->showNormal();
    m_applyRequestDialog->raise();
    m_applyRequestDialog->center(&window());
}

// The entry needs both the raise-hand setting and a call mode other than 6. It depends on the
// current call, so it has to be worked out again when either changes.
void MeetingSpeakingController::reloadRequesetSpeakBtn()
{
    if (sdk()->isRaiseHandEnabled() && call().callMode != KorvSDK::ZkCallMode(6))
        window().meetingSettings()->setShowButton(MeetingSettings::ApplySpeak);
    else
        window().meetingSettings()->setHiddenButton(MeetingSettings::ApplySpeak);
}

// Shows one alert at a time: the earlier one is closed before its pointer is replaced. The type
// travels in the two lambdas, so the tool manager learns which kind of alert a click or a close
// belongs to.
void MeetingSpeakingController::showMeetingControlAlert(const MeetingControlDialogInfo& info,
                                                        const QVector<MeetingControlBtn>& buttons,
                                                        MeetingControlAlertType type)
{
    if (m_meetingControlAlert) {
        // Deletion is deferred because the alert's own click signal runs into the tool manager,
        // which can ask for the next alert while that signal is still being delivered.
        m_meetingControlAlert->close();
        m_meetingControlAlert->deleteLater();
    }
    auto* alert = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, window().notifyWidget());
    m_meetingControlAlert = alert;
    alert->setObjectName(QStringLiteral("MeetingControlAlert"));
    MeetingControlManager* tools = m_meetingControlManager;
    connect(alert, &ZkDialog::clickedButton, tools,
            [tools, type](int sign) { tools->meetingControlDialogClick(sign, type); });
    connect(alert, &ZkDialog::sigCloseAction, tools, [tools, type] { tools->meetingControlDialogClose(type); });
    alert->setTitle(info.alertTitle);
    alert->setSubTitle(info.subTitle);
    // The controller escapes the service's texts in its rich messages.
    alert->setRichMessage(info.informativeText);
    // Buttons are added in list order. A style other than 0 or 1 adds no button.
    for (const MeetingControlBtn& button : buttons) {
        if (button.style == 0)
            alert->addButton(button.text, ZkDialogButton::White);
        else if (button.style == 1)
            alert->addButton(button.text, ZkDialogButton::Blue);
    }
    // Fault mended: run in a loop of its own, the alert let the next
    // announcement or timer tick re-enter the controller and delete the alert
    // and the meeting window under this slot. It is shown application-modal and
    // answered through its signals.
    alert->setWindowModality(Qt::ApplicationModal);
    alert->showCenter(window().notifyWidget(), false);
}

// The type given here is that of the request and is not compared with the alert on screen, whose
// type is not stored. Each of these three types therefore closes whichever alert is up, and any
// other type leaves it alone.
void MeetingSpeakingController::deleteCloseMeetingControlAlert(MeetingControlAlertType type)
{
    if (type != MeetingControlAlertCoHost && type != MeetingControlAlertSignInStarted &&
        type != MeetingControlAlertQuizStarted)
        return;
    _closeMeetingControlAlert();
}

// The pointer is cleared at once, although the dialog lives until the event loop deletes it, so a
// timer update arriving in between finds no alert and does nothing.
void MeetingSpeakingController::_closeMeetingControlAlert()
{
    if (!m_meetingControlAlert)
        return;
    m_meetingControlAlert->close();
    m_meetingControlAlert->deleteLater();
    m_meetingControlAlert = nullptr;
}

ZkDialog* MeetingSpeakingController::meetingControlAlert() const
{
    return m_meetingControlAlert;
}

// Runs once. The manager has no parent, and a second run would leave the first one connected
// beside the new one, doubling alerts and hints.
void MeetingSpeakingController::_initTools()
{
    MeetingWindow* window = &this->window();
    m_meetingControlManager = new MeetingControlManager(nullptr);
    MeetingControlManager* tools = m_meetingControlManager;
    connect(tools, &MeetingControlManager::sigShowMeetingControlAlert, window,
            &MeetingWindow::showMeetingControlAlert);
    connect(tools, &MeetingControlManager::sigDeleteCloseAlert, window,
            &MeetingWindow::deleteCloseMeetingControlAlert);
    connect(tools, &MeetingControlManager::sigTimerUpdateAlert, this,
            &MeetingSpeakingController::updateMeetingControlAlert);
    connect(tools, &MeetingControlManager::sigShowCommonHint, window, &MeetingWindow::showCommonHint);
    connect(tools, &MeetingControlManager::sigHideCommonHint, window, &MeetingWindow::hideCommonHint);
    connect(tools, &MeetingControlManager::sigShowToastInfo, window, &MeetingWindow::showToastInfo);
    connect(tools, &MeetingControlManager::sigShowQuizH5Window, window, &MeetingWindow::showQuizH5Window);
    connect(tools, &MeetingControlManager::sigCloseQuiz, window, &MeetingWindow::closeQuiz);
    connect(sdk(), &KorvSdkAdaptor::sigInteractiveToolInfoResult, window,
            &MeetingWindow::onInteractiveToolInfoResult);
    connect(sdk(), &KorvSdkAdaptor::sigSubmitSignatureInfosResult, window,
            &MeetingWindow::onSubmitSignatureInfosResult);
}

InteractiveToolH5Window* MeetingSpeakingController::quizWindow() const
{
    return m_quizWindow;
}

// The co-host type is passed because deleteCloseMeetingControlAlert accepts it, which closes an
// open alert of any kind. The manager must already exist.
void MeetingSpeakingController::_clearTools()
{
    deleteCloseMeetingControlAlert(MeetingControlAlertCoHost);
    m_meetingControlManager->clearAll();
    window().hideCommonHint();
    closeQuiz();
}

// Replaces only the message; title and buttons stay. The text is set as rich text, as in
// showMeetingControlAlert, so it must arrive with the service's words already escaped.
void MeetingSpeakingController::updateMeetingControlAlert(const QString& message)
{
    if (!m_meetingControlAlert)
        return;
    m_meetingControlAlert->setRichMessage(message);
}

void MeetingSpeakingController::showQuizH5Window(const QString& url, const QString& title,
                                                 const QString& endUtcTime)
{
    // Fault mended: the tool's address carries the meeting's token, so only its masked form is logged.
    UILogImpl("UI", 2, "%s url:%s", "showQuizH5Window", ZkWebUrlLog::masked(url).constData());
    // A window still open is reused for the next page. The signals are connected only on creation,
    // so a reused window does not report a submission twice.
    if (!m_quizWindow) {
        MeetingWindow* window = &this->window();
        m_quizWindow = new InteractiveToolH5Window(window->notifyWidget());
        connect(m_quizWindow, &InteractiveToolH5Window::sigHideQuizWindow, window,
                &MeetingWindow::onHideQuizWindow);
        connect(m_quizWindow, &InteractiveToolH5Window::sigEvaluationDidSubmitted, window,
                &MeetingWindow::onEvaluationDidSubmitted);
        connect(m_quizWindow, &InteractiveToolH5Window::sigQuizDidSubmitted, window,
                &MeetingWindow::onQuizDidSubmitted);
    }
    m_quizWindow->setTitle(title);
    m_quizWindow->loadUrl(url);
    m_quizWindow->center(&window());
    // Not modal, so the meeting window can still be used while the page is open.
    m_quizWindow->setModal(false);
    m_quizWindow->show();
    m_quizWindow->raise();
    if (!endUtcTime.isEmpty())
        m_quizWindow->setEndTime(endUtcTime);
}

// With the pointer cleared, the next showQuizH5Window builds a new window, and onQuizDidSubmitted
// reports the window as gone.
void MeetingSpeakingController::closeQuiz()
{
    if (!m_quizWindow)
        return;
    m_quizWindow->close();
    m_quizWindow->deleteLater();
    m_quizWindow = nullptr;
}

void MeetingSpeakingController::onHideQuizWindow()
{
    m_meetingControlManager->handleHideMeetingControlWindow();
}

void MeetingSpeakingController::onEvaluationDidSubmitted()
{
    m_meetingControlManager->handleEvaluationDidSubmitted();
}

// The second argument tells the manager whether the page window no longer exists. A window that is
// merely hidden still counts as existing.
void MeetingSpeakingController::onQuizDidSubmitted(int status)
{
    m_meetingControlManager->handleQuizDidSubmitted(status, m_quizWindow.isNull());
}

void MeetingSpeakingController::onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
{
    m_meetingControlManager->handleSubmitSignatureInfosResult(result);
}

// Two tests come before the conversion: a value1 other than 0 is an error, and a false flag1 means
// the tool is not supported. Both are logged and end the handling.
void MeetingSpeakingController::onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info)
{
    if (info.value1 != 0) {
        UILogImpl("UI", 2, "%s, error = %d", "onInteractiveToolInfoResult", info.value1);
        return;
    }
    if (!info.flag1) {
        UILogImpl("UI", 2, "%s, is not supported", "onInteractiveToolInfoResult");
        return;
    }
    const KorvSDK::ZkInteractiveToolEvent event = toolEventOf(info);
    // The texts are stored before the event is dispatched, so whatever the dispatch sets off can
    // already read them.
    BusinessTextHelper::instance()->writeDataFrom(info, MeetingControlManager::typeNumber(event));
    handleInteractiveToolEvent(event);
}

// Types 0 and 1 start and stop a signature, type 2 publishes answers and type 3 closes a result.
// Other types are ignored.
void MeetingSpeakingController::handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event)
{
    switch (MeetingControlManager::messageType(event)) {
    case 0:
        UILogImpl("UI", 2, "%s receive VOTE_SIGNATURE_START message", "handleInteractiveToolEvent");
        onSignatureWsMsgRecv(true, event);
        break;
    case 1:
        UILogImpl("UI", 2, "%s receive VOTE_SIGNATURE_STOP message", "handleInteractiveToolEvent");
        onSignatureWsMsgRecv(false, event);
        break;
    case 2:
        UILogImpl("UI", 2, "%s receive VOTE_ANSWER_PUBLISH message", "handleInteractiveToolEvent");
        onAnswerWsMsgRecv(true, event);
        break;
    case 3:
        UILogImpl("UI", 2, "%s receive RESULT_SHOW_CLOSE message", "handleInteractiveToolEvent");
        // The close message is not specific to answers. Only the marker \"answerResultShow\" ends
        // an answer display; with any other marker the message is logged and dropped.
        if (MeetingControlManager::marker(event) == QLatin1String("answerResultShow"))
            onAnswerWsMsgRecv(false, event);
        break;
    default:
        break;
    }
}

// The hold state and the meeting id are read from the call when the message arrives, so the
// manager judges it by the present call.
void MeetingSpeakingController::onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_meetingControlManager->handleSignatureWsMsg(start, event, call().onHold, call().meetingId);
}

void MeetingSpeakingController::onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_meetingControlManager->handleAnswerWsMsg(publish, event, call().onHold, call().meetingId);
}

ZkModifyNameDialog* MeetingSpeakingController::modifyNameDialog() const
{
    return m_modifyNameDialog;
}

// Clearing the pointer also makes a rename result that arrives later a no-op, because
// onModifyUserNameInMeetingResult tests it first.
void MeetingSpeakingController::_closeModifyNameDialog()
{
    if (!m_modifyNameDialog)
        return;
    m_modifyNameDialog->close();
    m_modifyNameDialog->deleteLater();
    m_modifyNameDialog = nullptr;
}

void MeetingSpeakingController::onModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result)
{
    // Fault mended: the accepted name lives in the dialog; an answer with no
    // dialog open would read it from nothing, so it renames nobody.
    if (!m_modifyNameDialog)
        return;
    // Read before the dialog is closed, because closing clears the pointer the name is read
    // through.
    const QString name = m_modifyNameDialog->acceptedName();
    _closeModifyNameDialog();
    // A refused rename has closed the dialog as well, but leaves the displayed name as it was.
    if (result.resultCode != 0)
        return;
    // The local stream record is the lasting copy: MeetingVideoController::fillLocalStreamInfo
    // takes the name from it for later stream lists. The signal below tells those who show the
    // name now.
    call().localStream.displayName = KorvSDK::ZkString(name.toUtf8().constData());
    ZkToast::instance()->show(window().notifyWidget(), MeetingWindow::tr("改名成功"));
    emit window().sigVideoLocalNameChanged(name);
}
