/*
 * Plays one call at a time against a scripted meeting. A dial is refused, fails or connects after
 * the scenario's delays, and a connected call then runs the meeting's timeline of joins, speakers,
 * content, events and end. Calls, layouts and mute changes are posted to the worker, which keeps
 * them in order, while m_mutex guards the state that pictures and levels are read from. Delayed
 * work carries the generation of its call and lapses once a new dial or an end raises that number.
 * start must supply the callbacks and the scenario before a call is placed.
 */
#include "StandInMeeting.h"
#include "StandInInvitations.h"
#include "StandInMeetingNotices.h"

#include "StandInChat.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <QRegularExpression>
#include <algorithm>

using namespace KorvSDK;

namespace {
// Only these two capture types give the other-source preview in pushedFeeds; the -1 set by
// stopContentCapture matches neither.
constexpr int kContentCaptureNetworkStream = 2;
constexpr int kContentCaptureCamera = 4;
const StandInMeetingPlan::Colour kContentColour{0x37, 0x47, 0x4F};
const StandInMeetingPlan::Colour kOtherSourceColour{0x4E, 0x34, 0x2E};
constexpr int kContentWidth = 1280;
constexpr int kContentHeight = 720;
// How long the service takes to answer the end of a granted speaking time.
constexpr int kSpeakingEndAnswerMs = 300;

// Fills colour, label and size only. Rotation, mirroring and aspect keep the defaults of the feed
// unless _feedOf sets them for a participant.
StandInPicture::Feed feedOf(const StandInMeetingPlan::Colour& colour, const std::string& label, int width,
                            int height)
{
    StandInPicture::Feed feed;
    feed.look.red = colour.red;
    feed.look.green = colour.green;
    feed.look.blue = colour.blue;
    feed.look.label = label;
    feed.width = width;
    feed.height = height;
    return feed;
}

// The host's answer on the microphone while the meeting's forced mute holds,
// made from the meeting's management: a rename order in it is not given twice.
StandInMeetingPlan::Management microphoneAnswer(StandInMeetingPlan::Management management,
                                                const char* muteMic)
{
    management.disableMute = true;
    management.muteMic = muteMic;
    management.renameUri.clear();
    management.renameTo.clear();
    return management;
}
} // namespace

StandInMeeting::StandInMeeting(CallbackWorker& worker, Log log) : m_worker(worker), m_log(std::move(log)) {}

// Both pointers are kept without ownership, so they must stay valid for as long as calls and their
// delayed tasks can run.
void StandInMeeting::start(IKorvSDKCallbacks* callbacks, const StandInScenario* scenario)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks = callbacks;
    m_scenario = scenario;
}

void StandInMeeting::signIn(const std::string& displayName, const std::string& callUri, const std::string& roomNumber,
                            const std::string& roomName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.signedIn = true;
    m_state.ownName = displayName;
    m_state.ownUri = callUri;
    // The user's own room: open to its owner, who starts it alone.
    m_state.ownRoom = StandInMeetingPlan::Meeting();
    // Rebuilt at each sign-in, so nothing of an earlier user's room remains. Room "8001" without a
    // name gets the title "8001" and the id "standin-room-8001".
    m_state.ownRoom.number = roomNumber;
    m_state.ownRoom.title = roomName.empty() ? roomNumber : roomName;
    m_state.ownRoom.meetingId = roomNumber.empty() ? std::string() : "standin-room-" + roomNumber;
    // The service names its owner chairman and sends the console address, as
    // for any meeting a user hosts.
    if (!roomNumber.empty()) {
        StandInMeetingPlan::Meeting::Event hosting;
        // Counted from the moment the timeline is scheduled, like the events of a scripted
        // meeting.
        hosting.atMs = 500;
        hosting.hasManagement = true;
        hosting.management.chairman = callUri;
        hosting.management.consoleUrl =
            "{webPages}/console?conferenceNo=" + roomNumber + "&locale=zh_CN&securityKey=standin-console-key";
        m_state.ownRoom.events.push_back(hosting);
    }
}

// Clears the flag only: a connected call goes on, but a dial still waiting for _settle will fail
// as not signed in.
void StandInMeeting::signOut()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.signedIn = false;
}

// Takes the lock itself, so it must not be called with m_mutex held; the mutex is not recursive.
int StandInMeeting::_generation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state.generation;
}

