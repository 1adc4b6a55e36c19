/*
 * Plays a meeting SDK together with its service, following a scenario. Requests are logged and
 * handed to members such as the meeting, the board or the devices, or are answered from the
 * scenario; answers that reach the client as callbacks are posted to m_callbackWorker, many of
 * them after a planned delay. init has to come first, because it stores the callbacks and loads
 * the plans that later answers use. An accepted sign-in fills m_signedInAccount, which room,
 * profile and call requests read, and queues the scenario's timed events. Some requests load their
 * part of the scenario again when they arrive, and shutdown stops the worker before the log is
 * closed.
 */
#include "StandInSdk.h"
#include "StandInTools.h"

#include "StandInCallHistory.h"
#include "StandInCapability.h"
#include "StandInDownloads.h"
#include "StandInParticipantInfo.h"
#include "StandInScenarioFile.h"
#include "StandInLogUpload.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkSdkStartupSettings.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTextCodec>
#include <QUrl>
#include <dlfcn.h>

namespace {
// Start-up settings the SDK cannot work without.
constexpr int kInitInvalidSettings = 1;

// Turns a null pointer into an empty string, so requests need not test each text they are given.
// The copy also outlives the call, which the lambdas queued on the worker depend on.
std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The folder this library was loaded from; its default scenario lies there.
QString libraryDirectory()
{
    Dl_info info{};
    // dladdr finds the loaded object that contains this very function, so the path is the
    // library's own and not the host program's. When the lookup fails, chooseFile is given an
    // empty folder.
    if (!dladdr(reinterpret_cast<void*>(&libraryDirectory), &info) || !info.dli_fname)
        return QString();
    // Drops the file name: a library at /opt/demo/lib/librtc.so gives /opt/demo/lib.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}
} // namespace

// Connects the members before any request arrives. The lambdas hold `this`, so the object must
// stay where it is for as long as a member may call them. Members are built in the order of their
// declaration, whatever this list says, which matters when moving the worker or the meeting, as
// both are handed to others.
StandInSdk::StandInSdk()
    : m_meeting(m_callbackWorker, [this](const std::string& line) { _logLine(line); }),
      m_pusher(m_callbackWorker, m_meeting),
      m_recording(m_callbackWorker, [this](const std::string& line) { _logLine(line); }),
      m_faces(m_callbackWorker, m_meeting, [this](const std::string& line) { _logLine(line); }),
      m_board(m_callbackWorker, [this](const std::string& line) { _logLine(line); }),
      m_effects([this](const std::string& line) { _logLine(line); })
{
    // getVideoFrame applies the same effects to the preview that the client pulls, so pushed and
    // pulled pictures of the local camera look alike. A change to one path has to be made in the
    // other as well.
    m_pusher.setLocalLook([this](StandInPicture::Look& look) { m_effects.apply(look); });
    m_pusher.setCapturedContent(m_sharing.capturedContent());
    // A shared window minimised pauses its capture and a closed one ends it, as the service reports it.
    m_sharing.setWindowStateListener([this](bool closed, bool paused) {
        // Posted so that the client hears of it on the callback thread, whichever thread the
        // listener runs on. The listener is set before init has stored the callbacks, hence the
        // test for null inside.
        m_callbackWorker.post([this, closed, paused] {
            if (m_callbacks)
                m_callbacks->onAppWindowCaptureStateChanged(closed, false, paused);
        });
    });
}

// Returns 0 once started and kInitInvalidSettings when either pointer is null, in which case
// nothing has been touched. A scenario that cannot be loaded does not fail the start; it is
// logged. The order matters: the settings give the log its folder, the log must be open before the
// first line, and the scenario must be loaded before the members that are given its plans.
int StandInSdk::init(KorvSDK::IKorvSDKCallbacks* callbacks, KorvSDK::ZkSdkStartupSettings* settings)
{
    if (!callbacks || !settings)
        return kInitInvalidSettings;
    m_board.start(callbacks);
    m_callbacks = callbacks;
    _copySettings(*settings);

    const QString logDirectory = QString::fromLocal8Bit(m_settings.logDirectory.c_str());
    if (!logDirectory.isEmpty())
        m_log.open(QDir(logDirectory).filePath(QString::fromLatin1(kLogFileName)));
    _logSettings();
    // Read once: what the scenario plans holds for this SDK's whole life.
    const QString scenarioPath = StandInScenario::chooseFile(libraryDirectory());
    _loadScenario(scenarioPath);
    _loadUpgrade(scenarioPath);
    m_devices.load(m_scenario.devices);
    // The meeting is given the address of m_scenario, as the faces are further down, so the
    // scenario has to be loaded by now and stay in place while they work.
    m_meeting.start(callbacks, &m_scenario);
    m_pusher.start(callbacks);
    _startRecordingAndFaces();
    _loadSharing(scenarioPath);
    _loadMediaShare(scenarioPath, callbacks);
    // Started after the parts above have their callbacks and plans, so that a queued task does not
    // meet a member that is still being set up.
    m_callbackWorker.start();
    // A negative time means that no error is planned, while 0 reports one as soon as the worker
    // gets to it. The kick-out and the incoming call after a sign-in follow the same rule.
    if (m_scenario.sdkErrorAfterStartMs >= 0) {
        m_callbackWorker.postAfter(m_scenario.sdkErrorAfterStartMs, [this] {
            _logLine("rtcsdk: error code=" + std::to_string(m_scenario.sdkErrorCode));
            m_callbacks->onError(KorvSDK::ZkError(m_scenario.sdkErrorCode));
        });
    }
    _reportSpeakerMute();
    _scheduleHotPlugs();
    _startWebPages(scenarioPath);
    // Has to stay behind the last load of the start: a load through readRoot after this line would
    // parse the file again and keep it in memory.
    StandInScenarioFile::forget();
    return 0;
}

// A plug that names a file waits for that file, and its atMs is then ignored; the others fire atMs
// after the start. The queued task holds its own copy of the plug, so it does not depend on the
// loop variable.
void StandInSdk::_scheduleHotPlugs()
{
    for (const StandInDevicePlan::HotPlug& plug : m_scenario.devices.hotPlugs) {
        if (!plug.whenFile.empty()) {
            _watchHotPlugFile(plug);
            continue;
        }
        m_callbackWorker.postAfter(plug.atMs, [this, plug] { _hotPlug(plug); });
    }
}

// When m_devices.plug returns false the client is told nothing. Otherwise it hears of the device
// first and of the mute second, since the mute report is posted behind the running task. A speaker
// that comes or goes can change which speaker is in use, so its mute is told again.
void StandInSdk::_hotPlug(const StandInDevicePlan::HotPlug& plug)
{
    if (!m_devices.plug(plug))
        return;
    _logLine(std::string("rtcsdk: device ") + (plug.added ? "added" : "removed") +
             ", type=" + std::to_string(int(plug.type)) + " id=" + plug.device.id);
    m_callbacks->onDeviceChanged(plug.type);
    if (plug.type == KorvSDK::ZkMediaDevSpeaker)
        _reportSpeakerMute();
}

void StandInSdk::_reportSpeakerMute()
{
    // The system's mute of the speaker in use, as it stands after a start, a choice or a plug.
    m_callbackWorker.post([this] {
        // Read when the task runs, not when it was posted: after two quick choices of a speaker
        // both reports carry the state of the second one.
        const bool muted = m_devices.selectedMuted(KorvSDK::ZkMediaDevSpeaker);
        _logLine(std::string("rtcsdk: speaker muted=") + (muted ? "1" : "0"));
        m_callbacks->onAudioSpeakerMuteChanged(muted);
    });
}

void StandInSdk::_loadScenario(const QString& path)
{
    QString error;
    if (m_scenario.load(path, error))
        _logLine("rtcsdk: scenario=" + path.toStdString());
    else
        _logLine("rtcsdk: scenario " + path.toStdString() +
                 " unusable, every sign-in fails: " + error.toStdString());
}

// Copies the texts, because the caller's pointers need to hold only for the duration of init,
// while the log folder and the application data folder are used after this call.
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
    // An empty host means that there is no proxy and the port is then left out; host "proxy" with
    // port 3128 is logged as "proxy:3128".
    _logLine("rtcsdk: proxy=" +
             (s.proxyHost.empty() ? std::string("none") : s.proxyHost + ":" + std::to_string(s.proxyPort)));
    _logLine("rtcsdk: loginType=" + s.loginType);
    _logLine("rtcsdk: customerId=" + s.customerId);
}

