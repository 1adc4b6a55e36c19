/*
 * Swaps all pages but one of a stacked widget for empty placeholders and swaps them back when one
 * of those indices becomes current. m_out lists what is out, and an empty list means restored.
 */
#include "ui/framework/ZkDeferredPages.h"

#include <QSignalBlocker>
#include <QStackedWidget>

ZkDeferredPages::ZkDeferredPages(QStackedWidget* stack, int keep)
    : QObject(stack)
    , m_stack(stack)
{
    // Selected before the swaps, so that the current page is never among those removed.
    stack->setCurrentIndex(keep);
    for (int i = 0; i < stack->count(); ++i) {
        if (i == keep)
            continue;
        QWidget* page = stack->widget(i);
        auto* placeholder = new QWidget;
        stack->removeWidget(page);
        // removeWidget leaves the stack as parent; only this takes the page out of the window.
        page->setParent(nullptr);
        stack->insertWidget(i, placeholder);
        m_out.append({i, page, placeholder});
    }
    connect(stack, &QStackedWidget::currentChanged, this, &ZkDeferredPages::_onCurrentChanged);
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
            // restore() empties m_out, so the loop must end here.
            restore();
            return;
        }
    }
}
