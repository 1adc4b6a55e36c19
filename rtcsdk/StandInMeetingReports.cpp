// The meeting's timeline steps and the reports it sends the client.

#include "StandInMeeting.h"

#include "StandInHostRequests.h"
#include "StandInInterpretation.h"
#include "StandInTools.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <set>

using namespace KorvSDK;

// ---- Timeline ----

void StandInMeeting::_join(size_t participant, bool joined)
{
    // The name and URI are copied under the lock because the log, the callback and the three
    // reports below run after it is released. Each of those reports takes m_mutex itself, so
    // calling one inside this block would lock a std::mutex twice on one thread.
    std::string name;
    std::string uri;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& state = m_state;
        // The index addresses both state.present and the plan's participants. A step that changes
        // nothing, such as a second join of someone already there, ends here without a log line or
        // a report.
        if (!state.meeting || participant >= state.present.size() || state.present[participant] == joined)
            return;
        state.present[participant] = joined;
        const StandInMeetingPlan::Participant& who = state.meeting->participants[participant];
        name = who.displayName;
        uri = who.callUri;
        // _reportSpeakers looks the active speaker up among the planned participants without
        // asking who is present, so the URI has to be cleared when its owner leaves.
        if (!joined && state.activeSpeaker == uri) {
            state.activeSpeaker.clear();
            state.activeEnergy = 0;
        }
    }
    m_log(std::string("rtcsdk: participant ") + (joined ? "joined: " : "left: ") + uri);
    ZkArray<ZkInOutInfo> notices(1);
    notices[0].text1 = ZkString(name.c_str());
    notices[0].text2 = ZkString(joined ? "in" : "out");
    notices[0].text3 = ZkString(uri.c_str());
    m_callbacks->onConfInOutNotification(notices);
    _reportRoster();
    _reportConfInfo();
    _reportStreams();
}

// Takes one step of the speaker cycle and keeps the cycle going by posting the next step with the
// same generation. It reads state.meeting without a null check, so it may run only while a meeting
// is set.
void StandInMeeting::_nextSpeaker(int generation)
{
    bool changed = false;
    int cycleMs = 0;
    std::string speaker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& state = m_state;
        const StandInMeetingPlan::Meeting& meeting = *state.meeting;
        cycleMs = meeting.speakerCycleMs;
        int energy = 0;
        // The next step whose speaker is there with the microphone on.
        for (size_t tried = 0; tried < meeting.speakers.size() && speaker.empty(); ++tried) {
            const StandInMeetingPlan::SpeakerStep& step = meeting.speakers[state.speakerStep];
            // The step moves on even when its speaker is passed over. With steps A, B, C,
            // speakerStep 1 and B muted, B is tried, the step becomes 2, C is chosen and the next
            // call starts at 0. If nobody qualifies, the step is back where it began and the
            // speaker stays empty with energy 0.
            state.speakerStep = (state.speakerStep + 1) % meeting.speakers.size();
            for (size_t i = 0; i < meeting.participants.size(); ++i) {
                const StandInMeetingPlan::Participant& participant = meeting.participants[i];
                if (participant.callUri == step.callUri && state.present[i] && !_micOff(state, participant)) {
                    speaker = step.callUri;
                    energy = step.energy;
                }
            }
        }
        // A new energy counts as a change too, so the same speaker can be reported again. The
        // streams go out along with the speakers because _entries marks the active speaker's
        // entry.
        changed = speaker != state.activeSpeaker || energy != state.activeEnergy;
        state.activeSpeaker = speaker;
        state.activeEnergy = energy;
    }
    if (changed) {
        m_log("rtcsdk: active speaker " + speaker);
        _reportSpeakers();
        _reportStreams();
    }
    // Posted even when nothing changed, since otherwise one uneventful step would end the cycle.
    _postInCall(generation, cycleMs, [this, generation] { _nextSpeaker(generation); });
}

// Acts only when contentShown really changes, so a repeated start or stop sends nothing. The value
// is stored before the two reports because both read it: the conference information for its
// content list, the stream entries for the sender's extra stream.
void StandInMeeting::_showContent(bool shown)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& state = m_state;
        if (state.contentShown == shown)
            return;
        state.contentShown = shown;
    }
    m_log(std::string("rtcsdk: remote content ") + (shown ? "started" : "stopped"));
    _reportConfInfo();
    _reportStreams();
}

