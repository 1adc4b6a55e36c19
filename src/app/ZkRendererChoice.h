#pragma once

#include <QString>

// Whether this run draws with OpenGL: where the platform supports direct
// rendering (ZkSystemInfo), as the video tiles decide. A client started through chooseAtStart() that draws with the
// painter makes no window OpenGL-capable and never loads the OpenGL driver.
class ZkRendererChoice
{
public:
    ZkRendererChoice() = delete;

    // For the executable, before its application object: the choice is made
    // while that object is built.
    static void chooseAtStart();

    static bool useOpenGL();
    // Why useOpenGL() answers as it does.
    static QString reason();
    // False when the painter was chosen at start: no OpenGL context can be
    // made in this process.
    static bool openGLAvailable();
    // Tests: the next call chooses again, unless the choice was made at start.
    static void reset();

private:
    static void _choose();
    static void _apply();
};