// Runs the task after the delay only if the same call is still current. If a call of generation 4
// ends and raises the number to 5, its waiting tasks wake up and do nothing. The lock is free
// again when the task starts, so tasks may lock and report.
void StandInMeeting::_postInCall(int generation, int delayMs, std::function<void()> task)
{
    m_worker.postAfter(delayMs, [this, generation, task = std::move(task)] {
        if (_generation() == generation)
            task();
    });
}

// ---- Calls ----

void StandInMeeting::makeCall(const CallRequest& request)
{
    m_log("rtcsdk: makeCall number=" + request.number);
    // The request is copied into the task, and the worker handles it in turn with the drops,
    // layouts and mutes posted around it.
    m_worker.post([this, request] { _dial(request); });
}

// Ends a running call, resets the state for the new one, then schedules either a refusal or the
// connecting report followed by _settle. The phase is read in a lock scope of its own because
// _hangUp locks again.
void StandInMeeting::_dial(const CallRequest& request)
{
    // A new call ends the one before, as hanging up would.
    bool inCall = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        inCall = m_state.phase != Phase::Idle;
    }
    if (inCall)
        _hangUp("STATE:200");

    int generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& state = m_state;
        // Raised after _hangUp has raised it for the old call, so the number kept here belongs to
        // this dial alone.
        generation = ++state.generation;
        state.hostAuthority = false;
        state.holdReported = false;
        state.offeredNumber.clear();
        state.phase = Phase::Connecting;
        state.number = request.number;
        // The scenario's meetings come first, and the user's own room is tried only when none
        // matches. If neither does, the pointer stays null and _settle answers with the
        // wrong-number failure.
        state.meeting = m_scenario->findMeeting(request.number);
        if (!state.meeting && !state.ownRoom.number.empty() && request.number == state.ownRoom.number)
            state.meeting = &state.ownRoom;
        // A signed-in caller is known by its account's name, as the client
        // names its own tile; the call's name is a caller's without one.
        state.localName = state.signedIn && !state.ownName.empty() ? state.ownName
                          : request.displayName.empty()             ? state.ownName
                                                                    : request.displayName;
        state.videoMuted = request.videoMuted;
        state.micMuted = request.micMuted;
    }
    // Refused numbers are settled before sign-in, meeting or password are looked at, since the
    // return below leaves _settle unscheduled. The first valid pattern that matches wins.
    for (const StandInScenario::RefusedNumbers& refused : m_scenario->refusedNumbers) {
        // Anchored, so the pattern has to match the whole number: "90" refuses 90 but not 1900.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromStdString(refused.pattern)));
        if (!pattern.isValid() || !pattern.match(QString::fromStdString(request.number)).hasMatch())
            continue;
        const int callError = refused.callError;
        _postInCall(generation, m_scenario->callConnectingDelayMs, [this, callError] {
            m_log("rtcsdk: call refused, callError=" + std::to_string(callError));
            m_callbacks->onCallError(callError);
            // Locked only after the callback has returned, so that the client may call back in
            // while handling the error.
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_state.generation;
            m_state.phase = Phase::Idle;
            m_state.meeting = nullptr;
        });
        return;
    }
    _postInCall(generation, m_scenario->callConnectingDelayMs, [this] {
        _reportCallState(2, 0, "", false);
        _reportCalleeInfo();
    });
    // The two delays add up: with 200 and 800, connecting is reported at 200 ms and the outcome at
    // 1000 ms.
    _postInCall(generation, m_scenario->callConnectingDelayMs + m_scenario->callConnectedDelayMs,
                [this, request] { _settle(request); });
}

// Decides the outcome under the lock and acts on it afterwards, since _connect and the reports
// need the lock free. The order of the checks decides which failure is given: sign-in, number,
// scripted failure, password. A meeting scripted to fail does so even when the password is wrong
// too.
void StandInMeeting::_settle(const CallRequest& request)
{
    StandInScenario::CallFailure failure;
    bool fails = true;
    bool invalidPassword = false;
    int generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const StandInMeetingPlan::Meeting* meeting = m_state.meeting;
        generation = m_state.generation;
        if (!m_state.signedIn) {
            failure = m_scenario->notSignedIn;
        } else if (!meeting) {
            failure = m_scenario->wrongNumber;
        } else if (meeting->fails) {
            // A scripted failure brings its own code and reason, unlike the other cases, which use
            // the scenario's common ones.
            failure = StandInScenario::CallFailure{meeting->failure.sdkError, meeting->failure.reason};
        } else if (!meeting->password.empty() && meeting->password != request.password) {
            failure = m_scenario->passwordRequired;
            invalidPassword = true;
        } else {
            fails = false;
        }
    }
    if (!fails) {
        _connect(generation);
        return;
    }
    m_log("rtcsdk: call failed, sdkError=" + std::to_string(failure.sdkError) + " reason=" + failure.reason);
    _reportCallState(1, failure.sdkError, failure.reason, invalidPassword);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Makes tasks still waiting for this dial lapse before the state returns to idle.
    ++m_state.generation;
    m_state.phase = Phase::Idle;
    m_state.meeting = nullptr;
}

