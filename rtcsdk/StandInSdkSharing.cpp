/*
 * Connects the client's content-sharing calls to m_sharing, which holds the scenario's sharing
 * answers and the capture. Pause and resume go to m_media as well. Callbacks to the client are
 * posted through m_callbackWorker, while the window list is returned directly. The scenario's
 * values count only once _loadSharing has run.
 */
#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"

void StandInSdk::_loadSharing(const QString& path)
{
    QString error;
    if (!m_sharing.load(path, error))
        _logLine("rtcsdk: sharing unusable, defaults kept: " + error.toStdString());
}

// True means the share was refused and state 5 posted, so nothing is left to start. False lets the
// share go on, with state 3 following if a delay is set: 5000 posts it after five seconds, 0 not
// at all.
bool StandInSdk::_answerShareStart()
{
    if (m_sharing.refusesShares()) {
        m_callbackWorker.post([this] {
            _logLine("rtcsdk: content sharing refused, too many shares");
            m_callbacks->onContentStateChanged(KorvSDK::ZkContentState(5));
        });
        return true;
    }
    if (m_sharing.poorNetworkAfterMs() > 0) {
        m_callbackWorker.postAfter(m_sharing.poorNetworkAfterMs(), [this] {
            _logLine("rtcsdk: content sharing on a poor network");
            m_callbacks->onContentStateChanged(KorvSDK::ZkContentState(3));
        });
    }
    return false;
}

KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo>* StandInSdk::getTopLevelAppList()
{
    return m_sharing.topLevelWindows();
}

void StandInSdk::pauseContentCapture()
{
    m_sharing.pauseCapture();
    m_media.pause();
}

void StandInSdk::resumeContentCapture()
{
    m_sharing.resumeCapture();
    m_media.resume();
}

void StandInSdk::updateContentCaptureRegion(const char*, int top, int bottom, int left, int right)
{
    m_sharing.updateRegion(top, bottom, left, right);
}

void StandInSdk::putContentData(void* pixels, uint64_t size, int width, int height, int format)
{
    m_sharing.putContentData(pixels, size, width, height, format);
}

void StandInSdk::getSensitiveWords()
{
    const std::vector<std::string> words = m_sharing.sensitiveWords();
    // The lambda owns its copy of the words, so it does not read m_sharing when it runs.
    m_callbackWorker.post([this, words] {
        KorvSDK::ZkSensitiveWordsInfo info;
        info.words = KorvSDK::ZkArray<KorvSDK::ZkString>(int(words.size()));
        for (size_t i = 0; i < words.size(); ++i)
            info.words.data[i] = KorvSDK::ZkString(words[i].c_str());
        _logLine("rtcsdk: sensitive words sent, count=" + std::to_string(words.size()));
        m_callbacks->onGetSensitiveWordsResult(info);
    });
}
