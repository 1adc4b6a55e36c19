#include "home/HomeResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initHomeResources()
{
    Q_INIT_RESOURCE(home);
}

void HomeResources::ensureLoaded()
{
    static const bool loaded = (initHomeResources(), true);
    Q_UNUSED(loaded)
}
