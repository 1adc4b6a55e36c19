#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

// A spinner: turns a white loading picture by 10 degrees every 25 ms while it
// is loading.
class ZkLoadingWidget : public QWidget
{
public:
    static constexpr int kTickMs = 25;
    static constexpr int kStepDegrees = 10;

    explicit ZkLoadingWidget(QWidget* parent = nullptr);

    void startLoading();
    // Keeps the angle, so a restart goes on from where it stopped.
    void stopLoading();

    bool isLoading() const { return m_loading; }
    int angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _onTimeout();

    QImage m_image;
    QTimer* m_timer = nullptr;
    bool m_loading = false;
    int m_angle = 0;
};
