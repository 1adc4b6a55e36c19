#pragma once

// Style sheets and images of the password-change, proxy and proxy-alert
// dialogs. They sit in this static library, whose resource objects the linker
// drops unless something registers them.
class LoginDialogResources
{
public:
    LoginDialogResources() = delete;

    // Registers these resources and the login window's shared images once.
    static void ensureLoaded();
};
