// Sign-in, account and proxy requests. Every request does nothing without an
// SDK instance; texts go to the SDK as UTF-8.

#include "app/ErrorCodeHelper.h"
#include "app/ZkDataMigrationManager.h"
#include "app/ZkTools.h"
#include "sdk/IKorvSDK.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"

using namespace KorvSDK;

namespace {
// The SDK takes the enhanced-password flag as text in login and newUserRegistration but as a bool
// in autoLogin, so autoLogin passes the result of isEnhancedPassword on directly.
const char* trueFalseText(bool value)
{
    return value ? "true" : "false";
}

// A remembered password travels as 128 bytes; whether it is an enhanced one
// was stored with the older client's account it was migrated from.
constexpr size_t kRememberedPasswordBytes = 128;

// Decides from one of two sources. Only the size of lengthProbe counts, its content is never read:
// at exactly 128 bytes the stored record of the account answers, at 127 or 129 the password text
// itself is judged.
bool isEnhancedPassword(const std::string& account, const std::string& password, const std::string& lengthProbe)
{
    // size() counts UTF-8 bytes, not characters, so 64 two-byte characters also match.
    if (lengthProbe.size() == kRememberedPasswordBytes) {
        const QString name = QString::fromStdString(account);
        // On this path the password is not looked at; the answer depends on the account name being
        // the one the record was stored under.
        return ZkDataMigrationManager::instance()->synchronizedUserInfo(name).enhancedPassword;
    }
    return ZkTools::isEnhancePassword(QString::fromStdString(password));
}

const QSize kAvatarSize(270, 270);
// 5 * 1024 * 1024 bytes, so 5 MiB. It goes to compressImage together with kAvatarSize.
constexpr qint64 kAvatarMaxBytes = 5242880;
} // namespace

void KorvSdkAdaptor::setProxy(ZkProxyType type, const ZkNetProxy& proxy)
{
    if (IKorvSDK* sdk = _sdk()) {
        // The SDK is given a pointer, so it gets a local copy instead of the caller's const
        // object. The copy lives until the end of this block, so the pointer is good for the call
        // alone.
        ZkNetProxy copy = proxy;
        sdk->setProxy(type, &copy);
    }
}

void KorvSdkAdaptor::setMediaProxy(const QString& host, const QString& port)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The three-text form of arg() fills all places in one pass, so a percent sign followed by a
    // digit in the host is not taken for another place marker.
    log(QStringLiteral("%1 key=%2, value=%3")
            .arg(QLatin1String(__func__), QStringLiteral("KEY_FORCE_MEDIA_REMOTE_ADDR"), host + ':' + port));
    // User and password are not filled in for the media server and stay as ZkNetProxy creates
    // them.
    ZkNetProxy proxy;
    proxy.host = ZkString(host.toUtf8().constData());
    // toInt() gives 0 for empty or non-numeric text: "8080" becomes 8080, "80a" becomes 0. The log
    // line above still shows the text as it was entered.
    proxy.port = port.toInt();
    sdk->setProxy(ZkProxyTypeMediaServer, &proxy);
}

void KorvSdkAdaptor::setSocksProxyParam(const QString& host, const QString& port, const QString& user,
                                        const QString& password)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Named locals keep the UTF-8 bytes alive until setProxy has returned. Calling c_str() on a
    // temporary in the assignments below would leave nothing to back the pointer after that
    // statement.
    const std::string userText = user.toStdString();
    const std::string passwordText = password.toStdString();
    ZkNetProxy proxy;
    proxy.host = ZkString(host.toUtf8().constData());
    proxy.port = port.toInt();
    proxy.user = userText.c_str();
    proxy.password = passwordText.c_str();
    sdk->setProxy(ZkProxyTypeSocks5, &proxy);
}

