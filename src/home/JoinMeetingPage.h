#pragma once

#include "app/ZkCallRecord.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BasePagerWidget.h"

#include <QSet>

class CallRecordItem;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace Ui {
class JoinMeetingPage;
}

// The join page of the home window: a number typed or picked from the recent
// calls, the camera and microphone choices, and the next scheduled meeting.
// It starts nothing itself; every way of joining ends in sigMeetingStart.
class JoinMeetingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    enum AddToViewTreeTye
    {
        AddToTail = 0,
        AddToHead = 1,
        AddToSecond = 2,
    };

    explicit JoinMeetingPage(QWidget* parent = nullptr);
    ~JoinMeetingPage() override;

    bool isMuteCamera() const;
    bool isMuteAudio() const;
    void loadAVDefaultSetting();
    void clearMeetingNumber();
    // Puts the user's own cloud meeting room at the top of the list.
    void userMeetingNumber(const QString& number);
    QSet<QWidget*> includeDragRegionWidgets() const;
    void onPagerStateChanged(bool active) override;

    // Start and end of the next scheduled meeting, in milliseconds since the epoch.
    static QString _getDisplayDuring(qint64 startMs, qint64 endMs);

    Ui::JoinMeetingPage* form() const { return ui; }

signals:
    void sigMeetingStart(const QString& callNumber, const QString& scheduleEventId, const QString& displayName);

public slots:
    void onJoinMeetingClicked();
    void onMeetingNumberChanged(const QString& text);
    void onItemClicked(const QModelIndex& index);
    void onItemDoubleClicked(const QModelIndex& index);
    void onCallHistoryCallback(const QList<ZkCallRecord>& records);
    void onLatestMeeting(const KorvSDK::ZkTheLatestMeetingResult& resp);
    void onScheduleEvent(KorvSDK::ZkScheduleEvent event, bool live);
    void onAVDefaultSettingDidChanged(bool saveToDB);
    void onAudioDefaultDidChanged(bool isAudioMute);
    void onVideoDefaultDidChanged(bool isVideoMute);

private slots:
    void on_confEnterBtn_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void initHistoryList();
    void clearCDRModel();
    void removeFromMode(const QString& number);
    void addToCDRModel(int placement, const ZkCallRecord& record);
    void setScheduleViewVisible(bool visible);
    void _emitStart(const QString& number, const QString& scheduleEventId, const QString& displayName);
    CallRecordItem* _listDelegate() const;

    Ui::JoinMeetingPage* ui = nullptr;
    QStandardItemModel* historyModel = nullptr;
    QSortFilterProxyModel* historyProxy = nullptr;
    ZkCallRecord currentRecord;
    KorvSDK::ZkTheLatestMeetingResult latestMeeting;
    QString latestMeetingNumber;
    QString latestScheduleEventId;
    bool latestRequestPending = false;
};
