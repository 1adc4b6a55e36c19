#include "proxy/ZkProxyResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initProxyResources()
{
    Q_INIT_RESOURCE(proxy);
}

void ZkProxyResources::ensureLoaded()
{
    static const bool loaded = (initProxyResources(), true);
    Q_UNUSED(loaded)
}
