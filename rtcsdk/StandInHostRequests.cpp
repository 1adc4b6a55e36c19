/*
 * Turns a meeting's timed JSON events into SDK callbacks and writes a log line before each. The
 * static report needs no meeting state, because the user's address and the meeting id come in with
 * the call record; the camera rule is a meeting method, since it reads the current meeting under
 * the mutex. Keys are tested one after another, so an event with several of them raises several
 * callbacks in the order of the code. The client's answer to a request comes back through
 * StandInSdk and is only logged.
 */
#include "StandInHostRequests.h"
#include "StandInMeeting.h"
#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Goes through QVariant so that numbers work as well as strings: a timeMs of 5000 gives "5000",
// where QJsonValue::toString would give an empty text. A missing key gives an empty text too.
std::string hostText(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toVariant().toString().toStdString();
}

// Lets an event name the user without knowing the address. Any other text, also an empty one,
// passes unchanged.
std::string selfOr(const std::string& uri, const std::string& own)
{
    return uri == "self" ? own : uri;
}
} // namespace

// The callbacks run directly on the calling thread, before this returns. Both callbacks and log
// are used without a check, so the caller must supply them.
void StandInHostRequests::report(const QJsonObject& event, const Call& call, KorvSDK::IKorvSDKCallbacks* callbacks,
                                 const Log& log)
{
    if (event.contains(QLatin1String("caption"))) {
        const QJsonObject caption = event.value(QLatin1String("caption")).toObject();
        KorvSDK::ZkConfCaption record;
        record.text1 = KorvSDK::ZkString(hostText(caption, "action").c_str());
        record.text2 = KorvSDK::ZkString(hostText(caption, "content").c_str());
        record.text3 = KorvSDK::ZkString(hostText(caption, "location").c_str());
        // Only a JSON true counts; a number or the text "true" is read as false.
        record.flag = caption.value(QLatin1String("scroll")).toBool(false);
        record.text4 = KorvSDK::ZkString(hostText(caption, "size").c_str());
        record.text5 = KorvSDK::ZkString(hostText(caption, "transparency").c_str());
        record.text6 = KorvSDK::ZkString(hostText(caption, "background").c_str());
        record.text7 = KorvSDK::ZkString(hostText(caption, "colour").c_str());
        log("rtcsdk: caption action=" + hostText(caption, "action") + " location=" + hostText(caption, "location"));
        callbacks->onConfCaptionChanged(record);
    }
    if (event.contains(QLatin1String("unmuteRequest"))) {
        const QJsonObject request = event.value(QLatin1String("unmuteRequest")).toObject();
        // The whole object is passed on, including keys this code does not know. The bytes need a
        // named variable because the callback gets a bare pointer into them, valid only until this
        // block ends.
        const QByteArray json = QJsonDocument(request).toJson(QJsonDocument::Compact);
        log("rtcsdk: unmute request");
        callbacks->onMeetingControlMuteActionChange(json.constData());
    }
    if (event.contains(QLatin1String("speakRequest"))) {
        const QJsonObject request = event.value(QLatin1String("speakRequest")).toObject();
        KorvSDK::ZkApplySpeakInfo info;
        // The name travels as Base64 of its UTF-8 bytes: "Ann" is sent as "QW5u".
        const std::string name = QByteArray::fromStdString(hostText(request, "name")).toBase64().toStdString();
        const std::string uri = selfOr(hostText(request, "uri"), call.ownUri);
        info.text1 = KorvSDK::ZkString(name.c_str());
        info.text2 = KorvSDK::ZkString(hostText(request, "kind").c_str());
        info.text3 = KorvSDK::ZkString(uri.c_str());
        info.text4 = KorvSDK::ZkString(hostText(request, "timeMs").c_str());
        log("rtcsdk: speaking application " + hostText(request, "kind") + " uri=" + uri);
        callbacks->onApplySpeakingResult(0, info);
    }
    if (event.contains(QLatin1String("live"))) {
        const QJsonObject live = event.value(QLatin1String("live")).toObject();
        // A notice without "start" counts as started, so only an explicit false reports the end.
        const bool start = live.value(QLatin1String("start")).toBool(true);
        const std::string uri = selfOr(hostText(live, "callUri"), call.ownUri);
        log(std::string("rtcsdk: live ") + (start ? "started" : "stopped") + " by " + uri);
        callbacks->onLiveStatusNotification(0, start, "", uri.c_str());
    }
    if (event.contains(QLatin1String("renameAllowed"))) {
        const bool allowed = event.value(QLatin1String("renameAllowed")).toBool(false);
        log(std::string("rtcsdk: rename ") + (allowed ? "allowed" : "forbidden"));
        callbacks->onModifyNameAuthority(call.meetingId.c_str(), allowed);
    }
}

// The host's order on the user's camera and the conference's camera rule:
//   "cameraRequest":   {"forcedOff", "allowed", "notices": [zh_CN, zh_TW, en_US]}
//                      (neither flag: the host asks and waits for the answer)
//   "cameraForbidden": true or false
void StandInMeeting::_reportCameraRule(const QJsonObject& event)
{
    if (event.contains(QLatin1String("cameraRequest"))) {
        const QJsonObject request = event.value(QLatin1String("cameraRequest")).toObject();
        const QJsonArray notices = request.value(QLatin1String("notices")).toArray();
        std::vector<std::string> texts;
        for (const QJsonValue& notice : notices)
            texts.push_back(notice.toString().toStdString());
        KorvSDK::ZkMeetingControlMuteChangeParam param;
        // Sized before the loop, which writes by index. The order of the event is kept, because a
        // notice's language is known only by its position.
        param.texts = KorvSDK::ZkArray<KorvSDK::ZkString>(int(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i)
            param.texts[int(i)] = KorvSDK::ZkString(texts[i].c_str());
        // With only "forcedOff" set to true, flag1 is true, flag2 false and the notices are empty.
        param.flag1 = request.value(QLatin1String("forcedOff")).toBool(false);
        param.flag2 = request.value(QLatin1String("allowed")).toBool(false);
        m_log(std::string("rtcsdk: camera request forcedOff=") + (param.flag1 ? "1" : "0") +
              " allowed=" + (param.flag2 ? "1" : "0") + " notices=" + std::to_string(texts.size()));
        m_callbacks->onMeetingControlVideoMuteActionChange(param);
    }
    if (event.contains(QLatin1String("cameraForbidden"))) {
        KorvSDK::ZkConfProperty property;
        {
            // The lock covers just this read. It is released before the callback, so a client that
            // calls back into the meeting does not wait on a mutex its own thread holds.
            std::lock_guard<std::mutex> lock(m_mutex);
            // Outside a meeting there is no conference to report on. The return leaves the whole
            // method, so a key added below this block would be skipped as well.
            if (!m_state.meeting)
                return;
            // The record carries more than the camera rule, so the current value is copied in;
            // otherwise the client would be told the default for it.
            property.contentLive = m_state.meeting->contentLive;
        }
        property.cameraForbidden = event.value(QLatin1String("cameraForbidden")).toBool(false);
        m_log(std::string("rtcsdk: camera forbidden=") + (property.cameraForbidden ? "1" : "0"));
        m_callbacks->onConfPropertyChanged(property);
    }
}

// Nothing in the meeting changes on the answer. A null reason is logged as empty text.
void StandInSdk::replyMeetingControlMuteAction(bool agree, const char* reason)
{
    _logLine(std::string("rtcsdk: replyMeetingControlMuteAction agree=") + (agree ? "1" : "0") +
             " reason=" + (reason ? reason : ""));
}
