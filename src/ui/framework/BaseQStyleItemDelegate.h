#pragma once

#include <QModelIndex>
#include <QStyledItemDelegate>

// Base of the list-row delegates: a scale ratio for their measures and the
// click signals the rows emit.
class BaseQStyleItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BaseQStyleItemDelegate(QObject* parent = nullptr);

    void setScaleRatio(double ratio) { m_scaleRatio = ratio; }
    int scaleValue(int value) const;

signals:
    void callButtonClicked(QModelIndex index);
    void itemClicked(QModelIndex index);

private:
    double m_scaleRatio = 1.0;
};
