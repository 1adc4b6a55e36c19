#include "login/LoginWidthWatcher.h"

#include <QEvent>
#include <QWidget>

LoginWidthWatcher::LoginWidthWatcher(QWidget* widget, std::function<void()> onNewWidth)
    : QObject(widget)
    , m_widget(widget)
    , m_onNewWidth(std::move(onNewWidth))
{
    widget->installEventFilter(this);
}

bool LoginWidthWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden widget gets its pending resize just before it shows: the show
    // itself is where its width first counts.
    const bool sized = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    if (watched == m_widget && sized && m_widget->isVisible() && m_widget->width() != m_width) {
        m_width = m_widget->width();
        m_onNewWidth();
    }
    return QObject::eventFilter(watched, event);
}
