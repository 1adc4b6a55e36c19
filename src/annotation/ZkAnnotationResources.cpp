/*
 * Registers the embedded resources through a function-local static, whose initialiser runs only on
 * the first call.
 */
#include "annotation/ZkAnnotationResources.h"

#include <QtGlobal>

static void initAnnotationResources()
{
    Q_INIT_RESOURCE(annotation);
}

void ZkAnnotationResources::ensureLoaded()
{
    static const bool loaded = (initAnnotationResources(), true);
    Q_UNUSED(loaded)
}