void StandInSdk::shutdown()
{
    // A second shutdown, or one without a successful init before it, ends here, so the capture,
    // the web server and the log are not closed down twice.
    if (!m_callbackWorker.isRunning())
        return;
    // Callbacks already queued still run and may still log.
    m_sharing.stopCapture();
    m_callbackWorker.stop();
    m_webServer.stop();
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

// login and autoLogin differ in nothing but their unused arguments; both go through _signIn, so a
// change to the password check reaches the two of them.
void StandInSdk::login(const char* account, const char* password, const char*, bool)
{
    _signIn(account, password);
}

void StandInSdk::autoLogin(const char* account, const char* password, bool)
{
    _signIn(account, password);
}

// Copies both texts and leaves the decision to _answerSignIn once loginDelayMs has passed. The
// account is looked up at that later moment, so a password change accepted in between already
// counts.
void StandInSdk::_signIn(const char* account, const char* password)
{
    const std::string name = textOf(account);
    const std::string secret = textOf(password);
    // Never the password: the log is a file anyone on the machine may read.
    _logLine("rtcsdk: login account=" + name + (secret.empty() ? " without a password" : ""));
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, name, secret] { _answerSignIn(name, secret); });
}

void StandInSdk::loginWithToken(const char* account, KorvSDK::ZkTokenLoginParam* param, bool)
{
    // Without a parameter block the token is empty and is looked up like any other, so the client
    // still gets an answer.
    const std::string token = param ? textOf(param->userToken) : std::string();
    // Never the token: it signs in as well as a password does.
    _logLine("rtcsdk: token login account=" + textOf(account));
    m_callbackWorker.postAfter(m_scenario.loginDelayMs, [this, token] { _answerTokenSignIn(token); });
}

// The first matching reason decides, so the order of the tests is part of the behaviour. An
// account planned to be refused with code 5 answers 5 even when the password is wrong too, and a
// weak password is reported only after it has proved correct. Zero stands for acceptance, so the
// scenario's error codes have to differ from it.
void StandInSdk::_answerSignIn(const std::string& account, const std::string& password)
{
    const StandInScenario::Account* known = m_scenario.findAccount(account);
    int error = 0;
    if (!known)
        error = m_scenario.unknownAccountError;
    else if (known->refuseWith != 0)
        error = known->refuseWith;
    else if (known->password != password)
        error = m_scenario.wrongPasswordError;
    else if (known->weakPasswordRefusal != 0)
        error = known->weakPasswordRefusal;
    if (error != 0)
        _refuseSignIn(error);
    else
        _acceptSignIn(*known);
}

// The token alone identifies the account, so neither the wrong password nor the weak password
// refusal applies here. A planned refusal and the second step in _acceptSignIn still do.
void StandInSdk::_answerTokenSignIn(const std::string& token)
{
    const StandInScenario::Account* known = m_scenario.findAccountByToken(token);
    if (!known)
        _refuseSignIn(m_scenario.unknownTokenError);
    else if (known->refuseWith != 0)
        _refuseSignIn(known->refuseWith);
    else
        _acceptSignIn(*known);
}

// Reports the logged-out state together with an error code, which is how the client tells a
// refusal from a logout, where the code is ZkErrorNone. The message travels in texts[1]; the
// two-step refusal uses it to pass on the phone.
void StandInSdk::_refuseSignIn(int error, const std::string& message)
{
    _logLine("rtcsdk: login refused, error=" + std::to_string(error));
    KorvSDK::ZkAccountInfo refusal;
    refusal.texts[1] = KorvSDK::ZkString(message.c_str());
    m_callbacks->onLoginStateChanged(KorvSDK::ZkLoginStateLoggedOut, KorvSDK::ZkError(error), refusal);
}

// Completes a sign-in on the callback thread: the meeting learns the user's name and room, the
// client gets its account, enterprise and device settings, and the timed events are queued. The
// server configuration follows later through _answerServerConfig.
void StandInSdk::_acceptSignIn(const StandInScenario::Account& known)
{
    // The first correct sign-in of a two-step account is refused and remembered, and the next one
    // for the same account passes. With two-step accounts A and B, the sequence A, A is accepted
    // at the second try, while A, B, A is refused three times, because B has taken A's place.
    if (known.twoStep && m_secondStepAccount != known.account) {
        m_secondStepAccount = known.account;
        _refuseSignIn(m_scenario.verifyCodes.twoStepError, "{\"account\":\"" + known.phone + "\"}");
        return;
    }
    // Forgotten after each success, so that the next sign-in of a two-step account has to go
    // through both steps again.
    m_secondStepAccount.clear();
    KorvSDK::ZkAccountInfo info;
    info.callUri = KorvSDK::ZkString(known.callUri.c_str());
    info.displayName = KorvSDK::ZkString(known.displayName.c_str());
    info.userId = known.userId;
    info.securityKey = KorvSDK::ZkString(known.securityKey.c_str());
    info.text3 = KorvSDK::ZkString(m_webPages.accountAvatar(known.avatar).c_str());
    info.text5 = KorvSDK::ZkString(known.phone.c_str());
    info.texts[0] = KorvSDK::ZkString(known.recordingEntry.c_str());
    info.flags[1] = known.initialPassword;
    _logLine("rtcsdk: login accepted, userId=" + std::to_string(known.userId));
    // Calls may be placed as soon as the client hears of the login.
    m_meeting.signIn(known.displayName, known.callUri, known.meetingRoomNumber, known.meetingRoomName);
    // A copy, not a link to the scenario's account: a display name changed by updateProfile lasts
    // until the next sign-in or logout, while a password changed by changePassword goes into the
    // scenario's account and not in here.
    m_signedInAccount = known;
    m_callbacks->onLoginStateChanged(KorvSDK::ZkLoginStateLoggedIn, KorvSDK::ZkErrorNone, info);
    // The account's enterprise, or none (0), as the service answers every sign-in.
    KorvSDK::ZkEnterpriseInfoResult enterprise;
    enterprise.value = known.enterpriseId;
    enterprise.text1 = KorvSDK::ZkString(known.enterpriseCode.c_str());
    enterprise.text2 = KorvSDK::ZkString(known.enterpriseName.c_str());
    m_callbacks->onGetEnterpriseInfoResult(enterprise);
    m_faces.signedIn();
    m_effects.signedIn(*m_callbacks);
    _pushDeviceConfig();
    _scheduleTimeline();

    // Later answers wait on the worker's clock, so that a meeting's events go on meanwhile.
    m_callbackWorker.postAfter(m_scenario.serverConfigDelayMs, [this] { _answerServerConfig(); });
}

void StandInSdk::_answerServerConfig()
{
    KorvSDK::ZkServerConfig config;
    // The position is the contract with the scenario: entry i fills the i-th field listed here, so
    // entry 0 goes to text1, entry 7 to chatPageUrl and entry 11 to webServerHost. The scenario's
    // list must not be longer than these thirteen, and reordering them would move its texts to
    // other fields.
    KorvSDK::ZkString* texts[] = {&config.text1,      &config.text2,  &config.text3,  &config.text4,
                                  &config.text5,      &config.text6,  &config.text7,  &config.chatPageUrl,
                                  &config.chatServer, &config.text10, &config.text11, &config.webServerHost,
                                  &config.text13};
    const std::string marker = "{webPages}";
    for (size_t i = 0; i < m_scenario.serverConfig.size(); ++i) {
        std::string text = m_scenario.serverConfig[i];
        // Replaces the markers one by one, so "{webPages}/chat" becomes the origin followed by
        // "/chat". Each search begins at the front again, so the origin itself must not contain
        // the marker. While no page server is bound the loop does not run and the marker stays in
        // the text.
        for (size_t at = text.find(marker); at != std::string::npos && m_webPages.boundPort;
             at = text.find(marker))
            text.replace(at, marker.size(), m_webPages.origin());
        *texts[i] = KorvSDK::ZkString(text.c_str());
    }
    // The pages' gateway token, as the service hands it out with a sign-in.
    KorvSDK::ZkApiGatewayInfo gateway;
    // The token ends in the user's id, so accounts with different ids get different tokens.
    gateway.accessToken = KorvSDK::ZkString(("standin-access-token-" + std::to_string(m_signedInAccount.userId)).c_str());
    gateway.signSecret = KorvSDK::ZkString("standin-sign-secret");
    gateway.expiresIn = 7200;
    m_callbacks->onApiGatewayInfoChanged(gateway);
    m_callbacks->onServerConfigChanged(config);

    // The connection is reported last, counted from this answer and not from the sign-in: with a
    // configuration delay of 200 ms and a connect delay of 300 ms it comes about 500 ms after the
    // sign-in was accepted.
    m_callbackWorker.postAfter(m_scenario.connectDelayMs,
                               [this] { m_callbacks->onNetworkStateChanged(true, m_scenario.localAddress.c_str()); });
}

void StandInSdk::_pushDeviceConfig()
{
    KorvSDK::ZkDeviceConfigResult config;
    config.callRecovery = m_scenario.callRecovery;
    config.noDisturbInCall = m_scenario.noDisturbInCall;
    config.noDisturbInHosting = m_scenario.noDisturbInHosting;
    config.value = m_scenario.videoCount;
    m_callbacks->onDeviceConfigResult(config);
}

