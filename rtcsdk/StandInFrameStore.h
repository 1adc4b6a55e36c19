#pragma once

#include "StandInCapturedContent.h"
#include "StandInPicture.h"
#include "StandInPictureBuffer.h"
#include "sdk/KorvSdkRecords.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The frames the client pulls. Each source keeps the buffer of its last pull
// and draws its next frame over it; `frame.data` points into that buffer until
// the next pull of the source, so the SDK hands the client a copy.
class StandInFrameStore
{
public:
    // Fills `frame` with the next frame of `feed` (null: the source has no
    // picture now) in `format`; returns 1 when filled, 0 otherwise.
    int pull(const std::string& sourceId, bool content, const StandInPicture::Feed* feed,
             KorvSDK::ZkVideoFormat format, KorvSDK::ZkVideoFrame& frame);
    // The same for a source that shows a captured picture rather than a drawn one.
    int pullCaptured(const std::string& sourceId, bool content, const StandInCapturedContent& captured,
                     KorvSDK::ZkVideoFormat format, KorvSDK::ZkVideoFrame& frame);

private:
    struct Source
    {
        StandInPictureBuffer picture;
        std::vector<unsigned char> captured;
    };

    std::mutex m_mutex;
    std::map<std::string, Source> m_sources;
};
