#include "StandInStreamList.h"

#include <algorithm>
#include <cmath>

using namespace KorvSDK;

namespace {
struct Placed
{
    const StandInStreamList::Entry* entry;
    const StandInStreamList::Window* window;
    int position;
    int tiles;
};

std::vector<const StandInStreamList::Entry*> page(const std::vector<const StandInStreamList::Entry*>& entries,
                                                  const StandInStreamList::Window& window)
{
    const int total = int(entries.size());
    int first = 0;
    int count = total;
    if (window.pageIndex > 0 && window.maxCells > 0) {
        first = StandInStreamList::kFirstPageTiles + (window.pageIndex - 1) * window.maxCells;
        count = window.maxCells;
    } else if (window.maxCells > 0) {
        count = window.maxCells;
    }
    first = std::min(first, total);
    count = std::min(count, total - first);
    return std::vector<const StandInStreamList::Entry*>(entries.begin() + first, entries.begin() + first + count);
}

void fill(ZkVideoStreamInfo& stream, const Placed& placed)
{
    const StandInStreamList::Entry& entry = *placed.entry;
    stream.videoState = entry.videoState;
    stream.dataSourceId = ZkString(entry.sourceId.c_str());
    stream.displayName = ZkString(entry.displayName.c_str());
    stream.callUri = ZkString(entry.callUri.c_str());
    stream.isAudioMute = entry.audioMuted;
    stream.isContent = entry.content;
    stream.isActiveSpeaker = entry.activeSpeaker;
    stream.renderId = entry.renderId;
    stream.videoWidth = entry.width;
    stream.videoHeight = entry.height;
    if (entry.content) {
        stream.contentWidth = entry.width;
        stream.contentHeight = entry.height;
    }
    stream.streamFlags = 0;
    if (entry.activeSpeaker)
        stream.streamFlags |= ZkVideoStreamInfo::ActiveSpeaker;
    if (entry.local)
        stream.streamFlags |= ZkVideoStreamInfo::Local;
    if (entry.content)
        stream.streamFlags |= ZkVideoStreamInfo::SharedContent;

    // A grid as square as the tile count allows.
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(placed.tiles)))));
    const int rows = (placed.tiles + columns - 1) / columns;
    stream.layoutWidth = 1.0f / float(columns);
    stream.layoutHeight = 1.0f / float(rows);
    stream.layoutX = float(placed.position % columns) * stream.layoutWidth;
    stream.layoutY = float(placed.position / columns) * stream.layoutHeight;
    stream.positionIndex = placed.position;
    stream.windowLayoutMode = placed.window->layoutMode;
    stream.windowId = ZkString(placed.window->windowId.c_str());
}
} // namespace

void StandInStreamList::build(const std::vector<Entry>& entries, const std::vector<Window>& windows,
                              ZkArray<ZkVideoStreamInfo>& streams)
{
    streams = ZkArray<ZkVideoStreamInfo>();
    if (windows.empty())
        return;
    const bool contentApart = windows.size() > 1;
    std::vector<const Entry*> mainEntries;
    std::vector<const Entry*> contentEntries;
    for (const Entry& entry : entries)
        (contentApart && entry.content ? contentEntries : mainEntries).push_back(&entry);

    std::vector<Placed> placed;
    const std::vector<const Entry*> shown = page(mainEntries, windows[0]);
    for (size_t i = 0; i < shown.size(); ++i)
        placed.push_back(Placed{shown[i], &windows[0], int(i), int(shown.size())});
    for (size_t i = 0; i < contentEntries.size(); ++i)
        placed.push_back(Placed{contentEntries[i], &windows[1], int(i), int(contentEntries.size())});

    streams = ZkArray<ZkVideoStreamInfo>(int(placed.size()));
    for (size_t i = 0; i < placed.size(); ++i)
        fill(streams[int(i)], placed[i]);
}
