// The professional media options the client hands the stand-in service.
#include "StandInSdk.h"

void StandInSdk::setManualMedia(KorvSDK::ZkArray<KorvSDK::ZkMediaManualItem>* items)
{
    if (!items) {
        _logLine("rtcsdk: setManualMedia without items");
        return;
    }
    // The media engine takes them as they come; the log shows what the page sent.
    std::string line = "rtcsdk: setManualMedia count=" + std::to_string(items->size());
    for (const KorvSDK::ZkMediaManualItem& item : *items)
        line += " name=" + std::to_string(item.name) + ":type=" + std::to_string(item.type);
    _logLine(line);
}
