#pragma once

#include "sdk/KorvSdkRecords.h"
#include "app/ZkCallRecord.h"
#include "ui/framework/BaseFramelessWidget.h"

class BaseTitleBar;
class HomeCallHistoryModel;
class QLabel;
class QListView;
class QPushButton;

// The main window after sign-in. It is created hidden by the login window,
// which shows it and hands it the last scheduled-meeting notice; sign-out and
// a forced offline replace it by a new login window.
class HomeWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit HomeWidget(QWidget* parent = nullptr);
    ~HomeWidget() override;

    // Camera and microphone defaults of the join page, read once after sign-in.
    void loadAVDefaultSetting();
    void scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info);

    bool cameraMuteDefault() const { return m_cameraMuteDefault; }
    bool micMuteDefault() const { return m_micMuteDefault; }
    const KorvSDK::ZkScheduleMeetingInfo& lastScheduledMeeting() const { return m_lastScheduledMeeting; }

public slots:
    void onLogout();
    void onkicKout(int code);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onSignOutClicked();
    void onCallHistory(const QList<ZkCallRecord>& records);

private:
    void _showAccount();

    BaseTitleBar* m_titleBar = nullptr;
    QLabel* m_welcome = nullptr;
    QListView* m_recentCalls = nullptr;
    HomeCallHistoryModel* m_recentCallsModel = nullptr;
    QPushButton* m_signOut = nullptr;
    bool m_cameraMuteDefault = false;
    bool m_micMuteDefault = false;
    KorvSDK::ZkScheduleMeetingInfo m_lastScheduledMeeting;
};
