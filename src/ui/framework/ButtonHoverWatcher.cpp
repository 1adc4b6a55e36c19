#include "ui/framework/ButtonHoverWatcher.h"

#include <QEvent>

ButtonHoverWatcher::ButtonHoverWatcher(QObject* parent, std::function<void()> onEnter, std::function<void()> onLeave)
    : QObject(parent)
    , m_onEnter(std::move(onEnter))
    , m_onLeave(std::move(onLeave))
{
}

bool ButtonHoverWatcher::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched)
    // Enter and Leave are consumed: the watched widget's own handlers do not run.
    if (event->type() == QEvent::Enter) {
        if (m_onEnter)
            m_onEnter();
        return true;
    }
    if (event->type() == QEvent::Leave) {
        if (m_onLeave)
            m_onLeave();
        return true;
    }
    return false;
}
