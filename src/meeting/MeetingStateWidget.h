/*
 * Declares the widget that lies above the video tiles while a call has no meeting to show. Its
 * owner pushes state, avatars, tips and mute flags in through the setters, and the user's choices
 * come back as signals. MeetingWindow creates it, passes itself as the call-centre delegate and
 * connects the signals to its call and leave code. The outgoing and the incoming page each have a
 * ring and a loaded flag, which the private helpers take as parameters.
 */
#pragma once

#include "meeting/AvatorRotataAnimationWidget.h"

#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// Just pointers to these three types appear below, so the declarations are enough here; a source
// file that uses their members needs the real headers.
class CallCenterWebViewDelegate;
class QLabel;
class ZkWebView;

namespace Ui {
class MeetingStateWidget;
}

namespace KorvSDK {
struct ZkTheLatestMeetingResult;
struct ZkMeetingRoomInfoForInstant;
}

// The pages a meeting window shows before there is a meeting to show:
// calling, incoming call, a tip, the password, the call centre, the waiting room.
class MeetingStateWidget : public QWidget
{
    Q_OBJECT

public:
    enum MeetingState {
        StateOutgoing = 0,
        StateIncoming = 1,
        StateTips = 2,
        StatePassword = 3,
        StateCallCenter = 4,
        StateWaitingRoom = 5,
        StateInMeeting = 6,
    };

    explicit MeetingStateWidget(QWidget* parent = nullptr);
    ~MeetingStateWidget() override;

    void setMeetingState(MeetingState state);
    void showTips(const QString& text, bool show);
    void setOnCallingAvatar(const QString& url, const QString& name);
    void setOnCallingFailureAvatar(const QString& path);
    void setIncomingAvatar(const QString& url, const QString& name);
    void setIncomingFailureAvatar(const QString& path);
    // Stores the pointer and nothing else. MeetingWindow passes itself right after it creates this
    // widget, before any page is asked for.
    void setCCCConfig(CallCenterWebViewDelegate* delegate) { m_cccDelegate = delegate; }
    void loadCCCUrl(const QString& url);
    void setWaitInfoMap(const QMap<QString, QVariant>& info, bool contentOnly);
    void configWithCallInfo();
    void setForceVideoOn(bool force);
    void setMicMute(bool mute);
    void setVideoMute(bool mute);

signals:
    void sigOutgoingHangup();
    void sigInviateAccept();
    void sigInviateRefuse();
    void sigPasswordConfirm(const QString& password);
    // Connected in MeetingWindow::initToolbar, while the hang-up, refuse and password signals are
    // connected in initClickEvent.
    void sigLeaveMeeting();

public slots:
    // Called by the call-centre page, through its bridge.
    void showLoading();
    void hideLoading();
    void showWebview();
    void hideWebview();
    void destroy();
    void webLog(const QString& log);

private slots:
    void onEtPasswordChanged(const QString& text);
    void onPasswordConfim();
    void singleShotSlot();
    // The name follows the pattern by which Qt's connectSlotsByName finds slots, so a rename here
    // or of the button breaks such a connection without a compile error.
    void on_bt_leave_meeting_clicked();
    void onLatestMeeting(const KorvSDK::ZkTheLatestMeetingResult& result);
    void onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info);
    void onVideoMuteButtonClicked();
    void onAudioMuteButtonClicked();
    void onIMPermissionChanged();
    void onIMButtonClicked();
    void onRefreshUnreadBadge();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _placeRing(AvatorRotataAnimationWidget* ring, QWidget* avatar);
    // The flag comes in by reference, so one helper can serve both rings and still update the flag
    // that belongs to the ring it was given.
    void _startRing(AvatorRotataAnimationWidget* ring, QWidget* avatar, bool& loaded);
    void _setAudioMuteButtonState(bool mute);
    void _setVideoMuteButtonState(bool mute);
    void _placeBadge();
    void _refreshUnreadNumber();

    Ui::MeetingStateWidget* m_ui;
    bool m_firstPasswordPrompt = true;
    AvatorRotataAnimationWidget* m_outgoingRing = nullptr;
    AvatorRotataAnimationWidget* m_incomingRing = nullptr;
    bool m_outgoingLoaded = false;
    bool m_incomingLoaded = false;
    bool m_cccLoaded = false;
    ZkWebView* m_cccView = nullptr;
    CallCenterWebViewDelegate* m_cccDelegate = nullptr;
    // A QPointer turns null by itself when the widget it points to is destroyed, so it can be
    // tested before use.
    QPointer<AvatorRotataAnimationWidget> m_loading;
    QLabel* m_badge = nullptr;
};
