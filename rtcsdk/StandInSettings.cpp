/*
 * Answers the client's settings requests from the "settings" object of the scenario file. load
 * reads that object once into plain members and a few JSON objects, and the answer methods build a
 * fresh record from them on each call. updateRoom, updateScheduledCall, saveRoute and deleteRoute
 * change only this memory, so later answers show the write while the file stays as it was. Each of
 * them first looks at its configured refusal code: a code other than 0 is returned at once and
 * nothing changes.
 */
#include "StandInSettings.h"

#include "StandInScenarioFile.h"

#include "sdk/ZkMeetingRoomFields.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A missing key or a value that is not a JSON string gives an empty text: the number 5 reads as
// "", not "5".
std::string settingText(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

KorvSDK::ZkString settingString(const std::string& text)
{
    return KorvSDK::ZkString(text.c_str());
}

// The service's meaning of the boolean texts of the scheduled-call answer.
const char* flagText(bool value)
{
    return value ? "true" : "false";
}
} // namespace

bool StandInSettings::load(const QString& path, QString& error)
{
    // A second load must not read again: it would undo the client's writes since the first one and
    // append the name, e-mail and account lists twice.
    if (m_loaded)
        return true;
    QJsonObject root;
    if (!StandInScenarioFile::readRoot(path, root, error))
        return false;
    const QJsonObject settings = root.value(QLatin1String("settings")).toObject();
    // Set only after the file was read, so a failed load can be tried again.
    m_loaded = true;
    delayMs = settings.value(QLatin1String("delayMs")).toInt(0);
    m_room = settings.value(QLatin1String("meetingRoom")).toObject();
    m_roomRefuseWith = m_room.value(QLatin1String("refuseWith")).toInt(0);
    m_roomRefusedKeys = m_room.value(QLatin1String("refuseKeys")).toObject();
    const QJsonObject scheduled = settings.value(QLatin1String("scheduledCall")).toObject();
    m_onlyScheduled = scheduled.value(QLatin1String("onlyScheduledCall")).toBool(false);
    m_approval = scheduled.value(QLatin1String("approval")).toBool(false);
    m_scheduledRefuseWith = scheduled.value(QLatin1String("refuseWith")).toInt(0);
    m_capacity = settings.value(QLatin1String("capacity")).toObject();
    m_routes = settings.value(QLatin1String("routes")).toObject();
    m_storedRoute = settingText(m_routes, "stored");
    m_routeRefuseWith = m_routes.value(QLatin1String("refuseWith")).toInt(0);
    m_netTest = settings.value(QLatin1String("netTest")).toObject();
    netTestDelayMs = m_netTest.value(QLatin1String("delayMs")).toInt(3000);
    const QJsonObject profile = settings.value(QLatin1String("profile")).toObject();
    for (const QJsonValue& name : profile.value(QLatin1String("refusedNames")).toArray())
        m_refusedNames.push_back(name.toString().toStdString());
    for (const QJsonValue& mail : profile.value(QLatin1String("takenEmails")).toArray())
        m_takenEmails.push_back(mail.toString().toStdString());
    // Kept between -1 and ten minutes: 700000 becomes 600000, -5 becomes -1, and a missing key
    // means -1, no confirmation.
    emailConfirmedAfterMs = qBound(-1, profile.value(QLatin1String("emailConfirmedAfterMs")).toInt(-1), 600000);
    const QJsonObject auth = settings.value(QLatin1String("authSync")).toObject();
    // One key of any kind in "authSync" turns the answer on. The fields below are filled either
    // way, with code 0 and kind 1 where the scenario gives none.
    answersAuthSync = !auth.isEmpty();
    authSync.resultCode = auth.value(QLatin1String("code")).toInt(0);
    authSync.value = auth.value(QLatin1String("authType")).toInt(1);
    authSync.text = KorvSDK::ZkString(auth.value(QLatin1String("url")).toString().toUtf8().constData());
    const QJsonObject rules = settings.value(QLatin1String("nameRules")).toObject();
    enterpriseNameRule = settingText(rules, "enterprise");
    defaultNameRule = settingText(rules, "default");
    enterprise = settings.value(QLatin1String("enterprise")).toBool(false);
    for (const QJsonValue& account : settings.value(QLatin1String("enterpriseAccounts")).toArray())
        enterpriseAccounts.push_back(account.toString().toStdString());
    customLogo = settingText(settings, "customLogo");
    multiShareContent = settings.value(QLatin1String("multiShareContent")).toBool(false);
    // On unless the scenario says false, like feedback288 below; the other switches here are off
    // by default.
    raiseHand = settings.value(QLatin1String("raiseHand")).toBool(true);
    const QJsonObject client = settings.value(QLatin1String("clientConfig")).toObject();
    hdCloudRecord = client.value(QLatin1String("hdCloudRecord")).toBool(false);
    feedback288 = client.value(QLatin1String("feedback288")).toBool(true);
    localRecording = client.value(QLatin1String("localRecording")).toBool(false);
    return true;
}

