/*
 * Handles how the meeting window behaves as a window: hover popups, activation, moving,
 * maximising, minimising and coming back. Events enter through an event filter and through
 * handlers for the window's own changes. The central thread is the hand-over to a small floating
 * window: minimising sends a layout request for it and sets m_minimizedToFloating, and showing the
 * window again clears that flag and requests the normal layout. Many steps run from short timers,
 * so they look up widgets and state again when they fire.
 */
#include "meeting/controllers/MeetingBehaviourController.h"

#include "app/QtSingleApplication.h"
#include "app/UILog.h"
#include "app/ZkEvent.h"
#include "annotation/annotationdelegate.h"
#include "share/ShareAnnotationAdapter.h"
#include "meeting/features/MeetingSettings.h"
#include "app/ZkSystemInfo.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/SubtitleBar.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkDebugWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/features/DtmfDialog.h"
#include "meeting/features/InfoShow.h"
#include "meeting/features/TranslatorDialog.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

// Returns true only for a left double click on the meeting time, which stops that event there. The
// other branches just react and let the event go on to its widget.
bool MeetingBehaviourController::filterWindowEvent(QObject* watched, QEvent* event)
{
    MeetingWindow& w = window();
    const QEvent::Type type = event->type();
    InfoShow* infoPopup = w.infoPopup();
    if (watched == ui()->bt_info_show && type == QEvent::HoverEnter) {
        w.setMeetingInfoWidgetVisible(true);
    } else if (watched == ui()->bt_info_show && type == QEvent::HoverLeave) {
        // Time to move onto the popup, which keeps it open.
        QTimer::singleShot(300, &w, [this] {
            // If the pointer reached the popup within the 300 ms, its HoverEnter has set this flag
            // and the popup stays open. Otherwise it closes.
            if (m_insideInfoPopup)
                return;
            UILogImpl("UI", 2, "will set info_show visible false, delay 300, %s", "eventFilter");
            window().setMeetingInfoWidgetVisible(false);
        });
    } else if (infoPopup && watched == infoPopup && type == QEvent::HoverEnter) {
        m_insideInfoPopup = true;
    } else if (infoPopup && watched == infoPopup && type == QEvent::HoverLeave) {
        m_insideInfoPopup = false;
        // On the excluded processors and system, leaving the popup clears the flag but does not
        // close the popup here.
        if (!ZkSystemInfo::isZhaoXinCpu() && !ZkSystemInfo::isHygonCpu() && ZkSystemInfo::systemOS() != 2) {
            const QPoint cursor = QCursor::pos();
            // The popup's rectangle is mapped to global coordinates because QCursor::pos() is
            // global. A leave event can arrive with the pointer still over the popup, so position
            // decides: a popup at 100, 100 of size 200 x 80 contains 299, 179 but not 300, 180.
            const QRect popup(infoPopup->mapToGlobal(QPoint(0, 0)), infoPopup->size());
            if (!popup.contains(cursor)) {
                UILogImpl("UI", 2,
                          "will set info_show visible false, %s, cursor x = %d, y = %d, info x = %d, y = %d, "
                          "w = %d, h = %d",
                          "eventFilter", cursor.x(), cursor.y(), popup.x(), popup.y(), popup.width(),
                          popup.height());
                w.setMeetingInfoWidgetVisible(false);
            }
        }
    } else if (watched == ui()->tv_meeting_time && type == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            _showDebugWidget();
        } else if (mouse->button() == Qt::LeftButton) {
            ZkToast::instance()->show(w.notifyWidget(),
                                      MeetingWindow::tr("回声数据已收集 将在通话结束后自动上传"));
            emit w.sigEndMeetingUploadLog();
            return true;
        }
    } else if (watched == ui()->titlebar && (type == QEvent::HoverEnter || type == QEvent::HoverLeave)) {
        m_titleHovered = type == QEvent::HoverEnter;
    } else if (watched == w.notifyWidget() && (type == QEvent::WindowActivate || type == QEvent::ZOrderChange)) {
        // A zero delay runs this after the current activation or stacking event has been handled,
        // so the bar is raised on top of the order that event leaves behind.
        QTimer::singleShot(0, &w, [this] {
            ui()->bottom_bar_holder->raise();
            MeetingSettings* menu = window().meetingSettings();
            if (menu && menu->isHidden())
                menu->raise();
        });
    } else if (watched == ui()->bottom_bar_holder && type == QEvent::Resize) {
        // The bar is brought back only in a call that has connected, is not finished and is not on
        // hold; a resize in another state leaves its visibility alone.
        if (call().lastState.callState == 0 && call().connectedOnce && !call().finished && !call().onHold)
            QTimer::singleShot(100, &w, [this] { ui()->bottom_bar_holder->show(); });
    } else if (watched == &w && type == QEvent::WindowActivate) {
        m_activated = true;
        m_active = true;
        ShareScreen_SuspendedWindow* floating = concerns().floatingShareWindow();
        // Fault mended: a focus the window manager hands back as the share chooser closes can
        // arrive after the window minimised itself for the share; hiding the floating window then
        // would leave the user sharing with no window of the meeting at all.
        if (floating && !m_minimizedToFloating && !w.isMinimized())
            floating->hide();
    } else if (watched == &w && type == QEvent::WindowDeactivate) {
        m_activated = false;
        m_active = false;
    } else if (watched == &w && type == QEvent::Move) {
        w.onWindowMoveEvent(static_cast<QMoveEvent*>(event));
    } else if (watched == &w && type == QEvent::Type(ZkEventTypeAwake)) {
        w.handleScheme(event);
    }
    return false;
}

