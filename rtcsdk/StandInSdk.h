#pragma once

#include "CallbackWorker.h"
#include "SdkLogFile.h"
#include "StandInScenario.h"
#include "sdk/NeutralKorvSDK.h"

#include <string>

// The stand-in for the closed conferencing SDK. It keeps what the client hands
// it at start-up, writes the SDK log and answers from its own callback thread,
// as a service would, from the accounts and delays of its scenario file. Requests
// it does not serve are accepted and answered with neutral values.
class StandInSdk : public KorvSDK::NeutralKorvSDK
{
public:
    static constexpr const char* kLogFileName = "rtcsdk.log";

    int init(KorvSDK::IKorvSDKCallbacks* callbacks, KorvSDK::ZkSdkStartupSettings* settings) override;
    void shutdown() override;
    void updateRestServer(const char* address) override;
    void setUserAgent(const char* userAgent) override;
    void log(const char* line) override;
    void login(const char* account, const char* password, const char* enhancedPassword, bool flag) override;
    void autoLogin(const char* account, const char* password, bool enhancedPassword) override;
    void logout() override;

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
    void _loadScenario();
    void _signIn(const char* account, const char* password);
    // Run on the callback thread.
    void _answerSignIn(const std::string& account, const std::string& password);
    void _answerLogout();

    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    Settings m_settings;
    std::string m_userAgent;
    SdkLogFile m_log;
    StandInScenario m_scenario;
    CallbackWorker m_callbackWorker;
};
