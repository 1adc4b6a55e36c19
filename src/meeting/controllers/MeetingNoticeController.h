#pragma once

#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkForward.h"
#include "sdk/KorvSdkTypes.h"

#include <QPointer>
#include <QString>
#include <vector>

class MeetingNetworkStatistics;
class MeetingTipsView;
class NetWorkDataShow;
class QWidget;

// The notices of the meeting: the meeting clock, the network and lock
// indicators with their tips and statistics, toasts, hints and the strip's
// join reminders.
class MeetingNoticeController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    static QString durationText(qint64 seconds);
    QString meetingTimeText() const;
    qint64 durationSeconds() const { return m_duration; }
    // The call starts now: the clock counts from 0.
    void resetDuration();
    int networkLevel() const { return m_networkLevel; }
    void onTimerEvent();
    void onNetworkIndicatorLevel(int level);
    QString _getLockTips();
    QString _getNetworkTips() const;
    void onInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& infos);
    void onDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& type,
                                   const KorvSDK::ZkMediaDevInfo& device);
    void showToastInfo(const QString& text);
    void showCommonHint(const QString& hint, const QString& title);
    void hideCommonHint();

    void _setupTitleTips();
    void _initNetworkStatistics();

private:
    QString _getNetworkTipsIcon(bool hover) const;
    void _showNetworkTips();
    void _hideNetworkTips();
    void _showLockTips();
    void _hideLockTips();
    void _placeTitleTips(MeetingTipsView* tips, QWidget* indicator);
    // The more menu's annotation entry: only over shared content, outside the gallery, when allowed.
    void _refreshAnnotationEntry();

    qint64 m_duration = 0;
    int m_networkLevel = 4;
    QPointer<MeetingTipsView> m_networkTips;
    QPointer<MeetingTipsView> m_lockTips;
    MeetingNetworkStatistics* m_networkStatistics = nullptr;
};
