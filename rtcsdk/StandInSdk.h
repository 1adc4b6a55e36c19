#pragma once

#include "CallbackWorker.h"
#include "SdkLogFile.h"
#include "sdk/NeutralKorvSDK.h"

#include <string>

// The stand-in for the closed conferencing SDK. It keeps what the client hands
// it at start-up, writes the SDK log and runs its own callback thread; requests
// it does not serve yet are accepted and answered with neutral values.
class StandInSdk : public KorvSDK::NeutralKorvSDK
{
public:
    static constexpr const char* kLogFileName = "rtcsdk.log";

    int init(KorvSDK::IKorvSDKCallbacks* callbacks, KorvSDK::ZkSdkStartupSettings* settings) override;
    void shutdown() override;
    void updateRestServer(const char* address) override;
    void setUserAgent(const char* userAgent) override;
    void log(const char* line) override;

private:
    // The parts of the start-up settings the stand-in uses, copied at init.
    // The credentials are not among them: nothing here checks them.
    struct Settings
    {
        std::string serverAddress;
        std::string serviceHost;
        std::string logDirectory;
        std::string appDataDirectory;
        std::string operatingSystem;
        std::string osName;
        std::string kernelVersion;
        std::string clientType;
        std::string appVersion;
        std::string loginType;
        std::string customerId;
        std::string proxyHost;
        int proxyPort = 0;
        long long capability = 0;
        int captureMethod = 0;
        int renderMethod = 0;
    };

    void _copySettings(const KorvSDK::ZkSdkStartupSettings& settings);
    void _logSettings();
    void _logLine(const std::string& line);

    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    Settings m_settings;
    std::string m_userAgent;
    SdkLogFile m_log;
    CallbackWorker m_callbackWorker;
};