// Queues the scenario's events in one go, with their times counted from this moment. It runs for
// each accepted sign-in, so signing in again queues the whole set anew. The lambdas that need an
// entry's details hold a copy of that entry.
void StandInSdk::_scheduleTimeline()
{
    // requestingTheLatestMeetingInterFace works out the start of the reminded meetings from this
    // time. Zero means that nobody is signed in, and _answerLogout sets it back to that.
    m_signedInAtMs = QDateTime::currentMSecsSinceEpoch();
    if (m_scenario.kickOutAfterLoginMs >= 0) {
        m_callbackWorker.postAfter(m_scenario.kickOutAfterLoginMs, [this] {
            _logLine("rtcsdk: kickOut code=" + std::to_string(m_scenario.kickOutCode));
            m_callbacks->onKickOut(KorvSDK::ZkKickOutReason(m_scenario.kickOutCode));
        });
    }
    // Each drop becomes two separate timers: with atMs 5000 and downMs 2000 the connection is lost
    // after 5 seconds and back after 7. Drops that overlap are not merged, so their reports
    // interleave.
    for (const StandInScenario::ConnectionDrop& drop : m_scenario.connectionDrops) {
        m_callbackWorker.postAfter(drop.atMs, [this] {
            _logLine("rtcsdk: connection lost");
            m_callbacks->onNetworkStateChanged(false, "");
        });
        m_callbackWorker.postAfter(drop.atMs + drop.downMs, [this] {
            _logLine("rtcsdk: connection back");
            m_callbacks->onNetworkStateChanged(true, m_scenario.localAddress.c_str());
        });
    }
    for (const StandInScenario::Reminder& reminder : m_scenario.reminders) {
        m_callbackWorker.postAfter(reminder.atMs, [this, reminder] {
            _logLine("rtcsdk: schedule reminder " + reminder.number);
            KorvSDK::ZkScheduleMeetingInfo info;
            // Start and end are counted from the moment the reminder fires. With atMs 1000,
            // startsInMs 600000 and durationMs 1800000 the meeting starts 601 seconds after the
            // sign-in and ends 2401 seconds after it.
            info.value1 = QDateTime::currentMSecsSinceEpoch() + reminder.startsInMs;
            info.value2 = info.value1 + reminder.durationMs;
            info.text1 = KorvSDK::ZkString(reminder.title.c_str());
            info.text2 = KorvSDK::ZkString(reminder.number.c_str());
            info.text3 = KorvSDK::ZkString(reminder.scheduleId.c_str());
            info.text4 = KorvSDK::ZkString(reminder.organiser.c_str());
            m_callbacks->onScheduleMeetingNotification(info);
        });
    }
    for (const StandInNotices::Push& push : m_scenario.notices.pushes) {
        m_callbackWorker.postAfter(push.atMs, [this, push] {
            _logLine("rtcsdk: notice pushed");
            // Recorded before the client hears of it, so that an unread count asked for in reply
            // to the notice is taken after the notice has arrived.
            m_scenario.notices.received(push.notice);
            m_callbacks->onReceiveNotificationMsg(push.notice.c_str());
        });
    }
    for (const StandInScenario::ScheduleChange& change : m_scenario.scheduleChanges) {
        m_callbackWorker.postAfter(change.atMs, [this, change] {
            _logLine(std::string("rtcsdk: schedule changed live=") + (change.live ? "1" : "0"));
            m_callbacks->onScheduleMeetingChanged(KorvSDK::ZkScheduleEvent(0), change.live);
        });
    }
    for (const StandInScenario::MeetingInvitation& invitation : m_scenario.meetingInvitations) {
        m_callbackWorker.postAfter(invitation.atMs, [this, invitation] {
            _logLine("rtcsdk: meeting invitation " + invitation.number);
            m_callbacks->onMeetingInvited(invitation.number.c_str(), invitation.displayName.c_str());
        });
    }
    for (const StandInScenario::NameChangeSwitch& change : m_scenario.nameChangeSwitches) {
        m_callbackWorker.postAfter(change.atMs, [this, change] {
            _logLine(std::string("rtcsdk: name change allowed=") + (change.allowed ? "1" : "0"));
            m_callbacks->onEnableChangeName(change.allowed);
        });
    }
    const StandInScenario::IncomingCall& call = m_scenario.incomingCall;
    // Leaves the function when no call is planned, so further timed events have to be queued above
    // this test or they would depend on the call.
    if (call.afterLoginMs < 0)
        return;
    m_callbackWorker.postAfter(call.afterLoginMs, [this] {
        const StandInScenario::IncomingCall& offered = m_scenario.incomingCall;
        _logLine("rtcsdk: incoming call from " + offered.callerNumber);
        // Tells acceptCall that the scenario's call is waiting rather than an invitation of the
        // meeting. The flag is set and cleared in tasks of the worker, which keeps the offer and
        // its answer in order.
        m_callOffered = true;
        KorvSDK::ZkCallInfo info;
        info.callerNumber = KorvSDK::ZkString(offered.callerNumber.c_str());
        // The SDK names the caller in Base64 of UTF-8.
        info.callerName = KorvSDK::ZkString(QByteArray(offered.callerName.c_str()).toBase64().constData());
        m_callbacks->onCallInvited(true, info);
    });
}

// Serves two kinds of invitation. When the scenario's incoming call is on offer, it is taken and
// its meeting number, not the caller's number, is dialled; otherwise the meeting's own invitation
// is accepted. Clearing the flag makes a second accept go to the meeting's invitation instead of
// dialling again.
void StandInSdk::acceptCall()
{
    m_callbackWorker.postAfter(0, [this] {
        if (!m_callOffered) {
            m_meeting.acceptInvitation(m_signedInAccount.displayName);
            return;
        }
        m_callOffered = false;
        _logLine("rtcsdk: acceptCall");
        StandInMeeting::CallRequest request;
        request.number = m_scenario.incomingCall.meetingNumber;
        request.displayName = m_signedInAccount.displayName;
        m_meeting.makeCall(request);
    });
}

// The request does not say which invitation it refuses, so both the scenario's call and the
// meeting's invitation are turned down.
void StandInSdk::rejectCall()
{
    m_callbackWorker.postAfter(0, [this] {
        m_callOffered = false;
        m_meeting.declineInvitation();
        _logLine("rtcsdk: rejectCall");
    });
}

// The meeting that holds the user's room when a call ends with CHARGE:670.
void StandInSdk::requestingTheLatestMeetingInterFace()
{
    m_callbackWorker.postAfter(0, [this] {
        // The next of the user's scheduled meetings that has not ended yet:
        // the scenario's reminders, timed from the sign-in.
        const long long now = QDateTime::currentMSecsSinceEpoch();
        const StandInScenario::Reminder* next = nullptr;
        long long nextStart = 0;
        for (const StandInScenario::Reminder& reminder : m_scenario.reminders) {
            // Rebuilds the start that the reminder announces: sign-in time plus atMs plus
            // startsInMs. It has to follow the same sum as the reminder in _scheduleTimeline, or
            // the two would name different times for one meeting.
            const long long start = m_signedInAtMs + reminder.atMs + reminder.startsInMs;
            // Passes over meetings that have ended and those that start no earlier than the best
            // one so far; one already running still counts. For starts in 10, 5 and 5 minutes the
            // second entry is chosen, since an equal start does not replace it. With nobody signed
            // in none is taken.
            if (m_signedInAtMs == 0 || start + reminder.durationMs <= now || (next && start >= nextStart))
                continue;
            next = &reminder;
            nextStart = start;
        }
        // Sent even when no meeting was found, with its fields left as constructed, so the client
        // is not kept waiting. The start goes out as a number in `value`, the end as decimal text
        // in text3, both in milliseconds since the epoch.
        KorvSDK::ZkTheLatestMeetingResult result;
        if (next) {
            result.text2 = KorvSDK::ZkString(next->title.c_str());
            result.text3 = KorvSDK::ZkString(std::to_string(nextStart + next->durationMs).c_str());
            result.text4 = KorvSDK::ZkString(next->number.c_str());
            result.text5 = KorvSDK::ZkString(next->scheduleId.c_str());
            result.value = nextStart;
        }
        _logLine("rtcsdk: latest meeting " + (next ? next->number : std::string("none")));
        m_callbacks->onGetScheduledMeetingInfoResult(result);
    });
}

// Gives the same conflict whatever the scenario or the state of the meeting, so a test can rely on
// the number 90009.
void StandInSdk::queryMeetingConlictInfo()
{
    m_callbackWorker.postAfter(0, [this] {
        _logLine("rtcsdk: queryMeetingConlictInfo");
        KorvSDK::ZkMeetingConlictInfo info;
        info.message = KorvSDK::ZkString("standin-conflict-90009");
        info.meetingNumber = KorvSDK::ZkString("90009");
        info.subject = KorvSDK::ZkString("Demo User 的会议室");
        m_callbacks->onGetMeetingConlictInfoResult(info);
    });
}

void StandInSdk::endConlictMeeting(const char* id)
{
    // Copied before posting, because the caller's text may be gone by the time the worker logs it.
    // The answer is a default result and does not depend on the id.
    const std::string meetingId = id ? id : "";
    m_callbackWorker.postAfter(0, [this, meetingId] {
        _logLine("rtcsdk: endConlictMeeting id=" + meetingId);
        m_callbacks->onEndMeetingConflictResult(KorvSDK::ZkBaseResult());
    });
}

