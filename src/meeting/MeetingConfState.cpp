/*
 * Turns SDK records into values a caller can act on. Two paths run side by side: applyMgmt and
 * applyConfInfo copy records into members that the getters read, while the static functions work
 * from their arguments alone and return a result without touching that state. The two meet only
 * through the caller: micRule, for instance, returns a force state, and it is kept only if
 * somebody passes it to setForceState. Both apply functions write the chairman fields, so the
 * record applied last decides them.
 */
#include "meeting/MeetingConfState.h"

#include "app/QtJson.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkText.h"

#include <QUrlQuery>

namespace {

// Both words count as the same order; an empty or unknown text is no order, which micRule treats
// differently from "unmute".
bool isMuteOrder(const QString& muteMic)
{
    return muteMic == QLatin1String("mute") || muteMic == QLatin1String("forcemute");
}

// Keys whose values must never reach a log.
const char* const kSecretKeys[] = {"securityKey", "token", "accessToken"};
} // namespace

// Works out what one order does and leaves the doing to the caller. disableMute is looked at first
// because it changes the meaning of the same order: with it "mute" yields MicForceMuted and the
// hand-up button, without it MicFree and the ordinary muted button.
MeetingConfState::MicEffect MeetingConfState::micRule(bool disableMute, const QString& muteMic, bool micMuted,
                                                      bool onHold)
{
    MicEffect effect;
    const bool unmuteOrder = muteMic == QLatin1String("unmute");
    if (disableMute) {
        // Only a raised hand lets the participant speak; the SDK keeps its state.
        const bool muted = isMuteOrder(muteMic) || (!unmuteOrder && micMuted);
        // Without an order the current microphone decides: micMuted true gives MicForceMuted,
        // false gives MicAllowed. changesMic is set even then, so the button follows the rule as
        // soon as it applies.
        effect.changesMic = true;
        effect.muted = muted;
        effect.toSdk = false;
        effect.forceState = muted ? MicForceMuted : MicAllowed;
        effect.button = muted ? ZkMicButtonHandUp : ZkMicButtonUnmuted;
        effect.remember = !onHold;
        effect.customToast = true;
        // A record without an order leaves the toast empty, although customToast is already set.
        if (isMuteOrder(muteMic))
            effect.toast = tr("主持人已强制静音，如需发言，请点击\"举手发言\"按钮请求主持人同意");
        else if (unmuteOrder)
            effect.toast = tr("主持人已允许您发言");
        return effect;
    }
    // Set before the early return, so a record without an order still lifts an earlier forced mute
    // while changesMic stays false and the microphone is left as it is.
    effect.forceState = MicFree;
    if (!isMuteOrder(muteMic) && !unmuteOrder)
        return effect;
    effect.changesMic = true;
    effect.muted = !unmuteOrder;
    effect.toSdk = true;
    effect.button = effect.muted ? ZkMicButtonMuted : ZkMicButtonUnmuted;
    effect.usageEvent = effect.muted ? QStringLiteral("audioMute") : QStringLiteral("audioUnmute");
    // On hold the order changes the microphone silently and the waiting room keeps its own choice.
    effect.remember = !onHold;
    if (!onHold)
        effect.toast = effect.muted ? tr("您已被主持人静音") : tr("您已被主持人取消静音");
    return effect;
}

// The point-to-point answer comes first and leaves enabled and host false. Otherwise host implies
// enabled, since meetingHost and myMeetingRoom each enable the button by themselves; the own room
// counts as hosting only with a remote number.
MeetingConfState::HostButton MeetingConfState::hostButton(const HostInputs& inputs)
{
    HostButton button;
    const int device = deviceType(inputs.numberType);
    // One missing number is enough, but only for types 1 and 6: an "APP" call without a conference
    // number is point to point, a "PSTN" call without one is not.
    if ((inputs.conferenceNumber.isEmpty() || inputs.remoteNumber.isEmpty()) && (device == 1 || device == 6)) {
        button.pointToPoint = true;
        return button;
    }
    button.enabled = inputs.signOnEdition || inputs.meetingHost || inputs.myMeetingRoom || inputs.accountTextEmpty;
    button.host = (!inputs.remoteNumber.isEmpty() && inputs.myMeetingRoom) || inputs.meetingHost;
    return button;
}

