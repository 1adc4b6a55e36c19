#pragma once

#include <QColor>

class QWidget;

// Windows that draw their own frame (a rounded body with a soft shadow) on a
// transparent background look right only where a compositor blends them;
// elsewhere the transparent pixels show black. These follow the frameless
// windows' rule: translucent, with the shadow, under compositing; otherwise
// opaque white with the half-pixel grey border and square corners.
class ZkTranslucentWindow
{
public:
    ZkTranslucentWindow() = delete;

    // Returns whether the window went translucent. The shadow (blur radius and
    // colour) goes on `body` only then; without compositing there is none.
    static bool apply(QWidget* window, QWidget* body = nullptr, int blurRadius = 0, const QColor& shadow = QColor());
};
