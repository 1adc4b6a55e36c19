#pragma once

// The OpenGL context that web pages and OpenGL video tiles share with the
// windows. The client puts it in place uncreated before the application
// object exists (ZkWebEngineSetup) and creates it with the first page or
// OpenGL tile: creating it starts the OpenGL driver and its threads, several
// megabytes that no login window needs.
class ZkSharedGLContext
{
public:
    // Does nothing once it exists, when the application made its own, or
    // when this run draws without OpenGL.
    static void ensureCreated();
};
