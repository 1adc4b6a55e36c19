/*
 * Keeps what the window shows during a meeting up to date, from a timer tick and from reports
 * about the network, devices and people coming and going. The tick counts the duration, refreshes
 * the clock and the microphone and camera buttons, and paces the periodic work. Reports end in
 * icons, toasts or the notice widget. m_networkLevel is shared with the tip bubbles, so it has to
 * be stored before their text is renewed. The place of the reminders depends on the current video
 * tiles and is worked out afresh each time.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/MeetingTipsView.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkSystemInfo.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"

#include <QDateTime>

namespace {
QString timersTwoDigits(qint64 value)
{
    return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}
} // namespace

// Hours appear only once there are any: 65 seconds give "01:05", while 3725 give 1 hour, 125 / 60
// = 2 minutes and 5 seconds, so "01:02:05".
QString MeetingWindow::durationText(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(timersTwoDigits(minutes), timersTwoDigits(rest));
    return QStringLiteral("%1:%2:%3").arg(timersTwoDigits(hours), timersTwoDigits(minutes), timersTwoDigits(rest));
}

QString MeetingWindow::meetingTimeText() const
{
    return m_ui->tv_meeting_time->text();
}

void MeetingWindow::onTimerEvent()
{
    // The count is read as seconds by durationText(), so the timer has to fire once a second for
    // the clock to be right.
    ++m_duration;
    m_ui->tv_meeting_time->setText(durationText(m_duration));
    // Under the host's orders the button offers the hand instead.
    if (m_sdk->isMicMuted() && m_conf.forceState() == MeetingConfState::MicFree)
        m_toolBarController->setMicButtonStatus(ZkMicButtonMuted);
    m_toolBarController->setOpenCamera(m_sdk->isCameraClosed());
    // Only the label is blanked on hold. The count above has already advanced, so the time spent
    // on hold is included when the clock comes back.
    if (m_call.onHold)
        m_ui->tv_meeting_time->clear();
    // The count is raised before this test, so a meeting counted from 0 first stores the time at
    // tick 30. The stored time then lags the real one by up to 30 ticks.
    if (m_duration % 30 == 0) {
        const uint now = uint(QDateTime::currentSecsSinceEpoch());
        UILogImpl("UI", 2, "resume: %s now:%d", "onTimerEvent", int(now));
        ZkCache::instance()->set(now, ZkCacheKey::meetingResumeLastTime());
    }
    if (m_duration % 55 == 0)
        ZkSystemInfo::forbidKylinScreenLock();
}

// The log keeps the level as received, while icons and tips use the bounded one: 0 becomes 1 and 7
// becomes 4. A tip bubble that is already open gets its text again, because _getNetworkTips()
// changes between levels 2 and 3.
void MeetingWindow::onNetworkIndicatorLevel(int level)
{
    UILogImpl("UI", 2, "%s level = %d", "onNetworkIndicatorLevel", level);
    // Levels outside the known four would name pictures that do not exist.
    m_networkLevel = qBound(1, level, 4);
    m_ui->bt_net_level->setIcon(QStringLiteral(":/res/meeting/meeting_net_%1.png").arg(m_networkLevel));
    m_ui->bt_net_level->setHoverIcon(QStringLiteral(":/res/meeting/meeting_net_%1_hover.png").arg(m_networkLevel));
    if (m_networkTips)
        m_networkTips->setTips(_getNetworkTips());
    // An open sharing toolbar follows the network too, not only when it is shown.
    if (m_shareToolbar)
        m_shareToolbar->updateNetworkLevel(m_networkLevel);
}

// An empty result means that no encryption method is reported; _showLockTips() relies on it to
// leave the bubble unshown.
QString MeetingWindow::_getLockTips()
{
    const QString method = m_sdk->getStatistics().encryption;
    UILogImpl("UI", 2, "%s  %s1111", "_getLockTips", qUtf8Printable(method));
    if (method.isEmpty())
        return QString();
    return QStringLiteral("%1 %2 %3").arg(tr("已经使用"), method, tr("加密"));
}

void MeetingWindow::onInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& infos)
{
    for (const KorvSDK::ZkInOutInfo& info : infos)
        m_notifyWidget->onInOutReminder(QString::fromUtf8(info.text1.c_str()), QString::fromUtf8(info.text2.c_str()));
    // Placed once after the whole batch, because the placement measures the reminder view.
    _placeJoinNotices();
}

void MeetingWindow::_placeJoinNotices()
{
    // The reminders stand in the video's bottom left corner. When the user's
    // own tile lies there, in a row of small tiles along the bottom, they
    // stand above that row instead of hiding the user's picture.
    const InoutReminderView* reminders = m_notifyWidget->reminderView();
    if (!reminders)
        return;
    const int height = m_notifyWidget->height();
    const QRect corner(0, height - reminders->height(), reminders->width(), reminders->height());
    int lift = 0;
    QRect own;
    for (const VideoCell* cell : m_layout->videoCells(true)) {
        if (!cell->isLocalVideoSource() || !cell->isVisible())
            continue;
        own = QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
        // The tile and the reminders can have different parents, so the tile is taken through
        // global coordinates into those of the notice widget, where the corner is measured.
        const QRect tile(m_notifyWidget->mapFromGlobal(own.topLeft()), own.size());
        // A tile that starts in the upper half is a large picture, not part of a bottom row, and
        // causes no lift. With a height of 720, reminders 100 high and a tile whose top is at 560,
        // the corner starts at 620 and the lift is 720 - 560 = 160.
        if (tile.intersects(corner) && tile.top() > height / 2)
            lift = height - tile.top();
    }
    // Set even when it is 0, so that a lift from an earlier layout is undone.
    m_notifyWidget->setReminderLift(lift);
    if (reminders->isVisible()) {
        const QPoint at = reminders->mapToGlobal(QPoint(0, 0));
        UILogImpl("UI", 2, "%s lift %d at %d,%d %dx%d, own tile at %d,%d %dx%d", "_placeJoinNotices", lift, at.x(),
                  at.y(), reminders->width(), reminders->height(), own.x(), own.y(), own.width(), own.height());
    }
}

void MeetingWindow::onHowlingDetected(bool)
{
}

void MeetingWindow::onDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& type,
                                              const KorvSDK::ZkMediaDevInfo& device,
                                              KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devices)
{
    Q_UNUSED(devices)
    QString name = QString::fromUtf8(device.deviceName ? device.deviceName : "");
    // A missing name and an empty one both end up as the system default text.
    if (name.isEmpty())
        name = tr("系统默认");
    QString text;
    if (type == KorvSDK::ZkMediaDevMicrophone)
        text = tr("设备已切换为: 麦克风(") + name + QLatin1Char(')');
    else if (type == KorvSDK::ZkMediaDevSpeaker)
        text = tr("设备已切换为: 扬声器(") + name + QLatin1Char(')');
    // Only audio devices are told: another type would show an empty bubble.
    if (!text.isEmpty())
        ZkToast::instance()->show(m_notifyWidget, text, ZkToast::Info);
    UILogImpl("UI", 2, "Audio: %s type:%d devId:%s", text.toUtf8().constData(), int(type),
              device.deviceId ? device.deviceId : "");
    // The SDK has switched devices; capture has to start again on the new microphone.
    if (type == KorvSDK::ZkMediaDevMicrophone)
        m_sdk->startAudioCapture();
}

void MeetingWindow::showToastInfo(const QString& text)
{
    ZkToast::instance()->show(m_notifyWidget, text);
}

void MeetingWindow::showCommonHint(const QString& hint, const QString& title)
{
    // The notice is added first because the style and the text are then set on it by type. A
    // non-empty title selects the button style, and a click on that button comes back through
    // onNotifyBtnClicked().
    m_notifyWidget->addNotify(MeetingNotifyWidget::NotifyCommonHint);
    m_notifyWidget->changeNotifyStyle(MeetingNotifyWidget::NotifyCommonHint,
                                      title.isEmpty() ? MeetingNotifyWidget::NotifyStyleText
                                                      : MeetingNotifyWidget::NotifyStyleButton);
    m_notifyWidget->updateNotify(MeetingNotifyWidget::NotifyCommonHint, hint, title, QString());
}

void MeetingWindow::hideCommonHint()
{
    m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyCommonHint);
}
