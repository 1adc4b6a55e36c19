// Sign-ins without a password of the service's own: anonymous guests,
// external identities, sign-on codes, the Velki edition's employees and
// visitors, and the visitor-account application. Every answer runs on the
// callback thread, as the service's would.

#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QtGlobal>

namespace {
// Null becomes an empty string, because building a std::string from a null pointer is undefined.
// The result owns its characters, so the delayed lambdas can capture it after the client's buffer
// is gone.
std::string guestText(const char* text)
{
    return text ? std::string(text) : std::string();
}

// Anonymous guests are numbered upwards from here. Visitors made by an application start at half
// of it, so the two ranges stay apart while the scenario holds fewer than 150000 accounts.
constexpr long long kFirstGuestUserId = 300000;
// Both the visitor login and the visitor application check codes of this kind, so a code accepted
// for one fits the other too.
constexpr int kSignInCodeKind = 0;
} // namespace

// The account is built inside the delayed task and is not added to the scenario's accounts, so
// every admitted login gets a new user id, even under a name used before.
void StandInSdk::anomousLogin(const char* displayName)
{
    const std::string name = guestText(displayName);
    _logLine("rtcsdk: anonymous login name=" + name);
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, name] {
        // Zero means guests are admitted; any other value is itself the error the client gets.
        if (m_scenario.guests.anonymousRefuseWith != 0) {
            _refuseSignIn(m_scenario.guests.anonymousRefuseWith);
            return;
        }
        StandInScenario::Account guest;
        // The counter is raised before it is added: when it stands at 4, the guest becomes 300005
        // with the account name "guest-300005". A refused login returns earlier and uses up no
        // number.
        guest.userId = kFirstGuestUserId + (++m_guestCount);
        guest.account = "guest-" + std::to_string(guest.userId);
        guest.displayName = name;
        guest.callUri = std::to_string(guest.userId) + "@guest.mivolane.test";
        _acceptSignIn(guest);
    });
}

// The two ids together pick a configured account. The name the client passes is ignored, so the
// user appears under the name that account has in the scenario.
void StandInSdk::loginExternalAccountOld(const char* externalId, const char* externalUserId, const char* name)
{
    const std::string id = guestText(externalId);
    const std::string userId = guestText(externalUserId);
    Q_UNUSED(name);
    // Never the ids: they alone sign in.
    _logLine("rtcsdk: external account login");
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, id, userId] {
        const StandInScenario::Account* known = m_scenario.findAccountByExternalId(id, userId);
        if (!known)
            _refuseSignIn(m_scenario.guests.unknownExternalError);
        else
            _acceptSignIn(*known);
    });
}

// The code alone picks the account; the type has no influence on the result.
void StandInSdk::SSOLogin(const char* code, const char* type)
{
    Q_UNUSED(type);
    _signInWithSignOnCode(guestText(code), "sso");
}

// Runs the same lookup as SSOLogin, so a code configured for one way of signing in works for the
// other as well.
void StandInSdk::thirdPartyLogin(const char* code, const char* type, const char* personId)
{
    Q_UNUSED(type);
    Q_UNUSED(personId);
    _signInWithSignOnCode(guestText(code), "third-party");
}

// Shared end of SSOLogin and thirdPartyLogin. The kind only labels the log line, and the code is
// left out of it because the code alone is enough to sign in.
void StandInSdk::_signInWithSignOnCode(const std::string& code, const char* kind)
{
    _logLine(std::string("rtcsdk: ") + kind + " login");
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, code] {
        // The pointer is looked up and used within one task and is not kept. Keep it that way,
        // since visitorAccountApply can add to the scenario's accounts later.
        const StandInScenario::Account* known = m_scenario.findAccountBySignOnCode(code);
        if (!known)
            _refuseSignIn(m_scenario.guests.unknownSignOnCodeError);
        else
            _acceptSignIn(*known);
    });
}

void StandInSdk::getThirdLoginCompanyInfo()
{
    _logLine("rtcsdk: sign-on platforms");
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this] {
        const auto& platforms = m_scenario.signOn.platforms;
        KorvSDK::ZkThirdPlatformsResult result;
        result.code = KorvSDK::ZkString("10200");
        // The array gets its full size first because the loop writes by index. With no platforms
        // configured the loop does nothing and the client still gets "10200", with an empty array.
        result.platforms = KorvSDK::ZkArray<KorvSDK::ZkThirdPlatformInfo>(int(platforms.size()));
        for (size_t i = 0; i < platforms.size(); ++i) {
            KorvSDK::ZkThirdPlatformInfo& info = result.platforms[int(i)];
            info.text1 = KorvSDK::ZkString(platforms[i].id.c_str());
            info.text2 = KorvSDK::ZkString(platforms[i].name.c_str());
            info.text3 = KorvSDK::ZkString(platforms[i].kind.c_str());
            // A platform's page always opens in the browser.
            info.text4 = KorvSDK::ZkString(_signOnAddress(platforms[i].loginUrl, "", "", true).c_str());
        }
        m_callbacks->onGetThirdPlatformsResult(result);
    });
}

