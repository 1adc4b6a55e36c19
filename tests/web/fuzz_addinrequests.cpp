// libFuzzer target: the calendar add-in's byte stream, fed in pieces, through
// the request reader. Each request it yields must be a whole object that the
// reader itself reads back as exactly one request.
#include "web/ZkAddInRequestReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZkAddInRequestReader reader;
    // The first byte decides how the rest is cut into arrivals.
    const size_t piece = size > 0 ? size_t(data[0] % 64) + 1 : 1;
    for (size_t at = 1; at < size; at += piece) {
        const size_t length = at + piece <= size ? piece : size - at;
        const QByteArray arrival(reinterpret_cast<const char*>(data + at), int(length));
        if (!reader.append(arrival))
            return 0;
        for (const QByteArray& request : reader.takeRequests()) {
            if (!request.startsWith('{') || request.size() > ZkAddInRequestReader::kMaxPending + 1)
                std::abort();
            ZkAddInRequestReader again;
            if (!again.append(request) || again.takeRequests() != QList<QByteArray>{request})
                std::abort();
        }
    }
    return 0;
}
