/*
 * Passes media sharing requests on to m_media, which is loaded and started once with the callbacks
 * it reports to.
 */
#include "StandInSdk.h"

#include <QString>

void StandInSdk::_loadMediaShare(const QString& path, KorvSDK::IKorvSDKCallbacks* callbacks)
{
    QString error;
    // A failed load is only logged; start still runs, with the defaults.
    if (!m_media.load(path, error))
        _logLine("rtcsdk: media sharing unusable, defaults kept: " + error.toStdString());
    // Starts after loading so that it uses the loaded values.
    m_media.start(callbacks);
}

KorvSDK::ZkMediaFileType StandInSdk::getMediaFileType(const wchar_t* path)
{
    // A null path is looked up as empty text.
    const std::string text = path ? QString::fromWCharArray(path).toStdString() : std::string();
    const KorvSDK::ZkMediaFileType type = StandInMediaShare::fileType(text);
    _logLine("rtcsdk: media file type " + std::to_string(type.kind) + " " + std::to_string(type.width) + "x" +
             std::to_string(type.height) + " " + text);
    return type;
}

void StandInSdk::seekContentCapture(int64_t position)
{
    m_media.seek(position);
}

void StandInSdk::adjustContentVolume(float volume)
{
    m_media.setVolume(volume);
}
