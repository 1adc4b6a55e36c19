#pragma once

#include "StandInDevicePlan.h"
#include "StandInMeetingPlan.h"
#include "StandInNotices.h"

#include <QString>
#include <QVector>
#include <string>
#include <vector>

// What the stand-in service knows and how it behaves: its accounts, the error
// codes of refused sign-ins, its answer delays, the server configuration it
// hands out, the meetings it runs, the picture of the local camera, the
// microphone levels it reports and the devices of the machine. Read from a JSON
// file (see rtcsdk-scenario.json beside the library).
class StandInScenario
{
public:
    // The file named by this environment variable replaces the default one.
    static constexpr const char* kEnvironmentVariable = "ZK_RTCSDK_SCENARIO";
    static constexpr const char* kDefaultFileName = "rtcsdk-scenario.json";

    struct Account
    {
        std::string account;
        std::string password;
        long long userId = 0;
        std::string displayName;
        std::string callUri;
        std::string securityKey;
        // The account's own cloud meeting room; no number, no room.
        std::string meetingRoomNumber;
        std::string meetingRoomName;
        std::string meetingRoomPassword;
        // The room's invitation texts: join link, second link, click-to-dial
        // text, digits for the voice prompt, dial-in numbers.
        std::string inviteLink;
        std::string inviteSecondLink;
        std::string inviteDial;
        std::string inviteVoice;
        std::string inviteDialIn;
        // Non-zero: every sign-in of this account is refused with this code.
        int refuseWith = 0;
        // Tokens a launch link may carry (loginToken or userToken) to sign in as this account.
        std::vector<std::string> tokens;
        // A mobile number the account also signs in with ("+86-13800000000").
        std::string phone;
        // The client configuration's account status: 201 the password
        // expires soon, 202 reset by the administrator, 203 must be reset.
        int accountStatus = 0;
        // The first step of every sign-in is answered 2043 with the phone.
        bool twoStep = false;
        // Until the password is changed, a sign-in answer says it is still the
        // initial one the administrator gave.
        bool initialPassword = false;
        // Non-zero: until the password is changed, the right password is
        // refused with this code (3080 or 2040: too weak for the rule in force).
        int weakPasswordRefusal = 0;
        // The account record's first extra text; the home window offers the
        // recording settings only to accounts that have one.
        std::string recordingEntry;
        // External-system identities that sign in as this account (externalId, externalUserId).
        std::vector<std::pair<std::string, std::string>> externalIds;
        // Codes an enterprise or external sign-on hands back for this account.
        std::vector<std::string> signOnCodes;
        // Velki employees also give this one-time code; empty: no Velki account.
        std::string velkiCode;
        // A visitor account (Velki visitor page, qmb visitor sign-in by text-message code).
        bool visitor = false;
        // The account's picture address ("{webPages}" for the page server,
        // which then serves a drawn picture there); empty: none.
        std::string avatar;
        // The enterprise the account belongs to: its number (0: none), code and name.
        int enterpriseId = 0;
        std::string enterpriseCode;
        std::string enterpriseName;
    };

    // Sign-ins without a password of the service's own: guests, external
    // identities, sign-on codes and visitor accounts.
    struct Guests
    {
        int anonymousRefuseWith = 0;
        int unknownExternalError = 60001;
        int unknownSignOnCodeError = 5705;
        int unknownVisitorError = 2001;
        int wrongVelkiCodeError = 2034;
        // The visitor-account application: a refusal answers every one.
        int applyRefuseWith = 0;
        int applyWrongCodeError = 2034;
        int visitorValidHours = 49;
    };

    // External platforms and enterprise sign-on. A sign-on page's address
    // may hold "{webPages}"; an empty one is the stand-in's own sign-on page,
    // which hands back `code` and `type`.
    struct SignOnPlatform
    {
        std::string id;
        std::string name;
        std::string kind;
        std::string loginUrl;
    };
    struct Enterprise
    {
        std::string domain;
        // Addresses "someone@mailDomain" find the enterprise.
        std::string mailDomain;
        int loginMode = 1;
        std::string loginUrl;
        std::string code;
        std::string type = "sso";
    };
    struct SignOn
    {
        std::vector<SignOnPlatform> platforms;
        std::vector<Enterprise> enterprises;
        std::string unknownDomainError = "domain not found";
    };

    // Text-message and mail codes, by kind: 0 sign-in, 1 password reset,
    // 2 registration. A non-zero refusal answers every request of its kind.
    struct VerifyCodes
    {
        std::string codes[3] = {"246810", "135790", "112233"};
        int refusals[3] = {0, 0, 0};
        std::string refusalMessage;
        int delayMs = 0;
        int wrongCodeError = 2016;
        int registeredError = 2032;
        int twoStepError = 2043;
    };

    // Every sign-in fails with unknownAccountError until a file is loaded.
    StandInScenario() = default;

    // The file of the environment variable, else the default file in `libraryDirectory`.
    static QString chooseFile(const QString& libraryDirectory);
    // False, with `error` set and the scenario left empty, when the file cannot
    // be read or is not a scenario.
    bool load(const QString& path, QString& error);

