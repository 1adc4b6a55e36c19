#pragma once

#include "ui/framework/BaseQStyleItemDelegate.h"

namespace ShareScreenA {

// A row of the share-screen page's drop-down: the name on the left, the
// number towards the right, the page's filter text highlighted in both. The
// parent is always the share-screen page, whose filter text it reads.
class MuItemDelegate : public BaseQStyleItemDelegate
{
public:
    explicit MuItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void _drawHighlighted(QPainter* painter, const QString& text, const QString& filter, QPoint origin,
                          const QColor& plain, bool widen) const;
};

} // namespace ShareScreenA