void MeetingBehaviourController::onWindowMoveEvent()
{
    MeetingWindow& w = window();
    UILogImpl("UI", 2, "%s,moving:%d,visible:%d, closed:%d", "onWindowMoveEvent", 1, int(w.isVisible()),
              int(w.notifyWidget()->isClosed()));
    UILogImpl("UI", 2, "will set info_show visible false, %s", "onWindowMoveEvent");
    w.setMeetingInfoWidgetVisible(false);
    w.refreshContentOnHoldBubbleViewPos(true);
    // The tag is refreshed only when a move really closes an open menu, not on each of the many
    // move events of a drag.
    if (MeetingSettings* menu = w.meetingSettings(); menu && !menu->isHidden()) {
        _hideMoreMenu();
        w._refreshIMTag();
    }
}

// The shortcut only leaves the large states. In a window of normal size it does nothing, so it
// cannot be used to maximise.
void MeetingBehaviourController::handleShortcut()
{
    MeetingWindow& w = window();
    if (w.isFullScreen() || w.isMaximized())
        emit w.sigWindowsMaxOrNormal();
}

// Toggles between large and normal. Full screen goes straight back to normal size and not to
// maximised, because both count as large here.
void MeetingBehaviourController::onMaxOrNormal()
{
    MeetingWindow& w = window();
    MeetingNotifyWidget* notify = w.notifyWidget();
    _hideMoreMenu();
    if (w.isFullScreen() || w.isMaximized()) {
        w.toolBarController()->toolBar()->reload(ZkToolBarButton::ButtonFullScreen);
        if (!notify->isClosed())
            notify->show();
        w.showNormal();
        ui()->bt_max->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
    } else {
        ui()->bt_max->setIcon(QStringLiteral(":/res/meeting/ic_meeting_over.png"));
        // Hidden for the switch only; windowStateChanged shows it again unless it was closed or
        // the window is minimised.
        if (!notify->isClosed())
            notify->hide();
        w.showMaximized();
    }
}

void MeetingBehaviourController::windowStateChanged()
{
    MeetingWindow& w = window();
    MeetingNotifyWidget* notify = w.notifyWidget();
    // Closed and hidden are different things here: a notify widget that was closed stays away, one
    // that was merely hidden comes back.
    if (notify->isHidden() && !notify->isClosed() && !w.isMinimized())
        notify->show();
    _updateMaxButton();
    // The button's title and icon depend on the window being full screen, so it is reloaded after
    // state changes made by other means too.
    w.toolBarController()->toolBar()->reload(ZkToolBarButton::ButtonFullScreen);
}

void MeetingBehaviourController::onShowEvent()
{
    MeetingWindow& w = window();
    // While the meeting runs, a second start raises this window, not the
    // home window that hid itself when the meeting began.
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        app->setActivationWindow(&w, true);
    // Shown again from the taskbar while the floating window stood in for it.
    if (m_minimizedToFloating)
        w.recoveryMeetingwindowShow();
    if (concerns().translatePassView()) {
        QTimer::singleShot(100, &w, [this] {
            // Asked for again, as the view may be gone by the time the 100 ms have passed.
            if (QWidget* languageSwitch = concerns().translatePassView()) {
                concerns()._placeTranslatePassView();
                languageSwitch->show();
            }
        });
    }
    // An empty caption keeps the subtitle bar hidden until there is text to show.
    if (SubtitleBar* bar = concerns().subtitleBar(); bar && !concerns().interpretation().caption().content.isEmpty())
        bar->show();
    MeetingNotifyWidget* notify = w.notifyWidget();
    // While on hold, or if closed, the notify widget stays hidden when the window appears.
    if (!call().onHold && !notify->isClosed() && !w.isMinimized()) {
        notify->show();
        notify->raise();
    }
    // New content windows open near the video area.
    QTimer::singleShot(100, this, [this] {
        if (DualWindowHandler* dual = concerns().dualHandler())
            dual->setParentWidget(ui()->video_holder);
    });
}

