#pragma once

#include <QModelIndex>
#include <QTableView>

// The effect grids' view: reports the cell under the mouse, which also gives
// the tile delegates their hover state.
class ZkTableView : public QTableView
{
    Q_OBJECT

public:
    explicit ZkTableView(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void onHoverEnter(const QModelIndex& index);
    void onHoverLeave(const QModelIndex& index);
    void onHoverMove(const QModelIndex& index);

private:
    void _leave();

    QModelIndex hoveredIndex;
};
