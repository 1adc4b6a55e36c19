#pragma once

#include "ui/framework/BaseQStyleItemDelegate.h"

// Paints one row of the area-code picker: the name and "+code", in the order
// the picker's mode asks for (mode 0 name first, mode 1 code first).
class MuItemDelegate : public BaseQStyleItemDelegate
{
    Q_OBJECT

public:
    explicit MuItemDelegate(QObject* parent = nullptr);

    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_mode = 0;
};
