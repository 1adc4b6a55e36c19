// Codes by text message or mail, and the requests that use them: code
// sign-in, the registration check, registration and password reset. Accounts
// change in memory only; every answer runs on the callback thread.

#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QtGlobal>
#include <algorithm>

namespace {
// Turns a null argument into an empty string, since building std::string from a null pointer is
// undefined. The copy also matters because the callers' delayed tasks run after the caller's
// buffer may be gone.
std::string codesText(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The kinds double as indexes into the scenario's codes and refusals, so they must stay within the
// 0 to 2 range that sendVerifyCode clamps to.
constexpr int kSignInKind = 0;
constexpr int kResetKind = 1;
constexpr int kRegisterKind = 2;
} // namespace

// Needs two things: a code of this kind was recorded for the number by sendVerifyCode, and the
// typed text equals the scenario's code for that kind. Nothing is used up by a match, so the same
// code can be checked first and then used for registration.
bool StandInSdk::_codeMatches(const std::string& target, int kind, const std::string& code) const
{
    // The number is reduced by plainPhone here just as it was when recorded; changing only one
    // side would stop the pairs from matching.
    const std::pair<std::string, int> sent(StandInScenario::plainPhone(target), kind);
    return std::find(m_codesSent.begin(), m_codesSent.end(), sent) != m_codesSent.end()
           && code == m_scenario.verifyCodes.codes[kind];
}

void StandInSdk::sendVerifyCode(const char* account, const char*, KorvSDK::ZkVerificationCodeType* type,
                                KorvSDK::ZkVerificationCodeDevice* device)
{
    const std::string target = codesText(account);
    // A null type means sign-in. Other values are clamped because kind indexes arrays below: 5
    // becomes 2 and -1 becomes 0.
    const int kind = type ? qBound(0, int(*type), 2) : kSignInKind;
    _logLine("rtcsdk: code requested, kind=" + std::to_string(kind) +
             " device=" + std::to_string(device ? int(*device) : 0));
    m_callbackWorker.postAfter(m_scenario.verifyCodes.delayMs, [this, target, kind] {
        const StandInScenario::VerifyCodes& plan = m_scenario.verifyCodes;
        KorvSDK::ZkBaseResult result;
        // A planned refusal wins over the check for an existing account. Neither failure records
        // the pair, so a refused request does not make a code usable.
        if (plan.refusals[kind] != 0) {
            result.resultCode = plan.refusals[kind];
            result.message = KorvSDK::ZkString(plan.refusalMessage.c_str());
        } else if (kind == kRegisterKind && m_scenario.findAccount(target)) {
            result.resultCode = plan.registeredError;
        } else {
            // Recorded only when the delayed answer runs, so a code typed before that does not
            // match yet. Repeated requests add equal pairs, which does not change what the search
            // finds.
            m_codesSent.emplace_back(StandInScenario::plainPhone(target), kind);
        }
        m_callbacks->onSendVerifyCodeShortMessageResult(result);
    });
}

// The code is tested before the account, so an unknown number with a wrong code gets
// wrongCodeError, and unknownAccountError appears only after a matching sign-in code.
void StandInSdk::loginKestroByVerifyCode(const char* phone, const char* code, const char*, bool)
{
    const std::string number = codesText(phone);
    const std::string typed = codesText(code);
    _logLine("rtcsdk: code login");
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, number, typed] {
        if (!_codeMatches(number, kSignInKind, typed)) {
            _refuseSignIn(m_scenario.verifyCodes.wrongCodeError);
            return;
        }
        const StandInScenario::Account* known = m_scenario.findAccount(number);
        if (!known) {
            _refuseSignIn(m_scenario.unknownAccountError);
            return;
        }
        _acceptSignIn(*known);
    });
}

// Tests against the registration kind only; a sign-in code for the same number does not pass here,
// though newUserRegistration accepts it.
void StandInSdk::checkVerifyCode(const char* phone, const char* code)
{
    const std::string number = codesText(phone);
    const std::string typed = codesText(code);
    m_callbackWorker.postAfter(m_scenario.verifyCodes.delayMs, [this, number, typed] {
        KorvSDK::ZkBaseResult result;
        if (!_codeMatches(number, kRegisterKind, typed))
            result.resultCode = m_scenario.verifyCodes.wrongCodeError;
        m_callbacks->onCheckVerifyCodeResult(result);
    });
}

// Refusals go to onRegisterNewUserError, while success adds the account and continues into
// _acceptSignIn, so a new user is signed in at once.
void StandInSdk::newUserRegistration(const char*, const char* phone, const char* name, const char* password,
                                     const char* code, const char*)
{
    const std::string number = codesText(phone);
    const std::string displayName = codesText(name);
    const std::string secret = codesText(password);
    const std::string typed = codesText(code);
    _logLine("rtcsdk: registration requested");
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, number, displayName, secret, typed] {
        KorvSDK::ZkNewRegisterResult refusal;
        // The registration pages send the registration code; the short form
        // after a code sign-in sends the sign-in code.
        if (!_codeMatches(number, kRegisterKind, typed) && !_codeMatches(number, kSignInKind, typed))
            refusal.resultCode = m_scenario.verifyCodes.wrongCodeError;
        else if (m_scenario.findAccount(number))
            refusal.resultCode = m_scenario.verifyCodes.registeredError;
        // Zero means no refusal, so both scenario error values must be non-zero to stop the
        // registration.
        if (refusal.resultCode != 0) {
            m_callbacks->onRegisterNewUserError(refusal);
            return;
        }
        StandInScenario::Account account;
        account.account = number;
        account.phone = number;
        account.password = secret;
        account.displayName = displayName;
        // The size is read before the account is added: with 3 accounts in the list the new id is
        // 200003, and the call address starts with the same number. Ids stay distinct as long as
        // the list does not shrink.
        account.userId = 200000 + static_cast<long long>(m_scenario.accounts.size());
        account.callUri = std::to_string(account.userId) + "@mivolane.test";
        m_scenario.accounts.push_back(account);
        _logLine("rtcsdk: registered userId=" + std::to_string(account.userId));
        _acceptSignIn(m_scenario.accounts.back());
    });
}

// Needs a code of the reset kind. A wrong code is reported before an unknown account, and a
// successful reset also signs the user in.
void StandInSdk::forgetCodeChangeCode(const char* account, const char* newPassword, const char* code,
                                      KorvSDK::ZkVerificationCodeDevice*)
{
    const std::string target = codesText(account);
    const std::string secret = codesText(newPassword);
    const std::string typed = codesText(code);
    _logLine("rtcsdk: password reset requested");
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, target, secret, typed] {
        StandInScenario::Account* known = m_scenario.findAccount(target);
        KorvSDK::ZkBaseResult refusal;
        if (!_codeMatches(target, kResetKind, typed))
            refusal.resultCode = m_scenario.verifyCodes.wrongCodeError;
        else if (!known)
            refusal.resultCode = m_scenario.unknownAccountError;
        if (refusal.resultCode != 0) {
            m_callbacks->onAuthCompositeResult(refusal);
            return;
        }
        // Written through the pointer into the scenario's own account, so later sign-ins compare
        // with the new password.
        known->password = secret;
        _acceptSignIn(*known);
    });
}
