/*
 * Runs fontconfig's initialisation on a detached thread and lets other threads block until it is
 * done; both sides meet in one record guarded by a mutex.
 */
#include "app/ZkStartWarmup.h"

#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <thread>

namespace {

struct Pending
{
    std::mutex mutex;
    std::condition_variable finished;
    bool started = false;
    bool running = false;
};

// Never destroyed: the worker may still be finishing while the process exits.
Pending& pending()
{
    static Pending* const state = new Pending;
    return *state;
}

} // namespace

void ZkStartWarmup::start()
{
    Pending& state = pending();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        if (state.started)
            return;
        state.started = true;
        // Set before the thread exists, so that a wait() right after start() really blocks.
        state.running = true;
    }
    std::thread([&state] {
        FcInit();
        const std::lock_guard<std::mutex> lock(state.mutex);
        // Cleared under the mutex: a waiter cannot test the flag, miss the notification and sleep
        // on.
        state.running = false;
        state.finished.notify_all();
    }).detach();
}

void ZkStartWarmup::wait()
{
    Pending& state = pending();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.finished.wait(lock, [&state] { return !state.running; });
}
