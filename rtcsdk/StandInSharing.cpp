/*
 * Plays the service's side of content sharing: it captures a window or screen from X on its own
 * thread and takes note of frames the client pushes in. startCapture fixes a target and starts
 * _run, which grabs at the configured rate and puts each frame into m_content. The target and the
 * pause and stop flags are shared with that thread under m_mutex, and m_wake ends its waits early.
 * Pushed frames take a separate path with its own mutex and are only counted and logged. load
 * should come before startCapture, since _run reads the rate without a lock.
 */
#include "StandInSharing.h"

#include "StandInScenarioFile.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>

#include <chrono>
#include <cstdio>

namespace {

// Milliseconds on a steady clock, which changes of the system time do not move. Good for measuring
// gaps, not as a time of day.
int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// FNV-1a over the visible bytes of each row.
uint32_t checksumOf(const uint8_t* pixels, int width, int height, int stride)
{
    uint32_t hash = 2166136261u;
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = pixels + size_t(row) * size_t(stride);
        // Stops at width * 4 and not at the stride, so padding at the end of a row cannot change
        // the checksum of an equal picture.
        for (int i = 0; i < width * 4; ++i) {
            hash ^= line[i];
            hash *= 16777619u;
        }
    }
    return hash;
}

// The centre pixel of 32-bit BGRX rows as 0xRRGGBB.
uint32_t centreOf(const uint8_t* pixels, int width, int height, int stride)
{
    // Needs a width and height above 0. For 5x3 it reads row 1, column 2, which is 8 bytes into
    // the row; the bytes 10 20 30 there give 0x302010.
    const uint8_t* pixel = pixels + size_t(height / 2) * size_t(stride) + size_t(width / 2) * 4;
    return (uint32_t(pixel[2]) << 16) | (uint32_t(pixel[1]) << 8) | pixel[0];
}

} // namespace

StandInSharing::StandInSharing(Log log) : m_log(std::move(log)) {}

// A std::thread that is still joinable ends the program when destroyed, so the capture is stopped
// first.
StandInSharing::~StandInSharing()
{
    stopCapture();
}

bool StandInSharing::load(const QString& path, QString& error)
{
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "sharing", object, error);
    // A scenario without a "sharing" object is fine and returns true with the defaults kept; the
    // other outcomes that are not Present return false.
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    // The lower bound matters because _run divides by this value: a 0 in the file becomes 1, and
    // 100 becomes 60.
    m_fps = qBound(1, object.value(QLatin1String("captureFps")).toInt(m_fps), 60);
    m_refuseShares = object.value(QLatin1String("refuseShares")).toBool(false);
    m_poorNetworkAfterMs = qBound(0, object.value(QLatin1String("poorNetworkAfterMs")).toInt(0), 600000);
    m_reportWindowState = object.value(QLatin1String("reportWindowState")).toBool(false);
    // Cleared first so that another load replaces the words instead of adding to them.
    m_sensitiveWords.clear();
    for (const QJsonValue& word : object.value(QLatin1String("sensitiveWords")).toArray()) {
        if (!word.toString().isEmpty())
            m_sensitiveWords.push_back(word.toString().toStdString());
    }
    return true;
}

std::vector<std::string> StandInSharing::sensitiveWords() const
{
    return m_sensitiveWords;
}

// The returned array belongs to this object and is rebuilt by the next call, so the caller must
// neither free it nor use it after that.
KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo>* StandInSharing::topLevelWindows()
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    m_windows = StandInXScreen::topLevelWindows();
    m_windowArray = KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo>(int(m_windows.size()));
    for (size_t i = 0; i < m_windows.size(); ++i) {
        KorvSDK::ZkAppWindowInfo& entry = m_windowArray.data[i];
        entry.window = reinterpret_cast<void*>(uintptr_t(m_windows[i].id));
        entry.title = m_windows[i].title.c_str();
        // The stand-in captures a window by its X id, so that is the id it hands
        // out for the capture request.
        entry.captureId = int64_t(m_windows[i].id);
    }
    std::string titles;
    for (const StandInXScreen::Window& window : m_windows)
        titles += (titles.empty() ? "" : " | ") + window.title;
    m_log("rtcsdk: top-level windows listed, count=" + std::to_string(m_windows.size()) + ": " + titles);
    return &m_windowArray;
}