// Builds the record from m_room on each call, so keys accepted by updateRoom appear in the next
// answer. Only the display name and password fall back to the caller's arguments; the number is
// the caller's in every case and also forms the id, "1234" giving "room-1234".
KorvSDK::ZkCloudMeetingRoomResult StandInSettings::room(const std::string& number, const std::string& name,
                                                        const std::string& password) const
{
    namespace F = ZkMeetingRoomFields;
    // The client writes some switches as numbers 0 and 1.
    auto flag = [this](const char* key) {
        // Both forms have to be read because updateRoom stores values just as they were sent: 1
        // and true give true, 0 and false give false, and a missing key or a text gives false.
        const QJsonValue value = m_room.value(QLatin1String(key));
        return value.isDouble() ? value.toDouble() != 0 : value.toBool(false);
    };
    // The fallback also applies when the stored value is not a whole number, for example a text or
    // true.
    auto number_ = [this](const char* key, int fallback) {
        return m_room.value(QLatin1String(key)).toInt(fallback);
    };
    KorvSDK::ZkCloudMeetingRoomResult room;
    F::roomId(room) = settingString("room-" + number);
    room.meetingNumber = settingString(number);
    // Asks whether the key exists, not whether its text is empty, so a name or password the client
    // has cleared stays empty instead of returning to the account's value.
    room.displayName = settingString(
        m_room.contains(QLatin1String("displayName")) ? settingText(m_room, "displayName") : name);
    room.password = settingString(m_room.contains(QLatin1String("password")) ? settingText(m_room, "password")
                                                                             : password);
    room.meetingControlPassword = settingString(settingText(m_room, "meetingControlPassword"));
    room.autoMute = number_("autoMute", 0);
    F::hrRecord(room) = flag("hrRecord");
    F::onlyMainImage(room) = number_("onlyMainImage", 0);
    F::addDeviceName(room) = flag("addDeviceName");
    F::allowCallScope(room) = number_("allowCallScope", 1);
    F::multipleRecord(room) = number_("multipleRecord", 0);
    F::separateRecordAudio(room) = flag("separateRecordAudio");
    F::allowSeparateRecord(room) = flag("allowSeparateRecord");
    F::forceRecord(room) = flag("forceRecord");
    F::inoutReminder(room) = flag("inoutReminder");
    F::watermark(room) = number_("watermark", 0);
    F::mediaEncrypt(room) =
        settingString(m_room.contains(QLatin1String("mediaEncrypt")) ? settingText(m_room, "mediaEncrypt")
                                                                     : std::string("AUTO"));
    F::translate(room) = flag("translate");
    F::displayConfNo(room) = flag("displayConfNo");
    F::enableWaitingRoom(room) = flag("enableWaitingRoom");
    F::allowEnterBeforePresenter(room) = flag("allowEnterBeforePresenter");
    F::enableContentLive(room) = flag("enableContentLive");
    F::enableContentLiveOnHold(room) = flag("enableContentLiveOnHold");
    F::forceVideoOn(room) = flag("forceVideoOn");
    // Taken from the scheduled-call state and not from m_room, so that this record and
    // scheduledCall() agree after updateScheduledCall.
    F::onlyScheduledCall(room) = m_onlyScheduled;
    F::subtitle(room) = flag("subtitle");
    F::transcription(room) = flag("transcription");
    F::interpretationOffered(room) = flag("interpretationOffered");
    // "offers" lists the keys the client may show, apart from whether they are switched on. With
    // ["forceRecord"] only forceRecordOffered becomes true, and forceRecord itself still comes
    // from its own key.
    const QJsonArray offers = m_room.value(QLatin1String("offers")).toArray();
    auto offered = [&offers](const char* key) { return offers.contains(QJsonValue(QLatin1String(key))); };
    F::multipleRecordOffered(room) = offered("multipleRecord");
    F::separateRecordAudioOffered(room) = offered("separateRecordAudio");
    F::allowSeparateRecordOffered(room) = offered("allowSeparateRecord");
    F::forceRecordOffered(room) = offered("forceRecord");
    F::transcriptionOffered(room) = offered("transcription");
    return room;
}

