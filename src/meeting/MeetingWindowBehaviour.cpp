#include "meeting/MeetingWindow.h"
#include "meeting/features/InfoShow.h"

#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkDebugWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/MeetingLayout.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/features/DtmfDialog.h"
#include "meeting/features/TranslatorDialog.h"
#include "ui_MeetingWindow.h"

#include "app/QtSingleApplication.h"
#include "app/UILog.h"
#include "app/ZkEvent.h"
#include "chat/IMManager.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/ZkToast.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScopedValueRollback>
#include <QCursor>
#include <QTimer>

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
    if (watched == this) {
        // The more menu and the information popup belong to where the window was.
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Hide || type == QEvent::MouseButtonPress)
            _hideMoreMenu();
        if (type == QEvent::Move && m_infoPopup)
            setMeetingInfoWidgetVisible(false);
        if (type == QEvent::Move)
            refreshContentOnHoldBubbleViewPos(true);
        // The window itself is back: the floating window no longer stands in for it.
        if (type == QEvent::WindowActivate && m_floatingWindow && m_floatingWindow->isVisible() && !isMinimized()
            && !m_minimizedToFloating)
            m_floatingWindow->hide();
    }
    if (watched == m_ui->bt_info_show) {
        if (event->type() == QEvent::HoverEnter) {
            updateBtnShowInfoHoverState(true);
            setMeetingInfoWidgetVisible(true);
        } else if (event->type() == QEvent::HoverLeave) {
            updateBtnShowInfoHoverState(false);
            // Moving onto the popup keeps it; anywhere else closes it.
            if (!m_infoPopup || !m_infoPopup->isVisible() || !m_infoPopup->geometry().contains(QCursor::pos()))
                setMeetingInfoWidgetVisible(false);
        }
    } else if (m_infoPopup && watched == m_infoPopup && event->type() == QEvent::HoverLeave) {
        const QRect button(m_ui->bt_info_show->mapToGlobal(QPoint(0, 0)), m_ui->bt_info_show->size());
        if (!button.contains(QCursor::pos()))
            setMeetingInfoWidgetVisible(false);
    } else if (watched == m_ui->tv_meeting_time && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            ZkToast::instance()->show(m_notifyWidget, tr("回声数据已收集 将在通话结束后自动上传"));
            emit sigEndMeetingUploadLog();
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            _showDebugWidget();
            return true;
        }
    }
    return ZkMeetingWindow::eventFilter(watched, event);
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
    if (isFullScreen() || isMaximized()) {
        emit sigWindowsMaxOrNormal();
        showNormal();
    }
}

void MeetingWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Minimised by the window manager (taskbar, keyboard, another program):
        // the same hand-over to the floating window as the title bar's button.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (isMinimized() && !(change->oldState() & Qt::WindowMinimized) && !m_minimisingItself)
            QTimer::singleShot(0, this, [this] {
                if (!isMinimized() || m_minimizedToFloating)
                    return;
                const bool refused = _minimisingRefused();
                handleMinimized(true);
                if (refused)
                    setWindowState(windowState() & ~Qt::WindowMinimized);
            });
        if (m_notifyWidget->isHidden() && !m_notifyWidget->isClosed() && !isMinimized() && !m_call.onHold &&
            m_timer->isActive())
            m_notifyWidget->show();
        _updateMaxButton();
        m_toolBarController->toolBar()->reload(ZkToolBarButton::ButtonFullScreen);
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized()) {
        // Activated, the window manager raised this window over the chat that
        // stands beside or partly over it; the chat comes back on top.
        IMManager::instance()->front();
    }
    ZkMeetingWindow::changeEvent(event);
}

void MeetingWindow::showEvent(QShowEvent* event)
{
    ZkMeetingWindow::showEvent(event);
    // While the meeting runs, a second start raises this window, not the
    // home window that hid itself when the meeting began.
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    // Shown again from the taskbar while the floating window stood in for it.
    if (m_minimizedToFloating)
        recoveryMeetingwindowShow();
    // The window may come back at another size than it left with.
    if (m_translatePassView)
        QTimer::singleShot(100, this, &MeetingWindow::_placeTranslatePassView);
    // The strip lies over the video inside this window; the pre-meeting
    // page keeps its place above it, so it is not raised here.
    if (m_notifyWidget->isHidden() && !m_call.onHold && !m_notifyWidget->isClosed() && !isMinimized())
        m_notifyWidget->show();
    // New content windows open near the video area.
    QTimer::singleShot(100, this, [this] {
        if (m_dualHandler)
            m_dualHandler->setParentWidget(m_ui->video_holder);
    });
}

void MeetingWindow::_updateMaxButton()
{
    const bool big = isFullScreen() || isMaximized();
    m_ui->bt_max->setIcon(big ? QStringLiteral(":/res/meeting/ic_meeting_over.png")
                              : QStringLiteral(":/res/meeting/meeting_max.png"));
    m_ui->bt_min->setVisible(!isFullScreen());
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
    if (!isMaximized() && !isFullScreen() && AutoResizeHandler::isOutScreen(this) && m_liveMode)
        forceSetWindowSize();
    _placeTranslatePassView();
}

void MeetingWindow::mousePressEvent(QMouseEvent* event)
{
    // Left unaccepted: the frameless framework drags the window from here.
    event->ignore();
    if (m_recordingMenu && m_recordingMenu->isVisible())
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
    // Sleep ends the meeting once; waking finds it ended and leaves it so.
    if (!m_call.finished && !m_dormantEnded) {
        m_dormantEnded = true;
        realCloseMeeting(false);
    }
    return handled;
}

