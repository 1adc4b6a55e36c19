#pragma once

#include "CallbackWorker.h"
#include "StandInPicture.h"
#include "StandInScenario.h"
#include "StandInStatistics.h"
#include "StandInStreamList.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace KorvSDK {
class IKorvSDKCallbacks;
struct ZkGroupInfo;
}

// The meeting service the stand-in simulates. It places calls into the meetings
// of its scenario, follows a connected meeting's timeline (joins, leaves, the
// active speaker, shared content, the microphone level, the meeting's own end),
// answers layout requests with stream lists bound to the render ids the client
// registered, and knows which video sources have a picture at the moment.
//
// Requests may come from any thread; they are handled, in the order they came,
// on the worker, which also makes every callback. A call's timeline tasks carry
// the call's generation and do nothing once that call has ended.
class StandInMeeting
{
public:
    static constexpr const char* kLocalPreviewId = "LocalPreviewID";
    static constexpr const char* kLocalContentId = "LocalContentID";
    static constexpr const char* kOtherSourcePreviewId = "MediaFileLocalPreviewID";

    struct CallRequest
    {
        std::string number;
        std::string password;
        std::string displayName;
        bool videoMuted = false;
        bool micMuted = false;
    };

    using Log = std::function<void(const std::string&)>;

    StandInMeeting(CallbackWorker& worker, Log log);

    void start(KorvSDK::IKorvSDKCallbacks* callbacks, const StandInScenario* scenario);

    // `roomNumber` and `roomName` name the user's own meeting room (empty: none).
    // The stand-in's web pages: "{webPages}" in a meeting's addresses becomes it.
    void setPageOrigin(const std::string& origin);
    void signIn(const std::string& displayName, const std::string& callUri, const std::string& roomNumber,
                const std::string& roomName);
    void signOut();

    void makeCall(const CallRequest& request);
    void dropCall();

    // The host console (StandInConsoleOrders.cpp): the meeting with `number`
    // as its console lists it, and the console's orders, carried out on the
    // worker. An order answers false when that meeting is not the call in
    // progress or the order names no one in it.
    struct ConsoleRow
    {
        std::string callUri;
        std::string name;
        bool micMuted = false;
    };
    struct ConsoleView
    {
        bool live = false;
        std::vector<ConsoleRow> rows;
        // People in the waiting room, the user among them while held.
        int waiting = 0;
        bool allMuted = false;
    };
    ConsoleView consoleView(const std::string& number) const;
    bool consoleAdmit(const std::string& number);
    bool consoleMuteAll(const std::string& number, bool muted);
    bool consoleRename(const std::string& number, const std::string& callUri, const std::string& name);
    void changeLayout(const std::vector<StandInStreamList::Window>& windows);
    void setRemoteRenderIds(const std::vector<uint64_t>& ids);
    void setLocalRenderIds(const std::vector<uint64_t>& ids, uint64_t contentId);

    void setMicMuted(bool muted);
    // A raised hand (true) or its withdrawal; the host of the scenario may allow it.
    void speakingRequest(bool ask);
    void speakingEnd();
    // Cloud recording of the current meeting: a start runs as the user's own
    // recording (state 1) or ends with the meeting's record error; a stop
    // ends it (state 0).
    void startCloudRecord();
    void stopCloudRecord();
    void setVideoMuted(bool muted);
    void setCameraRunning(bool running);
    // Capture types 2 (network stream) and 4 (camera) share another video
    // source, whose preview is pushed.
    void startContentCapture(int type);
    void stopContentCapture();
    // What the other source's preview names: the camera or the stream address.
    void setOtherSourceName(const std::string& name);
    void startContentSharing();
    void stopContentSharing();

    // The picture of a source at the moment; false when it has none.
    bool feed(const std::string& sourceId, bool content, StandInPicture::Feed& feed) const;
    // The sources whose frames are pushed at the moment, by source id.
    std::vector<std::pair<std::string, StandInPicture::Feed>> pushedFeeds() const;
    int speakerLevel() const;
    int micLevel() const;
    // The connected call's encryption method; empty when none.
    std::string encryption() const;
    // What the call's statistics record is made of (StandInStatistics.cpp).
    StandInStatistics::View statisticsView() const;
    // A group administrator ends the group (StandInGroups.cpp): answered, then
    // the whole group is back in the main meeting.
    void endGroup(const std::string& meetingId, const std::string& number);
    // An invitation offered during the meeting (StandInInvitations.cpp):
    // accepting it leaves the meeting in progress for the invited one without
    // a disconnection of its own, as the service switches calls; false when
    // no invitation is open.
    bool acceptInvitation(const std::string& displayName);
    void declineInvitation();
    // The user renames themself (StandInRemoteControl.cpp): answered, and the
    // streams carry the new name from then on.
    void renameSelf(const std::string& name);
    // Whether the user may control the meeting in progress with that number
    // (StandInRemoteControl.cpp); another number is answered with an error.
    void meetingControlConfig(const std::string& number);

private:
    enum class Phase
    {
        Idle,
        Connecting,
        Connected,
    };

