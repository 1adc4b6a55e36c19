/*
 * Shows reminders for scheduled meetings and red dots on menu entries. scheduleMeetingNotification
 * keeps the current reminder in m_reminder; while the home window is hidden it sets
 * m_reminderPending, and _showPendingReminder shows the reminder later.
 */
#include "home/HomeWidget.h"

#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "home/ScheduleMeetingDialog.h"
#include "sdk/KorvSdkAdaptor.h"

#include "ui_HomeWidget.h"

#include <QTimer>

namespace {
constexpr int kReminderDelayMs = 500;
constexpr int kRedPointInset = 36;

// The red dot sits near the right end of its menu entry, centred in height.
void placeRedPoint(QWidget* dot, const QWidget* entry)
{
    // An entry at x 10 with width 200 puts the dot at x 174.
    dot->move(int(entry->x() + entry->width() - kRedPointInset), int((entry->height() - dot->height()) / 2.0));
    dot->show();
}
} // namespace

void HomeWidget::scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info)
{
    // Reminders wait while a meeting runs.
    if (_meetingWindow)
        return;
    m_lastScheduledMeeting = info;
    // A reminder that is showing its details is updated in place; otherwise it is closed and a new
    // one takes its place.
    if (m_reminder) {
        if (m_reminder->isShowDetaill()) {
            m_reminder->refreshDetail(info);
            return;
        }
        _closeReminder();
    }
    auto* reminder = new ScheduleMeetingDialog(info, ui->trueWidget);
    m_reminder = reminder;
    connect(reminder, &ScheduleMeetingDialog::sigmeetingStart, this, &HomeWidget::onStartScheduleMeeting);
    connect(reminder, &ScheduleMeetingDialog::sigScheduleDialogClose, this, [this, reminder] {
        // A late close signal from an older reminder must not clear the pointer to its successor.
        if (m_reminder == reminder)
            m_reminder = nullptr;
    });
    if (!isVisible()) {
        m_reminderPending = true;
        return;
    }
    if (isMinimized())
        showNormal();
    // The reminder may be closed and destroyed during the delay; the QPointer then turns null and
    // nothing is shown.
    const QPointer<ScheduleMeetingDialog> guard(reminder);
    QTimer::singleShot(kReminderDelayMs, this, [this, guard] {
        if (guard)
            guard->showParentWidget(ui->trueWidget);
    });
}

void HomeWidget::_showPendingReminder()
{
    if (!m_reminderPending)
        return;
    // Cleared even if the reminder has been closed meanwhile, so the request is not repeated.
    m_reminderPending = false;
    if (m_reminder)
        m_reminder->showParentWidget(ui->trueWidget);
}

void HomeWidget::_closeReminder()
{
    if (m_reminder)
        m_reminder->h5Close();
    m_reminder = nullptr;
}

void HomeWidget::onScheduleEvent(KorvSDK::ZkScheduleEvent event, bool live)
{
    Q_UNUSED(event)
    if (live) {
        // "0" keeps the dot for this user until the live page is opened.
        ZkCache::instance()->set(QStringLiteral("0"), ZkCacheKey::liveRedPoint()
                                                          + QString::number(KorvSdkAdaptor::getInstance()->getUserId()));
        placeRedPoint(ui->live_L, ui->ckbt_conf_live);
        return;
    }
    placeRedPoint(ui->schedule_L, ui->ckbt_conf_me);
}
