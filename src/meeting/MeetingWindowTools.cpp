/*
 * Connects the host's interactive tools to the meeting window in both directions: the manager's
 * signals drive alerts, hints, toasts and the tool page, while clicks, submissions and SDK results
 * go back to the manager. An announcement arrives as an information record, is checked, becomes an
 * event and is sent by message type down the signature or the answer path, which adds the call's
 * hold state and meeting id. The tool page window is created on demand, reused while it exists and
 * dropped by closeQuiz. _initTools has to run before the other handlers, which use
 * m_meetingControlManager without a null check.
 */
#include "meeting/MeetingWindow.h"

#include "app/UILog.h"
#include "meeting/features/BusinessTextHelper.h"
#include "meeting/features/InteractiveToolH5Window.h"
#include "meeting/features/MeetingControlManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkDialog.h"
#include "web/ZkWebUrlLog.h"

// The host's interactive tools: the controller's alerts, hints, toasts and
// the tool page window.

namespace {
// The announcement an information record carries after its texts.
KorvSDK::ZkInteractiveToolEvent toolEventOf(const KorvSDK::ZkInteractiveToolInfo& info)
{
    KorvSDK::ZkInteractiveToolEvent event;
    // The numbers move down by one: info.value1 is the record's error code and has no place in the
    // event, so event.value1 takes info.value2, and so on up to event.value5 from info.value6.
    event.value1 = info.value2;
    event.value2 = info.value3;
    event.flag = info.flag2;
    event.value3 = info.value4;
    event.value4 = info.value5;
    event.value5 = info.value6;
    for (int i = 0; i < 5; ++i)
        event.texts[i] = info.texts[i];
    return event;
}
} // namespace

// m_notifyWidget and m_sdk must already exist, as both are connected here. A second run would
// create another manager and double the window's own connections.
void MeetingWindow::_initTools()
{
    m_meetingControlManager = new MeetingControlManager(this);
    MeetingControlManager* tools = m_meetingControlManager;
    connect(tools, &MeetingControlManager::sigShowMeetingControlAlert, this, &MeetingWindow::showMeetingControlAlert);
    connect(tools, &MeetingControlManager::sigDeleteCloseAlert, this, &MeetingWindow::deleteCloseMeetingControlAlert);
    connect(tools, &MeetingControlManager::sigTimerUpdateAlert, this, &MeetingWindow::updateMeetingControlAlert);
    connect(tools, &MeetingControlManager::sigShowCommonHint, this, &MeetingWindow::showCommonHint);
    connect(tools, &MeetingControlManager::sigHideCommonHint, this, &MeetingWindow::hideCommonHint);
    connect(tools, &MeetingControlManager::sigShowToastInfo, this, &MeetingWindow::showToastInfo);
    connect(tools, &MeetingControlManager::sigShowQuizH5Window, this, &MeetingWindow::showQuizH5Window);
    connect(tools, &MeetingControlManager::sigCloseQuiz, this, &MeetingWindow::closeQuiz);
    connect(this, &MeetingWindow::sigMeetingControlDialogClick, tools,
            &MeetingControlManager::meetingControlDialogClick);
    connect(this, &MeetingWindow::sigMeetingControlDialogClose, tools,
            &MeetingControlManager::meetingControlDialogClose);
    // The manager is the context object, so Qt drops this connection when the manager is destroyed
    // and the captured pointer is not used after that. Buttons of other notice types are ignored
    // here.
    connect(m_notifyWidget, &MeetingNotifyWidget::sigNotifyBtnClicked, tools,
            [tools](MeetingNotifyWidget::NotifyType type) {
                if (type == MeetingNotifyWidget::NotifyCommonHint)
                    tools->commonHintBtnAction();
            });
    connect(m_sdk, &KorvSdkAdaptor::sigInteractiveToolInfoResult, this, &MeetingWindow::onInteractiveToolInfoResult);
    connect(m_sdk, &KorvSdkAdaptor::sigSubmitSignatureInfosResult, this,
            &MeetingWindow::onSubmitSignatureInfosResult);
    connect(this, &MeetingWindow::sigAcceptedCall, this, &MeetingWindow::_clearTools);
}

InteractiveToolH5Window* MeetingWindow::quizWindow() const
{
    return m_quizWindow;
}

// Runs on sigAcceptedCall. Each step can run with nothing on screen as far as the tool page goes:
// closeQuiz returns at once when there is none.
void MeetingWindow::_clearTools()
{
    // Another call: the notices of this meeting go.
    m_meetingControlManager->clearAll();
    deleteCloseMeetingControlAlert(MeetingControlAlertCoHost);
    hideCommonHint();
    closeQuiz();
}

