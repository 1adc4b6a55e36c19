/*
 * Registers the embedded upgrade resources on the first request and does nothing on later ones.
 */
#include "upgrade/ZkUpgradeResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be expanded outside any namespace, so this function stays at file level.
static void initUpgradeResources()
{
    Q_INIT_RESOURCE(upgrade);
}

void ZkUpgradeResources::ensureLoaded()
{
    static const bool loaded = (initUpgradeResources(), true);
    Q_UNUSED(loaded)
}
