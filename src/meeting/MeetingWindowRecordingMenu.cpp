#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/RecordManager.h"
#include "share/RecordingSelectionMenu.h"
#include "share/ShareToolbar.h"

// The recording menu lies over the video, its arrow pointing down at the
// toolbar's record button, which opens it while local recording is offered.
// It follows cloud and local recording as they change.

namespace {
// Room the bottom toolbar takes when it hides itself and shows on hover.
constexpr int kAutoHiddenToolbarHeight = 56;
} // namespace

RecordingSelectionMenu* MeetingWindow::recordingSelectionMenu() const
{
    return m_recordingMenu;
}

void MeetingWindow::_recordButtonAction()
{
    // Without local recording the menu would offer one row: the button records in the cloud at once.
    if (RecordManager::instance()->isLocalRecordEnabled())
        _toggleRecordingSelectionMenu();
    else
        _handleCloudRecording();
}

void MeetingWindow::_showRecordingSelectionMenu()
{
    if (!m_recordingMenu) {
        m_recordingMenu = new RecordingSelectionMenu(m_notifyWidget, RecordingSelectionMenu::ArrowDown,
                                                     RecordingSelectionMenu::MeetingWindowHost);
        m_recordingMenu->hide();
        m_recordingMenu->selectionCallback = [this](RecordingSelectionMenu::RecordingType type, bool start) {
            UILogImpl("UI", 2, "recording menu: type %d start %d", int(type), int(start));
            if (type == RecordingSelectionMenu::CloudRecordingType) {
                _handleCloudRecording();
            } else if (start) {
                _startLocalRecording();
            } else {
                _stopLocalRecording();
            }
        };
        _feedRecordingMenu();
    }
    m_recordingMenu->show(_getRecordingSelectionMenuPos());
    _refreshToolBarPolicy();
    for (const char* row : {"item_localRecord", "item_cloudRecord"}) {
        if (const QWidget* item = m_recordingMenu->findChild<QWidget*>(QLatin1String(row))) {
            const QPoint origin = item->mapToGlobal(QPoint(0, 0));
            UILogImpl("UI", 2, "recording menu row %s at %d,%d %dx%d", row, origin.x(), origin.y(),
                      item->width(), item->height());
        }
    }
}

void MeetingWindow::_hideRecordingSelectionMenu()
{
    if (!m_recordingMenu)
        return;
    m_recordingMenu->hide();
    _refreshToolBarPolicy();
}

void MeetingWindow::_toggleRecordingSelectionMenu()
{
    if (m_recordingMenu && m_recordingMenu->isVisible())
        _hideRecordingSelectionMenu();
    else
        _showRecordingSelectionMenu();
}

QPoint MeetingWindow::_getRecordingSelectionMenuPos() const
{
    const ZkToolBar* toolBar = m_toolBarController->toolBar();
    // The arrow's place is in the toolbar's own coordinates; the menu lies on the strip.
    const int toolBarX = m_notifyWidget->mapFromGlobal(toolBar->mapToGlobal(QPoint(0, 0))).x();
    const float arrowX = toolBar->getXDependingOnArrow(ZkToolBarButton::ButtonRecord);
    const int x = toolBarX + int(arrowX - m_recordingMenu->getTrueWidgetX());
    // The arrow's tip touches the button: the strip may end at the toolbar's
    // top or run on under it, depending on whether the toolbar hides itself.
    const ZkToolBarButton* button = toolBar->button(ZkToolBarButton::ButtonRecord);
    int bottom = m_notifyWidget->height();
    if (button && button->isVisible())
        bottom = qMin(bottom, m_notifyWidget->mapFromGlobal(button->mapToGlobal(QPoint(0, 0))).y());
    else if (!ZkCache::instance()->getBool(ZkCacheKey::alwaysShowToolbar(), false))
        bottom -= kAutoHiddenToolbarHeight;
    return QPoint(x, qMax(0, bottom - m_recordingMenu->height()));
}

RecordingSelectionMenu::RecordingStates MeetingWindow::_getRecordingSelectionMenuStates() const
{
    if (!RecordManager::instance()->isLocalRecordEnabled())
        return RecordingSelectionMenu::RecordingStates();
    if (!m_recordingMenu)
        return RecordingSelectionMenu::RecordingStates(RecordingSelectionMenu::CloudRecordingIdle |
                                                       RecordingSelectionMenu::LocalRecordingIdle);
    return m_recordingMenu->currentRecordingStates();
}

void MeetingWindow::_setupRecordingSelectionMenuStates(RecordingSelectionMenu::RecordingStates states)
{
    if (m_recordingMenu)
        m_recordingMenu->setupRecordingState(states);
}

void MeetingWindow::_feedRecordingMenu()
{
    if (m_recordingMenu) {
        RecordingSelectionMenu::RecordingState cloud = RecordingSelectionMenu::CloudRecordingIdle;
        if (m_cloudRecording.startedByMe())
            cloud = RecordingSelectionMenu::CloudRecordingOn;
        else if (m_cloudRecording.startedByOthers())
            cloud = RecordingSelectionMenu::CloudRecordingByOthers;
        else if (m_cloudRecording.buttonState(m_sdk->isShowCloudRecord()) ==
                 MeetingCloudRecording::ButtonNormalDisabled)
            cloud = RecordingSelectionMenu::CloudRecordingUnavailable;
        const RecordingSelectionMenu::RecordingState local = RecordManager::instance()->isLocalRecordRunning()
                                                                 ? RecordingSelectionMenu::LocalRecordingOn
                                                                 : RecordingSelectionMenu::LocalRecordingIdle;
        _setupRecordingSelectionMenuStates(RecordingSelectionMenu::RecordingStates(cloud | local));
    }
    if (m_shareToolbar)
        m_shareToolbar->setupRecordingSelectionMenuStates(_getRecordingSelectionMenuStates());
}
