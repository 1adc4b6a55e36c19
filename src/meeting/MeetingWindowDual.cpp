#include "meeting/MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "ui_MeetingWindow.h"

// The extra windows beside the meeting window: the handler that keeps them,
// and what the meeting window does when they change, close or minimise.

namespace {
constexpr int kDualPlaceDelayMs = 100;
// Time for the rebuilt extra windows to take their tiles.
constexpr int kAnnotationReapplyDelayMs = 400;
} // namespace

void MeetingWindow::initDualHandler()
{
    const bool mirror = ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false);
    m_dualHandler = new DualWindowHandler(this, m_call.contentOnly);
    m_dualHandler->setFlipping(mirror);
    connect(m_dualHandler, &DualWindowHandler::sigDualDisplayChanged, this, &MeetingWindow::onDualDisplayChanged);
    connect(m_dualHandler, &DualWindowHandler::sigMinimizedChanged, this, &MeetingWindow::onDualWindowMinimized);
    connect(m_dualHandler, &DualWindowHandler::sigDualWindowClosed, this, &MeetingWindow::onDualWindowClosed);
    connect(this, &MeetingWindow::sigVideoInfoChanged, m_dualHandler, &DualWindowHandler::setVideoInfo);
    connect(this, &MeetingWindow::sigVideoLocalNameChanged, m_dualHandler,
            &DualWindowHandler::onVideoLocalNameChanged);
    if (m_annotation)
        m_annotation->setDualHandler(m_dualHandler);
    moveToScreenCenter(m_dualHandler->disable() ? screen() : QGuiApplication::primaryScreen());
}

void MeetingWindow::onDualDisplayChanged()
{
    if (m_annotation && m_annotation->annotationOn()) {
        QTimer::singleShot(kAnnotationReapplyDelayMs, this, [this] {
            if (m_annotation)
                m_annotation->reapplyAfterDualChange();
        });
    }
    const int mode = m_layout->currentLayoutMode();
    if (mode == 0) {
        changeLayout();
    } else if (m_dualHandler->disable()) {
        if (mode == MeetingLayout::kLockedLayoutMode) {
            emit sigUnlockCell(1);
        } else if (m_chairmanOther) {
            changeLayout();
        } else {
            MeetingLayoutRequest request = layoutParam();
            request.fixUp();
            changeLayout(request);
        }
    } else if (m_chairmanOther) {
        changeLayout();
    } else {
        pageToHome();
    }
    updatePageButtonStatus();
    // A share running while the screens or the setting change is laid out anew.
    if (m_call.sharing)
        handleSendContent();
}

void MeetingWindow::handleDualShareMainWindowPos(const QString& sharedScreenName)
{
    if (!m_whiteboardOpen)
        activateWindow();
    showNormal();
    setWindowState(Qt::WindowNoState);
    // The extra windows come back with this one.
    m_dualHandler->showNormal();
    if (!m_whiteboardOpen)
        m_dualHandler->activeWindow();
    if (m_dualHandler->disable() || m_dualHandler->dualModeType() == DualWindowHandler::ModeMultiContent)
        return;
    UILogImpl("UI", 2, "line: %d, func: %s", 5829, "handleDualShareMainWindowPos");
    QScreen* primary = QGuiApplication::primaryScreen();
    const bool sharesPrimary = primary && !sharedScreenName.isEmpty() && primary->name().contains(sharedScreenName);
    if (m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing && sharesPrimary &&
        screen() == primary)
        m_notifyWidget->hide();
    QTimer::singleShot(kDualPlaceDelayMs, this, [this, sharesPrimary] {
        if (m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing && sharesPrimary) {
            if (QScreen* vice = DualWindowHandler::availableViceScreen())
                moveToScreenCenter(vice);
        } else {
            moveToScreenCenter(QGuiApplication::primaryScreen());
        }
    });
}

QWidget* MeetingWindow::_noticeParent() const
{
    return m_notifyWidget->isVisible() ? static_cast<QWidget*>(m_notifyWidget) : m_ui->video_holder;
}

void MeetingWindow::onDualWindowMinimized()
{
    if (isMinimized())
        handleMinimized(false);
}

void MeetingWindow::onDualWindowClosed(bool initiative)
{
    // The extra window's own close button leaves like this window's; a close
    // from the window manager is a passive close.
    if (initiative)
        onCloseAction();
    else
        handlePassiveClose();
}
