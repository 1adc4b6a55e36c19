/*
 * Plays a meeting's interactive tools: a JSON event becomes callbacks, the tool's web pages are
 * generated here, and sign-ins are answered. StandInTools::report stores the sign-in answer that
 * submitSignatureInfos later sends back through the callback worker. Page addresses in an event
 * are completed with the origin from setPageOrigin, so that has to be set before the event is
 * reported.
 */
#include "StandInTools.h"

#include "StandInHtml.h"
#include "StandInSdk.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QDateTime>
#include <QJsonArray>

#include <mutex>

namespace {
// Guards the two strings below. It is not recursive and is released before a callback runs, so a
// callback may call back into these functions.
std::mutex g_toolsLock;
std::string g_toolsOrigin;
std::string g_signInAnswer = "SUCCESS";

// Going through QVariant lets numbers pass as text: 42 gives "42", where a plain toString on the
// JSON value would give an empty text. A missing key gives an empty text too.
std::string toolText(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toVariant().toString().toStdString();
}

// Replaces each marker, so "{webPages}/tools/result" becomes the origin followed by
// "/tools/result". While no origin is set, the text comes back with its markers.
std::string toolPageAddress(std::string text)
{
    const std::string marker = "{webPages}";
    std::lock_guard<std::mutex> hold(g_toolsLock);
    for (size_t at = text.find(marker); at != std::string::npos && !g_toolsOrigin.empty(); at = text.find(marker))
        text.replace(at, marker.size(), g_toolsOrigin);
    return text;
}

// Only defines functions, so it can stand in the head before the elements exist. timeIsEnd needs
// the zk-end element that toolPage writes, and leaves its argument in the page, the console and a
// body attribute.
const char* const kToolPageScript = R"JS(
function zkGo(element) { location.href = element.getAttribute('data-link'); }
function timeIsEnd(ms) {
  document.getElementById('zk-end').textContent = 'timeIsEnd(' + ms + ')';
  console.log('timeIsEnd(' + ms + ')');
  document.body.setAttribute('data-end', String(ms));
  return 'ended';
}
)JS";
} // namespace

void StandInTools::setPageOrigin(const std::string& origin)
{
    std::lock_guard<std::mutex> hold(g_toolsLock);
    g_toolsOrigin = origin;
}

std::string StandInTools::signInAnswer()
{
    std::lock_guard<std::mutex> hold(g_toolsLock);
    return g_signInAnswer;
}

// The co-host and tool parts are independent, and an event may carry both; the co-host callback
// then comes first. Both callbacks run on the caller's thread.
void StandInTools::report(const QJsonObject& event, const std::string& meetingId,
                          KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    if (event.contains(QLatin1String("cochair"))) {
        const bool cochair = event.value(QLatin1String("cochair")).toBool(false);
        log(std::string("rtcsdk: co-host ") + (cochair ? "granted" : "withdrawn"));
        callbacks->onCoChairAuthorityChanged(cochair);
    }
    if (!event.contains(QLatin1String("tool")))
        return;
    const QJsonObject tool = event.value(QLatin1String("tool")).toObject();
    {
        std::lock_guard<std::mutex> hold(g_toolsLock);
        // Stored before the tool callback, so a sign-in made from within it already gets this
        // event's answer. A tool event without the key sets the answer back to SUCCESS. The block
        // frees the mutex, which toolPageAddress takes again below.
        g_signInAnswer = tool.value(QLatin1String("signInAnswer")).toString(QStringLiteral("SUCCESS")).toStdString();
    }
    KorvSDK::ZkInteractiveToolInfo info;
    info.value1 = 0;
    info.flag1 = tool.value(QLatin1String("supported")).toBool(true);
    const QJsonObject texts = tool.value(QLatin1String("texts")).toObject();
    info.copyWritings = KorvSDK::ZkArray<KorvSDK::ZkInteractiveToolCopyWritings>(texts.size());
    int at = 0;
    for (auto it = texts.begin(); it != texts.end(); ++it, ++at) {
        const QByteArray text = it.value().toString().toUtf8();
        // The keys are numbers written as text; one that is not a number becomes 0. They come in
        // text order, so "10" precedes "2".
        info.copyWritings.data[at].value = it.key().toInt();
        info.copyWritings.data[at].text = KorvSDK::ZkString(text.constData(), text.size());
    }
    info.value2 = tool.value(QLatin1String("message")).toInt(0);
    info.value3 = tool.value(QLatin1String("kind")).toInt(0);
    info.flag2 = tool.value(QLatin1String("countdown")).toBool(false);
    info.value4 = tool.value(QLatin1String("typeNumber")).toInt(0);
    info.value5 = tool.value(QLatin1String("seconds")).toInt(0);
    // Read as a double because milliseconds since the epoch do not fit an int. A missing or
    // negative value means now, while 0 is kept.
    const qint64 endTime = qint64(tool.value(QLatin1String("endTime")).toDouble(-1));
    info.value6 = endTime < 0 ? QDateTime::currentMSecsSinceEpoch() : endTime;
    // Presence decides, not content: an empty "meetingId" in the event still replaces the
    // meeting's own.
    const std::string ownMeeting = tool.contains(QLatin1String("meetingId")) ? toolText(tool, "meetingId") : meetingId;
    const std::string fields[5] = {toolPageAddress(toolText(tool, "page")), toolPageAddress(toolText(tool, "result")),
                                   toolText(tool, "questionnaireId"), ownMeeting, toolText(tool, "marker")};
    for (int i = 0; i < 5; ++i)
        info.texts[i] = KorvSDK::ZkString(fields[i].c_str());
    log("rtcsdk: interactive tool message=" + std::to_string(info.value2) + " kind=" + std::to_string(info.value3) +
        " typeNumber=" + std::to_string(info.value4) + " seconds=" + std::to_string(info.value5) +
        " meetingId=" + ownMeeting);
    callbacks->onInteractiveToolInfoResult(info);
}

