#pragma once

#include <QAbstractItemDelegate>
#include <QPoint>
#include <QSize>

// Paints the virtual-background tiles (pictures, "blur", "clear", the add tile
// and the delete button of the user's own pictures) and turns clicks into
// signals.
class VirtualBackgroundItem : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    VirtualBackgroundItem(QSize size, QPoint point, QWidget* parent, bool embedded);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The delete button of the cell at `cell`.
    QRect closeButtonRect(const QRect& cell) const;

signals:
    void onDidClick(const QModelIndex& index);
    void onDidClickCloseBtn(const QModelIndex& index);

private:
    int border = 2;
    QPoint margin;
    int radius = 4;
    int closeSize = 14;
    QSize pictureSize;
    bool embedded = true;
};
