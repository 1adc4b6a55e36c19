#pragma once

#include <QStringList>

// What the web engine needs before the application object exists: OpenGL
// contexts shared (the engine itself, and the in-page schemes it registers,
// come with the first page). The client's main and the test programs both
// call it first.
class ZkWebEngineSetup
{
public:
    // When the OpenGL context that the engine and the windows share is
    // created: with the application object, or (the client) only once the
    // first page or OpenGL tile calls ZkSharedGLContext::ensureCreated.
    enum class SharedContext { WithApplication, Later };

    static void prepareBeforeApplication(SharedContext when = SharedContext::WithApplication);
    // "kestro" and the "vostel-" schemes, in the order they are installed.
    static QStringList schemes();
};