void StandInSharing::startCapture(int type, const KorvSDK::ZkContentInfo* info)
{
    // Comes first because assigning a new thread over a running one would end the program. It also
    // means that a type other than 0 or 1, or a missing X screen, leaves no capture running.
    stopCapture();
    if (type != 0 && type != 1)
        return;
    Target target;
    target.type = type;
    if (info) {
        // Type 1 captures the window with this id, and its region fields are not read. Type 0 uses
        // window 0, the desktop, with the given region or else the named screen.
        target.window = type == 1 ? info->appWindowId : 0;
        if (type == 0 && info->width > 0 && info->height > 0) {
            target.x = info->x;
            target.y = info->y;
            target.width = info->width;
            target.height = info->height;
        } else if (type == 0 && info->text && *info->text) {
            // A whole screen, named as the client's screens are named: only
            // that screen's part of the desktop is captured.
            if (!_screenArea(info->text, target))
                m_log(std::string("rtcsdk: content capture of an unknown screen \"") + info->text +
                      "\", the whole desktop taken");
        }
    }
    if (!StandInXScreen::available()) {
        m_log("rtcsdk: content capture has no X screen to read");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_target = target;
        m_paused = false;
        // stopCapture left this flag true, and _run would leave at once if it were not reset
        // before the thread starts.
        m_stopping = false;
    }
    m_captured = 0;
    char line[160];
    std::snprintf(line, sizeof line, "rtcsdk: content capture from X, type=%d window=0x%llx region=%d,%d %dx%d fps=%d",
                  type, static_cast<unsigned long long>(target.window), target.x, target.y, target.width,
                  target.height, m_fps);
    m_log(line);
    m_thread = std::thread([this] { _run(); });
}

// Fills the target only when a screen of that name is found. Without a running QGuiApplication
// there are no screens to ask, and it returns false.
bool StandInSharing::_screenArea(const char* name, Target& target)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString wanted = QString::fromUtf8(name);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() != wanted)
            continue;
        // The screen's top left is kept in device pixels, its size is scaled.
        const QRect area = screen->geometry();
        // At a ratio of 1.5, a screen at 1920,0 with a geometry of 1280x720 gives the region
        // 1920,0 1920x1080.
        const qreal ratio = screen->devicePixelRatio();
        target.x = area.x();
        target.y = area.y();
        target.width = qRound(area.width() * ratio);
        target.height = qRound(area.height() * ratio);
        return true;
    }
    return false;
}

void StandInSharing::pauseCapture()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Logged only when the state really changes during a capture, so repeated pauses give one
    // line.
    if (!m_paused && m_thread.joinable())
        m_log("rtcsdk: content capture paused");
    m_paused = true;
}

void StandInSharing::resumeCapture()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_paused && m_thread.joinable())
            m_log("rtcsdk: content capture resumed");
        m_paused = false;
    }
    // The paused thread waits without a time limit and would sleep on without this call.
    m_wake.notify_all();
}

// The edges are inclusive, hence the + 1: left 10 and right 109 give a width of 100. Crossed edges
// are ignored and the old region stays. A running capture uses the new region from its next frame.
void StandInSharing::updateRegion(int top, int bottom, int left, int right)
{
    if (right < left || bottom < top)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_target.x = left;
    m_target.y = top;
    m_target.width = right - left + 1;
    m_target.height = bottom - top + 1;
    char line[120];
    std::snprintf(line, sizeof line, "rtcsdk: content capture region %d,%d %dx%d", m_target.x, m_target.y,
                  m_target.width, m_target.height);
    m_log(line);
}

// May be called with no capture running. It must not be called from the capture thread, and so not
// directly from m_windowState, because a thread cannot join itself.
void StandInSharing::stopCapture()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
        m_log("rtcsdk: content capture ended, frames=" + std::to_string(m_captured.load()));
    }
    // Comes after the join, so the thread cannot store another frame once the content is cleared.
    m_content->clear();
}

