/*
 * Passes the window's video calls on to the video controller reached through m_concerns. Arguments
 * and results go through unchanged, so layout and paging rules belong in the controller and not
 * here. Microphone energy, video state, speakers and the watermark take one step more, to the
 * controller's notices object. m_concerns must exist before any of these methods runs, as none of
 * them checks it.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingVideoController.h"

#include <QMouseEvent>

// The meeting's video, kept by its controller: stream list, tiles, layout
// requests, pages, the locked tile and media notices.

MeetingLayoutRequest MeetingWindow::layoutParam() const
{
    return m_concerns->video().layoutParam();
}

// The three overloads stay separate down to the controller: no request, a single one, or a list
// handed over whole rather than split into single calls.
void MeetingWindow::changeLayout()
{
    m_concerns->video().changeLayout();
}
void MeetingWindow::changeLayout(const MeetingLayoutRequest& request)
{
    m_concerns->video().changeLayout(request);
}
void MeetingWindow::changeLayout(const QList<MeetingLayoutRequest>& requests)
{
    m_concerns->video().changeLayout(requests);
}
void MeetingWindow::initRequestLayoutMode()
{
    m_concerns->video().initRequestLayoutMode();
}
void MeetingWindow::onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams)
{
    m_concerns->video().onStreamChanged(streams);
}
void MeetingWindow::onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result)
{
    m_concerns->video().onDeviceConfig(result);
}

void MeetingWindow::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame)
{
    m_concerns->video().onVideoFrameReady(dataSourceId, frame);
}
void MeetingWindow::refreshLocalVideoCell()
{
    m_concerns->video().refreshLocalVideoCell();
}
void MeetingWindow::refreshOutGoingVideoView(bool show)
{
    m_concerns->video().refreshOutGoingVideoView(show);
}

void MeetingWindow::onLayoutClicked()
{
    m_concerns->video().onLayoutClicked();
}
void MeetingWindow::refreshPageButtonState()
{
    m_concerns->video().refreshPageButtonState();
}
void MeetingWindow::updatePageButtonStatus()
{
    m_concerns->video().updatePageButtonStatus();
}
VideoCell* MeetingWindow::getFullscreenVideoCell() const
{
    return m_concerns->video().getFullscreenVideoCell();
}
void MeetingWindow::pageToHome()
{
    m_concerns->video().pageToHome();
}
void MeetingWindow::onNextPage()
{
    m_concerns->video().onNextPage();
}
void MeetingWindow::onPrePage()
{
    m_concerns->video().onPrePage();
}
void MeetingWindow::unLockCell(bool ifneedRequestStream)
{
    m_concerns->video().unLockCell(ifneedRequestStream);
}

void MeetingWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The controller sees the double click first, then the base class gets the same event whatever
    // the controller did with it. Leaving out the second call would cut off the base window's own
    // handling.
    m_concerns->video().mouseDoubleClickEvent(event);
    ZkMeetingWindow::mouseDoubleClickEvent(event);
}

// This and the next three handlers go to notices(), not to the controller itself; a new media
// notice belongs on the same route.
void MeetingWindow::onMicEnergyReported(int energy)
{
    m_concerns->video().notices().onMicEnergyReported(energy);
}
void MeetingWindow::onVideoStateChanged(KorvSDK::ZkVideoStatus status)
{
    m_concerns->video().notices().onVideoStateChanged(status);
}
void MeetingWindow::onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers)
{
    m_concerns->video().notices().onSpeakerChanged(speakers);
}
void MeetingWindow::onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info)
{
    m_concerns->video().notices().onWatermarkInfo(info);
}















