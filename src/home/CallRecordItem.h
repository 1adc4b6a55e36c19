#pragma once

#include "app/ZkCallRecord.h"
#include "ui/framework/BaseQStyleItemDelegate.h"

// Draws one row of the join page's recent calls and turns clicks on it into
// a call request or a selection. The text typed into the page is drawn in
// blue wherever it occurs in a row's name or number.
class CallRecordItem : public BaseQStyleItemDelegate
{
    Q_OBJECT

public:
    // Where each row keeps its whole record.
    static constexpr int RecordRole = Qt::UserRole + 1;

    explicit CallRecordItem(QObject* parent = nullptr);

    void searchText(const QString& text) { m_searchText = text; }
    QString currentSearchText() const { return m_searchText; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static ZkCallRecord recordOf(const QModelIndex& index);
    // The area of the row's call or enter button.
    QRect buttonRect(const QRect& row, bool ownRoom) const;

private:
    void _drawHilightText(QPainter* painter, const QString& text, const QRectF& rect) const;
    void _drawPlain(QPainter* painter, const QString& text, const QRect& rect, bool elide) const;

    QString m_searchText;
};
