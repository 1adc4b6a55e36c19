/*
 * Registers the framework's embedded Qt resources on the first call.
 */
#include "ui/framework/ZkFrameworkResources.h"

#include <QtGlobal>

static void initFrameworkResources()
{
    Q_INIT_RESOURCE(framework);
}

void ZkFrameworkResources::ensureLoaded()
{
    // The static's initialiser runs once, even with concurrent callers; the comma expression only
    // gives it a value to store.
    static const bool loaded = (initFrameworkResources(), true);
    Q_UNUSED(loaded)
}
