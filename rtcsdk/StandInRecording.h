#pragma once

#include "CallbackWorker.h"

#include <QString>
#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// Local recording as the stand-in service simulates it: a start is confirmed
// by a status report with a new business id, a stop by a status report and a
// result naming the file it wrote in the store folder (a short playable
// QuickTime movie, ".mov"; never over one that is there), or a failure when it could not write one, or the
// scenario's failure code.
// Behaviour comes from the "localRecording" object of the scenario file:
// "delayMs" before each answer and "failureCode" (non-zero: every recording
// ends in that error, without a file).
//
// Requests may come from any thread; the recording state lives on the worker,
// and start and stop answer after the same delay, so they stay in order.
class StandInRecording
{
public:
    using Log = std::function<void(const std::string&)>;

    StandInRecording(CallbackWorker& worker, Log log);

    // False, with `error` set and the defaults kept, when the file cannot be
    // read or its "localRecording" object is malformed; no object keeps the defaults.
    bool load(const QString& path, QString& error);
    // `defaultFolder` (UTF-8) holds recordings until the client names a folder.
    void start(KorvSDK::IKorvSDKCallbacks* callbacks, const std::string& defaultFolder);

    // `gbkFolder` is the folder as the client hands it over, GBK-encoded.
    void setStoreFolder(const char* gbkFolder);
    // `filePath` (UTF-8): only its file name is used; the file lies in the store folder.
    void startRecord(const std::string& filePath);
    // An empty business id stops the current recording.
    void stopRecord(const std::string& businessId);

private:
    void _begin(const std::string& fileName);
    void _end(const std::string& businessId);
    // Writes the recording's file; its path, or empty when it could not.
    QString _write() const;

    CallbackWorker& m_worker;
    Log m_log;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    int m_delayMs = 200;
    int m_failureCode = 0;

    // On the worker only.
    QString m_folder;
    bool m_recording = false;
    std::string m_businessId;
    QString m_fileName;
    int m_count = 0;
};
