#pragma once

#include <QImage>
#include <QWidget>

class QTimer;

// A ring turning around an avatar while a call is placed or offered; also the
// loading indicator of the call-centre page.
class AvatorRotataAnimationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AvatorRotataAnimationWidget(QWidget* parent = nullptr);

    void startCircle();
    void stopCircel();

    bool isRunning() const { return m_running; }
    int angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onTimeout();

private:
    QImage m_image;
    QTimer* m_timer = nullptr;
    bool m_running = false;
    int m_angle = 0;
};
