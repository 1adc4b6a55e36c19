#pragma once

// The proxy dialog's style sheets and images live in this library, whose
// resource object the linker drops unless something registers it.
class ZkProxyResources
{
public:
    ZkProxyResources() = delete;

    // Registers the resources once; cheap to call from every constructor.
    static void ensureLoaded();
};
