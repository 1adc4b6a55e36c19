#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// Category of a usage report.
enum ZkSTATSCAT : int
{
    ZkSTATSCAT_OperClick = 0,
    ZkSTATSCAT_OperSetting = 1,
    ZkSTATSCAT_OperConfOperation = 2,
    ZkSTATSCAT_StaConfStatus = 3,
    ZkSTATSCAT_StaMsgCallback = 4,
};

// How the current call was joined.
enum ZkSTATS_JoinMeetingType : int
{
    ZkSTATS_InitiativeJoin = 0,
    ZkSTATS_PassiveJoin = 1,
    ZkSTATS_AhrefJoin = 2,
};

// Turns what the user does and how meetings go into usage reports of three
// texts (category, event, JSON data). Reports end in _report, which accepts
// them and sends, stores and logs nothing. GUI thread only.
class ZkStatisticsManager : public QObject
{
    Q_OBJECT

public:
    using ReportObserver = std::function<void(const QString& category, const QString& event, const QString& data)>;

    static ZkStatisticsManager* instance();

    // Values other than the three join types leave the join type as it is.
    void setJoinMeetingType(ZkSTATS_JoinMeetingType type);

    void report(ZkSTATSCAT category, const QString& event);
    // The data is the JSON of `value`.
    void report(ZkSTATSCAT category, const QString& event, const QVariant& value);
    // A click on one of the home window's main buttons, under a new click sequence id.
    void report(const QString& clickType);
    void reportSchedule(const QString& conferenceNo, bool audioMute, bool videoMute);
    // The user's own mute states for a call the user placed, the other ones otherwise.
    void reportConfStatus(bool audioMute, bool videoMute, bool otherAudioMute, bool otherVideoMute);

    // Empty for a value outside the categories.
    static QString category(ZkSTATSCAT category);
    void refreshClickSeq();

    // Lets a test see every report that reaches _report.
    void setReportObserverForTesting(ReportObserver observer);

private:
    ZkStatisticsManager();

    void _report(const QString& category, const QString& event, const QString& data);

    QString m_joinMeetingType;
    QString m_clickSeqId;
    ReportObserver m_observer;
};