void StandInSharing::_run()
{
    StandInXScreen::Connection connection;
    // In whole microseconds: 30 frames a second give 33333.
    const auto period = std::chrono::microseconds(1000000 / m_fps);
    auto next = std::chrono::steady_clock::now();
    int64_t lastLogMs = nowMs();
    int64_t framesSinceLog = 0;
    StandInXScreen::Image image;
    bool windowHidden = false;
    bool windowClosed = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // Counts on from the last due time and not from now, so the time a grab takes does not
        // slow the rate.
        next += period;
        m_wake.wait_until(lock, next, [this] { return m_stopping; });
        if (m_stopping)
            break;
        if (m_paused) {
            m_wake.wait(lock, [this] { return m_stopping || !m_paused; });
            // Without a new start time the loop would rush through all the frames that fell due
            // during the pause.
            next = std::chrono::steady_clock::now();
            continue;
        }
        const Target target = m_target;
        // The X calls, the callback and the frame's logging run without the lock, on a copy of the
        // target, so pausing, stopping or moving the region need not wait for a grab.
        lock.unlock();
        bool shown = true;
        // Counts as existing when there is no window to check, the closing was already reported or
        // the connection is not open. This way a closed window is reported once and a lost
        // connection is not taken for a closed window.
        const bool exists =
            !target.window || windowClosed || !connection.isOpen() || connection.windowExists(target.window, shown);
        if (!exists && m_windowState) {
            windowClosed = true;
            m_log("rtcsdk: shared window closed");
            // The first argument says the window is closed, the second that it is hidden.
            m_windowState(true, false);
        } else if (m_reportWindowState && m_windowState && target.window && !windowClosed && shown == windowHidden) {
            // Reached only on a change: shown == windowHidden holds when a visible window has just
            // been hidden or a hidden one shown again.
            windowHidden = !shown;
            m_log(windowHidden ? "rtcsdk: shared window out of sight, capture paused"
                               : "rtcsdk: shared window shown again, capture resumed");
            m_windowState(false, windowHidden);
        }
        int width = target.width;
        int height = target.height;
        bool grabbed = false;
        // No region means the whole target. Its size is asked for on each frame, so a window that
        // is resized is followed.
        if (width <= 0 || height <= 0) {
            if (target.window ? connection.windowSize(target.window, width, height)
                              : connection.rootSize(width, height))
                grabbed = connection.grab(target.window, 0, 0, width, height, image);
        } else {
            grabbed = connection.grab(target.window, target.x, target.y, width, height, image);
        }
        if (grabbed) {
            ++m_captured;
            ++framesSinceLog;
            m_content->store(image);
        }
        const int64_t now = nowMs();
        if (now - lastLogMs >= 1000) {
            if (grabbed)
                _report("capture", framesSinceLog, image.width, image.height, image.stride,
                        checksumOf(image.pixels.data(), image.width, image.height, image.stride),
                        centreOf(image.pixels.data(), image.width, image.height, image.stride));
            else
                m_log("rtcsdk: content capture read nothing this second");
            lastLogMs = now;
            framesSinceLog = 0;
        }
        // Taken again before the loop condition, which reads m_stopping, and because both waits
        // need the lock held.
        lock.lock();
    }
}

void StandInSharing::_report(const char* what, int64_t frames, int width, int height, int stride, uint32_t checksum,
                             uint32_t centre)
{
    char line[200];
    std::snprintf(line, sizeof line,
                  "rtcsdk: content %s frames=%lld size=%dx%d stride=%d checksum=%08x centre=#%06x", what,
                  static_cast<long long>(frames), width, height, stride, checksum, centre);
    m_log(line);
}

// Logs at most one line a second; the frames in between are only counted, and their pixels are not
// read or kept.
void StandInSharing::putContentData(const void* pixels, uint64_t size, int width, int height, int format)
{
    ++m_received;
    std::lock_guard<std::mutex> lock(m_intakeMutex);
    ++m_intakeSinceLog;
    const int64_t now = nowMs();
    if (now - m_intakeLoggedMs < 1000)
        return;
    // Rows are taken as 4 bytes a pixel without padding, whatever the format says.
    const int stride = width * 4;
    // Only a frame whose bytes cover its size is read.
    const bool readable = pixels && width > 0 && height > 0 && uint64_t(stride) * uint64_t(height) <= size;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    char line[200];
    std::snprintf(line, sizeof line,
                  "rtcsdk: content intake frames=%lld size=%dx%d stride=%d format=%d checksum=%08x centre=#%06x",
                  static_cast<long long>(m_intakeSinceLog), width, height, stride, format,
                  readable ? checksumOf(bytes, width, height, stride) : 0u,
                  readable ? centreOf(bytes, width, height, stride) : 0u);
    m_log(line);
    m_intakeLoggedMs = now;
    m_intakeSinceLog = 0;
}
