#pragma once

#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkMetaTypes.h"

#include <QString>
#include <QVector>

// What the media reports tell about the tiles: the microphone's volume, the
// local network's state, a muted system speaker while others talk, and the
// watermark over shared content. Owned by the video controller.
class MeetingMediaNotices : public MeetingController
{
public:
    using MeetingController::MeetingController;

    void onMicEnergyReported(int energy);
    void onVideoStateChanged(KorvSDK::ZkVideoStatus status);
    void onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers);
    void onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info);
    // Another meeting in this window: remote talk heard before counts no more.
    void _clearLoudSpeakerSeen();
    QString watermarkText() const { return m_watermarkText; }

private:
    bool m_loudSpeakerSeen = false;
    bool m_mutePromptShown = false;
    qint64 m_micReports = 0;
    qint64 m_lastMicLogMs = 0;
    QString m_watermarkText;
};
