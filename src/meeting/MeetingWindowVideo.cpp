#include "meeting/MeetingWindow.h"

// The meeting's video: stream list, tiles, layout requests and media notices.
// The tiles are built elsewhere; until they plug in here these answer nothing.

void MeetingWindow::onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>&)
{
}

void MeetingWindow::onVideoFrameReady(const QString&, const SDKVideoFrameWrapper&)
{
}

void MeetingWindow::onVideoStateChanged(KorvSDK::ZkVideoStatus)
{
}

void MeetingWindow::onMicEnergyReported(int)
{
}

void MeetingWindow::onDeviceConfig(const KorvSDK::ZkDeviceConfigResult&)
{
}

void MeetingWindow::onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>&)
{
}

void MeetingWindow::unLockCell(int)
{
}

void MeetingWindow::refreshLocalVideoCell()
{
}

void MeetingWindow::refreshOutGoingVideoView(bool)
{
}

void MeetingWindow::initRequestLayoutMode()
{
}

void MeetingWindow::_clearVideoItems()
{
}
