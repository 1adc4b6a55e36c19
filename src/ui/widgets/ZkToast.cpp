/*
 * Tracks one current toast and a single-shot timer that ends it. Both show functions follow the
 * same order: drop the current toast, find a parent, build and show the dialog, hand it to
 * _adopt(), start the timer. The toast then ends through _onExpired(), _replaceCurrent() or its
 * own destruction, each of which clears m_current.
 */
#include "ui/widgets/ZkToast.h"

#include "ui/widgets/ZkToastDialog.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QTimer>

ZkToast* ZkToast::instance()
{
    static ZkToast toast;
    return &toast;
}

ZkToastDialog* ZkToast::currentToast() const
{
    return m_current;
}

ZkToast::ZkToast() : m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ZkToast::_onExpired);
}

bool ZkToast::isTimerActive() const
{
    return m_timer->isActive();
}

int ZkToast::remainingTimeMs() const
{
    return m_timer->remainingTime();
}

void ZkToast::show(QWidget* parent, const QString& text, ZkLevel level, const QString& labelStyle)
{
    // Comes before the parent is looked up, so a call that finds none still removes the current
    // toast.
    _replaceCurrent();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        return;
    auto* toast = new ZkToastDialog(parent, labelStyle, false);
    // Without these bits the toast is embedded in its parent instead of being a window;
    // setWindowFlags() also hides a widget, so this precedes showing it.
    toast->setWindowFlags(toast->windowFlags() & ~Qt::WindowFlags(Qt::Window | Qt::Dialog | Qt::Popup));
    toast->show(level, text);
    _adopt(toast);
    m_timer->start(kDurationMs);
}

void ZkToast::showCustomToast(const QString& text, QWidget* parent, ZkToastPosition position,
                              const QString& textColor, const QString& backgroundColor, bool fitText, QString icon,
                              bool reserved, QPoint point)
{
    Q_UNUSED(reserved)
    _replaceCurrent();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        return;
    auto* toast = new ZkToastDialog(parent, QString(), !icon.isEmpty());
    toast->showCustomToast(text, position, textColor, backgroundColor, fitText, icon, point);
    _adopt(toast);
    toast->setStyleSheet(QStringLiteral("background-color: %1;border: 1px;border-radius: 3px;border-color:%2")
                             .arg(backgroundColor, backgroundColor));
    auto* shadow = new QGraphicsDropShadowEffect(toast);
    shadow->setOffset(0, 3);
    // The form is #AARRGGBB: alpha 3D is 61 of 255, a black of about 24 percent.
    shadow->setColor(QColor(QStringLiteral("#3D000000")));
    shadow->setBlurRadius(8);
    toast->setGraphicsEffect(shadow);
    m_timer->start(kDurationMs);
}

void ZkToast::_adopt(ZkToastDialog* toast)
{
    toast->raise();
    connect(toast, &ZkToastDialog::dialogDestory, this, &ZkToast::_onToastDestroyed);
    m_current = toast;
}

void ZkToast::_replaceCurrent()
{
    if (!m_current)
        return;
    m_timer->stop();
    // deleteLater() destroys the toast later, when the next one may be current; its dialogDestory
    // must not reach this service any more.
    disconnect(m_current, &ZkToastDialog::dialogDestory, this, &ZkToast::_onToastDestroyed);
    m_current->deleteLater();
    m_current = nullptr;
}

void ZkToast::_onExpired()
{
    m_timer->stop();
    if (!m_current)
        return;
    // Fault mended: still connected, the expired toast's later destruction would hide and
    // drop the toast shown after it at once, and its message would never be seen.
    disconnect(m_current, &ZkToastDialog::dialogDestory, this, &ZkToast::_onToastDestroyed);
    m_current->hide();
    m_current->deleteLater();
    m_current = nullptr;
}

// Runs from the dialog's destructor, for example when the parent window goes first.
void ZkToast::_onToastDestroyed()
{
    _onExpired();
}