void StandInMeeting::_micTick(int generation)
{
    int level = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& state = m_state;
        const std::vector<int>& levels = m_scenario->micLevels;
        // A muted microphone reports 0 while the step still advances. With levels 10, 40, 20 and
        // step 1, a muted tick sends 0 and the next unmuted tick sends 20, not 40. The list needs
        // at least one level because its size is the divisor.
        level = state.micMuted ? 0 : levels[state.micStep % levels.size()];
        state.micStep = (state.micStep + 1) % levels.size();
        state.micLevel = level;
    }
    m_callbacks->onMicEnergyChanged(level);
    _postInCall(generation, m_scenario->micIntervalMs, [this, generation] { _micTick(generation); });
}

// ---- Reports ----

void StandInMeeting::_reportCallState(int callState, int sdkError, const std::string& reason, bool invalidPassword)
{
    // The record is filled under the lock, so its fields come from one moment of the call, and it
    // is handed to the client after the lock is released.
    ZkCallStateInfo info;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const State& state = m_state;
        const StandInMeetingPlan::Meeting* meeting = state.meeting;
        info.callState = callState;
        info.errorCode = sdkError;
        info.disconnectReason = ZkString(reason.c_str());
        info.remoteNumber = ZkString(state.number.c_str());
        // A call without a meeting is still reported: its type falls back to CONFERENCE and its
        // display name to the number itself.
        info.numberType = ZkString(meeting ? meeting->numberType.c_str() : "CONFERENCE");
        info.displayName = ZkString(meeting ? meeting->title.c_str() : state.number.c_str());
        info.text8 = ZkString(state.number.c_str());
        if (meeting && callState == 0) {
            info.text9 = ZkString(meeting->meetingId.c_str());
            // The conference number, as interpretation choices carry it.
            info.text13 = ZkString(state.number.c_str());
            info.text10 = ZkString(std::to_string(meeting->meetingType).c_str());
            info.showConferenceNumber = true;
            // A meeting with a waiting room reports whether the user waits there.
            if (meeting->waitingRoom.admitAtMs >= 0 || state.holdReported) {
                // An admission time of 0 counts as a waiting room; a negative one does not, unless
                // a hold was already reported. The two flags differ: hasHoldState stays true after
                // the user is let in, while inWaitingRoom follows state.held.
                info.hasHoldState = true;
                info.inWaitingRoom = state.held;
                info.onHoldText = ZkString(meeting->waitingRoom.tip.c_str());
            }
        }
        info.invalidPassword = invalidPassword;
    }
    m_callbacks->onCallStateChanged(info);
}

// Answers for known and unknown numbers alike. A known one gives code 0 with title, avatar and
// number type; an unknown one gives the code and the number alone.
void StandInMeeting::_reportCalleeInfo()
{
    ZkCallUserInfo info;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const StandInMeetingPlan::Meeting* meeting = m_state.meeting;
        // An unknown number: the service has no record (404), nothing to show.
        info.value1 = meeting ? 0 : 404;
        info.text2 = ZkString(m_state.number.c_str());
        if (meeting) {
            info.text4 = ZkString(meeting->title.c_str());
            info.text5 = ZkString(meeting->avatar.c_str());
            info.text6 = ZkString(meeting->numberType.c_str());
        }
    }
    m_log("rtcsdk: callee info, code=" + std::to_string(info.value1));
    m_callbacks->onUserInfoByNumberResult(info);
}

// Empty unless the call is connected to a meeting. The result is a copy made while the lock is
// still held, so the caller keeps no reference into the state.
std::string StandInMeeting::encryption() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state.phase != Phase::Connected || !m_state.meeting)
        return std::string();
    return m_state.meeting->encryption;
}

// Works in three steps: copy the state under the lock, build the list without it, then store the
// positions and tell the client. Without windows there is nothing to lay out and nothing is sent.
void StandInMeeting::_reportStreams()
{
    std::vector<StandInStreamList::Window> windows;
    std::vector<StandInStreamList::Entry> entries;
    StandInStreamList::Positions positions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state.windows.empty())
            return;
        windows = m_state.windows;
        // Needs the lock although it looks like a plain read: _entries ends in _bind, which
        // rewrites the state's tile bindings.
        entries = _entries(m_state);
        positions = m_state.positions;
    }
    ZkArray<ZkVideoStreamInfo> streams;
    StandInStreamList::build(entries, windows, streams, &positions);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The builder gets the positions by pointer and may change them, so they are kept for the
        // next report before the client hears of this one.
        m_state.positions = positions;
    }
    m_callbacks->onVideoStreamChanged(streams);
}