// Resets what belongs to a single connection, then reports the call, the conference, the roster
// and, if a layout is known, the streams, before the timeline is scheduled.
void StandInMeeting::_connect(int generation)
{
    const StandInMeetingPlan::Meeting* meeting = nullptr;
    bool laidOut = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& state = m_state;
        meeting = state.meeting;
        state.phase = Phase::Connected;
        // One flag for each participant, at the same index as in the meeting; _feedOf relies on
        // the two lists matching.
        state.present.assign(meeting->participants.size(), false);
        // Those with a joinMs of 0 are there from the start. Later ones are brought in by the
        // timeline, and waiting ones are left out of both.
        for (size_t i = 0; i < meeting->participants.size(); ++i)
            state.present[i] = meeting->participants[i].joinMs == 0 && !meeting->participants[i].waiting;
        state.speakerStep = 0;
        state.activeSpeaker.clear();
        state.activeEnergy = 0;
        state.contentShown = false;
        state.contentHold = State::ContentHold();
        state.console = State::Console();
        state.micStep = 0;
        state.micLevel = 0;
        // A layout asked for while the call was still connecting has its streams reported now;
        // without one, the next changeLayout reports them.
        laidOut = !state.windows.empty();
    }
    m_log("rtcsdk: call connected, number=" + meeting->number);
    // Zero or more means the caller is held first: the connected reports and the timeline below
    // are then skipped here. A negative value means there is no waiting room.
    if (meeting->waitingRoom.admitAtMs >= 0) {
        _holdInWaitingRoom(generation, *meeting);
        return;
    }
    _reportCallState(0, 0, "", false);
    _reportConfInfo();
    _reportRoster();
    if (laidOut)
        _reportStreams();
    _scheduleTimeline(generation, *meeting);
}

