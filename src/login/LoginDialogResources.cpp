#include "login/LoginDialogResources.h"

#include "login/LoginResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initLoginDialogResources()
{
    Q_INIT_RESOURCE(logindialogs);
}

void LoginDialogResources::ensureLoaded()
{
    static const bool loaded = (initLoginDialogResources(), true);
    Q_UNUSED(loaded)
    // Close buttons, switches and arrows come from the login window's images.
    LoginResources::ensureLoaded();
}
