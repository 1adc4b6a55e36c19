#pragma once

// The framework's embedded style sheets and images live in a static library,
// whose resource object the linker drops unless something registers it.
class ZkFrameworkResources
{
public:
    ZkFrameworkResources() = delete;

    // Registers the resources once; cheap to call from every base constructor.
    static void ensureLoaded();
};
