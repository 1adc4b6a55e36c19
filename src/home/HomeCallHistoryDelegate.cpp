/*
 * Draws a call row from the ZkCallRecord that the model returns under RecordRole. paint works
 * inwards from both ends: the avatar is fixed on the left, the time and the direction icon on the
 * right, and the name and number share whatever width is left between them. avatarOf picks the
 * picture and rounds it before it is drawn.
 */
#include "home/HomeCallHistoryDelegate.h"

#include "app/ZkAvatarCache.h"
#include "app/ZkConfig.h"
#include "home/HomeCallHistoryModel.h"

#include <QPainter>

namespace {
constexpr int kLeftMargin = 20;
constexpr int kRightMargin = 20;
constexpr int kTextGap = 12;
constexpr int kIconSide = 16;

bool isPerson(const QString& deviceType)
{
    // A record with no kind counts as a person.
    return deviceType.isEmpty() || deviceType == QLatin1String("SOFT") || deviceType == QLatin1String("DESK");
}

bool isServiceNumber(const QString& number)
{
    // Service numbers are kept from getting initials, so avatarOf takes their picture from the
    // cache.
    return number == ZkConfig::preSaleCustomerService() || number == ZkConfig::afterSaleCustomerService();
}
} // namespace

HomeCallHistoryDelegate::HomeCallHistoryDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QImage HomeCallHistoryDelegate::avatarOf(const ZkCallRecord& record)
{
    ZkAvatarCache* cache = ZkAvatarCache::instance();
    const QSize side(kAvatarSide, kAvatarSide);
    QImage picture;
    // The order matters: an own room with a picture wins over everything else, and one without it
    // falls through to the two general cases.
    if (record.isOwnRoom && !record.kindIcon.isNull()) {
        picture = record.kindIcon;
    } else if (record.avatarUrl.isEmpty() && isPerson(record.kind) && !isServiceNumber(record.number)) {
        const QString name = record.displayName.isEmpty() ? record.number : record.displayName;
        picture = cache->getTextAvatarImage(name, side).toImage();
    } else {
        picture = cache->getAvatar(record);
    }
    // Changes the picture in place; half of the side, 18 of 36, makes the corners meet in a
    // circle.
    ZkAvatarCache::processImage(&picture, side, kAvatarSide / 2);
    return picture;
}

QSize HomeCallHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(), kRowHeight);
}

void HomeCallHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const ZkCallRecord record = index.data(HomeCallHistoryModel::RecordRole).value<ZkCallRecord>();
    const QRect row = option.rect;
    // The view uses one painter for its rows, so the font, pen and hints set here must be undone
    // by the restore at the end.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, QColor(QStringLiteral("#F2F5FA")));

    // In a row of 52 pixels the avatar starts (52 - 36) / 2 = 8 pixels below the top.
    const QRect avatarRect(row.left() + kLeftMargin, row.top() + (row.height() - kAvatarSide) / 2, kAvatarSide,
                           kAvatarSide);
    painter->drawImage(avatarRect, avatarOf(record));

    QFont timeFont = option.font;
    timeFont.setPixelSize(12);
    const QFontMetrics timeMetrics(timeFont);
    // Measured with the font that draws it, so the time text fits its rectangle exactly.
    const int timeWidth = timeMetrics.horizontalAdvance(record.timeText);
    const QRect timeRect(row.right() - kRightMargin - timeWidth, row.top(), timeWidth, row.height());
    painter->setFont(timeFont);
    painter->setPen(QColor(QStringLiteral("#8A8F99")));
    painter->drawText(timeRect, Qt::AlignRight | Qt::AlignVCenter, record.timeText);

    // The place is reserved even when the record has no icon, so the texts of such a row end at
    // the same point.
    const QRect iconRect(timeRect.left() - 6 - kIconSide, row.top() + (row.height() - kIconSide) / 2, kIconSide,
                         kIconSide);
    if (!record.directionIcon.isNull())
        painter->drawImage(iconRect, record.directionIcon);

    const int textLeft = avatarRect.right() + kTextGap;
    // With a row from 0 to 299 and a time 40 wide, the icon starts at 217 and the text at 55 + 12
    // = 67, which leaves 217 - 12 - 67 = 138. A very narrow row gives 0 instead of a negative
    // width.
    const int textWidth = qMax(0, iconRect.left() - kTextGap - textLeft);
    QFont nameFont = option.font;
    nameFont.setPixelSize(14);
    const QFontMetrics nameMetrics(nameFont);
    painter->setFont(nameFont);
    painter->setPen(QColor(QStringLiteral("#393946")));
    // In a 52 pixel row the name fills 8 to 26 and the number 26 to 44, level with the avatar.
    const QRect nameRect(textLeft, row.top() + 8, textWidth, row.height() / 2 - 8);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(record.displayName, Qt::ElideRight, textWidth));

    painter->setFont(timeFont);
    painter->setPen(QColor(QStringLiteral("#8A8F99")));
    const QRect numberRect(textLeft, row.top() + row.height() / 2, textWidth, row.height() / 2 - 8);
    painter->drawText(numberRect, Qt::AlignLeft | Qt::AlignVCenter,
                      timeMetrics.elidedText(record.number, Qt::ElideRight, textWidth));
    painter->restore();
}
