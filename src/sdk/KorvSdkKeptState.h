#pragma once

#include "sdk/KorvSdkRecords.h"
#include "app/ZkCallRecord.h"

#include <QString>
#include <mutex>
#include <string>

// What the adaptor keeps from the SDK's callbacks. Callbacks write on the SDK's
// threads and getters read on the main thread, so every access goes through
// read() or write(), which hold one lock for the whole function: a reader sees a
// callback's writes all or not at all, in the order the callback made them.
// Never emit a signal or call the SDK inside the function.
class KorvSdkKeptState
{
public:
    struct Values
    {
        // Login, from the last login-state report.
        KorvSDK::ZkLoginState loginState = KorvSDK::ZkLoginStateLoggedOut;
        int loginError = 0;
        // The reason the service signed this login out with, else -1.
        int kickOutReason = -1;
        KorvSDK::ZkAccountInfo account;
        QString callUri;
        QString securityKey;
        QString displayName;
        long long userId = 0;

        KorvSDK::ZkServerConfig serverConfig;

        // The user's own cloud meeting room.
        KorvSDK::ZkCloudMeetingRoomResult meetingRoom;
        QString meetingNumber;
        QString meetingDisplayName;
        QString meetingPassword;
        QString meetingControlPassword;

        KorvSDK::ZkClientConfigResult clientConfig;
        bool clientConfigReceived = false;

        // Reads 16 (participants) until the service sends its device configuration.
        KorvSDK::ZkDeviceConfigResult deviceConfig = [] {
            KorvSDK::ZkDeviceConfigResult start;
            start.value = 16;
            return start;
        }();
        KorvSDK::ZkEnterpriseInfoResult enterpriseInfo;

        // Handed to embedded web pages only; never logged.
        std::string apiAccessToken;
        std::string apiSignSecret;

        // Rights in the current meeting.
        bool isHost = false;
        bool isCochair = false;
        bool meetingControl[3] = {};

        // Network.
        bool connected = false;
        QString localAddress;
        bool dropFirstDisconnect = true;

        // Media.
        bool contentSharing = false;
        bool speakerMuted = false;
        bool virtualBackgroundUsable = false;
        bool faceRecognitionStarted = false;

        // Whether video windows may be translucent; decided again with every
        // client configuration, else on first use.
        bool translucentVideoWindow = true;
        bool translucenceDecided = false;

        // The compressed avatar last sent, deleted once the SDK confirms it.
        std::string avatarTempPath;

        // The call history, rebuilt from every successful answer, and the
        // interface language its dates are written in.
        QList<ZkCallRecord> callHistory;
        QString locale;
    };

    template <typename Read> auto read(Read read) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return read(static_cast<const Values&>(m_values));
    }

    template <typename Write> auto write(Write write)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return write(m_values);
    }

private:
    mutable std::mutex m_mutex;
    Values m_values;
};
