#pragma once

// Whether tiles draw with OpenGL: the platform allows direct rendering and an
// OpenGL context can really be made here (not so on a display without GL).
class ZkRenderSupport
{
public:
    ZkRenderSupport() = delete;

    static bool useOpenGL();
    // Tests and benches pick the renderer of tiles made from now on; reset()
    // goes back to probing.
    static void forceOpenGL(bool useOpenGL);
    static void reset();
};
