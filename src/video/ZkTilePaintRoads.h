#pragma once

// How the painter's tile paints of this process reached the window: converted
// straight into its pixels (direct) or through an image the painter draws.
// The totals are logged as the process ends, so that a run shows how its
// tiles were drawn.
class ZkTilePaintRoads
{
public:
    ZkTilePaintRoads() = delete;

    static void countDirect();
    static void countDrawn();
    static int direct();
    static int drawn();
    // Logs the totals when the application quits (once, however often asked).
    static void logAtQuit();
    static void log(const char* when);
};
