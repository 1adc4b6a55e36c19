/*
 * Runs delayed tasks on one thread from a time-ordered map: postAfter() files a task under its due
 * time, and _run() takes the earliest entry, sleeping until it is due or a wake-up comes. One
 * mutex guards the queue and both flags; posting works only between start() and stop().
 */
#include "CallbackWorker.h"

CallbackWorker::~CallbackWorker()
{
    stop();
}

void CallbackWorker::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return;
    m_running = true;
    m_stopping = false;
    m_thread = std::thread(&CallbackWorker::_run, this);
}

void CallbackWorker::post(std::function<void()> task)
{
    postAfter(0, std::move(task));
}

void CallbackWorker::postAfter(int delayMs, std::function<void()> task)
{
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(delayMs > 0 ? delayMs : 0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running || m_stopping)
            return;
        m_tasks.emplace(due, std::move(task));
    }
    m_wake.notify_one();
}

void CallbackWorker::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return;
        m_stopping = true;
    }
    m_wake.notify_one();
    // join() waits without the lock, which _run() needs to finish; a task must not call stop(), as
    // the thread would join itself.
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.clear();
    m_running = false;
}

bool CallbackWorker::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void CallbackWorker::_run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_tasks.empty()) {
            if (m_stopping)
                return;
            m_wake.wait(lock);
            continue;
        }
        const auto next = m_tasks.begin();
        if (next->first > Clock::now()) {
            if (m_stopping)
                return;
            m_wake.wait_until(lock, next->first);
            continue;
        }
        // The task is moved out and runs unlocked, so it can post further tasks.
        std::function<void()> task = std::move(next->second);
        m_tasks.erase(next);
        lock.unlock();
        task();
        lock.lock();
    }
}