void StandInSdk::getMeetingRoomConfig()
{
    m_callbackWorker.postAfter(0, [this] {
        KorvSDK::ZkCloudMeetingRoomResult room;
        // The service answers "no room" for a user who has none, or for nobody.
        if (m_signedInAccount.meetingRoomNumber.empty()) {
            room.resultCode = 1;
        } else {
            room = _settings().room(m_signedInAccount.meetingRoomNumber, m_signedInAccount.meetingRoomName,
                                    m_signedInAccount.meetingRoomPassword);
        }
        m_callbacks->onMeetingRoomConfigResult(room);
    });
}

// The key decides about the logo alone: "uicustomization" adds it when the scenario has one, and
// the switches are filled in alike for any key. The settings and the signed-in account are read
// when the worker answers, so the reply reflects a sign-in or logout that came before it in the
// queue.
void StandInSdk::getClientConfig(const char* key)
{
    const std::string wanted = textOf(key);
    _logLine("rtcsdk: getClientConfig " + wanted);
    m_callbackWorker.postAfter(0, [this, wanted] {
        KorvSDK::ZkClientConfigResult config;
        const std::string logo = _settings().customLogo;
        if (wanted == "uicustomization" && !logo.empty()) {
            // The service versions the address; the client loads it without the query.
            config.ui.customLogo = KorvSDK::ZkString((m_webPages.accountAvatar(logo) + "?v=1").c_str());
        }
        // The service offers every meeting entry and lets the name change.
        for (int entry : {5, 8, 9, 10, 15})
            config.ui.switchesB[entry] = true;
        config.ui.switchesA[1] = true;
        config.ui.switchesA[KorvSDK::ZkUICustomizationInfo::CloudRecord] = true;
        config.ui.switchesA[12] = _settings().localRecording;
        config.flagsA[0] = _settings().multiShareContent;
        config.flagsA[KorvSDK::ZkClientConfigResult::RaiseHand] = _settings().raiseHand;
        for (bool& offered : config.switches)
            offered = true;
        // Has to come after the loop, which turns the whole array on; placed before it, the
        // scenario's choice for this entry would be overwritten.
        config.switches[KorvSDK::ZkClientConfigResult::FeedbackEntry] = _settings().feedback288;
        config.flagsA[KorvSDK::ZkClientConfigResult::HdCloudRecord] = _settings().hdCloudRecord;
        config.accountStatus = m_signedInAccount.accountStatus;
        m_callbacks->onClientConfigResult(config);
    });
}

void StandInSdk::getMeetingRoomInfoForInstant(const char* gbkConfNumber, const char* gbkMeetingId,
                                              const char* gbkScheduleId)
{
    // The number decides between three outcomes: a meeting of the scenario is described by link,
    // password and title, the user's own room by its invitation texts, and any other number gets
    // no callback. An empty number is turned away for the room, because the room number is empty
    // as well when nobody is signed in.
    Q_UNUSED(gbkMeetingId)
    Q_UNUSED(gbkScheduleId)
    const std::string number = gbkConfNumber ? gbkConfNumber : "";
    m_callbackWorker.postAfter(0, [this, number] {
        KorvSDK::ZkMeetingRoomInfoForInstant info;
        const StandInMeetingPlan::Meeting* meeting = m_scenario.findMeeting(number);
        // The user's own room is kept out of this branch even when the scenario also lists its
        // number as a meeting, so that it gets the invitation texts below.
        if (meeting && number != m_signedInAccount.meetingRoomNumber) {
            // A scheduled meeting names itself and its join link.
            info.value = 1;
            info.texts[1] = KorvSDK::ZkString(meeting->joinLink.c_str());
            // The room's password travels as Base64 of its Latin-1 bytes.
            info.texts[2] = KorvSDK::ZkString(
                QByteArray::fromStdString(meeting->password).toBase64().constData());
            info.texts[10] = KorvSDK::ZkString(QByteArray::fromStdString(meeting->title).toBase64().constData());
            _logLine("rtcsdk: getMeetingRoomInfoForInstant " + number);
            m_callbacks->onMeetingRoomInfoForInstant(info);
            return;
        }
        // Only the signed-in user's own room has invitation texts.
        if (number.empty() || number != m_signedInAccount.meetingRoomNumber)
            return;
        info.texts[0] = KorvSDK::ZkString(number.c_str());
        info.texts[1] = KorvSDK::ZkString(m_signedInAccount.inviteSecondLink.c_str());
        info.texts[3] = KorvSDK::ZkString(m_signedInAccount.inviteDial.c_str());
        info.texts[4] = KorvSDK::ZkString(m_signedInAccount.inviteVoice.c_str());
        info.texts[5] = KorvSDK::ZkString(m_signedInAccount.inviteLink.c_str());
        info.texts[6] = KorvSDK::ZkString(m_signedInAccount.inviteDialIn.c_str());
        _logLine("rtcsdk: getMeetingRoomInfoForInstant " + number);
        m_callbacks->onMeetingRoomInfoForInstant(info);
    });
}

// Answers for unknown numbers too, with the watermark left empty; text1 repeats the number, so the
// client can tell which request the answer belongs to.
void StandInSdk::getWatermarkInformation(const char* number)
{
    const std::string wanted = number ? number : "";
    m_callbackWorker.postAfter(0, [this, wanted] {
        KorvSDK::ZkWatermarkInfo info;
        info.text1 = KorvSDK::ZkString(wanted.c_str());
        if (const StandInMeetingPlan::Meeting* meeting = m_scenario.findMeeting(wanted))
            info.text2 = KorvSDK::ZkString(meeting->watermark.c_str());
        _logLine("rtcsdk: getWatermarkInformation " + wanted);
        m_callbacks->onGetWatermarkResult(info);
    });
}

void StandInSdk::getUserServerConfig()
{
    m_callbackWorker.postAfter(0, [this] {
        KorvSDK::ZkExclusiveNameCharactersResult result;
        // Empty unless the scenario gives the enterprise a rule of its own.
        result.characters = KorvSDK::ZkString(_settings().enterpriseNameRule.c_str());
        m_callbacks->onGetExclusiveNameCharactersResult(result);
    });
}

void StandInSdk::logout()
{
    _logLine("rtcsdk: logout");
    m_callbackWorker.postAfter(m_scenario.logoutDelayMs, [this] { _answerLogout(); });
}

// Clears what later requests look at: without an account getMeetingRoomConfig answers that there
// is no room, and with a sign-in time of 0 the search for the latest meeting finds none. The
// meeting is signed out before the client is told.
void StandInSdk::_answerLogout()
{
    m_meeting.signOut();
    m_signedInAccount = StandInScenario::Account();
    m_signedInAtMs = 0;
    m_callbacks->onLoginStateChanged(KorvSDK::ZkLoginStateLoggedOut, KorvSDK::ZkErrorNone,
                                     KorvSDK::ZkAccountInfo());
}

void StandInSdk::reportCapability(int64_t capability)
{
    _logLine("rtcsdk: reportCapability=" + std::to_string(capability));
    // Loaded at each request, unlike m_scenario, which init reads once. The loaded answer is
    // copied into the task, so it stays valid after this function returns, and a failed load still
    // leads to a callback.
    StandInCapability service;
    QString error;
    if (!service.load(StandInScenario::chooseFile(libraryDirectory()), error))
        _logLine("rtcsdk: capability answer unusable, nothing confirmed: " + error.toStdString());
    m_callbackWorker.postAfter(service.delayMs, [this, service, capability] {
        m_callbacks->onReportCapabilityResult(service.answer(capability));
    });
}

void StandInSdk::logUpload(int kind, const char*)
{
    _logLine("rtcsdk: logUpload kind=" + std::to_string(kind));
    StandInLogUpload service;
    QString error;
    // A broken scenario refuses, so that nothing is taken for uploaded.
    if (!service.load(StandInScenario::chooseFile(libraryDirectory()), error)) {
        _logLine("rtcsdk: log upload answer unusable, upload refused: " + error.toStdString());
        service.resultCode = StandInLogUpload::kRefused;
    }
    // In this case the client gets no callback at all, not even a failure. Other kinds of upload
    // are still answered after the delay.
    if (kind == 0 && service.logsNeverAnswered) {
        _logLine("rtcsdk: logUpload kind=0 left unanswered");
        return;
    }
    m_callbackWorker.postAfter(service.delayMs,
                               [this, service, kind] { m_callbacks->onLogUploadResult(service.answer(kind)); });
}

// ---- Client upgrades ----