// The match is exact and case-sensitive; an empty or unknown type gives 0, which hostButton does
// not take for a person's device.
int MeetingConfState::deviceType(const QString& numberType)
{
    if (numberType == QLatin1String("CONFERENCE"))
        return 3;
    if (numberType == QLatin1String("KORV") || numberType == QLatin1String("VIRTUALKORV"))
        return 2;
    if (numberType == QLatin1String("PSTN"))
        return 4;
    if (numberType == QLatin1String("APP") || numberType == QLatin1String("SOFT"))
        return 1;
    if (numberType == QLatin1String("H323"))
        return 7;
    if (numberType == QLatin1String("TOLAV"))
        return 8;
    if (numberType == QLatin1String("TVBOX"))
        return 9;
    if (numberType == QLatin1String("DESK"))
        return 6;
    return 0;
}

QString MeetingConfState::renamedTo(const QString& commonJson, const QString& selfUri)
{
    if (commonJson.isEmpty())
        return QString();
    const QVariantMap common = QtJson::parse(commonJson).toMap();
    if (!common.contains(QStringLiteral("rename")))
        return QString();
    // The value of "rename" is itself text holding JSON, hence the second parse.
    const QVariantMap rename = QtJson::parse(common.value(QStringLiteral("rename")).toString()).toMap();
    const QString uri = rename.value(QStringLiteral("uri")).toString();
    const QString tmpName = rename.value(QStringLiteral("tmpName")).toString();
    // An order that lacks either field or carries another account's uri gives the same empty
    // answer as no order.
    if (uri.isEmpty() || tmpName.isEmpty() || uri != selfUri)
        return QString();
    // The name travels as Base64 of UTF-8 bytes: "Qm9i" becomes "Bob". Whatever follows the first
    // zero byte is cut off so that it does not end up in the name.
    QByteArray decoded = QByteArray::fromBase64(tmpName.toLatin1());
    const int zero = decoded.indexOf('\0');
    if (zero >= 0)
        decoded.truncate(zero);
    return QString::fromUtf8(decoded);
}

MeetingConfState::Caption MeetingConfState::caption(const KorvSDK::ZkConfCaption& record)
{
    Caption caption;
    // A cancelled caption returns with its defaults, so shown stays false and the other fields
    // mean nothing.
    if (korvText(record.text1) == QLatin1String("cancel"))
        return caption;
    caption.shown = true;
    // text5 is an opacity in percent: "50" gives 127.5, cut to 127, or 7F in hex. Text that is no
    // number gives 0, a fully transparent background.
    const int alpha = int(korvText(record.text5).toDouble() / 100.0 * 255.0);
    bool ok = false;
    const uint background =
        (QString::number(alpha, 16).toUpper() + korvText(record.text6).mid(1)).toUInt(&ok, 16);
    // With "#112233" the parsed number is 0x7F112233. The mask keeps 0x112233, and the alpha is
    // set separately because fromRgb ignores it and makes the colour opaque. Unreadable digits
    // give black.
    caption.background = QColor::fromRgb(ok ? background & 0xFFFFFF : 0u);
    caption.background.setAlpha(alpha);
    const uint text = korvText(record.text7).mid(1).toUInt(&ok, 16);
    caption.text = QColor::fromRgb(ok ? text & 0xFFFFFF : 0u);
    const QString location = korvText(record.text3);
    // An unknown word falls to 2, the same value as the default in Caption; the size below does
    // likewise.
    caption.location = location == QLatin1String("top") ? 0 : location == QLatin1String("middle") ? 1 : 2;
    caption.scroll = record.flag;
    const QString size = korvText(record.text4);
    caption.size = size == QLatin1String("small") ? 0 : size == QLatin1String("middle") ? 1 : 2;
    caption.content = korvText(record.text2);
    return caption;
}

QString MeetingConfState::localeCode(const QString& language)
{
    QString code = language;
    return code.replace(QLatin1Char('_'), QLatin1Char('-'));
}

