/*
 * Deep-copies a pushed frame into a shared buffer, writing the members only once the size check
 * and the allocation have succeeded.
 */
#include "sdk/SDKVideoFrameWrapper.h"

#include "sdk/KorvSdkRecords.h"

#include <cstring>
#include <new>

bool SDKVideoFrameWrapper::copyFrom(const KorvSDK::ZkVideoFrame& frame)
{
    if (frame.size > kMaxFrameBytes)
        return false;
    unsigned char* pixels = new (std::nothrow) unsigned char[size_t(frame.size)];
    if (!pixels)
        return false;
    // The array needs delete[]; the pointer's default deleter would call plain delete.
    data = QSharedPointer<unsigned char>(pixels, [](unsigned char* own) { delete[] own; });
    if (frame.size > 0)
        std::memcpy(pixels, frame.data, size_t(frame.size));
    size = frame.size;
    width = frame.width;
    height = frame.height;
    aspectNum = frame.aspectNum;
    aspectDen = frame.aspectDen;
    rotation = frame.rotation;
    mirror = frame.mirror;
    return true;
}
