#pragma once

#include <QPushButton>

class QTimer;

// One button of the far-end camera pad: a click shorter than 300 ms sends a
// step and a stop; a press held 300 ms sends a turn then, and a stop at the
// release.
class ZkFECCButton : public QPushButton
{
    Q_OBJECT

public:
    // The SDK's far-end camera commands.
    enum UIFECCCommand
    {
        TurnLeft = 0,
        StepLeft = 1,
        TurnRight = 2,
        StepRight = 3,
        StopPan = 4,
        TurnUp = 5,
        StepUp = 6,
        TurnDown = 7,
        StepDown = 8,
        StopTilt = 9,
        TurnZoomIn = 10,
        TurnZoomOut = 11,
        StepZoomIn = 12,
        StepZoomOut = 13,
        StopZoom = 14,
    };
    enum Direction
    {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
        ZoomIn = 4,
        ZoomOut = 5,
    };

    ZkFECCButton(Direction direction, QWidget* parent = nullptr);

    Direction direction() const { return m_direction; }
    UIFECCCommand turnCommand() const;
    UIFECCCommand stepCommand() const;
    UIFECCCommand stopCommand() const;
    // The stop that ends a movement begun with `command`; -1 for a stop itself.
    static int stopFor(int command);

    static constexpr int kHoldMs = 300;

signals:
    void sigCommand(int command);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Direction m_direction;
    QTimer* m_holdTimer = nullptr;
    bool m_turning = false;
};
