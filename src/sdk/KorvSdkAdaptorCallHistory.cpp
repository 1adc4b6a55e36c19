// The call history: the SDK's raw answer (callback slot 41) turned into the
// home window's rows. The answer arrives on an SDK thread while the home
// window reads and changes the list on the main thread, so the list lives in
// the kept state and is replaced whole under its lock.

#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkCallTimeText.h"

#include <QDateTime>

using namespace KorvSDK;

// Q_INIT_RESOURCE must be used outside any namespace.
static void initCallHistoryResources()
{
    Q_INIT_RESOURCE(callhistory);
}

namespace {
const char kConferenceType[] = "CONFERENCE";
const char kOwnRoomIcon[] = ":/res/home/conf_room.png";
const char kMyselfIcon[] = ":/res/home/myself.png";
// Sits beside the kinds 0, 1 and 2 that directionIcon also knows. Rows with the user's own number
// carry it in place of the entry's kind.
constexpr int kOwnRoomKind = 3;

// The resource object sits in this static library; nothing else registers it.
void ensureResources()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // comma expression only gives it a value to hold.
    static const bool loaded = (initCallHistoryResources(), true);
    Q_UNUSED(loaded)
}

QString utf8(const ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}

QImage directionIcon(int kind)
{
    switch (kind) {
    case 0:
        return QImage(QStringLiteral(":/res/home/call_out.png"));
    case 1:
        return QImage(QStringLiteral(":/res/home/call_in.png"));
    case 2:
        return QImage(QStringLiteral(":/res/home/not_answer.png"));
    case kOwnRoomKind:
        return QImage(QLatin1String(kMyselfIcon));
    // An unknown kind gives a null image, and the row is still listed.
    default:
        return QImage();
    }
}

// When ZkApp::isPrivate() holds, both service numbers are hidden. Otherwise the after-sale number
// is shown, and the pre-sale one follows the switch that _storeClientConfigSettings saves from
// ServiceEntry.
bool isShown(const QString& number)
{
    const QString preSale = ZkConfig::preSaleCustomerService();
    if (ZkApp::isPrivate())
        return number != preSale && number != ZkConfig::afterSaleCustomerService();
    return number != preSale || ZkCache::instance()->getBool(ZkCacheKey::uiconfig188(), true);
}
} // namespace

// A failed answer returns before anything is touched, so the rows kept earlier stay and no signal
// is raised.
void KorvSdkAdaptor::onGetCallHistoryResult(const ZkCallHistoryResult& result)
{
    if (result.resultCode != 0)
        return;
    qRegisterMetaType<QList<ZkCallRecord>>("QList<CallRecordModel>");
    ensureResources();

    QString ownNumber;
    QString ownRoomName;
    QString userName;
    QString locale;
    // All four values come from one read, so they belong together, and the lock is not held while
    // the rows are built.
    m_kept->read([&](const KorvSdkKeptState::Values& kept) {
        ownNumber = kept.meetingNumber;
        ownRoomName = kept.meetingDisplayName;
        userName = kept.displayName;
        locale = kept.locale;
    });

    // Taken once, so that all rows are worded against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QList<ZkCallRecord> rows;
    bool ownRoomListed = false;
    for (const ZkCallHistoryEntry& entry : result.entries) {
        const QString number = utf8(entry.number);
        if (!isShown(number))
            continue;
        ZkCallRecord row;
        row.displayName = utf8(entry.name);
        row.number = number;
        row.avatarUrl = utf8(entry.text3);
        row.value = entry.value;
        row.kind = utf8(entry.callType);
        // The own number overrides the reported kind: an entry of kind 1 with that number gets
        // direction 3 and the matching icon.
        if (number == ownNumber) {
            row.direction = kOwnRoomKind;
            ownRoomListed = true;
        } else {
            row.direction = entry.kind;
        }
        row.timeText = ZkCallTimeText::format(utf8(entry.callTime), now, locale);
        row.directionIcon = directionIcon(row.direction);
        rows.append(row);
    }

    // Entries A and B become own room, A, B. An own number already among the rows is not added
    // again, and without a known number nothing is added.
    if (!ownRoomListed && !ownNumber.isEmpty()) {
        ZkCallRecord ownRoom;
        ownRoom.displayName = ownRoomName.isEmpty() ? userName : ownRoomName;
        ownRoom.number = ownNumber;
        ownRoom.direction = kOwnRoomKind;
        ownRoom.kind = QLatin1String(kConferenceType);
        ownRoom.timeText = now.toString(QStringLiteral("hh:mm"));
        ownRoom.kindIcon = QImage(QLatin1String(kOwnRoomIcon));
        ownRoom.directionIcon = QImage(QLatin1String(kMyselfIcon));
        ownRoom.isOwnRoom = true;
        rows.prepend(ownRoom);
    }

    // Kept before it is announced, so a receiver that calls currentCallHestoryList finds these
    // rows. Rows put in by insertCallHestoryList since the last answer are replaced too.
    m_kept->write([&rows](KorvSdkKeptState::Values& kept) { kept.callHistory = rows; });
    emit sigCallHistory(rows);
}

QList<ZkCallRecord> KorvSdkAdaptor::currentCallHestoryList() const
{
    return m_kept->read([](const KorvSdkKeptState::Values& kept) { return kept.callHistory; });
}

void KorvSdkAdaptor::clearCallHestoryList()
{
    m_kept->write([](KorvSdkKeptState::Values& kept) { kept.callHistory.clear(); });
}

// Puts the record on top without a signal and without looking for the same number further down;
// the next successful answer replaces the list.
void KorvSdkAdaptor::insertCallHestoryList(ZkCallRecord record)
{
    m_kept->write([&record](KorvSdkKeptState::Values& kept) { kept.callHistory.prepend(record); });
}