// Works in two passes, first looking for refusals and then storing, so a refused request leaves
// m_room untouched. Text that is not a JSON object parses to an empty one and returns 0 with
// nothing changed. Keys are appended to `changed`, which is not cleared here.
int StandInSettings::updateRoom(const std::string& request, std::vector<std::string>& changed)
{
    if (m_roomRefuseWith != 0)
        return m_roomRefuseWith;
    const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
    const QJsonObject configs = sent.value(QLatin1String("configs")).toObject();
    // A refused key refuses the whole write: nothing of it is kept.
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        const int refusal = m_roomRefusedKeys.value(it.key()).toInt(0);
        if (refusal != 0)
            return refusal;
    }
    // The room's own texts travel beside the other keys; only what differs is a change.
    for (const char* key : {"displayName", "password", "meetingControlPassword", "autoMute"}) {
        const QJsonValue value = sent.value(QLatin1String(key));
        // Undefined means the client did not send the key, which must not erase the stored value.
        // An empty text was sent and does replace it.
        if (!value.isUndefined() && value != m_room.value(QLatin1String(key))) {
            m_room.insert(QLatin1String(key), value);
            changed.push_back(key);
        }
    }
    // Unlike the texts above, these keys are stored and reported even when the value is the same
    // as before.
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        m_room.insert(it.key(), it.value());
        changed.push_back(it.key().toStdString());
    }
    return 0;
}

// With the enterprise flag set every account counts; otherwise the account must match a listed one
// exactly.
bool StandInSettings::isEnterpriseAccount(const std::string& account) const
{
    return enterprise ||
           std::find(enterpriseAccounts.begin(), enterpriseAccounts.end(), account) != enterpriseAccounts.end();
}

// The two switches travel as the words "true" and "false" in text fields: text2 for scheduled
// calls only, text3 for approval.
KorvSDK::ZkOnlySchemeMeetingInfo StandInSettings::scheduledCall() const
{
    KorvSDK::ZkOnlySchemeMeetingInfo info;
    info.text2 = settingString(flagText(m_onlyScheduled));
    info.text3 = settingString(flagText(m_approval));
    return info;
}

// Takes only "onlyScheduledCall" from the request. Without that key the switch keeps its value,
// and the approval setting is not changed by a write.
int StandInSettings::updateScheduledCall(const std::string& request)
{
    if (m_scheduledRefuseWith != 0)
        return m_scheduledRefuseWith;
    const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
    if (sent.contains(QLatin1String("onlyScheduledCall")))
        m_onlyScheduled = sent.value(QLatin1String("onlyScheduledCall")).toBool();
    return 0;
}

