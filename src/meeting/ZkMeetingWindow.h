#pragma once

#include "meeting/ZkMeetingWindowCloseForm.h"
#include "sdk/KorvSdkTypes.h"
#include "ui/framework/BaseFramelessWidget.h"

class BaseTitleBar;
class MeetingLayout;
class QLabel;
class QPushButton;

class QTimer;

namespace KorvSDK {
struct ZkCallInfo;
struct ZkCallStateInfo;
}

// The in-meeting window. It places the call, follows the call states to
// their end and reports the end once, with the end reason, to whoever
// created it; that creator then closes it.
class ZkMeetingWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static ZkMeetingWindow* create(bool contentOnly, QWidget* parent);
    ~ZkMeetingWindow() override;

    void makeCall(const QString& number, const QString& displayName, const QString& password, bool muteCamera,
                  bool muteMic, const QString& extraText, const QString& scheduledMeetingId,
                  KorvSDK::ZkCallMode mode);
    void setSchemeTopic(const QString& topic);
    void setQuitWhenCallfinish(bool quit);
    void closeWindow(ZkMeetingWindowCloseForm form);
    // Start time text of a scheduled meeting, shown while calling.
    void setScheduledStartTime(const QString& startTime);
    // An existing window joins to share content from now on.
    void enableShareJoinMeeting(bool enable);
    // A live broadcast: leaving reads "退出直播".
    void setLiveUrl(const QString& url);
    // Presents an incoming call; accepting it connects the call and emits
    // sigAcceptedCall, declining rejects it and ends this window's meeting.
    void onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo, bool muteCamera,
                          bool muteAudio);
    bool isMeetingFinish() const { return m_finished; }
    bool isInvitationPending() const { return m_invitationPending; }
    QString scheduledStartTime() const { return m_scheduledStartTime; }
    QString liveUrl() const { return m_liveUrl; }

    bool isContentOnly() const { return m_contentOnly; }
    bool isInMeeting() const { return m_connected; }
    // A call was placed and has not ended yet.
    bool isInMeetingOrCalling() const { return !m_number.isEmpty() && !m_finished; }
    QString dialledNumber() const { return m_number; }
    MeetingLayout* meetingLayout() const { return m_layout; }

signals:
    void sigMeetingFinished(const QString& reason);
    // The user chose to leave this meeting for a request that came by link.
    void sigSchemeMeetingAccept();
    // Echo data was collected during the meeting; upload it after the end.
    void sigEndMeetingUploadLog();
    void sigCloseLive();
    void sigQuitLive();
    void sigAcceptedCall();

public slots:
    void onCloseAction() override;

private slots:
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void onLeaveClicked();
    void onAcceptClicked();
    void onRejectClicked();
    void onResumeTick();

private:
    ZkMeetingWindow(bool contentOnly, QWidget* parent);

    void _showStatus();
    void _finish(const QString& reason);
    void _writeResume(const QString& endReason, bool withNumber);
    void _showInvitationButtons(bool shown);

    bool m_contentOnly;
    bool m_quitWhenCallFinish = false;
    bool m_connected = false;
    bool m_finished = false;
    bool m_invitationPending = false;
    bool m_liveMode = false;
    QString m_number;
    QString m_displayName;
    QString m_schemeTopic;
    QString m_meetingTitle;
    QString m_scheduledStartTime;
    QString m_liveUrl;
    QString m_inviterName;
    QTimer* m_resumeTimer = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_reject = nullptr;
    BaseTitleBar* m_titleBar = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_leave = nullptr;
    MeetingLayout* m_layout = nullptr;
};
