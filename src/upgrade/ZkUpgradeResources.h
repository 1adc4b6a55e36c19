#pragma once

// The upgrade dialogs' embedded style sheets, images and licence text live in a
// static library, whose resource object the linker drops unless something
// registers it.
class ZkUpgradeResources
{
public:
    ZkUpgradeResources() = delete;

    // Registers the resources once; cheap to call from every constructor.
    static void ensureLoaded();
};
