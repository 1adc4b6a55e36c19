#include "meeting/MeetingWindow.h"

#include "annotation/whiteboard.h"
#include "annotation/whiteboard_tool.h"
#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QDir>
#include <QTimer>
#include <QVariantMap>

// The shared whiteboard opens in a window of its own for every participant;
// it ends for all when the SDK reports the stop.

whiteboard* MeetingWindow::whiteboardWindow() const
{
    return m_whiteboard;
}

void MeetingWindow::startWhiteboard()
{
    if (m_sharing && !m_whiteboardOpen)
        m_sdk->stopContentSharing();
    if (m_whiteboardOpen)
        return;
    m_sdk->startWhiteboard();
    m_whiteboardOpen = true;
    m_sharing = true;
    m_whiteboard = new whiteboard(m_meetingTitle, nullptr);
    m_whiteboard->changeTitleName(m_displayName);
    if (!m_whiteBoardSavePath.isEmpty())
        m_whiteboard->setSavePicturePath(m_whiteBoardSavePath);
    m_whiteboard->show();
    QPointer<whiteboard> board = m_whiteboard;
    QTimer::singleShot(500, this, [board] {
        if (board)
            board->activateWindow();
    });
    connect(m_whiteboard, &whiteboard::closewhiteboard, this, &MeetingWindow::onRecvCloseWhiteboardflag);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("content"),
                                            QVariantMap{{QStringLiteral("contentType"), QStringLiteral("whiteboard")}});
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
    if (m_sharing)
        m_sdk->stopContentSharing();
    m_whiteboardOpen = true;
    if (m_whiteboard)
        return;
    m_whiteboard = new whiteboard(m_meetingTitle, nullptr);
    m_whiteboard->changeTitleName(name);
    connect(m_whiteboard, &whiteboard::closewhiteboard, this, &MeetingWindow::onRecvCloseWhiteboardflag);
    m_whiteboard->setWhiteboardEnabled(!m_conf.whiteboardDisabled());
    if (!m_whiteBoardSavePath.isEmpty())
        m_whiteboard->setSavePicturePath(m_whiteBoardSavePath);
    m_whiteboard->show();
    QPointer<whiteboard> board = m_whiteboard;
    QTimer::singleShot(500, this, [board] {
        if (board)
            board->activateWindow();
    });
}

void MeetingWindow::onWhiteboardStop()
{
    if (!m_whiteboardOpen)
        return;
    m_sharing = false;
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
}
