/*
 * Listens on the loopback address with a thread of its own and turns GET requests into calls of
 * the handler given to start(). The thread sleeps in _run() until a connection or a wake-up comes,
 * and _serve() reads the request head, calls the handler and writes the reply. Connections are
 * served one after another, so a slow handler holds up those waiting behind it. stop() joins the
 * thread before it closes the descriptors that thread polls, and start() goes through stop()
 * first.
 */
#include "StandInWebServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Tested before a read, so a request can overshoot by one buffer: at 16384 bytes another 2048 are
// still taken, 18432 in all.
constexpr size_t kMaxRequestBytes = 16 * 1024;
// Also bounds how long _serve() takes to notice m_stopping while it waits for a silent peer.
constexpr int kPollMs = 100;
constexpr int kRequestTimeoutMs = 3000;

const char* reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 405:
        return "Method Not Allowed";
    default:
        return "Not Found";
    }
}

// send() may take only part of the bytes, so the loop goes on from `sent` until all are out.
// MSG_NOSIGNAL makes a peer that has hung up an error here; otherwise SIGPIPE would end the
// process.
void sendAll(int connection, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            return;
        }
        sent += size_t(written);
    }
}
} // namespace

StandInWebServer::~StandInWebServer()
{
    // Destroying a std::thread that is still joinable terminates the process.
    stop();
}

bool StandInWebServer::start(int port, Handler handler)
{
    stop();
    m_handler = std::move(handler);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Port 0 lets the system choose; getsockname() below then puts the chosen port into `address`,
    // where m_port is read from.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    // Loopback only: nothing outside this machine reaches the stand-in.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return false;
    }
    // stop() wakes the listening thread through this, so that it sleeps until
    // a request comes rather than looking for one ten times a second.
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    if (m_wake < 0) {
        ::close(m_listener);
        m_listener = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // stop() has left the flag true, so it must be cleared before the thread starts or _run()
    // would return at once.
    m_stopping = false;
    m_thread = std::thread([this] { _run(); });
    return true;
}

// Harmless when nothing was started, as the descriptors are then -1 and the thread is not
// joinable. It must not be called from the handler, which runs on the very thread that is joined
// here.
void StandInWebServer::stop()
{
    m_stopping = true;
    if (m_wake >= 0) {
        // An eventfd takes writes of exactly eight bytes. Nobody reads the value back, so the
        // descriptor stays readable and the wake-up cannot be missed, even if poll() starts after
        // the write.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof(one));
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_wake >= 0)
        ::close(m_wake);
    m_wake = -1;
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
    m_port = 0;
}

void StandInWebServer::_run()
{
    while (!m_stopping) {
        pollfd waiting[] = {{m_listener, POLLIN, 0}, {m_wake, POLLIN, 0}};
        // A wake-up alone leaves the listener without POLLIN, so the loop goes back to test
        // m_stopping.
        if (::poll(waiting, 2, -1) <= 0 || !(waiting[0].revents & POLLIN))
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        _serve(connection);
        ::close(connection);
    }
}

void StandInWebServer::_serve(int connection)
{
    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestTimeoutMs);
    while (request.find("\r\n\r\n") == std::string::npos) {
        // Past a limit, or when stopping, the connection is closed without any reply.
        if (request.size() > kMaxRequestBytes || std::chrono::steady_clock::now() > deadline || m_stopping)
            return;
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, kPollMs) <= 0)
            continue;
        char buffer[2048];
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, size_t(got));
    }

    Reply reply;
    const size_t lineEnd = request.find("\r\n");
    const std::string line = request.substr(0, lineEnd);
    const size_t firstBlank = line.find(' ');
    // For "GET /live?id=7 HTTP/1.0" the blanks are at 3 and 14, so the target is the 10 characters
    // from 4. The handler gets "/live" and "id=7", still percent-encoded as sent.
    const size_t secondBlank = line.find(' ', firstBlank == std::string::npos ? 0 : firstBlank + 1);
    if (firstBlank == std::string::npos || secondBlank == std::string::npos) {
        reply.status = 400;
    } else if (line.compare(0, firstBlank, "GET") != 0) {
        reply.status = 405;
    } else {
        const std::string target = line.substr(firstBlank + 1, secondBlank - firstBlank - 1);
        const size_t question = target.find('?');
        reply = m_handler(target.substr(0, question),
                          question == std::string::npos ? std::string() : target.substr(question + 1));
    }

    std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Cache-Control: no-store\r\n";
    if (!reply.fileName.empty())
        head += "Content-Disposition: attachment; filename=\"" + reply.fileName + "\"\r\n";
    head += "Connection: close\r\n\r\n";
    sendAll(connection, head + reply.body);
}
