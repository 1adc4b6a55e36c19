/*
 * Reads meetings from scenario JSON into plain structs, keeping no state between calls. parse()
 * drives the work: the small helpers replace missing or wrongly typed members with defaults, while
 * parseSize() and parseColour() reject malformed text. Participants are read before the chairman
 * and the shared content, because both refer back to that list. The first unusable entry stops the
 * reading with an error text, and the meeting is then only partly filled.
 */
#include "StandInMeetingPlan.h"

#include <QJsonArray>
#include <algorithm>

namespace {
// Timeline moments are capped at a day, so that a slip cannot overflow a timer.
constexpr int kMaxMomentMs = 24 * 60 * 60 * 1000;

// The fallback serves for a missing member or one that is no string. An empty string that is
// present is kept, so "title": "" gives an empty title, not the number.
std::string textOf(const QJsonObject& object, const char* name, const std::string& fallback = std::string())
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString().toStdString() : fallback;
}

// Negative moments collapse to -1, the mark for "never" or "not set", and large ones to the cap:
// -500 becomes -1, 90000000 becomes 86400000. A number that is not whole, such as 1.5, gives the
// fallback.
int momentOf(const QJsonObject& object, const char* name, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isDouble())
        return fallback;
    return qBound(-1, value.toInt(fallback), kMaxMomentMs);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One to `maxDigits` ASCII digits and nothing else.
bool isDecimal(const QString& text, int maxDigits)
{
    // The test for empty text is needed because all_of is true for an empty range. The digit limit
    // keeps the later toInt() from overflowing.
    return !text.isEmpty() && text.size() <= maxDigits && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

} // namespace

