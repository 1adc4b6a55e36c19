#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

// What the stand-in service answers the settings pages, from the "settings"
// object of the scenario file: the rest of the meeting-room record and the
// keys written to it since, the scheduled-call configuration, the capacity,
// the media route sites with the stored route, the network test, the name
// rules, the enterprise flag and which profile changes it refuses. Every
// write may be refused with a code. Used on the callback thread only.
class StandInSettings
{
public:
    // False, with `error` set and the defaults kept, when the file cannot be
    // read; a file without a "settings" object keeps the defaults.
    bool load(const QString& path, QString& error);

    // The room of the signed-in account: number, name and password from its
    // account, the rest from the scenario, then every accepted write.
    KorvSDK::ZkCloudMeetingRoomResult room(const std::string& number, const std::string& name,
                                           const std::string& password) const;
    // Applies the request the client sends (the room's texts beside "configs")
    // unless writes are refused; returns the code and, in `changed`, the keys
    // it took (for the log, which must not carry password values).
    int updateRoom(const std::string& request, std::vector<std::string>& changed);
    KorvSDK::ZkOnlySchemeMeetingInfo scheduledCall() const;
    int updateScheduledCall(const std::string& request);
    KorvSDK::ZkMeetingCapacityInfo capacity() const;

    KorvSDK::ZkRouteListResult routeList() const;
    int saveRoute(const std::string& code);
    int deleteRoute();

    KorvSDK::ZkNetTestResult netTest() const;
    int netTestDelayMs = 3000;

    // 3069 for a refused name, 600001 for a taken e-mail address, else 0.
    int profileAnswer(int type, const std::string& value) const;
    // The user confirms an accepted e-mail address this long after the change (-1: never).
    int emailConfirmedAfterMs = -1;

    // The server's sign-in kinds for the login page (1 account and password,
    // 2 codes only), answered only when the scenario names them.
    bool answersAuthSync = false;
    KorvSDK::ZkAuthSyncResult authSync;

    // The enterprise logo of the "uicustomization" client configuration:
    // "{webPages}" and a path the page server draws a picture for.
    std::string customLogo;
    std::string enterpriseNameRule;
    std::string defaultNameRule;
    bool enterprise = false;
    // Accounts of an enterprise, whose passwords follow the stricter rule.
    std::vector<std::string> enterpriseAccounts;
    bool isEnterpriseAccount(const std::string& account) const;
    // The client configuration's switch allowing multiple content sharing.
    bool multiShareContent = false;
    // The client configuration's switch letting participants raise their hands.
    bool raiseHand = true;
    // The client configuration's switches for 1080P cloud recording and the
    // feedback page's video-service line.
    bool hdCloudRecord = false;
    bool feedback288 = true;
    // The client configuration's switch offering local recording.
    bool localRecording = false;
    int delayMs = 0;

private:
    QJsonObject m_room;
    int m_roomRefuseWith = 0;
    // Room keys whose writes are refused, with the code.
    QJsonObject m_roomRefusedKeys;
    bool m_onlyScheduled = false;
    bool m_approval = false;
    int m_scheduledRefuseWith = 0;
    QJsonObject m_capacity;
    QJsonObject m_routes;
    std::string m_storedRoute;
    int m_routeRefuseWith = 0;
    QJsonObject m_netTest;
    std::vector<std::string> m_refusedNames;
    std::vector<std::string> m_takenEmails;
    bool m_loaded = false;
};
