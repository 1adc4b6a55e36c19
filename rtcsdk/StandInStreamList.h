#pragma once

#include "sdk/KorvSdkRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Lays the streams of a meeting out into the windows the client asked for, as
// the SDK answers a layout request: the first window gets the camera streams of
// the page it asked for, shared content goes to the second window when there is
// one, and every stream is placed on a grid of its window.
class StandInStreamList
{
public:
    // One stream with everything but its place.
    struct Entry
    {
        std::string sourceId;
        std::string displayName;
        std::string callUri;
        int videoState = 5;
        bool audioMuted = false;
        bool content = false;
        bool activeSpeaker = false;
        bool local = false;
        uint64_t renderId = 0;
        int width = 0;
        int height = 0;
        int fecc = 0;
        int feccTarget = 0;
    };

    // One window's layout request.
    struct Window
    {
        std::string windowId;
        int layoutMode = 0;
        int pageIndex = -1;
        int maxCells = -1;
        int lockedPosition = -1;
    };

    // Where each stream sat in the last list (by source and content flag), so
    // that a stream that stays keeps its place while others come and go.
    using Positions = std::map<std::string, int>;

    // A page holds what its request says; the gallery's pages (page index 1
    // on) are counted from the first stream. The layout mode of page requests:
    static constexpr int kPageRequestMode = 12;
    // The floating share window asks for its one tile in this mode.
    static constexpr int kFloatingWindowMode = 10;

    StandInStreamList() = delete;

    // `streams` receives the laid-out list; empty without windows.
    // Layouts of the first window: mode 8 shows the stream at the locked
    // position alone; modes 0 and 2 on the first page are a speaker view (the
    // active speaker large, the rest in a row below), and so is a page
    // request (12) for the first page, answered as mode 0; modes 3 to 6 place
    // shared content large, full with people on top, alone, or beside a
    // column of people; every other request is a grid.
    static void build(const std::vector<Entry>& entries, const std::vector<Window>& windows,
                      KorvSDK::ZkArray<KorvSDK::ZkVideoStreamInfo>& streams, Positions* positions = nullptr);
};
