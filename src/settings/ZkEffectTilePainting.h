#pragma once

#include "settings/ZkAIVideoManager.h"

#include <QColor>
#include <QPixmap>

class QModelIndex;
class QPainter;

// What the two tile delegates share: the item of a cell, the colours and
// pictures scaled once for the device.
namespace ZkEffectTiles {
constexpr int kItemRole = Qt::UserRole + 1;

const QColor kSelectedBlue(56, 118, 255);
const QColor kHoverBlue(96, 146, 255);
const QColor kTileGrey(229, 231, 241);
const QColor kLabelGrey(57, 57, 70, 153);

AIItem itemAt(const QModelIndex& index);
qreal devicePixelRatio(const QPainter* painter);
// The picture at `path` scaled to `size` logical pixels for the painter's
// device; scaled pictures are kept, so a grid repaints without decoding.
QPixmap scaledPixmap(const QString& path, const QSize& size, qreal dpr);
} // namespace ZkEffectTiles
