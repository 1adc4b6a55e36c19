// Getters of what the adaptor keeps from the SDK's callbacks.

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"

using Values = KorvSdkKeptState::Values;

// Returns a copy taken inside read(), so the result is a snapshot that does not follow later
// changes. The getters below work the same way.
KorvSDK::ZkLoginState KorvSdkAdaptor::loginState() const
{
    return m_kept->read([](const Values& kept) { return kept.loginState; });
}

// Reading does not reset the kept reason, so repeated calls give the same answer until something
// writes a new value.
int KorvSdkAdaptor::kickOutSinceLogin() const
{
    return m_kept->read([](const Values& kept) { return kept.kickOutReason; });
}

// Despite its name this returns nothing: it announces the kept login state again through
// sigLoginResult, so a listener that connected late can be brought up to date without a new login.
// No request goes to the SDK.
void KorvSdkAdaptor::getLoginState()
{
    KorvSDK::ZkLoginState state = KorvSDK::ZkLoginStateLoggedOut;
    int error = 0;
    KorvSDK::ZkAccountInfo account;
    // State, error and account are copied in a single read(), because with three separate reads a
    // write in between could pair the state of one login with the account of another.
    m_kept->read([&](const Values& kept) {
        state = kept.loginState;
        error = kept.loginError;
        account = kept.account;
    });
    // The signal is emitted after read() has returned and with local copies, so a directly
    // connected slot that calls setUserName() or another writer does not do so from inside the
    // read.
    emit sigLoginResult(state, error, account);
}

QString KorvSdkAdaptor::getCallUri() const
{
    return m_kept->read([](const Values& kept) { return kept.callUri; });
}

// The key ends up in the page addresses built by getQuizH5UrlParam() and getIMH5Url(), so it
// should be treated as a secret and kept out of logs.
QString KorvSdkAdaptor::getSecurityKey() const
{
    return m_kept->read([](const Values& kept) { return kept.securityKey; });
}

// Gives the kept display name, which setUserName() replaces and reUserInfo() empties. It is
// separate from the meeting room's name returned by meetingRoomName().
QString KorvSdkAdaptor::getUserName() const
{
    return m_kept->read([](const Values& kept) { return kept.displayName; });
}

// The name is held twice, in the kept state that getUserName() reads and in m_signedIn. A change
// to one alone would leave the two in disagreement.
void KorvSdkAdaptor::setUserName(const QString& name)
{
    m_kept->write([&](Values& kept) { kept.displayName = name; });
    m_signedIn.displayName = name;
}

long long KorvSdkAdaptor::getUserId() const
{
    return m_kept->read([](const Values& kept) { return kept.userId; });
}

// Returns the whole structure by value. getIMH5Url() and isServicePage() each take one copy and
// read several fields from it, so those fields come from the same configuration; isServicePage()
// also relies on its local copy when it takes the addresses of the fields.
KorvSDK::ZkServerConfig KorvSdkAdaptor::serverConfig() const
{
    return m_kept->read([](const Values& kept) { return kept.serverConfig; });
}

KorvSDK::ZkDeviceConfigResult KorvSdkAdaptor::getDeviceConfig() const
{
    return m_kept->read([](const Values& kept) { return kept.deviceConfig; });
}

KorvSDK::ZkEnterpriseInfoResult KorvSdkAdaptor::getEnterpriseInfo() const
{
    return m_kept->read([](const Values& kept) { return kept.enterpriseInfo; });
}

KorvSDK::ZkCloudMeetingRoomResult KorvSdkAdaptor::meetingRoomConfig() const
{
    return m_kept->read([](const Values& kept) { return kept.meetingRoom; });
}

// Stores the room in two forms within one write(): the structure, which updateConfConfig() reads,
// and three QString copies, which meetingRoomName(), meetingRoomPassword() and
// meetingRoomControlPassword() read. A new writer must update both forms, or the pages would show
// other values than those sent to the SDK. The meeting number is not part of this and stays as it
// was.
void KorvSdkAdaptor::setMeetingRoomConfig(const KorvSDK::ZkCloudMeetingRoomResult& room)
{
    m_kept->write([&](Values& kept) {
        kept.meetingRoom = room;
        // The SDK's strings are decoded as UTF-8, matching the decoding in updateConfConfig().
        kept.meetingDisplayName = QString::fromUtf8(room.displayName.c_str());
        kept.meetingPassword = QString::fromUtf8(room.password.c_str());
        kept.meetingControlPassword = QString::fromUtf8(room.meetingControlPassword.c_str());
    });
}

// Answers from a separate flag and not from the configuration's contents, since a permission flag
// that is false does not tell a refusal from a configuration that has not arrived.
bool KorvSdkAdaptor::hasClientConfig() const
{
    return m_kept->read([](const Values& kept) { return kept.clientConfigReceived; });
}

