#pragma once

#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

// The meetings the stand-in service runs, read from the "meetings" list of a
// scenario: who takes part, when they join and leave, who speaks, whether
// somebody shares content, and how a call to the meeting fails, if it does.
// Times are milliseconds after the call connects.
class StandInMeetingPlan
{
public:
    struct Colour
    {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
    };

    struct Participant
    {
        std::string displayName;
        std::string callUri;
        // The source its camera is pulled by; the call URI unless given.
        std::string sourceId;
        Colour colour;
        bool cameraOn = true;
        bool micOn = true;
        int joinMs = 0; // 0: already there when the call connects
        // Waits in the waiting room until the host's console admits it.
        bool waiting = false;
        int leaveMs = -1;
        int width = 640;
        int height = 360;
        int rotation = 0;
        bool mirror = false;
        int aspectNum = 1;
        int aspectDen = 1;
        // Far-end camera control: capability bits (0x2 pan, 0x4 tilt, 0x10 zoom) and target id.
        int fecc = 0;
        int feccTarget = 0;
    };

    struct SpeakerStep
    {
        std::string callUri;
        int energy = 0;
    };

    // Content a participant shares from fromMs until toMs (-1: until the end).
    struct Content
    {
        std::string callUri;
        int fromMs = 0;
        int toMs = -1;
        int width = 1280;
        int height = 720;
    };

    // How every call to the meeting ends before it connects.
    struct Failure
    {
        int sdkError = 0;
        std::string reason;
    };

    // A conference-management record: what the host decided for the
    // signed-in participant.
    struct Management
    {
        std::string chairman;
        std::string consoleUrl;
        std::string muteMic;
        std::string muteSpk;
        // The "rename" order, for the call URI given (empty: the signed-in user's).
        std::string renameUri;
        std::string renameTo;
        bool disableMute = false;
        bool disableRecord = false;
        bool disableContent = false;
        bool disableWhiteboard = false;
        bool disableFecc = false;
        bool disableAnnotation = false;
    };

    struct Meeting
    {
        std::string number;
        std::string title;
        std::string meetingId;
        std::string numberType = "CONFERENCE";
        // The picture the service names for the number (a person's, for
        // point-to-point numbers); empty for none.
        std::string avatar;
        // The encryption method the call reports once connected.
        std::string encryption;
        // The meeting-type code the connected call reports (1 and 3 are
        // marked meetings) and the watermark text the service gives for it.
        int meetingType = 0;
        std::string watermark;
        // Calls must give it when it is not empty.
        std::string password;
        std::string chairmanUri;
        std::vector<Participant> participants;
        // The active speaker moves along the steps every speakerCycleMs.
        int speakerCycleMs = 0;
        std::vector<SpeakerStep> speakers;
        bool hasContent = false;
        Content content;
        bool fails = false;
        Failure failure;
        // The meeting ends on its own at endAtMs (-1: never) with endReason.
        int endAtMs = -1;
        std::string endReason = "STATE:200";
        // Reports at set moments of the call: a network level (1-4, or any
        // value to try the client) a call mode asked for with a reason, or a kick-out.
        struct Event
        {
            int atMs = 0;
            int networkLevel = -1;
            int callMode = -1;
            std::string reason;
            // The service signs the user out with this reason (-1: no).
            int kickOut = -1;
            bool hasManagement = false;
            Management management;
            // The whole event, for reports read elsewhere (StandInHostRequests).
            QJsonObject raw;
        };
        std::vector<Event> events;
        // The host allows the user to speak this long after a speaking
        // request (-1: never).
        int speakingAllowedAfterMs = -1;
        // A cloud recording request ends at once with this error code (0: it runs).
        int recordError = 0;
        // The join link the meeting-room information names.
        std::string joinLink;
        // A participant who starts the whiteboard and draws (StandInBoard).
        QJsonObject whiteboard;
        // The conference's content-live switch, reported once the call is placed.
        bool contentLive = false;
        // People the conference counts who have no video cell (dialled in by
        // telephone, say): in the totals, never among those shown.
        int unseenPeople = 0;
        // The meeting holds the user in its waiting room until admitAtMs
        // (-1: not held); waitingCount people wait there meanwhile.
        struct WaitingRoom
        {
            int admitAtMs = -1;
            std::string tip;
            int waitingCount = 0;
        };
        WaitingRoom waitingRoom;
    };

    // Reads one meeting; false with `error` set when it is not usable.
    static bool parse(const QJsonObject& object, Meeting& meeting, QString& error);
    // The "video" member, "WIDTHxHEIGHT"; sizes stay as they are without one.
    static bool parseSize(const QJsonObject& object, int& width, int& height, QString& error);
    // "#RRGGBB"; false for anything else.
    static bool parseColour(const QString& text, Colour& colour);
    // A distinct colour for the n-th participant that names none.
    static Colour paletteColour(size_t index);
    static Management parseManagement(const QJsonObject& object);
    // The "waitingRoom" member: {"admitAtMs", "tip", "waitingCount"}.
    static Meeting::WaitingRoom parseWaitingRoom(const QJsonObject& object);
};
