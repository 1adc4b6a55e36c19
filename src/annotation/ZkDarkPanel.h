#pragma once

class QWidget;

// The dark panel the annotation tool bars sit on: rounded where a compositor
// shows the corners see-through, square and opaque where it cannot.
class ZkDarkPanel
{
public:
    static void paint(QWidget* widget, bool composited);
};
