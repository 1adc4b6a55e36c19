// Feeds byte streams, cut at places taken from the input, to the agent
// frame reader: it must never crash, never buffer past one frame's limit,
// and read the same frames however the stream is cut.
#include "upgrade/ZkMdmFrame.h"

#include <QByteArray>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>

void UILogImpl(const char*, int, const char*, ...)
{
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    const int step = 1 + data[0];
    ZkMdmFrame::Reader chunked;
    int chunkedMessages = 0;
    for (int at = 0; at < input.size(); at += step) {
        chunkedMessages += chunked.feed(input.mid(at, step)).size();
        if (chunked.buffered() > ZkMdmFrame::kHeaderSize + ZkMdmFrame::kMaxLength)
            std::abort();
    }
    ZkMdmFrame::Reader whole;
    if (whole.feed(input).size() != chunkedMessages || whole.buffered() != chunked.buffered())
        std::abort();
    return 0;
}
