#include "StandInRecording.h"

#include "StandInMovie.h"
#include "StandInScenarioFile.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextCodec>

namespace {
// What the stand-in reports when it cannot write the recording's file.
constexpr int kFileNotWritten = 1;

// A few seconds of a small picture: enough for a player to open and play.
constexpr int kMovieWidth = 160;
constexpr int kMovieHeight = 96;
constexpr int kMovieFrames = 30;
constexpr int kMovieFramesPerSecond = 10;

// `name` in `folder`, or "name (n).ext" when a file of that name is there:
// a recording never replaces one of the user's files.
QString freePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString path = dir.filePath(name);
    for (int n = 1; QFileInfo::exists(path) && n < 1000; ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
    return QFileInfo::exists(path) ? QString() : path;
}
} // namespace

StandInRecording::StandInRecording(CallbackWorker& worker, Log log) : m_worker(worker), m_log(std::move(log))
{
}

bool StandInRecording::load(const QString& path, QString& error)
{
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "localRecording", object, error);
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    // Capped like the other delays, so that a slip cannot hang the client.
    m_delayMs = qBound(0, object.value(QLatin1String("delayMs")).toInt(m_delayMs), 10000);
    m_failureCode = object.value(QLatin1String("failureCode")).toInt(0);
    return true;
}

void StandInRecording::start(KorvSDK::IKorvSDKCallbacks* callbacks, const std::string& defaultFolder)
{
    m_callbacks = callbacks;
    m_folder = QString::fromStdString(defaultFolder);
}

void StandInRecording::setStoreFolder(const char* gbkFolder)
{
    const QByteArray bytes(gbkFolder ? gbkFolder : "");
    QTextCodec* codec = QTextCodec::codecForName("GBK");
    const QString folder = codec ? codec->toUnicode(bytes) : QString::fromLocal8Bit(bytes);
    m_log("rtcsdk: setRecordingsFilePath " + folder.toStdString());
    m_worker.post([this, folder] { m_folder = folder; });
}

void StandInRecording::startRecord(const std::string& filePath)
{
    m_log("rtcsdk: startLocalRecord file=" + filePath);
    m_worker.postAfter(m_delayMs, [this, filePath] { _begin(filePath); });
}

void StandInRecording::stopRecord(const std::string& businessId)
{
    m_log("rtcsdk: stopLocalRecord bizId=" + businessId);
    m_worker.postAfter(m_delayMs, [this, businessId] { _end(businessId); });
}

void StandInRecording::_begin(const std::string& filePath)
{
    if (!m_recording) {
        m_recording = true;
        m_businessId = "standin-record-" + std::to_string(++m_count);
        // The name the client gives; one without an extension gets the
        // movie's own, so that the desktop knows what to open it with.
        m_fileName = QFileInfo(QString::fromStdString(filePath)).fileName();
        if (m_fileName.isEmpty() || m_fileName.startsWith(QLatin1Char('.')))
            m_fileName = QString::fromStdString(m_businessId);
        if (QFileInfo(m_fileName).suffix().isEmpty())
            m_fileName += QStringLiteral(".mov");
        m_log("rtcsdk: local recording started, bizId=" + m_businessId);
    }
    // A start while recording confirms the recording that runs.
    m_callbacks->onLocalRecordStatusChanged(true, m_businessId.c_str());
}

void StandInRecording::_end(const std::string& businessId)
{
    if (!m_recording) {
        m_log("rtcsdk: stopLocalRecord ignored, nothing is recorded");
        return;
    }
    if (!businessId.empty() && businessId != m_businessId) {
        m_log("rtcsdk: stopLocalRecord ignored, unknown bizId=" + businessId);
        return;
    }
    m_recording = false;
    const std::string ended = m_businessId;
    m_log("rtcsdk: local recording stopped, bizId=" + ended);
    m_callbacks->onLocalRecordStatusChanged(false, ended.c_str());
    if (m_failureCode != 0) {
        m_callbacks->onLocalRecordResult(false, KorvSDK::ZkLocalRecordErrorType(m_failureCode), "",
                                         ended.c_str());
        return;
    }
    const QString path = _write();
    if (path.isEmpty()) {
        m_log("rtcsdk: local recording not written in " + m_folder.toStdString());
        m_callbacks->onLocalRecordResult(false, KorvSDK::ZkLocalRecordErrorType(kFileNotWritten), "",
                                         ended.c_str());
        return;
    }
    m_log("rtcsdk: local recording written " + path.toStdString());
    m_callbacks->onLocalRecordResult(true, KorvSDK::ZkLocalRecordErrorType(0), path.toStdString().c_str(),
                                     ended.c_str());
    // The SDK's list of local recordings now holds the new one.
    std::vector<KorvSDK::ZkLocalRecording> recordings(1);
    recordings[0].businessId = KorvSDK::ZkString(ended.c_str());
    recordings[0].filePath = KorvSDK::ZkString(path.toStdString().c_str());
    m_callbacks->onLocalRecordDbChanged(recordings);
}

QString StandInRecording::_write() const
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return QString();
    const QString path = freePath(m_folder, m_fileName);
    if (path.isEmpty())
        return QString();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The user's recording: readable by the user alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(StandInMovie::write(kMovieWidth, kMovieHeight, kMovieFrames, kMovieFramesPerSecond));
    return file.commit() ? path : QString();
}
