/*
 * Passes calls about speaking, alerts, quizzes, signatures and renaming straight to the speaking
 * controller, which is reached through m_concerns. Arguments go on unchanged, and the window adds
 * no check, state or ordering of its own, so a change in behaviour belongs in the controller.
 * m_concerns has to exist before any of these calls arrive. Two members have empty bodies and end
 * the call here.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingSpeakingController.h"

// Asking to speak, the host's unmute request, the interactive tools, renaming
// oneself and far-end camera control: the window hands them to their controller.


void MeetingWindow::onMeetingControlMuteChange(QString json)
{
    m_concerns->speaking().onMeetingControlMuteChange(json);
}

void MeetingWindow::onSgUnmuteAction(QMap<QString, QVariant> info)
{
    m_concerns->speaking().onSgUnmuteAction(info);
}

void MeetingWindow::onMeetingControlNameChangable(QString meetingId, bool isChangable)
{
    m_concerns->speaking().onMeetingControlNameChangable(meetingId, isChangable);
}

// The text is ignored, so this call changes nothing in the window.
void MeetingWindow::onMeetingControlEnableSort(QString) {}

void MeetingWindow::onInformationResult(int value, const KorvSDK::ZkApplySpeakInfo& info)
{
    m_concerns->speaking().onInformationResult(value, info);
}


// The spelling is shared with the controller's method, so a rename has to change both together.
void MeetingWindow::reloadRequesetSpeakBtn()
{
    m_concerns->speaking().reloadRequesetSpeakBtn();
}

// The more menu sends the request itself.
void MeetingWindow::sendApplySpeakingRequest(bool) {}

// The type is the same enum that deleteCloseMeetingControlAlert() takes, so a caller that wants to
// close the alert later has to remember which type it passed.
void MeetingWindow::showMeetingControlAlert(const MeetingControlDialogInfo& info,
                                            QVector<MeetingControlBtn> buttons, MeetingControlAlertType type)
{
    m_concerns->speaking().showMeetingControlAlert(info, buttons, type);
}

void MeetingWindow::deleteCloseMeetingControlAlert(MeetingControlAlertType type)
{
    m_concerns->speaking().deleteCloseMeetingControlAlert(type);
}










void MeetingWindow::showQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime)
{
    m_concerns->speaking().showQuizH5Window(url, title, endUtcTime);
}

void MeetingWindow::closeQuiz()
{
    m_concerns->speaking().closeQuiz();
}

void MeetingWindow::onHideQuizWindow()
{
    m_concerns->speaking().onHideQuizWindow();
}

void MeetingWindow::onEvaluationDidSubmitted()
{
    m_concerns->speaking().onEvaluationDidSubmitted();
}

void MeetingWindow::onQuizDidSubmitted(int status)
{
    m_concerns->speaking().onQuizDidSubmitted(status);
}

void MeetingWindow::onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
{
    m_concerns->speaking().onSubmitSignatureInfosResult(result);
}

void MeetingWindow::onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info)
{
    m_concerns->speaking().onInteractiveToolInfoResult(info);
}

void MeetingWindow::handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_concerns->speaking().handleInteractiveToolEvent(event);
}

// One entry serves both values of start: the flag is passed on untested, and telling the two cases
// apart is left to the controller. onAnswerWsMsgRecv() treats publish the same way.
void MeetingWindow::onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_concerns->speaking().onSignatureWsMsgRecv(start, event);
}

void MeetingWindow::onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_concerns->speaking().onAnswerWsMsgRecv(publish, event);
}





void MeetingWindow::onModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result)
{
    m_concerns->speaking().onModifyUserNameInMeetingResult(result);
}