void StandInMeeting::_reportRoster()
{
    ZkRosterInfo roster;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const State& state = m_state;
        if (!state.meeting)
            return;
        const size_t present = size_t(std::count(state.present.begin(), state.present.end(), true));
        // One element more than the people present, for the user at index 0. With present = true,
        // false, true the roster has three elements: the user, participant 0 and participant 2.
        // Counting and filling share one lock, so the size and the number of elements written
        // agree.
        roster.elements = ZkArray<ZkRosterElement>(int(present) + 1);
        roster.elements[0].text1 = ZkString(state.ownUri.c_str());
        roster.elements[0].text2 = ZkString(state.localName.c_str());
        // In each element flag1 means the microphone is off and flag2 the camera is off, for the
        // user and the participants alike.
        roster.elements[0].flag1 = state.micMuted;
        roster.elements[0].flag2 = state.videoMuted;
        int index = 1;
        for (size_t i = 0; i < state.present.size(); ++i) {
            if (!state.present[i])
                continue;
            const StandInMeetingPlan::Participant& participant = state.meeting->participants[i];
            // The roster index runs apart from i, so people who are absent leave no gap.
            ZkRosterElement& element = roster.elements[index++];
            element.text1 = ZkString(participant.callUri.c_str());
            element.text2 = ZkString(_nameOf(state, participant).c_str());
            element.flag1 = _micOff(state, participant);
            element.flag2 = !participant.cameraOn;
        }
        roster.totalNum = int(present) + 1;
    }
    m_callbacks->onRosterChanged(roster);
}

void StandInMeeting::_reportConfInfo()
{
    ZkConfInfo info;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const State& state = m_state;
        if (!state.meeting)
            return;
        // The user is not in state.present, hence the added one. With three participants present
        // and ten unseen people, peopleShown is 4 and both totals are 14.
        const int people = int(std::count(state.present.begin(), state.present.end(), true)) + 1;
        const int unseen = state.meeting->unseenPeople;
        info.chairman = ZkString(state.meeting->chairmanUri.c_str());
        info.totalPeople = people + unseen;
        // The conditional applies to the whole "or": either the user's share or remote content
        // gives 1.
        info.contentPresent = state.contentShown || state.sharing ? 1 : 0;
        info.totalEndpoints = people + unseen;
        info.peopleShown = people;
        // One session record: the user's own call.
        info.sessions.resize(1);
        // The content list: the call URI of each sender of shared content, the
        // user's own share first; empty while nobody shares.
        std::vector<std::string> contents;
        if (state.sharing)
            contents.push_back(state.ownUri);
        if (state.contentShown)
            contents.push_back(state.meeting->content.callUri);
        info.texts = ZkArray<ZkString>(int(contents.size()));
        for (size_t i = 0; i < contents.size(); ++i)
            info.texts[int(i)] = ZkString(contents[i].c_str());
        // While the user waits, the count comes from the plan's waiting room; otherwise it is the
        // number last kept by _reportHostWaitingCount.
        info.participantsOnHold = state.held ? state.meeting->waitingRoom.waitingCount : state.hostWaitingCount;
        // These values stay in the state after _reportContentHold stores them, so later conference
        // reports repeat them until another event replaces them.
        info.contentOnHold = state.contentHold.count;
        info.contentHoldFlag = state.contentHold.flag;
        info.contentViewed = state.contentHold.viewed;
        info.broadcastSenderUri = ZkString(state.contentHold.senderUri.c_str());
        info.broadcastSenderName = ZkString(state.contentHold.senderName.c_str());
    }
    m_callbacks->onConfInfoChanged(info);
}

