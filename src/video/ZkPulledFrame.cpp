/*
 * Pulls a frame into a local record first and copies its pixels and geometry into the members only
 * once every check has passed, which is what keeps the previous frame whole after a failed pull.
 */
#include "video/ZkPulledFrame.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

#include <cstring>

bool ZkPulledFrame::pull(const QString& sourceId, bool content, int format)
{
    if (sourceId.isEmpty())
        return false;
    KorvSDK::ZkVideoFrame frame;
    if (!KorvSdkAdaptor::getInstance()->getVideoFrame(sourceId, content, frame,
                                                      static_cast<KorvSDK::ZkVideoFormat>(format)) ||
        !frame.data || frame.size <= 0)
        return false;
    // The adaptor has checked that the buffer holds the whole picture.
    if (m_pixels.size() != int(frame.size))
        m_pixels.resize(int(frame.size));
    // The non-const data() detaches, so a copy of this object keeps its own pixels.
    std::memcpy(m_pixels.data(), frame.data, size_t(frame.size));
    m_width = frame.width;
    m_height = frame.height;
    m_aspectNum = frame.aspectNum;
    m_aspectDen = frame.aspectDen;
    m_rotation = frame.rotation;
    m_mirror = frame.mirror;
    return true;
}

void ZkPulledFrame::clear()
{
    // Aspect, rotation and mirroring keep their last values, as isEmpty() looks at the pixels
    // alone.
    m_pixels.clear();
    m_width = m_height = 0;
}