// Fills the same fields as setSocksProxyParam but hands them to the SDK's check instead of
// setProxy. The port is already a number and the texts are already char pointers, so nothing is
// converted here.
void KorvSdkAdaptor::validateSocksProxy(const char* host, int port, const char* user, const char* password)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    ZkNetProxy proxy;
    proxy.host = ZkString(host);
    proxy.port = port;
    proxy.user = user;
    proxy.password = password;
    sdk->validateSocksProxy(&proxy);
}

void KorvSdkAdaptor::netTest()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->netTest();
}

void KorvSdkAdaptor::getRouteList()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getRouteList();
}

void KorvSdkAdaptor::saveRouteCode(const char* routeCode)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->saveRouteCode(routeCode);
}

void KorvSdkAdaptor::deleteRouteCode()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->deleteRouteCode();
}

void KorvSdkAdaptor::updateNetworkAddress(const QString& address, const QString& hardwareAddress)
{
    // The temporary strings last until the whole call expression ends, so their pointers are valid
    // during the SDK call and no longer. The other requests that convert texts inside the call
    // rely on the same rule.
    if (IKorvSDK* sdk = _sdk())
        sdk->updateNetworkAddress(address.toStdString().c_str(), hardwareAddress.toStdString().c_str());
}

void KorvSdkAdaptor::login(const std::string& account, const std::string& password, bool flag)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The password serves as its own length probe: one of 128 bytes takes its flag from the
    // migrated account record, any other length is judged by ZkTools.
    sdk->login(account.c_str(), password.c_str(), trueFalseText(isEnhancedPassword(account, password, password)), flag);
    // The sign-in state is recorded once the request has been handed over, without looking at any
    // result, so it tells which kind of sign-in was last asked for, not that it succeeded. Without
    // an SDK instance the earlier state stays.
    m_anonymousLogin = false;
    m_loginType = LoginTypeAccount;
}

// Clears the anonymous flag like the password overload, but leaves m_loginType at its earlier
// value.
void KorvSdkAdaptor::login(const std::string& account, const ZkTokenLoginParam& param, bool flag)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    ZkTokenLoginParam copy = param;
    sdk->loginWithToken(account.c_str(), &copy, flag);
    m_anonymousLogin = false;
}

void KorvSdkAdaptor::autoLogin(const std::string& account, const std::string& password)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->autoLogin(account.c_str(), password.c_str(), isEnhancedPassword(account, password, account));
    m_anonymousLogin = false;
}

void KorvSdkAdaptor::loginKestroByVerifyCode(const char* phone, const char* code, const char* name, bool flag)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->loginKestroByVerifyCode(phone, code, name, flag);
    m_anonymousLogin = false;
    // Together with the password overload of login, this is where m_loginType is set in these
    // requests; the other sign-ins do not touch it.
    m_loginType = LoginTypeVerifyCode;
}

void KorvSdkAdaptor::anomousLogin(const std::string& displayName)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->anomousLogin(displayName.c_str());
    // The one request here that sets the flag. It stays set until one of the sign-ins that clear
    // it is called; logout does not reset it.
    m_anonymousLogin = true;
}

void KorvSdkAdaptor::loginExternalAccountOld(const std::string& externalId, const std::string& externalUserId,
                                             const std::string& displayName)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->loginExternalAccountOld(externalId.c_str(), externalUserId.c_str(), displayName.c_str());
    m_anonymousLogin = false;
}

void KorvSdkAdaptor::loginWithExtId(const std::string& text1, const std::string& text2,
                                    const std::string& text3, bool flag)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->loginWithExtId(text1.c_str(), text2.c_str(), text3.c_str(), flag);
    m_anonymousLogin = false;
}

void KorvSdkAdaptor::loginZkAccount(const QString& text1, const QString& text2, const QString& text3,
                                    const QString& text4)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->loginZkAccount(text1.toStdString().c_str(), text2.toStdString().c_str(), text3.toStdString().c_str(),
                        text4.toStdString().c_str());
    m_anonymousLogin = false;
}

