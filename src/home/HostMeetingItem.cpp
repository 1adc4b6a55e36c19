/*
 * Paints one row of the recent-call list and highlights the search text in it. The view calls
 * sizeHint for the row size and paint for the content; paint takes the call record from the model
 * and passes a matching name or number to _drawHilightText, which draws it in three pieces. The
 * search text has to be set through searchText before the rows are repainted.
 */
#include "home/HostMeetingItem.h"

#include "app/ZkCallRecord.h"
#include "app/ZkTools.h"

#include <QWidget>
#include <QPainter>

namespace {
const QColor kHostRowHover(QStringLiteral("#F2F4F8"));
const QColor kHostTextColour(57, 57, 70);
const QColor kHostMatchColour(QStringLiteral("#3876FF"));
} // namespace

HostMeetingItem::HostMeetingItem(QObject* parent)
    : BaseQStyleItemDelegate(parent)
{
}

// The row is as wide as the view, so option.widget must be set.
QSize HostMeetingItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index)
    return QSize(option.widget->width(), scaleValue(34));
}

void HostMeetingItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    // HostMeetingPage::onCallHistoryCallback stores the record under this same role; the two must
    // stay in step.
    const ZkCallRecord record = index.data(Qt::UserRole + 1).value<ZkCallRecord>();
    const QRect row = option.rect;
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(kHostRowHover);
        painter->setBrush(kHostRowHover);
        painter->drawRect(row);
    }
    // Before scaling, the name starts 12 from the left edge, and the number ends 162 - 150 = 12
    // from the right edge.
    const QRect nameRect(row.left() + scaleValue(12), row.top(), scaleValue(300), row.height());
    const QRect numberRect(row.left() + row.width() - scaleValue(162), row.top(), scaleValue(150), row.height());

    QFont font;
    font.setPixelSize(scaleValue(12));
    painter->setFont(font);
    painter->setOpacity(0.8);
    painter->setPen(kHostTextColour);
    // Shortened before the search, so a match that the ellipsis cuts off is not highlighted.
    const QString name = painter->fontMetrics().elidedText(record.displayName, Qt::ElideRight, nameRect.width());
    // The empty check is needed because every string contains the empty string.
    if (!m_searchText.isEmpty() && name.contains(m_searchText)) {
        _drawHilightText(painter, name, nameRect, Qt::AlignLeft);
        // _drawHilightText leaves the match colour in the pen, which would otherwise tint the
        // number.
        painter->setPen(kHostTextColour);
    } else {
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    painter->setOpacity(0.5);
    if (!m_searchText.isEmpty() && record.number.contains(m_searchText))
        _drawHilightText(painter, record.number, numberRect, Qt::AlignRight);
    else
        painter->drawText(numberRect, Qt::AlignRight | Qt::AlignVCenter, record.number);
    painter->restore();
}

// The text must contain m_searchText, which paint checks first. Only the first occurrence is
// coloured: for 13800 and the search text 38, the pieces are 1, 38 and 00. Prefix and suffix are
// drawn before the pen changes, so they keep the caller's colour.
void HostMeetingItem::_drawHilightText(QPainter* painter, const QString& text, const QRect& rect,
                                       Qt::Alignment alignment) const
{
    const QFontMetrics metrics = painter->fontMetrics();
    const int position = text.indexOf(m_searchText);
    const QString prefix = text.left(position);
    const QString suffix = text.mid(position + m_searchText.size());
    const int prefixWidth = position > 0 ? ZkTools::horizontalAdvance(metrics, prefix) : 0;
    const int matchWidth = ZkTools::horizontalAdvance(metrics, m_searchText);
    const int suffixWidth = ZkTools::horizontalAdvance(metrics, suffix);
    const int y = rect.y();
    const int h = rect.height();
    if (alignment & Qt::AlignLeft) {
        if (position > 0)
            painter->drawText(QRect(rect.x(), y, prefixWidth, h), Qt::AlignLeft | Qt::AlignVCenter, prefix);
        painter->drawText(QRect(rect.x() + prefixWidth + matchWidth, y, suffixWidth, h),
                          Qt::AlignLeft | Qt::AlignVCenter, suffix);
        painter->setPen(kHostMatchColour);
        painter->drawText(QRect(rect.x() + prefixWidth, y, matchWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                          m_searchText);
        return;
    }
    // Right-aligned pieces are placed back from the right edge. With 7 pixels per digit and the
    // edge at 398, 00 starts at 384, 38 at 370 and the leading 1 at 363.
    const int right = rect.x() + rect.width();
    if (position > 0)
        painter->drawText(QRect(right - ZkTools::horizontalAdvance(metrics, text), y, prefixWidth, h),
                          Qt::AlignRight | Qt::AlignVCenter, prefix);
    painter->drawText(QRect(right - suffixWidth, y, suffixWidth, h), Qt::AlignRight | Qt::AlignVCenter, suffix);
    painter->setPen(kHostMatchColour);
    painter->drawText(QRect(right - suffixWidth - matchWidth, y, matchWidth, h), Qt::AlignRight | Qt::AlignVCenter,
                      m_searchText);
}
