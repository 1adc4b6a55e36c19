#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include "ui/framework/BaseWidget.h"

// The avatar editor's 270×270 square: a picture fitted to it, zoomed between
// 1.0 and 2.0 and dragged so that it always covers the whole square.
class EditUserProfileWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit EditUserProfileWidget(QWidget* parent = nullptr);

    // False when the file does not load: the canvas keeps its picture.
    bool onLoadImage(const QString& path);
    double getZoomValue() const { return m_zoom; }
    QSize baseSize() const { return m_baseSize; }
    QPoint offset() const { return m_offset; }
    bool hasImage() const { return !m_source.isNull(); }

signals:
    void sigImgFromRect();

public slots:
    void onZoomInImage();
    void onZoomOutImage();
    void onZoomValueChanged(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum Action { None = 0, ZoomIn = 1, ZoomOut = 2, Move = 3 };

    // Sets the pending action, repaints and announces the new square.
    void _changed(Action action);
    void _updateImgFromRect();
    void _onPresetImage();
    bool _loadAvatarPixmap(const QString& path);

    QString m_path;
    QPixmap m_source;
    QPixmap m_scaled;
    QSize m_baseSize;
    QRect m_frame;
    double m_zoom = 1.0;
    QPoint m_offset;
    QPoint m_lastPos;
    bool m_pressed = false;
    Action m_action = None;
};
