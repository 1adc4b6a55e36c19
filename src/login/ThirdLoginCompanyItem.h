#pragma once

#include "ui/framework/BaseQStyleItemDelegate.h"

// A row of the sign-on window's platform drop-down: the platform's name.
class ThirdLoginCompanyItem : public BaseQStyleItemDelegate
{
    Q_OBJECT

public:
    explicit ThirdLoginCompanyItem(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
