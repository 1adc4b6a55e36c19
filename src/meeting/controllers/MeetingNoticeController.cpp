/*
 * Keeps the meeting window's running indicators and short notices up to date. A periodic tick
 * drives the duration label, button states, the recording notice countdown, the cached resume time
 * and the annotation entry, while SDK reports drive the network picture, the join and leave
 * reminders and the device toasts. The last network level is stored when it is reported and read
 * again when the pointer enters or leaves the indicator. Tip bubbles live only as long as a hover:
 * entering builds and places them, leaving disposes of them.
 */
#include "meeting/controllers/MeetingNoticeController.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkSystemInfo.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNetworkStatistics.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/features/MeetingTipsView.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkCallStatistics.h"
#include "share/ShareToolbar.h"
#include "ui/framework/ButtonHoverWatcher.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "video/AudioNameView.h"
#include "video/VideoCell.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QDateTime>

namespace {
// Pads to at least two digits and cuts nothing: 7 gives "07", 12 gives "12" and 100 stays "100".
QString timersTwoDigits(qint64 value)
{
    return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}
} // namespace

// Hours appear only from one hour on: 125 gives "02:05" and 3725 gives "01:02:05". Hours do not
// roll over into days, so 360000 gives "100:00:00".
QString MeetingNoticeController::durationText(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    // Evaluated from left to right: 3725 % 3600 is 125, and 125 / 60 is 2 minutes.
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(timersTwoDigits(minutes), timersTwoDigits(rest));
    return QStringLiteral("%1:%2:%3")
        .arg(timersTwoDigits(hours), timersTwoDigits(minutes), timersTwoDigits(rest));
}

// Reads the label, not the counter, so the result is empty after a tick during hold has cleared
// it.
QString MeetingNoticeController::meetingTimeText() const
{
    return ui()->tv_meeting_time->text();
}

// The label keeps its old text until the next tick, which then shows "00:01".
void MeetingNoticeController::resetDuration()
{
    m_duration = 0;
}

// Counts calls, not clock time: the duration is right only when this runs once a second, and
// missed ticks are not made up.
void MeetingNoticeController::onTimerEvent()
{
    ZkToolBarController* toolBar = window().toolBarController();
    ++m_duration;
    ui()->tv_meeting_time->setText(durationText(m_duration));
    // Under the host's orders the button offers the hand instead.
    if (sdk()->isMicMuted() && window().conf().forceState() == MeetingConfState::MicFree)
        toolBar->setMicButtonStatus(ZkMicButtonMuted);
    toolBar->setOpenCamera(sdk()->isCameraClosed());
    // Has to follow the setText() above, which would otherwise bring the time back. The counter
    // runs on during hold, so the time shown afterwards includes the pause.
    if (call().onHold)
        ui()->tv_meeting_time->clear();
    concerns().recording()._countDownRecordNotice();
    // Stores the present time at 30, 60, 90 and so on, so while ticks arrive the cached value is
    // at most about half a minute old.
    if (m_duration % 30 == 0) {
        const uint now = uint(QDateTime::currentSecsSinceEpoch());
        UILogImpl("UI", 2, "resume: %s now:%d", "onTimerEvent", int(now));
        ZkCache::instance()->set(now, ZkCacheKey::meetingResumeLastTime());
    }
    // The desktop must not lock the screen during the meeting.
    if (m_duration % 55 == 0)
        ZkSystemInfo::forbidKylinScreenLock();
    // Looked up on every tick, so a change of layout, sharing or conference state reaches the menu
    // within one tick without a signal of its own.
    _refreshAnnotationEntry();
}

void MeetingNoticeController::_refreshAnnotationEntry()
{
    MeetingSettings* menu = window().meetingSettings();
    if (!menu)
        return;
    // One reason is enough to close the entry: annotation is disabled, the gallery layout is on,
    // or nobody is sharing. It opens only when none of them holds.
    const bool disabled = window().conf().annotationDisabled() ||
                          window().meetingLayout()->currentLayoutMode() == MeetingLayout::kGalleryLayoutMode ||
                          !concerns().isSomeoneSharing();
    if (disabled)
        menu->closeSettingButton(MeetingSettings::Notice);
    else
        menu->openSettingButton(MeetingSettings::Notice);
}

