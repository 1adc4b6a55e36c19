#include "StandInSdk.h"

#include "sdk/ZkSdkStartupSettings.h"

#include <QDir>
#include <QString>

namespace {
// Start-up settings the SDK cannot work without.
constexpr int kInitInvalidSettings = 1;

std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}
} // namespace

int StandInSdk::init(KorvSDK::IKorvSDKCallbacks* callbacks, KorvSDK::ZkSdkStartupSettings* settings)
{
    if (!callbacks || !settings)
        return kInitInvalidSettings;
    m_callbacks = callbacks;
    _copySettings(*settings);

    const QString logDirectory = QString::fromLocal8Bit(m_settings.logDirectory.c_str());
    if (!logDirectory.isEmpty())
        m_log.open(QDir(logDirectory).filePath(QString::fromLatin1(kLogFileName)));
    m_callbackWorker.start();
    _logSettings();
    return 0;
}

void StandInSdk::_copySettings(const KorvSDK::ZkSdkStartupSettings& settings)
{
    m_settings.serverAddress = textOf(settings.serverAddress);
    m_settings.serviceHost = textOf(settings.serviceHost);
    m_settings.logDirectory = textOf(settings.logDirectory);
    m_settings.appDataDirectory = textOf(settings.appDataDirectory);
    m_settings.operatingSystem = textOf(settings.operatingSystem);
    m_settings.osName = textOf(settings.osName);
    m_settings.kernelVersion = textOf(settings.kernelVersion);
    m_settings.clientType = textOf(settings.clientType);
    m_settings.appVersion = textOf(settings.appVersion);
    m_settings.loginType = textOf(settings.loginType);
    m_settings.customerId = textOf(settings.customerId);
    m_settings.proxyHost = settings.httpProxy.host.c_str();
    m_settings.proxyPort = settings.httpProxy.port;
    m_settings.capability = settings.capability;
    m_settings.captureMethod = settings.captureMethod;
    m_settings.renderMethod = settings.renderMethod;
}

void StandInSdk::_logSettings()
{
    const Settings& s = m_settings;
    _logLine("rtcsdk: init");
    _logLine("rtcsdk: server=" + s.serverAddress);
    _logLine("rtcsdk: serviceHost=" + s.serviceHost);
    _logLine("rtcsdk: os=" + s.operatingSystem);
    _logLine("rtcsdk: osName=" + s.osName);
    _logLine("rtcsdk: kernel=" + s.kernelVersion);
    _logLine("rtcsdk: client=" + s.clientType);
    _logLine("rtcsdk: version=" + s.appVersion);
    _logLine("rtcsdk: capability=" + std::to_string(s.capability));
    _logLine("rtcsdk: captureMethod=" + std::to_string(s.captureMethod));
    _logLine("rtcsdk: renderMethod=" + std::to_string(s.renderMethod));
    _logLine("rtcsdk: logDirectory=" + s.logDirectory);
    _logLine("rtcsdk: appDataDirectory=" + s.appDataDirectory);
    _logLine("rtcsdk: proxy=" +
             (s.proxyHost.empty() ? std::string("none") : s.proxyHost + ":" + std::to_string(s.proxyPort)));
    _logLine("rtcsdk: loginType=" + s.loginType);
    _logLine("rtcsdk: customerId=" + s.customerId);
}

void StandInSdk::shutdown()
{
    if (!m_callbackWorker.isRunning())
        return;
    // Callbacks already queued still run and may still log.
    m_callbackWorker.stop();
    _logLine("rtcsdk: shutdown");
    m_log.close();
}

void StandInSdk::updateRestServer(const char* address)
{
    m_settings.serverAddress = textOf(address);
    _logLine("rtcsdk: updateRestServer=" + m_settings.serverAddress);
}

void StandInSdk::setUserAgent(const char* userAgent)
{
    m_userAgent = textOf(userAgent);
    _logLine("rtcsdk: userAgent=" + m_userAgent);
}

void StandInSdk::log(const char* line)
{
    if (line)
        m_log.write(line);
}

void StandInSdk::_logLine(const std::string& line)
{
    m_log.write(line.c_str());
}
