#pragma once

#include <QString>
#include <functional>

// The windows' libraries (home, meeting and what only they use) are not
// linked by the program: it starts with what the login window needs and
// loads the rest by file name when a window first asks for it. Each such
// library is entered through C functions resolved here.
class ZkFeatureLibrary
{
public:
    using Function = void (*)();

    // The C function `symbol` of the library `fileName` in the client's
    // library folder, loading the library on the first call; never unloaded.
    // A function that cannot be found ends the program: the installation is
    // broken. A library missing or of another build is refused (below).
    static Function resolve(const char* fileName, const char* symbol);
    // Loads the library `fileName` from the client's library folder, for a
    // library that registers itself as it loads; never unloaded. A library
    // that cannot be loaded is refused, as above.
    static void load(const char* fileName);
    // The folder the client's libraries are in: the one this library was
    // loaded from.
    static QString folder();

    // A library of another build, or one gone (the client was upgraded or
    // downgraded on the disk while it ran), is never loaded: the user is told
    // to restart, one notice however many features ask, and the process ends
    // there, leaving the call through the leave action first, and restarting
    // through the restart action when the user chose so.
    static void setRestartAction(std::function<void()> restart);
    static void setLeaveAction(std::function<void()> leave);
    // Refuses what `asked` would bring in, `foreign` ("file (identity)"), as
    // above; also for files of the client other than libraries.
    [[noreturn]] static void refuse(const char* asked, const QString& foreign);
    // While the restart notice is up, raises it and returns true: whatever
    // asks the client for something then is answered by the notice. The
    // notice runs an event loop, so callers that cache a resolved function
    // must not do so in a function-local static, whose first initialisation
    // would then be re-entered and wait on itself for good.
    static bool raiseRefusal();
};
