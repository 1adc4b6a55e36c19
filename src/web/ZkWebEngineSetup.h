#pragma once

#include <QStringList>

// What the web engine needs before the application object exists: the
// in-page schemes registered and OpenGL contexts shared. The client's main
// and the test programs both call it first.
class ZkWebEngineSetup
{
public:
    // When the OpenGL context that the engine and the windows share is
    // created: with the application object, or (the client) only once
    // createSharedContext is called. Creating it starts the OpenGL driver, a
    // sizeable part of the client's start-up that no login window needs.
    enum class SharedContext { WithApplication, Later };

    static void prepareBeforeApplication(SharedContext when = SharedContext::WithApplication);
    // Creates the shared context put in place by SharedContext::Later; does
    // nothing once it exists, or when the application creates its own. The
    // engine's first page calls it, the client calls it once its first
    // window painted.
    static void createSharedContext();
    // "kestro" and the "vostel-" schemes, in the order they are installed.
    static QStringList schemes();
};
