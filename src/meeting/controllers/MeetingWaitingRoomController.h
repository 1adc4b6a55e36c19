/*
 * Declares the controller for waiting-room state and the reminders that go with it. Both reminder
 * objects are plain members and live exactly as long as the controller. The bubbles, the timer and
 * the dialog are only observed through QPointer, so each of those pointers turns null by itself
 * when its object is destroyed.
 */
#pragma once

#include "meeting/ContentOnHoldReminder.h"
#include "meeting/WaitingRoomReminder.h"
#include "meeting/controllers/MeetingController.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

class QTimer;
class WaitingRoomBubbleView;
class ZkDialog;
class ZkMeetingBubbleView;

// The waiting room: the host holds the participant's media until admitting
// them. Also the host's reminders of people waiting and of content waiting
// for broadcast.
class MeetingWaitingRoomController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // The waiting-room count the bubble last showed.
    int shownWaitingCount() const { return m_waitingReminder.count(); }

    void _handleOnholdState(bool onHold, const QString& tip);
    void _showWaitingRoomBubbleView(int count);
    void _hideWaitingRoomBubbleView();
    void onWaitingRoomCheckBtnClicked();
    void onWaitingRoomNeverPromptBtnClicked();
    void showContentOnHoldBubbleView();
    void refreshContentOnHoldBubbleViewPos(bool deferred);
    void refreshContentOnHoldDialog(bool show);
    void onRecvPauseFlag(bool paused);

    WaitingRoomBubbleView* waitingRoomBubble() const;
    ZkMeetingBubbleView* contentOnHoldBubble() const;
    ZkDialog* contentOnHoldDialog() const;
    // Returns a reference, not a copy: a caller changes this controller's own reminder and must
    // not keep the reference beyond the controller's life.
    ContentOnHoldReminder& contentHold() { return m_contentHold; }

private:
    void _enterWaitingRoomPage(const QString& tip);
    void _clearWhenOnHold();
    void _onMediaOnhold(bool onHold, const QMap<QString, QVariant>& media);
    void _handleUIWhenOnHold(bool onHold);
    void _placeWaitingRoomBubble();

    bool m_savedMicMute = false;
    bool m_savedVideoMute = false;
    WaitingRoomReminder m_waitingReminder;
    // QPointer never deletes its target. Test it before each use, since a parent may already have
    // destroyed the widget.
    QPointer<WaitingRoomBubbleView> m_waitingBubble;
    QPointer<QTimer> m_waitingBubbleTimer;
    ContentOnHoldReminder m_contentHold;
    QPointer<ZkMeetingBubbleView> m_contentHoldBubble;
    QPointer<ZkDialog> m_contentHoldDialog;
};
