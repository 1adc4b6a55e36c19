#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The SDK's own callback thread: tasks posted from any thread run one after
// another on it, as a real service answers requests on threads of its own.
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
    // Runs the tasks already posted, then ends the thread.
    void stop();
    bool isRunning() const;

private:
    void _run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::thread m_thread;
    bool m_running = false;
    bool m_stopping = false;
};
