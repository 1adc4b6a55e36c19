#pragma once

class MySchemeHandler;

// What the web engine needs before its first page: the shared OpenGL
// context and the in-page schemes, which the engine's profile takes only
// before it exists.
class ZkWebEngine
{
public:
    // Once per process; every page and the page manager call it first.
    static void prepare();
    // Hands the requests of the in-page schemes to `handler`.
    static void installSchemeHandler(MySchemeHandler* handler);
};