// A refusal is carried in resultCode, and the remaining fields are filled all the same.
KorvSDK::ZkMeetingCapacityInfo StandInSettings::capacity() const
{
    KorvSDK::ZkMeetingCapacityInfo info;
    info.resultCode = m_capacity.value(QLatin1String("refuseWith")).toInt(0);
    info.value = m_capacity.value(QLatin1String("upgrade")).toInt(0);
    info.text1 = settingString(settingText(m_capacity, "url"));
    info.text2 = settingString(settingText(m_capacity, "zh_CN"));
    info.text3 = settingString(settingText(m_capacity, "zh_TW"));
    info.text4 = settingString(settingText(m_capacity, "en_US"));
    return info;
}

// Each array is given its size before its elements are written by index, the outer one for the
// sites and an inner one for each site's paths. A site without "routes" gets an array of size 0.
KorvSDK::ZkRouteListResult StandInSettings::routeList() const
{
    KorvSDK::ZkRouteListResult list;
    const QJsonArray sites = m_routes.value(QLatin1String("sites")).toArray();
    list.sites = KorvSDK::ZkArray<KorvSDK::ZkRouteSite>(sites.size());
    for (int s = 0; s < sites.size(); ++s) {
        const QJsonObject site = sites.at(s).toObject();
        list.sites[s].text1 = settingString(settingText(site, "name"));
        list.sites[s].text2 = settingString(settingText(site, "kind"));
        const QJsonArray paths = site.value(QLatin1String("routes")).toArray();
        list.sites[s].paths = KorvSDK::ZkArray<KorvSDK::ZkRouteSitePath>(paths.size());
        for (int p = 0; p < paths.size(); ++p) {
            const QJsonObject path = paths.at(p).toObject();
            list.sites[s].paths[p].text = settingString(settingText(path, "code"));
            list.sites[s].paths[p].value = path.value(QLatin1String("network")).toInt(0);
        }
    }
    // Comes from m_storedRoute and not from the JSON, so the list shows what saveRoute or
    // deleteRoute last did.
    list.text = settingString(m_storedRoute);
    return list;
}

// The code is stored without being looked up among the sites.
int StandInSettings::saveRoute(const std::string& code)
{
    if (m_routeRefuseWith != 0)
        return m_routeRefuseWith;
    m_storedRoute = code;
    return 0;
}

// Shares its refusal code with saveRoute. Deleting when no route is stored also returns 0.
int StandInSettings::deleteRoute()
{
    if (m_routeRefuseWith != 0)
        return m_routeRefuseWith;
    m_storedRoute.clear();
    return 0;
}

KorvSDK::ZkNetTestResult StandInSettings::netTest() const
{
    KorvSDK::ZkNetTestResult result;
    result.resultCode = m_netTest.value(QLatin1String("refuseWith")).toInt(0);
    result.value1 = m_netTest.value(QLatin1String("receive")).toInt(0);
    result.value2 = m_netTest.value(QLatin1String("send")).toInt(0);
    const QJsonArray details = m_netTest.value(QLatin1String("details")).toArray();
    // At most eight figures are taken: of ten in the scenario the last two are dropped, and with
    // three the other places keep what the record was built with.
    for (int i = 0; i < 8 && i < details.size(); ++i)
        result.values[i] = details.at(i).toDouble();
    return result;
}

// Type 0 is checked against the refused names and any other type against the taken e-mail
// addresses. The comparison is exact, so with "Admin" refused, "admin" returns 0.
int StandInSettings::profileAnswer(int type, const std::string& value) const
{
    const std::vector<std::string>& refused = type == 0 ? m_refusedNames : m_takenEmails;
    for (const std::string& entry : refused) {
        if (entry == value)
            return type == 0 ? 3069 : 600001;
    }
    return 0;
}
