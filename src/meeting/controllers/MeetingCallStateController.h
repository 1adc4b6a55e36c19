#pragma once

#include "meeting/controllers/MeetingCallAlerts.h"
#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;
class ZkDialog;

// The call's states from connecting to its end, the alerts they bring, and
// the title bar's text they lead to.
class MeetingCallStateController : public MeetingController
{
public:
    explicit MeetingCallStateController(MeetingWindow& window);

    // Call states
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void onCallError(int error);
    void onGetSensitiveWords(const QStringList& words);
    QStringList sensitiveWords() const { return m_sensitiveWords; }

    // The alerts
    void onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info);
    void onEndConlictMeeting(int code);
    ZkDialog* pendingDialog() const;
    void closeAlerts();

    // The title bar's text and the host console's address
    void setSchemeTopic(const QString& topic);
    QString meetingTitleText() const;
    QString schemeTopic() const { return m_schemeTopic; }
    void refreshMeetingTitle();
    void _updateMeetingTitle(const QString& number);
    void onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info);
    QUrl getConfMgmtUrl() const;

private:
    void _onConnecting(const KorvSDK::ZkCallStateInfo& info);
    void _onConnected(const KorvSDK::ZkCallStateInfo& info);
    void _onDisconnected(const KorvSDK::ZkCallStateInfo& info);
    void _endedByReason(const KorvSDK::ZkCallStateInfo& info);
    void _finishAfter(int ms);
    void _showEndToast(const QString& text, QWidget* parent);
    void InMeetingASwitchMeetingB(const QString& storedId, const QString& newId);

    MeetingCallAlerts m_alerts;
    // The last call state's common string, which carries the conference's properties.
    QString m_commonStr;
    // A conference, not a call between two.
    bool m_isMeeting = false;
    // The connected call is one between two; neither before any call connected.
    bool m_pointToPoint = false;
    QString m_schemeTopic;
    int m_invalidPasswordCount = 0;
    bool m_signOnNoticeShown = false;
    QStringList m_sensitiveWords;
};
