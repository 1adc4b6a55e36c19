#pragma once

class QWidget;

// Shows a window that never holds an OpenGL tile or a web page on a plain
// raster surface. Qt makes every widget window OpenGL-capable by default, and
// creating the first such window loads the OpenGL driver (with Mesa, about a
// tenth of a second and tens of megabytes): the first window of the program
// does not need it. Windows made later are OpenGL-capable as usual.
class ZkRasterWindow
{
public:
    static void show(QWidget* window);
};
