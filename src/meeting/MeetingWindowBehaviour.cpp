#include "meeting/MeetingWindow.h"
#include "meeting/features/InfoShow.h"

#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkDebugWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "ui_MeetingWindow.h"

#include "app/QtSingleApplication.h"
#include "app/UILog.h"
#include "app/ZkEvent.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/ZkToast.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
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
        if (m_notifyWidget->isHidden() && !m_notifyWidget->isClosed() && !isMinimized() && !m_onHold &&
            m_timer->isActive())
            m_notifyWidget->show();
        _updateMaxButton();
        m_toolBarController->toolBar()->reload(ZkToolBarButton::ButtonFullScreen);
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
    // The strip lies over the video inside this window; the pre-meeting
    // page keeps its place above it, so it is not raised here.
    if (m_notifyWidget->isHidden() && !m_onHold && !m_notifyWidget->isClosed() && !isMinimized())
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
    m_ui->bt_info_show->setIconSize(QSize(16, 16));
    if (!isMaximized() && !isFullScreen() && AutoResizeHandler::isOutScreen(this) && m_liveMode)
        forceSetWindowSize();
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
    if (!m_finished && !m_dormantEnded) {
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

void MeetingWindow::handleMinimized(bool initiative)
{
    Q_UNUSED(initiative)
    // Without the floating sharing window the meeting stays in this window.
    QTimer::singleShot(50, this, &MeetingWindow::delayHandleMinimizedProcessing);
}

void MeetingWindow::delayHandleMinimizedProcessing()
{
    showMinimized();
}

void MeetingWindow::recoveryMeetingwindowShow()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MeetingWindow::_onSettingClose()
{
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
