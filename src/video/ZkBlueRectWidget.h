#pragma once

#include <QWidget>

// The frame around the active speaker's tile.
class ZkBlueRectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZkBlueRectWidget(QWidget* parent = nullptr);

    void setPaintFlag(bool paint);
    bool paintFlag() const { return m_paint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_paint = false;
};
