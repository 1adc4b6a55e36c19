/*
 * Gives its widgets the same rectangle, the layout's area less the margins, so that they lie on
 * top of one another. The largest minimum among the items sets the size.
 */
#include "ui/widgets/FrameLayout.h"

#include <QWidget>

FrameLayout::FrameLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : FrameLayout(margin, hSpacing, vSpacing)
{
    // The parent is not passed to QLayout, so the caller has to install the layout with
    // setLayout().
    Q_UNUSED(parent)
}

FrameLayout::FrameLayout(int margin, int hSpacing, int vSpacing)
{
    Q_UNUSED(hSpacing)
    Q_UNUSED(vSpacing)
    setContentsMargins(margin, margin, margin, margin);
}

FrameLayout::~FrameLayout()
{
    // Deletes the layout items, not the widgets they hold; takeAt() returns null once the list is
    // empty.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FrameLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FrameLayout::count() const
{
    return m_items.size();
}

QLayoutItem* FrameLayout::itemAt(int index) const
{
    // QLayout's users walk the items until they get null, so an index out of range must not
    // assert.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FrameLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize FrameLayout::sizeHint() const
{
    return minimumSize();
}

QSize FrameLayout::minimumSize() const
{
    if (m_items.isEmpty())
        return QSize(-1, -1);
    QSize size(0, 0);
    // Width and height grow separately: minimums of 100x20 and 40x60 give 100x60.
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

void FrameLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    // QRect corners are inclusive: 100x50 at the origin with margins of 10 runs from (10, 10) to
    // (89, 39), which is 80x30.
    const QRect area(QPoint(rect.left() + left, rect.top() + top), QPoint(rect.right() - right, rect.bottom() - bottom));
    for (QLayoutItem* item : qAsConst(m_items)) {
        // Spacers have nothing to place.
        QWidget* widget = item->widget();
        // Matched by class name through the meta-object, so renaming that class breaks this test.
        // Such a widget keeps its own geometry, though it still counts in minimumSize().
        if (!widget || widget->inherits("SubtitleBar"))
            continue;
        widget->setGeometry(area);
    }
}