void MeetingNoticeController::onNetworkIndicatorLevel(int level)
{
    UILogImpl("UI", 2, "%s level = %d", "onNetworkIndicatorLevel", level);
    // A level outside 1-4 shows the best picture; it is kept as it came.
    const int shown = level >= 1 && level <= 4 ? level : 4;
    // Levels 0 and 7 both draw meeting_net_4.png, while the share toolbar below is given the
    // unchanged number.
    ui()->bt_net_level->setIcon(QStringLiteral(":/res/meeting/meeting_net_%1.png").arg(shown));
    m_networkLevel = level;
    if (ShareToolbar* shareToolbar = concerns().shareToolbar())
        shareToolbar->updateNetworkLevel(m_networkLevel);
}

// Reads the encryption name afresh from the call statistics. Without one the result is empty,
// which _showLockTips takes as nothing to show.
QString MeetingNoticeController::_getLockTips()
{
    const QString method = ZkCallStatistics::copyOf(sdk()->getStatistics()).encryption;
    UILogImpl("UI", 2, "%s  %s1111", "_getLockTips", qUtf8Printable(method));
    if (method.isEmpty())
        return QString();
    return QStringLiteral("%1 %2 %3").arg(MeetingWindow::tr("已经使用"), method, MeetingWindow::tr("加密"));
}

void MeetingNoticeController::onInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& infos)
{
    for (const KorvSDK::ZkInOutInfo& info : infos)
        window().notifyWidget()->onInOutReminder(QString::fromUtf8(info.text1.c_str()),
                                                 QString::fromUtf8(info.text2.c_str()));
}

void MeetingNoticeController::onDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& type,
                                                        const KorvSDK::ZkMediaDevInfo& device)
{
    // A null name and an empty one both end up as the default-device wording.
    QString name = QString::fromUtf8(device.deviceName ? device.deviceName : "");
    if (name.isEmpty())
        name = QStringLiteral("系统默认");
    QString text;
    if (type == KorvSDK::ZkMediaDevMicrophone)
        text = QStringLiteral("设备已切换为: 麦克风(") + name + QLatin1Char(')');
    else if (type == KorvSDK::ZkMediaDevSpeaker)
        text = QStringLiteral("设备已切换为: 扬声器(") + name + QLatin1Char(')');
    ZkToast::instance()->show(window().notifyWidget(), text, ZkToast::Info);
    // The buffer from toUtf8() lives until the end of this statement, so its pointer must not be
    // kept. A null device id is replaced because %s needs a valid string.
    UILogImpl("UI", 2, "Audio: %s type:%d devId:%s", text.toUtf8().constData(), int(type),
              device.deviceId ? device.deviceId : "");
    // The SDK has switched devices; capture has to start again on the new microphone.
    if (type == KorvSDK::ZkMediaDevMicrophone)
        sdk()->startAudioCapture();
    // Raises the audio dialog only if it is already visible; a device change does not open it.
    if (AudioPageDialog* devices = window().audioDialog()) {
        if (devices->isVisible())
            devices->raise();
    }
}

void MeetingNoticeController::showToastInfo(const QString& text)
{
    ZkToast::instance()->show(window().notifyWidget(), text);
}

// The title picks the style: without one the hint is plain text, with one it gets the button
// style. The entry is added first, so that the style and text calls have something to act on.
void MeetingNoticeController::showCommonHint(const QString& hint, const QString& title)
{
    MeetingNotifyWidget* strip = window().notifyWidget();
    strip->addNotify(MeetingNotifyWidget::NotifyCommonHint);
    strip->changeNotifyStyle(MeetingNotifyWidget::NotifyCommonHint,
                             title.isEmpty() ? MeetingNotifyWidget::NotifyStyleText
                                             : MeetingNotifyWidget::NotifyStyleButton);
    strip->updateNotify(MeetingNotifyWidget::NotifyCommonHint, hint, title, QString());
}

void MeetingNoticeController::hideCommonHint()
{
    window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyCommonHint);
}

