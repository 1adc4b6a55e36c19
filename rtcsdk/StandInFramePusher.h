#pragma once

#include "CallbackWorker.h"
#include "StandInCapturedContent.h"
#include "StandInPicture.h"
#include "StandInPictureBuffer.h"

#include <functional>
#include <memory>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace KorvSDK {
class IKorvSDKCallbacks;
}
class StandInMeeting;

// Pushes a frame of every source the meeting pushes, 25 times a second, from
// the worker, while there is such a source. The buffer of a pushed frame is the
// pusher's and is reused for the next frame once the callback has returned.
class StandInFramePusher
{
public:
    static constexpr int kIntervalMs = 40;

    StandInFramePusher(CallbackWorker& worker, const StandInMeeting& meeting);

    void start(KorvSDK::IKorvSDKCallbacks* callbacks);
    // Changes the local camera's look before it is pushed (its effects).
    void setLocalLook(std::function<void(StandInPicture::Look&)> adjust) { m_localLook = std::move(adjust); }
    // The user's own content is pushed as captured, when there is a grab.
    void setCapturedContent(std::shared_ptr<const StandInCapturedContent> content) { m_captured = std::move(content); }
    // Starts pushing unless it runs already; it stops by itself when no source
    // is left. Called on the worker, after the change that may add a source.
    void wake();

private:
    struct Source
    {
        StandInPictureBuffer picture;
        std::vector<unsigned char> captured;
    };

    void _tick();

    CallbackWorker& m_worker;
    const StandInMeeting& m_meeting;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    std::mutex m_mutex;
    bool m_ticking = false;
    std::function<void(StandInPicture::Look&)> m_localLook;
    std::shared_ptr<const StandInCapturedContent> m_captured;
    // Touched on the worker only.
    std::map<std::string, Source> m_sources;
};
