#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// A small HTTP/1.0 server on 127.0.0.1 for the stand-in service's web pages.
// One thread answers one request per connection; requests are capped in size
// and time, so that a stuck peer cannot hold it.
class StandInWebServer
{
public:
    struct Reply
    {
        int status = 404;
        std::string contentType = "text/plain; charset=utf-8";
        std::string body;
        // Set for downloads: sent as the attachment's file name.
        std::string fileName;
    };
    // Called on the server's thread with the request's path and query (no "?").
    using Handler = std::function<Reply(const std::string& path, const std::string& query)>;

    StandInWebServer() = default;
    ~StandInWebServer();
    StandInWebServer(const StandInWebServer&) = delete;
    StandInWebServer& operator=(const StandInWebServer&) = delete;

    // Port 0 takes a free port. False when the port cannot be bound.
    bool start(int port, Handler handler);
    void stop();
    int port() const { return m_port; }

private:
    void _run();
    void _serve(int connection);

    Handler m_handler;
    int m_listener = -1;
    int m_wake = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
