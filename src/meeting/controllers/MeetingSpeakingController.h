/*
 * Declares the controller that holds the dialogs, the rename permission and the tool manager
 * behind a participant's dealings with the host. Dialogs that come and go during a meeting are
 * guarded pointers, tested before use. The two request dialogs and the manager are plain pointers
 * that the create and init methods must set before a handler runs.
 */
#pragma once

#include "meeting/controllers/MeetingController.h"
#include "meeting/features/MeetingControlAlert.h"
#include "sdk/KorvSdkRecords.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class ApplyRequesetDetailDialog;
class InteractiveToolH5Window;
class MeetingControlManager;
class MeetingMuteRequestDialog;
class VideoCell;
class ZkDialog;
class ZkModifyNameDialog;

// Asking to speak, interactive tools and renaming oneself.
class MeetingSpeakingController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // The host's unmute request, renaming, the raised hands and the tools' alerts
    void _createMuteRequestDialog();
    void _createApplyRequestDialog();
    void _initSpeaking();
    void onMeetingControlMuteChange(const QString& json);
    void onSgUnmuteAction(const QMap<QString, QVariant>& info);
    void onMeetingControlNameChangable(const QString& meetingId, bool isChangable);
    void onInformationResult(int value, const KorvSDK::ZkApplySpeakInfo& info);
    void _showApplyRequestList();
    void reloadRequesetSpeakBtn();
    void showMeetingControlAlert(const MeetingControlDialogInfo& info,
                                 const QVector<MeetingControlBtn>& buttons, MeetingControlAlertType type);
    // Acts on the co-host, sign-in started and quiz started types, and ignores the rest.
    void deleteCloseMeetingControlAlert(MeetingControlAlertType type);
    // Whatever tool alert shows goes, for a participant moved to the waiting room.
    void _closeMeetingControlAlert();
    ApplyRequesetDetailDialog* applyRequestDialog() const { return m_applyRequestDialog; }
    MeetingMuteRequestDialog* muteRequestDialog() const { return m_muteRequestDialog; }
    ZkDialog* meetingControlAlert() const;
    bool isRenameAllowed() const { return m_renameAllowed; }

    // Interactive tools
    void _initTools();
    MeetingControlManager* meetingControlManager() const { return m_meetingControlManager; }
    // Null when no tool page is open.
    InteractiveToolH5Window* quizWindow() const;
    void showQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime);
    void closeQuiz();
    void onHideQuizWindow();
    void onEvaluationDidSubmitted();
    void onQuizDidSubmitted(int status);
    void onSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result);
    void onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info);
    void handleInteractiveToolEvent(const KorvSDK::ZkInteractiveToolEvent& event);
    void onSignatureWsMsgRecv(bool start, const KorvSDK::ZkInteractiveToolEvent& event);
    void onAnswerWsMsgRecv(bool publish, const KorvSDK::ZkInteractiveToolEvent& event);
    void updateMeetingControlAlert(const QString& message);

    // Renaming oneself
    ZkModifyNameDialog* modifyNameDialog() const;
    void _closeModifyNameDialog();
    void onModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result);

    // Another call: the old meeting's tools and notices go.
    void _clearTools();

private:
    // Set by _createApplyRequestDialog; onInformationResult and _showApplyRequestList use it
    // untested.
    ApplyRequesetDetailDialog* m_applyRequestDialog = nullptr;
    MeetingMuteRequestDialog* m_muteRequestDialog = nullptr;
    // Becomes null by itself when the dialog is deleted, so a late text update does not reach a
    // dead alert.
    QPointer<ZkDialog> m_meetingControlAlert;
    // Stays false until a notice for the current meeting allows renaming.
    bool m_renameAllowed = false;
    // Null until _initTools has run, and the tool handlers do not test it.
    MeetingControlManager* m_meetingControlManager = nullptr;
    // Null means there is no page window, a fact onQuizDidSubmitted passes on to the manager.
    QPointer<InteractiveToolH5Window> m_quizWindow;
    QPointer<ZkModifyNameDialog> m_modifyNameDialog;
};
