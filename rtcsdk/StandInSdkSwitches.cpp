// Requests the stand-in service only takes note of: switches, previews, the
// proxy and the client's own facts. Each is logged so that a run shows what
// the client asked for.
#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

namespace {
// For log lines only. The "true" and "false" texts the client receives come from the function of
// the same name local to StandInSettings.cpp.
std::string flagText(bool value)
{
    return value ? "1" : "0";
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text here
// before it reaches a log line.
std::string text(const char* value)
{
    return value ? value : "";
}
} // namespace

// A null proxy is accepted and logged with an empty host and port 0.
void StandInSdk::setProxy(KorvSDK::ZkProxyType type, KorvSDK::ZkNetProxy* proxy)
{
    // The user name and password of a proxy stay out of the log.
    _logLine("rtcsdk: setProxy type=" + std::to_string(int(type)) + " host=" +
             (proxy ? text(proxy->host.c_str()) : std::string()) +
             " port=" + std::to_string(proxy ? proxy->port : 0));
}

// The value is logged but not stored. The client still gets its result callback, a default-built
// ZkBaseResult, whichever way the switch is set.
void StandInSdk::setEnableCallRecovery(bool enabled)
{
    _logLine("rtcsdk: setEnableCallRecovery enabled=" + flagText(enabled));
    m_callbackWorker.post(
        [this] { m_callbacks->onSetRecoveryConfAfterReconnectionResult(KorvSDK::ZkBaseResult()); });
}

// Answered like setEnableCallRecovery, with its own callback; the hosting switch below has a
// separate one, so the two must not be swapped.
void StandInSdk::setNoDisturbInCall(bool enabled)
{
    _logLine("rtcsdk: setNoDisturbInCall enabled=" + flagText(enabled));
    m_callbackWorker.post([this] { m_callbacks->onSetNoDisturbInCallResult(KorvSDK::ZkBaseResult()); });
}

void StandInSdk::setNoDisturbInHosting(bool enabled)
{
    _logLine("rtcsdk: setNoDisturbInHosting enabled=" + flagText(enabled));
    m_callbackWorker.post([this] { m_callbacks->onSetNoDisturbInHostingResult(KorvSDK::ZkBaseResult()); });
}

void StandInSdk::clearLocalPreview()
{
    _logLine("rtcsdk: clearLocalPreview");
}

// The id is not checked against any preview, so an unknown one is accepted too.
void StandInSdk::closeOtherLocalPreview(uint64_t renderId)
{
    _logLine("rtcsdk: closeOtherLocalPreview renderId=" + std::to_string(renderId));
}

void StandInSdk::clearOtherLocalPreview(uint64_t renderId)
{
    _logLine("rtcsdk: clearOtherLocalPreview renderId=" + std::to_string(renderId));
}

// Starts nothing here and keeps no state, so start and stop may come in any order or number.
void StandInSdk::startAudioCapture()
{
    _logLine("rtcsdk: startAudioCapture");
}

void StandInSdk::stopAudioCapture()
{
    _logLine("rtcsdk: stopAudioCapture");
}

void StandInSdk::setAudioPeakMeterEnabled(bool enabled)
{
    _logLine("rtcsdk: setAudioPeakMeterEnabled enabled=" + flagText(enabled));
}

void StandInSdk::enablePulseHelper(bool enabled)
{
    _logLine("rtcsdk: enablePulseHelper enabled=" + flagText(enabled));
}

// The handle is only compared with null, never dereferenced or kept.
void StandInSdk::setNotIgnoreCaptureWnd(void* window)
{
    _logLine(std::string("rtcsdk: setNotIgnoreCaptureWnd window=") + (window ? "set" : "null"));
}

void StandInSdk::needSpeakerChanged(bool needed)
{
    _logLine("rtcsdk: needSpeakerChanged needed=" + flagText(needed));
}

void StandInSdk::enableAudioDump()
{
    _logLine("rtcsdk: enableAudioDump");
}

// Mode and level are logged even when the denoiser is being switched off.
void StandInSdk::setVideoDenoiserOptions(bool enabled, KorvSDK::ZkVideoDenoiserOptions options)
{
    _logLine("rtcsdk: setVideoDenoiserOptions enabled=" + flagText(enabled) + " mode=" +
             std::to_string(options.mode) + " level=" + std::to_string(options.level));
}

void StandInSdk::updateEnableUnmuteQuerySettings(bool enabled)
{
    _logLine("rtcsdk: updateEnableUnmuteQuerySettings enabled=" + flagText(enabled));
}

void StandInSdk::reportAppInfo(int64_t value)
{
    _logLine("rtcsdk: reportAppInfo value=" + std::to_string(value));
}

// The second argument is left unnamed because nothing here uses it.
void StandInSdk::updateNetworkAddress(const char* address, const char*)
{
    _logLine("rtcsdk: updateNetworkAddress address=" + text(address));
}

void StandInSdk::updateLocale(const char* locale)
{
    _logLine("rtcsdk: updateLocale locale=" + text(locale));
}
