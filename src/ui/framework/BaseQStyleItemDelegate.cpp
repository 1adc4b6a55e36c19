/*
 * Scales row measures, rounding to nearest: 15 at ratio 1.5 gives 23.
 */
#include "ui/framework/BaseQStyleItemDelegate.h"

BaseQStyleItemDelegate::BaseQStyleItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

int BaseQStyleItemDelegate::scaleValue(int value) const
{
    return int(value * m_scaleRatio + 0.5);
}
