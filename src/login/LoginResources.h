#pragma once

// The login window's style sheets and images live in this static library,
// whose resource object the linker drops unless something registers it.
class LoginResources
{
public:
    LoginResources() = delete;

    // Registers the resources once; cheap to call from every login window.
    static void ensureLoaded();
};