// The text is handed to the lookup exactly as the client typed it. Found or not, the client gets
// one callback, and the code in the result tells the two cases apart.
void StandInSdk::getSSOInfoWithEmail(const char* domainOrEmail)
{
    const std::string wanted = guestText(domainOrEmail);
    _logLine("rtcsdk: sign-on lookup " + wanted);
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, wanted] {
        KorvSDK::ZkEnterpriseDomainNameResult result;
        const StandInScenario::Enterprise* enterprise = m_scenario.findEnterprise(wanted);
        if (!enterprise) {
            // Only the code and the configured error text are set here; ssoInfo keeps its default
            // contents.
            result.code = KorvSDK::ZkString("10404");
            result.error = KorvSDK::ZkString(m_scenario.signOn.unknownDomainError.c_str());
        } else {
            result.code = KorvSDK::ZkString("10200");
            result.ssoInfo.text1 = KorvSDK::ZkString(enterprise->domain.c_str());
            // Login mode 1 asks for the page that is not meant for the browser, any other mode for
            // the browser page. The same mode goes into ssoInfo.value, so the client can open the
            // address the matching way.
            result.ssoInfo.text2 = KorvSDK::ZkString(
                _signOnAddress(enterprise->loginUrl, enterprise->code, enterprise->type, enterprise->loginMode != 1)
                    .c_str());
            result.ssoInfo.text3 = KorvSDK::ZkString(enterprise->mailDomain.c_str());
            result.ssoInfo.value = enterprise->loginMode;
        }
        m_callbacks->onGetEnterpriseDomainNameResult(result);
    });
}

std::string StandInSdk::_signOnAddress(const std::string& configured, const std::string& code,
                                       const std::string& type, bool forBrowser) const
{
    std::string address = configured.empty() ? m_webPages.signOnPage(code, type, forBrowser) : configured;
    const std::string marker = "{webPages}";
    // The search starts again from the front after each replacement, so the origin must not
    // contain the marker itself, or the loop would not end.
    for (size_t at = address.find(marker); at != std::string::npos; at = address.find(marker))
        address.replace(at, marker.size(), m_webPages.origin());
    return address;
}

// The order of the checks decides which error is seen: with both the password and the one-time
// code wrong, the client hears of the password. An account without a Velki code is answered like
// an unknown one. The last parameter is ignored.
void StandInSdk::loginVelkiAccount(const char* account, const char* password, const char* code, const char*)
{
    const std::string name = guestText(account);
    const std::string secret = guestText(password);
    const std::string oneTime = guestText(code);
    _logLine("rtcsdk: velki login account=" + name);
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, name, secret, oneTime] {
        const StandInScenario::Account* known = m_scenario.findAccount(name);
        if (!known || known->velkiCode.empty())
            _refuseSignIn(m_scenario.unknownAccountError);
        else if (known->password != secret)
            _refuseSignIn(m_scenario.wrongPasswordError);
        else if (known->velkiCode != oneTime)
            _refuseSignIn(m_scenario.guests.wrongVelkiCodeError);
        else
            _acceptSignIn(*known);
    });
}

// An unknown account, an account that is no visitor and a wrong secret all give the same error.
void StandInSdk::loginVelkiVistor(const char* account, const char* secret, const char*)
{
    const std::string name = guestText(account);
    const std::string typed = guestText(secret);
    _logLine("rtcsdk: visitor login account=" + name);
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, name, typed] {
        const StandInScenario::Account* known = m_scenario.findAccount(name);
        // The Velki visitor page gives the password, the qmb page a text-message code.
        const bool admitted = known && known->visitor
                              && (known->password == typed || _codeMatches(name, kSignInCodeKind, typed));
        // Being admitted implies that the account was found, so the else branch can dereference
        // the pointer.
        if (!admitted)
            _refuseSignIn(m_scenario.guests.unknownVisitorError);
        else
            _acceptSignIn(*known);
    });
}

// The phone number becomes the account name, so loginVelkiVistor finds the new visitor under that
// number. The answer waits for the verification code delay, not the login delay.
void StandInSdk::visitorAccountApply(const char* name, const char* company, const char* phone, const char* code,
                                     const char* reason)
{
    const std::string displayName = guestText(name);
    const std::string number = guestText(phone);
    const std::string typed = guestText(code);
    Q_UNUSED(company);
    Q_UNUSED(reason);
    _logLine("rtcsdk: visitor account application");
    m_callbackWorker.postAfter(m_scenario.verifyCodes.delayMs, [this, displayName, number, typed] {
        KorvSDK::ZkBaseResult result;
        // A configured refusal comes first and skips the code check altogether.
        if (m_scenario.guests.applyRefuseWith != 0) {
            result.resultCode = m_scenario.guests.applyRefuseWith;
        } else if (!_codeMatches(number, kSignInCodeKind, typed)) {
            result.resultCode = m_scenario.guests.applyWrongCodeError;
        } else if (!m_scenario.findAccount(number)) {
            // Reached only when no account has this number. For a known number nothing is added
            // and the result keeps its default code, so applying twice makes no duplicate.
            StandInScenario::Account visitor;
            visitor.account = number;
            visitor.phone = number;
            visitor.visitor = true;
            visitor.displayName = displayName;
            // The size is read before the visitor is appended: with 4 accounts present the id is
            // 150004, and the next visitor gets 150005.
            visitor.userId = kFirstGuestUserId / 2 + static_cast<long long>(m_scenario.accounts.size());
            visitor.callUri = std::to_string(visitor.userId) + "@mivolane.test";
            m_scenario.accounts.push_back(visitor);
        }
        m_callbacks->onVisitorAccountApply(result);
    });
}

// Posted even with no delay, so that the answer comes on the callback thread and not inside the
// client's own call.
void StandInSdk::getVisitorAccountValidTime()
{
    m_callbackWorker.postAfter(0, [this] {
        m_callbacks->onGetVisitorAccountValidTimeResult(m_scenario.guests.visitorValidHours);
    });
}
