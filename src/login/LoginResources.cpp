#include "login/LoginResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initLoginResources()
{
    Q_INIT_RESOURCE(login);
}

void LoginResources::ensureLoaded()
{
    static const bool loaded = (initLoginResources(), true);
    Q_UNUSED(loaded)
}
