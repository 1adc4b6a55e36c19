/*
 * Turns media reports into what the user sees: volume meters, a poor-network notice, a hint that
 * the speaker is silent while others talk, and the watermark text. Handlers pass their results
 * straight to the window's widgets, and skip the extra windows, the share toolbar and the video
 * cells while these do not exist. Between reports the class keeps the loud-speaker flag, the latch
 * that limits the hint to one showing, the microphone log counter and the current watermark text.
 */
#include "meeting/controllers/MeetingMediaNotices.h"

#include "app/UILog.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QDateTime>
#include <QPoint>
#include <QRegularExpression>
#include <algorithm>

void MeetingMediaNotices::onMicEnergyReported(int energy)
{
    window().toolBarController()->updateVolume(energy);
    if (VideoCell* local = window().meetingLayout()->localVideoCell())
        local->updateVolume(energy);
    if (concerns().dualHandler())
        concerns().dualHandler()->updateVolume(energy);
    // The toolbar takes a fraction where the other meters take the raw number: an energy of 45
    // becomes 0.45. The float divisor matters, as integer division would give 0 for anything below
    // 100.
    if (ShareToolbar* toolbar = concerns().shareToolbar())
        toolbar->updatePeak(energy / 100.0f);
    // Logs one report in a hundred with the milliseconds since the last logged one, which shows
    // how fast reports arrive. The first such line measures from 0 and prints the whole epoch
    // time.
    if (++m_micReports % 100 == 0) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        UILogImpl("UI", 2, "%s, %lld", "onMicEnergyReported", static_cast<long long>(now - m_lastMicLogMs));
        m_lastMicLogMs = now;
    }
}

void MeetingMediaNotices::onVideoStateChanged(KorvSDK::ZkVideoStatus status)
{
    const int value = static_cast<int>(status);
    // The strip takes this mode and changes nothing for it.
    const auto mode = MeetingNotifyWidget::NotifyMode(1);
    // Value 1 and values 2 to 5 raise different texts; any other value withdraws the notice.
    if (value == 1)
        window().notifyWidget()->onNotificationChanged(mode, true, MeetingWindow::tr("本地网络不佳"));
    else if (value >= 2 && value <= 5)
        window().notifyWidget()->onNotificationChanged(mode, true, MeetingWindow::tr("网络状况不佳"));
    else
        window().notifyWidget()->onNotificationChanged(mode, false, QString());
}

void MeetingMediaNotices::onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers)
{
    const bool muted = sdk()->isAudioDeviceMuted();
    const int volume = sdk()->getSpeakerVolume();
    const bool cccConnected = window().toolBarController()->isConnectedCCCMode();
    const bool cccWaiting = !concerns().callCentreUri().isEmpty() && !cccConnected;
    // Any of these conditions also drops a half-made detection. Silent means muted or at volume 0,
    // so volume 30 on a muted device still goes on to the check.
    if ((volume > 0 && !muted) || m_mutePromptShown || window().isMinimized() || cccWaiting) {
        m_loudSpeakerSeen = false;
        UILogImpl("UI", 2, "%s,isMute:%d,volume:%d,oppped:%d,connect ccc %d", "onSpeakerChanged", int(muted),
                  volume, int(m_mutePromptShown), int(cccConnected));
        return;
    }
    const QString own = sdk()->getCallUri();
    const bool loud =
        std::any_of(speakers.begin(), speakers.end(), [&own](const KorvSDK::ZkSpeakersInfoPut& entry) {
            return entry.value1 >= 60 && QString::fromUtf8(entry.text1.c_str()) != own;
        });
    // A quiet report leaves the flag alone: loud, quiet, loud still prompts on the third report.
    if (!loud)
        return;
    // The first loud report only arms the flag, so a single burst of sound does not prompt.
    if (!m_loudSpeakerSeen) {
        m_loudSpeakerSeen = true;
        return;
    }
    sdk()->needSpeakerChanged(false);
    m_mutePromptShown = true;
    ZkToast::instance()->showCustomToast(
        MeetingWindow::tr("检测到系统已静音,您可能无法听到其他人的声音，建议调整音量"),
        window().notifyWidget(), ZkToast::Top, QStringLiteral("#CC393946"), QStringLiteral("white"), true,
        QString(), false, QPoint(0, 0));
    m_loudSpeakerSeen = false;
}

void MeetingMediaNotices::onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info)
{
    const QString text = QString::fromUtf8(info.text2.c_str());
    if (!text.isEmpty()) {
        // Phone numbers come with their country code ("+86-"), which is not shown.
        static const QRegularExpression countryCode(QStringLiteral("\\+\\d{1,4}-"));
        // Removes every match, wherever it stands: "Ann +86-123" becomes "Ann 123", while "+86123"
        // has no hyphen and stays.
        m_watermarkText = QString(text).remove(countryCode);
        if (VideoCell* content = window().meetingLayout()->contentVideoCell())
            content->setWaterMarkString(m_watermarkText);
    } else {
        // No text from the service: mark content with who is watching it.
        const KorvSdkSignedInAccount& account = sdk()->signedInAccount();
        m_watermarkText = account.displayName + QLatin1Char(' ') + account.account;
    }
    // The extra windows show content too: they take either text at once.
    if (concerns().dualHandler())
        concerns().dualHandler()->setWatermarkInfo(m_watermarkText);
}

// Leaves the prompt latch set, so a hint already shown is not repeated in the next meeting.
void MeetingMediaNotices::_clearLoudSpeakerSeen()
{
    m_loudSpeakerSeen = false;
}