// Reads the real window state, so it also corrects the icon that onMaxOrNormal set ahead of the
// change. The minimise button disappears in full screen but remains when maximised.
void MeetingBehaviourController::_updateMaxButton()
{
    const MeetingWindow& w = window();
    const bool big = w.isFullScreen() || w.isMaximized();
    ui()->bt_max->setIcon(big ? QStringLiteral(":/res/meeting/ic_meeting_over.png")
                              : QStringLiteral(":/res/meeting/meeting_max.png"));
    ui()->bt_min->setVisible(!w.isFullScreen());
}

void MeetingBehaviourController::onDormancyStateChanged()
{
    // Going to sleep and waking up alike end the meeting.
    window().realCloseMeeting(false);
}

// Pins a window that has left its screen, and releases it once it is back. The release applies
// only to a size forced here, so limits set elsewhere are not touched.
void MeetingBehaviourController::onGeometryChanged()
{
    MeetingWindow& w = window();
    if (AutoResizeHandler::isOutScreen(&w)) {
        // The delay lets a move between screens settle; forceSetWindowSize checks again and does
        // nothing if the window is back by then.
        QTimer::singleShot(200, &w, &MeetingWindow::forceSetWindowSize);
    } else if (m_forcedSize) {
        // setFixedSize sets both the minimum and the maximum, so both must be lifted before the
        // user can resize again.
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.setMinimumSize(0, 0);
        m_forcedSize = false;
    }
    // This runs on many geometry changes; the unique connection keeps one handler per screen
    // instead of adding another each time.
    if (QScreen* current = w.screen())
        connect(current, &QScreen::logicalDotsPerInchChanged, &w, &MeetingWindow::onGeometryChanged,
                Qt::UniqueConnection);
}

void MeetingBehaviourController::forceSetWindowSize()
{
    MeetingWindow& w = window();
    const QScreen* current = w.screen();
    if (!current || !AutoResizeHandler::isOutScreen(&w))
        return;
    // A window that left its screen is pinned to the screen's free area.
    const QRect available = current->availableGeometry();
    // QRect::right() is left + width - 1, hence the + 1: an area from 0 to 1919 is 1920 wide.
    w.setFixedSize(available.right() - available.left() + 1, available.bottom() - available.top() + 1);
    w.move(available.topLeft());
    m_forcedSize = true;
}

// Tells whether the floating window can take the meeting over. A missing dual window handler
// counts as minimised. A true result also guarantees that floatingShareWindow() is not null, which
// the callers rely on when they use it directly. With noWhiteboard set, an active whiteboard
// forbids the hand-over; without it the whiteboard is ignored.
bool MeetingBehaviourController::_canHandOverToFloating(bool noWhiteboard) const
{
    DualWindowHandler* dual = concerns().dualHandler();
    const bool handlerMinimised = !dual || dual->isMinimized();
    return handlerMinimised && concerns().floatingShareWindow() && !call().contentOnly &&
           call().lastState.callState == 0 && !call().finished && call().lastState.newCallType != 1 &&
           (!noWhiteboard || !concerns().whiteboardActive());
}

void MeetingBehaviourController::_hideMoreMenu()
{
    MeetingSettings* menu = window().meetingSettings();
    // Leaving early for a hidden menu keeps the toolbar policy from being refreshed when nothing
    // changed.
    if (!menu || menu->isHidden())
        return;
    menu->hide();
    window()._refreshToolBarPolicy();
}

// Prepares the hand-over and then minimises by timer. With initiative false and an active
// whiteboard, the menu is closed but the window stays up. With initiative true the whiteboard
// blocks the hand-over to the floating window, yet the window is still minimised.
void MeetingBehaviourController::handleMinimized(bool initiative)
{
    MeetingWindow& w = window();
    DualWindowHandler* dual = concerns().dualHandler();
    // Sharing on two screens keeps the window up.
    if (dual && dual->dualModeType() == DualWindowHandler::ModeDualWhileSharing && !concerns().whiteboardActive()) {
        ZkToast::instance()->show(w.notifyWidget(), MeetingWindow::tr("共享过程中不能最小化窗口"));
        return;
    }
    const bool handlerMinimised = !dual || dual->isMinimized();
    if (handlerMinimised && (initiative || !concerns().whiteboardActive())) {
        // Due after the 50 ms timer below, so the minimising normally starts first.
        QTimer::singleShot(60, this, [this] { window().getSuspendingWindow(); });
    }
    _hideMoreMenu();
    if (_canHandOverToFloating(true)) {
        emit w.sigUnlockCell(1);
        // The SDK lays one stream into the floating window.
        const MeetingLayoutRequest floating(
            static_cast<unsigned long long>(concerns().floatingShareWindow()->winId()),
            MeetingLayoutRequest::kFloatingWindowMode, concerns().layoutPage(), concerns().cellsPerPage(),
            call().contentOnly);
        // Both layouts go in one list, so the main window's request is kept beside the floating
        // one.
        w.changeLayout(QList<MeetingLayoutRequest>{concerns().currentLayoutRequest(), floating});
        // Set before the window is really minimised. From here on an activation no longer hides
        // the floating window, and the next show event starts the recovery.
        m_minimizedToFloating = true;
        w.meetingLayout()->setMeetingwindowMin(true);
    } else if (dual && !dual->disable() && concerns().floatingShareWindow() && concerns().floatingShareWindow()->isVisible()) {
        concerns().floatingShareWindow()->close();
    }
    if (!initiative && concerns().whiteboardActive())
        return;
    QTimer::singleShot(50, &w, &MeetingWindow::delayHandleMinimizedProcessing);
}