void KorvSdkAdaptor::loginExtToken(const QString& text1, const QString& text2)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->loginExtToken(text1.toStdString().c_str(), text2.toStdString().c_str());
    m_anonymousLogin = false;
}

// Goes to a different SDK call than the two-text overload and leaves m_anonymousLogin as it was.
void KorvSdkAdaptor::loginExtToken(const QString& token)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->loginExtTokenOnly(token.toStdString().c_str());
}

void KorvSdkAdaptor::loginExtUserId(const QString& text1, const QString& text2, const QString& text3,
                                    const QString& text4)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->loginExtUserId(text1.toStdString().c_str(), text2.toStdString().c_str(), text3.toStdString().c_str(),
                        text4.toStdString().c_str());
    m_anonymousLogin = false;
}

// This request and the sign-ins after it, up to loginVelkiVistor, only forward their texts;
// neither m_anonymousLogin nor m_loginType changes.
void KorvSdkAdaptor::oauthCodeLogin(const QString& text1, const QString& text2, const QString& text3,
                                    const QString& text4)
{
    if (IKorvSDK* sdk = _sdk()) {
        sdk->oauthCodeLogin(text1.toStdString().c_str(), text2.toStdString().c_str(),
                            text3.toStdString().c_str(), text4.toStdString().c_str());
    }
}

void KorvSdkAdaptor::SSOLogin(const char* code, const char* type)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log("SSOLogin");
    sdk->SSOLogin(code, type);
}

void KorvSdkAdaptor::thirdPartyLogin(const char* code, const char* type, const char* personId)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->thirdPartyLogin(code, type, personId);
}

void KorvSdkAdaptor::loginVelkiAccount(const QString& account, const QString& password, const QString& code,
                                       const QString& flag)
{
    if (IKorvSDK* sdk = _sdk()) {
        sdk->loginVelkiAccount(account.toStdString().c_str(), password.toStdString().c_str(),
                               code.toStdString().c_str(), flag.toStdString().c_str());
    }
}

void KorvSdkAdaptor::loginVelkiVistor(const QString& account, const QString& password, const QString& flag)
{
    if (IKorvSDK* sdk = _sdk()) {
        sdk->loginVelkiVistor(account.toStdString().c_str(), password.toStdString().c_str(),
                              flag.toStdString().c_str());
    }
}

// Without an SDK instance the steps after the SDK call are skipped too, so the cycle check keeps
// running and the kept enterprise data stays.
void KorvSdkAdaptor::logout()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->logout();
    ErrorCodeHelper::instance()->stopCycleCheck();
    // Puts back a default enterprise result so that data of the account just left is not read
    // later. The other kept values, such as the avatar path, are not touched.
    m_kept->write([](KorvSdkKeptState::Values& kept) { kept.enterpriseInfo = ZkEnterpriseInfoResult(); });
}

void KorvSdkAdaptor::sendVerifyCode(const char* account, const ZkVerificationCodeType& type, const char* name,
                                    ZkVerificationCodeDevice device)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The type arrives by const reference and needs a copy to point at, while device is a by-value
    // parameter whose own address will do. Note that the SDK expects the name before the type,
    // unlike this method.
    ZkVerificationCodeType typeCopy = type;
    sdk->sendVerifyCode(account, name, &typeCopy, &device);
}

void KorvSdkAdaptor::checkVerifyCode(const char* text1, const char* text2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->checkVerifyCode(text1, text2);
}

void KorvSdkAdaptor::forgetCodeChangeCode(const char* account, const char* newPassword, const char* code,
                                          ZkVerificationCodeDevice device)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->forgetCodeChangeCode(account, newPassword, code, &device);
}

void KorvSdkAdaptor::changePassword(const char* text1, const char* text2, const char* text3,
                                    const char* text4)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->changePassword(text1, text2, text3, text4);
}

