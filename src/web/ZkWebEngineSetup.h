#pragma once

#include <QStringList>

// What the web engine needs before the application object exists: the
// in-page schemes registered and OpenGL contexts shared. The client's main
// and the test programs both call it first.
class ZkWebEngineSetup
{
public:
    static void prepareBeforeApplication();
    // "kestro" and the "vostel-" schemes, in the order they are installed.
    static QStringList schemes();
};