// {"contentOnHold": {"count", "flag", "broadcastMode", "viewed", "senderUri" ("self": the user), "senderName"}}:
// the conference properties with the broadcast switch, then the conference
// information with the waiting content.
void StandInMeeting::_reportContentHold(const QJsonObject& event)
{
    // Events without this key are ignored, so an event meant for another report can be passed in
    // as it is.
    if (!event.contains(QLatin1String("contentOnHold")))
        return;
    const QJsonObject hold = event.value(QLatin1String("contentOnHold")).toObject();
    ZkConfProperty property;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_state.meeting)
            return;
        State::ContentHold& kept = m_state.contentHold;
        // A missing or non-numeric count becomes 0, as does a negative one. Missing switches read
        // as false, except broadcastMode below, which defaults to true.
        kept.count = qMax(0, hold.value(QLatin1String("count")).toInt(0));
        kept.flag = hold.value(QLatin1String("flag")).toBool(false);
        kept.viewed = hold.value(QLatin1String("viewed")).toBool(false);
        kept.senderUri = hold.value(QLatin1String("senderUri")).toString().toStdString();
        // The placeholder is replaced before it is kept, so the conference information carries the
        // user's real URI.
        if (kept.senderUri == "self")
            kept.senderUri = m_state.ownUri;
        kept.senderName = hold.value(QLatin1String("senderName")).toString().toStdString();
        // The property mixes two sources: contentLive comes from the plan and the broadcast mode
        // from this event. The mode is not kept in the state, so it reaches the client only
        // through this callback.
        property.contentLive = m_state.meeting->contentLive;
        property.contentBroadcastMode = hold.value(QLatin1String("broadcastMode")).toBool(true);
        // Logged inside the block because kept refers into m_state. The log function therefore
        // must not call back into anything that takes m_mutex.
        m_log("rtcsdk: content on hold count=" + std::to_string(kept.count) +
              " broadcastMode=" + (property.contentBroadcastMode ? "1" : "0"));
    }
    m_callbacks->onConfPropertyChanged(property);
    _reportConfInfo();
}

// {"waitingRoomCount": n}: the conference information a host gets when n
// people wait in the waiting room.
void StandInMeeting::_reportHostWaitingCount(const QJsonObject& event)
{
    if (!event.contains(QLatin1String("waitingRoomCount")))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_state.meeting)
            return;
        // A count of -2 is kept as 0. The number shows up in participantsOnHold only while the
        // user is not held in the waiting room.
        m_state.hostWaitingCount = qMax(0, event.value(QLatin1String("waitingRoomCount")).toInt(0));
        m_log("rtcsdk: waiting room count=" + std::to_string(m_state.hostWaitingCount));
    }
    _reportConfInfo();
}

// Keeps the given management values in the state, then sends them as one record, with an optional
// rename order and an optional group. A change of the user's host authority is announced first, in
// its own callback.
void StandInMeeting::_reportManagement(const StandInMeetingPlan::Management& management,
                                       const KorvSDK::ZkGroupInfo* group)
{
    ZkConfMgmtInfo info;
    std::string commonJson;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state.management = management;
        if (!management.renameTo.empty()) {
            // An empty renameUri means that the order renames the user.
            const std::string uri = management.renameUri.empty() ? m_state.ownUri : management.renameUri;
            // The name travels as Base64 of its UTF-8 bytes, so "Ann" becomes "QW5u". Base64 is
            // plain ASCII, which makes the Latin-1 conversion below lossless.
            const QByteArray name = QByteArray::fromStdString(management.renameTo).toBase64();
            // The order is JSON text inside the JSON text, as the service sends it.
            QJsonObject rename{{QStringLiteral("uri"), QString::fromStdString(uri)},
                               {QStringLiteral("tmpName"), QString::fromLatin1(name)}};
            // The value of "rename" is a string, not an object, so a reader has to parse twice:
            // first the outer text, then the string found in it. Without a rename commonJson stays
            // empty.
            QJsonObject common{{QStringLiteral("rename"),
                                QString::fromUtf8(QJsonDocument(rename).toJson(QJsonDocument::Compact))}};
            commonJson = QJsonDocument(common).toJson(QJsonDocument::Compact).toStdString();
        }
    }
    info.chairmanUri = ZkString(management.chairman.c_str());
    std::string consoleUrl = management.consoleUrl;
    bool authorityChanged = false;
    bool host = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The test for an empty chairman keeps a meeting without one from matching a user whose
        // own URI is still empty.
        host = !management.chairman.empty() && management.chairman == m_state.ownUri;
        // Compared with the stored value before it is overwritten, so only a switch is announced.
        // Two reports in a row that name the user as chairman give one
        // onHostAuthorityChanged(true).
        authorityChanged = host != m_state.hostAuthority;
        m_state.hostAuthority = host;
        // Each occurrence of the marker is replaced: with origin O, "{webPages}/console" becomes
        // "O/console". While no origin is set the marker stays in the text. The search starts from
        // the front each time, so the origin must not contain the marker itself.
        const std::string marker = "{webPages}";
        for (size_t at = consoleUrl.find(marker); at != std::string::npos && !m_pageOrigin.empty();
             at = consoleUrl.find(marker))
            consoleUrl.replace(at, marker.size(), m_pageOrigin);
    }
    if (authorityChanged) {
        m_log(std::string("rtcsdk: host authority ") + (host ? "1" : "0"));
        m_callbacks->onHostAuthorityChanged(host);
    }
    info.managementUrl = ZkString(consoleUrl.c_str());
    info.speakerMuteState = ZkString(management.muteSpk.c_str());
    info.micMuteState = ZkString(management.muteMic.c_str());
    info.commonJson = ZkString(commonJson.c_str());
    info.mutingDisabled = management.disableMute;
    info.recordingDisabled = management.disableRecord;
    info.contentSharingDisabled = management.disableContent;
    info.whiteboardDisabled = management.disableWhiteboard;
    info.farEndCameraControlDisabled = management.disableFecc;
    info.annotationDisabled = management.disableAnnotation;
    // The group is copied into the record; a null pointer leaves the entry list as it was
    // constructed.
    if (group) {
        info.entries = ZkArray<ZkGroupInfo>(1);
        info.entries[0] = *group;
    }
    m_log("rtcsdk: management muteMic=" + management.muteMic + " disableMute=" +
          (management.disableMute ? "1" : "0") + " muteSpk=" + management.muteSpk);
    m_callbacks->onConfMgmtChanged(info);
}