void MeetingWindow::updateMeetingControlAlert(const QString& message)
{
    // A timer update may arrive when no alert is open; it is then dropped without a log entry.
    if (!m_meetingControlAlert)
        return;
    UILogImpl("UI", 2, "%s %s", "updateMeetingControlAlert", qUtf8Printable(message));
    m_meetingControlAlert->setRichMessage(message);
}

void MeetingWindow::showQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime)
{
    // The address is logged in masked form, so keep the raw url out of log lines added here.
    UILogImpl("UI", 2, "%s url:%s", "showQuizH5Window", ZkWebUrlLog::masked(url).constData());
    // The signals are connected together with the creation. A second show of an open page reuses
    // the window and its connections, so one submission is still reported once.
    if (!m_quizWindow) {
        m_quizWindow = new InteractiveToolH5Window(m_notifyWidget);
        m_quizWindow->setObjectName(QStringLiteral("InteractiveToolH5Window"));
        connect(m_quizWindow, &InteractiveToolH5Window::sigHideQuizWindow, this, &MeetingWindow::onHideQuizWindow);
        connect(m_quizWindow, &InteractiveToolH5Window::sigEvaluationDidSubmitted, this,
                &MeetingWindow::onEvaluationDidSubmitted);
        connect(m_quizWindow, &InteractiveToolH5Window::sigQuizDidSubmitted, this, &MeetingWindow::onQuizDidSubmitted);
    }
    m_quizWindow->setTitle(title);
    m_quizWindow->loadUrl(url);
    m_quizWindow->center(this);
    // Modality has to be set before show(), since Qt does not apply a change to a visible window.
    // Non-modal keeps the meeting window usable beside the page.
    m_quizWindow->setModal(false);
    m_quizWindow->show();
    m_quizWindow->raise();
    // With an empty end time setEndTime is not called at all.
    if (!endUtcTime.isEmpty())
        m_quizWindow->setEndTime(endUtcTime);
}

void MeetingWindow::closeQuiz()
{
    if (!m_quizWindow)
        return;
    m_quizWindow->close();
    // deleteLater puts the destruction off to the event loop, which matters when this is reached
    // from one of the page's own signals. Clearing the pointer at once makes the next
    // showQuizH5Window build a new window.
    m_quizWindow->deleteLater();
    m_quizWindow = nullptr;
}

void MeetingWindow::onHideQuizWindow()
{
    m_meetingControlManager->handleHideMeetingControlWindow();
}

void MeetingWindow::onEvaluationDidSubmitted()
{
    m_meetingControlManager->handleEvaluationDidSubmitted();
}

void MeetingWindow::onQuizDidSubmitted(int status)
{
    // The second argument tells the manager whether the page is already gone: true once closeQuiz
    // has cleared the pointer, false while the window is still held.
    m_meetingControlManager->handleQuizDidSubmitted(status, m_quizWindow.isNull());
}

void MeetingWindow::onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
{
    m_meetingControlManager->handleSubmitSignatureInfosResult(result);
}

void MeetingWindow::onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info)
{
    // A record passes two gates before it counts: value1 must be 0, and flag1 must be set. A
    // failed record is logged with its code and goes no further, so its flag is not looked at.
    if (info.value1 != 0) {
        UILogImpl("UI", 2, "%s, error = %d", "onInteractiveToolInfoResult", info.value1);
        return;
    }
    if (!info.flag1) {
        UILogImpl("UI", 2, "%s, is not supported", "onInteractiveToolInfoResult");
        return;
    }
    const KorvSDK::ZkInteractiveToolEvent event = toolEventOf(info);
    // The texts are handed over before the event is dispatched, filed under the event's type
    // number, so whatever the event sets off runs after they were written.
    BusinessTextHelper::instance()->writeDataFrom(info, MeetingControlManager::typeNumber(event));
    handleInteractiveToolEvent(event);
}

void MeetingWindow::handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event)
{
    // Types 0 and 1 start and stop a signature, 2 publishes an answer and 3 closes a shown result.
    // Other types fall through to default and are ignored without a log entry.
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
        // A close message counts just for the marker "answerResultShow"; with another marker it is
        // logged and then dropped.
        if (MeetingControlManager::marker(event) == QLatin1String("answerResultShow"))
            onAnswerWsMsgRecv(false, event);
        break;
    default:
        break;
    }
}

void MeetingWindow::onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event)
{
    // Hold state and meeting id are read from m_call when the message is handled, so the manager
    // judges it against the call as it stands at that moment.
    m_meetingControlManager->handleSignatureWsMsg(start, event, m_call.onHold, m_call.meetingId);
}

void MeetingWindow::onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_meetingControlManager->handleAnswerWsMsg(publish, event, m_call.onHold, m_call.meetingId);
}
