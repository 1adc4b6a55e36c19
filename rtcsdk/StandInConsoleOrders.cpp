// The host console's hold on the meeting in progress: the participant list it
// shows and its orders (admit the waiting room, mute everyone, rename someone),
// answered with the callbacks the service makes for them.

#include "StandInMeeting.h"

#include "sdk/IKorvSDKCallbacks.h"

namespace {
// A name the console gives is cut to what the service keeps.
constexpr size_t kMaxNameBytes = 64;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// At most `bytes` bytes of UTF-8 text, never cutting a character in two.
std::string cutUtf8(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
} // namespace

std::string StandInMeeting::_nameOf(const State& state, const StandInMeetingPlan::Participant& participant)
{
    const auto given = state.console.names.find(participant.callUri);
    return given == state.console.names.end() ? participant.displayName : given->second;
}

bool StandInMeeting::_micOff(const State& state, const StandInMeetingPlan::Participant& participant)
{
    if (!participant.micOn)
        return true;
    // Muting everyone leaves the host's microphone alone.
    const std::string host =
        state.management.chairman.empty() && state.meeting ? state.meeting->chairmanUri : state.management.chairman;
    return state.console.allMuted && participant.callUri != host;
}

int StandInMeeting::_consoleCall(const std::string& number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state.phase != Phase::Connected || !m_state.meeting || number.empty() || m_state.number != number)
        return 0;
    return m_state.generation;
}

StandInMeeting::ConsoleView StandInMeeting::consoleView(const std::string& number) const
{
    ConsoleView view;
    std::lock_guard<std::mutex> lock(m_mutex);
    const State& state = m_state;
    if (state.phase != Phase::Connected || !state.meeting || number.empty() || state.number != number)
        return view;
    view.live = true;
    view.rows.push_back(ConsoleRow{state.ownUri, state.localName.empty() ? state.ownName : state.localName,
                                   state.micMuted});
    for (size_t i = 0; i < state.present.size(); ++i) {
        if (!state.present[i])
            continue;
        const StandInMeetingPlan::Participant& participant = state.meeting->participants[i];
        view.rows.push_back(ConsoleRow{participant.callUri, _nameOf(state, participant), _micOff(state, participant)});
    }
    view.waiting = state.held ? state.meeting->waitingRoom.waitingCount : state.hostWaitingCount;
    if (state.held && view.waiting == 0)
        view.waiting = 1;
    view.allMuted = state.console.allMuted;
    return view;
}

bool StandInMeeting::consoleAdmit(const std::string& number)
{
    const int generation = _consoleCall(number);
    if (generation == 0)
        return false;
    m_log("rtcsdk: console admits the waiting room, number=" + number);
    _postInCall(generation, 0, [this, generation] {
        bool held = false;
        bool waited = false;
        std::vector<size_t> admitted;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            held = m_state.held;
            waited = m_state.hostWaitingCount > 0;
            m_state.hostWaitingCount = 0;
            for (size_t i = 0; !held && i < m_state.present.size(); ++i)
                if (m_state.meeting->participants[i].waiting && !m_state.present[i])
                    admitted.push_back(i);
        }
        if (held) {
            _admitFromWaitingRoom(generation);
            return;
        }
        if (waited)
            m_log("rtcsdk: waiting room count=0");
        // Those let in join as anyone else does: notice, roster, counts and tiles.
        for (size_t participant : admitted)
            _join(participant, true);
        if (waited && admitted.empty())
            _reportConfInfo();
    });
    return true;
}

bool StandInMeeting::consoleMuteAll(const std::string& number, bool muted)
{
    const int generation = _consoleCall(number);
    if (generation == 0)
        return false;
    m_log(std::string("rtcsdk: console ") + (muted ? "mutes" : "unmutes") + " everyone, number=" + number);
    _postInCall(generation, 0, [this, muted] {
        StandInMeetingPlan::Management order;
        bool host = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_state.console.allMuted = muted;
            order = m_state.management;
            if (order.chairman.empty())
                order.chairman = m_state.meeting->chairmanUri;
            host = order.chairman == m_state.ownUri;
        }
        _reportRoster();
        _reportStreams();
        // The host keeps the microphone; anyone else is told, and may not unmute while it lasts.
        if (host)
            return;
        order.muteMic = muted ? "forcemute" : "unmute";
        order.disableMute = muted;
        order.renameUri.clear();
        order.renameTo.clear();
        _reportManagement(order);
    });
    return true;
}

bool StandInMeeting::consoleRename(const std::string& number, const std::string& callUri, const std::string& name)
{
    const std::string given = cutUtf8(trimmed(name), kMaxNameBytes);
    const int generation = _consoleCall(number);
    if (generation == 0 || given.empty())
        return false;
    bool self = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        self = callUri == m_state.ownUri;
        bool present = false;
        for (size_t i = 0; i < m_state.present.size() && !present; ++i)
            present = m_state.present[i] && m_state.meeting->participants[i].callUri == callUri;
        if (!self && !present)
            return false;
        // The service keeps the name at once: the page that answers the order lists it.
        if (self)
            m_state.localName = given;
        else
            m_state.console.names[callUri] = given;
    }
    m_log("rtcsdk: console renames " + callUri + " to " + given);
    _postInCall(generation, 0, [this, self, callUri, given] {
        if (self) {
            // The user is told the new name, which the client then takes.
            StandInMeetingPlan::Management order;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                order = m_state.management;
                if (order.chairman.empty())
                    order.chairman = m_state.meeting->chairmanUri;
            }
            order.renameUri = callUri;
            order.renameTo = given;
            _reportManagement(order);
            return;
        }
        _reportRoster();
        _reportStreams();
    });
    return true;
}
