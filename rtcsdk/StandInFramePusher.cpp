/*
 * Runs a self-renewing loop on the worker that hands video frames to the client's callback. wake()
 * posts the first _tick(), and each pass schedules the next until the meeting has no pushed feeds.
 * start() must have supplied the callbacks before, or wake() does nothing.
 */
#include "StandInFramePusher.h"

#include "StandInMeeting.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

using namespace KorvSDK;

StandInFramePusher::StandInFramePusher(CallbackWorker& worker, const StandInMeeting& meeting)
    : m_worker(worker), m_meeting(meeting)
{
}

void StandInFramePusher::start(IKorvSDKCallbacks* callbacks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks = callbacks;
}

void StandInFramePusher::wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A second wake() during a run must not start a second loop, which would double the frame
        // rate.
        if (m_ticking || !m_callbacks)
            return;
        m_ticking = true;
    }
    m_worker.post([this] { _tick(); });
}

void StandInFramePusher::_tick()
{
    const auto feeds = m_meeting.pushedFeeds();
    if (feeds.empty()) {
        // Clearing the flag lets the next wake() start a new loop; the picture buffers are freed
        // with it.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ticking = false;
        m_sources.clear();
        return;
    }
    for (const auto& entry : feeds) {
        StandInPicture::Feed feed = entry.second;
        if (m_localLook && entry.first == StandInMeeting::kLocalPreviewId)
            m_localLook(feed.look);
        // A pushed frame carries no turn or mirror: it is drawn upright.
        feed.rotation = 0;
        feed.mirror = false;
        Source& source = m_sources[entry.first];
        ZkVideoFrame frame;
        // A successful copy replaces the feed's size with that of the grab, which the frame
        // reports below. Otherwise the drawn picture is used.
        if (m_captured && entry.first == StandInMeeting::kLocalContentId
            && m_captured->copy(ZkVideoFormatI420, source.captured, feed.width, feed.height)) {
            frame.data = source.captured.data();
            frame.size = int64_t(source.captured.size());
        } else if (source.picture.next(ZkVideoFormatI420, feed)) {
            frame.data = source.picture.data();
            frame.size = source.picture.size();
        } else {
            // Skips just this source; the others still get their frame.
            continue;
        }
        frame.width = feed.width;
        frame.height = feed.height;
        frame.aspectNum = 1;
        frame.aspectDen = 1;
        m_callbacks->onVideoFrameReady(entry.first.c_str(), frame);
    }
    // Scheduled after the callbacks have returned, so passes never overlap or reuse a buffer still
    // being read.
    m_worker.postAfter(kIntervalMs, [this] { _tick(); });
}