// Schedules the whole script at once, with each time counted from this call. The tasks hold
// indexes and copies rather than the meeting reference, and go through _postInCall so that they
// lapse with the call.
void StandInMeeting::_scheduleTimeline(int generation, const StandInMeetingPlan::Meeting& meeting)
{
    for (size_t i = 0; i < meeting.participants.size(); ++i) {
        const StandInMeetingPlan::Participant& participant = meeting.participants[i];
        if (participant.waiting)
            continue;
        if (participant.joinMs > 0)
            _postInCall(generation, participant.joinMs, [this, i] { _join(i, true); });
        // A leave time counts only when it is later than the join. With both at 0 the participant
        // stays, as with a join at 2000 and a leave at 1500.
        if (participant.leaveMs > participant.joinMs)
            _postInCall(generation, participant.leaveMs, [this, i] { _join(i, false); });
    }
    // The first change of speaker comes after one full cycle, not at the start.
    if (meeting.speakerCycleMs > 0 && !meeting.speakers.empty())
        _postInCall(generation, meeting.speakerCycleMs, [this, generation] { _nextSpeaker(generation); });
    if (meeting.hasContent) {
        _postInCall(generation, meeting.content.fromMs, [this] { _showContent(true); });
        // An end that is not after the start schedules no removal, so a fromMs of 1000 with a toMs
        // of 0 shows the content without a timed end.
        if (meeting.content.toMs > meeting.content.fromMs)
            _postInCall(generation, meeting.content.toMs, [this] { _showContent(false); });
    }
    if (m_scenario->micIntervalMs > 0 && !m_scenario->micLevels.empty())
        _postInCall(generation, m_scenario->micIntervalMs, [this, generation] { _micTick(generation); });
    // One event may carry several changes, which are reported in the fixed order below, with the
    // kick-out last. A negative networkLevel, callMode or kickOut means that the event does not
    // have it.
    for (const StandInMeetingPlan::Meeting::Event& event : meeting.events) {
        _postInCall(generation, event.atMs, [this, generation, event, meetingId = meeting.meetingId] {
            if (event.networkLevel >= 0) {
                m_log("rtcsdk: network level " + std::to_string(event.networkLevel));
                m_callbacks->onNetworkIndicatorLevelChanged(event.networkLevel);
            }
            if (event.callMode >= 0) {
                m_log("rtcsdk: call mode " + std::to_string(event.callMode) + " asked, reason=" + event.reason);
                m_callbacks->onConfCallModeChanged(0, KorvSDK::ZkCallMode(event.callMode), event.reason.c_str());
            }
            if (event.hasManagement)
                _reportManagement(event.management);
            _reportHostRequests(event.raw);
            _reportContentHold(event.raw);
            _reportHostWaitingCount(event.raw);
            StandInChat::reportPermission(event.raw, meetingId, m_callbacks, m_log);
            if (event.raw.contains(QLatin1String("group")))
                _reportGroup(event.raw.value(QLatin1String("group")).toObject());
            StandInInvitations::report(event.raw, m_callbacks, m_log);
            StandInMeetingNotices::report(event.raw, meetingId, m_callbacks, m_log);
            _noteInvitation(event.raw);
            _moveToWaitingRoom(generation, event.raw);
            _reportCameraRule(event.raw);
            if (event.kickOut >= 0) {
                m_log("rtcsdk: kickOut code=" + std::to_string(event.kickOut));
                m_callbacks->onKickOut(KorvSDK::ZkKickOutReason(event.kickOut));
            }
        });
    }
    // Negative means the script does not end the call; 0 ends it as soon as the worker gets to the
    // task.
    if (meeting.endAtMs >= 0) {
        const std::string reason = meeting.endReason;
        _postInCall(generation, meeting.endAtMs, [this, reason] { _hangUp(reason); });
    }
}

void StandInMeeting::dropCall()
{
    m_log("rtcsdk: dropCall");
    // The delay starts once the requests before this one are handled, so that
    // it ends the call they placed.
    m_worker.post([this] {
        // The generation is read on the worker, after the dials posted earlier. If another dial
        // comes during the delay, _dial ends the old call itself and this hang-up lapses instead
        // of hitting the new one.
        _postInCall(_generation(), m_scenario->callDropDelayMs, [this] { _hangUp("STATE:200"); });
    });
}

// The idle check makes a repeated end harmless: a second drop reports nothing. The end is reported
// before _endCall clears the state, and the caller must not hold m_mutex.
void StandInMeeting::_hangUp(const std::string& reason)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state.phase == Phase::Idle)
            return;
    }
    m_log("rtcsdk: call ended, reason=" + reason);
    _reportCallState(1, 0, reason, false);
    _endCall();
}

// Raising the generation cancels the timeline still waiting. Render ids, capture type, mute flags
// and the camera flag are kept, as they are set by the client and not by the meeting.
void StandInMeeting::_endCall()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State& state = m_state;
    ++state.generation;
    state.phase = Phase::Idle;
    state.meeting = nullptr;
    state.present.clear();
    state.activeSpeaker.clear();
    state.activeEnergy = 0;
    state.contentShown = false;
    state.contentHold = State::ContentHold();
    state.console = State::Console();
    state.micLevel = 0;
    state.sharing = false;
    state.windows.clear();
    state.bindings.clear();
    state.positions.clear();
}

// ---- Layout and render surfaces ----

void StandInMeeting::changeLayout(const std::vector<StandInStreamList::Window>& windows)
{
    m_worker.post([this, windows] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Another page or layout is laid out afresh, in order; places are
            // kept only while the same view is asked again, and for a lock,
            // whose position names a tile of the view it leaves.
            const bool sameView = !windows.empty() && !m_state.windows.empty() &&
                                  windows[0].layoutMode == m_state.windows[0].layoutMode &&
                                  windows[0].pageIndex == m_state.windows[0].pageIndex;
            const bool locking = !windows.empty() && windows[0].layoutMode == 8 && windows[0].lockedPosition >= 0;
            // An empty window list is neither the same view nor a lock, so it clears the places
            // too.
            if (!sameView && !locking)
                m_state.positions.clear();
            // Stored even when no call is connected, because _connect looks at it to decide
            // whether to report streams.
            m_state.windows = windows;
        }
        _reportStreams();
    });
}

