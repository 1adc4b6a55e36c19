// The SDK's callbacks, each turned into one signal. They run on the SDK's own
// threads: every argument is converted into a value that owns its memory before
// it is emitted, and kept state goes through m_kept.

#include "app/ConfigurationManager.h"
#include "app/ExceptionManager.h"
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkHardware.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkLogFlag.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkGbkText.h"
#include "sdk/ZkStrokeConverter.h"

#include <QFile>
#include <cstring>

using namespace KorvSDK;

namespace {
// A null pointer gives a null QString, which also counts as empty. The result owns its characters,
// so it may outlive the callback that received the pointer.
QString utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// For texts that arrive in the system's 8-bit encoding instead of UTF-8: the notification JSON and
// two of the meeting-control texts. Plain ASCII reads the same either way.
QString local8Bit(const char* text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

// Maps each byte to one character and cannot fail on a malformed sequence, as UTF-8 decoding
// could. Used for the call URI and the security key.
QString latin1(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

// Keeps order, duplicates and empty texts, so the list has as many items as the array.
QStringList utf8List(const ZkArray<ZkString>& texts)
{
    QStringList list;
    list.reserve(texts.size());
    for (const ZkString& text : texts)
        list << QString::fromUtf8(text.c_str());
    return list;
}

// A second code, held as text in the result's own code field. It is checked in addition to
// resultCode being 0; one without the other does not count as success.
const char kSuccessCode[] = "10200";
} // namespace

void KorvSdkAdaptor::onError(ZkError error)
{
    log(QStringLiteral("onSDKError : %1").arg(int(error)));
    emit initResult(int(error));
}

void KorvSdkAdaptor::onSocksProxyValidateResult(const char* result)
{
    emit sigSocksProxyValidateCompleted(utf8(result));
}

void KorvSdkAdaptor::onNetworkStateChanged(bool connected, const char* localAddress)
{
    const QString address = utf8(localAddress);
    // The check and the update share one write, so two callbacks arriving together cannot both use
    // up the flag. With the flag set, a first "disconnected" is swallowed and clears it, and a
    // second one goes through. A "connected" in between is kept as usual and leaves the flag set.
    const bool dropped = m_kept->write([&](KorvSdkKeptState::Values& kept) {
        if (kept.dropFirstDisconnect && !connected) {
            kept.dropFirstDisconnect = false;
            return true;
        }
        kept.connected = connected;
        kept.localAddress = address;
        return false;
    });
    // A swallowed report leaves no trace: no log line, no signal, no address update, and the kept
    // connection state stays as it was.
    if (dropped)
        return;
    log(QStringLiteral("onNetworkStateChanged1 : %1").arg(korvSdkLogFlag(connected)));
    emit sigConnectionChanged(connected, address);

    // Runs for a lost connection too, so the address passed on can be empty when the SDK gave
    // none.
    updateNetworkAddress(address, ZkHardware::getMac(address));
    if (connected) {
        const long long userId = getUserId();
        // The key ends in the user id, so each account has its own stamp: user 42 reads the
        // wsTimestamp key followed by 42. A stamp that is missing or not a number converts to 0,
        // and the report is still sent.
        const QString stamp =
            ZkCache::instance()->getString(ZkCacheKey::wsTimestamp() + QString::number(userId));
        reportAppInfo(static_cast<long long>(stamp.toULongLong()));
    }
}

void KorvSdkAdaptor::onWsConnectStateChanged(bool, const char*) {}

void KorvSdkAdaptor::onNetTestResult(const ZkNetTestResult& result)
{
    emit sigNetTestJson(result);
}

void KorvSdkAdaptor::onGetRouteListResult(const ZkRouteListResult& result)
{
    // An empty list raises no signal, so receivers can count on at least one site.
    if (result.sites.size() > 0)
        emit sigGetRouteListResult(result);
}

void KorvSdkAdaptor::onSaveRouteCodeResult(const ZkBaseResult& result)
{
    emit sigSaveRouteCodeResult(result.resultCode);
}

void KorvSdkAdaptor::onDeleteRouteCodeResult(const ZkBaseResult& result)
{
    emit sigDeleteRouteCodeResult(result.resultCode);
}

void KorvSdkAdaptor::onLoginStateChanged(ZkLoginState state, ZkError error, const ZkAccountInfo& account)
{
    // Everything about the login changes in one write, so a reader cannot meet the new state with
    // the old account. State, error, account, URI, key and name are taken over for any state, but
    // the user id only when signed in; after a logout the kept id is therefore still that of the
    // last user.
    const long long userId = m_kept->write([&](KorvSdkKeptState::Values& kept) {
        kept.loginState = state;
        kept.loginError = int(error);
        kept.account = account;
        kept.callUri = latin1(account.callUri.c_str());
        kept.securityKey = latin1(account.securityKey.c_str());
        // Safe form: a crash dump copies this memory and is uploaded; the key
        // is blanked out of every dump.
        ExceptionManager::hideSecret(kept.securityKey);
        kept.displayName = utf8(account.displayName.c_str());
        if (state == ZkLoginStateLoggedIn) {
            kept.userId = account.userId;
            // Wipes the reason kept by onKickOut, so that a new session does not inherit why the
            // last one ended.
            kept.kickOutReason = -1;
        }
        // Handed out so that the store below can be opened after the write has finished. In the
        // signed-in case it is the id just taken from the account.
        return kept.userId;
    });
    // Fault mended: announced first, the login reaches receivers on the main
    // thread while this thread has not yet kept the account nor opened the
    // user's store: they read the previous call URI and key, and that user's
    // settings as defaults, and their writes are lost. So both are done before
    // anyone hears of the login.
    if (state == ZkLoginStateLoggedIn)
        ZkCache::instance()->initWithUserId(static_cast<long>(userId));
    // Emitted for each state, failures included. On a logout it comes before the user's store is
    // closed, so directly connected receivers still find that store open.
    emit sigLoginResult(state, int(error), account);
    if (state != ZkLoginStateLoggedOut)
        return;
    ZkCache::instance()->closeUserCache();
    // A server change made while signed in waits for the logout.
    UIConfig* server = UIConfig::getInstance();
    if (server->isNeedUpdateServer()) {
        // Cleared before the update is started, so that another logout does not start it a second
        // time.
        server->setNeedUpdateServer(false);
        // Called by name, so updateRestServer has to stay a slot or invokable method of that exact
        // name; a rename would compile and then fail at run time. With AutoConnection it runs at
        // once if this is the object's own thread and is otherwise queued there.
        QMetaObject::invokeMethod(server, "updateRestServer", Qt::AutoConnection);
    }
}

void KorvSdkAdaptor::onKickOut(ZkKickOutReason reason)
{
    // The user's store is closed before the signal, the reverse of the logout path in
    // onLoginStateChanged. Receivers of sigKickOut must not expect that user's settings to be
    // open.
    ZkCache::instance()->closeUserCache();
    log(QStringLiteral("onKickOut : %1").arg(int(reason)));
    // Kept before the signal, so both tell the same reason; it stays until the next successful
    // login sets it back to -1.
    m_kept->write([reason](KorvSdkKeptState::Values& kept) { kept.kickOutReason = int(reason); });
    emit sigKickOut(int(reason));
}

void KorvSdkAdaptor::onRegisterNewUserError(const ZkNewRegisterResult& result)
{
    emit sigRegisterNewUserError(result);
}

void KorvSdkAdaptor::onSendVerifyCodeShortMessageResult(const ZkBaseResult& result)
{
    emit sigVerifyCodeResult(result.resultCode, utf8(result.message.c_str()));
}

void KorvSdkAdaptor::onCheckVerifyCodeResult(const ZkBaseResult& result)
{
    emit sigCheckVerifyCodeResult(result.resultCode);
}

void KorvSdkAdaptor::onVisitorAccountApply(const ZkBaseResult& result)
{
    emit sigOnVisitorAccountApply(result.resultCode, utf8(result.message.c_str()));
}

// The second argument is the result code as text: success gives true with "0", while a code of 7
// gives false with "7".
void KorvSdkAdaptor::onChangePasswordResult(const ZkBaseResult& result)
{
    if (result.resultCode == 0) {
        emit sigPasswordChange(true, QStringLiteral("0"));
        return;
    }
    log("changepassword error");
    emit sigPasswordChange(false, QString::number(result.resultCode));
}

// The kept copy is replaced before the signal, so a receiver reading it back gets the
// configuration it has just been told about.
void KorvSdkAdaptor::onServerConfigChanged(const ZkServerConfig& config)
{
    m_kept->write([&](KorvSdkKeptState::Values& kept) { kept.serverConfig = config; });
    emit sigServerConfig(config);
}

void KorvSdkAdaptor::onAuthCompositeResult(const ZkBaseResult& result)
{
    log(QStringLiteral("onAuthCompositeResult code = %1").arg(result.resultCode));
    emit sigAuthCompositeCode(result.resultCode);
}

void KorvSdkAdaptor::onUpdateProfileResult(const ZkUpdateProfileResult& result)
{
    if (result.profileType == ZkUserProfileAvatar) {
        // The path is taken and emptied in one step, so one answer deletes the file and a second
        // avatar answer finds an empty path and deletes nothing. The deletion itself happens after
        // the write, without holding the lock. It does not depend on the result code: the
        // temporary file goes after a failed update too.
        const std::string path = m_kept->write([](KorvSdkKeptState::Values& kept) {
            std::string taken;
            taken.swap(kept.avatarTempPath);
            return taken;
        });
        // A file that cannot be removed is logged and otherwise ignored; its path is no longer
        // kept, so it is not tried again from here.
        if (!path.empty() && !QFile::remove(QString::fromStdString(path))) {
            log(QStringLiteral("%1 remove avatar temp file failed! fileName = %2")
                    .arg(QLatin1String(__func__), QString::fromStdString(path)));
        }
    }
    emit sigUpdateProfileResult(result);
}

// The steps are ordered so that the received flag comes true after the configuration is kept, the
// cache is filled and the translucent-window setup has run. Whoever sees the flag or the signal
// may therefore rely on all three. A failed answer changes none of them.
void KorvSdkAdaptor::onClientConfigResult(const ZkClientConfigResult& result)
{
    if (result.resultCode == 0) {
        m_kept->write([&](KorvSdkKeptState::Values& kept) { kept.clientConfig = result; });
        _storeClientConfigSettings(result);
        _initEnableTranslucenceVideoWindow();
        m_kept->write([](KorvSdkKeptState::Values& kept) { kept.clientConfigReceived = true; });
        emit sigClientConfigResult(result);
    }
    // Asked for after a failure as well. On success it has to follow the cache writes above,
    // because isShown reads the ServiceEntry switch when the history answer is turned into rows.
    callHistory();
}

// Copies the switches into the cache, where other code looks them up by key. Mind the argument
// order of set: the value comes first and the key second.
void KorvSdkAdaptor::_storeClientConfigSettings(const ZkClientConfigResult& result)
{
    using Switch = ZkClientConfigResult::Switch;
    ZkCache* cache = ZkCache::instance();
    // This is the switch that isShown consults for the pre-sale number, so a change here shows up
    // with the next history answer.
    cache->set(result.switches[Switch::ServiceEntry], ZkCacheKey::uiconfig188());
    cache->set(result.switches[Switch::ProfileGuidance], ZkCacheKey::uiconfigProfileGuidance());
    cache->set(result.switches[Switch::FeedbackService], ZkCacheKey::uiconfigFeedbackService());
    cache->set(result.switches[Switch::FeedbackEntry], ZkCacheKey::uiconfigFeedback288());
    cache->set(result.switches[Switch::ProfileEnterprise], ZkCacheKey::uiconfigProfileEnterprise());
    cache->set(result.switches[Switch::StartMeetingInvite], ZkCacheKey::uiconfigStartMeetingInvite());
    cache->set(result.switches[Switch::MeetingInvite], ZkCacheKey::uiconfigMeetingInvite());
    // The channels count only while the invitation switch is on; when it is off, the value stored
    // earlier stays. What is stored is true when "wx" is absent: a list with "wx" in it gives
    // false, an empty list gives true.
    if (result.switches[Switch::StartMeetingInvite]) {
        const QStringList channels = utf8List(result.invitationChannels);
        cache->set(!channels.contains(QStringLiteral("wx")), ZkCacheKey::uiconfigStartMeetingWx());
    }
}

void KorvSdkAdaptor::onGetEnterpriseConfigResult(bool enabled)
{
    emit sigGetEnterpriseConfigResponse(enabled);
}

void KorvSdkAdaptor::onGetUnreadNotificationMsgsCountResult(int count, const char* text)
{
    emit sigGetUnreadNotificationMsgsCountResponse(count, utf8(text));
}

void KorvSdkAdaptor::onGetVisitorAccountValidTimeResult(int validTime)
{
    emit sigGetVisitorAccountValidTimeResponse(validTime);
}

void KorvSdkAdaptor::onGetExclusiveNameCharactersResult(const ZkExclusiveNameCharactersResult& result)
{
    // Stored before the signal, so receivers can read the same characters from the cache.
    ZkCache::instance()->set(result.characters.c_str(), ZkCacheKey::nameSupportCharacters());
    emit sigUserServerConfigResult(utf8(result.characters.c_str()));
    // This answer also sets off the crash dump check. The outcome of an upload of kind 1 comes
    // back through onLogUploadResult.
    _checkCrashDumps();
}

void KorvSdkAdaptor::onGetDefaultNameCharactersResult(const ZkDefaultNameCharactersResult& result)
{
    ZkCache::instance()->set(result.characters.c_str(), ZkCacheKey::nameDefaultSupportCharacters());
    emit sigUDefaultServerConfigResult(utf8(result.characters.c_str()));
}

void KorvSdkAdaptor::onDeviceConfigResult(const ZkDeviceConfigResult& result)
{
    // Copied field by field into the kept record. These are the same three switches that
    // setEnableCallRecovery and the two no-disturb setters write ahead of time, so the SDK's
    // report replaces what they assumed.
    m_kept->write([&](KorvSdkKeptState::Values& kept) {
        kept.deviceConfig.resultCode = result.resultCode;
        kept.deviceConfig.value = result.value;
        kept.deviceConfig.noDisturbInCall = result.noDisturbInCall;
        kept.deviceConfig.callRecovery = result.callRecovery;
        kept.deviceConfig.noDisturbInHosting = result.noDisturbInHosting;
    });
    emit sigDeviceConfig(result);
}

void KorvSdkAdaptor::onGetThirdPlatformsResult(const ZkThirdPlatformsResult& result)
{
    // Both codes have to agree, and any other combination ends here without a signal.
    if (result.resultCode != 0 || std::strcmp(result.code.c_str(), kSuccessCode) != 0)
        return;
    // The entries are copied into a vector of their own, since the SDK's array need not outlast
    // the callback.
    const std::vector<ZkThirdPlatformInfo> platforms(result.platforms.begin(), result.platforms.end());
    emit sigGetThirdCompanyInfo(platforms);
}

// There are three outcomes. A nonzero resultCode raises nothing. With resultCode 0 and the success
// text, the signal carries the sign-in data and an empty error. With resultCode 0 and any other
// text, it carries an empty record and the error message, so receivers can tell the cases apart by
// the second argument.
void KorvSdkAdaptor::onGetEnterpriseDomainNameResult(const ZkEnterpriseDomainNameResult& result)
{
    if (result.resultCode != 0)
        return;
    if (std::strcmp(result.code.c_str(), kSuccessCode) == 0)
        emit sigGetSSOInfo(result.ssoInfo, QString());
    else
        emit sigGetSSOInfo(ZkSSOInfo(), utf8(result.error.c_str()));
}

void KorvSdkAdaptor::onGetEnterpriseInfoResult(const ZkEnterpriseInfoResult& result)
{
    // No signal goes with this; the record waits in the kept state for whoever reads it next.
    m_kept->write([&](KorvSdkKeptState::Values& kept) { kept.enterpriseInfo = result; });
}

void KorvSdkAdaptor::onMeetingRoomConfigResult(const ZkCloudMeetingRoomResult& result)
{
    if (result.resultCode != 0) {
        log(QStringLiteral("%1 error = %2")
                .arg(QLatin1String("onMeetingRoomConfigResult"))
                .arg(result.resultCode));
        // The room data from the last good answer stays in place.
        return;
    }
    // Number, name and both passwords change together with the full record. onGetCallHistoryResult
    // reads the number and name to mark or add the user's own room, so rows built before this
    // answer keep the old ones until the next history answer.
    m_kept->write([&](KorvSdkKeptState::Values& kept) {
        kept.meetingNumber = utf8(result.meetingNumber.c_str());
        kept.meetingDisplayName = utf8(result.displayName.c_str());
        kept.meetingPassword = utf8(result.password.c_str());
        kept.meetingControlPassword = utf8(result.meetingControlPassword.c_str());
        kept.meetingRoom = result;
    });
    emit sigMeetingRoomConfig(result);
}

void KorvSdkAdaptor::onUpdateConfConfigResult(const ZkBaseResult& result)
{
    emit sigUpdateConfConfigJson(result.resultCode);
}

void KorvSdkAdaptor::onGetConfConfigAboutScheduledCallResult(const ZkOnlySchemeMeetingInfo& result)
{
    emit sigGetChargeMeetingConfConfigJson(result);
}

void KorvSdkAdaptor::onUpdateConfConfigAboutScheduledCallResult(const ZkBaseResult& result)
{
    emit sigUpdateChargeMeetingConfConfigJson(result);
}

void KorvSdkAdaptor::onGetConfCapacityResult(const ZkMeetingCapacityInfo& result)
{
    emit sigGetMeetingCapacityJson(result);
}

void KorvSdkAdaptor::onSetRecoveryConfAfterReconnectionResult(const ZkBaseResult&) {}

void KorvSdkAdaptor::onSetNoDisturbInHostingResult(const ZkBaseResult&) {}

void KorvSdkAdaptor::onSetNoDisturbInCallResult(const ZkBaseResult&) {}

void KorvSdkAdaptor::onUserNameChanged(int userId, const char* name)
{
    const QString displayName = utf8(name);
    // The id check and the rename share one write, so a login in between cannot put another user's
    // name on the new account. Changes reported for other users end here without a signal.
    const bool own = m_kept->write([&](KorvSdkKeptState::Values& kept) {
        if (kept.userId != userId)
            return false;
        kept.displayName = displayName;
        return true;
    });
    if (!own)
        return;
    // The signed-in account is the main thread's; its copy changes there,
    // before any receiver hears the change.
    QMetaObject::invokeMethod(
        this, [this, displayName] { m_signedIn.displayName = displayName; }, Qt::QueuedConnection);
    // Carries no name; receivers have to fetch the new one themselves.
    emit sigUserNameChanged();
}

void KorvSdkAdaptor::onEnableChangeName(bool enabled)
{
    emit sigEnabeChangeName(enabled);
}

void KorvSdkAdaptor::onUserHasValidateEmail()
{
    emit sigValidateMailSuccess();
}

void KorvSdkAdaptor::onApiGatewayInfoChanged(const ZkApiGatewayInfo& info)
{
    // Both texts are copied into kept strings in one write, so a reader does not get a new token
    // with an old secret. No signal announces the change.
    m_kept->write([&](KorvSdkKeptState::Values& kept) {
        kept.apiAccessToken = info.accessToken.c_str();
        kept.apiSignSecret = info.signSecret.c_str();
        // Safe form: a crash dump copies this memory and is uploaded; both
        // secrets are blanked out of every dump.
        ExceptionManager::hideSecret(QString::fromStdString(kept.apiAccessToken));
        ExceptionManager::hideSecret(QString::fromStdString(kept.apiSignSecret));
    });
}

void KorvSdkAdaptor::onUserInfoByNumberResult(const ZkCallUserInfo& info)
{
    emit sigUserInfoByNumberResult(info);
}

void KorvSdkAdaptor::onCallStateChanged(const ZkCallStateInfo& info)
{
    log(QStringLiteral("onCallState, callState : %1, number : %2")
            .arg(info.callState)
            .arg(utf8(info.remoteNumber.c_str())));
    // Fault mended: a call that ends while sharing reports no content state;
    // with the share flag kept, the next meeting's share button would only
    // "stop" the dead share and never start one.
    if (info.callState == 1)
        m_kept->write([](KorvSdkKeptState::Values& kept) {
            kept.faceRecognitionStarted = false;
            kept.contentSharing = false;
        });
    // Emitted for each state. For state 1 the two flags above are already cleared, so receivers
    // that look at them see the call as over.
    emit sigConfStateChanged(info);
}

// One callback becomes two signals. When ringing is false, the invitation has been withdrawn and
// the call details are dropped, so the cancel signal does not say which call it was.
void KorvSdkAdaptor::onCallInvited(bool ringing, const ZkCallInfo& info)
{
    if (ringing)
        emit sigCallInvited(info);
    else
        emit sigInvitedCanceled();
}

void KorvSdkAdaptor::onMeetingInvited(const char* callNumber, const char* displayName)
{
    emit sigInvitedToMeeting(utf8(callNumber), utf8(displayName));
}

void KorvSdkAdaptor::onMeetingLocked(const char* meetingId, bool locked)
{
    // The lock state is only logged; no signal is raised and nothing is kept.
    log(QStringLiteral("meeting id:%1, locked status:%2").arg(utf8(meetingId), korvSdkLogFlag(locked)));
}

void KorvSdkAdaptor::onCallError(int error)
{
    emit sigCallError(error);
}

void KorvSdkAdaptor::onLiveStatusNotification(int callIndex, bool isStart, const char* uri,
                                              const char* callUri)
{
    emit sigRecvLiveNotification(callIndex, isStart, utf8(uri), utf8(callUri));
}

void KorvSdkAdaptor::onGetParticipantInfoResult(const ZkCallableInfo& info)
{
    emit sigGetParticipantInfo(info);
}

void KorvSdkAdaptor::onGetScheduledMeetingInfoResult(const ZkTheLatestMeetingResult& result)
{
    emit sigLatestMeeting(result);
}

void KorvSdkAdaptor::onGetMeetingConlictInfoResult(const ZkMeetingConlictInfo& info)
{
    emit sigQueryMeetingConlictInfo(info);
}

void KorvSdkAdaptor::onEndMeetingConflictResult(const ZkBaseResult& result)
{
    emit sigEndConlictMeeting(result.resultCode);
}

void KorvSdkAdaptor::onScheduleMeetingNotification(const ZkScheduleMeetingInfo& info)
{
    emit sigScheduleMeetingNotification(info);
}

void KorvSdkAdaptor::onScheduleMeetingChanged(ZkScheduleEvent event, bool flag)
{
    log("ScheduleMeetingChanged");
    emit sigScheduledEvent(event, flag);
}

void KorvSdkAdaptor::onVideoFrameReady(const char* sourceId, const ZkVideoFrame& frame)
{
    // The wrapper takes its own copy of the picture, so a receiver on another thread can draw it
    // after the SDK has moved on to the next frame.
    SDKVideoFrameWrapper copy;
    // Too large, or no memory for the copy: dropped without a word.
    if (!copy.copyFrom(frame))
        return;
    emit sigVideoFrameReady(QString::fromUtf8(sourceId), copy);
}

void KorvSdkAdaptor::onMicEnergyChanged(int energy)
{
    emit sigMicEnergyReported(energy);
}

void KorvSdkAdaptor::onAudioVolumeChanged(ZkAudioDataType type, bool changedBySelf)
{
    emit sigAudioVolumeChanged(type, changedBySelf);
}

void KorvSdkAdaptor::onAudioSpeakerMuteChanged(bool muted)
{
    // Kept without a signal, so a change is noticed when the value is next read.
    m_kept->write([muted](KorvSdkKeptState::Values& kept) { kept.speakerMuted = muted; });
}

void KorvSdkAdaptor::onHowlingDetected(bool detected)
{
    log(QStringLiteral("%1 (ManualMedia) detected: %2").arg(QLatin1String(__func__), korvSdkLogFlag(detected)));
    emit sigHowlingDetected(detected);
}

void KorvSdkAdaptor::onVideoStatusChanged(ZkVideoStatus status)
{
    emit sigVideoStateChanged(status);
}

void KorvSdkAdaptor::onDeviceChanged(const ZkMediaDevType& type)
{
    emit sigDeviceChanged(type);
}

void KorvSdkAdaptor::onUpgradeCheckResult(const ZkUpgradeCheckResult& result)
{
    emit sigUpgradeCheckResult(result);
}

void KorvSdkAdaptor::onUpgradeDownloadResult(const ZkBaseResult& result)
{
    emit sigUpgradeDownloadResult(result.resultCode, utf8(result.message.c_str()));
}

void KorvSdkAdaptor::onUpgradeDownloadProgressChanged(double percent)
{
    emit sigUpgradeDownloadPercent(percent);
}

void KorvSdkAdaptor::onContentStateChanged(ZkContentState state)
{
    log(QStringLiteral("%1 state = %2").arg(QLatin1String(__func__)).arg(int(state)));
    // Reads the old flag and sets the new one in a single write, so two state reports in quick
    // succession cannot both see the same old value. The stops below run after the write has
    // returned and do not hold its lock.
    const bool wasSharing = m_kept->write([state](KorvSdkKeptState::Values& kept) {
        const bool previous = kept.contentSharing;
        kept.contentSharing = state == ZkContentStateSharing;
        return previous;
    });
    // Capture and sharing are shut down here if this side was marked as sharing and the new state
    // is neither of the two sharing states. Someone else's content ending leaves the flag false
    // and stops nothing. Capture ends first, then the sharing, and receivers hear of the state
    // after both.
    if (state != ZkContentStateSharing && state != ZkContentStateKeepsSharing && wasSharing) {
        stopContentCapture();
        stopContentSharing();
    }
    emit sigContentStateChanged(state);
}

void KorvSdkAdaptor::onAppWindowCaptureStateChanged(bool isClosed, bool isOccluded, bool isPaused)
{
    log(QStringLiteral("%1 isClosed = %2, isOccluded = %3, isPaused = %4")
            .arg(QLatin1String(__func__), korvSdkLogFlag(isClosed), korvSdkLogFlag(isOccluded), korvSdkLogFlag(isPaused)));
    emit sigOnAppWindowCaptureState(isClosed, isOccluded, isPaused);
}

void KorvSdkAdaptor::onAppWindowCapture_noExternalScreenStateChanged(bool isClosed, bool isOccluded,
                                                                     bool isPaused)
{
    log(QStringLiteral("%1 isClosed = %2, isOccluded = %3, isPaused = %4")
            .arg(QLatin1String(__func__), korvSdkLogFlag(isClosed), korvSdkLogFlag(isOccluded), korvSdkLogFlag(isPaused)));
    emit sigOnAppWindowCaptureState_NoExternalScreen(isClosed, isOccluded, isPaused);
}

void KorvSdkAdaptor::onShareMediaFileStatusChanged(const ZkMediaFileEventType& type,
                                                   const ZkMediaFileEventArg& arg)
{
    // Logs the first of the event's values; the signal carries the complete argument.
    log(QStringLiteral("%1, share media file - type:%2, error；%3")
            .arg(QLatin1String(__func__))
            .arg(int(type))
            .arg(arg.values[0]));
    emit sigMediaFileEvent(type, arg);
}

void KorvSdkAdaptor::onMediaFileStart(bool hasAudio, bool hasVideo)
{
    log(QStringLiteral("%1, share media file - has audio:%2, has video；%3")
            .arg(QLatin1String(__func__), korvSdkLogFlag(hasAudio), korvSdkLogFlag(hasVideo)));
    emit sigMediaFileStart(hasAudio, hasVideo);
}

void KorvSdkAdaptor::onMediaFileStop(bool hasAudio, bool hasVideo)
{
    log(QStringLiteral("%1, share media file - has audio:%2, has video；%3")
            .arg(QLatin1String(__func__), korvSdkLogFlag(hasAudio), korvSdkLogFlag(hasVideo)));
    emit sigMediaFileStop(hasAudio, hasVideo);
}

void KorvSdkAdaptor::onAppWindowVisibleArea(int x, int y, int width, int height)
{
    emit sigAppArea(x, y, width, height);
}

void KorvSdkAdaptor::onWhiteboardStart(const char* text)
{
    emit sigWhiteboardStart(utf8(text));
}

void KorvSdkAdaptor::onWhiteboardStop()
{
    emit sigWhiteboardStop();
}

void KorvSdkAdaptor::onWhiteboardReceiveLine(const IZkPaintLineParam& line)
{
    // The line is an SDK object seen through an interface, so it is converted on the spot into a
    // plain line the receivers can keep. Annotation lines take the same way.
    emit sigWhiteboardReceiveLine(ZkStrokeConverter::toUILine(line));
}

void KorvSdkAdaptor::onWhiteboardClean()
{
    emit sigWhiteboardClean();
}

void KorvSdkAdaptor::onAnnotationStart()
{
    emit sigAnnotationStart();
}

void KorvSdkAdaptor::onAnnotationStop()
{
    emit sigAnnotationStoped();
}

void KorvSdkAdaptor::onAnnotationReceiveLine(const IZkPaintLineParam& line)
{
    emit sigAnnotationReceiveLine(ZkStrokeConverter::toUILine(line));
}

void KorvSdkAdaptor::onAnnotationClean()
{
    emit sigAnnotationClean();
}

void KorvSdkAdaptor::onAnnotationLineRecvFeedback(const char* uuid)
{
    // Building a std::string from a null pointer is undefined, hence the check; receivers get an
    // empty id instead.
    emit sigAnnotationLineRecvFeedback(uuid ? std::string(uuid) : std::string());
}

void KorvSdkAdaptor::onMeetingRoomInfoForInstant(const ZkMeetingRoomInfoForInstant& info)
{
    emit sigMeetingRoomInfoForInstant(info);
}

void KorvSdkAdaptor::onConfHandupCancelledResult()
{
    emit sigConfHandupCancelled();
}

void KorvSdkAdaptor::onConfInOutNotification(const ZkArray<ZkInOutInfo>& notices)
{
    // Copied element by element in the reported order. An empty array still leads to a signal,
    // with an empty vector.
    const std::vector<ZkInOutInfo> copies(notices.begin(), notices.end());
    emit sigInOutReminder(copies);
}

void KorvSdkAdaptor::onConfCaptionChanged(const ZkConfCaption& caption)
{
    emit sigConfCaptionChanged(caption);
}

void KorvSdkAdaptor::onSignInResult(const ZkSubmitSignResult& result)
{
    emit sigSubmitSignatureInfosResult(result);
}

void KorvSdkAdaptor::onApplySpeakingResult(int value, const ZkApplySpeakInfo& info)
{
    emit sigOnInformation(value, info);
}

void KorvSdkAdaptor::onSetUserNameInMeetingResult(const ZkBaseResult& result)
{
    emit sigModifyUserNameInMeetingResult(result);
}

void KorvSdkAdaptor::onConfCallModeChanged(int callIndex, ZkCallMode mode, const char* reason)
{
    const std::string reasonText = reason ? std::string(reason) : std::string();
    // The reason is filled in last, so a percent sign in the SDK's text is not taken for a
    // placeholder by a later arg call.
    log(QStringLiteral("[Qt][needChangeCallMode] => callIndex=%1, callMode=%2, reason=%3")
            .arg(callIndex)
            .arg(int(mode))
            .arg(QString::fromStdString(reasonText)));
    emit sigNeedChangeCallMode(callIndex, mode, reasonText);
}

void KorvSdkAdaptor::onInteractiveToolInfoResult(const ZkInteractiveToolInfo& info)
{
    emit sigInteractiveToolInfoResult(info);
}

void KorvSdkAdaptor::onGetSensitiveWordsResult(const ZkSensitiveWordsInfo& info)
{
    // Receivers hear of a successful answer with at least one word; a failure or an empty list
    // passes without a signal.
    if (info.resultCode != 0)
        return;
    const QStringList words = utf8List(info.words);
    if (!words.isEmpty())
        emit sigSensitiveWords(words);
}

void KorvSdkAdaptor::onGetWatermarkResult(const ZkWatermarkInfo& info)
{
    emit sigWatermarkInformationg(info);
}

// Nothing is passed on from here; the setMicMute overloads raise sigMicStatusChangd themselves.
void KorvSdkAdaptor::onMicStatusChanged(bool) {}

void KorvSdkAdaptor::onNetworkIndicatorLevelChanged(int level)
{
    emit sigNetworkIndicatorLevel(level);
}

void KorvSdkAdaptor::onConfPropertyChanged(const ZkConfProperty& property)
{
    emit sigConfPropertyChanged(property);
    // Repeats one field of the property for receivers that care about nothing else. It follows the
    // full record, so the two arrive in that order.
    emit sigEnableContentLive(property.contentLive);
}

void KorvSdkAdaptor::onHostAuthorityChanged(bool isHost)
{
    // Kept before the signal. acceptCall sets the same flag to false for each accepted call, so a
    // host right has to be reported anew after it.
    m_kept->write([isHost](KorvSdkKeptState::Values& kept) { kept.isHost = isHost; });
    emit sigHostByPWResult(isHost);
}

void KorvSdkAdaptor::onCoChairAuthorityChanged(bool isCochair)
{
    m_kept->write([isCochair](KorvSdkKeptState::Values& kept) { kept.isCochair = isCochair; });
    emit sigCochairResult(isCochair);
}

void KorvSdkAdaptor::onIMPermissionChanged(const ZkIMPermission& permission)
{
    emit sigIMPermissionDidChanged(permission);
}

void KorvSdkAdaptor::onReceiveNotificationMsg(const char* jsonMsg)
{
    // Read in the system's 8-bit encoding and passed on as text; the JSON is not parsed or checked
    // here, so receivers must cope with malformed content.
    emit sigReceiveNotificationMsg(local8Bit(jsonMsg));
}

void KorvSdkAdaptor::onModifyNameAuthority(const char* meetingId, bool changeable)
{
    emit sigMeetingControlNameModify(utf8(meetingId), changeable);
}

void KorvSdkAdaptor::onMeetingTranslateChanged(bool flag1, bool flag2)
{
    // Dropped for any other kind of login, so receivers need no check of their own.
    if (ConfigurationManager::isYolmLogin())
        emit sigOnMeetingTranslateChanged(flag1, flag2);
}

void KorvSdkAdaptor::onMeetingControlEnableSort(const char* text)
{
    emit sigMeetingControlEnableSort(local8Bit(text));
}

void KorvSdkAdaptor::onMeetingControlMuteActionChange(const char* text)
{
    emit sigMeetingControlMuteChange(local8Bit(text));
}

void KorvSdkAdaptor::onMeetingControlVideoMuteActionChange(const ZkMeetingControlMuteChangeParam& param)
{
    emit sigMeetingControlVideoMuteActionChange(param);
}

void KorvSdkAdaptor::onSpeakersChanged(ZkArray<ZkSpeakersInfoPut>& speakers)
{
    QVector<ZkSpeakersInfoPut> copies;
    copies.reserve(speakers.size());
    // qAsConst keeps the loop on read-only access, as the parameter is the one array here that the
    // SDK hands over as changeable. Order is preserved in the copies.
    for (const ZkSpeakersInfoPut& speaker : qAsConst(speakers))
        copies.append(speaker);
    emit sigSpeakerChanged(copies);
}

void KorvSdkAdaptor::onRosterChanged(const ZkRosterInfo& roster)
{
    log(QStringLiteral("onRosterChanged, totalNum : %1, rosterType : %2")
            .arg(roster.totalNum)
            .arg(roster.rosterType));
    emit sigRosterChanged(roster);
}

void KorvSdkAdaptor::onVideoStreamChanged(const ZkArray<ZkVideoStreamInfo>& streams)
{
    const std::vector<ZkVideoStreamInfo> copies(streams.begin(), streams.end());
    emit sigStreamChanged(copies);
}

void KorvSdkAdaptor::onConfInfoChanged(const ZkConfInfo& info)
{
    log(QStringLiteral("onConfInfoChanged, pcount : %1, chairman : %2")
            .arg(info.totalPeople)
            .arg(utf8(info.chairman.c_str())));
    emit sigConfMemberChanged(info);
}

void KorvSdkAdaptor::onEndDynamicGroupResult(const ZkBaseResult& result)
{
    emit sigEndGroupResponse(result);
}

void KorvSdkAdaptor::onLogUploadResult(const ZkLogUploadResult& result)
{
    // Handed over first, so that receivers of the signal find the dumps settled.
    if (result.kind == 1)
        _crashDumpUploadAnswered(result.resultCode == 0);
    emit sigUplogResult(result.resultCode == 0);
}

void KorvSdkAdaptor::onCanUseVideoVirtualBackground(bool canUse)
{
    // Kept as well as announced, so code that starts after the signal can still find out.
    m_kept->write([canUse](KorvSdkKeptState::Values& kept) { kept.virtualBackgroundUsable = canUse; });
    emit sigCanUseVideoVirtualBackground(canUse);
}

void KorvSdkAdaptor::onCanUseFaceRecognition(bool canUse, const char* text)
{
    emit sigCanUseFaceRecognition(canUse, utf8(text));
}

void KorvSdkAdaptor::onAIFaceInfoResult(const ZkFace& face)
{
    emit sigAIFaceInfoResult(face);
}

void KorvSdkAdaptor::onRecordResult(const ZkCloudRecordState& state, int error, const char* reason)
{
    emit sigRecvCloudRecordResponse(state, error, utf8(reason));
}

void KorvSdkAdaptor::onRecordErrorResult(const ZkBaseResult& result)
{
    emit sigRecordErrorResponse(result);
}

void KorvSdkAdaptor::onLocalRecordStatusChanged(bool isInRecord, const char* bizId)
{
    log(QStringLiteral("%1 isInRecord=%2, bizId=%3")
            .arg(QLatin1String(__func__), korvSdkLogFlag(isInRecord), utf8(bizId)));
    emit sigLocalRecordStatusChanged(isInRecord, utf8(bizId));
}

void KorvSdkAdaptor::onNearExpiredVodNoticeInfo(ZkNearExpiredVodNoticeInfo& info)
{
    // Converted once into an owned text that serves both the log and the signal.
    const QString name = utf8(info.name.c_str());
    log(QStringLiteral("%1 popupNotice=%2, count=%3, name=%4, cleanDays=%5")
            .arg(QLatin1String(__func__), korvSdkLogFlag(info.popupNotice))
            .arg(info.count)
            .arg(name)
            .arg(info.cleanDays));
    // A notice is dropped when it neither asks for a popup nor counts a recording. No popup with
    // count 0 ends here; a popup with count 0, or no popup with count 3, is passed on.
    if (!info.popupNotice && info.count < 1)
        return;
    emit sigNearExpiredVodNotice(name, info.count, info.cleanDays, info.popupNotice);
}

void KorvSdkAdaptor::onLocalRecordResult(bool isSuccess, ZkLocalRecordErrorType code, const char* filePath,
                                         const char* bizId)
{
    log(QStringLiteral("%1 isSuccess=%2, code=%3, filePath=%4, bizId=%5")
            .arg(QLatin1String(__func__), korvSdkLogFlag(isSuccess))
            .arg(int(code))
            .arg(utf8(filePath), utf8(bizId)));
    emit sigLocalRecordResult(isSuccess, code, utf8(filePath), utf8(bizId));
}

void KorvSdkAdaptor::onLocalRecordDbChanged(const std::vector<ZkLocalRecording>& recordings)
{
    emit sigLocalRecordDbChanged(recordings);
}

void KorvSdkAdaptor::onTranslationLanguageConfigResult(const ZkTranslationLanguageConfigResult&) {}

void KorvSdkAdaptor::onTranslatioWSMessageRecieved(const ZkTranlationSource& source)
{
    // Fault mended: the record's language names are addresses of SDK texts that
    // die with this call, and the receivers take the signal queued, later; read
    // there they were freed memory. It goes out read into a record of its own.
    emit sigTranslatioWSMessageRecieved(Translate::TranlationSource::fromRecord(source));
}

void KorvSdkAdaptor::onHostMeetingUrlResult(const char* url)
{
    emit sigHostMeetingUrl(utf8(url));
}

void KorvSdkAdaptor::onConfMgmtChanged(const ZkConfMgmtInfo& info)
{
    log(QStringLiteral("onConfMgmtChanged, chairman : %1").arg(utf8(info.chairmanUri.c_str())));
    // Fault mended: the group names belong to the SDK and die with this call,
    // while the record reaches the window queued, later: read there, a name was
    // freed memory. The first entry, the one the window uses, goes out as a copy
    // of its own, and the record without the names.
    ZkConfMgmtInfo copy = info;
    // The names are cleared in the copy alone. The original keeps its pointers, because the first
    // name is still to be read from it below.
    for (ZkGroupInfo& entry : copy.entries)
        entry.name = nullptr;
    // Without entries there is no group signal, just the record. With entries, the group signal
    // goes out ahead of the record.
    if (!info.entries.isEmpty()) {
        ZkGroupEntry first;
        first.type = info.entries[0].type;
        first.leader = info.entries[0].leader;
        // The byte array copies the characters while the SDK's text is still valid; a null name
        // becomes an empty one.
        first.name = QByteArray(info.entries[0].name ? info.entries[0].name : "");
        emit sigConfGroupChanged(first);
    }
    emit sigConfMgmtChanged(copy);
}

void KorvSdkAdaptor::onMeetingControlMuteResult(const ZkBaseResult& result)
{
    emit sigMeetingControlMuteResult(result);
}

void KorvSdkAdaptor::onGetMeetingControlConfigResult(const ZkMeetingControlConfigInfo& info)
{
    m_kept->write([&](KorvSdkKeptState::Values& kept) {
        // A failed query sets all three flags to false instead of leaving the earlier ones. Flags
        // of true, true, false followed by an error therefore end as false, false, false.
        const bool ok = info.resultCode == 0;
        kept.meetingControl[0] = ok && info.canControlMeeting;
        kept.meetingControl[1] = ok && info.flag2;
        kept.meetingControl[2] = ok && info.flag3;
    });
    // Carries just the result code. The flags are kept before it is raised, so receivers can read
    // them from the kept state.
    emit sigMeetingControlConfig(info.resultCode);
}

void KorvSdkAdaptor::onDownloadStatusChanged(const ZkDownloadStatusInfo& info)
{
    // The SDK reports the local path in GBK; receivers expect UTF-8.
    ZkDownloadStatusInfo converted = info;
    // The local path is the one field changed, decoded from GBK and encoded again as UTF-8. An
    // ASCII path comes out the same, while one with Chinese characters gets different bytes. The
    // SDK's own record is not altered.
    converted.localPath = ZkString(ZkGbkText::decode(info.localPath.c_str()).toUtf8().constData());
    emit sigDownloadResult(converted);
}

void KorvSdkAdaptor::onDownloadProgressChanged(const ZkDownloadProgress& progress)
{
    emit sigDownloadProgress(progress);
}

void KorvSdkAdaptor::onReportCapabilityResult(const ZkCapabilityResult& result)
{
    emit sigReportCapabilityResult(result);
}

void KorvSdkAdaptor::onAuthSyncResult(const ZkAuthSyncResult& result)
{
    emit sigAuthSyncResult(result);
}

void KorvSdkAdaptor::onCloudRecordPermissionChanged(bool granted)
{
    emit sigCloudRecordPermissionChanged(granted);
}
