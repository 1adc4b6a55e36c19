#pragma once

#include "meeting/ZkMeetingWindowCloseForm.h"
#include "sdk/KorvSdkTypes.h"
#include "ui/framework/BaseFramelessWidget.h"

class BaseTitleBar;
class MeetingLayout;
class QLabel;
class QPushButton;

namespace KorvSDK {
struct ZkCallStateInfo;
}

// The in-meeting window. It places the call, follows the call states to
// their end and reports the end once, with the end reason, to whoever
// created it; that creator then closes it.
class ZkMeetingWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static ZkMeetingWindow* create(bool contentOnly, QWidget* parent);
    ~ZkMeetingWindow() override;

    void makeCall(const QString& number, const QString& displayName, const QString& password, bool muteCamera,
                  bool muteMic, const QString& extraText, const QString& scheduledMeetingId,
                  KorvSDK::ZkCallMode mode);
    void setSchemeTopic(const QString& topic);
    void setQuitWhenCallfinish(bool quit);
    void closeWindow(ZkMeetingWindowCloseForm form);

    bool isContentOnly() const { return m_contentOnly; }
    bool isInMeeting() const { return m_connected; }
    // A call was placed and has not ended yet.
    bool isInMeetingOrCalling() const { return !m_number.isEmpty() && !m_finished; }
    QString dialledNumber() const { return m_number; }
    MeetingLayout* meetingLayout() const { return m_layout; }

signals:
    void sigMeetingFinished(const QString& reason);

public slots:
    void onCloseAction() override;

private slots:
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void onLeaveClicked();

private:
    ZkMeetingWindow(bool contentOnly, QWidget* parent);

    void _showStatus();
    void _finish(const QString& reason);

    bool m_contentOnly;
    bool m_quitWhenCallFinish = false;
    bool m_connected = false;
    bool m_finished = false;
    QString m_number;
    QString m_displayName;
    QString m_schemeTopic;
    QString m_meetingTitle;
    BaseTitleBar* m_titleBar = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_leave = nullptr;
    MeetingLayout* m_layout = nullptr;
};
