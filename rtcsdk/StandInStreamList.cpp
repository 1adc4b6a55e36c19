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
    float x, y, width, height;
};

std::string keyOf(const StandInStreamList::Entry& entry)
{
    return entry.sourceId + (entry.content ? "\n1" : "\n0");
}

std::vector<const StandInStreamList::Entry*> page(const std::vector<const StandInStreamList::Entry*>& entries,
                                                  const StandInStreamList::Window& window)
{
    const int total = int(entries.size());
    int first = 0;
    int count = total;
    if (window.pageIndex > 0 && window.maxCells > 0) {
        // The gallery's pages hold everybody again, from the first stream on.
        first = (window.pageIndex - 1) * window.maxCells;
        count = window.maxCells;
    } else if (window.maxCells > 0) {
        count = window.maxCells;
    }
    first = std::min(first, total);
    count = std::min(count, total - first);
    return std::vector<const StandInStreamList::Entry*>(entries.begin() + first, entries.begin() + first + count);
}

// Positions 0..n-1 for the shown streams: one that had a free position keeps
// it, the others take the lowest free ones in order.
std::vector<int> stablePositions(const std::vector<const StandInStreamList::Entry*>& shown,
                                 const StandInStreamList::Positions* before)
{
    const int count = int(shown.size());
    std::vector<int> positions(shown.size(), -1);
    std::vector<bool> taken(shown.size(), false);
    if (before) {
        for (int i = 0; i < count; ++i) {
            const auto found = before->find(keyOf(*shown[size_t(i)]));
            if (found != before->end() && found->second >= 0 && found->second < count && !taken[size_t(found->second)]) {
                positions[size_t(i)] = found->second;
                taken[size_t(found->second)] = true;
            }
        }
    }
    int next = 0;
    for (int i = 0; i < count; ++i) {
        if (positions[size_t(i)] >= 0)
            continue;
        while (taken[size_t(next)])
            ++next;
        positions[size_t(i)] = next;
        taken[size_t(next)] = true;
    }
    return positions;
}

// Columns of a grid for `tiles` streams: the squarest one. A page that others
// follow is full, so it takes a grid without an empty cell when one is at most
// twice as wide as high (eight as four by two, not three by three).
int gridColumns(int tiles, bool full)
{
    const int square = std::max(1, int(std::ceil(std::sqrt(double(tiles)))));
    if (!full)
        return square;
    for (int columns = square; columns <= tiles; ++columns) {
        const int rows = (tiles + columns - 1) / columns;
        if (columns > 2 * rows)
            break;
        if (columns * rows == tiles)
            return columns;
    }
    return square;
}

void gridPlace(std::vector<Placed>& placed, const std::vector<const StandInStreamList::Entry*>& shown,
               const StandInStreamList::Window& window, const StandInStreamList::Positions* before,
               bool full = false)
{
    const int tiles = int(shown.size());
    const int columns = gridColumns(tiles, full);
    const int rows = std::max(1, (tiles + columns - 1) / columns);
    const std::vector<int> positions = stablePositions(shown, before);
    for (size_t i = 0; i < shown.size(); ++i) {
        const int position = positions[i];
        const float width = 1.0f / float(columns);
        const float height = 1.0f / float(rows);
        placed.push_back(Placed{shown[i], &window, position, float(position % columns) * width,
                                float(position / columns) * height, width, height});
    }
}

// One stream large, the others in a row below it (at most `row` of them).
void featurePlace(std::vector<Placed>& placed, const StandInStreamList::Entry* large,
                  const std::vector<const StandInStreamList::Entry*>& others, const StandInStreamList::Window& window)
{
    placed.push_back(Placed{large, &window, 0, 0.0f, 0.0f, 1.0f, 0.8f});
    const size_t row = std::min<size_t>(others.size(), 7);
    const float width = row > 0 ? std::min(0.2f, 1.0f / float(row)) : 0.0f;
    const float left = (1.0f - width * float(row)) / 2.0f;
    for (size_t i = 0; i < row; ++i)
        placed.push_back(Placed{others[i], &window, int(i) + 1, left + float(i) * width, 0.8f, width, 0.2f});
}

