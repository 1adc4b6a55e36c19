#include "meeting/MeetingWindow.h"

#include "meeting/features/MeetingTipsView.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "ui/framework/ButtonHoverWatcher.h"

// The tip bubbles under the title bar's network and lock indicators.

void MeetingWindow::_setupTitleTips()
{
    // The watchers take Enter and Leave: the indicators show their hover
    // pictures here, with the tip.
    m_ui->bt_net_level->installEventFilter(new ButtonHoverWatcher(
        m_ui->bt_net_level,
        [this] {
            m_ui->bt_net_level->setIcon(_getNetworkTipsIcon(true));
            _showNetworkTips();
        },
        [this] {
            m_ui->bt_net_level->setIcon(_getNetworkTipsIcon(false));
            _hideNetworkTips();
        }));
    m_ui->bt_lock->installEventFilter(
        new ButtonHoverWatcher(m_ui->bt_lock, [this] { _showLockTips(); }, [this] { _hideLockTips(); }));
}

QString MeetingWindow::_getNetworkTips() const
{
    return m_networkLevel <= 2 ? tr("网络质量不佳") : tr("网络连接正常");
}

QString MeetingWindow::_getNetworkTipsIcon(bool hover) const
{
    return QStringLiteral(":/res/meeting/meeting_net_%1%2.png")
        .arg(m_networkLevel)
        .arg(hover ? QStringLiteral("_hover") : QString());
}

void MeetingWindow::_showNetworkTips()
{
    if (!m_networkTips)
        m_networkTips = new MeetingTipsView(this);
    m_networkTips->setTips(_getNetworkTips());
    _placeTitleTips(m_networkTips, m_ui->bt_net_level);
}

void MeetingWindow::_hideNetworkTips()
{
    if (!m_networkTips)
        return;
    m_networkTips->close();
    m_networkTips->deleteLater();
    m_networkTips = nullptr;
}

void MeetingWindow::_showLockTips()
{
    if (!m_lockTips)
        m_lockTips = new MeetingTipsView(this);
    // An unencrypted call has no tip to show.
    const QString tips = _getLockTips();
    if (tips.isEmpty())
        return;
    m_lockTips->setTips(tips);
    _placeTitleTips(m_lockTips, m_ui->bt_lock);
}

void MeetingWindow::_hideLockTips()
{
    if (!m_lockTips)
        return;
    m_lockTips->close();
    m_lockTips->deleteLater();
    m_lockTips = nullptr;
}

void MeetingWindow::_placeTitleTips(MeetingTipsView* tips, QWidget* indicator)
{
    tips->adjustSize();
    tips->show();
    // The indicators' x is within the title bar; the bubble lives in the window.
    const QPoint bar = indicator->parentWidget()->mapTo(this, QPoint(0, 0));
    const int margin = m_ui->horizontalLayout_2->contentsMargins().left() / 2;
    const int x = int(tips->getXDependingOnArrow(indicator)) + margin + bar.x();
    const int y = bar.y() + indicator->y() + indicator->height();
    tips->move(x, y);
    tips->raise();
    UILogImpl("UI", 2, "%s at %d,%d %dx%d", "_placeTitleTips", x, y, tips->width(), tips->height());
}
