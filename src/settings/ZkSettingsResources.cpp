#include "settings/ZkSettingsResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSettingsResources()
{
    Q_INIT_RESOURCE(settings);
}

void ZkSettingsResources::ensureLoaded()
{
    static const bool loaded = (initSettingsResources(), true);
    Q_UNUSED(loaded)
}
