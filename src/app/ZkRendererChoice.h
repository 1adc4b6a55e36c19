#pragma once

#include <QString>

// Whether this run draws with OpenGL: where graphics hardware renders, or when
// ZK_RENDERER=gl asks for it (ZK_RENDERER=painter asks for the painter). A
// software rasteriser costs several times the painter's CPU and memory for the
// same picture, so elsewhere the painter draws the tiles. A client started
// through chooseAtStart() then makes no window OpenGL-capable and never loads
// the OpenGL driver (with Mesa and LLVM, tens of megabytes kept for the whole
// run); its web pages composite in software.
class ZkRendererChoice
{
public:
    ZkRendererChoice() = delete;

    // For the executable, before its application object: the choice is made
    // while that object is built, at once from ZK_RENDERER or the probe's
    // answer kept for this driver. Without one the probe program runs once
    // startProbe() is called (or the answer is asked for), and the windows
    // are raster until its answer is in.
    static void chooseAtStart();
    // Starts the probe chooseAtStart() left waiting: after the first window is
    // on screen, so that the probe does not take the processor from it.
    static void startProbe();

    static bool useOpenGL();
    // Why useOpenGL() answers as it does.
    static QString reason();
    // False when the painter was chosen at start: no OpenGL context can be
    // made in this process.
    static bool openGLAvailable();
    // Tests: the next call chooses again, unless the choice was made at start.
    static void reset();

private:
    static void _onApplicationStarting();
    static void _choose();
    static void _apply();
};
