#include "home/ShareScreenItemDelegate.h"

#include "app/ZkTools.h"
#include "home/RecentMeetingInfo.h"
#include "home/ShareScreenPage.h"

#include <QPainter>

namespace {
const QColor kShareRowHover(QStringLiteral("#F2F4F8"));
const QColor kShareNameColour(57, 57, 57, 204);
const QColor kShareNumberColour(57, 57, 57, 127);
const QColor kShareMatchColour(QStringLiteral("#3876FF"));
constexpr int kShareRowHeight = 34;
} // namespace

namespace ShareScreenA {

MuItemDelegate::MuItemDelegate(QObject* parent)
    : BaseQStyleItemDelegate(parent)
{
}

QSize MuItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(), scaleValue(kShareRowHeight));
}

void MuItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    const RecentMeetingInfo entry = index.data(Qt::UserRole + 1).value<RecentMeetingInfo>();
    const QString filter = static_cast<const ShareScreenPage*>(parent())->filterText();

    const int left = option.rect.left();
    const int top = option.rect.top();
    const int right = left + option.rect.width() - scaleValue(1);
    const int bottom = top + option.rect.height() - scaleValue(1);
    const QRect shape(QPoint(left, top), QPoint(right, bottom));
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(kShareRowHover);
        painter->setBrush(kShareRowHover);
        painter->drawRect(shape);
    }
    if (option.state & QStyle::State_Selected)
        painter->fillRect(shape, kShareRowHover);

    QFont font;
    font.setPixelSize(scaleValue(12));
    painter->setFont(font);
    const QFontMetrics metrics = painter->fontMetrics();
    const QString displayName = entry.displayName;
    const int nameWidth =
        qMin(ZkTools::horizontalAdvance(metrics, displayName) + scaleValue(1), right - scaleValue(150));
    const QString name = metrics.elidedText(displayName, Qt::ElideRight, nameWidth);
    const QPoint nameAt(left + scaleValue(17), top + scaleValue(10));
    const QPoint numberAt(right - scaleValue(118), top + scaleValue(10));

    if (filter.isEmpty() || !name.contains(filter)) {
        painter->setPen(kShareNameColour);
        painter->drawText(QRect(nameAt, QSize(nameWidth, scaleValue(kShareRowHeight))), name, QTextOption());
    } else {
        _drawHighlighted(painter, name, filter, nameAt, kShareNameColour, true);
    }
    if (filter.isEmpty() || !entry.number.contains(filter)) {
        painter->setPen(kShareNumberColour);
        painter->drawText(QRect(numberAt, QSize(ZkTools::horizontalAdvance(metrics, entry.number),
                                                scaleValue(kShareRowHeight))),
                          entry.number, QTextOption());
    } else {
        _drawHighlighted(painter, entry.number, filter, numberAt, kShareNumberColour, false);
    }
    painter->restore();
}

void MuItemDelegate::_drawHighlighted(QPainter* painter, const QString& text, const QString& filter, QPoint origin,
                                      const QColor& plain, bool widen) const
{
    const QFontMetrics metrics = painter->fontMetrics();
    const int position = text.indexOf(filter);
    const QString prefix = text.left(position);
    const QString suffix = text.mid(position + filter.size());
    const int height = scaleValue(kShareRowHeight);
    const int extra = widen ? scaleValue(1) : 0;
    int x = origin.x();
    if (position > 0) {
        const int width = ZkTools::horizontalAdvance(metrics, prefix);
        painter->setPen(plain);
        painter->drawText(QRect(x, origin.y(), width, height), prefix, QTextOption());
        x += width;
    }
    const int matchWidth = ZkTools::horizontalAdvance(metrics, filter);
    painter->setPen(kShareMatchColour);
    painter->drawText(QRect(x, origin.y(), matchWidth + extra, height), filter, QTextOption());
    x += matchWidth;
    painter->setPen(plain);
    painter->drawText(QRect(x, origin.y(), ZkTools::horizontalAdvance(metrics, suffix) + extra, height), suffix,
                      QTextOption());
}

} // namespace ShareScreenA