void StandInSdk::upgradeCheck(const char* platform, const char* channel, const char* clientType)
{
    _logLine("rtcsdk: upgradeCheck platform=" + textOf(platform) + " channel=" + textOf(channel) +
             " client=" + textOf(clientType));
    // A copy, so that the failure code set for this check does not change m_upgrade, which the
    // download steps read later.
    StandInUpgrade plan = m_upgrade;
    if (!m_upgradeError.empty()) {
        _logLine("rtcsdk: upgrade answer unusable, check fails: " + m_upgradeError);
        plan.resultCode = 1;
    }
    const std::string asked = textOf(platform);
    // Affects the log only; the client is answered in either case, and checkAnswer works out what
    // it is told for the platform asked about.
    if (!plan.offersFor(asked))
        _logLine("rtcsdk: no upgrade offered for platform " + asked);
    m_callbackWorker.postAfter(plan.delayMs,
                               [this, plan, asked] { m_callbacks->onUpgradeCheckResult(plan.checkAnswer(asked)); });
}

void StandInSdk::upgradeDownload()
{
    if (!m_upgradeError.empty())
        _logLine("rtcsdk: upgrade download unusable: " + m_upgradeError);
    // Each download gets a number of its own, which its queued steps carry along. If download 1
    // has its step for chunk 4 queued when a second one begins, the counter goes to 2 and the old
    // step returns without copying. This ends a chain of steps without having to take tasks out of
    // the worker's queue.
    const int download = ++m_upgradeDownload;
    m_upgradeRunning = true;
    _logLine("rtcsdk: upgradeDownload " + m_upgrade.fileName + " chunks=" + std::to_string(m_upgrade.chunks));
    m_callbackWorker.postAfter(m_upgrade.delayMs, [this, download] { _upgradeChunk(download, 0); });
}

void StandInSdk::upgradeStopDownload()
{
    _logLine("rtcsdk: upgradeStopDownload");
    // Swaps the flag in one step, so of several stops only the one that finds it set reports to
    // the client. A stop after the download has ended does nothing.
    if (!m_upgradeRunning.exchange(false))
        return;
    // Makes the step that is still queued outdated, so it copies no chunk and reports no progress
    // after the stop.
    ++m_upgradeDownload;
    m_callbackWorker.post([this] {
        KorvSDK::ZkBaseResult result;
        result.resultCode = 2;
        result.message = KorvSDK::ZkString("download stopped");
        m_callbacks->onUpgradeDownloadResult(result);
    });
}

// Copies one chunk, reports the progress and queues itself for the next after chunkMs, which
// leaves the worker free for other callbacks in between. The chain ends with one result, after the
// last chunk or at the first that cannot be copied, or silently when its number is outdated.
void StandInSdk::_upgradeChunk(int download, int index)
{
    const StandInUpgrade& plan = m_upgrade;
    if (download != m_upgradeDownload)
        return;
    // The loss is reported to the client and the copying carries on; whether the download fails at
    // the end is decided by failCode alone.
    if (index == plan.connectionLossAtChunk) {
        _logLine("rtcsdk: upgrade download loses the connection");
        m_callbacks->onNetworkStateChanged(false, "");
    }
    KorvSDK::ZkBaseResult result;
    if (!plan.copyChunk(index)) {
        m_upgradeRunning = false;
        result.resultCode = 1;
        result.message = KorvSDK::ZkString("package source unreadable");
        m_callbacks->onUpgradeDownloadResult(result);
        return;
    }
    // Counts the chunk just copied: four chunks give 25, 50, 75 and 100. The factor 100.0 keeps
    // the division from being cut to whole numbers. The 100 is reported before the final result,
    // also when that result is a failure.
    m_callbacks->onUpgradeDownloadProgressChanged(100.0 * (index + 1) / plan.chunks);
    if (index + 1 < plan.chunks) {
        m_callbackWorker.postAfter(plan.chunkMs,
                                   [this, download, index] { _upgradeChunk(download, index + 1); });
        return;
    }
    m_upgradeRunning = false;
    // Done after the last copy and before the result goes out, so that the client finds the
    // altered file when it reacts to the callback.
    if (plan.corrupt)
        plan.corruptTarget();
    result.resultCode = plan.failCode;
    _logLine("rtcsdk: upgradeDownload finished code=" + std::to_string(plan.failCode));
    m_callbacks->onUpgradeDownloadResult(result);
}

// ---- Calls and meetings ----

void StandInSdk::makeCall(const char* number, const char* password, KorvSDK::ZkCallMode, const char* displayName,
                          const char*, const char*, bool videoMuted, bool micMuted)
{
    // The texts are copied into the request, so the meeting does not depend on the caller's
    // pointers. Call mode and the other unnamed arguments have no effect.
    StandInMeeting::CallRequest request;
    request.number = textOf(number);
    request.password = textOf(password);
    request.displayName = textOf(displayName);
    request.videoMuted = videoMuted;
    request.micMuted = micMuted;
    m_meeting.makeCall(request);
    // What the client asked of camera and microphone, for tests of the join defaults.
    _logLine(std::string("rtcsdk: call media videoMuted=") + (videoMuted ? "1" : "0") + " micMuted="
             + (micMuted ? "1" : "0"));
    m_faces.callPlaced(request.number);
    // Null for a number the scenario does not know. The call has been passed to the meeting by
    // then, which answers it; the board merely gets an empty whiteboard and no live content.
    const StandInMeetingPlan::Meeting* plan = m_scenario.findMeeting(request.number);
    m_board.callPlaced(request.number, request.displayName, plan ? plan->whiteboard : QJsonObject(),
                       plan && plan->contentLive);
}

void StandInSdk::dropCall()
{
    m_meeting.dropCall();
    m_board.callEnded();
}

void StandInSdk::endMeeting(const char*, const char*)
{
    // Does the same as dropCall; the two ids are not used. The board is told in both, so that its
    // state ends with the call.
    m_meeting.dropCall();
    m_board.callEnded();
}

void StandInSdk::startWhiteboard() { m_board.startWhiteboard(); }
void StandInSdk::stopWhiteboard() { m_board.stopWhiteboard(); }
void StandInSdk::cleanWhiteboard() { m_board.cleanWhiteboard(); }
void StandInSdk::sendWhiteboardLine(KorvSDK::ZkLine* line) { m_board.sendWhiteboardLine(line); }
void StandInSdk::startAnnotation() { m_board.startAnnotation(); }
void StandInSdk::stopAnnotation() { m_board.stopAnnotation(); }
void StandInSdk::cleanAnnotation() { m_board.cleanAnnotation(); }
void StandInSdk::sendAnnotationLine(KorvSDK::ZkLine* line) { m_board.sendAnnotationLine(line); }

KorvSDK::ZkStatistics* StandInSdk::getStatistics()
{
    // Built anew from the meeting's present state at each request, so the figures follow the call
    // instead of being kept here.
    return m_statistics.build(m_meeting.statisticsView());
}

// Returns a member, so the caller must not release it, and the next call writes over its texts.
// The loop's bound has to match the eleven names in `kinds`, whose order decides the index of each
// text.
KorvSDK::ZkDetailStatistics* StandInSdk::getDetailStatistics()
{
    static const char* const kinds[] = {"DBA", "ETC", "ARX", "ATX", "VTX", "VRX", "ROSTER", "CARX", "CATX", "CVTX", "CVRX"};
    for (int i = 0; i < 11; ++i) {
        const std::string text = std::string("stand-in ") + kinds[i] + " statistics";
        m_detailStatistics.texts[i] = KorvSDK::ZkString(text.c_str());
    }
    return &m_detailStatistics;
}

unsigned int StandInSdk::getDumpFlagValue(KorvSDK::ZkDumpType type)
{
    const int bit = int(type);
    // Type 3 gives 8, and type 0 gives 1. A type outside 0 to 31 gives 0, because shifting a
    // 32-bit value by its width or more, or by a negative amount, is undefined.
    return bit >= 0 && bit < 32 ? 1u << bit : 0u;
}

void StandInSdk::setMediaDumpMask(unsigned int mask)
{
    _logLine("rtcsdk: media dump mask=" + std::to_string(mask));
}

void StandInSdk::saveDump()
{
    _logLine("rtcsdk: save dump");
}

void StandInSdk::startCloudRecord(bool)
{
    m_meeting.startCloudRecord();
}

void StandInSdk::stopCloudRecord()
{
    m_meeting.stopCloudRecord();
}

void StandInSdk::changeLayout(KorvSDK::ZkArray<KorvSDK::ZkUnityLayoutRequest>* requests)
{
    // Copied into windows of the meeting's own type, so the caller's array may be released after
    // the call. A null array counts as an empty one, and the meeting is still told, which replaces
    // the earlier layout request.
    std::vector<StandInStreamList::Window> windows;
    if (requests) {
        for (const KorvSDK::ZkUnityLayoutRequest& request : *requests) {
            StandInStreamList::Window window;
            window.windowId = textOf(request.windowId);
            window.layoutMode = request.layoutMode;
            window.pageIndex = request.pageIndex;
            window.lockedPosition = request.lockedPosition;
            window.maxCells = request.maxCells;
            windows.push_back(window);
        }
    }
    std::string modes;
    // The comma is put before each mode except the first, so modes 1, 3 and 3 are logged as
    // "1,3,3".
    for (const StandInStreamList::Window& window : windows)
        modes += (modes.empty() ? "" : ",") + std::to_string(window.layoutMode);
    _logLine("rtcsdk: changeLayout windows=" + std::to_string(windows.size()) + " modes=" + modes);
    m_meeting.changeLayout(windows);
}

