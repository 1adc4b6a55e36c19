#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The X server the stand-in reads windows and pixels from, through a
// connection of its own; nothing when DISPLAY is unset or the session runs
// on Wayland, where X gives no picture of the desktop.
namespace StandInXScreen {

struct Window
{
    uint64_t id = 0;
    std::string title; // UTF-8
};

struct Image
{
    int width = 0;
    int height = 0;
    int stride = 0;               // bytes per row as captured
    std::vector<uint8_t> pixels;  // 32-bit BGRX rows, `stride` apart
};

bool available();
// The managed top-level windows (EWMH _NET_CLIENT_LIST) in stacking order,
// those without a title left out.
std::vector<Window> topLevelWindows();

// A connection for a capture thread.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // The root window's size.
    bool rootSize(int& width, int& height);
    // A window's size; false when it is gone.
    bool windowSize(uint64_t window, int& width, int& height);
    // Whether the window exists; `shown` is false while it is not viewable
    // (minimised, for one).
    bool windowExists(uint64_t window, bool& shown);
    // An area of `window` (0 for the root), clipped to it; false when nothing could be read.
    bool grab(uint64_t window, int x, int y, int width, int height, Image& image);

private:
    void* m_display = nullptr;
};

} // namespace StandInXScreen
