/*
 * Plays the interpretation part of the SDK in both directions. Timed events become callbacks:
 * first the host's lock, then the answer to a configuration request, then the language message.
 * The StandInSdk methods take the client's requests and log them, without answering through a
 * callback. The one thing they remember is the listener's channel, held in a process-wide atomic
 * that openLanguageChannel sets, resetLanguageChannel puts back to -1 and getLastLanguageId reads.
 */
#include "StandInInterpretation.h"

#include "StandInSdk.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>
#include <vector>

namespace {
// The listener's channel the stand-in last opened; -1 closed.
std::atomic<int> g_lastLanguageId{-1};

// The record carries texts as addresses in 64-bit integers. An address holds only while the string
// lives and is neither changed nor moved; short strings may keep their characters inside the
// object, so even a move can break it.
int64_t textAddress(const std::string& text)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(text.c_str()));
}

// A value that is not a JSON string gives an empty text, as a missing one does.
std::string interpretationText(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

std::string yesNo(bool value)
{
    return value ? "true" : "false";
}
} // namespace

void StandInInterpretation::report(const QJsonObject& event, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    if (event.contains(QLatin1String("interpretationLock"))) {
        const QJsonObject lock = event.value(QLatin1String("interpretationLock")).toObject();
        // An empty lock object therefore reports the original sound as enabled and nothing
        // disabled.
        const bool original = lock.value(QLatin1String("originalEnable")).toBool(true);
        const bool disable = lock.value(QLatin1String("disable")).toBool(false);
        log("rtcsdk: interpretation lock originalEnable=" + yesNo(original) + " disable=" + yesNo(disable));
        callbacks->onMeetingTranslateChanged(original, disable);
    }
    if (event.contains(QLatin1String("interpretationConfigResult"))) {
        const QJsonObject answer = event.value(QLatin1String("interpretationConfigResult")).toObject();
        // A missing "config" becomes "{}", so the client still receives valid JSON.
        const std::string config =
            QJsonDocument(answer.value(QLatin1String("config")).toObject()).toJson(QJsonDocument::Compact).toStdString();
        KorvSDK::ZkTranslationLanguageConfigResult result;
        result.resultCode = answer.value(QLatin1String("resultCode")).toInt(0);
        result.config = KorvSDK::ZkString(config.c_str());
        log("rtcsdk: interpretation config result code=" + std::to_string(result.resultCode) + " config=" + config);
        callbacks->onTranslationLanguageConfigResult(result);
    }
    // Everything below belongs to this one key, so handling for a further key has to stand above
    // this return.
    if (!event.contains(QLatin1String("interpretation")))
        return;
    const QJsonObject message = event.value(QLatin1String("interpretation")).toObject();
    // The record points at these texts only while the callback runs, as the service's does.
    const QJsonArray languages = message.value(QLatin1String("languages")).toArray();
    std::vector<std::string> names;
    // Each language adds two names, so three languages fill 6 of the 8 places reserved. Without
    // the reserve a growing vector would move its strings, and the addresses already stored in
    // earlier entries would dangle.
    names.reserve(size_t(languages.size()) * 2 + 2);
    KorvSDK::ZkTranlationSource record;
    record.value1 = message.value(QLatin1String("state")).toInt(1);
    record.entries = KorvSDK::ZkArray<KorvSDK::ZkTranslationEntry>(languages.size());
    for (int i = 0; i < languages.size(); ++i) {
        const QJsonObject language = languages.at(i).toObject();
        names.push_back(interpretationText(language, "zh"));
        // Taken from the element in the vector, not from the temporary, and before the next push
        // changes what back() returns.
        const int64_t chinese = textAddress(names.back());
        names.push_back(interpretationText(language, "en"));
        record.entries.data[i].value1 = language.value(QLatin1String("id")).toInt();
        record.entries.data[i].value2 = chinese;
        record.entries.data[i].value3 = textAddress(names.back());
    }
    // A missing language id becomes -1, the value that also stands for a closed channel.
    record.value4 = message.value(QLatin1String("languageId")).toInt(-1);
    record.flag2 = message.value(QLatin1String("originalEnable")).toBool(true);
    // Both names need variables that live until the callback returns, because the record stores
    // only their addresses.
    const std::string chineseName = interpretationText(message, "languageZh");
    const std::string englishName = interpretationText(message, "languageEn");
    record.value5 = textAddress(chineseName);
    record.value6 = textAddress(englishName);
    const QJsonArray pair = message.value(QLatin1String("pair")).toArray();
    // The pair counts only with exactly two elements: [1, 2] gives 1 and 2, while [1] or no pair
    // gives -1 for both.
    record.value7 = pair.size() == 2 ? pair.at(0).toInt(-1) : -1;
    record.value8 = pair.size() == 2 ? pair.at(1).toInt(-1) : -1;
    record.flag3 = message.value(QLatin1String("listenerReset")).toBool(false);
    record.flag4 = message.value(QLatin1String("translator")).toBool(false);
    log("rtcsdk: interpretation state=" + std::to_string(record.value1) + " languages=" +
        std::to_string(languages.size()) + " languageId=" + std::to_string(record.value4) + " pair=" +
        std::to_string(record.value7) + "," + std::to_string(record.value8) + " translator=" + yesNo(record.flag4));
    callbacks->onTranslatioWSMessageRecieved(record);
}

// The SDK's requests

void StandInSdk::sendTranslationLanguageConfig(const char* confNo, const char* text, const char* meetingId,
                                               const char* json)
{
    (void)text;
    // No answer is produced here; the client gets one when an event carries
    // "interpretationConfigResult".
    _logLine(std::string("rtcsdk: sendTranslationLanguageConfig confNo=") + (confNo ? confNo : "") +
             " meetingId=" + (meetingId ? meetingId : "") + " json=" + (json ? json : ""));
}

void StandInSdk::setAudioCompressLimit(int value, float limit)
{
    _logLine("rtcsdk: setAudioCompressLimit " + std::to_string(value) + " " + std::to_string(limit));
}

// The id is stored as given, without a check against the languages last reported.
void StandInSdk::openLanguageChannel(int languageId, const char* language, bool micMuted, bool closeOriginal)
{
    (void)language;
    g_lastLanguageId = languageId;
    _logLine("rtcsdk: openLanguageChannel " + std::to_string(languageId) + " micMuted=" + yesNo(micMuted) +
             " closeOriginal=" + yesNo(closeOriginal));
}

// Leaves the stored id alone, so getLastLanguageId goes on reporting the listener's channel while
// a translator's channel is opened.
void StandInSdk::openLanguageTranslatorChanel(int languageId, const char* language, bool micMuted)
{
    (void)language;
    _logLine("rtcsdk: openLanguageTranslatorChanel " + std::to_string(languageId) + " micMuted=" + yesNo(micMuted));
}

// The channel counts as closed whatever the flag says; the flag is only logged.
void StandInSdk::resetLanguageChannel(bool flagValue)
{
    g_lastLanguageId = -1;
    _logLine("rtcsdk: resetLanguageChannel " + yesNo(flagValue));
}

// Gives -1 before the first channel is opened and after a reset.
int StandInSdk::getLastLanguageId()
{
    return g_lastLanguageId;
}

void StandInSdk::refeshTranslateConfig(bool mute, bool closeOriginal)
{
    _logLine("rtcsdk: refeshTranslateConfig mute=" + yesNo(mute) + " closeOriginal=" + yesNo(closeOriginal));
}

void StandInSdk::refreshTranslatorConfig(bool mute)
{
    _logLine("rtcsdk: refreshTranslatorConfig mute=" + yesNo(mute));
}