void KorvSdkAdaptor::newUserRegistration(const char* email, const char* phone, const char* name,
                                         const char* password, const char* code)
{
    if (IKorvSDK* sdk = _sdk()) {
        // A null password is judged as empty text, but the SDK still receives the original
        // pointer, null included.
        const bool enhanced = ZkTools::isEnhancePassword(QString::fromUtf8(password ? password : ""));
        sdk->newUserRegistration(email, phone, name, password, code, trueFalseText(enhanced));
    }
}

void KorvSdkAdaptor::visitorAccountApply(const char* text1, const char* text2, const char* text3,
                                         const char* text4, const char* text5)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->visitorAccountApply(text1, text2, text3, text4, text5);
}

void KorvSdkAdaptor::getVisitorAccountValidTime()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getVisitorAccountValidTime();
}

void KorvSdkAdaptor::updateProfile(ZkUserProfileType type, const char* value)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Values other than an avatar are passed on untouched. For an avatar, value is the path of an
    // image, which is compressed first.
    if (type != ZkUserProfileAvatar) {
        sdk->updateProfile(type, value);
        return;
    }
    // Avatars go up no larger than the service accepts; the smaller copy is
    // deleted once the SDK confirms the update.
    log(QStringLiteral("%1 compress image start").arg(QLatin1String(__func__)));
    // The first part of the pair says whether the compression worked, the second is the path of
    // the smaller copy.
    const QPair<bool, QString> compressed =
        ZkTools::compressImage(QString::fromUtf8(value ? value : ""), kAvatarSize, kAvatarMaxBytes);
    log(QStringLiteral("%1 compress image end").arg(QLatin1String(__func__)));
    const std::string path = compressed.second.toStdString();
    // Stored before the request goes out, so the path is already there when the confirmation
    // arrives and the copy has to be deleted.
    m_kept->write([&path](KorvSdkKeptState::Values& kept) { kept.avatarTempPath = path; });
    // The instance is fetched again instead of trusting the pointer from before the compression;
    // if it is gone by now, no update is sent. When the compression failed, the original value is
    // sent.
    if ((sdk = _sdk()))
        sdk->updateProfile(ZkUserProfileAvatar, compressed.first ? path.c_str() : value);
}

void KorvSdkAdaptor::getSSOInfoWithEmail(const char* email)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getSSOInfoWithEmail(email);
}

void KorvSdkAdaptor::getThirdLoginCompanyInfo()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getThirdLoginCompanyInfo();
}

void KorvSdkAdaptor::getEnterpriseConfig(const char* text)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getEnterpriseConfig(text);
}

void KorvSdkAdaptor::getAuthSync(const QString& text)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getAuthSync(text.toStdString().c_str());
}

void KorvSdkAdaptor::synchronousLoginCacheInfo(const ZkSynchronousAccountInfo& info)
{
    if (IKorvSDK* sdk = _sdk()) {
        // As with the proxies, the SDK gets a pointer to a local copy that ends with this block.
        ZkSynchronousAccountInfo copy = info;
        sdk->synchronousLoginCacheInfo(&copy);
    }
}

int KorvSdkAdaptor::AESCTR_decrypt(unsigned char* input, int length, const unsigned char* key, int keyLength,
                                   unsigned char* output, int& outputLength)
{
    IKorvSDK* sdk = _sdk();
    // Without an SDK instance the result is 0 and neither output nor outputLength is written, so a
    // caller should set outputLength beforehand.
    return sdk ? sdk->AESCTR_decrypt(input, length, key, keyLength, output, outputLength) : 0;
}

void KorvSdkAdaptor::cryptoInit(const QString& text1, const QString& text2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->cryptoInit(text1.toStdString().c_str(), text2.toStdString().c_str());
}

void KorvSdkAdaptor::setEncryptor(long long encryptor)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Logged after the instance check, so this line appears only when the value is really passed
    // to the SDK.
    log(QStringLiteral("%1, encryptor:%2").arg(QLatin1String(__func__)).arg(encryptor));
    sdk->setEncryptor(encryptor);
}
