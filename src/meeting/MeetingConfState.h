#pragma once

#include "meeting/ZkToolBarController.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

namespace KorvSDK {
struct ZkConfCaption;
struct ZkConfInfo;
struct ZkConfMgmtInfo;
} // namespace KorvSDK

// What the host has decided for this participant and what the conference
// counts say, kept apart from the meeting window that shows it: the
// microphone rule of the management record, the participants/host button,
// the counts and the host console's address.
class MeetingConfState
{
    Q_DECLARE_TR_FUNCTIONS(MeetingConfState)

public:
    // The microphone under the host's orders.
    enum MicForceState {
        MicFree = 0,
        MicForceMuted = 1, // a raised hand is needed to speak
        MicHandRaised = 2,
        MicAllowed = 3,
    };

    // What one management record does to the microphone.
    struct MicEffect
    {
        MicForceState forceState = MicFree;
        // False: the microphone, its button and the local tile stay as they are.
        bool changesMic = false;
        bool muted = false;
        // A real request to the SDK rather than only the kept flag.
        bool toSdk = false;
        ZkMicButtonStatus button = ZkMicButtonUnmuted;
        // Stored for the waiting room.
        bool remember = false;
        QString toast;
        // The white toast over the strip rather than the plain one.
        bool customToast = false;
        QString usageEvent;
    };

    struct HostInputs
    {
        QString conferenceNumber;
        QString remoteNumber;
        QString numberType;
        bool signOnEdition = false;
        bool meetingHost = false;
        bool myMeetingRoom = false;
        bool accountTextEmpty = true;
    };

    struct HostButton
    {
        // A call with a person: no participants list.
        bool pointToPoint = false;
        bool enabled = false;
        bool host = false;
    };

    struct ConsoleInputs
    {
        // The user hosts, or the number is the user's own room.
        bool hosting = false;
        // The address the management record gave; only for hosts.
        QString received;
        // The console page of the server configuration.
        QString consolePage;
        qint64 userId = 0;
        QString version;
        QString securityKey;
        int random = 1000;
        QString language;
        QString remoteNumber;
        QString scheduledMeetingId;
        QString conferenceNumber;
        QString mpvc;
    };

    // The host's caption as the caption bar takes it.
    struct Caption
    {
        bool shown = false;
        bool scroll = false;
        int location = 2; // 0 top, 1 middle, 2 bottom
        int size = 2;     // 0 small, 1 middle, 2 large
        QColor text;
        QColor background;
        QString content;
    };

    static MicEffect micRule(bool disableMute, const QString& muteMic, bool micMuted, bool onHold);
    static HostButton hostButton(const HostInputs& inputs);
    static int deviceType(const QString& numberType);
    // The new name a rename order gives this account; empty when it names nobody or somebody else.
    static QString renamedTo(const QString& commonJson, const QString& selfUri);
    static QUrl consoleAddress(const ConsoleInputs& inputs);
    // The address with its keys hidden, for the log.
    static QString masked(const QUrl& address);
    static Caption caption(const KorvSDK::ZkConfCaption& caption);
    // "zh_CN" as "zh-CN".
    static QString localeCode(const QString& language);

    void applyMgmt(const KorvSDK::ZkConfMgmtInfo& info, const QString& selfUri, const QString& scheduledMeetingId);
    void applyConfInfo(const KorvSDK::ZkConfInfo& info, const QString& selfUri, bool interpreter);

    QString chairmanUri() const { return m_chairmanUri; }
    bool chairmanIsOther() const { return m_chairmanOther; }
    QUrl consoleUrl() const { return m_consoleUrl; }
    QString muteMic() const { return m_muteMic; }
    bool contentDisabled() const { return m_contentDisabled; }
    bool whiteboardDisabled() const { return m_whiteboardDisabled; }
    bool annotationDisabled() const { return m_annotationDisabled; }
    bool farEndCameraDisabled() const { return m_feccDisabled; }
    bool recordDisabled() const { return m_recordDisabled; }

    MicForceState forceState() const { return m_forceState; }
    void setForceState(MicForceState state) { m_forceState = state; }

    int endpointCount() const { return m_endpoints; }
    int displayedCount() const { return m_displayed; }
    int peopleCount() const { return m_people; }
    int holdCount() const { return m_holdCount; }
    bool someoneSharing() const { return m_someoneSharing; }
    bool contentListNonEmpty() const { return m_contentList; }
    // Whose content the host broadcasts, and whether shared content is watched.
    QString broadcastSenderUri() const { return m_broadcastSenderUri; }
    QString broadcastSenderName() const { return m_broadcastSenderName; }
    bool contentViewed() const { return m_contentViewed; }

    bool isHost() const { return m_host; }
    void setHost(bool host) { m_host = host; }
    bool hostButtonEnabled() const { return m_hostEnabled; }
    void setHostButtonEnabled(bool enabled) { m_hostEnabled = enabled; }

private:
    QString m_chairmanUri;
    bool m_chairmanOther = false;
    QUrl m_consoleUrl;
    QString m_muteMic;
    bool m_contentDisabled = false;
    bool m_whiteboardDisabled = false;
    bool m_annotationDisabled = false;
    bool m_feccDisabled = false;
    bool m_recordDisabled = false;
    MicForceState m_forceState = MicFree;
    int m_endpoints = 1;
    int m_displayed = 0;
    int m_people = 0;
    int m_holdCount = 0;
    bool m_someoneSharing = false;
    bool m_contentList = false;
    QString m_broadcastSenderUri;
    QString m_broadcastSenderName;
    bool m_contentViewed = false;
    bool m_host = false;
    bool m_hostEnabled = false;
};
