#include "StandInFaces.h"

#include "StandInMeeting.h"
#include "StandInScenario.h"
#include "StandInScenarioFile.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QJsonObject>
#include <vector>

StandInFaces::StandInFaces(CallbackWorker& worker, const StandInMeeting& meeting, Log log)
    : m_worker(worker), m_meeting(meeting), m_log(std::move(log))
{
}

bool StandInFaces::load(const QString& path, QString& error)
{
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "face", object, error);
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    m_configured = true;
    m_permitted = object.value(QLatin1String("enable")).toBool(false);
    m_enterprise = object.value(QLatin1String("enterprise")).toString().toStdString();
    // Capped like the other delays; reports come at most every 100 ms.
    m_noticeDelayMs = qBound(0, object.value(QLatin1String("noticeDelayMs")).toInt(m_noticeDelayMs), 10000);
    m_intervalMs = qBound(100, object.value(QLatin1String("intervalMs")).toInt(m_intervalMs), 60000);
    return true;
}

void StandInFaces::start(KorvSDK::IKorvSDKCallbacks* callbacks, const StandInScenario* scenario)
{
    m_callbacks = callbacks;
    m_scenario = scenario;
}

void StandInFaces::signedIn()
{
    if (!m_configured)
        return;
    m_worker.postAfter(m_noticeDelayMs, [this] {
        m_log(std::string("rtcsdk: face recognition ") + (m_permitted ? "permitted" : "not permitted"));
        m_callbacks->onCanUseFaceRecognition(m_permitted, m_enterprise.c_str());
    });
}

void StandInFaces::callPlaced(const std::string& number)
{
    m_worker.post([this, number] { m_number = number; });
}

void StandInFaces::switchFeature(bool on, int type)
{
    m_log("rtcsdk: startAIFace on=" + std::to_string(on ? 1 : 0) + " type=" + std::to_string(type));
    m_worker.post([this, on, type] {
        if (type == kFaceDetection)
            m_detection = on;
        else if (type == kNameplate)
            m_nameplate = on;
        if ((m_detection || m_nameplate) && !m_ticking) {
            m_ticking = true;
            m_worker.postAfter(m_intervalMs, [this] { _tick(); });
        }
    });
}

void StandInFaces::enableNameplate(bool on)
{
    m_log("rtcsdk: enableEB on=" + std::to_string(on ? 1 : 0));
}

void StandInFaces::_tick()
{
    if (!m_detection && !m_nameplate) {
        m_ticking = false;
        return;
    }
    if (m_configured && m_permitted) {
        if (m_detection)
            _report(kFaceDetection);
        if (m_nameplate)
            _report(kNameplate);
    }
    m_worker.postAfter(m_intervalMs, [this] { _tick(); });
}

void StandInFaces::_report(int type)
{
    const StandInMeetingPlan::Meeting* meeting = m_scenario ? m_scenario->findMeeting(m_number) : nullptr;
    if (!meeting)
        return;
    for (size_t i = 0; i < meeting->participants.size(); ++i) {
        const StandInMeetingPlan::Participant& participant = meeting->participants[i];
        // A face is seen only in a picture that is shown: in a running call, present, camera on.
        StandInPicture::Feed feed;
        if (!m_meeting.feed(participant.sourceId, false, feed))
            continue;
        KorvSDK::ZkFace face;
        face.flag1 = true;
        face.text = KorvSDK::ZkString(participant.sourceId.c_str());
        face.value2 = type;
        face.faces = KorvSDK::ZkArray<KorvSDK::ZkFaceDetailInfo>(1);
        KorvSDK::ZkFaceDetailInfo& detail = face.faces[0];
        detail.faceId = 100 + int(i);
        detail.position.size = feed.height / 2;
        detail.position.x = (feed.width - detail.position.size) / 2;
        detail.position.y = feed.height / 4;
        detail.texts[0] = KorvSDK::ZkString(participant.displayName.c_str());
        detail.texts[1] = KorvSDK::ZkString(participant.callUri.c_str());
        detail.texts[4] = KorvSDK::ZkString(m_enterprise.c_str());
        detail.value = 1;
        m_callbacks->onAIFaceInfoResult(face);
    }
}
