/*
 * Paints a call record row by row and maps mouse events on a row to signals. Both sides take the
 * record from the index through recordOf and the button's place from buttonRect, so what is drawn
 * and what can be clicked agree. The search text is state set from outside; paint reads it to
 * choose between plain and highlighted drawing. Nothing else is kept between rows, as each paint
 * starts from the record again.
 */
#include "home/CallRecordItem.h"

#include "app/ZkAvatarCache.h"
#include "app/ZkTools.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kRowText(57, 57, 70, 204);
const QColor kRowTextLight(57, 57, 70, 127);
const QColor kHighlight(QStringLiteral("#3876FF"));
const QColor kAfterHighlight(57, 57, 57, 204);
// Avatar and badge sides are plain pixels, while text and buttons go through scaleValue.
constexpr int kAvatarSide = 36;
constexpr int kBadgeSide = 12;

QFont rowFont(int pixelSize)
{
    QFont font;
    font.setWeight(50);
    font.setPixelSize(pixelSize);
    return font;
}
} // namespace

CallRecordItem::CallRecordItem(QObject* parent)
    : BaseQStyleItemDelegate(parent)
{
}

ZkCallRecord CallRecordItem::recordOf(const QModelIndex& index)
{
    const QVariant value = index.data(RecordRole);
    // An index without a record gives a default one, so painting and hit testing need no check of
    // their own.
    return value.canConvert<ZkCallRecord>() ? value.value<ZkCallRecord>() : ZkCallRecord();
}

// At a scale of 1 and a row ending at x 799, the own room's button covers 699 to 778 and the call
// button 619 to 698. The call button stands further left because those rows also show a time near
// the right edge.
QRect CallRecordItem::buttonRect(const QRect& row, bool ownRoom) const
{
    if (ownRoom)
        return QRect(row.right() - scaleValue(100), row.top() + scaleValue(10), scaleValue(80), scaleValue(28));
    return QRect(row.right() - scaleValue(180), row.top() + scaleValue(10), scaleValue(80), scaleValue(32));
}

QSize CallRecordItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // Reads the width from the view, so option.widget must be set.
    return QSize(option.widget->width(), scaleValue(52));
}

void CallRecordItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Paired with the restore at the end, so that pens, fonts and render hints set here don't
    // reach the next row.
    painter->save();
    const ZkCallRecord record = recordOf(index);
    const QRect row = option.rect;

    if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(row, QColor(242, 244, 248));
        painter->setFont(rowFont(scaleValue(12)));
        const QRect button = buttonRect(row, record.isOwnRoom);
        if (record.isOwnRoom) {
            const QColor blue(56, 118, 255);
            painter->setBrush(Qt::white);
            painter->setPen(blue);
            painter->drawRoundedRect(button, scaleValue(2), scaleValue(2));
            painter->drawText(button, Qt::AlignCenter, tr("进入"));
        } else {
            QLinearGradient gradient(button.bottomLeft(), button.topRight());
            gradient.setColorAt(0, QColor(QStringLiteral("#69AEFF")));
            gradient.setColorAt(1, QColor(QStringLiteral("#3876FF")));
            painter->setBrush(gradient);
            // Keeps the rounded rectangle free of an outline; the pen turns white only for the
            // label.
            painter->setPen(Qt::transparent);
            painter->drawRoundedRect(button, scaleValue(3), scaleValue(3));
            painter->setPen(Qt::white);
            painter->drawText(button, Qt::AlignCenter, tr("呼叫"));
        }
    }

    QImage avatar = ZkAvatarCache::instance()->getAvatar(record);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    ZkAvatarCache::processImage(&avatar, QSize(kAvatarSide, kAvatarSide), kAvatarSide / 2);
    // QRect::bottom() is top plus height minus 1, hence 35 and not 36. In a row 52 high this gives
    // (51 - 35) / 2 = 8, leaving 8 pixels above and below the avatar.
    const int avatarTop = row.top() + (row.bottom() - row.top() - 35) / 2;
    painter->drawImage(QRect(row.left() + 20, avatarTop, kAvatarSide, kAvatarSide), avatar);
    // The offset of 24 is 36 minus 12 in both directions, which puts the badge in the avatar's
    // lower right corner.
    painter->drawImage(QRect(row.left() + 44, avatarTop + 24, kBadgeSide, kBadgeSide), record.directionIcon);

    const QRect nameRect(row.left() + scaleValue(66), row.top() + scaleValue(10), scaleValue(350), scaleValue(17));
    const QRect numberRect(row.left() + scaleValue(66), row.top() + scaleValue(29), scaleValue(350), scaleValue(13));
    painter->setPen(kRowText);
    painter->setFont(rowFont(scaleValue(12)));
    const QString& displayName = record.displayName;
    // The test for an empty search text is needed: every string contains the empty one, and
    // _drawHilightText divides by the text's length. The match is case-sensitive.
    if (!m_searchText.isEmpty() && displayName.contains(m_searchText))
        _drawHilightText(painter, displayName, nameRect);
    else
        _drawPlain(painter, displayName, nameRect, true);
    painter->setFont(rowFont(scaleValue(11)));
    if (m_searchText.isEmpty()) {
        painter->setPen(kRowTextLight);
        _drawPlain(painter, record.number, numberRect, false);
    } else {
        painter->setPen(kRowText);
        if (record.number.contains(m_searchText))
            _drawHilightText(painter, record.number, numberRect);
        else
            _drawPlain(painter, record.number, numberRect, false);
    }

    if (!record.isOwnRoom) {
        painter->setPen(kRowTextLight);
        const QRect timeRect(row.right() - scaleValue(120), row.top() + scaleValue(17), scaleValue(100),
                             scaleValue(17));
        painter->drawText(timeRect, Qt::AlignRight | Qt::AlignVCenter, record.timeText);
    }
    painter->restore();
}

