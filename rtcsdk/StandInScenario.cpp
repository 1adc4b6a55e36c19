/*
 * Turns a scenario JSON file into a StandInScenario and answers look-ups on it. load resets the
 * object, reads the file into a second scenario through the _load helpers and the parsers of the
 * device, meeting and notice plans, and copies that over the object once everything has been
 * accepted. Absent keys mostly keep the defaults of the member initialisers, while a few malformed
 * parts make the whole load fail. The finders walk the loaded vectors in file order and return
 * pointers into them, so a later load or a change to those vectors makes such pointers invalid.
 */
#include "StandInScenario.h"

#include "StandInScenarioFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// Delays are capped so that a slip in a scenario cannot hang the client.
int delayOf(const QJsonObject& delays, const char* name)
{
    // A missing, non-numeric or fractional value reads as 0, and the rest is clamped: -5 gives 0
    // and 15000 gives 10000.
    return qBound(0, delays.value(QLatin1String(name)).toInt(0), 10000);
}

std::string textOf(const QJsonObject& object, const char* name)
{
    // A value that is not a JSON string reads as empty, so a number such as 1234 must be quoted in
    // the scenario. Callers that need to tell an absent key from an empty text test contains()
    // first.
    return object.value(QLatin1String(name)).toString().toStdString();
}

void failureOf(const QJsonObject& calls, const char* name, StandInScenario::CallFailure& failure)
{
    // The values already in `failure` act as the fallback, field by field. For example,
    // "wrongNumber": {"sdkError": 1010} changes the code but leaves the reason at "SIG:404".
    const QJsonValue value = calls.value(QLatin1String(name));
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    failure.sdkError = object.value(QLatin1String("sdkError")).toInt(failure.sdkError);
    // Testing for the key rather than for a non-empty text lets a scenario set the reason to an
    // empty string on purpose.
    if (object.contains(QLatin1String("reason")))
        failure.reason = textOf(object, "reason");
}
} // namespace

QString StandInScenario::chooseFile(const QString& libraryDirectory)
{
    // A variable that is set but empty counts as not set, so the default file is used.
    const QString configured = qEnvironmentVariable(kEnvironmentVariable);
    if (!configured.isEmpty())
        return configured;
    return QDir(libraryDirectory).filePath(QString::fromLatin1(kDefaultFileName));
}