bool KorvSdkAdaptor::isMultiShareContentAllowed() const
{
    return m_kept->read([](const Values& kept) { return kept.clientConfig.flagsA[0]; });
}

bool KorvSdkAdaptor::isHdCloudRecordAllowed() const
{
    return m_kept->read([](const Values& kept) { return kept.clientConfig.flagsA[KorvSDK::ZkClientConfigResult::HdCloudRecord]; });
}

// Compares the exact text, so "123 456" does not match "123456". An empty number matches while the
// kept one is empty, as it is after reUserInfo().
bool KorvSdkAdaptor::isMyMeetingRoom(const QString& number) const
{
    return m_kept->read([&number](const Values& kept) { return number == kept.meetingNumber; });
}

// Looks at the co-chair flag alone; someone who has isHost but not isCochair gets false here and
// true from isMeetingHost().
bool KorvSdkAdaptor::isChairHost() const
{
    return m_kept->read([](const Values& kept) { return kept.isCochair; });
}

// One of the three flags is enough: with isHost false and isCochair true the result is true. These
// are the same flags that clearMeetingHostFlags() resets, so a flag added here needs adding there
// as well.
bool KorvSdkAdaptor::isMeetingHost() const
{
    return m_kept->read(
        [](const Values& kept) { return kept.isHost || kept.isCochair || kept.meetingControl[0]; });
}

bool KorvSdkAdaptor::isContentSharing() const
{
    return m_kept->read([](const Values& kept) { return kept.contentSharing; });
}

// The answer concerns the speaker; the microphone's state plays no part in it.
bool KorvSdkAdaptor::isAudioDeviceMuted() const
{
    return m_kept->read([](const Values& kept) { return kept.speakerMuted; });
}

bool KorvSdkAdaptor::aiVideoCanUse() const
{
    return m_kept->read([](const Values& kept) { return kept.virtualBackgroundUsable; });
}

bool KorvSdkAdaptor::isConnected() const
{
    return m_kept->read([](const Values& kept) { return kept.connected; });
}

QString KorvSdkAdaptor::currentLocalIP() const
{
    return m_kept->read([](const Values& kept) { return kept.localAddress; });
}

// Clears the personal name and the room data in one write(). Other kept values, such as userId,
// securityKey, callUri and the login state, are left alone, so this is not a full reset of the
// kept state.
void KorvSdkAdaptor::reUserInfo()
{
    m_kept->write([](Values& kept) {
        kept.displayName.clear();
        kept.meetingNumber.clear();
        // Safe form: the signed-out user's room name and passwords would
        // otherwise show on the next user's pages and go out with that user's
        // room settings until the next user's own room arrives.
        kept.meetingDisplayName.clear();
        kept.meetingPassword.clear();
        kept.meetingControlPassword.clear();
        // The structure has to be reset along with the strings above, because updateConfConfig()
        // takes the name, passwords and autoMute from it and not from those strings.
        kept.meetingRoom = KorvSDK::ZkCloudMeetingRoomResult();
    });
}

// This number is not set by setMeetingRoomConfig(), so it can change independently of the room's
// name and passwords. isMyMeetingRoom() compares against the same field.
QString KorvSdkAdaptor::meetingRoomNumber() const
{
    return m_kept->read([](const Values& kept) { return kept.meetingNumber; });
}

QString KorvSdkAdaptor::meetingRoomPassword() const
{
    return m_kept->read([](const Values& kept) { return kept.meetingPassword; });
}

QString KorvSdkAdaptor::meetingRoomName() const
{
    return m_kept->read([](const Values& kept) { return kept.meetingDisplayName; });
}

// A different value from meetingRoomPassword(), with its own kept field; both are filled by
// setMeetingRoomConfig() and emptied by reUserInfo().
QString KorvSdkAdaptor::meetingRoomControlPassword() const
{
    return m_kept->read([](const Values& kept) { return kept.meetingControlPassword; });
}

// Drops the three flags in one write(), after which isMeetingHost() and isChairHost() return false
// until one of the flags is set again.
void KorvSdkAdaptor::clearMeetingHostFlags()
{
    m_kept->write([](Values& kept) {
        kept.isHost = false;
        kept.isCochair = false;
        // Only the first element counts for isMeetingHost(); the rest of meetingControl is left
        // untouched.
        kept.meetingControl[0] = false;
    });
}

bool KorvSdkAdaptor::isRaiseHandEnabled() const
{
    return m_kept->read([](const Values& kept) { return kept.clientConfig.flagsA[KorvSDK::ZkClientConfigResult::RaiseHand]; });
}
