/*
 * Writes a local recording layout as one line of JSON-shaped text: the canvas aspect and element
 * count come first, then one object per element in list order.
 */
#include "sdk/KorvSdkRecords.h"

#include <sstream>

namespace KorvSDK {

std::string ZkLocalRecordLayout::description() const
{
    std::ostringstream text;
    text << "{\"canvasAspectWidth\": " << canvasAspectWidth
         << ", \"canvasAspectHeight\": " << canvasAspectHeight << ", \"elementsLength\": " << elements.size()
         << ", \"elements\": [";
    // The comma goes in front of an element rather than behind it, so an empty list gives "[]" and
    // two elements give "[{...},{...}]".
    bool first = true;
    for (const ZkLocalRecordLayoutElement& element : elements) {
        if (!first)
            text << ",";
        first = false;
        // The two flags inside sourceInfo are written as 1 or 0, the two outside it as true or
        // false.
        text << "{\"displayName\": \"" << element.displayName.c_str() << "\""
             << ", \"isVideoReceived\": " << (element.videoReceived ? "true" : "false")
             << ", \"isAudioMute\": " << (element.audioMute ? "true" : "false")
             << ", \"left\": " << element.left << ", \"top\": " << element.top
             << ", \"width\": " << element.width << ", \"height\": " << element.height
             << ", \"sourceInfo\": {\"sourceId\": \"" << element.sourceId.c_str()
             << "\", \"channelId\": " << element.channelId
             << ", \"bLocalVideoSource\": " << (element.localVideoSource ? 1 : 0)
             << ", \"bContent\": " << (element.content ? 1 : 0) << "}}";
    }
    text << "]}";
    return text.str();
}

} // namespace KorvSDK
