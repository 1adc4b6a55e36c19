#include "app/ZkEvent.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingBehaviourController.h"
#include "share/RecordingSelectionMenu.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui_MeetingWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Window behaviour: the window's events and operations, handed to its
// behaviour controller where they touch its state.

bool MeetingWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Type(ZkEventTypeAwake)) {
        handleScheme(event);
        return true;
    }
    return ZkMeetingWindow::event(event);
}

bool MeetingWindow::eventFilter(QObject* watched, QEvent* event)
{
    return m_behaviourController->filterWindowEvent(watched, event) ||
           ZkMeetingWindow::eventFilter(watched, event);
}

void MeetingWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        handleShortcut();
        return;
    }
    ZkMeetingWindow::keyPressEvent(event);
}

void MeetingWindow::handleShortcut()
{
    m_behaviourController->handleShortcut();
}

void MeetingWindow::changeEvent(QEvent* event)
{
    m_behaviourController->onChangeEvent(event);
    ZkMeetingWindow::changeEvent(event);
}

void MeetingWindow::showEvent(QShowEvent* event)
{
    ZkMeetingWindow::showEvent(event);
    m_behaviourController->onShowEvent();
}

void MeetingWindow::_updateMaxButton()
{
    m_behaviourController->_updateMaxButton();
}

void MeetingWindow::resizeEvent(QResizeEvent* event)
{
    ZkMeetingWindow::resizeEvent(event);
    // What stands over the window follows its new size.
    _placeTranslatorDialog();
    _moveWaitingRoomBubble();
    _placeIMBubble();
    _placeJoinNotices();
    m_ui->bt_info_show->setIconSize(QSize(16, 16));
    if (!isMaximized() && !isFullScreen() && AutoResizeHandler::isOutScreen(this) && isLiveMode())
        forceSetWindowSize();
    _placeTranslatePassView();
}

void MeetingWindow::mousePressEvent(QMouseEvent* event)
{
    // Left unaccepted: the frameless framework drags the window from here.
    event->ignore();
    if (recordingSelectionMenu() && recordingSelectionMenu()->isVisible())
        _hideRecordingSelectionMenu();
    ZkMeetingWindow::mousePressEvent(event);
}

void MeetingWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    const QRect info(m_ui->bt_info_show->mapTo(this, QPoint(0, 0)), m_ui->bt_info_show->size());
    updateBtnShowInfoHoverState(info.adjusted(0, 0, 1, 1).contains(event->pos()));
    ZkMeetingWindow::mouseMoveEvent(event);
}

bool MeetingWindow::onDormancyStateChanged(bool dormant)
{
    const bool handled = ZkMeetingWindow::onDormancyStateChanged(dormant);
    m_behaviourController->onDormancyStateChanged();
    return handled;
}

void MeetingWindow::onGeometryChanged()
{
    m_behaviourController->onGeometryChanged();
}

void MeetingWindow::forceSetWindowSize()
{
    m_behaviourController->forceSetWindowSize();
}

bool MeetingWindow::isWindowSizeForced() const
{
    return m_behaviourController->isWindowSizeForced();
}

void MeetingWindow::onScreenChanged(const QScreen* screen)
{
    ZkMeetingWindow::onScreenChanged(screen);
    if (!m_notifyWidget->isClosed())
        m_notifyWidget->show();
}

bool MeetingWindow::onScreenDisplayChanged(bool changed, QRect& rect)
{
    // The sharing toolbar that would follow the display is not built yet.
    return ZkMeetingWindow::onScreenDisplayChanged(changed, rect);
}

bool MeetingWindow::isMinimizedToFloating() const
{
    return m_behaviourController->isMinimizedToFloating();
}

void MeetingWindow::handleMinimized(bool initiative)
{
    m_behaviourController->handleMinimized(initiative);
}

void MeetingWindow::delayHandleMinimizedProcessing()
{
    m_behaviourController->delayHandleMinimizedProcessing();
}

void MeetingWindow::_minimiseItself(Qt::WindowStates kept)
{
    m_behaviourController->_minimiseItself(kept);
}

void MeetingWindow::recoveryMeetingwindowShow()
{
    m_behaviourController->recoveryMeetingwindowShow();
}

void MeetingWindow::_onSettingClose()
{
    m_behaviourController->_onSettingClose();
}