    struct State
    {
        bool signedIn = false;
        std::string ownName;
        std::string ownUri;
        // The service made the user the meeting's host (chairman of a management record).
        bool hostAuthority = false;
        StandInMeetingPlan::Meeting ownRoom;

        int generation = 0;
        Phase phase = Phase::Idle;
        std::string number;
        const StandInMeetingPlan::Meeting* meeting = nullptr;
        std::string localName;
        std::vector<bool> present;
        size_t speakerStep = 0;
        std::string activeSpeaker;
        int activeEnergy = 0;
        bool contentShown = false;
        size_t micStep = 0;
        int micLevel = 0;

        bool micMuted = false;
        bool videoMuted = false;
        bool held = false;
        // The host moved the user to the waiting room during the meeting: the
        // call states say whether the user waits, as a held meeting's do.
        bool holdReported = false;
        // The meeting an open invitation joins.
        std::string offeredNumber;
        bool cameraRunning = false;
        bool sharing = false;
        int captureType = -1;
        std::string otherSourceName;

        StandInMeetingPlan::Management management;

        // Content shares that wait for the host's broadcast, as the last
        // "contentOnHold" event of the meeting set them.
        struct ContentHold
        {
            int count = 0;
            bool flag = false;
            bool viewed = false;
            std::string senderUri;
            std::string senderName;
        };
        ContentHold contentHold;
        // People in the waiting room as the host sees them, from the last
        // "waitingRoomCount" event.
        int hostWaitingCount = 0;
        // What the host console ordered in this call: names it gave, everyone but the host muted.
        struct Console
        {
            std::map<std::string, std::string> names;
            bool allMuted = false;
        };
        Console console;

        std::vector<StandInStreamList::Window> windows;
        std::vector<uint64_t> remoteIds;
        std::vector<uint64_t> localIds;
        uint64_t contentId = 0;
        std::map<std::string, uint64_t> bindings;
        StandInStreamList::Positions positions;
    };

    // Runs `task` after `delayMs` unless the call of `generation` has ended by then.
    void _postInCall(int generation, int delayMs, std::function<void()> task);
    int _generation() const;

    void _dial(const CallRequest& request);
    void _settle(const CallRequest& request);
    void _connect(int generation);
    void _scheduleTimeline(int generation, const StandInMeetingPlan::Meeting& meeting);
    // The waiting room (StandInWaitingRoom.cpp): held on connecting, admitted later.
    void _holdInWaitingRoom(int generation, const StandInMeetingPlan::Meeting& meeting);
    void _admitFromWaitingRoom(int generation, bool startTimeline = true);
    // Timed events {"waitingRoomMove": {"admitAfterMs"}}: the host moves the
    // user to the waiting room and admits them again after a while.
    void _moveToWaitingRoom(int generation, const QJsonObject& event);
    // Timed events "invitation" and "invitationCancel" open and close the offer.
    void _noteInvitation(const QJsonObject& event);
    // Timed events "cameraRequest" (the host's order on the user's camera) and
    // "cameraForbidden" (the conference's camera rule), StandInHostRequests.cpp.
    void _reportCameraRule(const QJsonObject& event);

    void _hangUp(const std::string& reason);
    // The call's state goes, without a report.
    void _endCall();
    void _join(size_t participant, bool joined);
    void _nextSpeaker(int generation);
    void _showContent(bool shown);
    void _micTick(int generation);
    void _setSharing(bool sharing);

    // Reports, made on the worker without the lock held.
    void _reportCallState(int callState, int sdkError, const std::string& reason, bool invalidPassword);
    // The answer to the query about the number being called.
    void _reportCalleeInfo();
    void _reportStreams();
    void _reportRoster();
    void _reportConfInfo();
    void _reportSpeakers();
    void _reportManagement(const StandInMeetingPlan::Management& management,
                           const KorvSDK::ZkGroupInfo* group = nullptr);
    // Breakout groups (StandInGroups.cpp): an entry as the timeline names it.
    void _reportGroup(const QJsonObject& group);
    void _reportHostRequests(const QJsonObject& event);
    void _reportContentHold(const QJsonObject& event);
    void _reportHostWaitingCount(const QJsonObject& event);

    // Under the lock.
    std::vector<StandInStreamList::Entry> _entries(State& state);
    // A participant's name and microphone as the console's orders leave them.
    static std::string _nameOf(const State& state, const StandInMeetingPlan::Participant& participant);
    static bool _micOff(const State& state, const StandInMeetingPlan::Participant& participant);
    // The call in progress is the meeting with `number`: its generation, else 0.
    int _consoleCall(const std::string& number) const;
    static void _bind(State& state, std::vector<StandInStreamList::Entry>& entries);
    static bool _feedOf(const State& state, const std::string& sourceId, bool content,
                        const StandInScenario& scenario, StandInPicture::Feed& feed);

    CallbackWorker& m_worker;
    Log m_log;
    std::string m_pageOrigin;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    const StandInScenario* m_scenario = nullptr;

    mutable std::mutex m_mutex;
    State m_state;
};
