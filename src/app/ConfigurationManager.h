#pragma once

#include <QString>

// Texts and switches of the login window for the compiled-in edition.
struct LoginWindowConfig
{
    bool showPrivacyPolicy = false;
    bool showCodeLogin = false;
    bool checkBankNetworkStatus = false;
    bool showCustomName = false;
    bool showAreaCode = false;
    bool showForgetPassword = false;
    bool showNoticeCenter = false;
    // The edition runs from launch URLs only: no login window, no tray texts.
    bool schemeOnlyMode = false;

    QString accountPlaceholder;
    QString passwordPlaceholder;
    QString customNamePlaceholder;
    QString phonePlaceholder;
    QString codePlaceholder;
    QString bankName;
    QString productName;
    // Scheme and host of the content-delivery host, without a trailing slash.
    QString contentBaseUrl;
    QString accountLoginTitle;
    QString codeLoginTitle;
};

struct CommonConfig
{
    // Offers the change-password button of the general settings page.
    bool changePasswordEnabled = false;
    QString customerId;
    QString version;
    QString productName;
    QString iconPath;
    QString displayName;
    QString singleInstanceId;
};

// Edition-specific error tips; errorText4 is the login tip for error 3007.
struct ErrorCodeConfig
{
    QString errorText1;
    QString errorText2;
    QString errorText3;
    QString errorText4;
    QString errorText5;
    QString errorText6;
};

// The edition profile compiled into this program. It never changes after
// construction, so the records are handed out read-only.
class ConfigurationManager
{
public:
    static ConfigurationManager* getInstance();

    const LoginWindowConfig* getLoginWindowConfig() const;
    const CommonConfig* getCommonConfig() const;
    const ErrorCodeConfig* getErrorCodeConfig() const;

    QString getLoginType() const;
    // ZK_EDITION=public: a public deployment of the generic edition.
    static bool isPublicEdition();
    static bool isYolmLogin();
    bool isVelkiCustomized() const;
    bool isMivoCustomized() const;

    ConfigurationManager(const ConfigurationManager&) = delete;
    ConfigurationManager& operator=(const ConfigurationManager&) = delete;

private:
    ConfigurationManager();

    LoginWindowConfig m_loginWindowConfig;
    CommonConfig m_commonConfig;
    ErrorCodeConfig m_errorCodeConfig;
    const LoginWindowConfig* const m_pLoginWindowConfig = &m_loginWindowConfig;
    const CommonConfig* const m_pCommonConfig = &m_commonConfig;
    const ErrorCodeConfig* const m_pErrorCodeConfig = &m_errorCodeConfig;
};
