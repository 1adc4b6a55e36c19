#include "meeting/MeetingWindow.h"

#include "annotation/whiteboard.h"
#include "annotation/whiteboard_tool.h"
#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/DualWindowHandler.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareToolbar.h"
#include "ui_MeetingWindow.h"

#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QVariantMap>

// The shared whiteboard opens in a window of its own for every participant;
// it ends for all when the SDK reports the stop.

namespace {
// The sharing toolbar's annotation-pause state for the whiteboard.
constexpr int kWhiteboardAnnotationPause = 3;
// A board lower than this is left at its size even where it covers the bar.
constexpr int kBoardMinimumHeight = 360;
} // namespace

whiteboard* MeetingWindow::whiteboardWindow() const
{
    return m_whiteboard;
}

void MeetingWindow::startWhiteboard()
{
    if (m_call.sharing && !m_whiteboardOpen)
        m_sdk->stopContentSharing();
    if (m_whiteboardOpen)
        return;
    m_sdk->startWhiteboard();
    m_whiteboardOpen = true;
    m_call.sharing = true;
    m_whiteboard = new whiteboard(m_call.meetingTitle, nullptr);
    m_whiteboard->changeTitleName(m_call.displayName);
    if (!m_whiteBoardSavePath.isEmpty())
        m_whiteboard->setSavePicturePath(m_whiteBoardSavePath);
    _placeWhiteboard();
    m_whiteboard->show();
    QPointer<whiteboard> board = m_whiteboard;
    QTimer::singleShot(500, this, [board] {
        if (board)
            board->activateWindow();
    });
    connect(m_whiteboard, &whiteboard::closewhiteboard, this, &MeetingWindow::onRecvCloseWhiteboardflag);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("content"),
                                            QVariantMap{{QStringLiteral("contentType"), QStringLiteral("whiteboard")}});
    // Mute, hang-up and stop stay at hand while the board is up.
    _showShareToolbar(kWhiteboardAnnotationPause);
}

void MeetingWindow::stopWhiteboard()
{
    if (!m_whiteboard)
        return;
    connect(this, &MeetingWindow::closeWhiteboard, m_whiteboard.data(), &whiteboard::onCloseWhiteboard,
            Qt::UniqueConnection);
    emit closeWhiteboard();
}

void MeetingWindow::onWhiteboardStart(const QString& name)
{
    if (m_whiteboardOpen) {
        if (m_whiteboard)
            m_whiteboard->changeTitleName(name);
        return;
    }
    if (m_call.sharing)
        m_sdk->stopContentSharing();
    m_whiteboardOpen = true;
    if (m_whiteboard)
        return;
    m_dualHandler->setSharing(true);
    m_whiteboard = new whiteboard(m_call.meetingTitle, nullptr);
    m_whiteboard->changeTitleName(name);
    connect(m_whiteboard, &whiteboard::closewhiteboard, this, &MeetingWindow::onRecvCloseWhiteboardflag);
    m_whiteboard->setWhiteboardEnabled(!m_conf.whiteboardDisabled());
    if (!m_whiteBoardSavePath.isEmpty())
        m_whiteboard->setSavePicturePath(m_whiteBoardSavePath);
    _placeWhiteboard();
    m_whiteboard->show();
    QPointer<whiteboard> board = m_whiteboard;
    QTimer::singleShot(500, this, [board] {
        if (board)
            board->activateWindow();
    });
    _showShareToolbar(kWhiteboardAnnotationPause);
    // Another's board: this participant can watch it, not stop it.
    if (m_shareToolbar)
        m_shareToolbar->setStopBtnVisible(false);
    handleSendContent();
}

void MeetingWindow::_placeWhiteboard()
{
    // The board goes above this window's bottom bar, so that the bar's
    // microphone and hang-up buttons are never under it.
    QWidget* bar = m_ui->bottom_bar_holder;
    QScreen* here = screen();
    if (!m_whiteboard || !here || isMinimized() || !isVisible() || !bar->isVisible())
        return;
    const QRect area = here->availableGeometry();
    const int barTop = bar->mapToGlobal(QPoint(0, 0)).y();
    QRect board = m_whiteboard->geometry();
    board.setWidth(qMin(board.width(), area.width()));
    const int room = barTop - area.top();
    if (room >= kBoardMinimumHeight)
        board.setHeight(qMin(board.height(), room));
    board.moveCenter(QPoint(geometry().center().x(), board.center().y()));
    board.moveBottom(qMax(area.top() + board.height() - 1, qMin(barTop - 1, area.bottom())));
    if (board.left() < area.left())
        board.moveLeft(area.left());
    if (board.right() > area.right())
        board.moveRight(area.right());
    m_whiteboard->setGeometry(board);
}

void MeetingWindow::onWhiteboardStop()
{
    if (!m_whiteboardOpen)
        return;
    m_call.sharing = false;
    m_whiteboardOpen = false;
    if (m_whiteboard) {
        m_whiteboard->hide();
        if (m_whiteboard->toolBar())
            m_whiteboard->toolBar()->hide();
        m_whiteboard->deleteLater();
    }
    m_whiteboard = nullptr;
    onRecvCloseWhiteboardflag();
    activateWindow();
}

void MeetingWindow::onRecvCloseWhiteboardflag()
{
    UILogImpl("UI", 2, "%s", "onRecvCloseWhiteboardflag");
    setStartShareUI();
    if (m_shareToolbar) {
        UILogImpl("UI", 2, "%s", "sharetool hide 7");
        m_shareToolbar->close();
        m_shareToolbar->deleteLater();
        m_shareToolbar = nullptr;
    }
    // The mode is read before the share ends, which takes it out of mode 3.
    const bool dualWhileSharing = m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    m_dualHandler->setSharing(false);
    if (dualWhileSharing) {
        handleDualShareMainWindowPos(shareScreenName());
        updatePageButtonStatus();
        changeLayout();
    }
}