void StandInSdk::setRenderResources(KorvSDK::ZkArray<uint64_t>* renderIds)
{
    // A null array is passed on as an empty list rather than ignored, here and in
    // setVideoRenderConfig, so a client can take its render ids back.
    std::vector<uint64_t> ids;
    if (renderIds)
        ids.assign(renderIds->begin(), renderIds->end());
    m_meeting.setRemoteRenderIds(ids);
}

void StandInSdk::setVideoRenderConfig(bool, KorvSDK::ZkArray<uint64_t>* renderIds, uint64_t contentId)
{
    std::vector<uint64_t> ids;
    if (renderIds)
        ids.assign(renderIds->begin(), renderIds->end());
    m_meeting.setLocalRenderIds(ids, contentId);
}

void StandInSdk::setVideoMute(bool muted)
{
    _logLine(std::string("rtcsdk: setVideoMute muted=") + (muted ? "1" : "0"));
    m_meeting.setVideoMuted(muted);
}

void StandInSdk::setMicMute(bool muted)
{
    _logLine(std::string("rtcsdk: setMicMute muted=") + (muted ? "1" : "0"));
    m_meeting.setMicMuted(muted);
}

void StandInSdk::sendSpeakingRequest(bool ask)
{
    m_meeting.speakingRequest(ask);
}

void StandInSdk::meetingControlMuteRequest(const char* meetingId, const char* confUri, const char* uri,
                                           const char* encryption)
{
    _logLine("rtcsdk: meetingControlMuteRequest meetingId=" + textOf(meetingId) + " confUri=" + textOf(confUri) +
             " uri=" + textOf(uri) + " encryption=" + textOf(encryption));
    // The service takes the user's answer to the host's unmute request.
    m_callbackWorker.postAfter(0, [this] { m_callbacks->onMeetingControlMuteResult(KorvSDK::ZkBaseResult()); });
}

void StandInSdk::sendSpeakingEnd()
{
    m_meeting.speakingEnd();
}

void StandInSdk::startCamera()
{
    _logLine("rtcsdk: camera started, device=" + m_devices.selected(KorvSDK::ZkMediaDevCamera));
    m_meeting.setCameraRunning(true);
    // The local picture is pushed too, in or out of a meeting.
    m_callbackWorker.post([this] { m_pusher.wake(); });
}

void StandInSdk::stopCamera()
{
    _logLine("rtcsdk: camera stopped");
    m_meeting.setCameraRunning(false);
}

// Returns 1 when the caller's frame has been filled and 0 when there is nothing to hand over, in
// which case the frame stays as it was. The picture comes from the meeting, the media preview or
// the shared content, is drawn into a buffer of m_frames and is then copied for the caller.
int StandInSdk::getVideoFrame(const char* sourceId, bool content, KorvSDK::ZkVideoFrame& frame,
                              KorvSDK::ZkVideoFormat format)
{
    const std::string source = textOf(sourceId);
    StandInPicture::Feed feed;
    const bool shown = m_meeting.feed(source, content, feed) ||
                       (source == StandInMediaShare::kPreviewId && m_media.feed(feed));
    // Effects belong to the user's own camera preview; content and the pictures of others are left
    // as the feed describes them.
    if (shown && !content && source == StandInMeeting::kLocalPreviewId)
        m_effects.apply(feed.look);
    // One's own content shows what the capture reads, once it has read something.
    KorvSDK::ZkVideoFrame pulled = frame;
    // For the user's own content the captured picture is tried first. If it yields nothing, or for
    // any other source, the frame is drawn from the feed, or from null when no feed is shown. The
    // work is done on the copy `pulled`, so a failed attempt does not leave a half-changed frame
    // with the caller.
    const bool filled = (content && source == StandInMeeting::kLocalContentId
                         && m_frames.pullCaptured(source, content, *m_sharing.capturedContent(), format, pulled))
                        || m_frames.pull(source, content, shown ? &feed : nullptr, format, pulled);
    if (!filled)
        return 0;
    // The frame's buffer is the caller's from here on, released with free():
    // the store keeps drawing its next frame over its own.
    auto* handed = static_cast<unsigned char*>(std::malloc(size_t(pulled.size)));
    if (!handed)
        return 0;
    std::memcpy(handed, pulled.data, size_t(pulled.size));
    // The pointer is exchanged before the frame is handed out; otherwise the caller would free the
    // store's own buffer.
    pulled.data = handed;
    frame = pulled;
    return 1;
}

void StandInSdk::startContentSharing(KorvSDK::ZkDualStreamMode, bool, bool)
{
    // True means that the request has been answered there, so no sharing begins and the pusher is
    // not woken.
    if (_answerShareStart())
        return;
    m_meeting.startContentSharing();
    // After the sharing has started on the worker, where the pusher looks for it.
    m_callbackWorker.post([this] { m_pusher.wake(); });
}

void StandInSdk::stopContentSharing()
{
    m_meeting.stopContentSharing();
}

void StandInSdk::startContentCapture(KorvSDK::ZkContentCaptureType type, KorvSDK::ZkContentInfo* info, bool)
{
    _logLine("rtcsdk: content capture started, type=" + std::to_string(int(type)));
    _nameOtherSource(int(type), info);
    m_meeting.startContentCapture(int(type));
    m_sharing.startCapture(int(type), info);
    // Type 3 also starts m_media, which takes its source from the info's text, or null without an
    // info block. It comes on top of the meeting and m_sharing, which are told of every type.
    if (int(type) == 3)
        m_media.startCapture(info ? info->text : nullptr);
    m_callbackWorker.post([this] { m_pusher.wake(); });
}

void StandInSdk::stopContentCapture()
{
    _logLine("rtcsdk: content capture stopped");
    m_meeting.stopContentCapture();
    m_sharing.stopCapture();
    // Stopped whatever type was captured, since the type is not remembered here.
    m_media.stop();
}

// ---- Local recording and face recognition ----

void StandInSdk::_startRecordingAndFaces()
{
    // Loads before it starts, for both members, so they begin with the scenario's values; a failed
    // load is logged and the member is started all the same.
    const QString path = StandInScenario::chooseFile(libraryDirectory());
    QString error;
    if (!m_recording.load(path, error))
        _logLine("rtcsdk: localRecording unusable, defaults kept: " + error.toStdString());
    const QString appData = QString::fromLocal8Bit(m_settings.appDataDirectory.c_str());
    // Recordings go to LocalRecord under the application data folder until setRecordingsFilePath
    // names another place.
    m_recording.start(m_callbacks, QDir(appData).filePath(QStringLiteral("LocalRecord")).toStdString());
    // Text left over from the recording must not stay: a load that ends in readBytes takes a
    // non-empty `error` for a failure, so the faces would be refused for the recording's fault.
    error.clear();
    if (!m_faces.load(path, error))
        _logLine("rtcsdk: face unusable, face recognition off: " + error.toStdString());
    m_faces.start(m_callbacks, &m_scenario);
}

void StandInSdk::startLocalRecord(const char* filePath, KorvSDK::ZkLocalRecordType, KorvSDK::ZkLocalRecordMode,
                                  KorvSDK::ZkVideoResolution, bool, KorvSDK::ZkLocalRecordBusinessInfo*)
{
    m_recording.startRecord(textOf(filePath));
}

void StandInSdk::stopLocalRecord(const char* businessId)
{
    m_recording.stopRecord(textOf(businessId));
}

void StandInSdk::updateLocalRecordLayout(KorvSDK::ZkLocalRecordLayout* layout)
{
    if (layout)
        _logLine("rtcsdk: updateLocalRecordLayout elements=" + std::to_string(layout->elements.size()));
}

void StandInSdk::setRecordingsFilePath(KorvSDK::ZkLocalRecordStorePath* path)
{
    if (path)
        m_recording.setStoreFolder(path->directory);
}

void StandInSdk::enableEB(bool enabled)
{
    m_faces.enableNameplate(enabled);
}

void StandInSdk::startAIFace(bool start, KorvSDK::ZkFaceType type)
{
    m_faces.switchFeature(start, int(type));
}

// ---- Devices and levels ----

KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>* StandInSdk::getDevList(KorvSDK::ZkMediaDevType type)
{
    return m_devices.list(type);
}

void StandInSdk::chooseDev(KorvSDK::ZkMediaDevType type, const char* deviceId, const char* text, bool)
{
    const std::string id = textOf(deviceId);
    // A choice that concerns a second device is settled there and goes no further, so the device
    // in first use stays as it is.
    if (_chooseSecondDevice(type, id, textOf(text)))
        return;
    const bool known = m_devices.choose(type, id);
    _logLine("rtcsdk: chooseDev type=" + std::to_string(int(type)) + " id=" + id + (known ? "" : " (unknown)"));
    // An unknown id is logged and leads to no callback. A new speaker may have another mute state
    // than the last one, so the client is told it again.
    if (known && type == KorvSDK::ZkMediaDevSpeaker)
        _reportSpeakerMute();
}