void CallRecordItem::_drawPlain(QPainter* painter, const QString& text, const QRect& rect, bool elide) const
{
    const QString shown = elide ? painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()) : text;
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Draws the text in three pieces side by side: before the first match, the match, and the rest. If
// each character is 10 wide, "abc123" searched for "c1" puts "ab" at 0, "c1" at 20 and "23" at 40
// from the left edge. Later matches stay unmarked.
void CallRecordItem::_drawHilightText(QPainter* painter, const QString& text, const QRectF& rect) const
{
    const QFontMetrics metrics = painter->fontMetrics();
    const int position = text.indexOf(m_searchText);
    qreal prefixWidth = 0;
    if (position != 0) {
        const QString prefix = text.left(position);
        prefixWidth = ZkTools::horizontalAdvance(metrics, prefix);
        painter->drawText(QRectF(rect.x(), rect.y(), prefixWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(prefix, Qt::ElideRight, int(rect.width())));
    }
    // The part before the match already fills the rectangle, so nothing after it would fit.
    if (prefixWidth >= rect.width())
        return;
    const qreal matchWidth = ZkTools::horizontalAdvance(metrics, m_searchText);
    // The pen stays changed on return; paint sets it again before the number and before the time.
    painter->setPen(kHighlight);
    // Takes off one average character of the match, not its whole width: at a width of 350, with
    // "ab" before "c1" at 10 each, 350 - 20 - 10 = 320 remain.
    const int matchRoom = int(rect.width() - prefixWidth - matchWidth / m_searchText.size());
    painter->drawText(QRectF(rect.x() + prefixWidth, rect.y(), matchWidth, rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_searchText, Qt::ElideRight, matchRoom));
    painter->setPen(kAfterHighlight);
    if (prefixWidth + matchWidth >= rect.width())
        return;
    const QString suffix = text.mid(position + m_searchText.size());
    painter->drawText(
        QRectF(rect.x() + prefixWidth + matchWidth, rect.y(), ZkTools::horizontalAdvance(metrics, suffix),
               rect.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(suffix, Qt::ElideRight, int(rect.width() - prefixWidth - matchWidth)));
}

bool CallRecordItem::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    Q_UNUSED(model);
    // A double click asks for a call wherever it hits the row, while a single click has to hit the
    // button.
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit callButtonClicked(index);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Releasing another mouse button selects the row, even over the call button.
        if (mouse->button() != Qt::LeftButton) {
            emit itemClicked(index);
        } else {
            const QRect button = buttonRect(option.rect, recordOf(index).isOwnRoom);
            if (button.contains(mouse->localPos().toPoint()))
                emit callButtonClicked(index);
            else
                emit itemClicked(index);
        }
    }
    // Reports each event as handled, including those that emitted nothing.
    return true;
}
