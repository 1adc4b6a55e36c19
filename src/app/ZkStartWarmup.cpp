#include "app/ZkStartWarmup.h"

#include <QImageReader>

#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <thread>

namespace {

struct Pending
{
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    bool started = false;
};

// Never destroyed: a worker may still be finishing while the process exits.
Pending& pending()
{
    static Pending* const state = new Pending;
    return *state;
}

void runDetached(void (*work)())
{
    Pending& state = pending();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        ++state.running;
    }
    std::thread([work, &state] {
        work();
        const std::lock_guard<std::mutex> lock(state.mutex);
        --state.running;
        state.finished.notify_all();
    }).detach();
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
    }
    // Both are thread-safe: fontconfig keeps the first configuration loaded,
    // and Qt's plugin loader hands the plugins over to the main thread.
    runDetached([] { FcInit(); });
    runDetached([] { QImageReader::supportedImageFormats(); });
}

void ZkStartWarmup::wait()
{
    Pending& state = pending();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.finished.wait(lock, [&state] { return state.running == 0; });
}