void MeetingWindow::onGeometryChanged()
{
    if (AutoResizeHandler::isOutScreen(this)) {
        QTimer::singleShot(200, this, &MeetingWindow::forceSetWindowSize);
    } else if (m_forcedSize) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        m_forcedSize = false;
    }
    if (QScreen* current = screen())
        connect(current, &QScreen::logicalDotsPerInchChanged, this, &MeetingWindow::onGeometryChanged,
                Qt::UniqueConnection);
}

void MeetingWindow::forceSetWindowSize()
{
    const QScreen* current = screen();
    if (!current || !AutoResizeHandler::isOutScreen(this))
        return;
    // A window that left its screen is pinned to the screen's free area.
    const QRect available = current->availableGeometry();
    setFixedSize(available.right() - available.left() + 1, available.bottom() - available.top() + 1);
    move(available.topLeft());
    m_forcedSize = true;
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

namespace {
// The SDK lays one stream into the floating window under this mode.
constexpr int kFloatingLayoutMode = 10;
} // namespace

bool MeetingWindow::_canHandOverToFloating() const
{
    const bool handlerMinimised = !m_dualHandler || m_dualHandler->isMinimized();
    return handlerMinimised && m_floatingWindow && !m_call.contentOnly && m_call.lastState.callState == 0 && !m_call.finished
           && m_call.lastState.newCallType != 1 && !m_whiteboardOpen;
}

bool MeetingWindow::_minimisingRefused() const
{
    return m_dualHandler && m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing
           && !m_whiteboardOpen;
}

void MeetingWindow::handleMinimized(bool initiative)
{
    if (_minimisingRefused()) {
        ZkToast::instance()->show(_noticeParent(), tr("共享过程中不能最小化窗口"));
        return;
    }
    const bool handlerMinimised = !m_dualHandler || m_dualHandler->isMinimized();
    if (handlerMinimised && (initiative || !m_whiteboardOpen)) {
        // Made hidden now, so that the hand-over below finds it; shown once this window has gone.
        if (!m_floatingWindow)
            getSuspendingWindow();
        QTimer::singleShot(60, this, [this] {
            if (isMinimized() || m_minimizedToFloating)
                getSuspendingWindow();
        });
    }
    _hideMoreMenu();
    _refreshToolBarPolicy();
    if (_canHandOverToFloating()) {
        emit sigUnlockCell(1);
        const MeetingLayoutRequest floating(static_cast<unsigned long long>(m_floatingWindow->winId()),
                                            kFloatingLayoutMode, m_layoutPage, m_cellsPerPage, m_call.contentOnly);
        changeLayout(QList<MeetingLayoutRequest>{layoutParam(), floating});
        m_minimizedToFloating = true;
        m_layout->setMeetingwindowMin(true);
    } else if (m_dualHandler && !m_dualHandler->disable() && m_floatingWindow && m_floatingWindow->isVisible()) {
        m_floatingWindow->close();
    }
    if (!initiative && m_whiteboardOpen)
        return;
    QTimer::singleShot(50, this, &MeetingWindow::delayHandleMinimizedProcessing);
}

void MeetingWindow::delayHandleMinimizedProcessing()
{
    // Full screen or maximised is kept under the minimised state, for the restore.
    _minimiseItself(windowState());
    if (_canHandOverToFloating())
        m_floatingWindow->setinWaitingRoom(m_call.onHold);
}

void MeetingWindow::_minimiseItself(Qt::WindowStates kept)
{
    const QScopedValueRollback<bool> itself(m_minimisingItself, true);
    setWindowState(kept | Qt::WindowMinimized);
    showMinimized();
}

void MeetingWindow::recoveryMeetingwindowShow()
{
    m_minimizedToFloating = false;
    QTimer::singleShot(1000, this, [this] {
        if (!m_minimizedToFloating && !m_hiddenForSharing)
            m_layout->setMeetingwindowMin(false);
    });
    // Its tiles come back: the SDK lays the streams into this window again.
    if (m_call.lastState.callState == 0 && m_call.connectedOnce && !m_call.finished) {
        if (m_call.sharing && !m_whiteboardOpen) {
            MeetingLayoutRequest request = layoutParam();
            request.setLayoutMode(1);
            request.setPageIndex(-1);
            changeLayout(request);
        } else if (!m_call.onHold) {
            MeetingLayoutRequest request = layoutParam();
            request.fixUp();
            changeLayout(request);
        }
    }
    QTimer::singleShot(100, this, [this] {
        if (isFullScreen()) {
            activateWindow();
            showFullScreen();
        } else if (isMaximized()) {
            activateWindow();
            showMaximized();
        } else {
            handleDualShareMainWindowPos(m_call.sharing ? shareScreenName() : QString());
        }
        // Asked after this window's activation, so that the window manager
        // stacks the chat over it in that order.
        IMManager::instance()->front();
    });
    _closeOtherSourcePreview();
    if (m_dualHandler && m_dualHandler->dualModeType() == DualWindowHandler::ModeDualDisplay
        && m_dualHandler->isMinimized())
        m_dualHandler->showNormal();
}

void MeetingWindow::_onSettingClose()
{
    // The device dialog, the keypad and the chat bubble belong to the meeting left behind.
    if (m_audioDialog)
        m_audioDialog->close();
    if (m_dtmfDialog)
        m_dtmfDialog->close();
    _hideIMBubbleView();
}

void MeetingWindow::_showDebugWidget()
{
    if (!m_debugWidget) {
        m_debugWidget = new ZkDebugWidget(nullptr);
        // Parentless, so it goes with this window explicitly.
        ZkDebugWidget* panel = m_debugWidget;
        connect(this, &QObject::destroyed, panel, [panel] { delete panel; });
    }
    m_debugWidget->show();
}
