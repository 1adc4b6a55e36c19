#include "settings/ZkTableView.h"

#include <QEvent>
#include <QMouseEvent>

ZkTableView::ZkTableView(QWidget* parent) : QTableView(parent)
{
    viewport()->installEventFilter(this);
    setAttribute(Qt::WA_MouseTracking);
    // The view's own tracking does not reach its viewport: without this no move
    // without a pressed button arrives there, and no hover signal is ever sent.
    viewport()->setMouseTracking(true);
}

bool ZkTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex index = indexAt(static_cast<QMouseEvent*>(event)->localPos().toPoint());
            if (!index.isValid()) {
                _leave();
            } else if (index == hoveredIndex) {
                emit onHoverMove(hoveredIndex);
            } else {
                if (hoveredIndex.isValid())
                    emit onHoverLeave(hoveredIndex);
                hoveredIndex = index;
                emit onHoverEnter(hoveredIndex);
            }
        } else if (event->type() == QEvent::Leave) {
            _leave();
        }
    }
    return QTableView::eventFilter(watched, event);
}

void ZkTableView::_leave()
{
    if (!hoveredIndex.isValid())
        return;
    const QModelIndex left = hoveredIndex;
    hoveredIndex = QModelIndex();
    emit onHoverLeave(left);
}
