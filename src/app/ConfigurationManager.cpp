#include "app/ConfigurationManager.h"

#include "app/ZkBuildInfo.h"

#include <QVariant>

namespace {

const char kLoginType[] = "default";
const char kYolmLoginType[] = "yolm";
const char kVelkiCustomerId[] = "velki";
const char kMivoCustomerId[] = "mivo";
// The generic edition of the same build, for development and tests: the bank
// edition shows no sign-in form, since the bank's own app starts it by URL.
const char kEditionVariable[] = "ZK_EDITION";
const char kStandardEdition[] = "standard";
// A public deployment of the generic edition: code sign-in, password reset,
// registration and the notice centre.
const char kPublicEdition[] = "public";
// The Velki customer edition: its own sign-in page with a one-time code.
const char kVelkiEdition[] = "velki";
// Development and tests: "1" turns the notice centre on in any edition.
const char kNoticeCentreVariable[] = "ZK_NOTICE_CENTRE";

QString _customerId()
{
    const QByteArray edition = qgetenv(kEditionVariable);
    if (edition == kStandardEdition || edition == kPublicEdition || edition == kYolmLoginType)
        return QString();
    if (edition == kVelkiEdition)
        return QString::fromLatin1(kVelkiCustomerId);
    return QString::fromLatin1(kMivoCustomerId);
}

// Profile switches are written as "0" and "1", the way edition profiles store them.
bool _flag(const char* text)
{
    return QVariant(QString::fromLatin1(text)).toBool();
}

} // namespace

ConfigurationManager* ConfigurationManager::getInstance()
{
    static ConfigurationManager instance;
    return &instance;
}

ConfigurationManager::ConfigurationManager()
{
    m_loginWindowConfig.showPrivacyPolicy = _flag("0");
    m_loginWindowConfig.showCodeLogin = _flag("0");
    m_loginWindowConfig.checkBankNetworkStatus = _flag("0");
    m_loginWindowConfig.showCustomName = _flag("0");
    m_loginWindowConfig.showAreaCode = _flag("1");
    m_loginWindowConfig.showForgetPassword = _flag("0");
    m_loginWindowConfig.showNoticeCenter = _flag("0");
    m_loginWindowConfig.schemeOnlyMode = _flag("0");
    // The sign-on edition tells office network from internet at start-up.
    // Its visitors sign in from the code tab.
    if (isYolmLogin()) {
        m_loginWindowConfig.checkBankNetworkStatus = true;
        m_loginWindowConfig.showCodeLogin = true;
        // Its sign-ins wait for the agreement and its code sign-in for a name,
        // so their fields must show.
        m_loginWindowConfig.showPrivacyPolicy = true;
        m_loginWindowConfig.showCustomName = true;
    }
    if (isPublicEdition()) {
        m_loginWindowConfig.showCodeLogin = true;
        m_loginWindowConfig.showForgetPassword = true;
        m_loginWindowConfig.showNoticeCenter = true;
    }
    if (qgetenv(kNoticeCentreVariable) == "1")
        m_loginWindowConfig.showNoticeCenter = true;

    m_loginWindowConfig.accountPlaceholder = QStringLiteral("账号/邮箱");
    m_loginWindowConfig.passwordPlaceholder = QStringLiteral("密码");
    m_loginWindowConfig.customNamePlaceholder = QStringLiteral("undefine");
    m_loginWindowConfig.phonePlaceholder = QStringLiteral("请输入您的手机号");
    m_loginWindowConfig.codePlaceholder = QStringLiteral("请输入验证码");
    m_loginWindowConfig.bankName = QStringLiteral("鹿鸣合作银行");
    m_loginWindowConfig.productName = QStringLiteral("Mivolane");
    m_loginWindowConfig.contentBaseUrl = QStringLiteral("https://static.mivolane.com");
    m_loginWindowConfig.accountLoginTitle = QStringLiteral("账号密码登录");
    m_loginWindowConfig.codeLoginTitle = QStringLiteral("手机验证码登录");

    m_commonConfig.changePasswordEnabled = _flag("0");
    m_commonConfig.customerId = _customerId();
    m_commonConfig.iconPath = QStringLiteral(ZK_INSTALL_ROOT "/entries/icons/hicolor/"
                                             "scalable/apps/com.mivolane.linuxclient.svg");
    m_commonConfig.displayName = QStringLiteral("视频会议插件");
    m_commonConfig.singleInstanceId = QStringLiteral("Mivolane");
    m_commonConfig.version = QStringLiteral(ZK_APP_VERSION);
    m_commonConfig.productName = QStringLiteral("Mivolane");
    // The about texts' rights holder: the bank in its own edition, the
    // product in the generic and other customers' editions.
    if (!isMivoCustomized())
        m_loginWindowConfig.bankName = m_loginWindowConfig.productName;
}

const LoginWindowConfig* ConfigurationManager::getLoginWindowConfig() const
{
    return m_pLoginWindowConfig;
}

const CommonConfig* ConfigurationManager::getCommonConfig() const
{
    return m_pCommonConfig;
}

const ErrorCodeConfig* ConfigurationManager::getErrorCodeConfig() const
{
    return m_pErrorCodeConfig;
}

QString ConfigurationManager::getLoginType() const
{
    return QString::fromLatin1(isYolmLogin() ? kYolmLoginType : kLoginType);
}

bool ConfigurationManager::isPublicEdition()
{
    return qgetenv(kEditionVariable) == kPublicEdition;
}

bool ConfigurationManager::isYolmLogin()
{
    // The sign-on edition of the same build can be chosen for development and tests.
    return QLatin1String(kLoginType) == QLatin1String(kYolmLoginType) || qgetenv(kEditionVariable) == kYolmLoginType;
}

bool ConfigurationManager::isVelkiCustomized() const
{
    return m_commonConfig.customerId == QLatin1String(kVelkiCustomerId);
}

bool ConfigurationManager::isMivoCustomized() const
{
    return m_commonConfig.customerId == QLatin1String(kMivoCustomerId);
}
