#pragma once

// The home window's style sheets live in this library, whose resource object
// the linker drops unless something registers it.
class HomeResources
{
public:
    HomeResources() = delete;

    static void ensureLoaded();
};