// The tip bubbles under the title bar's network and lock indicators.

void MeetingNoticeController::_setupTitleTips()
{
    // The watchers take Enter and Leave: the indicators show their hover
    // pictures here, with the tip.
    ui()->bt_net_level->installEventFilter(new ButtonHoverWatcher(
        ui()->bt_net_level,
        [this] {
            ui()->bt_net_level->setIcon(_getNetworkTipsIcon(true));
            _showNetworkTips();
        },
        [this] {
            ui()->bt_net_level->setIcon(_getNetworkTipsIcon(false));
            _hideNetworkTips();
        }));
    // The lock keeps its picture and gets only a tip. These callbacks, like the ones above,
    // capture this, so the controller must outlive the events the watchers can still deliver.
    ui()->bt_lock->installEventFilter(new ButtonHoverWatcher(
        ui()->bt_lock, [this] { _showLockTips(); }, [this] { _hideLockTips(); }));
}

QString MeetingNoticeController::_getNetworkTips() const
{
    // Only 1 and 2 count as poor. A level outside 1-4 reads as normal, in line with the best
    // picture onNetworkIndicatorLevel shows for it.
    return m_networkLevel == 1 || m_networkLevel == 2 ? MeetingWindow::tr("网络质量不佳")
                                                       : MeetingWindow::tr("网络连接正常");
}

QString MeetingNoticeController::_getNetworkTipsIcon(bool hover) const
{
    // Level 3 gives meeting_net_3_hover.png under the pointer and meeting_net_3.png otherwise.
    return QStringLiteral(":/res/meeting/meeting_net_%1%2.png")
        .arg(m_networkLevel)
        .arg(hover ? QStringLiteral("_hover") : QString());
}

void MeetingNoticeController::_showNetworkTips()
{
    if (!m_networkTips)
        m_networkTips = new MeetingTipsView(&window());
    // Set on every hover, even on a view that already exists, as the level may have changed since.
    m_networkTips->setTips(_getNetworkTips());
    _placeTitleTips(m_networkTips, ui()->bt_net_level);
}

void MeetingNoticeController::_hideNetworkTips()
{
    if (!m_networkTips)
        return;
    // The view is disposed of, not kept hidden. Deletion is deferred because this runs inside
    // event handling, and the null pointer makes a second Leave harmless.
    m_networkTips->close();
    m_networkTips->deleteLater();
    m_networkTips = nullptr;
}

void MeetingNoticeController::_showLockTips()
{
    // The view is made before the text is known; with no text it stays unshown until _hideLockTips
    // removes it.
    if (!m_lockTips)
        m_lockTips = new MeetingTipsView(&window());
    // An unencrypted call has no tip to show.
    const QString tips = _getLockTips();
    if (tips.isEmpty())
        return;
    m_lockTips->setTips(tips);
    _placeTitleTips(m_lockTips, ui()->bt_lock);
}

void MeetingNoticeController::_hideLockTips()
{
    if (!m_lockTips)
        return;
    m_lockTips->close();
    m_lockTips->deleteLater();
    m_lockTips = nullptr;
}

void MeetingNoticeController::_placeTitleTips(MeetingTipsView* tips, QWidget* indicator)
{
    // The text has just been set, so the size is brought up to date before the position is worked
    // out from it.
    tips->adjustSize();
    tips->show();
    // Half the title layout's left margin is added to x: a margin of 16 moves the tip 8 pixels to
    // the right.
    const int margin = ui()->horizontalLayout_2->contentsMargins().left() / 2;
    const int x = int(tips->getXDependingOnArrow(indicator)) + margin;
    // In the meeting window's coordinates, directly below the indicator: a top of 6 and a height
    // of 24 give 30.
    const int y = indicator->mapTo(&window(), QPoint(0, 0)).y() + indicator->height();
    tips->move(x, y);
    tips->raise();
}

// The network statistics window, over the network indicator.

void MeetingNoticeController::_initNetworkStatistics()
{
    // A second call would build another window and overwrite the pointer to the first.
    m_networkStatistics = new MeetingNetworkStatistics(ui()->bt_net_level, &window());
}
