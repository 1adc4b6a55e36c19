#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingVideoController.h"

#include <QMouseEvent>

// The meeting's video, kept by its controller: stream list, tiles, layout
// requests, pages, the locked tile and media notices.

MeetingLayoutRequest MeetingWindow::layoutParam() const
{
    return m_videoController->layoutParam();
}
MeetingLayoutRequest MeetingWindow::currentLayoutRequest() const
{
    return m_videoController->layoutParam();
}
void MeetingWindow::changeLayout()
{
    m_videoController->changeLayout();
}
void MeetingWindow::changeLayout(const MeetingLayoutRequest& request)
{
    m_videoController->changeLayout(request);
}
void MeetingWindow::changeLayout(const QList<MeetingLayoutRequest>& requests)
{
    m_videoController->changeLayout(requests);
}
void MeetingWindow::initRequestLayoutMode()
{
    m_videoController->initRequestLayoutMode();
}
void MeetingWindow::onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams)
{
    m_videoController->onStreamChanged(streams);
}
void MeetingWindow::onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result)
{
    m_videoController->onDeviceConfig(result);
}
void MeetingWindow::refreshLocalVideoCell()
{
    m_videoController->refreshLocalVideoCell();
}
void MeetingWindow::refreshOutGoingVideoView(bool show)
{
    m_videoController->refreshOutGoingVideoView(show);
}
void MeetingWindow::_clearVideoItems()
{
    m_videoController->_clearVideoItems();
}

void MeetingWindow::onLayoutClicked()
{
    m_videoController->onLayoutClicked();
}
void MeetingWindow::refreshPageButtonState()
{
    m_videoController->refreshPageButtonState();
}
void MeetingWindow::updatePageButtonStatus()
{
    m_videoController->updatePageButtonStatus();
}
VideoCell* MeetingWindow::getFullscreenVideoCell() const
{
    return m_videoController->getFullscreenVideoCell();
}
void MeetingWindow::pageToHome()
{
    m_videoController->pageToHome();
}
void MeetingWindow::onNextPage()
{
    m_videoController->onNextPage();
}
void MeetingWindow::onPrePage()
{
    m_videoController->onPrePage();
}
void MeetingWindow::unLockCell(int ifneedRequestStream)
{
    m_videoController->unLockCell(ifneedRequestStream);
}
void MeetingWindow::_storeConfCounts(const KorvSDK::ZkConfInfo& info)
{
    m_videoController->_storeConfCounts(info);
}

void MeetingWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_videoController->mouseDoubleClickEvent(event);
    ZkMeetingWindow::mouseDoubleClickEvent(event);
}

void MeetingWindow::onMicEnergyReported(int energy)
{
    m_videoController->notices().onMicEnergyReported(energy);
}
void MeetingWindow::onVideoStateChanged(KorvSDK::ZkVideoStatus status)
{
    m_videoController->notices().onVideoStateChanged(status);
}
void MeetingWindow::onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers)
{
    m_videoController->notices().onSpeakerChanged(speakers);
}
void MeetingWindow::onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info)
{
    m_videoController->onWatermarkInfo(info);
}
void MeetingWindow::_resetMutePrompt()
{
    m_videoController->notices()._resetMutePrompt();
}

int MeetingWindow::layoutPage() const
{
    return m_videoController->layoutPage();
}
void MeetingWindow::setLayoutPage(int page)
{
    m_videoController->setLayoutPage(page);
}
int MeetingWindow::pageCount() const
{
    return m_videoController->pageCount();
}
int MeetingWindow::restoreMode() const
{
    return m_videoController->restoreMode();
}
int MeetingWindow::cellsPerPage() const
{
    return m_videoController->cellsPerPage();
}
void MeetingWindow::setCellsPerPage(int cells)
{
    m_videoController->setCellsPerPage(cells);
}
QString MeetingWindow::watermarkText() const
{
    return m_videoController->watermarkText();
}
QString MeetingWindow::callCentreUri() const
{
    return m_videoController->callCentreUri();
}
void MeetingWindow::setCccLocked(bool locked)
{
    m_videoController->setCccLocked(locked);
}
bool MeetingWindow::isChairmanNamed() const
{
    return m_videoController->isChairmanNamed();
}
bool MeetingWindow::isChairmanOther() const
{
    return m_videoController->isChairmanOther();
}
void MeetingWindow::setChairman(bool named, bool other)
{
    m_videoController->setChairman(named, other);
}
void MeetingWindow::setPeopleCapLifted(bool lifted)
{
    m_videoController->setPeopleCapLifted(lifted);
}
int MeetingWindow::participantCount() const
{
    return m_videoController->participantCount();
}
int MeetingWindow::peopleCount() const
{
    return m_videoController->peopleCount();
}
bool MeetingWindow::isSomeoneSharing() const
{
    return m_videoController->isSomeoneSharing();
}
