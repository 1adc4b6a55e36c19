/*
 * Paints one drop-down row from the platform record held in the model and sizes it to the view.
 * The record is read from Qt::UserRole + 1, the role ThirdLoginWindow fills when it builds the
 * rows.
 */
#include "login/ThirdLoginCompanyItem.h"

#include "sdk/KorvSdkMetaTypes.h"

#include <QAbstractItemView>
#include <QPainter>

ThirdLoginCompanyItem::ThirdLoginCompanyItem(QObject* parent)
    : BaseQStyleItemDelegate(parent)
{
}

void ThirdLoginCompanyItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // The view uses one painter for its rows, so the font and pen set here must not leak into the
    // next one.
    painter->save();
    const QVariant data = index.data(Qt::UserRole + 1);
    // A row without such a record is drawn from a default-constructed one.
    const KorvSDK::ZkThirdPlatformInfo platform =
        data.canConvert<KorvSDK::ZkThirdPlatformInfo>() ? data.value<KorvSDK::ZkThirdPlatformInfo>()
                                                        : KorvSDK::ZkThirdPlatformInfo();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(242, 244, 248));
    QFont font = painter->font();
    font.setPixelSize(scaleValue(12));
    painter->setFont(font);
    // Alpha 102 of 255 gives 40 % opacity.
    painter->setPen(QColor(57, 57, 70, 102));
    const QRect text = option.rect.adjusted(scaleValue(12), 0, -scaleValue(6), 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(platform.text2.c_str()));
    painter->restore();
}

QSize ThirdLoginCompanyItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index)
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Without a view, the width of option.rect serves.
    return QSize(view ? view->width() : option.rect.width(), scaleValue(32));
}
