/*
 * Turns the presses of one button into camera commands, using a single-shot timer to tell a click
 * from a hold. The press starts the timer; whichever comes first, its timeout or the release,
 * decides between turn and step, and m_turning carries that decision to the release.
 */
#include "meeting/features/ZkFECCButton.h"

#include <QMouseEvent>
#include <QTimer>

namespace {
// Per direction: turn, step and stop commands.
constexpr int kCommands[6][3] = {
    {ZkFECCButton::TurnLeft, ZkFECCButton::StepLeft, ZkFECCButton::StopPan},
    {ZkFECCButton::TurnRight, ZkFECCButton::StepRight, ZkFECCButton::StopPan},
    {ZkFECCButton::TurnUp, ZkFECCButton::StepUp, ZkFECCButton::StopTilt},
    {ZkFECCButton::TurnDown, ZkFECCButton::StepDown, ZkFECCButton::StopTilt},
    {ZkFECCButton::TurnZoomIn, ZkFECCButton::StepZoomIn, ZkFECCButton::StopZoom},
    {ZkFECCButton::TurnZoomOut, ZkFECCButton::StepZoomOut, ZkFECCButton::StopZoom},
};
} // namespace

ZkFECCButton::ZkFECCButton(Direction direction, QWidget* parent)
    : QPushButton(parent), m_direction(direction), m_holdTimer(new QTimer(this))
{
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(kHoldMs);
    connect(m_holdTimer, &QTimer::timeout, this, [this] {
        m_turning = true;
        emit sigCommand(turnCommand());
    });
}

// The rows of kCommands follow the values of Direction, so both orders must change together:
// ZoomIn is 4 and reads TurnZoomIn, StepZoomIn, StopZoom.
ZkFECCButton::UIFECCCommand ZkFECCButton::turnCommand() const
{
    return UIFECCCommand(kCommands[m_direction][0]);
}

ZkFECCButton::UIFECCCommand ZkFECCButton::stepCommand() const
{
    return UIFECCCommand(kCommands[m_direction][1]);
}

ZkFECCButton::UIFECCCommand ZkFECCButton::stopCommand() const
{
    return UIFECCCommand(kCommands[m_direction][2]);
}

// Relies on each stop being numbered right after its group: StepRight (3) gives StopPan (4).
int ZkFECCButton::stopFor(int command)
{
    if (command >= TurnLeft && command < StopPan)
        return StopPan;
    if (command >= TurnUp && command < StopTilt)
        return StopTilt;
    if (command >= TurnZoomIn && command < StopZoom)
        return StopZoom;
    return -1;
}

void ZkFECCButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_turning = false;
    m_holdTimer->start();
}

void ZkFECCButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A timer still running means no turn was sent, so stopping it prevents a late one.
    if (m_holdTimer->isActive()) {
        m_holdTimer->stop();
        emit sigCommand(stepCommand());
        emit sigCommand(stopCommand());
    } else if (m_turning) {
        m_turning = false;
        emit sigCommand(stopCommand());
    }
}
