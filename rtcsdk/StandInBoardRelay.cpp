/*
 * Joins the processes of one meeting over a Unix socket, one JSON object per line. The first to
 * find no listener binds the socket and becomes the hub, which accepts the others and passes each
 * peer's line to the rest; a later one connects and talks to the hub alone. Afterwards either
 * m_listen or m_hubFd is set, and send() picks its route by that. m_mutex guards the peer list and
 * serialises writes, while the receive callback runs without it on the reading threads.
 */
#include "StandInBoardRelay.h"

#include <QJsonDocument>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Replacing other characters keeps a slash out of the file name: "88/12 3" gives "88_12_3".
std::string _safeName(const std::string& meeting)
{
    std::string name;
    for (char c : meeting)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return name.substr(0, 64);
}

bool _address(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // A path of exactly the array's size is refused too, leaving room for the terminating zero
    // that memset() provides.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

} // namespace

std::string StandInBoardRelay::socketFolder(std::vector<std::string>* made)
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    std::string runtime = variable("XDG_RUNTIME_DIR");
    std::vector<std::string> chain;
    if (runtime.empty()) {
        // Without a session's runtime folder the client keeps its sockets in
        // its cache folder; a shared one in /tmp would join every process of
        // the user, the clients of other tests included.
        std::string cache = variable("XDG_CACHE_HOME");
        if (cache.empty() && !variable("HOME").empty())
            cache = variable("HOME") + "/.cache";
        if (cache.empty() || cache.front() != '/')
            return std::string();
        runtime = cache + "/mivolane-runtime";
        chain.push_back(cache);
        chain.push_back(runtime);
    }
    const std::string folder = runtime + "/mivolane-standin";
    chain.push_back(folder);
    // Parents come first, as mkdir() makes one level only; folders that existed already are not
    // recorded, so the destructor leaves them.
    for (const std::string& path : chain) {
        if (::mkdir(path.c_str(), 0700) == 0 && made)
            made->push_back(path);
    }
    struct stat info;
    // A folder another user made, or one others may enter, is not ours to use.
    for (const std::string& path : {runtime, folder}) {
        // lstat() does not follow links, so a symbolic link fails the directory test.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
            (info.st_mode & 0077) != 0)
            return std::string();
    }
    return folder;
}

StandInBoardRelay::StandInBoardRelay(const std::string& meeting, Receive receive, Snapshot snapshot, Log log)
    : m_receive(std::move(receive))
    , m_snapshot(std::move(snapshot))
    , m_log(std::move(log))
{
    const std::string folder = socketFolder(&m_madeFolders);
    if (folder.empty()) {
        m_log("rtcsdk: board relay off (no private runtime folder)");
        return;
    }
    m_path = folder + "/board-" + _safeName(meeting) + ".sock";
    sockaddr_un address;
    if (!_address(m_path, address))
        return;
    // If another process binds the name between unlink() and bind(), bind() fails and the second
    // pass connects to that process.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            if (!_sameUser(fd)) {
                ::close(fd);
                m_log("rtcsdk: board relay refused a hub of another user");
                return;
            }
            m_hubFd = fd;
            m_log("rtcsdk: board relay joined " + m_path);
            m_threads.emplace_back([this, fd] { _readLoop(fd, false); });
            return;
        }
        ::close(fd);
        // Nobody listens: take the hub's place (a stale socket file goes first).
        ::unlink(m_path.c_str());
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(fd, 8) == 0) {
            ::chmod(m_path.c_str(), 0600);
            m_listen = fd;
            m_log("rtcsdk: board relay hub " + m_path);
            m_threads.emplace_back([this] { _acceptLoop(); });
            return;
        }
        ::close(fd);
    }
}

StandInBoardRelay::~StandInBoardRelay()
{
    m_stopping = true;
    {
        // Read loops erase and close their descriptors under this lock, so no number listed here
        // can already be closed.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_peers)
            ::shutdown(fd, SHUT_RDWR);
    }
    // Shutdown makes a blocked read() return 0; closing waits until the reader is joined, so the
    // number cannot be reused under it.
    if (m_hubFd >= 0)
        ::shutdown(m_hubFd, SHUT_RDWR);
    // On Linux this shutdown wakes the blocked accept4() with an error, which ends _acceptLoop().
    if (m_listen >= 0) {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        ::unlink(m_path.c_str());
    }
    for (std::thread& thread : m_threads)
        thread.join();
    for (int fd : m_peers)
        ::close(fd);
    if (m_hubFd >= 0)
        ::close(m_hubFd);
    // What this relay made goes with it; a folder another process still
    // uses is not empty and stays.
    for (auto it = m_madeFolders.rbegin(); it != m_madeFolders.rend(); ++it)
        ::rmdir(it->c_str());
}

void StandInBoardRelay::send(const QJsonObject& message)
{
    const std::string line = QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString() + "\n";
    // An over-long message is dropped here, since a reader disconnects a peer whose unfinished
    // line passes the same limit.
    if (line.size() > static_cast<size_t>(kMaxLine))
        return;
    if (m_hubFd >= 0) {
        // The lock keeps lines sent from several threads from mixing in the stream.
        std::lock_guard<std::mutex> lock(m_mutex);
        _writeAll(m_hubFd, line);
    } else if (m_listen >= 0) {
        _broadcast(line, -1);
    }
}

void StandInBoardRelay::_acceptLoop()
{
    while (!m_stopping) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Held until the newcomer is listed, so that no broadcast line can land inside or ahead of
        // its snapshot.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping || !_sameUser(fd) || m_peers.size() >= static_cast<size_t>(kMaxPeers)) {
            ::close(fd);
            continue;
        }
        // The newcomer learns the board as it stands before anything else.
        for (const QJsonObject& message : m_snapshot())
            _writeAll(fd, QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString() + "\n");
        m_peers.push_back(fd);
        m_threads.emplace_back([this, fd] { _readLoop(fd, true); });
    }
}

void StandInBoardRelay::_readLoop(int fd, bool hub)
{
    std::string pending;
    char buffer[8192];
    while (!m_stopping) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(got));
        size_t end;
        // A read may end mid-line or hold several lines: after {"a":1}, a newline and {"b", the
        // first object is handled and {"b" waits in pending.
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
            if (!document.isObject())
                continue;
            if (hub)
                _broadcast(line + "\n", fd);
            m_receive(document.object());
        }
        // Complete lines are gone by now, so only the unfinished rest counts towards the limit.
        if (pending.size() > static_cast<size_t>(kMaxLine)) {
            m_log("rtcsdk: board relay dropped a peer sending an over-long line");
            break;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Erasing and closing under one lock keeps _broadcast() off a reused number; the connection to
    // a hub is not in m_peers and is left to the destructor.
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        if (*it == fd) {
            m_peers.erase(it);
            ::close(fd);
            break;
        }
    }
}

void StandInBoardRelay::_broadcast(const std::string& line, int except)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A failed write is ignored: a broken peer is removed when its own read loop ends.
    for (int fd : m_peers) {
        if (fd != except)
            _writeAll(fd, line);
    }
}

bool StandInBoardRelay::_writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        // send() may take only part, say 6000 of 10000 bytes, and the loop then offers the other
        // 4000. MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE, which would end
        // the process by default.
        const ssize_t wrote = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool StandInBoardRelay::_sameUser(int fd)
{
    ucred credentials;
    socklen_t length = sizeof(credentials);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == getuid();
}
