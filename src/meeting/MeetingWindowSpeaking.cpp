#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingSpeakingController.h"

// Asking to speak, the host's unmute request, the interactive tools, renaming
// oneself and far-end camera control: the window hands them to their controller.

void MeetingWindow::_initSpeaking()
{
    m_speakingController->_initSpeaking();
}

void MeetingWindow::onMeetingControlMuteChange(QString json)
{
    m_speakingController->onMeetingControlMuteChange(json);
}

void MeetingWindow::onSgUnmuteAction(QMap<QString, QVariant> info)
{
    m_speakingController->onSgUnmuteAction(info);
}

void MeetingWindow::onMeetingControlNameChangable(QString meetingId, bool isChangable)
{
    m_speakingController->onMeetingControlNameChangable(meetingId, isChangable);
}

void MeetingWindow::onMeetingControlEnableSort(QString) {}

void MeetingWindow::onInformationResult(int value, const KorvSDK::ZkApplySpeakInfo& info)
{
    m_speakingController->onInformationResult(value, info);
}

void MeetingWindow::_showApplyRequestList()
{
    m_speakingController->_showApplyRequestList();
}

void MeetingWindow::reloadRequesetSpeakBtn()
{
    m_speakingController->reloadRequesetSpeakBtn();
}

// The more menu sends the request itself.
void MeetingWindow::sendApplySpeakingRequest(bool) {}

void MeetingWindow::showMeetingControlAlert(const MeetingControlDialogInfo& info,
                                            QVector<MeetingControlBtn> buttons, MeetingControlAlertType type)
{
    m_speakingController->showMeetingControlAlert(info, buttons, type);
}

void MeetingWindow::deleteCloseMeetingControlAlert(MeetingControlAlertType type)
{
    m_speakingController->deleteCloseMeetingControlAlert(type);
}

ApplyRequesetDetailDialog* MeetingWindow::applyRequestDialog() const
{
    return m_speakingController->applyRequestDialog();
}

MeetingMuteRequestDialog* MeetingWindow::muteRequestDialog() const
{
    return m_speakingController->muteRequestDialog();
}

ZkDialog* MeetingWindow::meetingControlAlert() const
{
    return m_speakingController->meetingControlAlert();
}

bool MeetingWindow::isRenameAllowed() const
{
    return m_speakingController->isRenameAllowed();
}

bool MeetingWindow::isApplySpeakEntryShown() const
{
    return m_speakingController->isApplySpeakEntryShown();
}

bool MeetingWindow::applySpeakToggle() const
{
    return m_speakingController->applySpeakToggle();
}

void MeetingWindow::_initTools()
{
    m_speakingController->_initTools();
}

MeetingControlManager* MeetingWindow::meetingControlManager() const
{
    return m_speakingController->meetingControlManager();
}

InteractiveToolH5Window* MeetingWindow::quizWindow() const
{
    return m_speakingController->quizWindow();
}

void MeetingWindow::showQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime)
{
    m_speakingController->showQuizH5Window(url, title, endUtcTime);
}

void MeetingWindow::closeQuiz()
{
    m_speakingController->closeQuiz();
}

void MeetingWindow::onHideQuizWindow()
{
    m_speakingController->onHideQuizWindow();
}

void MeetingWindow::onEvaluationDidSubmitted()
{
    m_speakingController->onEvaluationDidSubmitted();
}

void MeetingWindow::onQuizDidSubmitted(int status)
{
    m_speakingController->onQuizDidSubmitted(status);
}

void MeetingWindow::onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
{
    m_speakingController->onSubmitSignatureInfosResult(result);
}

void MeetingWindow::onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info)
{
    m_speakingController->onInteractiveToolInfoResult(info);
}

void MeetingWindow::handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_speakingController->handleInteractiveToolEvent(event);
}

void MeetingWindow::onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_speakingController->onSignatureWsMsgRecv(start, event);
}

void MeetingWindow::onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event)
{
    m_speakingController->onAnswerWsMsgRecv(publish, event);
}

void MeetingWindow::updateMeetingControlAlert(const QString& message)
{
    m_speakingController->updateMeetingControlAlert(message);
}

void MeetingWindow::_initRenameAndRemoteCamera()
{
    m_speakingController->_initRenameAndRemoteCamera();
}

ZkModifyNameDialog* MeetingWindow::modifyNameDialog() const
{
    return m_speakingController->modifyNameDialog();
}

void MeetingWindow::_closeModifyNameDialog()
{
    m_speakingController->_closeModifyNameDialog();
}

void MeetingWindow::onModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result)
{
    m_speakingController->onModifyUserNameInMeetingResult(result);
}

ZkFECCDialog* MeetingWindow::feccDialog() const
{
    return m_speakingController->feccDialog();
}

VideoCell* MeetingWindow::_remoteCameraTarget() const
{
    return m_speakingController->_remoteCameraTarget();
}

void MeetingWindow::_retargetRemoteCamera()
{
    m_speakingController->_retargetRemoteCamera();
}

void MeetingWindow::_closeVisibleRemoteCamera()
{
    m_speakingController->_closeVisibleRemoteCamera();
}
