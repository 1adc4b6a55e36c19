#pragma once

#include <QJsonObject>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Joins the stand-ins of one meeting across processes. The first one binds
// the meeting's socket and forwards every message to the others; later ones
// connect to it. Only peers of the same user are accepted; lines are capped.
class StandInBoardRelay
{
public:
    using Receive = std::function<void(const QJsonObject&)>;
    using Log = std::function<void(const std::string&)>;
    // What a joining peer is told first (the board as it stands).
    using Snapshot = std::function<std::vector<QJsonObject>()>;

    static constexpr int kMaxLine = 1 << 20;
    static constexpr int kMaxPeers = 32;

    StandInBoardRelay(const std::string& meeting, Receive receive, Snapshot snapshot, Log log);
    ~StandInBoardRelay();

    void send(const QJsonObject& message);
    // The folder of the sockets, in the runtime folder: $XDG_RUNTIME_DIR, else
    // the client's own under its cache folder, so that only processes sharing
    // one runtime folder meet. Empty when there is no private one. Folders it
    // had to make are added to `made`, parents first.
    static std::string socketFolder(std::vector<std::string>* made = nullptr);

private:
    void _acceptLoop();
    void _readLoop(int fd, bool hub);
    void _broadcast(const std::string& line, int except);
    static bool _writeAll(int fd, const std::string& data);
    static bool _sameUser(int fd);

    std::string m_path;
    // Removed again, when empty, as the relay ends.
    std::vector<std::string> m_madeFolders;
    Receive m_receive;
    Snapshot m_snapshot;
    Log m_log;
    int m_listen = -1;
    int m_hubFd = -1;
    std::mutex m_mutex;
    std::vector<int> m_peers;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stopping{false};
};
