/*
 * Draws a picker row in layers, the hover fill, the selection fill and then the two texts, from
 * the PhoneAreaItem that PhoneAreaSelect stores under Qt::UserRole + 1. The mode only swaps the
 * texts between two fixed columns, and sizeHint gives the row height those columns are laid out
 * for.
 */
#include "login/MuItemDelegate.h"

#include "login/PhoneAreaItem.h"

#include <QPainter>

MuItemDelegate::MuItemDelegate(QObject* parent)
    : BaseQStyleItemDelegate(parent)
{
}

void MuItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    const QRect row = option.rect;
    const QRect background(row.left(), row.top(), row.width() - scaleValue(1), row.height() - scaleValue(1));
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(QColor(QStringLiteral("#ebeced")));
        painter->setBrush(QColor(QStringLiteral("#ebeced")));
        painter->drawRect(background);
    }
    // Drawn after the hover fill, so a row that is both selected and hovered shows the selection
    // colour.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QColor(QStringLiteral("#e3e3e5")));
        painter->setBrush(QColor(QStringLiteral("#e3e3e5")));
        painter->drawRect(background);
    }

    const PhoneAreaItem item = index.data(Qt::UserRole + 1).value<PhoneAreaItem>();
    const int top = row.top() + scaleValue(5);
    const QRect left(row.left() + scaleValue(16), top, scaleValue(100), scaleValue(15));
    // With a scale of 1 and a row 260 wide, this column runs from 139 to 239 and the left one from
    // 16 to 116, so they do not meet.
    const QRect right(row.left() + row.width() - scaleValue(1) - scaleValue(120), top, scaleValue(100),
                      scaleValue(15));
    painter->setPen(QColor(57, 57, 70, 204));
    QFont font = painter->font();
    font.setPixelSize(scaleValue(11));
    painter->setFont(font);
    const QString code = QStringLiteral("+%1").arg(item.code);
    if (m_mode == 0) {
        painter->drawText(left, item.name);
        painter->drawText(right, Qt::AlignRight | Qt::AlignVCenter, code);
    } else {
        painter->drawText(left, code);
        painter->drawText(right, item.name);
    }
    painter->restore();
}

QSize MuItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The 25 is the text's 15 plus the 5 above it in paint and 5 below; change them together.
    return QSize(option.rect.width(), scaleValue(25));
}
