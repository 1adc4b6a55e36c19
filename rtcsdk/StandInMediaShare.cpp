/*
 * Simulates the playback of a shared media file with a position that a timer moves on, without
 * opening the file. Requests change the state under m_mutex and post their events to the worker,
 * where _report and _announce call the client. Each run of ticks carries the generation it was
 * started with; starting, pausing, resuming and stopping raise the number, so ticks left from
 * before do nothing. The callbacks have to be set with start, or events are dropped.
 */
#include "StandInMediaShare.h"

#include "StandInScenarioFile.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QFileInfo>
#include <QJsonObject>

#include <cstdio>

using namespace KorvSDK;

namespace {
constexpr int kEventOpened = 0;
constexpr int kEventPlaying = 2;
constexpr int kEventPaused = 3;
constexpr int kEventStopped = 4;
constexpr int kEventProgress = 5;
} // namespace

StandInMediaShare::StandInMediaShare(CallbackWorker& worker, Log log)
    : m_worker(worker), m_log(std::move(log))
{
}

bool StandInMediaShare::load(const QString& path, QString& error)
{
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "mediaShare", object, error);
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    // A missing or non-numeric value keeps the current duration. The lower bound is one progress
    // step, so 200 becomes 500.
    m_durationMs = qBound(kProgressMs, object.value(QLatin1String("durationMs")).toInt(m_durationMs), 3600000);
    return true;
}

void StandInMediaShare::start(IKorvSDKCallbacks* callbacks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks = callbacks;
}

// Judges by the name alone. Kind 3 is video and 1 is audio; another extension leaves the type as
// constructed. "Demo_UHD.MP4" gives kind 3 at 3840 x 2160, since both tests ignore case.
ZkMediaFileType StandInMediaShare::fileType(const std::string& path)
{
    ZkMediaFileType type;
    const QFileInfo info(QString::fromStdString(path));
    const QString suffix = info.suffix().toLower();
    static const QStringList videos{"wmv", "mp4", "mpeg", "avi", "mov", "rmvb", "mkv", "3gp"};
    static const QStringList audios{"mp3", "wav", "wma"};
    if (videos.contains(suffix)) {
        type.kind = 3;
        const bool uhd = info.completeBaseName().contains(QLatin1String("uhd"), Qt::CaseInsensitive);
        type.width = uhd ? 3840 : 1280;
        type.height = uhd ? 2160 : 720;
    } else if (audios.contains(suffix)) {
        type.kind = 1;
    }
    return type;
}

void StandInMediaShare::startCapture(const char* path)
{
    int generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_path = path ? path : "";
        m_type = fileType(m_path);
        m_active = true;
        m_paused = false;
        m_position = 0;
        // Ends the ticks of a capture still running, so that two chains never advance the position
        // together.
        generation = ++m_generation;
    }
    m_log("rtcsdk: media file capture " + m_path);
    // The order of these posts is the order the client sees: opened, start notice, playing.
    // Progress follows one step later.
    m_worker.post([this] { _report(kEventOpened, 0, false); });
    m_worker.post([this] { _announce(true); });
    m_worker.post([this] { _report(kEventPlaying, 0, true); });
    m_worker.postAfter(kProgressMs, [this, generation] { _tick(generation); });
}

void StandInMediaShare::pause()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_active || m_paused)
            return;
        m_paused = true;
        // The tick already waiting finds another generation and returns, which freezes the
        // position.
        ++m_generation;
    }
    m_log("rtcsdk: media file paused");
    // The -1 asks _report for the position held when the task runs.
    m_worker.post([this] { _report(kEventPaused, -1, false); });
}

void StandInMediaShare::resume()
{
    int generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_active || !m_paused)
            return;
        m_paused = false;
        generation = ++m_generation;
    }
    m_log("rtcsdk: media file resumed");
    m_worker.post([this] { _report(kEventPlaying, -1, false); });
    // A new chain begins with a full step, however much of the last one had passed before the
    // pause.
    m_worker.postAfter(kProgressMs, [this, generation] { _tick(generation); });
}

void StandInMediaShare::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Also true after the file has played to its end, so stopping then sends no second stopped
        // event.
        if (!m_active)
            return;
        m_active = false;
        ++m_generation;
    }
    m_log("rtcsdk: media file stopped");
    m_worker.post([this] { _report(kEventStopped, -1, false); });
    m_worker.post([this] { _announce(false); });
}

void StandInMediaShare::seek(int64_t positionMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Sends no event; the next tick counts on from here. After a seek to 2200 the next
        // progress is 2700, if the duration allows it.
        m_position = int(qBound<int64_t>(0, positionMs, m_durationMs));
    }
    m_log("rtcsdk: media file seek " + std::to_string(positionMs));
}

void StandInMediaShare::setVolume(float volume)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(volume));
    m_log(std::string("rtcsdk: media file volume ") + text);
}

// Advances one step, reports it and posts itself again until the duration is reached. With a
// duration of 1200 it reports 500, 1000 and 1200, then stopped.
void StandInMediaShare::_tick(int generation)
{
    int position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation || !m_active)
            return;
        m_position = std::min(m_position + kProgressMs, m_durationMs);
        position = m_position;
    }
    _report(kEventProgress, position, false);
    if (position < m_durationMs) {
        m_worker.postAfter(kProgressMs, [this, generation] { _tick(generation); });
        return;
    }
    {
        // The lock was released for the report, so a pause, stop or new capture may have come in
        // between; the generation is checked again before the end is declared.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation)
            return;
        m_active = false;
        ++m_generation;
    }
    m_log("rtcsdk: media file ended");
    _report(kEventStopped, position, false);
    _announce(false);
}

void StandInMediaShare::_announce(bool started)
{
    bool hasAudio = false;
    bool hasVideo = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_callbacks)
            return;
        // Audio files and films both carry sound; only films carry pictures.
        hasAudio = m_type.kind != 0;
        hasVideo = m_type.kind == 3;
    }
    // Called with the lock released, because a client that calls pause or stop from its callback
    // would otherwise deadlock on the mutex.
    if (started)
        m_callbacks->onMediaFileStart(hasAudio, hasVideo);
    else
        m_callbacks->onMediaFileStop(hasAudio, hasVideo);
}

void StandInMediaShare::_report(int type, int position, bool applyVolume)
{
    ZkMediaFileEventArg arg;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_callbacks)
            return;
        // values[1] is the position, with a negative argument meaning the current one; values[2]
        // is the duration.
        arg.values[1] = position < 0 ? m_position : position;
        arg.values[2] = m_durationMs;
    }
    arg.flag2 = applyVolume;
    m_callbacks->onShareMediaFileStatusChanged(ZkMediaFileEventType(type), arg);
}

bool StandInMediaShare::feed(StandInPicture::Feed& feed) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A paused file is still active, so its picture stays, with the clock standing still.
    if (!m_active || m_type.kind != 3)
        return false;
    const int seconds = m_position / 1000;
    // Minutes and seconds: 65000 ms gives "01:05".
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    feed.look.red = 0x1B;
    feed.look.green = 0x5E;
    feed.look.blue = 0x20;
    feed.look.label = QFileInfo(QString::fromStdString(m_path)).fileName().toStdString() + " " + clock;
    feed.width = m_type.width;
    feed.height = m_type.height;
    return true;
}