bool StandInScenario::load(const QString& path, QString& error)
{
    *this = StandInScenario();
    // The reset above comes before the first possible failure, so a failed load leaves the
    // defaults and no accounts, not the contents of an earlier file. It also destroys the accounts
    // that earlier finder results point to.
    QByteArray bytes;
    if (!StandInScenarioFile::readBytes(path, bytes, error))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // This catches both text that does not parse and valid JSON with another root, such as an
    // array. In the second case the parser reports no error, hence the separate message.
    if (!document.isObject()) {
        error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                             : QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject root = document.object();

    // Filling a separate object keeps half-read data out of this one: the error returns below
    // simply drop it. New sections must write to `scenario`, because the final copy overwrites
    // whatever is stored in this object directly.
    StandInScenario scenario;
    const QJsonObject errors = root.value(QLatin1String("errors")).toObject();
    // The unqualified fallbacks are this object's own members, which the reset has just put back
    // to their defaults, so an absent key gives 2001 here.
    scenario.wrongPasswordError = errors.value(QLatin1String("wrongPassword")).toInt(wrongPasswordError);
    scenario.unknownAccountError = errors.value(QLatin1String("unknownAccount")).toInt(unknownAccountError);
    scenario.unknownTokenError = errors.value(QLatin1String("unknownToken")).toInt(unknownTokenError);

    const QJsonObject delays = root.value(QLatin1String("delaysMs")).toObject();
    scenario.loginDelayMs = delayOf(delays, "login");
    scenario.serverConfigDelayMs = delayOf(delays, "serverConfig");
    // This "connected" belongs to the top-level "delaysMs"; the key of the same name under "calls"
    // is read in _loadCalls into callConnectedDelayMs.
    scenario.connectDelayMs = delayOf(delays, "connected");
    scenario.logoutDelayMs = delayOf(delays, "logout");

    if (root.contains(QLatin1String("localAddress")))
        scenario.localAddress = textOf(root, "localAddress");

    const QJsonArray config = root.value(QLatin1String("serverConfig")).toArray();
    // The vector already has its 13 slots and the loop below writes by index, so a longer list has
    // to be refused before it. A shorter one leaves the remaining slots empty. The 13 in the
    // message is written out and must follow the size in the header.
    if (config.size() > int(scenario.serverConfig.size())) {
        error = QStringLiteral("serverConfig holds more than 13 texts");
        return false;
    }
    // Position carries the meaning, so an entry that is not a string becomes an empty text in its
    // slot instead of being skipped.
    for (int i = 0; i < config.size(); ++i)
        scenario.serverConfig[size_t(i)] = config.at(i).toString().toStdString();

    for (const QJsonValue& value : root.value(QLatin1String("accounts")).toArray()) {
        const QJsonObject object = value.toObject();
        Account account;
        account.account = textOf(object, "account");
        // The name is the one required field. An entry that is not an object reads as an empty
        // object and so fails here too, which rejects the whole file and not just that entry.
        if (account.account.empty()) {
            error = QStringLiteral("an account without \"account\" name");
            return false;
        }
        account.password = textOf(object, "password");
        // Going through QVariant gives a 64-bit id, where toInt would fall back for anything
        // beyond the int range. It also accepts an id written as a quoted number.
        account.userId = object.value(QLatin1String("userId")).toVariant().toLongLong();
        account.displayName = textOf(object, "displayName");
        account.callUri = textOf(object, "callUri");
        account.securityKey = textOf(object, "securityKey");
        account.refuseWith = object.value(QLatin1String("refuseWith")).toInt(0);
        account.phone = textOf(object, "phone");
        // toBool accepts JSON true and false alone; 1 or "true" falls back to false, here and for
        // the other flags.
        account.twoStep = object.value(QLatin1String("twoStep")).toBool(false);
        account.initialPassword = object.value(QLatin1String("initialPassword")).toBool(false);
        account.weakPasswordRefusal = object.value(QLatin1String("weakPasswordRefusal")).toInt(0);
        account.accountStatus = object.value(QLatin1String("accountStatus")).toInt(0);
        account.recordingEntry = textOf(object, "recordingEntry");
        for (const QJsonValue& token : object.value(QLatin1String("tokens")).toArray()) {
            // Empty and non-string entries are dropped, so an account's token list holds usable
            // tokens only.
            if (!token.toString().isEmpty())
                account.tokens.push_back(token.toString().toStdString());
        }
        for (const QJsonValue& identity : object.value(QLatin1String("externalIds")).toArray()) {
            const QJsonObject pair = identity.toObject();
            // Pairs are stored even when one half is missing; findAccountByExternalId refuses
            // empty arguments, so such a pair does not match anything.
            account.externalIds.emplace_back(textOf(pair, "externalId"), textOf(pair, "externalUserId"));
        }
        for (const QJsonValue& code : object.value(QLatin1String("signOnCodes")).toArray()) {
            if (!code.toString().isEmpty())
                account.signOnCodes.push_back(code.toString().toStdString());
        }
        account.velkiCode = textOf(object, "velkiCode");
        account.visitor = object.value(QLatin1String("visitor")).toBool(false);
        // A missing "enterprise" reads as an empty object, which leaves id 0 and empty texts,
        // meaning no enterprise. "meetingRoom" and its "invitation" work the same way.
        const QJsonObject enterprise = object.value(QLatin1String("enterprise")).toObject();
        account.enterpriseId = enterprise.value(QLatin1String("id")).toInt(0);
        account.enterpriseCode = textOf(enterprise, "code");
        account.enterpriseName = textOf(enterprise, "name");
        account.avatar = textOf(object, "avatar");
        const QJsonObject room = object.value(QLatin1String("meetingRoom")).toObject();
        account.meetingRoomNumber = textOf(room, "number");
        account.meetingRoomName = textOf(room, "displayName");
        account.meetingRoomPassword = textOf(room, "password");
        const QJsonObject invite = room.value(QLatin1String("invitation")).toObject();
        account.inviteLink = textOf(invite, "link");
        account.inviteSecondLink = textOf(invite, "secondLink");
        account.inviteDial = textOf(invite, "dial");
        account.inviteVoice = textOf(invite, "voice");
        account.inviteDialIn = textOf(invite, "dialIn");
        scenario.accounts.push_back(account);
    }
    const QJsonObject codes = root.value(QLatin1String("verifyCodes")).toObject();
    // The order fixes the index into codes and refusals: 0 sign-in, 1 reset, 2 register.
    // Reordering these names would hand each kind another kind's code.
    const char* kinds[] = {"signIn", "reset", "register"};
    for (int kind = 0; kind < 3; ++kind) {
        const QJsonObject perKind = codes.value(QLatin1String(kinds[kind])).toObject();
        // An absent code keeps the built-in one, for example "246810" for sign-in, while an
        // explicit empty text replaces it.
        if (perKind.contains(QLatin1String("code")))
            scenario.verifyCodes.codes[kind] = textOf(perKind, "code");
        scenario.verifyCodes.refusals[kind] = perKind.value(QLatin1String("refuseWith")).toInt(0);
    }
    scenario.verifyCodes.refusalMessage = textOf(codes, "refusalMessage");
    scenario.verifyCodes.delayMs = delayOf(codes, "delayMs");
    // These fallbacks repeat the initial values in VerifyCodes, so a changed default has to be
    // changed in both places.
    scenario.verifyCodes.wrongCodeError = codes.value(QLatin1String("wrongCode")).toInt(2016);
    scenario.verifyCodes.registeredError = codes.value(QLatin1String("registered")).toInt(2032);

    scenario._loadGuests(root);
    scenario._loadSignOn(root);
    // The helpers run on `scenario`, not on this object. _loadCalls appends to its lists and
    // checks for duplicate meetings among them, so it relies on starting from a fresh scenario.
    if (!scenario._loadCalls(root, error))
        return false;
    if (!scenario.devices.parse(root.value(QLatin1String("devices")).toObject(), error))
        return false;
    const QJsonObject deviceConfig = root.value(QLatin1String("deviceConfig")).toObject();
    scenario.callRecovery = deviceConfig.value(QLatin1String("callRecovery")).toBool(false);
    scenario.noDisturbInCall = deviceConfig.value(QLatin1String("noDisturbInCall")).toBool(false);
    scenario.noDisturbInHosting = deviceConfig.value(QLatin1String("noDisturbInHosting")).toBool(false);
    scenario.videoCount = qBound(0, deviceConfig.value(QLatin1String("videoCount")).toInt(16), 256);
    const QJsonObject sdkError = root.value(QLatin1String("sdkError")).toObject();
    // Without this object the delay stays at -1, which means never. Once it has any key, a missing
    // or negative "afterStartMs" becomes 0, so the error is turned off by leaving the object out,
    // not by a negative delay.
    if (!sdkError.isEmpty()) {
        // Event times may run to 600000 ms, ten minutes, against the ten seconds delayOf allows
        // for an answer.
        scenario.sdkErrorAfterStartMs = qBound(0, sdkError.value(QLatin1String("afterStartMs")).toInt(0), 600000);
        scenario.sdkErrorCode = sdkError.value(QLatin1String("code")).toInt(0);
    }
    const QJsonObject kickOut = root.value(QLatin1String("kickOut")).toObject();
    // As with "sdkError", an absent or empty object leaves the delay negative and nobody is signed
    // out; {"code": 5} alone means a delay of 0.
    if (!kickOut.isEmpty()) {
        scenario.kickOutAfterLoginMs = qBound(0, kickOut.value(QLatin1String("afterLoginMs")).toInt(0), 600000);
        scenario.kickOutCode = kickOut.value(QLatin1String("code")).toInt(0);
    }
    for (const QJsonValue& value : root.value(QLatin1String("connectionDrops")).toArray()) {
        const QJsonObject drop = value.toObject();
        ConnectionDrop planned;
        planned.atMs = qBound(0, drop.value(QLatin1String("atMs")).toInt(0), 600000);
        // A drop without "downMs" lasts half a second; an explicit 0 is kept.
        planned.downMs = qBound(0, drop.value(QLatin1String("downMs")).toInt(500), 600000);
        scenario.connectionDrops.push_back(planned);
    }
    for (const QJsonValue& value : root.value(QLatin1String("reminders")).toArray()) {
        const QJsonObject object = value.toObject();
        Reminder reminder;
        reminder.atMs = qBound(0, object.value(QLatin1String("atMs")).toInt(0), 600000);
        // Start and duration are read as 64-bit values and are not clamped, so a negative start, a
        // meeting already under way, passes through. Only the sending time is bounded.
        reminder.startsInMs = object.value(QLatin1String("startsInMs")).toVariant().toLongLong();
        reminder.durationMs = object.value(QLatin1String("durationMs")).toVariant().toLongLong();
        reminder.title = textOf(object, "title");
        reminder.number = textOf(object, "number");
        reminder.scheduleId = textOf(object, "scheduleId");
        reminder.organiser = textOf(object, "organiser");
        scenario.reminders.push_back(reminder);
    }
    scenario.notices.parse(root.value(QLatin1String("notices")).toObject());
    for (const QJsonValue& value : root.value(QLatin1String("scheduleChanges")).toArray()) {
        const QJsonObject object = value.toObject();
        // The braces fill the struct by position, so their order must match the member order in
        // the header. The two lists after this one depend on that as well.
        scenario.scheduleChanges.push_back({qBound(0, object.value(QLatin1String("atMs")).toInt(0), 600000),
                                            object.value(QLatin1String("live")).toBool(false)});
    }
    for (const QJsonValue& value : root.value(QLatin1String("meetingInvitations")).toArray()) {
        const QJsonObject object = value.toObject();
        scenario.meetingInvitations.push_back({qBound(0, object.value(QLatin1String("atMs")).toInt(0), 600000),
                                               textOf(object, "number"), textOf(object, "displayName")});
    }
    for (const QJsonValue& value : root.value(QLatin1String("nameChangeSwitches")).toArray()) {
        const QJsonObject object = value.toObject();
        // Unlike the other flags, this one defaults to true, so an entry without "allowed" permits
        // the name change.
        scenario.nameChangeSwitches.push_back({qBound(0, object.value(QLatin1String("atMs")).toInt(0), 600000),
                                               object.value(QLatin1String("allowed")).toBool(true)});
    }
    const QJsonObject incoming = root.value(QLatin1String("incomingCall")).toObject();
    // An empty or absent object keeps afterLoginMs at -1, so no call is offered.
    if (!incoming.isEmpty()) {
        scenario.incomingCall.afterLoginMs = qBound(0, incoming.value(QLatin1String("afterLoginMs")).toInt(0), 600000);
        scenario.incomingCall.callerNumber = textOf(incoming, "callerNumber");
        scenario.incomingCall.callerName = textOf(incoming, "callerName");
        scenario.incomingCall.meetingNumber = textOf(incoming, "meetingNumber");
    }
    *this = scenario;
    return true;
}

bool StandInScenario::_loadCalls(const QJsonObject& root, QString& error)
{
    // Works on the members directly and returns false at the first bad entry, leaving earlier ones
    // in place; load discards the whole object in that case.
    const QJsonObject calls = root.value(QLatin1String("calls")).toObject();
    const QJsonObject delays = calls.value(QLatin1String("delaysMs")).toObject();
    callConnectingDelayMs = delayOf(delays, "connecting");
    callConnectedDelayMs = delayOf(delays, "connected");
    callDropDelayMs = delayOf(delays, "disconnected");
    failureOf(calls, "wrongNumber", wrongNumber);
    failureOf(calls, "passwordRequired", passwordRequired);
    failureOf(calls, "notSignedIn", notSignedIn);
    for (const QJsonValue& value : calls.value(QLatin1String("refusedNumbers")).toArray()) {
        const QJsonObject refused = value.toObject();
        // The pattern is stored as written, without a check here that it is a valid expression.
        refusedNumbers.push_back({textOf(refused, "pattern"), refused.value(QLatin1String("callError")).toInt(0)});
    }

    for (const QJsonValue& value : root.value(QLatin1String("meetings")).toArray()) {
        StandInMeetingPlan::Meeting meeting;
        if (!StandInMeetingPlan::parse(value.toObject(), meeting, error))
            return false;
        // Each meeting is compared with those accepted so far, so the second entry with number
        // "1001" fails the load. That keeps findMeeting's answer unique.
        if (findMeeting(meeting.number)) {
            error = QStringLiteral("meeting %1 is listed twice").arg(QString::fromStdString(meeting.number));
            return false;
        }
        meetings.push_back(meeting);
    }

    const QJsonObject local = root.value(QLatin1String("localVideo")).toObject();
    if (!StandInMeetingPlan::parseSize(local, localVideoWidth, localVideoHeight, error))
        return false;
    // An absent colour keeps the default, but one that is present must parse: a typing error fails
    // the load instead of quietly showing the default picture.
    if (local.contains(QLatin1String("colour")) &&
        !StandInMeetingPlan::parseColour(local.value(QLatin1String("colour")).toString(), localColour)) {
        error = QStringLiteral("localVideo colour is not #RRGGBB");
        return false;
    }

    const QJsonObject mic = root.value(QLatin1String("micEnergy")).toObject();
    // With no "micEnergy" object the interval is 0, which turns the level reports off even if
    // levels were listed.
    micIntervalMs = qBound(0, mic.value(QLatin1String("intervalMs")).toInt(0), 10000);
    for (const QJsonValue& level : mic.value(QLatin1String("levels")).toArray())
        micLevels.push_back(qBound(0, level.toInt(), 100));
    return true;
}

const StandInMeetingPlan::Meeting* StandInScenario::findMeeting(const std::string& number) const
{
    // Numbers are compared as exact text, so spaces or separators in the wanted number prevent a
    // match.
    for (const StandInMeetingPlan::Meeting& meeting : meetings) {
        if (meeting.number == number)
            return &meeting;
    }
    return nullptr;
}

std::string StandInScenario::plainPhone(const std::string& number)
{
    // Removes a single leading plus: "+86-13800000000" becomes "86-13800000000". Hyphens stay, and
    // a number without a plus is returned unchanged.
    return !number.empty() && number[0] == '+' ? number.substr(1) : number;
}

const StandInScenario::Account* StandInScenario::findAccount(const std::string& name) const
{
    // Both overloads share one search. Casting const away relies on the other overload changing
    // nothing, so keep it free of writes.
    return const_cast<StandInScenario*>(this)->findAccount(name);
}

StandInScenario::Account* StandInScenario::findAccount(const std::string& name)
{
    // The three passes run from the strictest match to the loosest, each over all accounts. An
    // exact account name therefore wins over another account's phone, even when that other account
    // is listed first.
    for (Account& account : accounts) {
        if (account.account == name)
            return &account;
    }
    const std::string phone = plainPhone(name);
    for (Account& account : accounts) {
        // Both sides lose their plus, so either spelling matches. Accounts without a phone are
        // skipped, or an empty name would match the first of them.
        if (!account.phone.empty() && plainPhone(account.phone) == phone)
            return &account;
    }
    // The code tab's number alone, without its area code, as the client names
    // the account after a code sign-in.
    for (Account& account : accounts) {
        // Compares what follows the last hyphen: "13800000000" finds "+86-13800000000". Phones
        // without a hyphen are left out, and the test for an empty name stops it from matching a
        // phone that ends in a hyphen. If two area codes share a number, the account listed first
        // is returned.
        const size_t hyphen = account.phone.rfind('-');
        if (hyphen != std::string::npos && !name.empty() &&
            account.phone.compare(hyphen + 1, std::string::npos, name) == 0)
            return &account;
    }
    return nullptr;
}

const StandInScenario::Account* StandInScenario::findAccountByToken(const std::string& token) const
{
    // A launch without a token must not sign anyone in, so the empty text is turned away before
    // the search.
    if (token.empty())
        return nullptr;
    for (const Account& account : accounts) {
        for (const std::string& known : account.tokens) {
            if (known == token)
                return &account;
        }
    }
    return nullptr;
}

void StandInScenario::_loadGuests(const QJsonObject& root)
{
    const QJsonObject object = root.value(QLatin1String("guests")).toObject();
    // Each call passes the member's present value as the fallback, so an absent or non-numeric key
    // changes nothing: without "visitorValidHours" the value stays 49.
    const auto code = [&object](const char* name, int fallback) {
        return object.value(QLatin1String(name)).toInt(fallback);
    };
    guests.anonymousRefuseWith = code("anonymousRefuseWith", guests.anonymousRefuseWith);
    guests.unknownExternalError = code("unknownExternal", guests.unknownExternalError);
    guests.unknownSignOnCodeError = code("unknownSignOnCode", guests.unknownSignOnCodeError);
    guests.unknownVisitorError = code("unknownVisitor", guests.unknownVisitorError);
    guests.wrongVelkiCodeError = code("wrongVelkiCode", guests.wrongVelkiCodeError);
    guests.applyRefuseWith = code("applyRefuseWith", guests.applyRefuseWith);
    guests.applyWrongCodeError = code("applyWrongCode", guests.applyWrongCodeError);
    guests.visitorValidHours = code("visitorValidHours", guests.visitorValidHours);
}

const StandInScenario::Account* StandInScenario::findAccountByExternalId(const std::string& externalId,
                                                                        const std::string& externalUserId) const
{
    // Both halves are required; this is what keeps incomplete pairs from the scenario out of
    // reach.
    if (externalId.empty() || externalUserId.empty())
        return nullptr;
    for (const Account& account : accounts) {
        for (const auto& identity : account.externalIds) {
            // Both halves must come from the same pair. An account with (a, 1) and (b, 2) is not
            // found by (a, 2).
            if (identity.first == externalId && identity.second == externalUserId)
                return &account;
        }
    }
    return nullptr;
}

const StandInScenario::Account* StandInScenario::findAccountBySignOnCode(const std::string& code) const
{
    if (code.empty())
        return nullptr;
    for (const Account& account : accounts) {
        if (std::find(account.signOnCodes.begin(), account.signOnCodes.end(), code) != account.signOnCodes.end())
            return &account;
    }
    return nullptr;
}

void StandInScenario::_loadSignOn(const QJsonObject& root)
{
    const QJsonObject object = root.value(QLatin1String("signOn")).toObject();
    for (const QJsonValue& value : object.value(QLatin1String("platforms")).toArray()) {
        const QJsonObject platform = value.toObject();
        // All four members are strings filled by position (id, name, kind, loginUrl), so a swapped
        // order would still compile and mix them up.
        signOn.platforms.push_back(
            {textOf(platform, "id"), textOf(platform, "name"), textOf(platform, "kind"), textOf(platform, "loginUrl")});
    }
    for (const QJsonValue& value : object.value(QLatin1String("enterprises")).toArray()) {
        const QJsonObject item = value.toObject();
        Enterprise enterprise;
        enterprise.domain = textOf(item, "domain");
        enterprise.mailDomain = textOf(item, "mailDomain");
        enterprise.loginMode = item.value(QLatin1String("loginMode")).toInt(1);
        enterprise.loginUrl = textOf(item, "loginUrl");
        enterprise.code = textOf(item, "code");
        // The key test keeps "sso" when no type is given, yet lets a scenario set an empty type.
        if (item.contains(QLatin1String("type")))
            enterprise.type = textOf(item, "type");
        signOn.enterprises.push_back(enterprise);
    }
    if (object.contains(QLatin1String("unknownDomainError")))
        signOn.unknownDomainError = textOf(object, "unknownDomainError");
}

const StandInScenario::Enterprise* StandInScenario::findEnterprise(const std::string& domainOrEmail) const
{
    const QString text = QString::fromStdString(domainOrEmail).trimmed();
    const int at = text.lastIndexOf(QLatin1Char('@'));
    const QString wanted = at < 0 ? text : text.mid(at + 1);
    // Covers blank input and an address with nothing after the @, such as "ann@".
    if (wanted.isEmpty())
        return nullptr;
    for (const Enterprise& enterprise : signOn.enterprises) {
        // An address is matched against mailDomain only and a plain domain against domain only, so
        // an enterprise needs both filled in to be found both ways.
        const std::string& known = at < 0 ? enterprise.domain : enterprise.mailDomain;
        if (!known.empty() && wanted.compare(QString::fromStdString(known), Qt::CaseInsensitive) == 0)
            return &enterprise;
    }
    return nullptr;
}
