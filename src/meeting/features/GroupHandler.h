#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ZkDialog;

// The local participant's breakout group: whether they are in one, whether
// they administer it and its name. It announces every change with a notice
// and a signal and decides what leaving means for a group administrator.
class GroupHandler : public QObject
{
    Q_OBJECT

public:
    struct ConfInfo
    {
        QString meetingId;
        QString meetingNumber;
    };

    explicit GroupHandler(QObject* parent);
    ~GroupHandler() override;

    void updateGroup(const KorvSDK::ZkGroupInfo& info);
    void updateConf(const ConfInfo& info);
    bool inGroup() const { return joined; }
    QString getGroupName() const { return groupName; }
    // False for a group administrator, who is asked first.
    bool shouldQuitMeeting();
    bool isNewGroup(const KorvSDK::ZkGroupInfo& info) const;
    int show(const QString& kind);

signals:
    void groupTypeChanged(int type);
    void groupLeaderChanged(bool leader);
    void sigGroupLeaveMeeting();

public slots:
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void onEndGroupResponse(const KorvSDK::ZkBaseResult& result);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void _onCloseNoticeButton(int sign);

    bool leader = false;
    QString groupName;
    bool joined = false;
    QString rawGroupName;
    QString meetingId;
    QString meetingNumber;
    QPointer<ZkDialog> m_notice;
    int noticeTimerId = -1;
};