// Applied at once instead of through the worker. The bindings are cleared in both id setters, so
// that none outlives the ids it was made with.
void StandInMeeting::setRemoteRenderIds(const std::vector<uint64_t>& ids)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.remoteIds = ids;
    m_state.bindings.clear();
}

void StandInMeeting::setLocalRenderIds(const std::vector<uint64_t>& ids, uint64_t contentId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.localIds = ids;
    m_state.contentId = contentId;
    m_state.bindings.clear();
}

// ---- Local media ----

void StandInMeeting::speakingRequest(bool ask)
{
    m_worker.post([this, ask] {
        m_log(std::string("rtcsdk: speaking request ") + (ask ? "ask" : "withdraw"));
        int generation = 0;
        int delayMs = -1;
        StandInMeetingPlan::Management allowed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A withdrawal is only logged. The phase is tested before the meeting is read, because
            // the pointer is null when no call is up.
            if (m_state.phase != Phase::Connected || !ask)
                return;
            generation = m_state.generation;
            delayMs = m_state.meeting->speakingAllowedAfterMs;
            // The host lets the raised hand speak; the meeting stays under forced mute.
            allowed = microphoneAnswer(m_state.management, "unmute");
        }
        // A negative delay in the meeting means that the host never answers the raised hand.
        if (delayMs < 0)
            return;
        // Sends the answer built when the hand was raised; management changes during the delay are
        // not merged into it.
        _postInCall(generation, delayMs, [this, allowed] { _reportManagement(allowed); });
    });
}

void StandInMeeting::startCloudRecord()
{
    m_worker.post([this] {
        m_log("rtcsdk: cloud record start");
        int generation = 0;
        int error = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_state.phase != Phase::Connected)
                return;
            generation = m_state.generation;
            // A non-zero recordError makes the answer below state 0 with that error; zero gives
            // state 1.
            error = m_state.meeting->recordError;
        }
        _postInCall(generation, 300, [this, error] {
            m_callbacks->onRecordResult(error ? KorvSDK::ZkCloudRecordState(0) : KorvSDK::ZkCloudRecordState(1),
                                        error, "");
        });
    });
}

void StandInMeeting::stopCloudRecord()
{
    m_worker.post([this] {
        m_log("rtcsdk: cloud record stop");
        int generation = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Nothing is answered outside a connected call, and the delayed answer lapses if the
            // call ends within the 300 ms.
            if (m_state.phase != Phase::Connected)
                return;
            generation = m_state.generation;
        }
        _postInCall(generation, 300, [this] { m_callbacks->onRecordResult(KorvSDK::ZkCloudRecordState(0), 0, ""); });
    });
}

void StandInMeeting::speakingEnd()
{
    m_worker.post([this] {
        m_log("rtcsdk: speaking end");
        int generation = 0;
        StandInMeetingPlan::Management forced;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only a meeting under forced mute has a granted time to end; elsewhere the request is
            // just logged.
            if (m_state.phase != Phase::Connected || !m_state.management.disableMute)
                return;
            generation = m_state.generation;
            // The granted time is over: the meeting's forced mute takes the microphone back.
            forced = microphoneAnswer(m_state.management, "forcemute");
        }
        _postInCall(generation, kSpeakingEndAnswerMs, [this, forced] { _reportManagement(forced); });
    });
}

// Posted, so that it keeps its place after a makeCall. _dial overwrites the flag with the one in
// its request, and a mute asked for just after dialling must come later to hold.
void StandInMeeting::setMicMuted(bool muted)
{
    m_worker.post([this, muted] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_state.micMuted = muted;
            if (muted)
                m_state.micLevel = 0;
        }
        _reportStreams();
    });
}

void StandInMeeting::setVideoMuted(bool muted)
{
    m_worker.post([this, muted] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_state.videoMuted = muted;
        }
        _reportStreams();
    });
}

// Decides only whether the local preview has a picture, so no stream report follows.
void StandInMeeting::setCameraRunning(bool running)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.cameraRunning = running;
}

void StandInMeeting::startContentCapture(int type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.captureType = type;
}

void StandInMeeting::setOtherSourceName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.otherSourceName = name;
}

void StandInMeeting::stopContentCapture()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.captureType = -1;
}

