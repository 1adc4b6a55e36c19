#include "ui/framework/ZkDeferredPages.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

ZkDeferredPages::ZkDeferredPages(QStackedWidget* stack, int keep)
    : QObject(stack)
    , m_stack(stack)
    , m_window(stack->window())
{
    stack->setCurrentIndex(keep);
    for (int i = 0; i < stack->count(); ++i) {
        if (i == keep)
            continue;
        QWidget* page = stack->widget(i);
        auto* placeholder = new QWidget;
        stack->removeWidget(page);
        page->setParent(nullptr);
        stack->insertWidget(i, placeholder);
        m_out.append({i, page, placeholder});
    }
    connect(stack, &QStackedWidget::currentChanged, this, &ZkDeferredPages::_onCurrentChanged);
    m_window->installEventFilter(this);
}

ZkDeferredPages::~ZkDeferredPages()
{
    for (const Entry& entry : qAsConst(m_out))
        delete entry.page;
}

bool ZkDeferredPages::isRestored() const
{
    return m_out.isEmpty();
}

void ZkDeferredPages::restore()
{
    if (m_out.isEmpty())
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    // Swapping a page in moves the current index about: listeners hear only
    // of the page they asked for, which keeps its index.
    const int current = m_stack->currentIndex();
    {
        const QSignalBlocker quiet(m_stack);
        for (const Entry& entry : qAsConst(m_out)) {
            m_stack->removeWidget(entry.placeholder);
            m_stack->insertWidget(entry.index, entry.page);
            delete entry.placeholder;
        }
        m_out.clear();
        m_stack->setCurrentIndex(current);
    }
}

void ZkDeferredPages::_onCurrentChanged(int index)
{
    for (const Entry& entry : qAsConst(m_out)) {
        if (entry.index == index) {
            restore();
            return;
        }
    }
}

bool ZkDeferredPages::eventFilter(QObject* watched, QEvent* event)
{
    // After the first paint, at the next turn of the event loop: the painted
    // picture reaches the screen first.
    if (watched == m_window && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        QTimer::singleShot(0, this, &ZkDeferredPages::restore);
    }
    return QObject::eventFilter(watched, event);
}
