#pragma once

// The annotation layer' embedded style sheets and images live in a static library,
// whose resource object the linker drops unless something registers it.
class ZkAnnotationResources
{
public:
    ZkAnnotationResources() = delete;

    // Registers the resources once; cheap to call from every constructor.
    static void ensureLoaded();
};
