#include "StandInMeeting.h"
#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QByteArray>
#include <QJsonObject>

// Breakout groups. A timeline event {"group": {"type", "leader", "name"}}
// reports the management record with that entry (the name plain; the service
// sends it as Base64).

void StandInMeeting::_reportGroup(const QJsonObject& group)
{
    // The name lives only for the callback, as the SDK's own would: the
    // client must copy it before the record leaves this thread.
    std::string name =
        QByteArray::fromStdString(group.value(QLatin1String("name")).toString().toStdString()).toBase64().toStdString();
    KorvSDK::ZkGroupInfo entry;
    entry.type = group.value(QLatin1String("type")).toInt(0);
    entry.leader = group.value(QLatin1String("leader")).toBool(false);
    entry.name = name.c_str();
    StandInMeetingPlan::Management management;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        management = m_state.management;
    }
    m_log("rtcsdk: group type=" + std::to_string(entry.type) + " leader=" + (entry.leader ? "1" : "0") +
          " name=" + group.value(QLatin1String("name")).toString().toStdString());
    _reportManagement(management, &entry);
    name.assign(name.size(), '#');
}

void StandInMeeting::endGroup(const std::string& meetingId, const std::string& number)
{
    m_log("rtcsdk: endGroup meetingId=" + meetingId + " number=" + number);
    m_worker.post([this] {
        const int generation = _generation();
        KorvSDK::ZkBaseResult result;
        m_callbacks->onEndDynamicGroupResult(result);
        _postInCall(generation, 500, [this] { _reportGroup(QJsonObject{{QStringLiteral("type"), 0}}); });
    });
}

// The requests of the meeting's small features, logged for the tests that
// read the stand-in's log.

void StandInSdk::endGroup(const char* text1, const char* text2)
{
    m_meeting.endGroup(text1 ? text1 : "", text2 ? text2 : "");
}

void StandInSdk::applySpeaking(KorvSDK::ZkApplySpeaking* info)
{
    if (!info)
        return;
    _logLine(std::string("rtcsdk: applySpeaking apply=") + (info->apply ? "1" : "0") +
             " uri=" + (info->callUri ? info->callUri : ""));
}

void StandInSdk::dialDtmf(int value, const std::string& text1, const std::string& text2)
{
    _logLine("rtcsdk: dialDtmf value=" + std::to_string(value) + " uri=" + text1 + " key=" + text2);
}
