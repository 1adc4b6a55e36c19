/*
 * Builds usage reports out of a category text, an event name and a JSON string, and hands them
 * through one private exit to an observer if one is set. The public overloads differ in the data
 * they supply: none, a serialized variant, or a map filled here. Two values carry over between
 * calls: the join type, which decides whose mute states a status report takes, and the click
 * sequence id. setJoinMeetingType() therefore has to come before the reportConfStatus() of the
 * call it describes.
 */
#include "app/ZkStatisticsManager.h"

#include "app/QtJson.h"
#include "app/ZkProcessSingleton.h"

#include <QTime>

#include <cstdlib>
#include <QVariantMap>

namespace {
const QString kInitiativeJoin = QStringLiteral("initiativeJoin");
const QString kPassiveJoin = QStringLiteral("passiveJoin");
const QString kAhrefJoin = QStringLiteral("ahrefJoin");
const QString kClickSeqAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int kClickSeqLength = 32;

} // namespace

ZkStatisticsManager* ZkStatisticsManager::instance()
{
    static ZkProcessSingleton<ZkStatisticsManager> holder;
    // The constructor is private; the lambda may call it because it is written inside a member
    // function.
    return holder.get([] { return new ZkStatisticsManager; });
}

ZkStatisticsManager::ZkStatisticsManager() : m_joinMeetingType(kInitiativeJoin) {}

void ZkStatisticsManager::setJoinMeetingType(ZkSTATS_JoinMeetingType type)
{
    switch (type) {
    case ZkSTATS_InitiativeJoin:
        m_joinMeetingType = kInitiativeJoin;
        break;
    case ZkSTATS_PassiveJoin:
        m_joinMeetingType = kPassiveJoin;
        break;
    case ZkSTATS_AhrefJoin:
        m_joinMeetingType = kAhrefJoin;
        break;
    }
}

void ZkStatisticsManager::report(ZkSTATSCAT category, const QString& event)
{
    // The parameter hides the static function of the same name, hence the qualified call.
    _report(ZkStatisticsManager::category(category), event, QString());
}

void ZkStatisticsManager::report(ZkSTATSCAT category, const QString& event, const QVariant& value)
{
    _report(ZkStatisticsManager::category(category), event, QtJson::serializeStr(value));
}

void ZkStatisticsManager::report(const QString& clickType)
{
    // Renewed before the map is filled, so that the data carries this click's id and not the
    // previous one.
    refreshClickSeq();
    QVariantMap data;
    data.insert(QStringLiteral("clickType"), clickType);
    data.insert(QStringLiteral("click"), QStringLiteral("button"));
    data.insert(QStringLiteral("clickSeqId"), m_clickSeqId);
    report(ZkSTATSCAT_OperClick, clickType, data);
}

void ZkStatisticsManager::reportSchedule(const QString& conferenceNo, bool audioMute, bool videoMute)
{
    QVariantMap setting;
    setting.insert(QStringLiteral("clickType"), QStringLiteral("joinMeeting"));
    setting.insert(QStringLiteral("ConferenceNo"), conferenceNo);
    setting.insert(QStringLiteral("videoMute"), videoMute);
    setting.insert(QStringLiteral("audioMute"), audioMute);
    QVariantMap data;
    // The setting travels as JSON text inside the outer object.
    data.insert(QStringLiteral("setting"), QtJson::serializeStr(setting));
    report(ZkSTATSCAT_OperClick, QStringLiteral("joinMeeting"), data);
}

void ZkStatisticsManager::reportConfStatus(bool audioMute, bool videoMute, bool otherAudioMute, bool otherVideoMute)
{
    // Passive and ahref joins both count as not placed by the user: with passiveJoin, videoMute
    // true and otherVideoMute false, the report says false.
    const bool placedByUser = m_joinMeetingType == kInitiativeJoin;
    QVariantMap data;
    data.insert(QStringLiteral("appName"), QStringLiteral("qt"));
    data.insert(QStringLiteral("callType"), m_joinMeetingType);
    data.insert(QStringLiteral("videoMute"), placedByUser ? videoMute : otherVideoMute);
    data.insert(QStringLiteral("audioMute"), placedByUser ? audioMute : otherAudioMute);
    report(ZkSTATSCAT_StaConfStatus, QStringLiteral("callIn"), data);
}

QString ZkStatisticsManager::category(ZkSTATSCAT category)
{
    switch (category) {
    case ZkSTATSCAT_OperClick:
        return QStringLiteral("oper-click");
    case ZkSTATSCAT_OperSetting:
        return QStringLiteral("oper-setting");
    case ZkSTATSCAT_OperConfOperation:
        return QStringLiteral("oper-confOperation");
    case ZkSTATSCAT_StaConfStatus:
        return QStringLiteral("sta-confStatus");
    case ZkSTATSCAT_StaMsgCallback:
        return QStringLiteral("sta-msgCallback");
    }
    return QString();
}

void ZkStatisticsManager::refreshClickSeq()
{
    // The thread's generator (as Qt's qsrand/qrand, a per-thread rand_r seed),
    // seeded from the time within the minute.
    static thread_local unsigned int seed = 1;
    const QTime now = QTime::currentTime();
    // Lies between 0 and 59999: 12 s and 345 ms give 12345. It replaces the old seed on each call,
    // so the starting 1 is never drawn from.
    seed = unsigned(now.msec() + 1000 * now.second());
    QString id;
    id.reserve(kClickSeqLength);
    // The remainder by the alphabet's 36 characters keeps the index in range: a draw of 50 gives
    // index 14, the letter E.
    for (int i = 0; i < kClickSeqLength; ++i)
        id.append(kClickSeqAlphabet.at(::rand_r(&seed) % kClickSeqAlphabet.size()));
    m_clickSeqId = id;
}

void ZkStatisticsManager::setReportObserverForTesting(ReportObserver observer)
{
    // An empty observer switches the observing off, since _report() tests it before calling.
    m_observer = std::move(observer);
}

void ZkStatisticsManager::_report(const QString& category, const QString& event, const QString& data)
{
    // Reports go nowhere: no transport is wanted for them.
    if (m_observer)
        m_observer(category, event, data);
}