void StandInMeeting::_reportSpeakers()
{
    ZkArray<ZkSpeakersInfoPut> speakers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const State& state = m_state;
        // With no active speaker an empty list is still sent, which is how the client learns that
        // nobody is speaking.
        if (!state.meeting || state.activeSpeaker.empty()) {
            speakers = ZkArray<ZkSpeakersInfoPut>();
        } else {
            for (const StandInMeetingPlan::Participant& participant : state.meeting->participants) {
                if (participant.callUri != state.activeSpeaker)
                    continue;
                // The list holds at most one speaker, the first participant with the active URI.
                // If none matches, the empty list goes out.
                speakers = ZkArray<ZkSpeakersInfoPut>(1);
                speakers[0].value1 = state.activeEnergy;
                speakers[0].text1 = ZkString(participant.callUri.c_str());
                speakers[0].text2 = ZkString(_nameOf(state, participant).c_str());
                speakers[0].text3 = ZkString(participant.sourceId.c_str());
                break;
            }
        }
    }
    m_callbacks->onSpeakersChanged(speakers);
}

// ---- Stream entries ----

std::vector<StandInStreamList::Entry> StandInMeeting::_entries(State& state)
{
    // The caller must hold m_mutex. The user's own camera is always the first entry, and the
    // insertion of remote content below relies on that.
    std::vector<StandInStreamList::Entry> entries;

    StandInStreamList::Entry local;
    local.sourceId = kLocalPreviewId;
    local.displayName = state.localName.empty() ? state.ownName : state.localName;
    local.callUri = state.ownUri;
    // Here and below, 5 goes with a camera that is on or with content, and 1 with a camera that is
    // off.
    local.videoState = state.videoMuted ? 1 : 5;
    local.audioMuted = state.micMuted;
    local.local = true;
    local.width = m_scenario->localVideoWidth;
    local.height = m_scenario->localVideoHeight;
    entries.push_back(local);

    // Before the call is connected the list holds only the user's own preview.
    if (state.phase == Phase::Connected && state.meeting) {
        const StandInMeetingPlan::Meeting& meeting = *state.meeting;
        if (state.sharing) {
            // Copied from the camera entry to keep its name, URI and local flag. _bind uses that
            // flag to prefer the content tile. The video state is set again because sharing goes
            // on while the camera is off.
            StandInStreamList::Entry content = local;
            content.sourceId = kLocalContentId;
            content.content = true;
            content.videoState = 5;
            content.width = 1280;
            content.height = 720;
            entries.push_back(content);
        }
        for (size_t i = 0; i < meeting.participants.size(); ++i) {
            const StandInMeetingPlan::Participant& participant = meeting.participants[i];
            // Someone absent gets neither a camera nor a content entry, even if contentShown is
            // set and they are its sender.
            if (!state.present[i])
                continue;
            StandInStreamList::Entry entry;
            entry.sourceId = participant.sourceId;
            entry.displayName = _nameOf(state, participant);
            entry.callUri = participant.callUri;
            entry.videoState = participant.cameraOn ? 5 : 1;
            entry.audioMuted = _micOff(state, participant);
            entry.activeSpeaker = participant.callUri == state.activeSpeaker;
            entry.width = participant.width;
            entry.height = participant.height;
            entry.fecc = participant.fecc;
            entry.feccTarget = participant.feccTarget;
            if (state.contentShown && participant.callUri == meeting.content.callUri) {
                StandInStreamList::Entry content = entry;
                content.content = true;
                content.videoState = 5;
                // Only the sender's camera entry is marked as speaking, not the content copied
                // from it.
                content.activeSpeaker = false;
                content.width = meeting.content.width;
                content.height = meeting.content.height;
                // Remote content goes right behind the user's camera, ahead of the user's own
                // share. With entries own, P1 and P2 as sender, the result is own, P2 content, P1,
                // P2.
                entries.insert(entries.begin() + 1, content);
            }
            entries.push_back(entry);
        }
    }
    _bind(state, entries);
    return entries;
}

