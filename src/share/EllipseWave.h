#pragma once

#include <QWidget>

// The microphone level over the toolbar's microphone icon: a white capsule
// filled blue from the bottom by the level.
class EllipseWave : public QWidget
{
    Q_OBJECT

public:
    explicit EllipseWave(QWidget* parent = nullptr);

    // Levels are kept as given: above 1 the blue band moves up out of the wave.
    void updatePeak(float peak);
    float peak() const { return m_peak; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_peak = 0;
};
