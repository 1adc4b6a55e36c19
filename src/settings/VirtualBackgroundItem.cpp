/*
 * Lays out and paints one background tile and sorts left clicks into choosing and deleting. The
 * item's index picks the drawing: -2 is the clear tile, -1 the add tile, and other values show a
 * picture. paint() records where it last drew a delete button in a variable shared by all
 * instances, and editorEvent() tests the click against that rectangle, so a delete click depends
 * on an earlier paint. Both use viewport coordinates.
 */
#include "settings/VirtualBackgroundItem.h"

#include "settings/ZkEffectTilePainting.h"

#include <QBitmap>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace ZkEffectTiles;

namespace {
// The delete button painted last, whichever tile it was on; null until one is painted.
QRect _closeBtnRect;
} // namespace

VirtualBackgroundItem::VirtualBackgroundItem(QSize size, QPoint point, QWidget* parent, bool embeddedPanel)
    : QAbstractItemDelegate(parent), margin(point), pictureSize(size), embedded(embeddedPanel)
{
}

QSize VirtualBackgroundItem::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Unlike the effect tiles, the vertical margin counts above and below. A picture 80 wide with
    // a margin of 4 needs 80 + 8 + 8 = 96.
    return QSize(pictureSize.width() + 4 * border + 2 * margin.x(), pictureSize.height() + 4 * border + 2 * margin.y());
}

QRect VirtualBackgroundItem::closeButtonRect(const QRect& cell) const
{
    // QRect::right() is the last column inside the cell, not the one after it.
    const int right = cell.right() - margin.x();
    const int top = cell.top() + margin.y();
    const int half = closeSize / 2;
    // The button sits on the top right corner of the picture and sticks out of the frame. For a
    // cell at (0, 0), 100 wide with margins of 4, right is 95 and top is 4, so x = 95 - 2 - 7 - 1
    // = 85 and y = 4 + 2 - 7 + 1 = 0. It covers columns 85 to 98 and still fits into the cell.
    const int x = (right - border) - half - 1;
    const int y = (top + border) - half + 1;
    return QRect(QPoint(x, y), QPoint(x + closeSize - 1, y + closeSize - 1));
}

void VirtualBackgroundItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const AIItem item = itemAt(index);
    if (item.name.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatio(painter);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const QRect cell = option.rect;
    const int L = cell.left() + margin.x();
    const int T = cell.top() + margin.y();
    const int R = cell.right() - margin.x();
    const int Bt = cell.bottom() - margin.y();
    // Both corners are inclusive, so for a cell of the hinted size the inner area is the picture
    // plus one border on each side: 84 for a picture of 80.
    const QRect inner(QPoint(L + border, T + border), QPoint(R - border, Bt - border));
    const int W = inner.width();
    const int H = inner.height();

    if (item.selected || hovered) {
        painter->setPen(QPen(item.selected ? kSelectedBlue : kHoverBlue, 2.0));
        // The + 1 turns the inclusive edges into a width and a height.
        painter->drawRoundedRect(QRectF(L, T, R - L + 1, Bt - T + 1), radius, radius);
    }

    if (item.index != -2 && item.index != -1) {
        // For one of the user's pictures this call may write the missing thumbnail to disk, so a
        // first paint can cost a full image decode.
        QString path = ZkAIVideoManager::getIconPath(item);
        // A file with the suffix "_tmp" beside the icon takes precedence over it.
        if (!path.isEmpty() && QFile::exists(path + QLatin1String("_tmp")))
            path += QLatin1String("_tmp");
        const QPixmap scaled = scaledPixmap(path, QSize(W, H), dpr);
        if (!scaled.isNull()) {
            // The mask must have the size of the pixmap. Pixels left at color0 become transparent,
            // which rounds the corners.
            QBitmap mask(scaled.size());
            mask.fill(Qt::color0);
            QPainter maskPainter(&mask);
            maskPainter.setBrush(QBrush(Qt::color1, Qt::SolidPattern));
            maskPainter.drawRoundedRect(mask.rect(), radius - 1, radius - 1);
            // Painting on the bitmap has to end before it is used as a mask.
            maskPainter.end();
            QPixmap rounded = scaled;
            rounded.setMask(mask);
            painter->drawImage(QRectF(L + border, T + border, W, H), rounded.toImage());
        }
        if (item.index == 0) {
            QFont font = painter->font();
            font.setWeight(50);
            font.setPixelSize(pictureSize.height() > 59 ? 12 : 10);
            painter->setFont(font);
            painter->setPen(Qt::white);
            painter->drawText(inner, Qt::AlignCenter, tr("背景虚化"));
        }
        // Only the user's own pictures can be deleted, and the button appears only under the
        // mouse.
        if (hovered && !item.builtIn) {
            const QRect close = closeButtonRect(cell);
            const QPixmap icon = scaledPixmap(QStringLiteral(":/res/aiicons/close.png"),
                                              QSize(closeSize, closeSize), dpr);
            painter->drawPixmap(QRectF(close.x(), close.y(), closeSize, closeSize), icon, QRectF(icon.rect()));
            // Kept for editorEvent(), which gets no other word of where the button is.
            _closeBtnRect = close;
        }
    } else {
        painter->setPen(Qt::white);
        painter->setBrush(kTileGrey);
        painter->drawRoundedRect(QRectF(L + border, T + border, W, H), radius, radius);
        if (item.index == -2) {
            painter->drawRoundedRect(QRectF(L + border, T + border, W, H), radius - 1, radius - 1);
            const QPixmap icon =
                scaledPixmap(item.selected ? QStringLiteral(":/res/aiicons/clear_s.png")
                                           : QStringLiteral(":/res/aiicons/clear.png"),
                             QSize(24, 24), dpr);
            painter->drawPixmap(QRectF(L + border + W / 2 - 12, T + border + H / 2 - 12, 24, 24), icon,
                                QRectF(icon.rect()));
        } else {
            // The content box lies two borders inside the frame, so at the hinted size H2 equals
            // the picture height.
            const int L2 = L + 2 * border;
            const int T2 = T + 2 * border;
            const int R2 = R - 2 * border;
            const int B2 = Bt - 2 * border;
            const int W2 = R2 - L2 + 1;
            const int H2 = B2 - T2 + 1;
            const bool large = pictureSize.height() > 60;
            const int side = embedded ? 12 : 10;
            // The block holds icon, gap and label. An embedded tile 80 high has a block of 34
            // starting at (80 - 34) / 2 = 23; the 12 pixel icon and the gap of 6 put the label at
            // rows 40 to 57, which is 18 rows. At 60 or less the block is 2 shorter and the label
            // keeps 16 rows for its smaller font.
            const int block = embedded ? (large ? 34 : 32) : (large ? 30 : 28);
            const int iconTop = embedded ? T2 + (H2 - block) / 2 : T2 + 12;
            const int iconLeft = L2 + (W2 - side) / 2;
            const int gap = embedded ? 6 : 4;
            const QImage icon(hovered ? QStringLiteral(":/res/aiicons/add_hover.png")
                                      : QStringLiteral(":/res/aiicons/add.png"));
            painter->drawImage(QRectF(iconLeft, iconTop, side, side), icon);
            QFont font = painter->font();
            font.setWeight(50);
            font.setPixelSize(large ? 12 : 10);
            painter->setFont(font);
            painter->setPen(hovered ? kHoverBlue : kLabelGrey);
            painter->drawText(QRect(QPoint(L2, iconTop + side - 1 + gap), QPoint(R2, iconTop + block)),
                              Qt::AlignCenter, tr("添加图片"));
        }
    }
    painter->restore();
}

bool VirtualBackgroundItem::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    // Events other than a left button release are reported as handled too, so the view starts no
    // editor.
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return true;
    Q_UNUSED(option)
    const AIItem item = itemAt(index);
    // The rectangle outlives the tile it was drawn on, so the item's own flag is checked first; a
    // built-in tile never reports a delete click.
    if (!item.builtIn && _closeBtnRect.isValid() && _closeBtnRect.contains(mouse->localPos().toPoint()))
        emit onDidClickCloseBtn(index);
    else
        emit onDidClick(index);
    return true;
}
