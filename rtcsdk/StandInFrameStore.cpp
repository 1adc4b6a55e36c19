/*
 * Answers requests for single frames, returning 1 with the frame filled or 0 without one. Frames
 * point into buffers kept per source under the mutex, so a frame's data lasts only until the next
 * pull of the same source and content flag.
 */
#include "StandInFrameStore.h"

using namespace KorvSDK;

int StandInFrameStore::pull(const std::string& sourceId, bool content, const StandInPicture::Feed* feed,
                            ZkVideoFormat format, ZkVideoFrame& frame)
{
    // The flag is part of the key, so a source's camera picture and its content keep separate
    // buffers: "cam" becomes "cam\n0" or "cam\n1".
    const std::string key = sourceId + (content ? "\n1" : "\n0");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!feed || StandInPicture::bytesFor(format, feed->width, feed->height) <= 0) {
        // This is the next pull of the source: its last frame may go.
        m_sources.erase(key);
        return 0;
    }
    StandInPictureBuffer& picture = m_sources[key].picture;
    if (!picture.next(format, *feed))
        return 0;
    frame.data = picture.data();
    frame.size = picture.size();
    frame.width = feed->width;
    frame.height = feed->height;
    frame.aspectNum = feed->aspectNum;
    frame.aspectDen = feed->aspectDen;
    frame.rotation = feed->rotation;
    frame.mirror = feed->mirror;
    return 1;
}

// Shares the keys of pull() but fills the entry's other buffer; size comes from the grab, not a
// feed.
int StandInFrameStore::pullCaptured(const std::string& sourceId, bool content, const StandInCapturedContent& captured,
                                    ZkVideoFormat format, ZkVideoFrame& frame)
{
    const std::string key = sourceId + (content ? "\n1" : "\n0");
    std::lock_guard<std::mutex> lock(m_mutex);
    Source& source = m_sources[key];
    int width = 0;
    int height = 0;
    if (!captured.copy(format, source.captured, width, height))
        return 0;
    frame.data = source.captured.data();
    frame.size = int64_t(source.captured.size());
    frame.width = width;
    frame.height = height;
    // Captured content has square pixels and is already upright.
    frame.aspectNum = 1;
    frame.aspectDen = 1;
    frame.rotation = 0;
    frame.mirror = false;
    return 1;
}
