#pragma once

#include "CallbackWorker.h"
#include "StandInPicture.h"
#include "sdk/KorvSdkTypes.h"

#include <QString>

#include <functional>
#include <mutex>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// Sharing a local media file as the stand-in plays it: no file is read. The
// kind follows the extension (video: wmv mp4 mpeg avi mov rmvb mkv 3gp;
// audio: mp3 wav wma); a video whose name holds "uhd" is 3840 x 2160, other
// videos 1280 x 720. A capture of type 3 reports the media-file events:
// 0 (opened, with the duration), 2 (playing), 5 (progress) every 500 ms, the
// last one equal to the duration, then 4 (stopped); 3 and 4 on pause and
// stop. Seeks and volumes are logged. While a video plays, its preview
// "MediaFileLocalPreviewID" names the file and the position.
//
// The "mediaShare" object of the scenario file: "durationMs" (default 6000).
class StandInMediaShare
{
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr const char* kPreviewId = "MediaFileLocalPreviewID";
    static constexpr int kProgressMs = 500;

    StandInMediaShare(CallbackWorker& worker, Log log);

    bool load(const QString& path, QString& error);
    void start(KorvSDK::IKorvSDKCallbacks* callbacks);

    static KorvSDK::ZkMediaFileType fileType(const std::string& path);

    void startCapture(const char* path);
    void pause();
    void resume();
    void stop();
    void seek(int64_t positionMs);
    void setVolume(float volume);

    // The preview of the video being shared; false when none is.
    bool feed(StandInPicture::Feed& feed) const;

private:
    void _report(int type, int position, bool applyVolume);
    // The SDK's start and stop notices of a shared media file.
    void _announce(bool started);
    void _tick(int generation);

    CallbackWorker& m_worker;
    Log m_log;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    int m_durationMs = 6000;

    mutable std::mutex m_mutex;
    int m_generation = 0;
    bool m_active = false;
    bool m_paused = false;
    std::string m_path;
    KorvSDK::ZkMediaFileType m_type;
    int m_position = 0;
};
