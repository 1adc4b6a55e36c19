/*
 * Receives the window's Qt events and decides what is done here and what goes to the behaviour
 * controller. Most handlers run the base class first and then their own step, while key, mouse and
 * state-change events do their own step before the base. Show, hide and resize also look after
 * what floats over the window, such as the notices, captions, bubbles and the more menu. The
 * remaining methods are plain forwards, so callers need to know only the window. m_concerns must
 * exist before any of these events arrives.
 */
#include "app/UILog.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/SubtitleBar.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/features/TranslatorDialog.h"
#include "share/ShareToolbar.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingBehaviourController.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingNoticeController.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Window behaviour: the window's events and operations, handed to its
// behaviour controller where they touch its state.

bool MeetingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The controller is asked first; if it returns true, the base class is skipped and the event
    // goes no further.
    return m_concerns->behaviour().filterWindowEvent(watched, event) ||
           ZkMeetingWindow::eventFilter(watched, event);
}

void MeetingWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape ends here and is not passed to the base class, so no default handling of the key
        // can run as well.
        handleShortcut();
        return;
    }
    ZkMeetingWindow::keyPressEvent(event);
}

void MeetingWindow::handleShortcut()
{
    m_concerns->behaviour().handleShortcut();
}

void MeetingWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        windowStateChanged();
    ZkMeetingWindow::changeEvent(event);
}

void MeetingWindow::windowStateChanged()
{
    m_concerns->behaviour().windowStateChanged();
}

void MeetingWindow::onMaxOrNormal()
{
    m_concerns->behaviour().onMaxOrNormal();
}

void MeetingWindow::showEvent(QShowEvent* event)
{
    ZkMeetingWindow::showEvent(event);
    m_concerns->behaviour().onShowEvent();
}

void MeetingWindow::hideEvent(QHideEvent* event)
{
    ZkMeetingWindow::hideEvent(event);
    // The more menu and the widgets below can be windows of their own, which would stay on screen
    // after this one is hidden. A state page still embedded as a plain child has window type 0,
    // fails the flag test and is left alone, as it vanishes with its parent anyway.
    m_concerns->_hideMoreMenu();
    UILogImpl("UI", 2, "line: %d, func: %s", 4831, "hideEvent");
    // The state page hides with the window only once it became a window of its own.
    if (m_stateWidget && (int(m_stateWidget->windowFlags()) & 0xB))
        m_stateWidget->hide();
    m_notifyWidget->hide();
    if (SubtitleBar* subtitles = m_concerns->subtitleBar())
        subtitles->hide();
    if (TranslatePassView* languages = m_concerns->translatePassView())
        languages->hide();
}

void MeetingWindow::resizeEvent(QResizeEvent* event)
{
    ZkMeetingWindow::resizeEvent(event);
    // A running caption starts again across the video area's new size.
    MeetingInterpretationController& interpretation = m_concerns->interpretation();
    // Both tests matter: the caption may be switched off, or its bar may not exist, and then there
    // is nothing to restart.
    if (interpretation.caption().shown && interpretation.subtitleBar())
        interpretation._startCaption();
    // What stands over the window follows its new size.
    m_concerns->interpretation()._placeTranslatorDialog();
    refreshOnBottomBarBubblePos(m_concerns->waitingRoomBubble(), ZkToolBarButton::ButtonHost);
    m_concerns->chat()._placeIMBubble();
    m_ui->bt_info_show->setIconSize(QSize(16, 16));
    // A maximised or full-screen window takes its size from the system, so only a normal window
    // that lies outside the screen in live mode is refitted.
    if (!isMaximized() && !isFullScreen() && AutoResizeHandler::isOutScreen(this) && m_concerns->isLiveMode())
        forceSetWindowSize();
    m_concerns->_placeTranslatePassView();
}

void MeetingWindow::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->pos();
    // Left unaccepted: the frameless framework drags the window from here.
    event->ignore();
    // The left button also tells the toolbar that the menu has gone, the right button hides the
    // menu without telling it, and other buttons leave the menu open.
    if (event->button() == Qt::LeftButton)
        _hideMoreMenu();
    else if (event->button() == Qt::RightButton)
        _hideMoreMenu(false);
    ZkMeetingWindow::mousePressEvent(event);
}

void MeetingWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    const QRect info(m_ui->bt_info_show->mapTo(this, QPoint(0, 0)), m_ui->bt_info_show->size());
    // The rectangle grows by one pixel to the right and below. A 16-pixel-wide button at x = 10
    // covers 10 to 25, and here 26 still counts as hovering. mapTo gives window coordinates, the
    // same as the event's position.
    updateBtnShowInfoHoverState(info.adjusted(0, 0, 1, 1).contains(event->pos()));
    ZkMeetingWindow::mouseMoveEvent(event);
}

bool MeetingWindow::onDormancyStateChanged(bool dormant)
{
    // The result is kept so that the controller's work can follow the base class without changing
    // what the caller is told.
    const bool handled = ZkMeetingWindow::onDormancyStateChanged(dormant);
    m_concerns->behaviour().onDormancyStateChanged();
    return handled;
}

void MeetingWindow::onGeometryChanged()
{
    m_concerns->behaviour().onGeometryChanged();
}

void MeetingWindow::onWindowMoveEvent(QMoveEvent*)
{
    m_concerns->behaviour().onWindowMoveEvent();
}

void MeetingWindow::forceSetWindowSize()
{
    m_concerns->behaviour().forceSetWindowSize();
}


void MeetingWindow::onScreenChanged(const QScreen* screen)
{
    ZkMeetingWindow::onScreenChanged(screen);
    // A notice that was closed stays closed; one that is still open is shown again after the
    // change of screen.
    if (!m_notifyWidget->isClosed())
        m_notifyWidget->show();
}

bool MeetingWindow::onScreenDisplayChanged(bool changed, QRect& rect)
{
    const bool handled = ZkMeetingWindow::onScreenDisplayChanged(changed, rect);
    ShareToolbar* toolbar = m_concerns->shareToolbar();
    // The toolbar may be absent when nothing is shared, and a hidden one is not told of the
    // change.
    if (toolbar && toolbar->isVisible())
        toolbar->screenDisplayChanged();
    return handled;
}


void MeetingWindow::handleMinimized(bool initiative)
{
    m_concerns->behaviour().handleMinimized(initiative);
}

void MeetingWindow::delayHandleMinimizedProcessing()
{
    m_concerns->behaviour().delayHandleMinimizedProcessing();
}


void MeetingWindow::recoveryMeetingwindowShow()
{
    m_concerns->behaviour().recoveryMeetingwindowShow();
}

void MeetingWindow::_onSettingClose()
{
    m_concerns->behaviour()._onSettingClose();
}