// "WIDTHxHEIGHT" with even sides of at most 1920 x 1080, so that every pushed
// frame stays within what the client accepts.
bool StandInMeetingPlan::parseSize(const QJsonObject& object, int& width, int& height, QString& error)
{
    // Only a missing member leaves the sizes alone. A null or a number is present, reads as empty
    // text and is refused below.
    const QJsonValue value = object.value(QLatin1String("video"));
    if (value.isUndefined())
        return true;
    const QString text = value.toString();
    const QStringList sides = text.split(QLatin1Char('x'));
    // The count is tested first so that at(1) exists; "640x360x2" splits into three parts and
    // fails here.
    const bool shaped = sides.size() == 2 && isDecimal(sides.at(0), 4) && isDecimal(sides.at(1), 4);
    const int w = shaped ? sides.at(0).toInt() : 0;
    const int h = shaped ? sides.at(1).toInt() : 0;
    // The outputs are written only after this test, so a refused size such as "641x360" (odd
    // width) leaves the caller's values untouched.
    if (!shaped || w < 16 || h < 16 || w > 1920 || h > 1080 || w % 2 || h % 2) {
        error = QStringLiteral("video size \"%1\" is not WIDTHxHEIGHT with even sides up to 1920x1080")
                    .arg(value.toString());
        return false;
    }
    width = w;
    height = h;
    return true;
}
bool StandInMeetingPlan::parseColour(const QString& text, Colour& colour)
{
    const auto isHex = [](QChar c) {
        return isAsciiDigit(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
    };
    // The length test comes first so that at(0) is not read from empty text. Checking the digits
    // here matters because the conversion below is given no success flag, and a failure there
    // would pass as 0, black.
    if (text.size() != 7 || text.at(0) != QLatin1Char('#') ||
        !std::all_of(text.begin() + 1, text.end(), isHex))
        return false;
    // Each cast keeps the low eight bits: "#1E90FF" is 0x1E90FF, shifted by 16 it gives 0x1E, by 8
    // 0x1E90 cut to 0x90, and unshifted 0xFF.
    const uint value = text.midRef(1).toUInt(nullptr, 16);
    colour = Colour{uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return true;
}

StandInMeetingPlan::Colour StandInMeetingPlan::paletteColour(size_t index)
{
    static const Colour palette[] = {{0xC6, 0x28, 0x28}, {0x28, 0x35, 0x93}, {0x00, 0x69, 0x5C},
                                     {0xEF, 0x6C, 0x00}, {0x6A, 0x1B, 0x9A}, {0x55, 0x8B, 0x2F}};
    // The index wraps round after the six entries, so index 6 gets the colour of index 0 again.
    return palette[index % (sizeof(palette) / sizeof(palette[0]))];
}

// Accepts whatever object it is given. The result does not tell a missing flag from a false one,
// nor a missing text from an empty one.
StandInMeetingPlan::Management StandInMeetingPlan::parseManagement(const QJsonObject& object)
{
    Management management;
    management.chairman = textOf(object, "chairman");
    management.consoleUrl = textOf(object, "consoleUrl");
    management.muteMic = textOf(object, "muteMic");
    management.muteSpk = textOf(object, "muteSpk");
    const QJsonObject rename = object.value(QLatin1String("rename")).toObject();
    management.renameUri = textOf(rename, "callUri");
    management.renameTo = textOf(rename, "name");
    management.disableMute = object.value(QLatin1String("disableMute")).toBool(false);
    management.disableRecord = object.value(QLatin1String("disableRecord")).toBool(false);
    management.disableContent = object.value(QLatin1String("disableContent")).toBool(false);
    management.disableWhiteboard = object.value(QLatin1String("disableWhiteboard")).toBool(false);
    management.disableFecc = object.value(QLatin1String("disableFecc")).toBool(false);
    management.disableAnnotation = object.value(QLatin1String("disableAnnotation")).toBool(false);
    return management;
}

bool StandInMeetingPlan::parse(const QJsonObject& object, Meeting& meeting, QString& error)
{
    // Clears what an earlier use left behind and restores the struct's defaults, which some reads
    // below pass as their own fallback.
    meeting = Meeting();
    meeting.number = textOf(object, "number");
    if (meeting.number.empty()) {
        error = QStringLiteral("a meeting without \"number\"");
        return false;
    }
    meeting.title = textOf(object, "title", meeting.number);
    // Number "100" without an id of its own gets "standin-100".
    meeting.meetingId = textOf(object, "meetingId", "standin-" + meeting.number);
    meeting.numberType = textOf(object, "numberType", meeting.numberType);
    meeting.avatar = textOf(object, "avatar");
    meeting.encryption = textOf(object, "encryption");
    meeting.meetingType = object.value(QLatin1String("meetingType")).toInt(0);
    meeting.watermark = textOf(object, "watermark");
    meeting.password = textOf(object, "password");
    meeting.endAtMs = momentOf(object, "endAtMs", -1);
    meeting.endReason = textOf(object, "endReason", meeting.endReason);
    meeting.speakingAllowedAfterMs = momentOf(object, "speakingAllowedAfterMs", -1);
    meeting.recordError = object.value(QLatin1String("recordError")).toInt(0);
    meeting.joinLink = textOf(object, "joinLink");
    meeting.waitingRoom = parseWaitingRoom(object.value(QLatin1String("waitingRoom")).toObject());
    for (const QJsonValue& value : object.value(QLatin1String("events")).toArray()) {
        const QJsonObject event = value.toObject();
        Meeting::Event step;
        step.atMs = momentOf(event, "atMs", 0);
        // -1 means that the event carries no such report, so one event may combine several kinds
        // or have none.
        step.networkLevel = event.value(QLatin1String("networkLevel")).toInt(-1);
        step.callMode = event.value(QLatin1String("callMode")).toInt(-1);
        step.reason = textOf(event, "reason");
        step.kickOut = event.value(QLatin1String("kickOut")).toInt(-1);
        // Kept apart from the record, since an empty "management" object is still a record, with
        // its flags all false.
        step.hasManagement = event.contains(QLatin1String("management"));
        if (step.hasManagement)
            step.management = parseManagement(event.value(QLatin1String("management")).toObject());
        step.raw = event;
        meeting.events.push_back(step);
    }

    const QJsonArray participants = object.value(QLatin1String("participants")).toArray();
    for (int i = 0; i < participants.size(); ++i) {
        const QJsonObject entry = participants.at(i).toObject();
        Participant participant;
        participant.displayName = textOf(entry, "displayName");
        participant.callUri = textOf(entry, "callUri");
        if (participant.callUri.empty()) {
            error = QStringLiteral("a participant of meeting %1 without \"callUri\"")
                        .arg(QString::fromStdString(meeting.number));
            return false;
        }
        participant.sourceId = textOf(entry, "sourceId", participant.callUri);
        // Set before the entry's own colour is tried, which replaces it only when it parses. The
        // index is the place in the list, so participants with their own colour also use up a
        // palette entry.
        participant.colour = paletteColour(size_t(i));
        if (entry.contains(QLatin1String("colour")) &&
            !parseColour(entry.value(QLatin1String("colour")).toString(), participant.colour)) {
            error = QStringLiteral("colour of %1 is not #RRGGBB").arg(QString::fromStdString(participant.callUri));
            return false;
        }
        participant.cameraOn = entry.value(QLatin1String("camera")).toBool(true);
        participant.micOn = entry.value(QLatin1String("microphone")).toBool(true);
        // Joining has no "never", so -1 is raised to 0, present from the start. leaveMs below
        // keeps its -1.
        participant.joinMs = qMax(0, momentOf(entry, "joinMs", 0));
        participant.leaveMs = momentOf(entry, "leaveMs", -1);
        participant.waiting = entry.value(QLatin1String("waitingRoom")).toBool(false);
        if (!parseSize(entry, participant.width, participant.height, error))
            return false;
        participant.rotation = entry.value(QLatin1String("rotation")).toInt(0);
        participant.mirror = entry.value(QLatin1String("mirror")).toBool(false);
        participant.aspectNum = entry.value(QLatin1String("aspectNum")).toInt(1);
        participant.aspectDen = entry.value(QLatin1String("aspectDen")).toInt(1);
        participant.fecc = entry.value(QLatin1String("fecc")).toInt(0);
        participant.feccTarget = entry.value(QLatin1String("feccTarget")).toInt(0);
        meeting.participants.push_back(participant);
    }
    // Read after the loop because the default is the first participant's URI, or empty when nobody
    // is listed.
    meeting.chairmanUri = textOf(
        object, "chairman", meeting.participants.empty() ? std::string() : meeting.participants[0].callUri);

    const QJsonObject speakers = object.value(QLatin1String("speakers")).toObject();
    meeting.speakerCycleMs = qMax(0, momentOf(speakers, "cycleMs", 0));
    for (const QJsonValue& value : speakers.value(QLatin1String("sequence")).toArray()) {
        const QJsonObject step = value.toObject();
        // Energy is held to 0 to 100: 150 becomes 100, and a step without one gets 60.
        meeting.speakers.push_back(SpeakerStep{
            textOf(step, "callUri"), qBound(0, step.value(QLatin1String("energy")).toInt(60), 100)});
    }

    if (object.contains(QLatin1String("content"))) {
        const QJsonObject content = object.value(QLatin1String("content")).toObject();
        meeting.hasContent = true;
        meeting.content.callUri = textOf(content, "callUri");
        meeting.content.fromMs = qMax(0, momentOf(content, "fromMs", 0));
        meeting.content.toMs = momentOf(content, "toMs", -1);
        if (!parseSize(content, meeting.content.width, meeting.content.height, error))
            return false;
        // The sharer must be a listed participant. Content without a "callUri" fails here too,
        // since the loop above let no participant with an empty one through.
        const auto sharer = std::find_if(meeting.participants.begin(), meeting.participants.end(),
                                         [&meeting](const Participant& participant) {
                                             return participant.callUri == meeting.content.callUri;
                                         });
        if (sharer == meeting.participants.end()) {
            error = QStringLiteral("content of meeting %1 comes from no participant")
                        .arg(QString::fromStdString(meeting.number));
            return false;
        }
    }

    // The member's presence alone makes calls fail: {"failure": {}} sets `fails` with error 0 and
    // an empty reason.
    if (object.contains(QLatin1String("failure"))) {
        const QJsonObject failure = object.value(QLatin1String("failure")).toObject();
        meeting.fails = true;
        meeting.failure.sdkError = failure.value(QLatin1String("sdkError")).toInt(0);
        meeting.failure.reason = textOf(failure, "reason");
    }
    meeting.whiteboard = object.value(QLatin1String("whiteboard")).toObject();
    meeting.contentLive = object.value(QLatin1String("contentLive")).toBool(false);
    meeting.unseenPeople = qMax(0, object.value(QLatin1String("unseenPeople")).toInt(0));
    return true;
}
