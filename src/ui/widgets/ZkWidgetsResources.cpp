/*
 * Registers the widgets Qt resource collection once, on the first ensureLoaded call.
 */
#include "ui/widgets/ZkWidgetsResources.h"

#include <QtGlobal>

static void initWidgetsResources()
{
    Q_INIT_RESOURCE(widgets);
}

void ZkWidgetsResources::ensureLoaded()
{
    static const bool loaded = (initWidgetsResources(), true);
    Q_UNUSED(loaded)
}