// A host gets the received address back with only its locale changed; anyone else gets one built
// from the console page. A host without a received address gets an empty QUrl, not the built one.
QUrl MeetingConfState::consoleAddress(const ConsoleInputs& inputs)
{
    const QString locale = localeCode(inputs.language);
    if (inputs.hosting) {
        if (inputs.received.isEmpty())
            return QUrl();
        QUrl address(inputs.received);
        QUrlQuery query(address);
        QList<QPair<QString, QString>> items = query.queryItems();
        bool replaced = false;
        // Each existing locale item is rewritten in place, which keeps the order of the others;
        // one is appended only if none was there.
        for (QPair<QString, QString>& item : items) {
            if (item.first == QLatin1String("locale")) {
                item.second = locale;
                replaced = true;
            }
        }
        if (!replaced)
            items.append({QStringLiteral("locale"), locale});
        query.setQueryItems(items);
        address.setQuery(query);
        return address;
    }
    // Safe form: the items are query items of the page address, each value encoded,
    // so a key holding "&" or "#" or a page that already asks something stays one address.
    QUrl address(inputs.consolePage);
    QUrlQuery query(address);
    // The user id is the item's key and has no value.
    query.addQueryItem(QString::number(inputs.userId), QString());
    query.addQueryItem(QStringLiteral("version"), inputs.version);
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("pc"));
    query.addQueryItem(QStringLiteral("securityKey"), inputs.securityKey);
    query.addQueryItem(QStringLiteral("random"), QString::number(inputs.random));
    query.addQueryItem(QStringLiteral("locale"), locale);
    // From here on an empty input leaves its item out altogether.
    if (!inputs.remoteNumber.isEmpty())
        query.addQueryItem(QStringLiteral("conferenceNo"), inputs.remoteNumber);
    if (!inputs.scheduledMeetingId.isEmpty())
        query.addQueryItem(QStringLiteral("scheduledMeetingId"), inputs.scheduledMeetingId);
    if (!inputs.conferenceNumber.isEmpty())
        query.addQueryItem(QStringLiteral("meetingId"), inputs.conferenceNumber);
    if (!inputs.mpvc.isEmpty())
        query.addQueryItem(QStringLiteral("mpvc"), inputs.mpvc);
    address.setQuery(query);
    return address;
}

// Works on a copy, so the address itself keeps its keys. Repeated keys are each hidden and move to
// the end: "token=x&a=1&token=y" becomes "a=1&token=***&token=***".
QString MeetingConfState::masked(const QUrl& address)
{
    QUrl copy(address);
    QUrlQuery query(copy);
    for (const char* key : kSecretKeys) {
        const QString name = QLatin1String(key);
        if (!query.hasQueryItem(name))
            continue;
        const QString hidden = QStringLiteral("***");
        const int count = query.allQueryItemValues(name).size();
        // addQueryItem appends and does not replace, so the real values have to be removed first.
        query.removeAllQueryItems(name);
        for (int i = 0; i < count; ++i)
            query.addQueryItem(name, hidden);
    }
    copy.setQuery(query);
    copy.setPassword(QString());
    return copy.toString();
}

// Rebuilds the console address from the record on each call, so the meeting id is not added again
// to an earlier result. The force state is left alone.
void MeetingConfState::applyMgmt(const KorvSDK::ZkConfMgmtInfo& info, const QString& selfUri,
                                 const QString& scheduledMeetingId)
{
    m_chairmanUri = korvText(info.chairmanUri);
    m_chairmanOther = !m_chairmanUri.isEmpty() && m_chairmanUri != selfUri;
    m_consoleUrl = QUrl(korvText(info.managementUrl));
    // Safe form: the scheduled meeting id may come from a launch link; appended
    // as text, its own "&" or "#" would add or replace items of the console's
    // address (its security key among them). It joins the query, encoded.
    if (!m_consoleUrl.isEmpty() && !scheduledMeetingId.isEmpty()) {
        QUrlQuery query(m_consoleUrl);
        query.addQueryItem(QStringLiteral("scheduledMeetingId"), scheduledMeetingId);
        m_consoleUrl.setQuery(query);
    }
    m_contentDisabled = info.contentSharingDisabled;
    m_whiteboardDisabled = info.whiteboardDisabled;
    m_muteMic = korvText(info.micMuteState);
    m_recordDisabled = info.recordingDisabled;
    m_annotationDisabled = info.annotationDisabled;
    m_feccDisabled = info.farEndCameraControlDisabled;
}

void MeetingConfState::applyConfInfo(const KorvSDK::ZkConfInfo& info, const QString& selfUri, bool interpreter)
{
    const QString chairman = korvText(info.chairman);
    m_chairmanUri = chairman;
    // An empty chairman means nobody hosts, which is not the same as somebody else hosting.
    m_chairmanOther = !chairman.isEmpty() && chairman != selfUri;
    m_people = info.totalPeople;
    // The count is kept at 1 or more: a record with 0 endpoints gives 1.
    m_endpoints = qMax(1, info.totalEndpoints);
    // An interpreter adds one to the people shown, so 4 becomes 5.
    m_displayed = info.peopleShown + (interpreter ? 1 : 0);
    m_holdCount = info.participantsOnHold;
    m_someoneSharing = info.contentPresent != 0;
    m_contentList = info.texts.count > 0;
    m_broadcastSenderUri = korvText(info.broadcastSenderUri);
    m_broadcastSenderName = korvText(info.broadcastSenderName);
    m_contentViewed = info.contentViewed;
}