void mainWindowPlace(std::vector<Placed>& placed, const std::vector<const StandInStreamList::Entry*>& all,
                     const StandInStreamList::Window& window, const StandInStreamList::Positions* before)
{
    // The user's own shared screen is theirs to see in the share itself: among
    // the people (speaker view, gallery, floating window) it takes no place.
    std::vector<const StandInStreamList::Entry*> entries;
    const bool contentView = window.layoutMode >= 3 && window.layoutMode <= 6;
    for (const StandInStreamList::Entry* entry : all)
        if (contentView || !(entry->local && entry->content))
            entries.push_back(entry);
    const std::vector<const StandInStreamList::Entry*> shown = page(entries, window);
    if (shown.empty())
        return;
    const int mode = window.layoutMode;
    if (mode == 8 && window.lockedPosition >= 0) {
        std::vector<Placed> grid;
        gridPlace(grid, shown, window, before);
        for (const Placed& one : grid) {
            if (one.position == window.lockedPosition) {
                placed.push_back(Placed{one.entry, &window, 0, 0.0f, 0.0f, 1.0f, 1.0f});
                return;
            }
        }
        return;
    }
    const auto content = std::find_if(shown.begin(), shown.end(),
                                      [](const StandInStreamList::Entry* entry) { return entry->content; });
    if (mode >= 3 && mode <= 6 && content != shown.end()) {
        std::vector<const StandInStreamList::Entry*> people;
        for (const StandInStreamList::Entry* entry : shown)
            if (entry != *content)
                people.push_back(entry);
        if (mode == 3) {
            featurePlace(placed, *content, people, window);
        } else if (mode == 5) {
            placed.push_back(Placed{*content, &window, 0, 0.0f, 0.0f, 1.0f, 1.0f});
        } else {
            // 4: people float over the content's right edge; 6: beside it.
            const float x = mode == 4 ? 0.8f : 0.75f;
            placed.push_back(Placed{*content, &window, 0, 0.0f, 0.0f, mode == 4 ? 1.0f : 0.75f, 1.0f});
            const size_t column = std::min<size_t>(people.size(), 4);
            for (size_t i = 0; i < column; ++i)
                placed.push_back(Placed{people[i], &window, int(i) + 1, x, float(i) * 0.25f, 1.0f - x, 0.25f});
        }
        return;
    }
    if (mode == StandInStreamList::kFloatingWindowMode) {
        // The floating window's one tile: the active speaker, else the first other participant.
        auto one = std::find_if(shown.begin(), shown.end(),
                                [](const StandInStreamList::Entry* entry) { return entry->activeSpeaker; });
        if (one == shown.end())
            one = std::find_if(shown.begin(), shown.end(),
                               [](const StandInStreamList::Entry* entry) { return !entry->local && !entry->content; });
        if (one == shown.end())
            one = shown.begin();
        placed.push_back(Placed{*one, &window, 0, 0.0f, 0.0f, 1.0f, 1.0f});
        return;
    }
    if ((mode == 0 || mode == 2) && window.pageIndex <= 0 && shown.size() > 1) {
        // The active speaker, else the first participant who is not the user.
        auto large = std::find_if(shown.begin(), shown.end(),
                                  [](const StandInStreamList::Entry* entry) { return entry->activeSpeaker; });
        if (large == shown.end())
            large = std::find_if(shown.begin(), shown.end(),
                                 [](const StandInStreamList::Entry* entry) { return !entry->local; });
        if (large == shown.end())
            large = shown.begin();
        std::vector<const StandInStreamList::Entry*> others;
        for (const StandInStreamList::Entry* entry : shown)
            if (entry != *large)
                others.push_back(entry);
        featurePlace(placed, *large, others, window);
        return;
    }
    // People beyond this page wait on the next one.
    gridPlace(placed, shown, window, before, shown.back() != entries.back());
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
    stream.feccCapability = entry.content ? 0 : entry.fecc;
    stream.feccTargetId = entry.feccTarget;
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
    stream.layoutX = placed.x;
    stream.layoutY = placed.y;
    stream.layoutWidth = placed.width;
    stream.layoutHeight = placed.height;
    stream.positionIndex = placed.position;
    stream.windowLayoutMode = placed.window->layoutMode;
    stream.windowId = ZkString(placed.window->windowId.c_str());
}
} // namespace

void StandInStreamList::build(const std::vector<Entry>& entries, const std::vector<Window>& windows,
                              ZkArray<ZkVideoStreamInfo>& streams, Positions* positions)
{
    streams = ZkArray<ZkVideoStreamInfo>();
    if (windows.empty())
        return;
    // A page request for the first page goes back to the first view, and the
    // list says so.
    std::vector<Window> applied = windows;
    if (applied[0].layoutMode == kPageRequestMode && applied[0].pageIndex <= 0)
        applied[0].layoutMode = 0;
    // Behind the first window: the floating window, which takes its one tile
    // from the people like a first window would, and extra windows, which
    // take the content apart.
    std::vector<const Window*> floating;
    std::vector<const Window*> extra;
    for (size_t i = 1; i < applied.size(); ++i)
        (applied[i].layoutMode == kFloatingWindowMode ? floating : extra).push_back(&applied[i]);
    const bool contentApart = !extra.empty();
    std::vector<const Entry*> mainEntries;
    std::vector<const Entry*> contentEntries;
    for (const Entry& entry : entries)
        (contentApart && entry.content ? contentEntries : mainEntries).push_back(&entry);

    std::vector<Placed> placed;
    mainWindowPlace(placed, mainEntries, applied[0], positions);
    if (positions && applied[0].layoutMode != 8) {
        // Only a grid's places are remembered; a locked stream keeps its own.
        Positions next;
        for (const Placed& one : placed)
            next[keyOf(*one.entry)] = one.position;
        *positions = next;
    }
    for (const Window* window : floating)
        mainWindowPlace(placed, mainEntries, *window, nullptr);
    const int apart = int(contentEntries.size());
    for (int i = 0; i < apart; ++i)
        placed.push_back(Placed{contentEntries[size_t(i)], extra.front(), i, 0.0f, float(i) / float(apart), 1.0f,
                                1.0f / float(apart)});

    streams = ZkArray<ZkVideoStreamInfo>(int(placed.size()));
    for (size_t i = 0; i < placed.size(); ++i)
        fill(streams[int(i)], placed[i]);
}
