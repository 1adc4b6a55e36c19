/*
 * Downloads one page with a hand-written HTTP/1.0 GET over an IPv4 socket. The address is checked
 * before a socket is opened, the whole answer is gathered in memory, and the target file is opened
 * only after the status has been found to be 200.
 */
#include "StandInLoopbackFetch.h"

#include <QFile>
#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr qint64 kMaxAnswerBytes = qint64(1) << 30;
constexpr int kTimeoutMs = 60000;

// Owns the descriptor, so that each early return in fetch closes it.
class Socket
{
public:
    Socket() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

namespace StandInLoopbackFetch {

bool isLoopbackAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1") &&
           url.port() > 0 && url.userInfo().isEmpty();
}

bool fetch(const QString& address, const QString& target)
{
    if (!isLoopbackAddress(address))
        return false;
    const QUrl url(address);
    Socket socket;
    if (socket.fd() < 0)
        return false;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(quint16(url.port()));
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0)
        return false;
    // HTTP/1.0 with "Connection: close" makes the server mark the end of the body by closing,
    // which the loop below sees as a recv of 0.
    const QByteArray request = "GET " + url.path(QUrl::FullyEncoded).toUtf8() +
                               (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toUtf8() : QByteArray()) +
                               " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and end the process.
    if (::send(socket.fd(), request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return false;

    QByteArray answer;
    // Fixed once before the loop, so a server that trickles bytes cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    char buffer[64 * 1024];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::recv(socket.fd(), buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        answer.append(buffer, int(got));
        if (answer.size() > kMaxAnswerBytes)
            return false;
    }
    const int headerEnd = answer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // "HTTP/1.0 200 OK" splits into three parts, and the code is the second.
    const QList<QByteArray> status = answer.left(answer.indexOf("\r\n")).split(' ');
    if (status.size() < 2 || status.at(1) != "200")
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The 4 skips the blank line's "\r\n\r\n".
    const QByteArray body = answer.mid(headerEnd + 4);
    return out.write(body) == body.size();
}

} // namespace StandInLoopbackFetch
