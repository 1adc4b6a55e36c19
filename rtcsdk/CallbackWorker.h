#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// The SDK's own callback thread: tasks posted from any thread run one after
// another on it, each when it falls due, as a real service answers requests and
// reports meeting events on threads of its own. Tasks due at the same moment
// run in the order they were posted.
class CallbackWorker
{
public:
    CallbackWorker() = default;
    CallbackWorker(const CallbackWorker&) = delete;
    CallbackWorker& operator=(const CallbackWorker&) = delete;
    ~CallbackWorker();

    void start();
    // Ignored while the worker is not running.
    void post(std::function<void()> task);
    void postAfter(int delayMs, std::function<void()> task);
    // Runs the tasks already due, drops those that are not, then ends the thread.
    void stop();
    bool isRunning() const;

private:
    using Clock = std::chrono::steady_clock;

    void _run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::multimap<Clock::time_point, std::function<void()>> m_tasks;
    std::thread m_thread;
    bool m_running = false;
    bool m_stopping = false;
};
