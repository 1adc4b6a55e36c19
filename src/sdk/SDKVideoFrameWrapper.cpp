#include "sdk/SDKVideoFrameWrapper.h"

#include "sdk/KorvSdkRecords.h"

#include <cstring>
#include <new>

bool SDKVideoFrameWrapper::copyFrom(const KorvSDK::ZkVideoFrame& frame)
{
    if (frame.size > kMaxFrameBytes || frame.size < 0 || (frame.size > 0 && !frame.data))
        return false;
    unsigned char* pixels = new (std::nothrow) unsigned char[frame.size > 0 ? frame.size : 1];
    if (!pixels)
        return false;
    if (frame.size > 0)
        std::memcpy(pixels, frame.data, static_cast<size_t>(frame.size));
    data = QSharedPointer<unsigned char>(pixels, [](unsigned char* bytes) { delete[] bytes; });
    size = frame.size;
    width = frame.width;
    height = frame.height;
    aspectNum = frame.aspectNum;
    aspectDen = frame.aspectDen;
    rotation = frame.rotation;
    mirror = frame.mirror;
    return true;
}
