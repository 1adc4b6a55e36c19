/*
 * Opens the information popup centred under its button, or pushed in from the left screen edge,
 * and fills it from the current call. The popup is built on the first show and reused while it
 * exists. Hiding it drops the object, so the next show starts with a new one.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/features/InfoShow.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QCursor>
#include <QToolButton>

// The meeting information popup under "bt_info_show": made when the pointer
// rests on the button, gone when it leaves the button outside the popup.

void MeetingWindow::setMeetingInfoWidgetVisible(bool visible)
{
    if (!visible) {
        UILogImpl("UI", 2, "will close info_show");
        if (m_infoPopup) {
            m_infoPopup->close();
            m_infoPopup->deleteLater();
            // deleteLater() frees the object only once control is back in the event loop, so the
            // pointer is cleared now to make the next show build a new popup.
            m_infoPopup = nullptr;
        }
        updateBtnShowInfoHoverState(false);
        return;
    }
    if (!m_infoPopup) {
        m_infoPopup = new InfoShow(m_notifyWidget);
        m_infoPopup->setLinkVisible(m_concerns->calls().linkVisible());
        m_infoPopup->setAttribute(Qt::WA_Hover);
        m_infoPopup->installEventFilter(this);
    }
    if (m_infoPopup->isVisible())
        return;
    MeetingInfo info;
    info.name = m_call.meetingTitle.isEmpty() ? m_call.displayName : m_call.meetingTitle;
    info.number = m_call.remoteNumber;
    info.password = m_call.roomPassword;
    info.link = m_joinLink;
    // A non-empty invite link replaces the join link and is marked final.
    if (!m_inviteLink.isEmpty()) {
        info.link = m_inviteLink;
        info.linkIsFinal = true;
    }
    QToolButton* button = m_ui->bt_info_show;
    const QPoint global = button->mapToGlobal(QPoint(0, 0));
    const int x = global.x() + button->width() / 2 - m_infoPopup->width() / 2;
    // The offset is the distance the popup was pushed right. With the button at 100, 30 wide, and
    // a popup 300 wide, x is 100 + 15 - 150 = -35: the popup goes to 5 instead of -34, and the
    // offset is -39.
    if (x < 0) {
        m_infoPopup->setOffest(x - 4);
        m_infoPopup->move(5, global.y() + 6);
    } else {
        m_infoPopup->setOffest(0);
        m_infoPopup->move(x + 1, global.y() + 6);
    }
    m_infoPopup->show();
    m_infoPopup->raise();
    m_infoPopup->setMeetingInfo(info);
}

InfoShow* MeetingWindow::infoPopup() const
{
    return m_infoPopup;
}