bool StandInTools::isToolPage(const std::string& path)
{
    return path.compare(0, 7, "/tools/") == 0;
}

// Expects a path that isToolPage accepted, as substr throws on one shorter than the seven
// characters of the prefix. A kind other than result or evaluation gets the three answer buttons.
std::string StandInTools::toolPage(const std::string& path, const std::string& query)
{
    const std::string kind = path.substr(7);
    std::string buttons;
    if (kind == "result") {
        buttons = StandInHtml::button("close-result", "关闭结果", "vostel-close://closepublishanswer");
    } else if (kind == "evaluation") {
        buttons = StandInHtml::button("submit-evaluation", "提交评价", "vostel-close://submitevaluation");
    } else {
        buttons = StandInHtml::button("submit-before", "截止前提交", "vostel-close://submitanswer/time=before") +
                  StandInHtml::button("submit", "提交", "vostel-close://submitanswer") +
                  StandInHtml::button("no-submit", "不提交", "vostel-close://nosubmitanswer");
    }
    // The kind and the questionnaire id come from the request, so they are escaped; the buttons
    // are markup already and go in as they are.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + StandInHtml::escapeHtml(kind) +
           "</title><script>" + kToolPageScript +
           "</script><style>body{font-family:sans-serif;margin:0;background:#fff;color:#222}"
           "button{display:block;width:100%;height:64px;margin:0 0 4px 0;font-size:16px}"
           "h1{font-size:14px;margin:8px}</style></head><body data-page=\"" +
           StandInHtml::escapeHtml(kind) + "\">" + buttons + "<h1>" + StandInHtml::escapeHtml(kind) +
           "</h1><div id=\"zk-q\">" + StandInHtml::escapeHtml(StandInHtml::itemOf(query, "questionnaireId")) +
           "</div><div id=\"zk-end\"></div></body></html>";
}

// The SDK's requests


void StandInSdk::submitSignatureInfos(const char* url, const char* questionnaireId)
{
    // Read now rather than in the delayed task, so a tool event arriving in between does not
    // change this answer.
    const std::string code = StandInTools::signInAnswer();
    _logLine(std::string("rtcsdk: submitSignatureInfos url=") + (url ? url : "") +
             " questionnaireId=" + (questionnaireId ? questionnaireId : "") + " answer=" + code);
    // The task captures this, so the object has to outlive it. The texts behind url and
    // questionnaireId are not needed after the return.
    m_callbackWorker.postAfter(200, [this, code] {
        KorvSDK::ZkSubmitSignResult result;
        // Stays 0 whatever the answer is; the outcome travels in text2.
        result.value = 0;
        result.text2 = KorvSDK::ZkString(code.c_str());
        m_callbacks->onSignInResult(result);
    });
}

void StandInSdk::eventReport(const char* category, const char* name, const char* extra)
{
    // The report goes no further than the log. Null arguments become empty texts, since a string
    // cannot be built from a null pointer.
    _logLine(std::string("rtcsdk: eventReport ") + (category ? category : "") + " " + (name ? name : "") + " " +
             (extra ? extra : ""));
}
