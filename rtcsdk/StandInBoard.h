#pragma once

#include "CallbackWorker.h"

#include <QJsonObject>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KorvSDK {
class IKorvSDKCallbacks;
struct ZkLine;
} // namespace KorvSDK

class StandInBoardRelay;

// The shared whiteboard and the annotation strokes of the current meeting.
// Stand-ins of one meeting in separate processes meet through a relay (a
// Unix socket in the user's runtime folder): start, stop and clean reach
// everybody including the sender, strokes the others; annotation strokes are
// acknowledged to their sender. Each stand-in keeps the board until a clean
// or a stop and answers a request-all from it.
class StandInBoard
{
public:
    using Log = std::function<void(const std::string&)>;

    StandInBoard(CallbackWorker& worker, Log log);
    ~StandInBoard();

    void start(KorvSDK::IKorvSDKCallbacks* callbacks);
    // `plan` is the meeting's "whiteboard" object (a participant who starts
    // the board and draws), empty for none; `contentLive` the conference's
    // content-live switch, reported a moment after the call is placed.
    void callPlaced(const std::string& number, const std::string& displayName, const QJsonObject& plan,
                    bool contentLive);
    void callEnded();

    void startWhiteboard();
    void stopWhiteboard();
    void cleanWhiteboard();
    void sendWhiteboardLine(const KorvSDK::ZkLine* line);
    void startAnnotation();
    void stopAnnotation();
    void cleanAnnotation();
    void sendAnnotationLine(const KorvSDK::ZkLine* line);

    // One message from the relay (another process), as JSON.
    void deliver(const QJsonObject& message);

private:
    struct Stroke
    {
        int width = 0;
        std::string color;
        std::string lineId;
        std::string sourceId;
        bool isEnd = false;
        std::vector<int> points;
    };

    static QJsonObject _strokeMessage(const char* kind, const Stroke& stroke);
    static bool _strokeOf(const QJsonObject& message, Stroke& stroke);
    void _apply(const QJsonObject& message, bool fromSelf);
    void _send(const QJsonObject& message);
    void _emitStroke(bool whiteboard, const Stroke& stroke);
    void _schedulePlan(const QJsonObject& plan, int call);

    CallbackWorker& m_worker;
    Log m_log;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    std::mutex m_mutex;
    std::unique_ptr<StandInBoardRelay> m_relay;
    std::string m_selfName;
    int m_call = 0;
    bool m_whiteboardOn = false;
    std::string m_starter;
    std::vector<Stroke> m_whiteboard;
};
