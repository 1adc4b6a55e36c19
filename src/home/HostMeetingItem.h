#pragma once

#include "ui/framework/BaseQStyleItemDelegate.h"

// A row of the host page's drop-down of recent calls: the name on the left,
// the number on the right, the typed text highlighted wherever it occurs.
class HostMeetingItem : public BaseQStyleItemDelegate
{
public:
    explicit HostMeetingItem(QObject* parent = nullptr);

    void searchText(const QString& text) { m_searchText = text; }
    QString currentSearchText() const { return m_searchText; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void _drawHilightText(QPainter* painter, const QString& text, const QRect& rect, Qt::Alignment alignment) const;

    QString m_searchText;
};
