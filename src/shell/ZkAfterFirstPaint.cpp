/*
 * Holds a job back behind an event filter on a window; a paint, a hide or the window's destruction
 * releases it once, to the next turn of the event loop.
 */
#include "shell/ZkAfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

void ZkAfterFirstPaint::run(QWidget* window, std::function<void()> work)
{
    if (!window || !window->isVisible()) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
        return;
    }
    new ZkAfterFirstPaint(window, std::move(work));
}

ZkAfterFirstPaint::ZkAfterFirstPaint(QWidget* window, std::function<void()> work)
    : QObject(QCoreApplication::instance()), m_window(window), m_work(std::move(work))
{
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &ZkAfterFirstPaint::_release);
}

bool ZkAfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    // After the paint, at the next turn: the painted picture goes to the
    // screen before the event loop turns again.
    if (event->type() == QEvent::Paint || event->type() == QEvent::Hide)
        _release();
    return QObject::eventFilter(watched, event);
}

void ZkAfterFirstPaint::_release()
{
    // More than one trigger can arrive before the deferred deletion takes effect; the emptied job
    // makes the later ones do nothing.
    if (!m_work)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(m_work));
    // A moved-from std::function may still hold something, so the check above needs this explicit
    // reset.
    m_work = nullptr;
    deleteLater();
}
