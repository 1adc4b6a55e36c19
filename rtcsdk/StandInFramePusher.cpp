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
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ticking = false;
        m_sources.clear();
        return;
    }
    for (const auto& entry : feeds) {
        StandInPicture::Feed feed = entry.second;
        if (m_localLook && entry.first == StandInMeeting::kLocalPreviewId)
            m_localLook(feed.look);
        Source& source = m_sources[entry.first];
        int64_t bytes = 0;
        if (m_captured && entry.first == StandInMeeting::kLocalContentId
            && m_captured->copy(ZkVideoFormatI420, source.pixels, feed.width, feed.height)) {
            bytes = int64_t(source.pixels.size());
        } else {
            bytes = StandInPicture::bytesFor(ZkVideoFormatI420, feed.width, feed.height);
            source.pixels.resize(size_t(bytes));
            StandInPicture::draw(source.pixels.data(), ZkVideoFormatI420, feed.width, feed.height, feed.look,
                                 ++source.counter);
        }
        ZkVideoFrame frame;
        frame.data = source.pixels.data();
        frame.size = bytes;
        frame.width = feed.width;
        frame.height = feed.height;
        frame.aspectNum = 1;
        frame.aspectDen = 1;
        m_callbacks->onVideoFrameReady(entry.first.c_str(), frame);
    }
    m_worker.postAfter(kIntervalMs, [this] { _tick(); });
}
