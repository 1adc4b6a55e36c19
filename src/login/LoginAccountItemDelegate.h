#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// Draws a row of the remembered-account list with a delete icon at its right
// end, and reports a left press on that icon as removeItem(row).
class LoginAccountItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LoginAccountItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void removeItem(int index);

private:
    // Where the delete icon of a row lies.
    static QRect _deleteSquare(const QRect& row);

    QImage m_deleteImage;
};
