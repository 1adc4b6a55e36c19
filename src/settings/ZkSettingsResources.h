#pragma once

// The settings pages' style sheets and images live in this library, whose
// resource object the linker drops unless something registers it.
class ZkSettingsResources
{
public:
    ZkSettingsResources() = delete;

    // Registers the resources once; cheap to call from every constructor.
    static void ensureLoaded();
};
