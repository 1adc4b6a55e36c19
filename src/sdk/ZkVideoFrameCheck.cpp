/*
 * Checks a video frame's format, size and buffer before it is read: isReadable compares the buffer
 * with the byte count from bytesFor.
 */
#include "sdk/ZkVideoFrameCheck.h"

#include "sdk/KorvSdkRecords.h"

using namespace KorvSDK;

bool ZkVideoFrameCheck::isKnownFormat(ZkVideoFormat format)
{
    return format == ZkVideoFormatI420 || format == ZkVideoFormatArgb;
}

int64_t ZkVideoFrameCheck::bytesFor(ZkVideoFormat format, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return -1;
    const int64_t pixels = int64_t(width) * height;
    switch (format) {
    case ZkVideoFormatI420:
        // One full plane and two with halved sides, rounded down: 1280 x 720 needs 921600 + 2 *
        // 230400 = 1382400 bytes.
        return pixels + 2 * (int64_t(width / 2) * (height / 2));
    case ZkVideoFormatArgb:
        return pixels * 4;
    }
    return -1;
}

bool ZkVideoFrameCheck::isReadable(const ZkVideoFrame& frame, ZkVideoFormat format)
{
    const int64_t needed = bytesFor(format, frame.width, frame.height);
    // The -1 of a refused size or format fails the first test.
    return needed > 0 && frame.data && frame.size >= needed;
}