    // How a call ends before it connects: SDK error and disconnect reason.
    struct CallFailure
    {
        int sdkError = 0;
        std::string reason;
    };

    // By account name or by phone, where "86-n" and "+86-n" are one number.
    const Account* findAccount(const std::string& name) const;
    Account* findAccount(const std::string& name);
    static std::string plainPhone(const std::string& number);
    // Null for an empty or unknown token.
    const Account* findAccountByToken(const std::string& token) const;
    const Account* findAccountByExternalId(const std::string& externalId, const std::string& externalUserId) const;
    const Account* findAccountBySignOnCode(const std::string& code) const;
    // By domain, or by an e-mail address's domain; letter case aside.
    const Enterprise* findEnterprise(const std::string& domainOrEmail) const;
    const StandInMeetingPlan::Meeting* findMeeting(const std::string& number) const;

    int wrongPasswordError = 2001;
    int unknownAccountError = 2004;
    // A token the service does not know: the authentication has expired.
    int unknownTokenError = 5705;
    int loginDelayMs = 0;
    int serverConfigDelayMs = 0;
    int connectDelayMs = 0;
    int logoutDelayMs = 0;
    std::string localAddress = "127.0.0.1";
    std::vector<std::string> serverConfig = std::vector<std::string>(13);
    std::vector<Account> accounts;
    VerifyCodes verifyCodes;
    Guests guests;
    SignOn signOn;

    // A call reports connecting after callConnectingDelayMs and its outcome
    // callConnectedDelayMs later; a hang-up is confirmed after callDropDelayMs.
    int callConnectingDelayMs = 0;
    int callConnectedDelayMs = 0;
    int callDropDelayMs = 0;
    CallFailure wrongNumber{1006, "SIG:404"};
    CallFailure passwordRequired{1005, "InvalidConfPasswd"};
    CallFailure notSignedIn{0, "SIG:401"};
    // Numbers the service will not call at all (mobile phones, special
    // services): a whole-number pattern and the call error it answers with.
    struct RefusedNumbers
    {
        std::string pattern;
        int callError = 0;
    };
    std::vector<RefusedNumbers> refusedNumbers;
    std::vector<StandInMeetingPlan::Meeting> meetings;

    int localVideoWidth = 640;
    int localVideoHeight = 360;
    StandInMeetingPlan::Colour localColour{0x15, 0x65, 0xC0};

    // The local microphone's level walks through micLevels every micIntervalMs
    // while a call is connected and the microphone is on (0: no reports).
    int micIntervalMs = 0;
    std::vector<int> micLevels;

    StandInDevicePlan devices;

    // The device configuration the service pushes after a sign-in.
    bool callRecovery = false;
    bool noDisturbInCall = false;
    bool noDisturbInHosting = false;
    // Video tiles a page may hold.
    int videoCount = 16;

    // A call the service offers the signed-in user, afterLoginMs after the
    // sign-in (negative: none). Accepting it joins meetingNumber.
    struct IncomingCall
    {
        int afterLoginMs = -1;
        std::string callerNumber;
        std::string callerName;
        std::string meetingNumber;
    };
    IncomingCall incomingCall;

    // The service signs the user out kickOutAfterLoginMs after a sign-in with
    // kickOutCode (negative delay: never).
    int kickOutAfterLoginMs = -1;
    // The SDK reports an error of its own (sdkErrorCode) sdkErrorAfterStartMs
    // after it started (negative delay: never).
    int sdkErrorAfterStartMs = -1;
    int sdkErrorCode = 0;
    // Connection losses after sign-in: lost at atMs, back downMs later.
    struct ConnectionDrop
    {
        int atMs = 0;
        int downMs = 0;
    };
    std::vector<ConnectionDrop> connectionDrops;
    // Reminders of scheduled meetings after sign-in: sent at atMs, for a
    // meeting that starts startsInMs after that and lasts durationMs.
    struct Reminder
    {
        int atMs = 0;
        long long startsInMs = 0;
        long long durationMs = 0;
        std::string title;
        std::string number;
        std::string scheduleId;
        std::string organiser;
    };
    std::vector<Reminder> reminders;
    // Changes of the user's schedule after sign-in (live: a live broadcast).
    struct ScheduleChange
    {
        int atMs = 0;
        bool live = false;
    };
    std::vector<ScheduleChange> scheduleChanges;
    // Meetings the service pulls the signed-in user into, at atMs after sign-in.
    struct MeetingInvitation
    {
        int atMs = 0;
        std::string number;
        std::string displayName;
    };
    std::vector<MeetingInvitation> meetingInvitations;
    // The administrator allows or forbids changing the display name, at atMs after sign-in.
    struct NameChangeSwitch
    {
        int atMs = 0;
        bool allowed = true;
    };
    std::vector<NameChangeSwitch> nameChangeSwitches;
    int kickOutCode = 0;
    StandInNotices notices;

private:
    bool _loadCalls(const QJsonObject& root, QString& error);
    void _loadGuests(const QJsonObject& root);
    void _loadSignOn(const QJsonObject& root);
};
