/*
 * Keeps the tile measures that both the size calculation and the painting rely on, and reports a
 * click by its model index.
 */
#pragma once

#include <QAbstractItemDelegate>
#include <QPoint>
#include <QSize>

// Paints the beauty and filter tiles with their labels and reports clicks.
class VideoEffectItem : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    // Only the width of size is used; point gives the left and top margins.
    VideoEffectItem(QSize size, QPoint point, bool iconMode, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    int labelHeight() const { return textHeight; }
    int labelFontPixelSize() const { return fontPixelSize; }

signals:
    void onDidClick(const QModelIndex& index);

private:
    int pictureSize = 0;
    int border = 2;
    // The label height and font size here hold for pictures wider than 59; the constructor lowers
    // both for smaller ones.
    int textHeight = 18;
    int fontPixelSize = 12;
    int radius = 4;
    QPoint margin;
    bool iconMode = false;
};