void MeetingBehaviourController::delayHandleMinimizedProcessing()
{
    MeetingWindow& w = window();
    // Fault mended: the frameless minimise speaks only to an X11 window manager; in a Wayland
    // session the window stayed up beside the floating window that took the meeting over.
    // Qt's own minimised state, kept with full screen or maximised for the restore, works in both.
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    w.showMinimized();
    // A shared application window keeps its annotation tools above it while this window is down.
    if (call().sharing && concerns().shareSource().type == ShareSource::AppWindow) {
        // controllerOf may return null, in which case there are no annotation tools to keep on
        // top.
        if (annotationdelegate* frame = ShareAnnotationAdapter::controllerOf(concerns().shareFrame()))
            frame->setAPPShareAnnotationOnTheTop(true);
    }
    // Passing false accepts an active whiteboard here, since only the waiting state of the
    // floating window is updated.
    if (_canHandOverToFloating(false))
        concerns().floatingShareWindow()->setinWaitingRoom(call().onHold);
}

void MeetingBehaviourController::recoveryMeetingwindowShow()
{
    MeetingWindow& w = window();
    // Cleared first, so that a further show event does not start a second recovery.
    m_minimizedToFloating = false;
    QTimer::singleShot(1000, this, [this] { window().meetingLayout()->setMeetingwindowMin(false); });
    // Its tiles come back: the SDK lays the streams into this window again.
    if (call().sharing && !concerns().whiteboardActive()) {
        MeetingLayoutRequest request = concerns().currentLayoutRequest();
        request.setLayoutMode(1);
        request.setPageIndex(-1);
        w.changeLayout(request);
    } else if (!call().onHold) {
        // Reached when no content is shared or the whiteboard is active. If the call is also on
        // hold, no layout is requested at all.
        MeetingLayoutRequest request = concerns().currentLayoutRequest();
        request.fixUp();
        w.changeLayout(request);
    }
    QTimer::singleShot(100, this, [this] {
        MeetingWindow& self = window();
        // Full screen is tested before maximised, because a window can carry both flags and would
        // otherwise come back merely maximised.
        if (self.isFullScreen()) {
            self.activateWindow();
            self.showFullScreen();
        } else if (self.isMaximized()) {
            self.activateWindow();
            self.showMaximized();
        } else {
            self.handleDualShareMainWindowPos(call().sharing ? self.shareScreenName() : QString());
        }
    });
    concerns()._releaseOtherSourcePreview();
    DualWindowHandler* dual = concerns().dualHandler();
    // Only a dual display that is itself minimised is restored; other modes keep their window as
    // it is.
    if (dual && dual->dualModeType() == DualWindowHandler::ModeDualDisplay && dual->isMinimized())
        dual->showNormal();
}

void MeetingBehaviourController::_onSettingClose()
{
    // The device dialog, the keypad and the chat bubble belong to the meeting left behind.
    if (AudioPageDialog* audio = window().audioDialog())
        audio->close();
    if (DtmfDialog* dtmf = window().dtmfDialog())
        dtmf->close();
    window()._hideIMBubbleView();
}

void MeetingBehaviourController::_showDebugWidget()
{
    // Created on the first right double click on the meeting time and reused afterwards.
    if (!m_debugWidget) {
        m_debugWidget = new ZkDebugWidget(nullptr);
        // Parentless, so it goes with this window explicitly.
        ZkDebugWidget* panel = m_debugWidget;
        // The panel is also the connection's context object, so if it is destroyed before the
        // window, Qt removes the connection and the delete does not run twice.
        connect(&window(), &QObject::destroyed, panel, [panel] { delete panel; });
    }
    m_debugWidget->show();
}
