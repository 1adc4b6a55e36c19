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

namespace {
// A box in 1/10000 of the picture, nudged a little every report so that the
// marks follow a moving face.
KorvSDK::ZkFacePosition standInFaceBox(int faceId, int left, int top, int size, int step)
{
    KorvSDK::ZkFacePosition box;
    box.faceId = faceId;
    box.left = uint16_t(left + (step % 4) * 100);
    box.top = uint16_t(top);
    box.right = uint16_t(box.left + size);
    box.bottom = uint16_t(top + size * 16 / 9);
    return box;
}

KorvSDK::ZkFace standInFaceReport(bool local, const std::string& sourceId, int type, int faceId,
                                  const KorvSDK::ZkFacePosition& box, const std::string& name,
                                  const std::string& enterprise)
{
    KorvSDK::ZkFace face;
    face.isLocal = local;
    face.sourceId = KorvSDK::ZkString(sourceId.c_str());
    face.faceType = type;
    face.details = KorvSDK::ZkArray<KorvSDK::ZkFaceDetailInfo>(1);
    KorvSDK::ZkFaceDetailInfo& detail = face.details[0];
    detail.faceId = faceId;
    detail.position = box;
    detail.texts[0] = KorvSDK::ZkString(name.c_str());
    detail.texts[4] = KorvSDK::ZkString(enterprise.c_str());
    detail.value = 1;
    return face;
}
} // namespace

// Detection reports the user's own face (when the camera runs) and every
// participant's whose camera picture is shown; the nameplate report carries
// the broadcast nameplate of the first such participant, who then is not
// scanned. Remote records name the participant by call URI, the one text the
// tiles match them with.
void StandInFaces::_report(int type)
{
    const StandInMeetingPlan::Meeting* meeting = m_scenario ? m_scenario->findMeeting(m_number) : nullptr;
    if (!meeting)
        return;
    const int step = m_step++;
    StandInPicture::Feed feed;
    if (type == kFaceDetection && m_meeting.feed(StandInMeeting::kLocalPreviewId, false, feed)) {
        m_callbacks->onAIFaceInfoResult(standInFaceReport(true, StandInMeeting::kLocalPreviewId, type, 99,
                                                          standInFaceBox(99, 4000, 2000, 2000, step),
                                                          feed.look.label, m_enterprise));
    }
    bool nameplateShown = false;
    for (size_t i = 0; i < meeting->participants.size(); ++i) {
        const StandInMeetingPlan::Participant& participant = meeting->participants[i];
        // A face is seen only in a picture that is shown: in a running call, present, camera on.
        if (!m_meeting.feed(participant.sourceId, false, feed))
            continue;
        // One stream carries one kind of report: the nameplate's participant is not scanned.
        if (type == kFaceDetection && m_nameplate && !nameplateShown) {
            nameplateShown = true;
            continue;
        }
        if (type == kNameplate) {
            const int id = 200 + int(i);
            m_callbacks->onAIFaceInfoResult(standInFaceReport(false, participant.callUri, type, id,
                                                              standInFaceBox(id, 1000, 7000, 1500, 0),
                                                              participant.displayName, m_enterprise));
            return;
        }
        const int id = 100 + int(i);
        KorvSDK::ZkFace face = standInFaceReport(false, participant.callUri, type, id,
                                                 standInFaceBox(id, 3500, 1500, 3000, step),
                                                 participant.displayName, m_enterprise);
        face.details[0].texts[1] = KorvSDK::ZkString(participant.callUri.c_str());
        m_callbacks->onAIFaceInfoResult(face);
    }
}
