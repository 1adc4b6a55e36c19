#pragma once

#include "share/ShareSource.h"

#include <QMetaObject>
#include <QRect>
#include <QWidget>

class QTimer;

namespace Ui {
class ZkShareSelectionCell;
}

// One item of the share chooser's grid: a picture above a one-line caption,
// drawn normal, hovered or selected; a click or double click reports its source.
class ZkShareSelectionCell : public QWidget
{
    Q_OBJECT

public:
    explicit ZkShareSelectionCell(QWidget* parent = nullptr);
    ~ZkShareSelectionCell() override;

    void setSource(ShareSource source);
    ShareSource source() const { return m_source; }
    // Whether other names this item's source; draws the item selected or normal.
    bool compare(ShareSource other);
    void setTopLevelRenderWidget(QWidget* widget);
    // Drops the connection held before keeping the new one.
    void setConnection(QMetaObject::Connection connection);
    int selectionState() const { return m_state; }
    QRect imageRect() const { return m_imageRect; }

    // Where a live preview of application windows would draw; this client has none.
    void refresh();
    void updateThumbnail();

signals:
    void selectedSource(ShareSource source, bool doubleClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void _onClickTimeout();

private:
    void _normal();
    void _highlight();
    void _selected();
    void _translation();
    void _unregisterThumbnail();
    void _showScreen();
    void _updateImageRect();

    Ui::ZkShareSelectionCell* m_ui = nullptr;
    QWidget* m_topLevelRenderWidget = nullptr;
    QRect m_imageRect;
    int m_state = 0;
    ShareSource m_source;
    QTimer* m_clickTimer = nullptr;
    QMetaObject::Connection m_connection;
    qreal m_devicePixelRatio = 1;
};
