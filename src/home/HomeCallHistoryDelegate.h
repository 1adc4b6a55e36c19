#pragma once

#include "app/ZkCallRecord.h"

#include <QImage>
#include <QStyledItemDelegate>

// Paints one recent call: the round avatar, the name over the number, the
// direction badge and the time text on the right.
class HomeCallHistoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 52;
    static constexpr int kAvatarSide = 36;

    explicit HomeCallHistoryDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The round picture of a row: the own room's picture, initials for a
    // person without a picture, else the avatar cache's picture.
    static QImage avatarOf(const ZkCallRecord& record);
};
