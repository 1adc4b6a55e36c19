#pragma once

#include <QWidget>

// Base of frameless pop-ups and panels outside the frameless engine: they can
// be dragged by a press anywhere and centred on their screen at every show.
class BaseWidget : public QWidget
{
    Q_OBJECT

public:
    BaseWidget(QWidget* parent, bool pressedEnable, bool moveToCenter);

    void setPressedEnable(bool enable) { m_pressedEnable = enable; }
    void setMoveToCenter(bool enable) { m_moveToCenter = enable; }
    double getScaledValue() const { return 1.0; }
    static QString readStyleSheet(const QString& path);

signals:
    void onDidResize(QSize size, QSize oldSize);

public slots:
    void showMaximized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
    bool m_pressedEnable = false;
    bool m_moveToCenter = false;
};
