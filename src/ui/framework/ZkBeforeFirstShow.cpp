/*
 * Defers work through an event filter object that waits for the widget's Polish event, and that
 * dies with the widget if the event never comes.
 */
#include "ui/framework/ZkBeforeFirstShow.h"

#include <QEvent>
#include <QWidget>

void ZkBeforeFirstShow::run(QWidget* widget, std::function<void()> work)
{
    if (widget->testAttribute(Qt::WA_WState_Polished))
        work();
    else
        new ZkBeforeFirstShow(widget, std::move(work));
}

ZkBeforeFirstShow::ZkBeforeFirstShow(QWidget* widget, std::function<void()> work)
    : QObject(widget)
    , m_work(std::move(work))
{
    widget->installEventFilter(this);
}

bool ZkBeforeFirstShow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        watched->removeEventFilter(this);
        // Children the work adds are polished with the widget's own.
        m_work();
        // Deletion waits for the event loop, since this object's own eventFilter is still running.
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
