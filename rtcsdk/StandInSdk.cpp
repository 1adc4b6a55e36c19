#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkSdkStartupSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <dlfcn.h>
#include <thread>

namespace {
// Start-up settings the SDK cannot work without.
constexpr int kInitInvalidSettings = 1;

std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

void pause(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The folder this library was loaded from; its default scenario lies there.
QString libraryDirectory()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&pause), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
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
    _logSettings();
    _loadScenario();
    m_callbackWorker.start();
    return 0;
}

void StandInSdk::_loadScenario()
{
    const QString path = StandInScenario::chooseFile(libraryDirectory());
    QString error;
    if (m_scenario.load(path, error))
        _logLine("rtcsdk: scenario=" + path.toStdString());
    else
        _logLine("rtcsdk: scenario " + path.toStdString() +
                 " unusable, every sign-in fails: " + error.toStdString());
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

void StandInSdk::login(const char* account, const char* password, const char*, bool)
{
    _signIn(account, password);
}

void StandInSdk::autoLogin(const char* account, const char* password, bool)
{
    _signIn(account, password);
}

void StandInSdk::_signIn(const char* account, const char* password)
{
    const std::string name = textOf(account);
    const std::string secret = textOf(password);
    // Never the password: the log is a file anyone on the machine may read.
    _logLine("rtcsdk: login account=" + name);
    m_callbackWorker.post([this, name, secret] { _answerSignIn(name, secret); });
}

void StandInSdk::_answerSignIn(const std::string& account, const std::string& password)
{
    pause(m_scenario.loginDelayMs);
    const StandInScenario::Account* known = m_scenario.findAccount(account);
    int error = 0;
    if (!known)
        error = m_scenario.unknownAccountError;
    else if (known->refuseWith != 0)
        error = known->refuseWith;
    else if (known->password != password)
        error = m_scenario.wrongPasswordError;
    if (error != 0) {
        _logLine("rtcsdk: login refused, error=" + std::to_string(error));
        m_callbacks->onLoginStateChanged(KorvSDK::ZkLoginStateLoggedOut, KorvSDK::ZkError(error),
                                         KorvSDK::ZkAccountInfo());
        return;
    }

    KorvSDK::ZkAccountInfo info;
    info.callUri = KorvSDK::ZkString(known->callUri.c_str());
    info.displayName = KorvSDK::ZkString(known->displayName.c_str());
    info.userId = known->userId;
    info.securityKey = KorvSDK::ZkString(known->securityKey.c_str());
    _logLine("rtcsdk: login accepted, userId=" + std::to_string(known->userId));
    m_callbacks->onLoginStateChanged(KorvSDK::ZkLoginStateLoggedIn, KorvSDK::ZkErrorNone, info);

    pause(m_scenario.serverConfigDelayMs);
    KorvSDK::ZkServerConfig config;
    KorvSDK::ZkString* texts[] = {&config.text1,      &config.text2,  &config.text3,  &config.text4,
                                  &config.text5,      &config.text6,  &config.text7,  &config.chatPageUrl,
                                  &config.chatServer, &config.text10, &config.text11, &config.webServerHost,
                                  &config.text13};
    for (size_t i = 0; i < m_scenario.serverConfig.size(); ++i)
        *texts[i] = KorvSDK::ZkString(m_scenario.serverConfig[i].c_str());
    m_callbacks->onServerConfigChanged(config);

    pause(m_scenario.connectDelayMs);
    m_callbacks->onNetworkStateChanged(true, m_scenario.localAddress.c_str());
}

void StandInSdk::logout()
{
    _logLine("rtcsdk: logout");
    m_callbackWorker.post([this] { _answerLogout(); });
}

void StandInSdk::_answerLogout()
{
    pause(m_scenario.logoutDelayMs);
    m_callbacks->onLoginStateChanged(KorvSDK::ZkLoginStateLoggedOut, KorvSDK::ZkErrorNone,
                                     KorvSDK::ZkAccountInfo());
}
