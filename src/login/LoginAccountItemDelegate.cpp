/*
 * Paints the rows of the account list and turns a left press on the icon area into a removal
 * signal. Painting and hit testing both take the icon's place from _deleteSquare, so what is drawn
 * and what reacts stay the same. The delegate does not change the model; whoever receives
 * removeItem has to.
 */
#include "login/LoginAccountItemDelegate.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const char kDeleteImage[] = ":/res/login/icon-item-delete.png";
constexpr int kRowHeight = 32;
constexpr int kIconSize = 12;
constexpr int kIconRightOffset = 22;
constexpr int kIconTop = 10;
constexpr int kTextLeft = 5;
constexpr int kTextTop = 7;

} // namespace

LoginAccountItemDelegate::LoginAccountItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_deleteImage(QString::fromLatin1(kDeleteImage))
{
}

QRect LoginAccountItemDelegate::_deleteSquare(const QRect& row)
{
    // A 200 pixel wide row at left 0 and top 64 puts the icon at x 178, y 74. That leaves 10
    // pixels free on its right, and 10 above and below within the 32 pixel row.
    return QRect(row.left() + row.width() - kIconRightOffset, row.top() + kIconTop, kIconSize, kIconSize);
}

void LoginAccountItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (!index.isValid() || !index.model())
        return;
    // The view uses one painter for many rows; restore at the end keeps this pen, brush and font
    // from reaching the next.
    painter->save();
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    const bool highlighted = option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
    if (highlighted) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QStringLiteral("#3876FF")));
        painter->drawRect(option.rect);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_deleteImage.isNull())
            painter->drawImage(_deleteSquare(option.rect), m_deleteImage);
    }
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setPen(highlighted ? Qt::white : Qt::black);
    const QRect textRect = option.rect.adjusted(kTextLeft, kTextTop, 0, 0);
    painter->drawText(QRectF(textRect), text, QTextOption());
    painter->restore();
}

QSize LoginAccountItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(), kRowHeight);
}

bool LoginAccountItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton)
        return false;
    // localPos and option.rect share the viewport's coordinates. Nothing uses the index after the
    // signal, so a receiver may remove the row at once.
    if (_deleteSquare(option.rect).contains(press->localPos().toPoint()))
        emit removeItem(index.row());
    return true;
}
