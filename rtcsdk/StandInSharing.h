#pragma once

#include "StandInCapturedContent.h"
#include "StandInXScreen.h"
#include "sdk/KorvSdkRecords.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Content sharing as the stand-in service sees it: the open windows listed
// from the X server, screen (type 0) and window (type 1) capture from X at
// the scenario's rate, following pause, resume and region changes, frames the
// client pushes itself (putContentData), and the sensitive words.
//
// The "sharing" object of the scenario file: "captureFps" (default 15),
// "sensitiveWords" (array of text), "refuseShares" (true: every share is
// answered with content state 5, too many shares) and "poorNetworkAfterMs"
// (above 0: content state 3 that long after a share starts) and
// "reportWindowState" (true: a shared window that is minimised or shown again
// is told to the listener, as the service tells the application window's
// capture state; a shared window that is closed is told whatever the switch
// says). The capture and the intake log one line
// a second at most: frame count, geometry, stride, checksum and centre colour.
class StandInSharing
{
public:
    using Log = std::function<void(const std::string&)>;
    // Called from the capture thread: `closed` once the shared window is gone;
    // otherwise `paused` true when it went out of sight, false when it came back.
    using WindowStateListener = std::function<void(bool closed, bool paused)>;

    explicit StandInSharing(Log log);
    ~StandInSharing();

    bool load(const QString& path, QString& error);

    // Valid until the next call.
    KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo>* topLevelWindows();
    std::vector<std::string> sensitiveWords() const;
    int captureFps() const { return m_fps; }
    bool refusesShares() const { return m_refuseShares; }
    int poorNetworkAfterMs() const { return m_poorNetworkAfterMs; }
    // Set before any capture starts.
    void setWindowStateListener(WindowStateListener listener) { m_windowState = std::move(listener); }

    // `type` 0 a screen (the region when the info has a size), 1 a window.
    void startCapture(int type, const KorvSDK::ZkContentInfo* info);
    void pauseCapture();
    void resumeCapture();
    void updateRegion(int top, int bottom, int left, int right);
    void stopCapture();
    bool isCapturing() const { return m_thread.joinable(); }
    int64_t capturedFrames() const { return m_captured.load(); }
    // The last grab, while a capture runs; shared with whoever shows it.
    std::shared_ptr<const StandInCapturedContent> capturedContent() const { return m_content; }

    // May be called from several threads at once.
    void putContentData(const void* pixels, uint64_t size, int width, int height, int format);
    int64_t receivedFrames() const { return m_received.load(); }

private:
    struct Target
    {
        int type = 0;
        uint64_t window = 0;
        int x = 0;
        int y = 0;
        int width = 0;  // 0: the whole screen or window
        int height = 0;
    };

    // The desktop area of the client's screen called `name`; false when there is none.
    static bool _screenArea(const char* name, Target& target);
    void _run();
    void _report(const char* what, int64_t frames, int width, int height, int stride, uint32_t checksum,
                 uint32_t centre);

    Log m_log;
    int m_fps = 15;
    bool m_refuseShares = false;
    int m_poorNetworkAfterMs = 0;
    bool m_reportWindowState = false;
    WindowStateListener m_windowState;
    std::vector<std::string> m_sensitiveWords;

    std::mutex m_listMutex;
    std::vector<StandInXScreen::Window> m_windows;
    KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo> m_windowArray;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Target m_target;
    bool m_paused = false;
    bool m_stopping = false;
    std::thread m_thread;
    std::atomic<int64_t> m_captured{0};
    std::shared_ptr<StandInCapturedContent> m_content = std::make_shared<StandInCapturedContent>();

    std::mutex m_intakeMutex;
    std::atomic<int64_t> m_received{0};
    int64_t m_intakeLoggedMs = 0;
    int64_t m_intakeSinceLog = 0;
};