// Gives each entry a render id in two passes. The first reserves the ids of streams that stay, the
// second hands out free ones. In a single pass a new stream early in the list could take the tile
// of one further down. With remote ids 7 and 8, A on 7 and B on 8, if A leaves and C joins ahead
// of B, then B keeps 8 and C gets 7.
void StandInMeeting::_bind(State& state, std::vector<StandInStreamList::Entry>& entries)
{
    // A stream keeps its tile while it stays; streams that left free theirs.
    std::map<std::string, uint64_t> kept;
    std::set<uint64_t> taken;
    auto keyOf = [](const StandInStreamList::Entry& entry) {
        // Camera and content of one sender share a source id, so the suffix tells them apart:
        // "cam" gives "cam\n0" and "cam\n1".
        return entry.sourceId + (entry.content ? "\n1" : "\n0");
    };
    for (const StandInStreamList::Entry& entry : entries) {
        const auto bound = state.bindings.find(keyOf(entry));
        if (bound != state.bindings.end()) {
            kept.insert(*bound);
            taken.insert(bound->second);
        }
    }
    auto freeId = [&taken](const std::vector<uint64_t>& pool) -> uint64_t {
        for (uint64_t id : pool) {
            // Id 0 stands for no tile and is never handed out from the pool.
            if (id != 0 && !taken.count(id))
                return id;
        }
        return 0;
    };
    for (StandInStreamList::Entry& entry : entries) {
        const std::string key = keyOf(entry);
        const auto bound = kept.find(key);
        if (bound != kept.end()) {
            entry.renderId = bound->second;
            continue;
        }
        // The user's own camera goes with render id 0: each window shows it
        // on its own local tile.
        if (entry.local && !entry.content) {
            entry.renderId = 0;
            continue;
        }
        // The client's content tile shows the user's own content; content from
        // others comes on a remote tile like any other stream.
        uint64_t id = 0;
        // If the content tile is unset or taken, the id stays 0 and the user's share looks for a
        // remote tile too.
        if (entry.local && entry.content && state.contentId != 0 && !taken.count(state.contentId))
            id = state.contentId;
        if (id == 0)
            id = freeId(state.remoteIds);
        entry.renderId = id;
        // A stream that found no tile goes out with id 0 and is not kept, so it tries again at the
        // next report, when a tile may have come free.
        if (id != 0) {
            taken.insert(id);
            kept.emplace(key, id);
        }
    }
    // Replacing the whole map drops the streams that left, and that is what frees their tiles.
    state.bindings = kept;
}

// Offers one event to three reporters in turn. What they need from the state is copied first, so
// they run without the lock; the meeting id stays empty while there is no meeting.
void StandInMeeting::_reportHostRequests(const QJsonObject& event)
{
    StandInHostRequests::Call call;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        call.ownUri = m_state.ownUri;
        if (m_state.meeting)
            call.meetingId = m_state.meeting->meetingId;
    }
    StandInHostRequests::report(event, call, m_callbacks, m_log);
    StandInTools::report(event, call.meetingId, m_callbacks, m_log);
    StandInInterpretation::report(event, m_callbacks, m_log);
}

void StandInMeeting::setPageOrigin(const std::string& origin)
{
    // _reportManagement reads the origin under the same lock. A new origin applies to later
    // reports; addresses already sent are not changed.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pageOrigin = origin;
}
