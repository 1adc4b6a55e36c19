/*
 * Asks a factory in the feature library for the controller on first use and keeps the pointer,
 * which ifLoaded() returns without loading anything.
 */
#include "ui/framework/ZkUpgradeController.h"

#include "ui/framework/ZkFeatureLibrary.h"

namespace {
using ControllerFactory = ZkUpgradeController* (*)();
ZkUpgradeController* g_controller = nullptr;
} // namespace

ZkUpgradeController* ZkUpgradeController::instance()
{
    if (!g_controller) {
        const auto factory =
            reinterpret_cast<ControllerFactory>(ZkFeatureLibrary::resolve("libzk_upgrade.so", "zkUpgradeController"));
        g_controller = factory();
    }
    return g_controller;
}

ZkUpgradeController* ZkUpgradeController::ifLoaded()
{
    return g_controller;
}
