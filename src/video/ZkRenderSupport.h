#pragma once

#include <QString>

// Which renderer tiles draw with: the run's choice (ZkRendererChoice) unless
// a test or bench forces one. The choice and its reason are logged once.
class ZkRenderSupport
{
public:
    ZkRenderSupport() = delete;

    static bool useOpenGL();
    // Why useOpenGL() answers as it does, as logged.
    static QString reason();
    // Tests and benches pick the renderer of tiles made from now on; reset()
    // goes back to the environment and the probe.
    static void forceOpenGL(bool useOpenGL);
    static void reset();
};
