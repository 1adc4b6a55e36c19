/*
 * Draws a square effect tile with a label under it and turns a left click into a signal. The
 * constructor fixes the measures, sizeHint() adds them up to the cell size, and paint() places
 * frame, picture and label by the same sums, so a change to one of these two must be matched in
 * the other. The item is read from the model index at each paint and is not kept here.
 */
#include "settings/VideoEffectItem.h"

#include "settings/ZkEffectTilePainting.h"

#include <QMouseEvent>
#include <QPainter>

using namespace ZkEffectTiles;

VideoEffectItem::VideoEffectItem(QSize size, QPoint point, bool icons, QObject* parent)
    : QAbstractItemDelegate(parent), pictureSize(size.width()), margin(point), iconMode(icons)
{
    // Only the width counts, since tiles are square. A width of 59 gives a 16 pixel label with a
    // 10 pixel font; 60 keeps the defaults of 18 and 12.
    if (pictureSize <= 59) {
        textHeight = 16;
        fontPixelSize = 10;
    }
}

QSize VideoEffectItem::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // A picture of 60 with margins of 5 gives 60 + 8 + 10 = 78 across and 60 + 8 + 18 + 4 + 5 = 95
    // down; the vertical margin counts once, above the tile.
    return QSize(pictureSize + 4 * border + 2 * margin.x(), pictureSize + 4 * border + textHeight + 4 + margin.y());
}

void VideoEffectItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AIItem item = itemAt(index);
    if (item.name.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatio(painter);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const int left = option.rect.left() + margin.x();
    const int top = option.rect.top() + margin.y();
    // F is the side of the outer frame and P that of the picture area, one border further in on
    // each side: 68 and 64 for a picture of 60.
    const int F = pictureSize + 4 * border;
    const int P = pictureSize + 2 * border;

    // The frame has to be drawn before the grey brush is set below, or it would be filled.
    if (item.selected || hovered) {
        painter->setPen(QPen(item.selected ? kSelectedBlue : kHoverBlue, 2.0));
        painter->drawRoundedRect(QRectF(left, top, F, F), radius, radius);
    }
    if (item.index != 0) {
        const QString path = ZkAIVideoManager::getIconPath(item);
        if (iconMode) {
            const QPixmap icon = scaledPixmap(path, QSize(42, 42), dpr);
            if (!icon.isNull())
                painter->drawPixmap(QRectF(left + border + (P - 42) / 2, top + border + (P - 42) / 2, 42, 42), icon,
                                    QRectF(icon.rect()));
        } else {
            const QImage picture(path);
            painter->drawImage(QRectF(left + border, top + border, P, P), picture, QRectF(picture.rect()));
        }
    } else {
        painter->setPen(Qt::white);
        painter->setBrush(kTileGrey);
        painter->drawRoundedRect(QRectF(left + border, top + border, P, P), radius - 1, radius - 1);
        const QPixmap icon = scaledPixmap(item.selected ? QStringLiteral(":/res/aiicons/clear_s.png")
                                                        : QStringLiteral(":/res/aiicons/clear.png"),
                                          QSize(24, 24), dpr);
        painter->drawPixmap(QRectF(left + P / 2 - 10, top + P / 2 - 12, 24, 24), icon, QRectF(icon.rect()));
    }
    QFont font = painter->font();
    font.setWeight(50);
    font.setPixelSize(fontPixelSize);
    painter->setFont(font);
    painter->setPen(item.selected ? kSelectedBlue : kLabelGrey);
    painter->drawText(QRect(left, top + F + 3, F, textHeight), Qt::AlignHCenter | Qt::AlignBottom, item.displayName);
    painter->restore();
}

bool VideoEffectItem::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                  const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit onDidClick(index);
    // True marks the event as handled, so the view starts no editor.
    return true;
}
