#pragma once

#include <QColor>

class QWidget;

// Windows that draw their own frame: a translucent window whose body carries
// a soft shadow (offset 0, 0).
class ZkTranslucentWindow
{
public:
    ZkTranslucentWindow() = delete;
    static void apply(QWidget* window, QWidget* body, int blurRadius, const QColor& shadow);
};
