// The settings pages' requests of the stand-in service.
#include "StandInScenario.h"
#include "StandInSdk.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <QCoreApplication>
#include <dlfcn.h>

namespace {
// Finds the folder of the binary that contains this function by giving dladdr the function's own
// address. That can be a shared library outside the program's folder, which is only the fallback.
QString settingsLibraryDirectory()
{
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&settingsLibraryDirectory), &info) || !info.dli_fname)
        return QCoreApplication::applicationDirPath();
    // Drops the last path section: /opt/app/lib/x.so gives /opt/app/lib.
    return QString::fromLocal8Bit(info.dli_fname).section(QLatin1Char('/'), 0, -2);
}

std::string settingsText(const char* text)
{
    return text ? std::string(text) : std::string();
}

// Wraps a bare code for callbacks that take a result object; the other fields keep their defaults.
KorvSDK::ZkBaseResult baseResult(int code)
{
    KorvSDK::ZkBaseResult result;
    result.resultCode = code;
    return result;
}
} // namespace

// Calls load on each access and returns m_roomSettings even when that fails, after logging the
// error. The requests below call it only inside m_callbackWorker tasks, which keeps the settings
// off the caller's thread.
StandInSettings& StandInSdk::_settings()
{
    QString error;
    if (!m_roomSettings.load(StandInScenario::chooseFile(settingsLibraryDirectory()), error))
        _logLine("rtcsdk: settings answers without scenario: " + error.toStdString());
    return m_roomSettings;
}

void StandInSdk::getAuthSync(const char* host)
{
    _logLine("rtcsdk: getAuthSync host=" + settingsText(host));
    m_callbackWorker.postAfter(0, [this] {
        // With the answer switched off in the settings, the request ends without a callback, so
        // the caller must cope with silence.
        if (!_settings().answersAuthSync)
            return;
        m_callbacks->onAuthSyncResult(_settings().authSync);
    });
}

// Works in two steps: the first task applies the change and logs it, the second delivers the code
// after delayMs. The room settings have therefore already changed while the caller is still
// waiting.
void StandInSdk::updateConfConfig(const char* json, const char* id)
{
    const std::string request = settingsText(json);
    const std::string room = settingsText(id);
    m_callbackWorker.postAfter(0, [this, request, room] {
        std::vector<std::string> changed;
        const int code = _settings().updateRoom(request, changed);
        // Key names only: the values may be passwords.
        std::string keys;
        // Joins with commas and no leading one: keys a and b give "a,b", and no changes give an
        // empty list.
        for (const std::string& key : changed)
            keys += (keys.empty() ? "" : ",") + key;
        _logLine("rtcsdk: updateConfConfig room=" + room + " code=" + std::to_string(code) + " keys=" + keys);
        // The code is captured by value because the outer task has finished by the time this one
        // runs.
        m_callbackWorker.postAfter(_settings().delayMs,
                                   [this, code] { m_callbacks->onUpdateConfConfigResult(baseResult(code)); });
    });
}

// The number is only logged; scheduledCall takes no argument, so the answer does not depend on
// which meeting was asked about.
void StandInSdk::getConfigForChargeMeeting(const char* text)
{
    const std::string number = settingsText(text);
    m_callbackWorker.postAfter(0, [this, number] {
        _logLine("rtcsdk: getConfigForChargeMeeting " + number);
        m_callbacks->onGetConfConfigAboutScheduledCallResult(_settings().scheduledCall());
    });
}

// As with the matching read request, the meeting number only reaches the log, and the change
// applies to the one scheduled call in the settings.
void StandInSdk::updateConfigForChargeMeeting(const char* text1, const char* text2)
{
    const std::string request = settingsText(text1);
    const std::string number = settingsText(text2);
    m_callbackWorker.postAfter(0, [this, request, number] {
        const int code = _settings().updateScheduledCall(request);
        _logLine("rtcsdk: updateConfigForChargeMeeting " + number + " code=" + std::to_string(code));
        m_callbacks->onUpdateConfConfigAboutScheduledCallResult(baseResult(code));
    });
}

// The capacity comes from the settings alone; the meeting number is just logged.
void StandInSdk::getMeetingCapacity(const char* meetingNumber)
{
    const std::string number = settingsText(meetingNumber);
    m_callbackWorker.postAfter(0, [this, number] {
        _logLine("rtcsdk: getMeetingCapacity " + number);
        m_callbacks->onGetConfCapacityResult(_settings().capacity());
    });
}

void StandInSdk::netTest()
{
    _logLine("rtcsdk: netTest");
    m_callbackWorker.postAfter(0, [this] {
        // The result is taken before the wait, so settings changed during netTestDelayMs do not
        // alter the answer already on its way.
        const KorvSDK::ZkNetTestResult result = _settings().netTest();
        m_callbackWorker.postAfter(_settings().netTestDelayMs, [this, result] {
            _logLine("rtcsdk: netTest answered code=" + std::to_string(result.resultCode));
            m_callbacks->onNetTestResult(result);
        });
    });
}

void StandInSdk::getRouteList()
{
    m_callbackWorker.postAfter(0, [this] { m_callbacks->onGetRouteListResult(_settings().routeList()); });
}

// The code from saveRoute is both logged and returned, so a failed save reaches the caller through
// the same callback as a successful one.
void StandInSdk::saveRouteCode(const char* routeCode)
{
    const std::string code = settingsText(routeCode);
    m_callbackWorker.postAfter(0, [this, code] {
        const int result = _settings().saveRoute(code);
        _logLine("rtcsdk: saveRouteCode " + code + " code=" + std::to_string(result));
        m_callbacks->onSaveRouteCodeResult(baseResult(result));
    });
}

void StandInSdk::deleteRouteCode()
{
    m_callbackWorker.postAfter(0, [this] {
        const int result = _settings().deleteRoute();
        _logLine("rtcsdk: deleteRouteCode code=" + std::to_string(result));
        m_callbacks->onDeleteRouteCodeResult(baseResult(result));
    });
}

// Answers with the name rule text from the settings, not with a server address.
void StandInSdk::getDefaultServerConfig()
{
    m_callbackWorker.postAfter(0, [this] {
        KorvSDK::ZkDefaultNameCharactersResult result;
        result.characters = KorvSDK::ZkString(_settings().defaultNameRule.c_str());
        m_callbacks->onGetDefaultNameCharactersResult(result);
    });
}

// Answers with the plain outcome of the account check instead of a result object, so there is no
// error code to report. A null account is checked as empty text.
void StandInSdk::getEnterpriseConfig(const char* text)
{
    const std::string account = settingsText(text);
    m_callbackWorker.postAfter(0, [this, account] {
        m_callbacks->onGetEnterpriseConfigResult(_settings().isEnterpriseAccount(account));
    });
}
