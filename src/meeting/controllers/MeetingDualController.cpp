/*
 * Creates the handler for the extra windows and turns its signals into layout, placement and
 * closing steps of the meeting window. The signals are connected to slots of the window, not to
 * this object. initDualHandler has to run first, since the layout and placement methods use
 * m_dualHandler without a null check. Two steps run on short timers tied to this controller, so
 * they lapse if it is destroyed before they fire.
 */
#include "meeting/controllers/MeetingDualController.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kDualPlaceDelayMs = 100;
// Time for the rebuilt extra windows to take their tiles.
constexpr int kAnnotationReapplyDelayMs = 400;
} // namespace

void MeetingDualController::initDualHandler()
{
    MeetingWindow* win = &window();
    const bool mirror = ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false);
    // The mirror setting falls back to false when the cache has no value, and is set before any
    // signal is connected.
    m_dualHandler = new DualWindowHandler(win, call().contentOnly);
    m_dualHandler->setFlipping(mirror);
    connect(m_dualHandler, &DualWindowHandler::sigDualDisplayChanged, win,
            &MeetingWindow::onDualDisplayChanged);
    connect(m_dualHandler, &DualWindowHandler::sigMinimizedChanged, win,
            &MeetingWindow::onDualWindowMinimized);
    connect(m_dualHandler, &DualWindowHandler::sigDualWindowClosed, win, &MeetingWindow::onDualWindowClosed);
    if (MeetingAnnotation* annotation = concerns().annotationState())
        annotation->setDualHandler(m_dualHandler);
    // With the extra windows disabled the window is centred on the screen it is already on;
    // otherwise it goes to the primary screen.
    win->moveToScreenCenter(m_dualHandler->disable() ? win->screen() : QGuiApplication::primaryScreen());
}

void MeetingDualController::onDualDisplayChanged()
{
    MeetingAnnotation* annotation = concerns().annotationState();
    if (annotation && annotation->annotationOn()) {
        // The annotation state is fetched again when the timer fires, because the pointer tested
        // above may no longer be valid by then.
        QTimer::singleShot(kAnnotationReapplyDelayMs, this, [this] {
            if (MeetingAnnotation* current = concerns().annotationState())
                current->reapplyAfterDualChange();
        });
    }
    // Mode 0 is simply laid out again. With the extra windows disabled, a locked cell is unlocked,
    // another participant as chairman brings the plain layout, and otherwise the current request
    // is fixed up and used again. With them enabled, and no other chairman, the window returns to
    // its home page.
    const int mode = window().meetingLayout()->currentLayoutMode();
    if (mode == 0) {
        window().changeLayout();
    } else if (m_dualHandler->disable()) {
        if (mode == MeetingLayout::kLockedLayoutMode) {
            emit window().sigUnlockCell(1);
        } else if (concerns().isChairmanOther()) {
            window().changeLayout();
        } else {
            MeetingLayoutRequest request = concerns().currentLayoutRequest();
            request.fixUp();
            window().changeLayout(request);
        }
    } else if (concerns().isChairmanOther()) {
        window().changeLayout();
    } else {
        window().pageToHome();
    }
    window().updatePageButtonStatus();
    // A share running while the screens or the setting change is laid out anew.
    if (call().sharing)
        window().handleSendContent();
}

void MeetingDualController::handleDualShareMainWindowPos(const QString& sharedScreenName)
{
    MeetingWindow& win = window();
    // A whiteboard in use keeps the focus; the meeting window is then restored without being
    // activated.
    if (!concerns().whiteboardActive())
        win.activateWindow();
    win.showNormal();
    win.setWindowState(Qt::WindowNoState);
    // From here on the method only decides the screen, so a disabled handler or the multi-content
    // mode leaves the window where it is.
    if (m_dualHandler->disable() || m_dualHandler->dualModeType() == DualWindowHandler::ModeMultiContent)
        return;
    UILogImpl("UI", 2, "line: %d, func: %s", 5829, "handleDualShareMainWindowPos");
    QScreen* primary = QGuiApplication::primaryScreen();
    const bool sharesPrimary =
        primary && primary->name().contains(sharedScreenName);
    // The strip is hidden while the window still stands on the shared primary screen;
    // _noticeParent then answers with the video area.
    if (m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing && sharesPrimary &&
        win.screen() == primary)
        win.notifyWidget()->hide();
    // The mode is read again after the delay, while sharesPrimary keeps its earlier value. If the
    // primary screen is shared but no second screen is available, the window stays put.
    QTimer::singleShot(kDualPlaceDelayMs, this, [this, sharesPrimary] {
        if (m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing && sharesPrimary) {
            if (QScreen* vice = DualWindowHandler::availableViceScreen())
                window().moveToScreenCenter(vice);
        } else {
            window().moveToScreenCenter(QGuiApplication::primaryScreen());
        }
    });
}

QWidget* MeetingDualController::_noticeParent() const
{
    MeetingNotifyWidget* strip = window().notifyWidget();
    return strip->isVisible() ? static_cast<QWidget*>(strip) : ui()->video_holder;
}

void MeetingDualController::onDualWindowMinimized()
{
    // Nothing follows from minimising an extra window alone; the meeting window has to be
    // minimised too.
    if (window().isMinimized())
        window().handleMinimized(false);
}

void MeetingDualController::onDualWindowClosed(bool initiative)
{
    // The extra window's own close button leaves like this window's; a close
    // from the window manager is a passive close.
    if (initiative)
        window().onCloseAction();
    else
        window().handlePassiveClose();
}