namespace {
// A level between 10 and 90 that moves with the clock, like a played sound.
int movingLevel(double periodMs)
{
    // The phase runs from 0 to just under 1 within each period, and the half sine over it rises
    // and falls once. Phase 0 gives 10, 0.25 gives 10 + 56 = 66 and 0.5 gives the peak of 90.
    const double phase = double(QDateTime::currentMSecsSinceEpoch() % qint64(periodMs)) / periodMs;
    return 10 + int(80 * std::fabs(std::sin(phase * 3.14159265358979)));
}
} // namespace

// Does not open the file or play a sound. The flag makes getSpeakerPeakMeter return a moving level
// until stopPlayWavfile clears it, so the test does not end by itself.
void StandInSdk::startPlayWavFile(const char* gbkPath, int)
{
    _logLine("rtcsdk: startPlayWavFile " + textOf(gbkPath));
    m_wavPlaying = true;
}

void StandInSdk::stopPlayWavfile()
{
    _logLine("rtcsdk: stopPlayWavfile");
    m_wavPlaying = false;
}

void StandInSdk::enableListnerTest(bool enabled)
{
    _logLine(std::string("rtcsdk: enableListnerTest ") + (enabled ? "on" : "off"));
    m_listenerTest = enabled;
}

int StandInSdk::getSpeakerPeakMeter()
{
    // A running sound test goes before the meeting's level, so the meter moves outside a call too.
    // The microphone meter does the same with m_listenerTest and a different period, which keeps
    // the two from moving in step.
    if (m_wavPlaying)
        return movingLevel(700);
    return m_meeting.speakerLevel();
}

int StandInSdk::getSpeakerVolume()
{
    return m_mixer.volume(StandInMixer::Speaker);
}

void StandInSdk::setSpeakerVolume(int volume)
{
    // Logs what the mixer returns for the wish, not the number asked for. The callback carries no
    // level, so a client that wants the new one asks getSpeakerVolume; type 0 stands for the
    // speaker here and 1 for the microphone in setMicVolume.
    _logLine("rtcsdk: setSpeakerVolume " + std::to_string(m_mixer.setVolume(StandInMixer::Speaker, volume)));
    m_callbackWorker.post([this] { m_callbacks->onAudioVolumeChanged(KorvSDK::ZkAudioDataType(0), true); });
}

int StandInSdk::getMicPeakMeter()
{
    if (m_listenerTest)
        return movingLevel(450);
    return m_meeting.micLevel();
}

int StandInSdk::getMicVolume()
{
    return m_mixer.volume(StandInMixer::Microphone);
}

void StandInSdk::setMicVolume(int volume)
{
    _logLine("rtcsdk: setMicVolume " + std::to_string(m_mixer.setVolume(StandInMixer::Microphone, volume)));
    m_callbackWorker.post([this] { m_callbacks->onAudioVolumeChanged(KorvSDK::ZkAudioDataType(1), true); });
}

// ---- Password change and SOCKS proxy test -----------------------------------
// Both are answered on the callback thread, which also answers sign-ins, so an
// accepted change is what the next sign-in checks against. The answer is
// scheduled after the scenario's delay rather than waited for on that thread,
// which meanwhile goes on answering everything else.

const StandInAccountChecks& StandInSdk::_accountChecks()
{
    // Loads on first use and keeps the result, so a scenario rewritten after that does not change
    // these checks. Requests call this before they queue their answer, which is why the answers
    // can read m_accountChecks directly.
    if (!m_accountChecks.isLoaded())
        m_accountChecks.load(StandInScenario::chooseFile(libraryDirectory()));
    return m_accountChecks;
}

void StandInSdk::changePassword(const char* account, const char* oldPassword, const char* newPassword,
                                const char* verifyCode)
{
    const std::string name = textOf(account);
    // Never the passwords or the code: the log is a file anyone on the machine may read.
    _logLine("rtcsdk: changePassword account=" + name);
    m_callbackWorker.postAfter(_accountChecks().passwordChangeDelayMs,
                               [this, name, old = textOf(oldPassword), fresh = textOf(newPassword),
                                code = textOf(verifyCode)] { _answerPasswordChange(name, old, fresh, code); });
}

void StandInSdk::_answerPasswordChange(const std::string& account, const std::string& oldPassword,
                                       const std::string& newPassword, const std::string& code)
{
    // By name, or by the phone a code sign-in named it with.
    StandInScenario::Account* known = m_scenario.findAccount(account);
    KorvSDK::ZkBaseResult result;
    // Receives null when no account matches. A result of 0 is what permits `known` to be used
    // below, so passwordChangeResult must not return it for a missing account.
    result.resultCode = m_accountChecks.passwordChangeResult(known, oldPassword, newPassword, code);
    if (result.resultCode == 0) {
        // Written to the account inside m_scenario, where _answerSignIn looks it up: the old
        // password is refused from now on, and a refusal for a weak password no longer applies.
        // The change lives in memory and is gone with this object.
        known->password = newPassword;
        known->initialPassword = false;
        known->weakPasswordRefusal = 0;
    }
    _logLine("rtcsdk: changePassword result=" + std::to_string(result.resultCode));
    m_callbacks->onChangePasswordResult(result);
}

void StandInSdk::validateSocksProxy(KorvSDK::ZkNetProxy* proxy)
{
    // Without a proxy there is nothing to test, and the client gets no callback. Otherwise host,
    // port and credentials are copied here, since the block belongs to the caller, and the log
    // gets host and port alone.
    if (!proxy)
        return;
    const std::string host = proxy->host.c_str();
    const int port = proxy->port;
    _logLine("rtcsdk: validateSocksProxy " + host + ":" + std::to_string(port));
    m_callbackWorker.postAfter(_accountChecks().socksProxyDelayMs,
                               [this, host, port, user = textOf(proxy->user), password = textOf(proxy->password)] {
                                   _answerSocksProxyTest(host, port, user, password);
                               });
}

void StandInSdk::_answerSocksProxyTest(const std::string& host, int port, const std::string& user,
                                       const std::string& password)
{
    const std::string result = m_accountChecks.socksProxyResult(host, port, user, password);
    _logLine("rtcsdk: validateSocksProxy result=" + result);
    m_callbacks->onSocksProxyValidateResult(result.c_str());
}

// ---- Call history, participant details and downloads ------------------------
// The scenario file is read on the requesting thread; the answers follow on the
// callback thread after their delay.

void StandInSdk::callHistory()
{
    StandInCallHistory history;
    QString error;
    if (!history.load(StandInScenario::chooseFile(libraryDirectory()), error))
        _logLine("rtcsdk: callHistory unusable, answered with an error: " + error.toStdString());
    const bool usable = error.isEmpty();
    // The answer is worked out when it is delivered, with the time of that moment, so the delay
    // does not make its entries older than planned. After a failed load the client still gets a
    // result, marked with code 1.
    m_callbackWorker.postAfter(history.delayMs, [this, history, usable] {
        KorvSDK::ZkCallHistoryResult result = history.answer(QDateTime::currentSecsSinceEpoch());
        if (!usable)
            result.resultCode = 1;
        _logLine("rtcsdk: callHistory entries=" + std::to_string(result.entries.size()));
        m_callbacks->onGetCallHistoryResult(result);
    });
}

void StandInSdk::queryParticipantInfo(const char* callUri)
{
    StandInParticipantInfo participant;
    QString error;
    if (!participant.load(StandInScenario::chooseFile(libraryDirectory()), textOf(callUri), error))
        _logLine("rtcsdk: queryParticipantInfo without scenario: " + error.toStdString());
    // Posted without a delay and also after a failed load, so the client hears back in either
    // case.
    m_callbackWorker.post([this, participant] { m_callbacks->onGetParticipantInfoResult(participant.answer()); });
}