void StandInMeeting::startContentSharing()
{
    m_worker.post([this] { _setSharing(true); });
}

void StandInMeeting::stopContentSharing()
{
    m_worker.post([this] { _setSharing(false); });
}

void StandInMeeting::_setSharing(bool sharing)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only a connected call carries content, and a state is reported once.
        if ((sharing && m_state.phase != Phase::Connected) || m_state.sharing == sharing)
            return;
        m_state.sharing = sharing;
    }
    m_log(std::string("rtcsdk: content sharing ") + (sharing ? "started" : "stopped"));
    m_callbacks->onContentStateChanged(sharing ? ZkContentStateSharing : ZkContentState(0));
    _reportConfInfo();
    _reportStreams();
}

// ---- Pictures ----

bool StandInMeeting::_feedOf(const State& state, const std::string& sourceId, bool content,
                             const StandInScenario& scenario, StandInPicture::Feed& feed)
{
    // Works on the state passed in, so the caller has to hold the lock. The local preview needs a
    // running camera but no call, which is why it is handled before the phase check.
    if (sourceId == kLocalPreviewId && !content) {
        if (!state.cameraRunning)
            return false;
        feed = feedOf(scenario.localColour, state.localName.empty() ? state.ownName : state.localName,
                      scenario.localVideoWidth, scenario.localVideoHeight);
        return true;
    }
    // Matches whether or not content was asked for, as this id has no camera picture.
    if (sourceId == kLocalContentId) {
        if (!state.sharing)
            return false;
        feed = feedOf(kContentColour, state.ownName + " content", kContentWidth, kContentHeight);
        return true;
    }
    if (state.phase != Phase::Connected || !state.meeting)
        return false;
    const StandInMeetingPlan::Meeting& meeting = *state.meeting;
    // Participants who are not present are passed over, so if two share a source id, the first one
    // present supplies the picture.
    for (size_t i = 0; i < meeting.participants.size(); ++i) {
        const StandInMeetingPlan::Participant& participant = meeting.participants[i];
        if (participant.sourceId != sourceId || !state.present[i])
            continue;
        if (content) {
            // Content belongs to the participant whose callUri the meeting's content names; asking
            // for another's gives false, even while content is shown.
            if (!state.contentShown || meeting.content.callUri != participant.callUri)
                return false;
            feed = feedOf(kContentColour, participant.displayName + " content", meeting.content.width,
                          meeting.content.height);
            return true;
        }
        if (!participant.cameraOn)
            return false;
        feed = feedOf(participant.colour, participant.displayName, participant.width, participant.height);
        feed.rotation = participant.rotation;
        feed.mirror = participant.mirror;
        feed.aspectNum = participant.aspectNum;
        feed.aspectDen = participant.aspectDen;
        return true;
    }
    return false;
}

bool StandInMeeting::feed(const std::string& sourceId, bool content, StandInPicture::Feed& feed) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // False until start has supplied a scenario.
    return m_scenario && _feedOf(m_state, sourceId, content, *m_scenario, feed);
}

// Lists the pictures that exist right now: own content, camera preview, then other source. The
// lock is taken once for all three, so they describe the same moment.
std::vector<std::pair<std::string, StandInPicture::Feed>> StandInMeeting::pushedFeeds() const
{
    std::vector<std::pair<std::string, StandInPicture::Feed>> feeds;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_scenario)
        return feeds;
    StandInPicture::Feed feed;
    if (_feedOf(m_state, kLocalContentId, true, *m_scenario, feed))
        feeds.emplace_back(kLocalContentId, feed);
    if (_feedOf(m_state, kLocalPreviewId, false, *m_scenario, feed))
        feeds.emplace_back(kLocalPreviewId, feed);
    // Depends on the capture type alone, so this preview appears before sharing starts and outside
    // a call.
    if (m_state.captureType == kContentCaptureNetworkStream || m_state.captureType == kContentCaptureCamera) {
        const std::string label = m_state.otherSourceName.empty() ? std::string("other source")
                                                                  : "other source " + m_state.otherSourceName;
        feeds.emplace_back(kOtherSourcePreviewId, feedOf(kOtherSourceColour, label, kContentWidth, kContentHeight));
    }
    return feeds;
}

int StandInMeeting::speakerLevel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set to 0 when a call connects and again when it ends.
    return m_state.activeEnergy;
}

int StandInMeeting::micLevel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state.micLevel;
}