// Takes two routes. A name or e-mail change is decided on the callback thread, where
// m_signedInAccount is also written by sign-in and logout. An avatar is read from disk on the
// calling thread, and only its result is posted.
void StandInSdk::updateProfile(KorvSDK::ZkUserProfileType type, const char* value)
{
    const std::string text = textOf(value);
    if (type != KorvSDK::ZkUserProfileAvatar) {
        // Name (0) and e-mail (1): refused from the scenario's lists, else taken.
        m_callbackWorker.postAfter(0, [this, type, text] {
            KorvSDK::ZkUpdateProfileResult result;
            result.profileType = type;
            result.resultCode = _settings().profileAnswer(int(type), text);
            if (result.resultCode == 0 && type == 0)
                m_signedInAccount.displayName = text;
            _logLine("rtcsdk: updateProfile type=" + std::to_string(type) + " code=" +
                     std::to_string(result.resultCode));
            m_callbacks->onUpdateProfileResult(result);
            // The service then tells every client of the account its new name.
            if (result.resultCode == 0 && type == 0)
                m_callbacks->onUserNameChanged(int(m_signedInAccount.userId), text.c_str());
            // The user follows the link mailed to a new address.
            if (result.resultCode == 0 && type == 1 && _settings().emailConfirmedAfterMs >= 0) {
                // Counted from the accepted change, not from the request, and a negative delay
                // means that the address stays unconfirmed.
                m_callbackWorker.postAfter(_settings().emailConfirmedAfterMs, [this] {
                    _logLine("rtcsdk: e-mail address confirmed");
                    m_callbacks->onUserHasValidateEmail();
                });
            }
        });
        return;
    }
    KorvSDK::ZkUpdateProfileResult result;
    result.profileType = type;
    QFile picture(QString::fromUtf8(text.c_str()));
    // A picture is refused with code 1 when it cannot be opened, and also when no page server is
    // bound, since the stored avatar is kept with the web pages.
    if (!m_webPages.boundPort || !picture.open(QIODevice::ReadOnly)) {
        result.resultCode = 1;
    } else {
        const QByteArray bytes = picture.readAll();
        // The size is given explicitly, because image data contains zero bytes and would otherwise
        // be cut at the first of them.
        result.text = KorvSDK::ZkString(m_webPages.storeAvatar(std::string(bytes.constData(), size_t(bytes.size()))).c_str());
    }
    _logLine("rtcsdk: updateProfile type=" + std::to_string(type) + " code=" + std::to_string(result.resultCode));
    m_callbackWorker.post([this, result] { m_callbacks->onUpdateProfileResult(result); });
}

void StandInSdk::getUnreadNotificationMsgsCount()
{
    m_callbackWorker.post([this] {
        // Looked up on the callback thread, where pushed notices are recorded, so the count and
        // the newest notice belong to the same moment.
        const std::string newest = m_scenario.notices.newestUnread();
        _logLine("rtcsdk: unread notices " + std::to_string(m_scenario.notices.unreadCount()));
        m_callbacks->onGetUnreadNotificationMsgsCountResult(m_scenario.notices.unreadCount(), newest.c_str());
    });
}

void StandInSdk::nearExpireVodNoticeRequest(bool flag1, bool flag2, bool flag3)
{
    _logLine(std::string("rtcsdk: nearExpireVodNoticeRequest ") + (flag1 ? "1" : "0") + (flag2 ? "1" : "0") +
             (flag3 ? "1" : "0"));
    // The client's first request, with no choice made yet, asks for the reminder.
    if (flag1 || flag2 || flag3 || !m_scenario.notices.recordings.present)
        return;
    m_callbackWorker.post([this] {
        const StandInNotices::ExpiringRecordings& plan = m_scenario.notices.recordings;
        KorvSDK::ZkNearExpiredVodNoticeInfo info;
        info.name = KorvSDK::ZkString(plan.name.c_str());
        info.count = plan.count;
        info.cleanDays = plan.cleanDays;
        info.popupNotice = plan.popupNotice;
        m_callbacks->onNearExpiredVodNoticeInfo(info);
    });
}

void StandInSdk::downloadFile(const char* url, const char* gbkDirectory)
{
    StandInDownloads downloads;
    QString error;
    if (!downloads.load(StandInScenario::chooseFile(libraryDirectory()), error))
        _logLine("rtcsdk: downloads unusable, defaults kept: " + error.toStdString());
    // The folder arrives as GBK text. codecForName returns null when Qt has no such codec, and the
    // bytes are then read in the local encoding instead.
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    const QString directory = gbk ? gbk->toUnicode(textOf(gbkDirectory).c_str())
                                  : QString::fromLocal8Bit(textOf(gbkDirectory).c_str());
    const std::string address = textOf(url);
    _logLine("rtcsdk: downloadFile url=" + address + " folder=" + directory.toStdString());
    // Addresses under the web pages' own origin are answered there, without the delay planned for
    // downloads; the rest goes to fetch, which runs on the worker and holds up other callbacks
    // until it returns.
    if (_downloadOwnPage(address, directory))
        return;
    m_callbackWorker.postAfter(downloads.delayMs, [this, downloads, address, directory] {
        const KorvSDK::ZkDownloadStatusInfo result = downloads.fetch(address, directory);
        _logLine("rtcsdk: downloadFile status=" + std::to_string(result.status) + " url=" + address);
        m_callbacks->onDownloadStatusChanged(result);
    });
}

void StandInSdk::cancelDownload(const char* id)
{
    const std::string address = textOf(id);
    // Running transfers are found by their address, which serves as the id. Only downloads started
    // through m_chatDownloads can be stopped this way.
    const bool running = m_chatDownloads.cancel(address);
    _logLine("rtcsdk: cancelDownload url=" + address + (running ? "" : " (none running)"));
}

void StandInSdk::_loadUpgrade(const QString& path)
{
    QString error;
    // A failure does not stop the start. Its text is kept, and a non-empty m_upgradeError later
    // makes upgradeCheck answer with code 1.
    if (!m_upgrade.load(path, error))
        m_upgradeError = error.toStdString();
}

void StandInSdk::_startWebPages(const QString& path)
{
    QString error;
    if (!m_webPages.load(path, error)) {
        _logLine("rtcsdk: web pages unusable: " + error.toStdString());
        return;
    }
    if (!m_webPages.configured) {
        _logLine("rtcsdk: no web pages in the scenario");
        return;
    }
    // Set before the server starts, because a page may be requested as soon as it listens. The
    // server's handler uses a plain pointer to m_webPages, so the server must be stopped before
    // that member goes; shutdown does so.
    m_webPages.meeting = &m_meeting;
    const StandInWebPages* pages = &m_webPages;
    if (!m_webServer.start(m_webPages.port, [pages](const std::string& path, const std::string& query) {
            return pages->answer(path, query);
        })) {
        _logLine("rtcsdk: web pages cannot listen on port " + std::to_string(m_webPages.port));
        return;
    }
    // Set only once the server listens. A zero elsewhere, as in updateProfile or
    // _answerServerConfig, therefore means that there are no pages to point to. It comes before
    // the origin is passed on to the meeting and the tools.
    m_webPages.boundPort = m_webServer.port();
    m_meeting.setPageOrigin(m_webPages.origin());
    StandInTools::setPageOrigin(m_webPages.origin());
    _logLine("rtcsdk: web pages on " + m_webPages.origin());
}

bool StandInSdk::_downloadOwnPage(const std::string& address, const QString& directory)
{
    // The closing slash makes the match end with the port: an origin on port 80 would otherwise
    // also match an address on port 8080.
    const std::string prefix = m_webPages.origin() + "/";
    if (!m_webPages.boundPort || address.compare(0, prefix.size(), prefix) != 0)
        return false;
    const QUrl url(QString::fromStdString(address));
    // Asks the pages directly instead of going through the server. The path is passed decoded,
    // while the query stays percent-encoded, so that an encoded "&" inside a value is not taken
    // for a separator.
    const StandInWebServer::Reply reply =
        m_webPages.answer(url.path().toStdString(), url.query(QUrl::FullyEncoded).toStdString());
    if (StandInChat::Downloads::isChatFile(url.path(QUrl::FullyEncoded).toStdString())) {
        // Chat files go through m_chatDownloads, which knows them by address so that
        // cancelDownload can stop them; other pages are stored in a single task below.
        m_chatDownloads.start(address, reply, directory, m_callbackWorker, m_callbacks,
                              [this](const std::string& line) { _logLine(line); });
        return true;
    }
    m_callbackWorker.postAfter(0, [this, reply, address, directory] {
        const KorvSDK::ZkDownloadStatusInfo info =
            StandInDownloads::storeAnswer(address, reply.status, reply.body, reply.fileName, directory);
        _logLine("rtcsdk: downloadFile status=" + std::to_string(info.status) + " url=" + address);
        m_callbacks->onDownloadStatusChanged(info);
    });
    return true;
}

// ---- Video effects ----

void StandInSdk::setVirtualBgMode(KorvSDK::ZkVirtualBgMode mode)
{
    // The effect setters in this part hand the choice to m_effects. It shows where apply is
    // called: in the pusher's look function set by the constructor, and in getVideoFrame for the
    // local preview.
    m_effects.setVirtualBgMode(int(mode));
}

void StandInSdk::setVirtualBgImg(const char* imagePath)
{
    m_effects.setVirtualBgImg(imagePath);
}

void StandInSdk::setVideoFilterEffect(KorvSDK::ZkFilterStyle style, int level)
{
    m_effects.setFilter(int(style), level);
}

void StandInSdk::setVideoBeautyEffect(KorvSDK::ZkBeautyStyle style, int level)
{
    m_effects.setBeauty(int(style), level);
}

void StandInSdk::setLocalPreviewFlip(bool flip)
{
    m_effects.setPreviewFlip(flip);
}

void StandInSdk::setVideoLowLightEnhanceOptions(bool enabled, KorvSDK::ZkVideoLowLightEnhanceOptions options)
{
    m_effects.setLowLight(enabled, options);
}
